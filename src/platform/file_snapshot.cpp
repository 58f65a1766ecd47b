#include "platform/file_snapshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/zeroblock.h"

namespace platform {

namespace {

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

FileSnapshot::FileSnapshot(const std::string& path, std::size_t size) {
  Descriptor file;
  file.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) throw std::runtime_error("cannot open " + path);
  const off_t end = lseek(file.fd, 0, SEEK_END);
  if (end < 0 || static_cast<std::size_t>(end) < size) throw std::runtime_error("file shorter than expected");
  if (size == 0) return;
  // The copy is read into memory of the program's own, mapped in whole
  // before the read (one system call, and one large page for a font-sized
  // file, instead of a fault per page), straight from the system's cache.
  ZeroedArray<std::uint8_t> pages = MakeZeroedFrame<std::uint8_t>(size);
  PrefaultBlock(pages.get(), size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = pread(file.fd, pages.get() + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("file shorter than expected");
    done += static_cast<std::size_t>(n);
  }
  pages_ = std::move(pages);
  size_ = size;
}

}  // namespace platform
