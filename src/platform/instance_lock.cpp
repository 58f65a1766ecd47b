#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {

InstanceLock::Outcome InstanceLock::Acquire(const std::string& path) {
  Release();
  holder_ = 0;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return Outcome::Unavailable;
  int r;
  do {
    r = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    const bool taken = errno == EWOULDBLOCK;
    if (taken) {
      char text[32] = {};
      const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
      if (n > 0) holder_ = std::strtol(text, nullptr, 10);
    }
    ::close(fd);
    return taken ? Outcome::Taken : Outcome::Unavailable;
  }
  const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
  // Written over the last holder's number and cut to its own length: the
  // file keeps its block (emptied first, it gave it up and took a new one).
  if (::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size())) {
    [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(pid.size()));
  }
  fd_ = fd;
  return Outcome::Held;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
