// A fresh data folder for picture tests: a temporary directory that becomes
// ShareFolder and the program folder while the test runs, and helpers to
// write archives of interface pictures and JPEG entries into it.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/mrgfile.h"
#include "platform/dialog.h"
#include "platform/paths.h"

namespace picture_test {

// A picture of one colour.
inline std::vector<uint16_t> Solid(int32_t w, int32_t h, uint16_t colour) {
  return std::vector<uint16_t>(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
}

// A picture whose every pixel tells its place: (x + 1) + 64 * (y + 1), plus base.
inline std::vector<uint16_t> Numbered(int32_t w, int32_t h, uint16_t base = 0) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      px[static_cast<size_t>(y) * w + x] = static_cast<uint16_t>(base + (x + 1) + 64 * (y + 1));
  return px;
}

class DataFolder {
 public:
  // leaf: the last folder name (a name holding "share" selects the shared layout).
  explicit DataFolder(const std::string& leaf = "data") {
    static int serial = 0;
    base_ = std::filesystem::temp_directory_path() /
            ("falrenne_pictures_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::remove_all(base_);
    root_ = (base_ / leaf).string();
    std::filesystem::create_directories(root_);
    savedShare_ = ShareFolder;
    savedProgram_ = platform::ProgramFolder();
    ShareFolder = root_ + "/";
    platform::SetProgramFolder(root_);
    platform::SetDialogsHeadless(true);
    platform::TakeShownDialogs();
    savedBudget_ = PictureBudget;
  }
  ~DataFolder() {
    PicDB.reset();
    ItemPicDB.reset();
    DragSurface.reset();
    PictureBudget = savedBudget_;
    ShareFolder = savedShare_;
    platform::SetProgramFolder(savedProgram_);
    std::error_code ec;
    std::filesystem::remove_all(base_, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::string& Root() const { return root_; }
  std::string Path(const std::string& windowsName) const { return platform::ResolvePath(root_, windowsName); }
  void Write(const std::string& windowsName, const datawriter::MrgWriter& archive) const {
    archive.WriteFile(Path(windowsName));
  }

 private:
  std::filesystem::path base_;
  std::string root_;
  std::string savedShare_;
  std::string savedProgram_;
  int32_t savedBudget_ = 0;
};

}  // namespace picture_test
