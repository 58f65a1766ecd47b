// The real program, headless, in the game against the loopback server: the
// pet command opens the pet window, asks the server for the pet's data and
// shows the answer; the pet in the window steps through its frames, and the
// window's buttons send their requests to the server; a right press on a
// food carried in the third bag feeds the pet; a food under the resting
// mouse is described about its cell's place in the window.
#include <SDL.h>

#include <algorithm>

#include "features/items/qm_iteminfoform.h"
#include "features/pets/rf_petform.h"
#include "features/pets/rf_petitemgrid.h"
#include "features/pets/rf_petitemimage.h"
#include "graphics/qm_menuhandler.h"
#include "program_loopback_fixture.h"
#include "support/views/items_view.h"
#include "support/views/pets_view.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace shelltest {
namespace {

class PetWindowProgramTest : public ProgramLoopbackTest {
 protected:
  // With the demo server's foods in the third bag, the panel's Q宝 (page 2)
  // opens the pet window, which lists them.
  void OpenThePetWindowWithItsFoods() {
    using loopback::LoopbackServer;
    server.GivePetFood = true;
    ASSERT_TRUE(EnterQuietGame());
    ASSERT_TRUE(RunUntil([] {
      return OwnMan() && OwnMan()->Pet && qm_Role1->CountItem(LoopbackServer::kPetFood) == LoopbackServer::kPetFoodCount;
    }));
    CtrlKey(SDLK_4);
    ASSERT_TRUE(RunUntil([] { return qm_CommandForm->Visible; }, 20));
    Click(Centre(qm_CommandForm->PageTabs[2]));
    Click(Centre(qm_CommandForm->CommandButtons[1][2]));  // 2017, Q宝
    ASSERT_TRUE(RunUntil([] { return PetsView().PetForm() && PetsView().PetForm()->Visible; }, 100));
    ASSERT_EQ(PetsView().PetForm()->FeedCount, LoopbackServer::kPetFoodCount);
  }
};

TEST_F(PetWindowProgramTest, ThePetCommandOpensTheAnimatedPetWindow) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return OwnMan() && OwnMan()->Pet; }));
  ASSERT_NE(qm_CommandForm, nullptr);
  const auto received = [this](const std::string& bytes) {
    for (const auto& m : server.Received)
      if (m.code == static_cast<uint8_t>(bytes[0]) && m.payload == bytes.substr(1)) return true;
    return false;
  };
  qm_CommandForm->RunCommand(2017);
  ASSERT_NE(PetsView().PetForm(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return received("\x97\x19"); }));
  // The server's pet data reaches the role and the window.
  ASSERT_TRUE(RunUntil([] {
    return qm_Role1->GetPetLifeSkillExp(6) == 90 && PetsView().PetForm() &&
           PetsView().PetForm()->LifeSkillExp[5] == 90;
  }));
  Trf_PetForm& form = *PetsView().PetForm();
  EXPECT_TRUE(form.Visible);
  EXPECT_TRUE(qm_MenuHandler->Modal);
  EXPECT_EQ(form.Name, "旺财");
  EXPECT_EQ(form.PictureId, 20500);
  EXPECT_EQ(form.GrowthPoints, 3);
  // The pet steps through its frames while the window shows.
  const uint8_t first = form.Frame;
  ASSERT_TRUE(RunUntil([&] { return form.Frame != first; }));

  // The buttons' requests arrive as sent.
  form.ScoldButton->MouseDown({}, 0, 0);
  form.PunishButton->MouseDown({}, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return received("\x97\x11") && received("\x97\x10"); }));
}

// The demo server's foods lie in the third bag: the panel's Q宝 (page 2)
// lists them in the pet window, a right press on one sends the feed, and
// the server's answer takes the food, says that the pet ate and fills it;
// a right press on an empty cell sends nothing.
TEST_F(PetWindowProgramTest, ARightPressOnACarriedFoodFeedsThePet) {
  using loopback::LoopbackServer;
  ASSERT_NO_FATAL_FAILURE(OpenThePetWindowWithItsFoods());
  Trf_PetForm& form = *PetsView().PetForm();
  const uint8_t satiety = server.PetSatiety;
  ASSERT_TRUE(RunUntil([&] { return form.Satiety == satiety; }));
  const auto feeds = [this] { return ReceivedStartingWith(0x97, "\x0D"); };
  const auto ate = [] {
    return std::count_if(qm_NoteForm->Notices.begin(), qm_NoteForm->Notices.end(),
                         [](const auto& n) { return n.text == "旺财吃完食物后,一脸满足的样子"; });
  };

  RightClick(Centre(form.Grid.Cells[static_cast<size_t>(LoopbackServer::kPetFoodCount)]));
  Step(5);
  EXPECT_TRUE(feeds().empty());

  RightClick(Centre(form.Grid.Cells[0]));
  ASSERT_TRUE(RunUntil([&] { return form.FeedCount == LoopbackServer::kPetFoodCount - 1; }, 200));
  EXPECT_EQ(feeds(), std::vector<std::string>{"97 0D F1 D2"});
  EXPECT_EQ(qm_Role1->CountItem(LoopbackServer::kPetFood), LoopbackServer::kPetFoodCount - 1);
  ASSERT_TRUE(RunUntil([&] { return ate() == 1; }, 100));
  ASSERT_TRUE(RunUntil([&] { return form.Satiety == satiety + LoopbackServer::kPetFeedSatiety; }, 100));
  EXPECT_EQ(qm_Role1->GetPetSatiety(), satiety + LoopbackServer::kPetFeedSatiety);
  EXPECT_TRUE(form.Visible);
}

// The description of a food cell the mouse rests on is centred on the
// cell's own left and top in the window (kept 20 pixels inside the screen).
TEST_F(PetWindowProgramTest, ARestingMouseDescribesAFoodAboutItsCellsPlaceInTheWindow) {
  using loopback::LoopbackServer;
  ASSERT_NO_FATAL_FAILURE(OpenThePetWindowWithItsFoods());
  Trf_PetForm& form = *PetsView().PetForm();
  const Trf_PetItemImage* cell = form.Grid.Cells[0];
  const Tqm_ItemInfoForm& info = *ItemsView().ItemInfoPopup();
  // Away from every cell, then onto the cell until it is described.
  program->Input().InjectMouseMove(form.Left + 5, form.Top + 5);
  ASSERT_TRUE(RunUntil([&] { return !info.Visible; }, 20));
  const TPoint at = Centre(cell);
  program->Input().InjectMouseMove(at.X, at.Y);
  ASSERT_TRUE(RunUntil([&] { return info.Visible && info.ItemId == LoopbackServer::kPetFood; }, 200));
  EXPECT_EQ(qm_MenuHandler->Popup, &info);
  const int32_t left = std::clamp(cell->Left - info.Width / 2, 20, 800 - info.Width - 20);
  const int32_t top = std::clamp(cell->Top - info.Height / 2, 20, 600 - info.Height - 20);
  EXPECT_EQ(info.Left, left);
  EXPECT_EQ(info.Top, top);
  // Centred on the cell's place on the screen the description would stand
  // elsewhere.
  const int32_t screenLeft = std::clamp(cell->Left + form.Left - info.Width / 2, 20, 800 - info.Width - 20);
  const int32_t screenTop = std::clamp(cell->Top + form.Top - info.Height / 2, 20, 600 - info.Height - 20);
  EXPECT_TRUE(screenLeft != left || screenTop != top);
}

}  // namespace
}  // namespace shelltest
