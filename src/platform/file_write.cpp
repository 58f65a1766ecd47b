#include "platform/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform {

namespace {

// The errno of the last failed write.
int lastWriteErrno = 0;

// Keeps errno as the reason of a failed write; false, for the caller's return.
bool WriteFailed() {
  lastWriteErrno = errno != 0 ? errno : EIO;
  return false;
}

mode_t ModeOf(FileAccess access) { return access == FileAccess::OwnerOnly ? 0600 : 0644; }

// Writes all the bytes to the descriptor; false on an error.
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The folder that holds the path ("." for a bare name).
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Puts the folder's entries on the disk. A folder that cannot be opened for
// it (some file systems) is passed over: the rename has been made.
void FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string TemporaryPathOf(const std::string& path) { return path + "." + std::to_string(::getpid()) + ".tmp"; }

bool WriteWholeFile(const std::string& path, std::string_view bytes, FileAccess access,
                    const std::function<void(WriteStep)>& atStep) {
  if (path.empty()) return false;
  const auto step = [&atStep](WriteStep s) {
    if (atStep) atStep(s);
  };
  const std::string temp = TemporaryPathOf(path);
  // A leftover of a cut write goes first, so that the new temporary is made
  // afresh with its own permissions and never through a link.
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, ModeOf(access));
  if (fd < 0) return WriteFailed();
  step(WriteStep::TemporaryOpened);
  const size_t half = bytes.size() / 2;
  bool ok = WriteAll(fd, bytes.substr(0, half));
  if (ok) step(WriteStep::HalfWritten);
  ok = ok && WriteAll(fd, bytes.substr(half));
  if (ok) step(WriteStep::Written);
  ok = ok && ::fsync(fd) == 0;
  if (ok) step(WriteStep::Flushed);
  ok = ::close(fd) == 0 && ok;
  if (ok) step(WriteStep::Closed);
  // The rename replaces the target's entry: a link there is replaced, never
  // followed.
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    WriteFailed();
    ::unlink(temp.c_str());
    return false;
  }
  step(WriteStep::Renamed);
  FlushFolder(FolderOf(path));
  step(WriteStep::FolderFlushed);
  return true;
}

bool AppendToFile(const std::string& path, std::string_view bytes, FileAccess access) {
  if (path.empty()) return false;
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (access == FileAccess::OwnerOnly ? O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags, ModeOf(access));
  if (fd < 0) return WriteFailed();
  bool ok = WriteAll(fd, bytes);
  if (!ok) WriteFailed();
  if (::close(fd) != 0 && ok) ok = WriteFailed();
  return ok;
}

bool CreateFileIfMissing(const std::string& path, FileAccess access) {
  if (path.empty()) return false;
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (access == FileAccess::OwnerOnly ? O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags, ModeOf(access));
  if (fd < 0) return WriteFailed();
  return ::close(fd) == 0 || WriteFailed();
}

int LastWriteErrno() { return lastWriteErrno; }

std::string LastWriteError() { return lastWriteErrno != 0 ? std::string(std::strerror(lastWriteErrno)) : std::string(); }

bool CanWriteInFolder(const std::string& folder, std::string& why) {
  // A block's worth of bytes: on a full disk even the first block is refused.
  const std::string probe = (folder.empty() ? std::string(".") : folder) + "/.falrenne-write-check";
  const std::string bytes(4096, '\0');
  if (WriteWholeFile(probe, bytes)) {
    ::unlink(probe.c_str());
    return true;
  }
  why = LastWriteError();
  return false;
}

}  // namespace platform
