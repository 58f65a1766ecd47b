// A headless render of the pet window over the sample pictures, fonts and
// pet figures, compared with the stored picture
// (tests/features/pets/pictures/pet_window.sum). With
// FALRENNE_UPDATE_PICTURES=1 the test writes the render as the new stored
// picture; on a difference it leaves the render in the temporary folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "features/org/org_fixture.h"
#include "features/pets/rf_petform.h"
#include "gendata/generator.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "support/generated_tree.h"
#include "world/mainrole.h"
#include "world/qm_man.h"
#include "world/rf_pet.h"

#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/pets_view.h"

namespace petform_render_test {

class PetFormRenderTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    SetWidgetCanvas(nullptr);  // the real pictures and font
    dataRoot = (std::filesystem::temp_directory_path() / ("falrenne_petform_" + std::to_string(::getpid()))).string();
    test_support::LinkAllFamilies(dataRoot);
    ShareFolder = dataRoot + "/";  // given back by the fixture
    FontSet = 1;
    LoadFontData();
    SetupGlyphCaches(2);
    font = std::make_unique<Tqm_Chinese>();
    globals.Set(ChineseFont, font.get());
    PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
    MainRole = std::make_unique<Tmainrole>();
    MainRole->SetBudgetsForMemoryClass(3);
    dx.Surface.SetSize(800, 600);
    globals.Set(DXDraw, &dx);
    RolePetRec& p = role.FPets[0];
    p.Name = "旺财";
    p.Kind = 52003;
    p.State = 1;
    p.Tameness = 45, p.Growth = 12000, p.Satiety = 20, p.Fatigue = 130;
    p.Learning = 30, p.Strength = 40, p.Stamina = 35, p.Speed = 25, p.Mood = 70, p.Emotion = 3, p.GrowthPoints = 3;
    role.FPetIndex = 1;
    role.UsedSlots[2] = 3;
    role.Bags[2][0].ItemId = 54001;
    role.Bags[2][1].ItemId = 54003;
    role.Bags[2][2].ItemId = 54013;
    OwnMan()->SetPet(52003, "旺财");
  }
  void TearDown() override {
    PetsView().FreePetForm();
    OwnMan()->FreePet();
    MainRole.reset();
    PicDB.reset();
    OrgTest::TearDown();
    font.reset();
    std::filesystem::remove_all(dataRoot);
  }

  std::string dataRoot;
  std::unique_ptr<Tqm_Chinese> font;
  TDXDraw dx;
};

TEST_F(PetFormRenderTest, ThePetWindowMatchesItsStoredPicture) {
  qm_NowTime = 500000;
  OpenPetForm();
  ASSERT_NE(PetsView().PetForm(), nullptr);
  Trf_PetForm& form = *PetsView().PetForm();
  // The first frame stays (no time has passed since the window was made).
  form.StepTime = qm_NowTime;
  dx.Surface.Fill(0);
  form.Draw(handler);
  EXPECT_EQ(form.Frame, 0);
  const TRect area{form.Left, form.Top, form.Left + form.Width, form.Top + form.Height};
  test_support::ExpectStoredPicture(test_support::SurfacePpm(dx.Surface, area),
                                    test_support::SourceDir() + "/tests/features/pets/pictures/pet_window.sum",
                                    "pet_window");

  // The pet steps to its next frame once the angry pet's 50 ms have passed.
  qm_NowTime += 51;
  form.Draw(handler);
  EXPECT_EQ(form.Frame, 1);
}

}  // namespace petform_render_test
