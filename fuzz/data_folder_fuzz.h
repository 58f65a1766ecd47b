// The data folder of the fuzz targets that read whole files: one temporary
// folder per process (removed at exit), made ShareFolder and the program
// folder. Write puts bytes under a Windows-style name; Clear empties it.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/mrgfile.h"
#include "platform/dialog.h"
#include "platform/paths.h"

class FuzzDataFolder {
 public:
  static FuzzDataFolder& Get() {
    static FuzzDataFolder folder;
    return folder;
  }
  const std::string& Root() const { return root_; }
  std::string Write(const std::string& windowsName, const uint8_t* data, size_t size) const {
    std::string relative = windowsName;
    for (char& c : relative)
      if (c == '\\') c = '/';
    const std::filesystem::path path = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (size > 0) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
  }
  void Clear() const {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(root_, ec)) std::filesystem::remove_all(e.path(), ec);
  }

 private:
  FuzzDataFolder() {
    root_ = (std::filesystem::temp_directory_path() / ("falrenne_fuzz_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(root_);
    ShareFolder = root_ + "/";
    platform::SetProgramFolder(root_);
    platform::SetDialogsHeadless(true);
  }
  ~FuzzDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string root_;
};
