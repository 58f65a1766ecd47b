#include "platform/paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unordered_map>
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

// The names of a folder as readdir gives them, kept while the folder is
// unchanged: one stat instead of a read of the folder for every name that
// is not there as spelt. A listing is kept only when the folder's last change
// lies well before it was read, so that a change within the file system's
// timestamp granularity still shows as a new modification time.
struct Listing {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  std::vector<std::string> names;
};

std::mutex& ListingsLock() {
  static std::mutex lock;
  return lock;
}

std::unordered_map<std::string, Listing>& Listings() {
  static std::unordered_map<std::string, Listing> listings;
  return listings;
}

// The listings read while HeldListings live (those not kept for good).
int& HoldDepth() {
  static int depth = 0;
  return depth;
}

std::unordered_map<std::string, Listing>& Held() {
  static std::unordered_map<std::string, Listing> held;
  return held;
}

bool SameListing(const Listing& l, const struct stat& st) {
  return l.device == st.st_dev && l.inode == st.st_ino && l.modified.tv_sec == st.st_mtim.tv_sec &&
         l.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// The name as spelt when it exists so, else the first entry that matches it
// without regard to case, else the name as spelt.
std::string MatchIn(const std::vector<std::string>& names, const std::string& name) {
  const std::string* found = nullptr;
  for (const std::string& n : names) {
    if (n == name) return name;
    // Letters differing only in case keep the length: others are passed over.
    if (!found && n.size() == name.size() && strcasecmp(n.c_str(), name.c_str()) == 0) found = &n;
  }
  return found ? *found : name;
}

std::string FindComponent(const std::string& dir, const std::string& name) {
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return name;
  {
    std::lock_guard<std::mutex> hold(ListingsLock());
    const auto it = Listings().find(dir);
    if (it != Listings().end() && SameListing(it->second, st)) return MatchIn(it->second.names, name);
    if (HoldDepth() > 0) {
      const auto held = Held().find(dir);
      if (held != Held().end() && SameListing(held->second, st)) return MatchIn(held->second.names, name);
    }
  }
  // Not listed yet (or changed): the name as spelt needs no listing.
  const std::string exact = dir + "/" + name;
  if (access(exact.c_str(), F_OK) == 0) return name;
  DIR* d = opendir(dir.c_str());
  if (!d) return name;
  Listing listing;
  listing.device = st.st_dev;
  listing.inode = st.st_ino;
  listing.modified = st.st_mtim;
  while (dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) listing.names.emplace_back(e->d_name);
  }
  closedir(d);
  std::string found = MatchIn(listing.names, name);
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  std::lock_guard<std::mutex> hold(ListingsLock());
  if (st.st_mtim.tv_sec + 2 < now.tv_sec) {
    Listings()[dir] = std::move(listing);
  } else {
    Listings().erase(dir);
    if (HoldDepth() > 0) Held()[dir] = std::move(listing);
  }
  return found;
}

}  // namespace

HeldListings::HeldListings() {
  std::lock_guard<std::mutex> hold(ListingsLock());
  ++HoldDepth();
}

HeldListings::~HeldListings() {
  std::lock_guard<std::mutex> hold(ListingsLock());
  if (--HoldDepth() == 0) Held().clear();
}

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
