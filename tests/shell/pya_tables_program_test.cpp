// The real program, headless, against the loopback game server: the hall's
// four-player tables handed to the mini-game hub as the table lobby does.
// A chess mahjong round (the deal, a draw from the wall, a discard, the win
// on East's discard, the score box's over button) and a climbing card round
// (the deal, the club three, the others' plays, the own pass, West's win,
// the over button). Every table request is checked byte for byte; the
// score boxes are compared with their stored pictures, and the hub frees
// each table after its own button's click.
#include <algorithm>
#include <string>
#include <vector>

#include "features/minigames/pya_chessmj.h"
#include "features/minigames/pya_poker.h"
#include "graphics/dxsurface.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/widgets/qm_canvas.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/minigames_view.h"
#include "ui/qm_controlform.h"
#include "ui/qm_sysbutton.h"
#include "world/qm_role.h"

namespace shelltest {
namespace pya_tables_program_test {

using loopback::LoopbackServer;
using Texts = std::vector<std::string>;

// Draws as the screen's canvas does and notes each memory picture drawn:
// where it went and which picture it was.
class PictureOrderCanvas : public Tqm_WidgetCanvas {
 public:
  struct Drawn {
    int32_t x, y;
    const Tqm_MemSur* source;
  };
  void DrawMem(int32_t x, int32_t y, const Tqm_MemSur& source, const TRect& sourceRect, bool transparent) override {
    drawn.push_back({x, y, &source});
    Tqm_WidgetCanvas::DrawMem(x, y, source, sourceRect, transparent);
  }
  // The place of the first picture drawn at (x, y), or of `source`; -1 when none was.
  int Place(int32_t x, int32_t y) const {
    for (size_t i = 0; i < drawn.size(); ++i)
      if (drawn[i].x == x && drawn[i].y == y) return static_cast<int>(i);
    return -1;
  }
  int Place(const Tqm_MemSur* source) const {
    for (size_t i = 0; i < drawn.size(); ++i)
      if (drawn[i].source == source) return static_cast<int>(i);
    return -1;
  }
  std::vector<Drawn> drawn;
};

class PyaTablesProgramTest : public ProgramLoopbackTest {
 protected:
  // The table requests (0x98 0xB7..0xBF and the hall's 0x16) after `from`.
  Texts TableRequests(size_t from) const {
    Texts out;
    for (size_t i = from; i < server.Received.size(); ++i) {
      const auto& m = server.Received[i];
      const uint8_t sub = m.payload.empty() ? 0 : static_cast<uint8_t>(m.payload[0]);
      if (m.code == 0x98 && ((sub >= 0xB7 && sub <= 0xBF) || sub == 0x16))
        out.push_back(test_support::Hex(std::string(1, '\x98') + m.payload));
    }
    return out;
  }
  void ExpectPicture(const std::string& name) {
    program->Input().InjectMouseMove(5, 5);
    Step(3);
    test_support::ExpectStoredPicture(test_support::SurfacePpm(DXDraw->Surface, TRect{0, 0, 800, 600}),
                                      test_support::SourceDir() + "/tests/shell/pictures/" + name + ".sum", name);
  }
  bool Enter() {
    if (!EnterQuietGame()) return false;
    return RunUntil([] { return qm_SceneCtrl && !qm_SceneCtrl->SceneWait; });
  }
};

TEST_F(PyaTablesProgramTest, AChessMahjongRoundIsWonOnADiscardAndLeft) {
  ASSERT_TRUE(Enter());
  const size_t mark = server.Received.size();
  const uint8_t kind = qm_SceneCtrl->SceneKind;
  // The lobby's start of a full table of this game.
  qm_SceneCtrl->StartMiniGame(55);
  ASSERT_NE(MiniGamesView().ChessMahjong(), nullptr);
  Step(3);
  // The side buttons give the table their place.
  for (const Tqm_SysButton& b : qm_ControlForm->SysButtons) EXPECT_FALSE(b.Visible);
  server.SeatChessMahjong();
  ASSERT_TRUE(
      RunUntil([] { return MiniGamesView().ChessMahjong() && MiniGamesView().ChessMahjong()->MyTurn; }, 600));
  TPya_ChessMJ* t = MiniGamesView().ChessMahjong();
  EXPECT_EQ(t->Seats[3].Name, "West");
  EXPECT_EQ(t->Seats[1].Money, "2500");
  EXPECT_EQ(t->Table, LoopbackServer::kPyaChessTable);

  Click(TPoint{265 + 247 + 30, 438 + 15});  // draw from the wall
  ASSERT_TRUE(RunUntil([t] { return t->FromWall && t->Seats[0].Extra.Tile == 7; }, 100));
  const TRect nine = t->Seats[0].Slots[3].Rect;
  Click(TPoint{nine.Left + 5, nine.Top + 5});  // the 9 goes
  // East's 7 completes the hand: the win is claimed and the result shown.
  ASSERT_TRUE(RunUntil([t] { return t->State == 4; }, 200));
  EXPECT_TRUE(t->Score.Visible);
  EXPECT_EQ(t->Score.Patterns, (Texts{"将帅同国 2台", "自    摸 1台"}));
  ExpectPicture("chessmj_score");
  // East's turn arrow runs on under the score box: where the two meet the
  // screen shows the box as it does with no arrow.
  ASSERT_EQ(t->Arrows.RunningSeat(), 2);
  const TPya_Ani& arrow = *t->Arrows.Arrows[1];
  const TRect under{std::max(arrow.X, 265 + 82), std::max(arrow.Y, 108),
                    std::min(arrow.X + arrow.FrameWidth, 265 + 82 + 370), std::min(arrow.Y + arrow.FrameHeight, 108 + 270)};
  ASSERT_LT(under.Left, under.Right);
  ASSERT_LT(under.Top, under.Bottom);
  const std::string withArrow = test_support::SurfacePpm(DXDraw->Surface, under);
  // With the leave box open too, one frame draws the table's buttons, the
  // arrow, the score box, the win and gun marks, the leave box and then its
  // buttons, each over the one before.
  Click(TPoint{265 + 332 + 30, 438 + 15});  // leave
  ASSERT_TRUE(RunUntil([t] { return t->LeaveBoxVisible; }, 50));
  ASSERT_TRUE(t->Win && t->Win->Playing && t->Loser && t->Loser->Playing);
  {
    PictureOrderCanvas order;
    Tqm_WidgetCanvas* screen = SetWidgetCanvas(&order);
    Step(1);
    SetWidgetCanvas(screen);
    const std::vector<int> places{order.Place(265 + 247, 438),         order.Place(arrow.Surface.get()),
                                  order.Place(265 + 82, 108),          order.Place(t->Win->Surface.get()),
                                  order.Place(t->Loser->Surface.get()), order.Place(265 + 174, 198),
                                  order.Place(265 + 189, 230)};
    for (const int place : places) EXPECT_GE(place, 0);
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << ::testing::PrintToString(places);
  }
  Click(TPoint{265 + 275 + 30, 230 + 15});  // stay
  ASSERT_TRUE(RunUntil([t] { return !t->LeaveBoxVisible; }, 50));
  t->Arrows.Stop();
  Step(2);
  EXPECT_EQ(test_support::SurfacePpm(DXDraw->Surface, under), withArrow);

  Click(TPoint{265 + 82 + 200 + 30, 108 + 225 + 15});  // over
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().ChessMahjong() == nullptr; }, 50));
  Step(5);
  EXPECT_EQ(qm_SceneCtrl->SceneKind, kind);
  EXPECT_EQ(TableRequests(mark), (Texts{"98 B7 07", "98 B8 07 02", "98 B9 07 09", "98 B8 07 06", "98 B8 07 04",
                                        "98 BA 07 01", "98 16 05 00"}));
}

TEST_F(PyaTablesProgramTest, ACardRoundIsPlayedPassedAndLeft) {
  ASSERT_TRUE(Enter());
  const size_t mark = server.Received.size();
  const uint8_t kind = qm_SceneCtrl->SceneKind;
  qm_SceneCtrl->StartMiniGame(56);
  ASSERT_NE(MiniGamesView().CardTable(), nullptr);
  server.SeatCardTable();
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().CardTable() && MiniGamesView().CardTable()->MyTurn; }, 800));
  TPya_Poker* t = MiniGamesView().CardTable();
  EXPECT_EQ(t->FirstSeat, 2);
  ASSERT_FALSE(t->OwnCards().empty());
  EXPECT_EQ(t->OwnCards().front(), 3);  // the club three

  const TRect three = t->Seats[0].Cards[0].Rect;
  Click(TPoint{three.Left + 8, three.Top + 40});
  ASSERT_TRUE(t->Seats[0].Cards[0].Selected);
  Click(TPoint{265 + 164 + 25, 438 + 15});  // play
  // East passes, West beats it; the turn comes back and the own pass goes.
  ASSERT_TRUE(RunUntil([t] { return t->Seats[0].CardsLeft == 12 && t->MyTurn; }, 200));
  Click(TPoint{265 + 224 + 25, 438 + 15});  // pass
  ASSERT_TRUE(RunUntil([t] { return t->State == 4; }, 200));
  EXPECT_EQ(t->Score.Lines[0], "West");
  EXPECT_EQ(t->Score.Lines[1], "获胜");
  ExpectPicture("cards_score");

  Click(TPoint{265 + 82 + 200 + 30, 108 + 225 + 15});  // over
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().CardTable() == nullptr; }, 50));
  Step(5);
  EXPECT_EQ(qm_SceneCtrl->SceneKind, kind);
  EXPECT_EQ(TableRequests(mark), (Texts{"98 BD 03 01", "98 BD 03 02", "98 BE 03 01 01 03", "98 BE 03 04",
                                        "98 BE 03 04", "98 BE 03 04", "98 BE 03 02", "98 BF 03 01", "98 16 05 00"}));
}

// The card table covers only the right part of the view: the map's picture
// is not kept under it, the view beside the table is black in every
// presented frame (the light is not laid again and again over the last
// frame's picture there).
TEST_F(PyaTablesProgramTest, TheViewBesideTheCardTableIsBlackFrameAfterFrame) {
  ASSERT_TRUE(Enter());
  qm_SceneCtrl->StartMiniGame(56);
  ASSERT_NE(MiniGamesView().CardTable(), nullptr);
  server.SeatCardTable();
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().CardTable() && MiniGamesView().CardTable()->MyTurn; }, 800));
  program->Input().InjectMouseMove(700, 590);
  const auto litBeside = [&] {
    int n = 0;
    for (int32_t y = 20; y < 400; y += 2)
      for (int32_t x = 20; x < 260; x += 2) n += program->Display().LastPixel(x, y) != 0;
    return n;
  };
  for (int frame = 0; frame < 4; ++frame) {
    Step(1);
    EXPECT_EQ(litBeside(), 0) << "frame " << frame;
  }
}

// A role whose record grants the privilege flag sees what lies on the
// card table at the left of the screen: the kind, the rank and the suit in
// yellow on their dark ground, one line each at y 180, 200 and 220.
TEST_F(PyaTablesProgramTest, APrivilegedRoleSeesTheCombinationOnTheTable) {
  ASSERT_TRUE(Enter());
  qm_SceneCtrl->StartMiniGame(56);
  ASSERT_NE(MiniGamesView().CardTable(), nullptr);
  server.SeatCardTable();
  ASSERT_TRUE(RunUntil([] { return MiniGamesView().CardTable() && MiniGamesView().CardTable()->MyTurn; }, 800));
  program->Input().InjectMouseMove(700, 590);
  const auto yellowIn = [&](int32_t top) {
    int n = 0;
    for (int32_t y = top; y < top + 15; ++y)
      for (int32_t x = 20; x < 120; ++x) n += program->Display().LastPixel(x, y) == 0xFFE0;
    return n;
  };
  Step(1);
  EXPECT_EQ(yellowIn(180) + yellowIn(200) + yellowIn(220), 0);
  qm_Role1->PrivilegeFlag = 1;
  Step(1);
  for (int32_t top : {180, 200, 220}) EXPECT_GT(yellowIn(top), 0) << top;
  qm_Role1->PrivilegeFlag = 0;
}

}  // namespace pya_tables_program_test
}  // namespace shelltest
