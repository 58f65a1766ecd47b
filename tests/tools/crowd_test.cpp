// The loopback server's demo crowd: what it sends over time is consistent
// with whom it has in view.
#include <gtest/gtest.h>

#include <set>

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

}  // namespace
