#include "gendata/generator.h"

#include <algorithm>
#include <filesystem>

namespace gendata {

std::vector<Family>& Families() {
  static std::vector<Family> families;
  return families;
}

RegisterFamily::RegisterFamily(std::string name, FamilyWriter write) {
  Families().push_back({std::move(name), std::move(write)});
}

void GenerateFamilies(const std::string& root, const std::string& prefix) {
  std::filesystem::create_directories(root);
  auto families = Families();
  std::sort(families.begin(), families.end(), [](const Family& a, const Family& b) { return a.name < b.name; });
  for (const auto& f : families)
    if (f.name.compare(0, prefix.size(), prefix) == 0) f.write(root);
}

void GenerateAll(const std::string& root) { GenerateFamilies(root, ""); }

}  // namespace gendata
