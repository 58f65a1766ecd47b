/*
 * Answers whether a number may use a game-master function by scanning that function's list of
 * inclusive ranges. One table, indexed by GmSet, holds the lists; it starts from built-in values,
 * and loading, setting or resetting replaces whole lists in it. Loading reports bad entries
 * through LogWarning, which drops them unless the warning log is already open.
 */
#include "base/qm_gmaccounts.h"

#include <array>
#include <cstdlib>

#include "base/qm_filelog.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace {

using GmRanges = std::vector<std::pair<int64_t, int64_t>>;

std::array<GmRanges, kGmSetCount> BuiltInGmSets() {
  std::array<GmRanges, kGmSetCount> s;
  s[static_cast<size_t>(GmSet::Window)] = {{70, 400}};
  s[static_cast<size_t>(GmSet::Overlay)] = {{60, 61}};
  s[static_cast<size_t>(GmSet::Repeat)] = {{70, 400}};
  s[static_cast<size_t>(GmSet::Item)] = {{300, 400}};
  s[static_cast<size_t>(GmSet::Scene)] = {{100, 200}};
  // INT64_MIN leaves the range open below: every number up to 100 matches, negative ones too.
  s[static_cast<size_t>(GmSet::Prompt)] = {{INT64_MIN, 100}, {300, 304}};
  s[static_cast<size_t>(GmSet::Hq)] = {{70, 72}, {100, 100}, {127, 127}};
  s[static_cast<size_t>(GmSet::Screenshot)] = {{100, 100}, {127, 127}, {130, 130}, {145, 145}, {151, 151}, {311, 311}};
  s[static_cast<size_t>(GmSet::ListA)] = {{81, 82}, {86, 86}, {89, 90}, {96, 96}, {157, 159}};
  s[static_cast<size_t>(GmSet::ListB)] = {{70, 100}};  // the first list's ids are asked first
  s[static_cast<size_t>(GmSet::ListC)] = {{101, 400}};
  s[static_cast<size_t>(GmSet::Limited)] = {{351, 360}};
  s[static_cast<size_t>(GmSet::Monitor)] = {{300, 400}};
  s[static_cast<size_t>(GmSet::Senior)] = {{90, 400}};
  s[static_cast<size_t>(GmSet::JailLog)] = {{100, 100}, {127, 127}, {130, 130}, {145, 145}, {151, 151},
                                            {311, 312}, {324, 324}, {329, 329}};
  return s;
}

// Built on the first call, so the table is filled before any reader sees it.
std::array<GmRanges, kGmSetCount>& GmSets() {
  static std::array<GmRanges, kGmSetCount> sets = BuiltInGmSets();
  return sets;
}

// Indexed by the GmSet value, so the order must follow the enum; the names are also the keys in
// the file.
constexpr const char* kGmSetNames[kGmSetCount] = {"Window", "Overlay", "Repeat",  "Item",    "Scene",
                                                  "Prompt", "Hq",      "Screenshot", "ListA", "ListB",
                                                  "ListC",  "Limited", "Monitor", "Senior", "JailLog"};

// The 12-character cap keeps strtoll from overflowing; the whole text must be a number, so "70x"
// fails.
bool GmNumber(const std::string& text, int64_t& out) {
  if (text.empty() || text.size() > 12) return false;
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return end && *end == '\0';
}

std::string GmTrim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

const char* GmSetName(GmSet set) { return kGmSetNames[static_cast<size_t>(set)]; }

bool InGmSet(GmSet set, int64_t number) {
  for (const auto& [first, last] : GmSets()[static_cast<size_t>(set)])
    if (number >= first && number <= last) return true;
  return false;
}

void SetGmSet(GmSet set, std::vector<std::pair<int64_t, int64_t>> ranges) {
  GmSets()[static_cast<size_t>(set)] = std::move(ranges);
}

void ResetGmAccounts() { GmSets() = BuiltInGmSets(); }

void LoadGmAccounts(const std::string& path) {
  if (!platform::FileExists(path)) return;
  const platform::IniFile ini = platform::IniFile::ReadOnce(path);
  // Sets whose key is absent keep their current ranges, which need not be the built-in ones.
  for (int i = 0; i < kGmSetCount; ++i) {
    const char* key = kGmSetNames[i];
    if (!ini.ValueExists("GmAccounts", key)) continue;
    const std::string value = ini.ReadString("GmAccounts", key, "");
    GmRanges ranges;
    size_t at = 0;
    // With no comma left, at ends one past the size, which stops the loop; "70," yields one last
    // empty entry, skipped below.
    while (at <= value.size()) {
      const size_t comma = std::min(value.find(',', at), value.size());
      const std::string entry = GmTrim(value.substr(at, comma - at));
      at = comma + 1;
      if (entry.empty()) continue;
      // The search starts at index 1 so that a leading minus stays part of the number: "-5-10"
      // gives -5 to 10.
      const size_t dash = entry.find('-', 1);
      int64_t first = 0, last = 0;
      const bool ok = dash == std::string::npos
                          ? GmNumber(entry, first) && (last = first, true)
                          : GmNumber(GmTrim(entry.substr(0, dash)), first) && GmNumber(GmTrim(entry.substr(dash + 1)), last);
      if (!ok || first > last) {
        LogWarning(path + ": GmAccounts " + key + ": bad entry \"" + entry + "\" left out");
        continue;
      }
      ranges.emplace_back(first, last);
    }
    // Stored even when no entry was valid; the set is then empty and InGmSet refuses every number.
    GmSets()[static_cast<size_t>(i)] = std::move(ranges);
  }
}
