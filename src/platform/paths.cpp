#include "platform/paths.h"

#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace platform {
namespace {

std::string& Folder() {
  static std::string folder = [] {
    if (const char* env = std::getenv("FALRENNE_HOME"); env && *env) {
      std::string f(env);
      while (f.size() > 1 && f.back() == '/') f.pop_back();
      return f;
    }
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::string(".");
    return exe.parent_path().string();
  }();
  return folder;
}

std::string FindComponent(const std::string& dir, const std::string& name) {
  std::string exact = dir + "/" + name;
  if (access(exact.c_str(), F_OK) == 0) return name;
  DIR* d = opendir(dir.c_str());
  if (!d) return name;
  std::string found = name;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

}  // namespace

const std::string& ProgramFolder() { return Folder(); }

void SetProgramFolder(const std::string& folder) {
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  Folder() = f;
}

std::string ResolvePath(const std::string& root, std::string_view windowsName) {
  std::vector<std::string> parts;
  std::string cur;
  if (!windowsName.empty() && (windowsName[0] == '\\' || windowsName[0] == '/')) return {};
  if (windowsName.size() >= 2 && windowsName[1] == ':') return {};
  for (char c : windowsName) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  std::string path = root.empty() ? std::string(".") : root;
  for (const auto& p : parts) {
    if (p == "." ) continue;
    if (p == "..") return {};
    const std::string component = FindComponent(path, p);
    path.append("/").append(component);
  }
  return path;
}

std::string ProgramPath(std::string_view windowsName) { return ResolvePath(ProgramFolder(), windowsName); }

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool DirectoryExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool MakeDirectories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return DirectoryExists(path);
}

}  // namespace platform
