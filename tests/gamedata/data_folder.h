// A fresh program folder for a test: a temporary directory that becomes the
// program folder while the test runs, and helpers to write files into it.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/data_file.h"
#include "platform/dialog.h"
#include "platform/paths.h"

namespace gamedata_test {

class DataFolder {
 public:
  DataFolder() {
    static int serial = 0;
    root_ = (std::filesystem::temp_directory_path() /
             ("falrenne_gamedata_" + std::to_string(getpid()) + "_" + std::to_string(serial++)))
                .string();
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    old_ = platform::ProgramFolder();
    platform::SetProgramFolder(root_);
    platform::SetDialogsHeadless(true);
    platform::TakeShownDialogs();
  }
  ~DataFolder() {
    platform::SetProgramFolder(old_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::string& Root() const { return root_; }
  std::string Path(const std::string& windowsName) const { return platform::ResolvePath(root_, windowsName); }
  void Write(const std::string& windowsName, const std::vector<std::uint8_t>& bytes) const {
    gamedata::WriteDataFile(Path(windowsName), bytes);
  }

 private:
  std::string root_;
  std::string old_;
};

template <class Record>
void AppendRecord(std::vector<std::uint8_t>& out, const Record& r) {
  const size_t at = out.size();
  out.resize(at + r.bytes.size());
  std::copy(r.bytes.begin(), r.bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace gamedata_test
