/*
 * Collects sample data writers in one shared list and runs the ones a name prefix selects.
 * RegisterFamily objects fill the list as they are constructed; GenerateFamilies then sorts a copy
 * and calls the matching writers. GenerateShared runs it per prefix in a scratch directory, which
 * then takes the target's place.
 */
#include "gendata/generator.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace gendata {

std::vector<Family>& Families() {
  // Built on first call, so registrations from static objects in other source files find it ready
  // whatever their initialisation order.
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
  // An empty prefix matches every name; "maps" would pick "maps_decorations".
  for (const auto& f : families)
    if (f.name.compare(0, prefix.size(), prefix) == 0) f.write(root);
}

void GenerateAll(const std::string& root) { GenerateFamilies(root, ""); }

void GenerateShared(const std::string& out, const std::vector<std::string>& prefixes, const std::string& from) {
  namespace fs = std::filesystem;
  const fs::path target(out);
  // A sibling of the target, so the final rename stays within one parent directory; the process id
  // keeps concurrent runs apart.
  const fs::path fresh = target.string() + ".tmp" + std::to_string(::getpid());
  std::error_code ec;
  fs::remove_all(fresh, ec);
  fs::create_directories(fresh / "tree");
  if (!from.empty()) fs::copy(from, fresh / "tree", fs::copy_options::recursive);
  for (const std::string& prefix : prefixes) GenerateFamilies((fresh / "tree").string(), prefix);
  // Every file with its size and time, so that a reader that links the
  // files instead of copying them can tell when one was changed in place.
  std::ofstream manifest(fresh / "manifest.txt");
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(fresh / "tree")) {
    if (!e.is_regular_file()) continue;
    manifest << fs::relative(e.path(), fresh / "tree").generic_string() << '\t' << e.file_size() << '\t'
             << e.last_write_time().time_since_epoch().count() << '\n';
  }
  // Closing first flushes the buffer, so the check below also catches late write errors.
  manifest.close();
  if (!manifest) throw std::runtime_error("cannot write " + (fresh / "manifest.txt").string());
  // A rename cannot replace a non-empty directory; if this removal fails, the rename's own error
  // is what gets reported.
  fs::remove_all(target, ec);
  fs::rename(fresh, target, ec);
  if (ec) throw std::runtime_error("cannot move " + fresh.string() + " to " + target.string() + ": " + ec.message());
}

}  // namespace gendata
