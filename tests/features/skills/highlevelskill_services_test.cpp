// The porter that stores full stacks every five seconds, and the answers of
// the authorisation name prompts.
#include <gtest/gtest.h>

#include "base/qm_frameclock.h"
#include "features/org/org_fixture.h"
#include "features/skills/pelk_highlevelskill.h"
#include "support/hex.h"
#include "support/players.h"
#include "world/qm_role.h"

namespace highlevelskill_services_test {

using test_support::Hex;

// Runs the porter and the name prompts on a clock that starts at 100000 and moves only when a test
// advances it, so the five-second limit can be checked to the millisecond.
class ServicesTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    globals.Keep(qm_NowTime);
    qm_NowTime = 100000;
  }
  void Carry(uint16_t id, int pieces) {
    for (int i = 0; i < pieces; ++i) ASSERT_TRUE(role.AddItem(id, 3, 4, 0));
  }
  // Empties the capture as it reads, so each call returns only the messages sent since the last
  // one.
  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    sent.clear();
    return out;
  }
};

TEST_F(ServicesTest, ThePorterStoresFiftyOfEachFullStackEveryFiveSeconds) {
  // One piece short of fifty, so no request for 1001 may appear below.
  Carry(1001, 49);
  Carry(1002, 50);
  Carry(1003, 120);
  skill.PorterItems = {{{1001, 3, 4}, {1002, 3, 4}, {1003, 3, 4}}};
  skill.PorterKind = 2;  // the strong box
  skill.PorterStartTime = qm_NowTime;
  // Exactly 5000 ms is not enough; the step needs one more.
  qm_NowTime += 5000;
  skill.Process();
  EXPECT_TRUE(sent.empty());
  qm_NowTime += 1;
  skill.Process();
  // EA 03 is 1002 with its low byte first, and 32 is 50: the 120 pieces of 1003 also give a single
  // request for fifty.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"99 25 EA 03 03 00 04 32 00", "99 25 EB 03 03 00 04 32 00"}));
  EXPECT_EQ(Notes(), (std::vector<std::string>{"脚夫正在帮你存放东西", "脚夫正在帮你存放东西"}));
  EXPECT_EQ(skill.PorterStartTime, qm_NowTime);
  // Into the bank the request is the bank's; an idle porter does nothing.
  skill.PorterKind = 1;
  qm_NowTime += 5001;
  skill.Process();
  const std::vector<std::string> bank = SentHex();
  // Still two requests: sending takes nothing from the bags, or 1002 would have dropped below
  // fifty.
  ASSERT_EQ(bank.size(), 2u);
  EXPECT_EQ(bank[0].substr(0, 23), "22 00 EA 03 03 00 04 32");
  skill.PorterStartTime = 0;
  qm_NowTime += 50000;
  skill.Process();
  EXPECT_TRUE(sent.empty());
}

TEST_F(ServicesTest, AuthorisingSendsTheTypedNameButNeverTheOwn) {
  test_support::AddPlayers(players, {{1234, "Me"}, {7, "Lin"}});
  EXPECT_TRUE(skill.AuthoriseByName(true, "Lin"));
  EXPECT_TRUE(skill.WithdrawByName(true, "Wu"));  // unknown names are sent all the same
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"9E 2B 01 4C 69 6E", "9E 2B 02 57 75"}));
  // The lower-case spelling is refused too, so the comparison with the own name ignores case.
  EXPECT_FALSE(skill.AuthoriseByName(true, "me"));
  EXPECT_EQ(Notes().back(), "不能授权给自己");
  EXPECT_FALSE(skill.WithdrawByName(false, "Lin"));
  EXPECT_TRUE(sent.empty());
}

}  // namespace highlevelskill_services_test
