// The wait on the server without a window: it ends by its limit or by the
// give-up, each time running the give-up once; the answer's end of the modal
// state ends it without the give-up.
#include <gtest/gtest.h>

#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "support/global_guard.h"
#include "ui/qm_serverwait.h"

namespace serverwait_test {

class ServerWaitTest : public ::testing::Test {
 protected:
  ServerWaitTest() { wait.Start([this] { ++givenUp; }); }
  ~ServerWaitTest() override { wait.Stop(); }
  Tqm_MenuHandler menu;
  test_support::ScopedGlobal<Tqm_MenuHandler*> menuGuard{qm_MenuHandler, &menu};
  test_support::ScopedGlobal<uint32_t> clockGuard{qm_NowTime, 5000};
  Tqm_ServerWait wait;
  int givenUp = 0;
};

TEST_F(ServerWaitTest, TheLimitGivesTheWaitUpOnce) {
  EXPECT_TRUE(menu.Modal);
  EXPECT_EQ(menu.ModalRoot, nullptr);
  qm_NowTime += Tqm_ServerWait::kLimitMs - 1;
  wait.Tick();
  EXPECT_TRUE(wait.Waiting());
  EXPECT_EQ(givenUp, 0);
  qm_NowTime += 1;
  wait.Tick();
  EXPECT_FALSE(wait.Waiting());
  EXPECT_FALSE(menu.Modal);
  EXPECT_EQ(givenUp, 1);
  wait.Tick();
  EXPECT_FALSE(wait.GiveUp());
  EXPECT_EQ(givenUp, 1);
}

TEST_F(ServerWaitTest, GivingUpEndsTheModalStateFirst) {
  bool modalAtGiveUp = true;
  wait.Start([&] { modalAtGiveUp = menu.Modal; });
  EXPECT_TRUE(wait.GiveUp());
  EXPECT_FALSE(modalAtGiveUp);
  EXPECT_FALSE(wait.GiveUp());
}

TEST_F(ServerWaitTest, TheAnswerEndsTheWaitWithoutTheGiveUp) {
  menu.SetModal(false, nullptr);
  EXPECT_FALSE(wait.Waiting());
  // A modal window later is not the wait either.
  Tqm_Form form;
  menu.SetModal(true, &form);
  qm_NowTime += Tqm_ServerWait::kLimitMs;
  wait.Tick();
  EXPECT_FALSE(wait.GiveUp());
  EXPECT_EQ(givenUp, 0);
  EXPECT_EQ(menu.ModalRoot, &form);
  menu.SetModal(false, &form);
}

}  // namespace serverwait_test
