// The real program, headless, against the loopback game server: the server
// sends the list pages (the player lists, the sect's members, roster, store
// and discipline lists, the child's pages, the treasure draws, a list named
// by its kind byte, an item record list, the true-martial values); each
// opens the shared list window as drawn in its stored picture, and the rows
// and buttons that ask the server for something send their request byte
// for byte.
#include <algorithm>

#include "features/items/qm_iteminfoform.h"
#include "features/lists/list_pages.h"
#include "features/lists/list_pages_rows.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

class ListPagesProgramTest : public ProgramLoopbackTest {
 protected:
  // Enters the game with the list pages' players on line.
  bool EnterWithListPlayers() {
    if (!EnterQuietGame()) return false;
    if (!RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; })) return false;
    server.SendListPagePlayers(static_cast<int32_t>(OwnManOrRoleId()));
    return RunUntil([] { return qm_PlayerManager && qm_PlayerManager->Find(LoopbackServer::kListElder); });
  }
  // Sends the scripted page and waits until the list window shows it under
  // its title; then compares the window's frame with its stored picture.
  void Open(const std::string& name, const std::string& title) {
    SCOPED_TRACE(name);
    bool sent = false;
    for (const auto& page : LoopbackServer::ListPageScript()) {
      if (name != page.name) continue;
      server.SendShort(page.code, page.payload);
      sent = true;
    }
    ASSERT_TRUE(sent);
    ASSERT_TRUE(RunUntil(
        [&] {
          return NpcTalkView().TextWindow() && NpcTalkView().TextWindow()->Shown() &&
                 NpcTalkView().TextWindow()->Title() == title;
        },
        300));
    program->Input().InjectMouseMove(5, 5);  // no row under the mouse
    Step(3);
    // The window as drawn on the screen where its background covers the
    // scene (a tall window leaves the screen; a background smaller than the
    // window, and the background's corners, show the moving scene).
    const TDirectDrawSurface& screen = DXDraw->Surface;
    TRect r = NpcTalkView().TextWindow()->ScreenRect();
    ASSERT_NE(NpcTalkView().TextWindow()->Picture, -1);
    r.Right = std::min({r.Right, r.Left + PicDB->PictureWidth(NpcTalkView().TextWindow()->Picture), screen.Width()});
    r.Bottom =
        std::min({r.Bottom, r.Top + PicDB->PictureHeight(NpcTalkView().TextWindow()->Picture), screen.Height()});
    r = TRect{std::max(r.Left, 0) + 1, std::max(r.Top, 0) + 1, r.Right - 1, r.Bottom - 1};
    test_support::ExpectStoredPicture(test_support::SurfacePpm(screen, r),
                                      test_support::SourceDir() + "/tests/shell/pictures/list_" + name + ".sum",
                                      "list_" + name);
  }
  // Clicks the list's row (1-based, among the rows drawn).
  void ClickRow(int32_t row) {
    const TRect r = NpcTalkView().TextWindow()->DrawnRowRect(row - 1);
    Click(TPoint{r.Left + 4, (r.Top + r.Bottom) / 2});
  }
  void ClickOk() {
    ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Visible; }, 100));
    Click(Centre(qm_OKCancelForm->OkButton));
  }
  // Waits for the server to receive a message of this code after the first
  // `from` messages; its whole bytes (code first) in hex, or "" when none came.
  std::string RequestAfter(size_t from, uint8_t code) {
    std::string found;
    RunUntil(
        [&] {
          for (size_t i = from; i < server.Received.size(); ++i)
            if (server.Received[i].code == code) {
              found = test_support::Hex(std::string(1, static_cast<char>(code)) + server.Received[i].payload);
              return true;
            }
          return false;
        },
        200);
    return found;
  }
};

TEST_F(ListPagesProgramTest, TheServersListPagesOpenAsDrawnAndTheirRowsReachTheServer) {
  ASSERT_TRUE(EnterWithListPlayers());

  Open("bounty", "悬赏名单");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), 2u);
  Open("game_masters", "GM上线人员");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), std::vector<std::string>{"Warden"});
  Open("mentors", "观看新手导师名单");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), 2u);

  qm_CommandForm->PendingSectAction = 111;
  Open("sect_members", "门派成员名单");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), 2u);
  qm_CommandForm->PendingSectAction = 112;
  Open("sect_apprentices", "门派见习生名单");
  ASSERT_EQ(NpcTalkView().TextWindow()->Lines().size(), 1u);
  size_t mark = server.Received.size();
  ClickRow(1);
  ClickOk();
  EXPECT_EQ(RequestAfter(mark, 0x99), "99 2A 0C 00 00 00");

  Open("sect_roster", "门派人员清单");
  EXPECT_EQ(NpcTalkView().TextWindow()->RowValues(), (std::vector<int32_t>{1, 2}));  // Elder and Pupil are on line

  Open("sect_store", "按右键可输入数量");
  mark = server.Received.size();
  ClickRow(1);  // the own player leads the sect: one piece
  EXPECT_EQ(RequestAfter(mark, 0xA1), "A1 12 F9 2A 00 00 00 01 00");

  Open("sect_pardons", "请选择要特赦的人");
  mark = server.Received.size();
  ClickRow(2);
  ClickOk();
  EXPECT_EQ(RequestAfter(mark, 0xA1), "A1 0F 0D 00 00 00");

  Open("sect_blacklist", "门派警告黑名单");
  mark = server.Received.size();
  ClickRow(1);
  ClickOk();
  EXPECT_EQ(RequestAfter(mark, 0xA1), "A1 23 0C 00 00 00");

  Open("sect_punishments", "将被处罚的名单");
  mark = server.Received.size();
  Click(Centre(NpcTalkView().TextWindow()->ExtraButton1()));
  EXPECT_EQ(RequestAfter(mark, 0xA1), "A1 05");

  NpcTalkView().TextWindow()->Close();
  Open("pregnancy_dates", "");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().at(1), "2025/12/9 , 12:00:00");

  Open("guardian", "设定监护人");
  mark = server.Received.size();
  ClickRow(2);
  EXPECT_EQ(RequestAfter(mark, 0xA4), "A4 04 02");

  Open("treasure_draws", "宝藏      剩余次数/总数");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), 6u);
  mark = server.Received.size();
  ClickRow(5);
  ClickOk();
  EXPECT_EQ(RequestAfter(mark, 0x9B), "9B 38 05");
  Open("renaming", "更改外号及名称");
  Open("item_records", "特殊物品使用纪录");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), 2u);
  Open("true_martial", "真武系统");
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().at(6), "    傲天属性诀" + std::string(10, ' ') + "320/250");
}

// Resting the mouse on a row of the sect store describes the row's item
// once, and the next row describes its own.
TEST_F(ListPagesProgramTest, TheSectStoresRowsDescribeTheirItems) {
  ASSERT_TRUE(EnterWithListPlayers());
  Open("sect_store", "按右键可输入数量");
  Tqm_ItemInfoForm* info = ItemsView().ItemInfoPopup();
  ASSERT_NE(info, nullptr);
  for (const uint16_t item : {11001, 13001}) {  // the rows in item order
    SCOPED_TRACE(item);
    const TRect r = NpcTalkView().TextWindow()->DrawnRowRect(item == 11001 ? 0 : 1);
    program->Input().InjectMouseMove(r.Left + 4, (r.Top + r.Bottom) / 2);
    ASSERT_TRUE(RunUntil([&] { return info->Visible && info->ItemId == item; }, 100));
    info->ItemId = 1;  // a description built again would name the item again
    Step(3);  // it stays, as it was, while the mouse rests
    EXPECT_TRUE(info->Visible);
    EXPECT_EQ(info->ItemId, 1);
    EXPECT_EQ(qm_MenuHandler->Popup, info);
  }
}

// The midwife's menu, opened by the client (as the midwife's service does):
// a pregnant woman's due-date row reaches the server, whose dates page opens.
TEST_F(ListPagesProgramTest, TheMidwifesDueDateRowBringsTheServersDates) {
  ASSERT_TRUE(EnterWithListPlayers());
  qm_Role1->FSex = 2;
  qm_Role1->PregnantSince = LoopbackServer::kPregnancyStart;
  ShowReceivedList(255, 110, "");
  ASSERT_TRUE(RunUntil(
      [] {
        return NpcTalkView().TextWindow() && NpcTalkView().TextWindow()->Shown() &&
               NpcTalkView().TextWindow()->Title() == "产婆功能";
      },
      100));
  program->Input().InjectMouseMove(5, 5);
  Step(2);
  const size_t mark = server.Received.size();
  ClickRow(4);
  EXPECT_EQ(RequestAfter(mark, 0xA4), "A4 03");
  ASSERT_TRUE(RunUntil(
      [] {
        return NpcTalkView().TextWindow() && NpcTalkView().TextWindow()->Shown() &&
               NpcTalkView().TextWindow()->ListKind() == list_pages::ReceivedPageKind(191, 63);
      },
      300));
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().at(1), "2025/12/9 , 12:00:00");
}

}  // namespace
}  // namespace shelltest
