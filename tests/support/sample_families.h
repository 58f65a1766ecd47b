// The sample data trees the tests share: the generator's families of a list
// of name prefixes, written in turn, are generated once per build into
// build/test/sample_trees/ (the whole tree by the build itself, others by
// the first test that asks, one process per tree at a time, and again when
// the generator or the core is newer). A test puts the tree it needs together
// in its own folder: large files are linked to the shared copy, small ones
// copied, so a test may write or replace any small file; a test that
// changes a large file in place (resizing an archive, say) calls Unshare on
// it first. A large shared file found changed stops the test with the
// file's name.
#pragma once
#include <string>
#include <vector>

namespace test_support {

// Puts into root (created when missing) the tree that writing the families
// of each prefix in turn into an empty folder gives (GenerateFamilies for
// each prefix); files already in root with the same names are replaced.
void LinkFamilies(const std::string& root, const std::vector<std::string>& prefixes);
inline void LinkFamilies(const std::string& root, const std::string& prefix) {
  LinkFamilies(root, std::vector<std::string>{prefix});
}
// Every family: the tree GenerateAll writes.
inline void LinkAllFamilies(const std::string& root) { LinkFamilies(root, std::vector<std::string>{""}); }
// Replaces a file that may be linked to the shared copy by a copy of its own.
void Unshare(const std::string& path);

}  // namespace test_support
