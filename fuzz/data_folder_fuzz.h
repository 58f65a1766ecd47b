// The data folder of the fuzz targets that read whole files: one temporary
// folder per process (removed at exit), made ShareFolder and the program
// folder. Write puts bytes under a Windows-style name; Clear empties it. A
// process forked from one that has the folder (fuzz_replay --forks) starts
// with a copy of its own, so that what one process writes there is not read
// by another.
#pragma once
#include <pthread.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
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
    root_ = OwnPath();
    std::filesystem::create_directories(root_);
    Use();
    platform::SetDialogsHeadless(true);
    ::pthread_atfork(nullptr, nullptr, [] { Get().CopyForChild(); });
  }
  ~FuzzDataFolder() {
    std::error_code ec;
    if (owner_ == ::getpid()) std::filesystem::remove_all(root_, ec);
  }
  static std::string OwnPath() {
    return (std::filesystem::temp_directory_path() / ("falrenne_fuzz_" + std::to_string(::getpid()))).string();
  }
  void Use() const {
    ShareFolder = root_ + "/";
    platform::SetProgramFolder(root_);
  }
  // In a forked process: the parent's folder copied to one of its own.
  void CopyForChild() {
    const std::string own = OwnPath();
    std::error_code ec;
    std::filesystem::copy(root_, own, std::filesystem::copy_options::recursive, ec);
    if (ec) {
      std::fprintf(stderr, "fuzz data folder: cannot copy %s to %s: %s\n", root_.c_str(), own.c_str(),
                   ec.message().c_str());
      std::abort();
    }
    root_ = own;
    owner_ = ::getpid();
    Use();
  }
  std::string root_;
  pid_t owner_ = ::getpid();
};
