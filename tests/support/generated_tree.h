// Sample data generated once per build of a test program: the families
// named are written in their order into an empty folder in the program's
// working folder, under a name with the program's name and stamp, and that tree is
// shared by the program's processes (the first one to finish publishes it
// with a rename). A test copies it into its own folder, so it may add or
// change files there.
#pragma once
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "gendata/generator.h"
#include "support/program_stamp.h"

namespace test_support {

inline const std::string& GeneratedTree(const std::vector<std::string>& families) {
  static std::map<std::vector<std::string>, std::string> trees;
  const auto known = trees.find(families);
  if (known != trees.end()) return known->second;
  std::string key;
  for (const std::string& f : families) {
    if (!key.empty()) key += '+';
    for (char c : f) key += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  // The program's name is part of the prefix: programs that generate the
  // same families keep trees of their own, and removing a program's earlier
  // trees never takes one that another program is copying.
  const std::string prefix = "generated_" + key + "_" + ProgramName() + "_";
  const std::filesystem::path dir = std::filesystem::current_path() / (prefix + ProgramStamp());
  std::error_code ec;
  if (!std::filesystem::exists(dir / "done", ec)) {
    const std::filesystem::path fresh =
        std::filesystem::current_path() / ("generating_" + key + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(fresh, ec);
    for (const std::string& f : families) gendata::GenerateFamilies(fresh.string(), f);
    std::ofstream(fresh / "done").put('\n');
    std::filesystem::rename(fresh, dir, ec);
    if (ec) {
      // Another process was first: use its tree, or this one when the
      // published tree is not there after all.
      std::filesystem::remove_all(std::filesystem::exists(dir / "done") ? fresh : dir, ec);
      if (!std::filesystem::exists(dir / "done")) std::filesystem::rename(fresh, dir, ec);
    } else {
      RemoveEarlierTrees(dir, prefix);
    }
  }
  return trees.emplace(families, dir.string()).first->second;
}

// Copies the generated tree of the families into root (created when missing;
// files already there are replaced).
inline void CopyGeneratedTree(const std::string& root, const std::vector<std::string>& families) {
  std::filesystem::create_directories(root);
  std::filesystem::copy(GeneratedTree(families), root,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(std::filesystem::path(root) / "done");
}

}  // namespace test_support
