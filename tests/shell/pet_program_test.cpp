// The real program, headless, in the game against the loopback server: the
// server's pet list and taking-out give the own character its walking pet,
// which follows the character's walk.
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

namespace shelltest {
namespace {

using PetProgramTest = ProgramLoopbackTest;

TEST_F(PetProgramTest, TheServersPetWalksBesideTheOwnCharacter) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([] { return OwnMan() && OwnMan()->Pet; }));
  ASSERT_NE(qm_Role1, nullptr);
  EXPECT_EQ(qm_Role1->FPetIndex, 1);
  EXPECT_EQ(qm_Role1->GetPetKind(), loopback::LoopbackServer::kDemoPetKind);
  const Trf_Pet& pet = *OwnMan()->Pet;
  EXPECT_EQ(pet.Name, "旺财");
  EXPECT_EQ(pet.Picture, 20500);
  EXPECT_EQ(pet.Satiety, 80);

  // The own character walks 160 pixels to the right; the pet takes a free
  // place by its spot beside it (below it, facing right) and gets there too.
  Tqm_Man& own = *OwnMan();
  const int32_t x = own.X + 160, y = own.Y;
  own.WalkTo(x, y);
  ASSERT_TRUE(RunUntil([&] {
    if (ManManager) ManManager->Tick();
    return own.Action == 0 && pet.Moving == 0;
  }));
  EXPECT_EQ(own.X, x);
  EXPECT_NEAR(pet.TargetX, own.X, 48);
  EXPECT_NEAR(pet.TargetY, own.Y + pet.FollowFy, 48);
  EXPECT_EQ(pet.X, pet.TargetX);
  EXPECT_EQ(pet.Y, pet.TargetY);
}

}  // namespace
}  // namespace shelltest
