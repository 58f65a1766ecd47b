// The loopback server's demo crowd: what it sends over time is consistent
// with whom it has in view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "gendata/events_objects.h"
#include "loopback/loopback_men.h"

namespace {

uint32_t IdAt(const std::string& s, size_t at) {
  uint32_t id = 0;
  for (int b = 3; b >= 0; --b) id = id << 8 | static_cast<uint8_t>(s[at + static_cast<size_t>(b)]);
  return id;
}

TEST(DemoCrowd, WalksComeOnlyFromThoseInViewAndSomeLeave) {
  loopback::DemoCrowd crowd;
  std::set<uint32_t> inView;
  int walks = 0, arrivals = 0, departures = 0, greetings = 0;
  for (uint64_t t = 0; t <= 20000; t += 100) {
    for (const auto& [code, payload] : crowd.Due(t)) {
      switch (code) {
        case 0x02:
          for (size_t k = 0; k < payload.size(); k += 96) inView.insert(IdAt(payload, k)), ++arrivals;
          ASSERT_EQ(payload.size() % 96, 0u);
          break;
        case 0x61:
          for (size_t k = 0; k < payload.size(); k += 54) inView.insert(IdAt(payload, k)), ++arrivals;
          ASSERT_EQ(payload.size() % 54, 0u);
          break;
        case 0x62:
          ASSERT_EQ(inView.erase(IdAt(payload, 0)), 1u);
          ++departures;
          break;
        case 0x06:
          ASSERT_EQ(payload.size(), 12u);
          EXPECT_TRUE(inView.count(IdAt(payload, 0))) << t;
          ++walks;
          break;
        case 0x04:  // a greeting: the speaker's id after the chat type
          EXPECT_TRUE(inView.count(IdAt(payload, 1))) << t;
          ++greetings;
          break;
        default:
          EXPECT_TRUE(inView.count(IdAt(payload, 0))) << int(code);
          break;
      }
    }
    EXPECT_EQ(inView, crowd.InView()) << t;
  }
  EXPECT_EQ(arrivals, 36);
  EXPECT_EQ(departures, 7);
  EXPECT_GT(walks, 40);
  EXPECT_GT(greetings, 10);
  EXPECT_TRUE(crowd.Settled());
  EXPECT_EQ(crowd.InView().size(), 29u);
}


// Slot 1 is the robe's: a crowd member whose first visible piece is an item
// is drawn in that item instead of a robe, so the crowd wears nothing
// there (its other items go on the hat and weapon slots).
TEST(DemoCrowd, NoOneIsShownWithoutARobe) {
  const auto firstPiece = [](const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
  };
  loopback::DemoCrowd crowd;
  int wornMessages = 0, records = 0;
  for (uint64_t t = 0; t <= 20000; t += 100) {
    for (const auto& [code, payload] : crowd.Due(t)) {
      if (code == 0x02 || code == 0x30) {
        // 96-byte records: id, map, position, two names, school,
        // organisation, party, face, figure, then the three pieces.
        for (size_t k = 0; k + 96 <= payload.size(); k += 96, ++records)
          EXPECT_EQ(firstPiece(payload, k + 53), 0) << "man " << IdAt(payload, k) << " at " << t;
      } else if (code == 0x61) {
        for (size_t k = 0; k + 54 <= payload.size(); k += 54, ++records)
          EXPECT_EQ(firstPiece(payload, k + 11), 0) << "man " << IdAt(payload, k) << " at " << t;
      } else if (code == 0x17) {
        ++wornMessages;
        for (size_t k = 4; k + 6 <= payload.size(); k += 6)
          EXPECT_NE(payload[k], 1) << "man " << IdAt(payload, 0) << " at " << t;
      }
    }
  }
  // 36 arrivals, the whole records of the twelve that entered with short
  // ones, and the one whole new record.
  EXPECT_EQ(records, 49);
  EXPECT_GT(wornMessages, 0);
}

// A newcomer finds the town's NPCs and its chest, and his own character
// where it enters the game: no one of the crowd stands, or walks his loop,
// where his figure and labels would cover them.
TEST(DemoCrowd, KeepsClearOfTheTownFolk) {
  loopback::DemoCrowd crowd;
  const auto clear = [](int x, int y) {
    if (std::abs(x - loopback::kDemoX) < 90 && std::abs(y - loopback::kDemoY) < 100) return false;
    for (const gendata::SampleObject& o : gendata::TownObjects())
      if (o.type == 2 && std::abs(x - (o.x * 48 + 24)) < 90 && std::abs(y - (o.y * 48 + 24)) < 100) return false;
    return true;
  };
  const std::vector<loopback::ManLook>& all = crowd.Looks();
  for (size_t k = 0; k < all.size(); ++k) {
    EXPECT_EQ(all[k].map, loopback::kDemoMap);
    EXPECT_TRUE(clear(all[k].x, all[k].y)) << all[k].name << " at " << all[k].x << "," << all[k].y;
    if (k >= static_cast<size_t>(loopback::kDemoWalkers)) continue;
    // A walker's loop, at its corners and the middles of its legs.
    const auto loop = loopback::DemoCrowd::WalkerLoop(all[k].x, all[k].y, static_cast<int>(k));
    for (size_t p = 0; p < loop.size(); ++p) {
      const auto& [x0, y0] = loop[p];
      const auto& [x1, y1] = loop[(p + 1) % loop.size()];
      EXPECT_TRUE(clear(x0, y0)) << all[k].name << " walks by " << x0 << "," << y0;
      EXPECT_TRUE(clear((x0 + x1) / 2, (y0 + y1) / 2)) << all[k].name << " walks by " << (x0 + x1) / 2 << "," << (y0 + y1) / 2;
    }
  }
}

}  // namespace
