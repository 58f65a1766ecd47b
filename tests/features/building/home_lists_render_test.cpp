// Headless renders of the home's two list windows over the sample pictures
// and fonts, compared with their stored pictures
// (tests/features/building/pictures/home_permit_list.sum and
// home_game_board.sum). With FALRENNE_UPDATE_PICTURES=1 the renders become
// the new stored pictures.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "features/building/pelk_game_boardform.h"
#include "features/building/pelk_permitfrilistform.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/paths.h"
#include "support/real_pictures.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/building_view.h"

namespace home_lists_render_test {

class HomeListsRender : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    SetWidgetCanvas(nullptr);  // the real pictures and font
    pictures.emplace("home_lists");
    globals.Set(DXDraw, &dx);
  }
  void TearDown() override {
    globals.Restore();
    pictures.reset();
    WidgetTest::TearDown();
  }
  void Check(const Tqm_Form& w, const std::string& name) {
    test_support::ExpectStoredPicture(
        test_support::SurfacePpm(dx.Surface, TRect{w.Left, w.Top, w.Left + w.Width, w.Top + w.Height}),
        test_support::SourceDir() + "/tests/features/building/pictures/" + name + ".sum", name);
  }

  std::optional<test_support::RealPictures> pictures;
  TDXDraw dx;
};

TEST_F(HomeListsRender, ThePermitListWithItsOrganisationLine) {
  TPelk_PermitFriListForm& list = BuildingView().EnsurePermitFriListForm();
  list.OrgMark = 1;
  for (const char* name : {"阿青", "小红", "Bob", "王大锤", "李四", "张三", "赵六", "钱七", "孙八", "周九", "吴十",
                           "郑十一", "冯十二", "陈十三"})
    list.Names.emplace_back(name);
  list.ShowList();
  list.RowDown();  // fourteen names: the list moves one row, the thumb follows
  dx.Surface.Fill(0);
  list.Draw(handler);
  Check(list, "home_permit_list");
}

TEST_F(HomeListsRender, TheGameBoardWithTheRowUnderTheMouse) {
  TPelk_Game_BoardForm& board = BuildingView().EnsureGameBoardForm();
  board.ShowGames();
  handler.MouseX = board.Left + 40;  // over row 3
  handler.MouseY = board.Top + 88 + 20 * 2 + 5;
  dx.Surface.Fill(0);
  board.Draw(handler);
  Check(board, "home_game_board");
}

}  // namespace home_lists_render_test
