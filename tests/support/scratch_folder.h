// A test's own folder, made fresh: in the machine's memory file system when
// there is one, else in the temporary folder. The program flushes every file
// it writes to the disk and then the folder; in a test's folder, written a
// dozen times a test, each flush on a disk waited for the disk.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace test_support {

// The folder the tests' own folders are made in.
inline const std::string& ScratchBase() {
  static const std::string base = [] {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0)
      return std::string("/dev/shm");
    return std::filesystem::temp_directory_path().string();
  }();
  return base;
}

// A new empty folder named after the stem (stem_XXXXXX) under ScratchBase().
inline std::string MakeScratchFolder(const std::string& stem) {
  std::string pattern = ScratchBase() + "/" + stem + "_XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
  return pattern;
}

}  // namespace test_support
