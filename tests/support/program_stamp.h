// A stamp of the running test program's build: its file's modification time
// and size. Trees generated once per build are kept under a name with it, so
// that a relinked program (a changed generator, say) makes them afresh while
// the processes of one build share them.
#pragma once
#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

inline std::string ProgramStamp() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "0";
  const auto time = std::filesystem::last_write_time(self, ec).time_since_epoch().count();
  const auto size = std::filesystem::file_size(self, ec);
  return std::to_string(time) + "_" + std::to_string(ec ? 0 : size);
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
