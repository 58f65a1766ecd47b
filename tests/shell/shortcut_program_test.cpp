// The real program, headless, in the game against the loopback game server:
// the porter's potions land on the shortcut bar, and Alt+1 uses the first
// one; the use request reaches the server and the entry leaves the bar.
#include <SDL.h>

#include "program_loopback_fixture.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_controlform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

class ShortcutProgramTest : public ProgramLoopbackTest {};

TEST_F(ShortcutProgramTest, AltOneUsesThePotionOnTheBarThroughTheServer) {
  ASSERT_TRUE(EnterQuietGame());
  constexpr uint16_t kPotion = loopback::LoopbackServer::kDemoPotion;
  server.SendPotionDelivery();
  ASSERT_TRUE(RunUntil([] { return qm_Role1->Shortcuts[0].ItemId == kPotion; }, 200));
  const int32_t onBar = qm_Role1->CountShortcutItems(kPotion);
  EXPECT_EQ(UseRequestsOf(kPotion), 0);

  program->Input().InjectKey(SDLK_LALT, true);
  program->Input().InjectKey(SDLK_1, true);
  Step();
  program->Input().InjectKey(SDLK_1, false);
  program->Input().InjectKey(SDLK_LALT, false);
  ASSERT_TRUE(RunUntil([&] { return UseRequestsOf(kPotion) == 1; }, 200));
  EXPECT_EQ(qm_Role1->CountShortcutItems(kPotion), onBar - 1);
}

}  // namespace
}  // namespace shelltest
