// Headless renders of the attribute sheet's eleven pages, the merchant's
// sheet and the martial-skill panel over the sample pictures and fonts,
// compared with the stored pictures in tests/features/items/pictures/. With
// FALRENNE_UPDATE_PICTURES=1 the test writes the renders as the new stored
// pictures; on a difference it leaves the render in the temporary folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/items/qm_infoform.h"
#include "features/items/qm_infoform2.h"
#include "features/org/org_fixture.h"
#include "features/skills/qm_wugonform.h"
#include "gendata/generator.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/wex_kfmanager.h"
#include "platform/clock.h"
#include "support/generated_tree.h"
#include "support/views/items_view.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_rolebonds.h"

#include "support/source_dir.h"
#include "support/stored_picture.h"

namespace sheet_render_test {

// Draws each window off screen and checks its pixels against a stored picture. SetUp links the
// data into a temporary folder, puts real fonts and pictures in place of the widget canvas and
// fills the role. A test then builds its form, refreshes it and passes it to Compare, which clears
// the one shared surface, draws and compares a cut-out. The tick and the figure's walk are fixed
// before drawing, so that two runs give the same pixels. The attribute sheet belongs to the items
// view, while the fixture owns the merchant's sheet and the skill panel.
class SheetRenderTest : public org_test::OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    SetWidgetCanvas(nullptr);  // the real pictures and font
    // The process id in the name keeps test processes that run side by side from sharing a folder,
    // which matters because TearDown deletes the whole tree.
    dataRoot = (std::filesystem::temp_directory_path() / ("falrenne_sheets_" + std::to_string(::getpid()))).string();
    test_support::LinkAllFamilies(dataRoot);
    ShareFolder = dataRoot + "/";  // given back by the fixture
    globals.Set(FactionManager, &sects);
    // A fixed tick, so that nothing drawn from this clock differs from run to run.
    globals.Set(qm_NowTime, 500000u);
    globals.Keep(RoleBonds);
    FontSet = 1;
    LoadFontData();
    SetupGlyphCaches(2);
    font = std::make_unique<Tqm_Chinese>();
    globals.Set(ChineseFont, font.get());
    PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
    dx.Surface.SetSize(800, 600);
    globals.Set(DXDraw, &dx);
    kf = std::make_unique<Wex_KFManager>();
    globals.Set(KFManager, kf.get());
    FillRole();
  }
  void TearDown() override {
    // The handler may still point at a widget of the forms freed next, so the pointer goes first.
    handler.Hover = nullptr;
    merchant.reset();
    panel.reset();
    kf.reset();
    PicDB.reset();
    // The base gives the globals back here. The font is freed only afterwards, so ChineseFont does
    // not point at a dead object in between.
    OrgTest::TearDown();
    font.reset();
    std::filesystem::remove_all(dataRoot);
  }

  // A role with a value on every page: advanced skills on both pages, a
  // third-tier skill, states and a pregnancy.
  void FillRole() {
    players.Find(1234)->Name = "林月如";
    players.Find(1234)->SecondName = "女侠";
    men.OwnMan->Face = 3;
    role.FFace = 3;
    role.FSex = 2;
    role.FBirthMonth = 3, role.FBirthDay = 14;
    role.FEssence = 80, role.FMaxEssence = 120, role.FQi = 450, role.FMaxQi = 900;
    role.FSpirit = 70, role.FMaxSpirit = 90, role.FForce = 300, role.FMaxForce = 400;
    role.FLearnPoints = 12, role.FShaQi = 2100, role.FSatiety = 88, role.FWater = 77;
    role.FWeaponStrength = 15, role.FArmourStrength = 16, role.FMoney = 123456;
    role.FArmStrength = 21, role.FCourage = 22, role.FComprehension = 23, role.FFortune = 24;
    role.FComposure = 25, role.FAlertness = 26, role.FConstitution = 27, role.FFame = 99;
    role.SetOwnSchool(10);
    role.FPkValue = 4, role.FWorldExp = 5000, role.FGoodEvil = -120, role.FRankByte = 12, role.FAttr74 = 345;
    role.FAttr82 = 5, role.FAttr84 = 6, RoleBonds.BondName = "李逍遥", role.FPlayCoins = 33;
    for (size_t i = 0; i < role.FWorkSkills.size(); ++i) role.FWorkSkills[i] = {static_cast<uint8_t>(i + 1), 100 * static_cast<int32_t>(i)};
    for (size_t i = 0; i < role.FSecondSkills.size(); ++i)
      role.FSecondSkills[i] = {static_cast<uint16_t>(10 + i), static_cast<uint32_t>(1000 + i)};
    role.FLiteracyLevel = 3, role.FLiteracyExp = 30, role.FTradeLevel = 4, role.FTradeExp = 40;
    // Thirteen entries are enough for a second page of advanced skills. Group runs 0 to 3 and Kind
    // 1 to 11, each starting over: entry 11 gets group 3 and kind 1, entry 12 gets group 0 and
    // kind 2 with 13 points and 26000 experience.
    for (size_t i = 0; i < 13; ++i) {
      AdvancedSkillRec& a = role.FAdvancedSkills[i];
      a.Group = static_cast<uint8_t>(i % 4), a.Kind = static_cast<uint8_t>(i % 11 + 1);
      a.Points = static_cast<uint16_t>(i + 1), a.Exp = static_cast<uint32_t>(2000 * (i + 1));
    }
    role.FWorkSkills2[4] = {2, 777};
    role.FStatus[1] = 1, role.FStatus[13] = 7;
    role.PregnantSince = platform::ToDateTime({2009, 3, 7, 8, 5, 0, 0, 0});
    role.StallLevel = 2, role.StallExp = 20, role.AlchemyLevel = 3, role.AlchemyExp = 30;
    sects.FindSect(10)->Name = "少林";
  }
  // A fixed walk for the figure: the first link of the first waypoint, no time passed.
  static void FixPath(Tqm_RandomPath& path) {
    path.Random = [](int32_t) { return 0; };
    // The pick has to follow the replacement of Random, or the walk would still start on a random
    // link.
    path.PickNext();
  }
  void Compare(Tqm_Form& form, const TRect& area, const std::string& name) {
    // The surface is reused from page to page; without the fill, pixels of the page before would
    // stay wherever the form draws nothing.
    dx.Surface.Fill(0);
    form.Draw(handler);
    test_support::ExpectStoredPicture(test_support::SurfacePpm(dx.Surface, area),
                                      test_support::SourceDir() + "/tests/features/items/pictures/" + name + ".sum",
                                      name);
  }
  // Adds one skill to the manager: the packed id at the front of the attribute record, the three
  // classes in bytes 7 to 9, and the name under the same id in the separate name list. Classes {1,
  // 12, 0} give byte 7 = 1, byte 8 = 12 and byte 9 = 0.
  void Define(uint16_t id, std::array<uint8_t, 3> classes, const std::string& name) {
    gamedata::SkillAttr a;
    const std::string bytes = PackLong(id);
    std::copy(bytes.begin(), bytes.end(), a.Bytes.begin());
    a.Bytes[7] = classes[0], a.Bytes[8] = classes[1], a.Bytes[9] = classes[2];
    kf->Attributes.push_back(a);
    kf->Names.push_back({id, name});
  }

  std::string dataRoot;
  std::unique_ptr<Tqm_Chinese> font;
  TDXDraw dx;
  Tqm_FactionManager sects;
  std::unique_ptr<Wex_KFManager> kf;
  Tqm_InfoForm* sheet = nullptr;
  std::unique_ptr<Tqm_InfoForm2> merchant;
  std::unique_ptr<Tqm_WugonForm> panel;
};

TEST_F(SheetRenderTest, EveryPageOfTheAttributeSheetMatchesItsStoredPicture) {
  sheet = &ItemsView().PlaceAttributeSheet(std::make_unique<Tqm_InfoForm>());
  FixPath(*sheet->Path);
  sheet->SetVisible(true);
  sheet->Refresh();
  // Pages count from 0, so a last page of 10 means eleven pages. Both checks stop the test early
  // if the filled role no longer yields the page count that the stored pictures assume.
  ASSERT_EQ(sheet->LastPage, 10);
  ASSERT_EQ(sheet->AdvancedPages, 2);
  const TRect window{sheet->Left + 56, sheet->Top + 60, sheet->Left + 464, sheet->Top + 400};
  // The part that changes with the page, 240 by 222 pixels. The frame around it is covered once,
  // by the 408 by 340 window of page 0.
  const TRect pageArea{sheet->Left + 210, sheet->Top + 128, sheet->Left + 450, sheet->Top + 350};
  Compare(*sheet, window, "sheet_page0");
  // The step comes before the comparison, so the first turn shows page 1 and the tenth page 10.
  for (int page = 1; page <= 10; ++page) {
    sheet->NextPage();
    ASSERT_EQ(sheet->Page, page);
    Compare(*sheet, pageArea, "sheet_page" + std::to_string(page));
  }
}

TEST_F(SheetRenderTest, TheMerchantSheetMatchesItsStoredPicture) {
  men.OwnMan->Face = 140;
  merchant = std::make_unique<Tqm_InfoForm2>();
  FixPath(*merchant->Path);
  merchant->SetVisible(true);
  merchant->Refresh();
  // The stored picture shows the sheet one page on from where Refresh leaves it.
  merchant->NextPage();
  const TRect window{merchant->Left + 56, merchant->Top + 60, merchant->Left + 464, merchant->Top + 400};
  Compare(*merchant, window, "merchant_sheet");
}

TEST_F(SheetRenderTest, TheMartialSkillPanelMatchesItsStoredPicture) {
  Define(1101, {1, 12, 0}, "五虎断门刀");
  Define(1102, {1, 0, 0}, "狂风刀法");
  Define(1201, {2, 0, 0}, "杨家枪法");
  Define(1301, {3, 0, 0}, "太极剑法");
  Define(1601, {6, 0, 0}, "易筋经");
  Define(1801, {8, 0, 0}, "凌波微步");
  // The list is written from its start and the count grows with each entry, so skills the base
  // fixture may have set are not mixed in.
  role.FSkillCount = 0;
  for (uint16_t id : {1101, 1102, 1201, 1301, 1601, 1801}) {
    RoleSkillRec& s = role.FSkills[role.FSkillCount++];
    s.SkillId = id;
    // Skill 1102 gets level 3 (1102 % 50 = 2, plus 1); the other five ids leave 1 and get level 2.
    s.Level = static_cast<uint16_t>(id % 50 + 1);
  }
  // Takes one of the learnt skills, so the panel has a skill that is both in the list and in a
  // special place.
  role.FSpecialSkills[0] = 1102;
  panel = std::make_unique<Tqm_WugonForm>();
  panel->SetVisible(true);
  panel->Refresh();
  const TRect window{panel->Left + 56, panel->Top + 60, panel->Left + 464, panel->Top + 400};
  Compare(*panel, window, "skill_panel");
}

}  // namespace sheet_render_test
