// Registry of the sample data families. A family writes its files under the
// data root given to it; families run in the order of their names.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace gendata {

using FamilyWriter = std::function<void(const std::string& root)>;

struct Family {
  std::string name;
  FamilyWriter write;
};

std::vector<Family>& Families();

struct RegisterFamily {
  RegisterFamily(std::string name, FamilyWriter write);
};

// Writes every family under root (creating it). Throws on failure.
void GenerateAll(const std::string& root);
// Writes only the families whose names start with prefix (tests that need
// one kind of file do not pay for the whole tree).
void GenerateFamilies(const std::string& root, const std::string& prefix);
// Writes the families of each prefix in turn into out/tree/ (as
// GenerateFamilies does, one prefix after the other), with out/manifest.txt
// listing each file's path under the tree, size and time; out is replaced
// as a whole, only once it is complete. With from, out/tree/ starts as a
// copy of that tree (one that earlier prefixes wrote) instead of empty.
void GenerateShared(const std::string& out, const std::vector<std::string>& prefixes,
                    const std::string& from = "");

}  // namespace gendata
