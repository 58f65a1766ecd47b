#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "base/qm_idindex.h"

namespace {

constexpr int32_t kSlots = 60;

// Slots entered and taken out in a random order under ids that crowd a few
// homes of a small index (long runs of taken cells, runs over the end of the
// table): after every step each id still entered finds a slot that holds it,
// and an id not entered finds none; the fixed index's first step finds what
// Find finds or nothing, and nothing for an id not entered (ids 0 and 1
// among them, the ids of its empty cells' marks).
template <class Index>
void FindsWhatIsLeftAfterInsertsAndErases(const std::function<std::unique_ptr<Index>()>& make) {
  struct Case {
    const char* name;
    uint32_t (*id)(std::mt19937&);
  };
  const Case cases[] = {
      {"a few ids, often the same", [](std::mt19937& r) { return static_cast<uint32_t>(r() % 12); }},
      {"ids near the end of the table", [](std::mt19937& r) { return static_cast<uint32_t>(120 + r() % 16); }},
      {"ids that differ in their high bits only", [](std::mt19937& r) { return static_cast<uint32_t>(r() % 20) << 27; }},
      {"ids spread wide", [](std::mt19937& r) { return static_cast<uint32_t>(r()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 rng(5);
    const std::unique_ptr<Index> made = make();
    Index& index = *made;
    std::map<int32_t, uint32_t> entered;  // slot -> id
    for (int step = 0; step < 3000; ++step) {
      const int32_t slot = static_cast<int32_t>(rng() % kSlots);
      if (const auto it = entered.find(slot); it != entered.end()) {
        ASSERT_TRUE(index.Erase(it->second, slot)) << step;
        EXPECT_FALSE(index.Erase(it->second, slot)) << step;
        entered.erase(it);
      } else {
        const uint32_t id = c.id(rng);
        index.Insert(id, slot);
        entered.emplace(slot, id);
      }
      std::set<uint32_t> ids;
      for (const auto& [s, id] : entered) ids.insert(id);
      for (uint32_t id : ids) {
        const int32_t found = index.Find(id);
        ASSERT_TRUE(entered.count(found) && entered.at(found) == id) << "step " << step << " id " << id;
        if constexpr (requires { index.FindAtHome(id); }) {
          const int32_t atHome = index.FindAtHome(id);
          ASSERT_TRUE(atHome == -1 || atHome == found) << "step " << step << " id " << id;
        }
      }
      for (uint32_t id = 0; id < 140; ++id)
        if (!ids.count(id)) {
          ASSERT_EQ(index.Find(id), -1) << "step " << step << " id " << id;
          if constexpr (requires { index.FindAtHome(id); }) {
            ASSERT_EQ(index.FindAtHome(id), -1) << "step " << step << " id " << id;
          }
        }
    }
    index.Clear();
    for (const auto& [s, id] : entered) EXPECT_EQ(index.Find(id), -1);
  }
}

TEST(IdIndex, FindsWhatIsLeftAfterInsertsAndErases) {
  FindsWhatIsLeftAfterInsertsAndErases<Tqm_IdIndex>([] { return std::make_unique<Tqm_IdIndex>(kSlots); });
}

TEST(FixedIdIndex, FindsWhatIsLeftAfterInsertsAndErases) {
  FindsWhatIsLeftAfterInsertsAndErases<Tqm_FixedIdIndex<kSlots>>(
      [] { return std::make_unique<Tqm_FixedIdIndex<kSlots>>(); });
}

}  // namespace
