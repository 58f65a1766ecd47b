// The real program, headless, against the loopback server: F12 opens the
// assistant beside the game window, and a game-master command reaches the
// server only from a character id that the GM account sets list.
#include "base/qm_gmaccounts.h"
#include "assistant/tform3.h"
#include "assistant/wex_gmform.h"
#include "graphics/qm_menuhandler.h"
#include "platform/nativeform.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "support/global_guard.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"

namespace shelltest {
namespace {

class AssistantProgramTest : public ProgramLoopbackTest {
 protected:
  void TearDown() override {
    ResetGmAccounts();
    ProgramLoopbackTest::TearDown();
  }
  void Key(SDL_Keycode key) {
    program->Input().InjectKey(key, true);
    Step();
    program->Input().InjectKey(key, false);
    Step();
  }
  size_t GmRequests() const {
    size_t n = 0;
    for (const auto& m : server.Received) n += m.code == 0x73;
    return n;
  }
};

TEST_F(AssistantProgramTest, F12OpensTheAssistantBesideTheGameWindow) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(Form3, nullptr);
  Key(SDLK_F12);
  EXPECT_TRUE(Form3->Visible());
  EXPECT_EQ(Form3->Form().Left(), 800);  // headless: the window stands at 0, 0
  EXPECT_EQ(Form3->Form().TopPos(), 0);
  Key(SDLK_F12);
  EXPECT_FALSE(Form3->Visible());
}

TEST_F(AssistantProgramTest, AGmCommandReachesTheServerOnlyForAListedId) {
  ASSERT_TRUE(EnterQuietGame());
  test_support::ScopedGlobal gm(GmFlag, uint8_t{1});
  ASSERT_TRUE(ManManager && ManManager->OwnMan);
  const int64_t ownId = ManManager->OwnMan->Id;
  SetGmSet(GmSet::Window, {{ownId, ownId}});
  for (const bool listed : {false, true}) {
    SCOPED_TRACE(listed ? "listed" : "not listed");
    SetGmSet(GmSet::ListA, listed ? std::vector<std::pair<int64_t, int64_t>>{{ownId, ownId}}
                                  : std::vector<std::pair<int64_t, int64_t>>{});
    const size_t before = GmRequests();
    Key(SDLK_F9);
    ASSERT_NE(GmWindow, nullptr);
    GmWindow->RunCommand(3);  // disconnect a player
    if (listed) {
      ASSERT_TRUE(TextInputForm && TextInputForm->Asking());
      TextInputForm->Editor->Text = "20001";
      TextInputForm->Confirm();
      ASSERT_TRUE(RunUntil([&] { return GmRequests() > before; }, 50));
      std::string last;
      for (const auto& m : server.Received)
        if (m.code == 0x73) last = test_support::Hex(m.payload);
      EXPECT_EQ(last, "21 4E 00 00 04");
    } else {
      EXPECT_FALSE(TextInputForm && TextInputForm->Asking());
      ASSERT_FALSE(qm_NoteForm->Notices.empty());
      EXPECT_EQ(qm_NoteForm->Notices.back().text, "无此权限");
      Step(20);
      EXPECT_EQ(GmRequests(), before);
    }
    // A new window takes the new rights.
    if (qm_MenuHandler) qm_MenuHandler->SetModal(false, GmWindow);
    FreeManagedForm(GmWindow);
  }
}

}  // namespace
}  // namespace shelltest
