#include "platform/file_snapshot.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <stdexcept>

namespace platform {

namespace {

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// The copy in a memory file that only this program holds (nobody can cut it
// short under the mapping); nullptr when the system offers none.
void* CopyIntoMemoryFile(int from, std::size_t size) {
  Descriptor memory;
  memory.fd = memfd_create("file-snapshot", MFD_CLOEXEC);
  if (memory.fd < 0) return nullptr;
  off_t offset = 0;
  std::size_t left = size;
  while (left > 0) {
    const ssize_t n = sendfile(memory.fd, from, &offset, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return nullptr;
    left -= static_cast<std::size_t>(n);
  }
  void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, memory.fd, 0);
  return p == MAP_FAILED ? nullptr : p;
}

// The copy read into fresh pages; throws when the file holds fewer bytes.
void* ReadIntoPages(int from, std::size_t size) {
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  auto* bytes = static_cast<char*>(p);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = pread(from, bytes + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      munmap(p, size);
      throw std::runtime_error("file shorter than expected");
    }
    done += static_cast<std::size_t>(n);
  }
  mprotect(p, size, PROT_READ);
  return p;
}

}  // namespace

FileSnapshot::FileSnapshot(const std::string& path, std::size_t size) {
  Descriptor file;
  file.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) throw std::runtime_error("cannot open " + path);
  const off_t end = lseek(file.fd, 0, SEEK_END);
  if (end < 0 || static_cast<std::size_t>(end) < size) throw std::runtime_error("file shorter than expected");
  if (size == 0) return;
  pages_ = CopyIntoMemoryFile(file.fd, size);
  if (!pages_) pages_ = ReadIntoPages(file.fd, size);
  size_ = size;
}

FileSnapshot::~FileSnapshot() {
  if (pages_) munmap(pages_, size_);
}

}  // namespace platform
