// A stamp of the running test program's build: the modification time and
// size of its file and of the project's shared libraries it has loaded (the
// sanitized build links the core as one). Trees generated once per build are
// kept under a name with it, so that a relinked program or core (a changed
// generator, say) makes them afresh while the processes of one build share
// them.
#pragma once
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

namespace test_support {

inline std::string ProgramStamp() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "0";
  std::set<std::string> files{self.string()};
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const size_t at = line.find('/');
    if (at != std::string::npos && line.find("/libfalrenne_", at) != std::string::npos) files.insert(line.substr(at));
  }
  unsigned long long hash = 1469598103934665603ull;
  for (const std::string& f : files) {
    const auto time = std::filesystem::last_write_time(f, ec).time_since_epoch().count();
    const auto size = std::filesystem::file_size(f, ec);
    for (const unsigned long long v : {static_cast<unsigned long long>(time), static_cast<unsigned long long>(ec ? 0 : size)})
      hash = (hash ^ v) * 1099511628211ull;
  }
  return std::to_string(hash);
}

// The running test program's file name ("test_shell"); trees of one program
// are not another's to remove.
inline std::string ProgramName() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("test") : self.filename().string();
}

// Removes the finished trees of earlier builds beside keep (named prefix +
// another stamp), so that the working folder does not fill up build by build.
inline void RemoveEarlierTrees(const std::filesystem::path& keep, const std::string& prefix) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(keep.parent_path(), ec)) {
    const std::string name = e.path().filename().string();
    if (e.path() != keep && name.rfind(prefix, 0) == 0 && std::filesystem::exists(e.path() / "done", ec))
      std::filesystem::remove_all(e.path(), ec);
  }
}

}  // namespace test_support
