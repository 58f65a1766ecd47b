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

void GenerateAll(const std::string& root) {
  std::filesystem::create_directories(root);
  auto families = Families();
  std::sort(families.begin(), families.end(), [](const Family& a, const Family& b) { return a.name < b.name; });
  for (const auto& f : families) f.write(root);
}

}  // namespace gendata
