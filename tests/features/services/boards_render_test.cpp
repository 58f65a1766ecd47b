// Headless renders of the top-ten notice board and the skill removal window
// over the sample pictures and fonts, compared with their stored pictures
// (tests/features/services/pictures/top_ten_notice_board.sum and
// skill_removal_window.sum). With FALRENNE_UPDATE_PICTURES=1 the renders
// become the new stored pictures.
#include <optional>
#include <string>
#include <vector>

#include "features/competitions/drel_billboard.h"
#include "features/skills/wex_delskillform.h"
#include "graphics/dxsurface.h"
#include "graphics/widgets/widget_fixture.h"
#include "support/real_pictures.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/competitions_view.h"
#include "support/views/skills_view.h"
#include "world/qm_role.h"

namespace boards_render_test {

class BoardsRender : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    SetWidgetCanvas(nullptr);  // the real pictures and font
    pictures.emplace("boards");
    globals.Set(DXDraw, &dx);
    globals.Set(qm_Role1, &role);
  }
  void TearDown() override {
    CloseBillboard();
    CloseDelSkillForm();
    globals.Restore();
    pictures.reset();
    WidgetTest::TearDown();
  }
  void Check(const TRect& r, const std::string& name) {
    test_support::ExpectStoredPicture(test_support::SurfacePpm(dx.Surface, r),
                                      test_support::SourceDir() + "/tests/features/services/pictures/" + name + ".sum",
                                      name);
  }

  std::optional<test_support::RealPictures> pictures;
  TDXDraw dx;
  Tqm_Role role;
};

TEST_F(BoardsRender, TheSkillListsOfTheNoticeBoardWithTheEntryUnderTheMouse) {
  OpenBillboard(2);
  ASSERT_NE(CompetitionsView().DrelBillboard(), nullptr);
  TDrel_billboard& board = *CompetitionsView().DrelBillboard();
  const TRect hot = board.EntryRect(3);
  handler.MouseX = hot.Left + 2;
  handler.MouseY = hot.Top + 2;
  dx.Surface.Fill(0);
  board.Draw(handler);
  Check(board.ScreenRect(), "top_ten_notice_board");
}

TEST_F(BoardsRender, TheSkillRemovalWindowWithAMarkedLine) {
  role.FWorkSkills[0].Level = 52;
  role.FWorkSkills[6].Level = 88;
  role.FAdvancedSkills[1] = AdvancedSkillRec{3, 7, 15};
  OpenDelSkillForm();
  ASSERT_NE(SkillsView().DelSkillForm(), nullptr);
  Wex_DelSKillForm& w = *SkillsView().DelSkillForm();
  w.MarkLine(11);  // the advanced line: no level picker
  handler.MouseX = w.Left + 39 + 40;  // over the text of line 6
  handler.MouseY = w.Top + 116 + 10 + 6 * 15 + 3;
  dx.Surface.Fill(0);
  w.Draw(handler);
  Check(TRect{w.Left, w.Top, w.Left + 400, w.Top + 345}, "skill_removal_window");
}

}  // namespace boards_render_test
