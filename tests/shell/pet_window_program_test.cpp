// The real program, headless, in the game against the loopback server: the
// pet command opens the pet window, asks the server for the pet's data and
// shows the answer; the pet in the window steps through its frames, and the
// window's buttons send their requests to the server.
#include "features/pets/rf_petform.h"
#include "graphics/qm_menuhandler.h"
#include "program_loopback_fixture.h"
#include "ui/qm_commandform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"
#include "features/pets/pets_state.h"

namespace shelltest {
namespace {

using PetWindowProgramTest = ProgramLoopbackTest;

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
  ASSERT_NE(PetsState::Get().PetForm, nullptr);
  ASSERT_TRUE(RunUntil([&] { return received("\x97\x19"); }));
  // The server's pet data reaches the role and the window.
  ASSERT_TRUE(RunUntil([] {
    return qm_Role1->GetPetLifeSkillExp(6) == 90 && PetsState::Get().PetForm &&
           PetsState::Get().PetForm->LifeSkillExp[5] == 90;
  }));
  Trf_PetForm& form = *PetsState::Get().PetForm;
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

}  // namespace
}  // namespace shelltest
