// The real program, headless, at the loopback server's competition desk:
// the query windows' entries go out as requests, the server's answers fill
// the windows' lines (read back from the text the windows draw), and the
// prize choice, the NPC team contest's role choice and the race sign-up
// answer reach their windows.
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/competitions/qm_contestpages.h"
#include "features/competitions/qm_joinraceform.h"
#include "features/competitions/qm_prizeform.h"
#include "features/competitions/qm_wugonraceform.h"
#include "features/competitions/zor_npcraceform.h"
#include "features/competitions/zor_selectnpcrole.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_label.h"
#include "program_loopback_fixture.h"
#include "support/views/competitions_view.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace shelltest {
namespace contests_program_test {

// The widget canvas that writes down every text drawn and draws it too.
class TextDumpCanvas : public Tqm_WidgetCanvas {
 public:
  struct Text {
    int32_t x, y;
    std::string text;
  };
  int32_t DrawText(int kind, int32_t x, int32_t y, uint8_t mode, int32_t textColor, int32_t backColor,
                   int32_t wrapWidth, int32_t lineStep, std::string_view text, bool transparent) override {
    texts.push_back({x, y, std::string(text)});
    return Tqm_WidgetCanvas::DrawText(kind, x, y, mode, textColor, backColor, wrapWidth, lineStep, text, transparent);
  }
  std::vector<Text> texts;
};

class ContestsProgramTest : public ProgramLoopbackTest {
 protected:
  void TearDown() override {
    SetWidgetCanvas(previous);
    ProgramLoopbackTest::TearDown();
  }
  // The lines a query window drew in the last frame (left column, from
  // its lines' top down).
  std::vector<std::string> DrawnLines(const Tqm_ContestListForm& w) {
    dump.texts.clear();
    Step();
    std::vector<std::string> lines;
    for (const auto& t : dump.texts)
      if (t.x == w.Left + 60 && t.y >= w.Top + w.LinesY) lines.push_back(t.text);
    return lines;
  }
  // Presses a query window's entry with the mouse.
  void PressEntry(const Tqm_ContestListForm& w, int entry) {
    Click(TPoint{w.Left + w.EntryX + 4, w.Top + w.EntryY + 20 * entry + 6});
  }
  // Answers the open text dialog.
  void Type(const std::string& text) {
    ASSERT_TRUE(TextInputForm && TextInputForm->Asking());
    TextInputForm->Editor->Text = text;
    TextInputForm->Confirm();
    Step(2);
  }
  // The payload of the last request of that code the server received.
  std::string LastRequest(int code) const {
    for (auto it = server.Received.rbegin(); it != server.Received.rend(); ++it)
      if (it->code == code) return it->payload;
    return {};
  }

  TextDumpCanvas dump;
  Tqm_WidgetCanvas* previous = nullptr;
};

TEST_F(ContestsProgramTest, QueryWindowsShowTheServersAnswers) {
  using Lines = std::vector<std::string>;
  ASSERT_TRUE(EnterQuietGame());
  previous = SetWidgetCanvas(&dump);
  const std::string when = "  " + DateTimeToText(loopback::LoopbackServer::kContestDay);

  Tqm_WugonRaceForm& t = CompetitionsView().EnsureWugonRaceForm();
  t.Open(2);
  PressEntry(t, 0);
  ASSERT_TRUE(RunUntil([&] { return t.Lines.size() == 5; }));
  EXPECT_EQ(LastRequest(0x9B), std::string("\x03\x02\x01", 3));
  EXPECT_EQ(DrawnLines(t), (Lines{"个人预定赛程", "对手 Rival", "已无赛程", "预计比赛时间", when}));
  PressEntry(t, 2);
  Type("Bob");
  ASSERT_TRUE(RunUntil([&] { return !t.Lines.empty() && t.Lines[0] == "比赛成绩"; }));
  EXPECT_EQ(LastRequest(0x9B), std::string("\x03\x02\x04", 3) + "Bob");
  EXPECT_EQ(DrawnLines(t), (Lines{"比赛成绩", "选手 Bob", "初赛", "  3 胜 1 负", "决赛", "  2 胜 0 负"}));
}

// Runs after the test above in the same process: its windows, kept by their
// globals, join this program's window manager again.
TEST_F(ContestsProgramTest, MoreQueryWindowsShowTheServersAnswers) {
  using Lines = std::vector<std::string>;
  ASSERT_TRUE(EnterQuietGame());
  previous = SetWidgetCanvas(&dump);

  Tqm_WugonRaceForm& t = CompetitionsView().EnsureWugonRaceForm();
  t.Open(2);
  PressEntry(t, 3);
  ASSERT_TRUE(RunUntil([&] { return !t.Lines.empty() && t.Lines[0] == "前八强名单"; }));
  EXPECT_EQ(DrawnLines(t), (Lines{"前八强名单", "  Ace", "  Bo"}));

  // The school contest: the own schedule of the own school.
  qm_Role1->SetOwnSchool(23);
  Tqm_FactionRaceForm& s = CompetitionsView().EnsureFactionRaceForm();
  t.SetVisible(false);
  s.Open(23);
  PressEntry(s, 0);
  ASSERT_TRUE(RunUntil([&] { return s.Lines.size() == 3; }));
  EXPECT_EQ(LastRequest(0x9B), std::string("\x07\x17\x00\x01", 4));
  EXPECT_EQ(DrawnLines(s), (Lines{"个人预定赛程", "对手 Rival", "比赛正在进行或已无赛程"}));
  PressEntry(s, 2);
  Type("Amy");
  ASSERT_TRUE(RunUntil([&] { return s.Lines.size() == 3 && s.Lines[0] == "比赛成绩"; }));
  EXPECT_EQ(DrawnLines(s), (Lines{"比赛成绩", "选手 Amy", "  5 胜 5 负"}));

  // The tournament's history: an edition asked.
  Tqm_WugonHistoryForm& h = CompetitionsView().EnsureWugonHistoryForm();
  s.SetVisible(false);
  h.ShowHistory(3, 1, "");
  PressEntry(h, 0);
  Type("2");
  ASSERT_TRUE(RunUntil([&] { return h.Lines.size() == 4; }));
  EXPECT_EQ(LastRequest(0x9B), std::string("\x04\x02\x00", 3));
  EXPECT_EQ(DrawnLines(h), (Lines{"比赛已举办 3 届", " 第 2 届 比赛成绩", "   1 Champ", "   2 Second"}));

  // The NPC team contest: the own team's members.
  Tzor_NpcRaceForm& n = CompetitionsView().EnsureNpcRaceForm();
  h.SetVisible(false);
  n.Open();
  PressEntry(n, 0);
  ASSERT_TRUE(RunUntil([&] { return n.Lines.size() == 3; }));
  EXPECT_EQ(LastRequest(0x9B), std::string("\x0D\x05", 2));
  EXPECT_EQ(DrawnLines(n), (Lines{"团队的成员", "队员: Mate", "队员: Pal"}));
}

TEST_F(ContestsProgramTest, PrizesRolesAndSignUp) {
  ASSERT_TRUE(EnterQuietGame());
  // The prize choice of kind 1 without ids: confirmed as it came.
  server.OfferPrizes(1, "");
  ASSERT_TRUE(
      RunUntil([] { return CompetitionsView().PrizeForm() && CompetitionsView().PrizeForm()->Visible; }));
  CompetitionsView().PrizeForm()->Confirm();
  ASSERT_TRUE(RunUntil([&] { return !server.PrizeChoices.empty(); }));
  EXPECT_EQ(server.PrizeChoices.back(), std::string("\xF4\x2E\x11\x2B\xF5\x2E", 6));
  // The role choice: the mate's role is taken; the window ends itself after
  // its 45 seconds with request 19.
  server.OpenRoleChoice(20001);
  ASSERT_TRUE(RunUntil([] { return CompetitionsView().SelectNpcRole() != nullptr; }));
  const uint32_t opened = CompetitionsView().SelectNpcRole()->StartTime;
  while (qm_NowTime - opened < 45000) {
    clock->Advance(1000);
    Step();
  }
  Step(2);
  EXPECT_NE(CompetitionsView().SelectNpcRole(), nullptr);
  EXPECT_TRUE(server.RoleChoices.empty());
  while (qm_NowTime - opened < 46000) {
    clock->Advance(500);
    Step();
  }
  ASSERT_TRUE(RunUntil([&] { return !server.RoleChoices.empty(); }, 50));
  EXPECT_EQ(server.RoleChoices.back(), std::string("\x13", 1));
  EXPECT_EQ(CompetitionsView().SelectNpcRole(), nullptr);
  // The race sign-up answer opens its window with the two texts.
  server.SignUpForRace();
  ASSERT_TRUE(RunUntil(
      [] { return CompetitionsView().JoinRaceForm() && CompetitionsView().JoinRaceForm()->Visible; }));
  EXPECT_EQ(CompetitionsView().JoinRaceForm()->AccountLabel->Caption, "account001");
}

}  // namespace contests_program_test
}  // namespace shelltest
