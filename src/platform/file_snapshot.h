// A private, read-only copy of a file's bytes as they were at one moment,
// read whole into memory of the program's own when taken. Later changes of
// the file, even a rewrite in place or a cut, do not reach the copy.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/zeroblock.h"

namespace platform {

class FileSnapshot {
 public:
  // The first size bytes of the file at path. Throws std::runtime_error when
  // the file cannot be opened or holds fewer bytes, std::bad_alloc when no
  // memory is left.
  FileSnapshot(const std::string& path, std::size_t size);
  FileSnapshot(const FileSnapshot&) = delete;
  FileSnapshot& operator=(const FileSnapshot&) = delete;

  // nullptr for an empty copy.
  const std::uint8_t* data() const { return pages_.get(); }
  std::size_t size() const { return size_; }

 private:
  ZeroedArray<std::uint8_t> pages_;
  std::size_t size_ = 0;
};

}  // namespace platform
