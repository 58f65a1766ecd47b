// A private, read-only copy of a file's bytes as they were at one moment.
// The system copies the file into memory of the program's own without
// passing it through the program, and a page of the copy is mapped in only
// when it is first read: a large file of which little is used costs little.
// Later changes of the file, even a rewrite in place, do not reach the copy.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class FileSnapshot {
 public:
  // The first size bytes of the file at path. Throws std::runtime_error when
  // the file cannot be opened or holds fewer bytes, std::bad_alloc when no
  // memory is left.
  FileSnapshot(const std::string& path, std::size_t size);
  ~FileSnapshot();
  FileSnapshot(const FileSnapshot&) = delete;
  FileSnapshot& operator=(const FileSnapshot&) = delete;

  // nullptr for an empty copy.
  const std::uint8_t* data() const { return static_cast<const std::uint8_t*>(pages_); }
  std::size_t size() const { return size_; }

 private:
  void* pages_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform
