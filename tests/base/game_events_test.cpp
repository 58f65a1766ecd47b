#include <gtest/gtest.h>

#include <string>

#include "base/game_events.h"

namespace {

// An event of the test's own, so the game's subscribers are not touched.
struct Knock {
  int Times;
};

TEST(GameEvents, SubscribersReactInTheOrderOfTheirPlacesWhoeverCameFirst) {
  std::string seen;
  GameEvent<Knock>::Raise({1});  // nobody listens yet: nothing happens
  GameEvent<Knock>::Subscribe(30, [&](const Knock&) { seen += "c"; });
  GameEvent<Knock>::Subscribe(10, [&](const Knock& k) { seen += std::string(k.Times, 'a'); });
  GameEvent<Knock>::Subscribe(20, [&](const Knock&) { seen += "b"; });
  GameEvent<Knock>::Raise({2});
  EXPECT_EQ(seen, "aabc");
  // A second registration at a place replaces the first.
  GameEvent<Knock>::Subscribe(20, [&](const Knock&) { seen += "B"; });
  seen.clear();
  GameEvent<Knock>::Raise({1});
  EXPECT_EQ(seen, "aBc");
  EXPECT_EQ(GameEvent<Knock>::Subscribers(), 3u);
  EXPECT_TRUE(GameEvent<Knock>::HasPlace(30));
  EXPECT_FALSE(GameEvent<Knock>::HasPlace(40));
}

}  // namespace
