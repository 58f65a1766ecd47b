// The real program, headless, against the loopback server: F12 opens the
// assistant beside the game window, and a game-master command reaches the
// server only from a character id that the GM account sets list.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "assistant/tform3.h"
#include "assistant/wex_gmform.h"
#include "base/qm_gmaccounts.h"
#include "features/crafting/mib_compos.h"
#include "graphics/cachepicdb.h"
#include "graphics/qm_menuhandler.h"
#include "platform/display.h"
#include "platform/nativeform.h"
#include "program_loopback_fixture.h"
#include "shell/qm_game.h"
#include "shell/qm_launcher.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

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
  std::vector<std::string> ComposeRequests() const {
    std::vector<std::string> out;
    for (const auto& m : server.Received)
      if (m.code == 0xC1) out.push_back(test_support::Hex(m.payload));
    return out;
  }
  size_t GmRequests() const {
    size_t n = 0;
    for (const auto& m : server.Received) n += m.code == 0x73;
    return n;
  }
};

// The servers allow the assistant in the entered role's record: its settings
// file is read as the game is entered, before the window was ever opened.
TEST_F(AssistantProgramTest, EnteringTheGameReadsTheCharactersSettings) {
  std::filesystem::create_directories(root + "/mainpic");
  std::ofstream(root + "/mainpic/PlugIn_10001.ini") << "[AutoUse]\nValue_Rest_Low=321\n";
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(Form3, nullptr);
  ASSERT_EQ(qm_Role1->FCharacterId, 10001u);
  EXPECT_FALSE(Form3->Visible());
  EXPECT_EQ(Form3->SettingsPending, 0);
  EXPECT_EQ(Form3->Ctl("Edit2").Text, "321");
}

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

// The assistant's window takes the focus from the game window: the game
// draws no frames meanwhile but keeps showing its last one, also where it
// is uncovered; the window's close hands the focus back and the game draws
// again.
TEST_F(AssistantProgramTest, ClosingTheAssistantGivesTheFocusBackToTheGame) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(Form3, nullptr);
  platform::Display& display = program->Display();
  Key(SDLK_F12);
  ASSERT_TRUE(Form3->Visible());
  test_support::ScopedGlobal<uint8_t> fullScreen{FullScreenMode, 1};  // a full-screen game pauses
  program->Input().InjectFocus(false);  // the system moves the focus to the assistant
  Step();
  ASSERT_EQ(Form1->AppActive, 0);
  EXPECT_EQ(PicDB, nullptr);  // the drawing device is given up meanwhile
  const std::vector<uint16_t> last(display.LastFrame().begin(), display.LastFrame().end());
  const uint64_t shown = display.ShownCount();
  Step(3);
  EXPECT_EQ(display.ShownCount(), shown);
  display.Invalidate();  // the assistant moved off part of the game window
  Step();
  EXPECT_EQ(display.ShownCount(), shown + 1);
  EXPECT_TRUE(std::equal(last.begin(), last.end(), display.LastFrame().begin()));

  Form3->Form().Close();  // the window's close box
  EXPECT_FALSE(Form3->Visible());
  Step();
  EXPECT_EQ(Form1->AppActive, 1);
  EXPECT_NE(PicDB, nullptr);
}

TEST_F(AssistantProgramTest, AutomaticComposeAsksForTheCraftingTablesRecipe) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_NE(Form3, nullptr);
  TMib_ComPos& table = EnsureComPosTable();
  ComPosRecipe blade;
  blade.ProductId = 49009;
  blade.Materials[0] = {36001, 2};
  const uint16_t recipe = table.Add(blade);
  ASSERT_NE(recipe, 0);
  const uint16_t missing = 65001;
  ASSERT_EQ(table.IndexOfProduct(missing), 0);

  // A product with a recipe: its record number goes out.
  Form3->Ctl("chk1").Checked = true;
  Form3->ComposeProduct = blade.ProductId;
  Form3->ComposeOnce();
  ASSERT_TRUE(RunUntil([&] { return !ComposeRequests().empty(); }, 50));
  const std::string payload = ComposeRequests().back();
  ASSERT_GE(payload.size(), 23u);  // sub-codes, a fixed word pair, the recipe
  EXPECT_EQ(payload.substr(0, 18), "03 03 77 5E 1A 3C ");
  const std::string recipeHex = test_support::Hex(std::string{static_cast<char>(recipe & 0xFF), static_cast<char>(recipe >> 8)});
  EXPECT_EQ(payload.substr(18, 5), recipeHex);
  EXPECT_TRUE(Form3->Ctl("chk1").Checked);

  // A product the table has no recipe for stops the automatic compose.
  const size_t before = ComposeRequests().size();
  Form3->ComposeProduct = missing;
  Form3->ComposeOnce();
  Step(20);
  EXPECT_EQ(ComposeRequests().size(), before);
  EXPECT_FALSE(Form3->Ctl("chk1").Checked);
}

TEST_F(AssistantProgramTest, AGmCommandReachesTheServerOnlyWhenTheIdsListAllowsIt) {
  ASSERT_TRUE(EnterQuietGame());
  test_support::ScopedGlobal gm(GmFlag, uint8_t{1});
  ASSERT_TRUE(ManManager && ManManager->OwnMan);
  const int64_t ownId = ManManager->OwnMan->Id;
  SetGmSet(GmSet::Window, {{ownId, ownId}});
  for (const bool listed : {false, true}) {
    SCOPED_TRACE(listed ? "the first list" : "the third list");
    const std::vector<std::pair<int64_t, int64_t>> self{{ownId, ownId}}, none;
    SetGmSet(GmSet::ListA, listed ? self : none);
    SetGmSet(GmSet::ListC, listed ? none : self);
    const size_t before = GmRequests();
    Key(SDLK_F9);
    ASSERT_NE(GmWindow, nullptr);
    // Disconnecting a player; muting one, which the third list may not.
    GmWindow->RunCommand(listed ? 3 : 0);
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
