// The competition windows without the program: the query windows' lines and
// requests, the prize choice, the NPC team contest's role choice, the
// champion squads and prize box, the race sign-up window and the bounty
// hunter, against a recording message builder, the message log and the
// text dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/competitions/qm_contestpages.h"
#include "features/competitions/qm_joinraceform.h"
#include "features/competitions/qm_prizeform.h"
#include "features/competitions/qm_wugonraceform.h"
#include "features/competitions/vx_kingform.h"
#include "features/competitions/wex_prizehunterhandle.h"
#include "features/competitions/zor_npcraceform.h"
#include "features/competitions/zor_selectnpcrole.h"
#include "gamedata/const_records.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_label.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/views/competitions_view.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace contest_windows_test {

using test_support::Hex;

std::string Name(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

std::string Date(double days) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &days, 8);
  return s;
}

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class ContestWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Set(qm_NowTime, 100000u);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(TextInputForm, &input);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(ManManager, &men);
    globals.Set(qm_GroupManager, &groups);
    notes.Columns = 100;
    own = men.Items(men.AddMan(kOwnId));
    own->Name = "me";
    men.OwnMan = own;
  }
  void TearDown() override {
    menu.ResetForms();
    globals.Restore();
  }

  std::vector<std::string> SentHex() {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    sent.clear();
    return out;
  }
  std::string LastNote() const { return notes.Notices.empty() ? "(none)" : notes.Notices.back().text; }
  // Answers the text dialog.
  void Answer(bool ok, const std::string& text) {
    input.Text = text;
    input.Answer(ok);
  }
  // A press on a window point (window coordinates).
  static void Press(Tqm_GrBasic& w, int32_t x, int32_t y) { w.MouseDown({}, w.Left + x, w.Top + y); }

  static constexpr uint32_t kOwnId = 7001;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_MenuHandler menu;
  Tqm_NoteForm notes;
  Tqm_TextInputForm input;
  Tqm_Role role;
  Tqm_SceneCtrl scene;
  Tqm_ManManager men;
  Tqm_GroupManager groups;
  Tqm_Man* own = nullptr;
  test_support::SavedGlobals globals;
};

TEST_F(ContestWindows, AnswersFillTheQueryLines) {
  using Lines = std::vector<std::string>;
  Tqm_WugonRaceForm& t = CompetitionsView().EnsureWugonRaceForm();
  Tqm_FactionRaceForm& s = CompetitionsView().EnsureFactionRaceForm();
  Tzor_NpcRaceForm& n = CompetitionsView().EnsureNpcRaceForm();
  const std::string when = "  " + DateTimeToText(-1);
  struct Case {
    const char* what;
    std::function<void()> fill;
    const Lines* lines;
    Lines expected;
  };
  const Case cases[] = {
      {"own schedule without a date", [&] { t.ShowOwnSchedule(Name("ab")); }, &t.Lines, {"个人预定赛程", "对手 ab"}},
      {"tournament date 0 and -1", [&] { t.ShowOwnSchedule(Name("ab") + Date(0) + Date(-1)); }, &t.Lines,
       {"个人预定赛程", "对手 ab", "已无赛程", "预计比赛时间", when}},
      {"school date -1", [&] { s.ShowOwnSchedule(Name("ab") + Date(-1)); }, &s.Lines,
       {"个人预定赛程", "对手 ab", "比赛正在进行或已无赛程"}},
      {"a player's next match", [&] { t.ShowPlayerSchedule(Name("p") + Date(-1) + "opp"); }, &t.Lines,
       {"玩家赛程", "选手 p", "对手 opp", "预计比赛时间", when}},
      {"best eight", [&] { t.ShowTopEight(Name("a") + Name("bc")); }, &t.Lines, {"前八强名单", "  a", "  bc"}},
      {"results, two bytes", [&] { t.ShowResult(Name("p") + B({3, 1})); }, &t.Lines,
       {"比赛成绩", "选手 p", "初赛", "  3 胜 1 负"}},
      {"results, four bytes", [&] { t.ShowResult(Name("p") + B({3, 1, 2, 0})); }, &t.Lines,
       {"比赛成绩", "选手 p", "初赛", "  3 胜 1 负", "决赛", "  2 胜 0 负"}},
      {"school results summed", [&] { s.ShowResult(Name("p") + B({3, 1, 2, 4})); }, &s.Lines,
       {"比赛成绩", "选手 p", "  5 胜 5 负"}},
      {"a name cut short stops the lines", [&] { EXPECT_ANY_THROW(t.ShowTopEight(Name("a") + B({5, 'x'}))); },
       &t.Lines, {"前八强名单", "  a"}},
      {"team schedule 14", [&] { n.ShowAnswer(14, Name("T") + Date(0) + Name("m")); }, &n.Lines,
       {"个人预定赛程", "比赛队伍T", "已无赛程", "队员: m"}},
      {"team schedule 15", [&] { n.ShowAnswer(15, Name("T") + Date(-1) + Name("m")); }, &n.Lines,
       {"其他玩家赛程", "比赛队伍T", "预计比赛时间", when, " ", "队员: m"}},
      {"team best eight 16", [&] { n.ShowAnswer(16, Name("a")); }, &n.Lines, {"前八强名单", "  a"}},
      {"team results 17", [&] { n.ShowAnswer(17, Name("T") + B({1, 2, 3, 4})); }, &n.Lines,
       {"比赛成绩", "队伍名称T", "初赛", "  1 胜 2 负", "决赛", "  3 胜 4 负"}},
      {"team members 18", [&] { n.ShowAnswer(18, Name("a")); }, &n.Lines, {"团队的成员", "队员: a"}},
      {"team names 19", [&] { n.ShowAnswer(19, Name("a")); }, &n.Lines, {"队伍名称", "队员: a"}},
      {"editions 20", [&] { n.ShowEditions(3, 2, Name("a")); }, &n.Lines,
       {"已经办 3几届", "  材2几届", "前八强名单", "队员: a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.fill();
    EXPECT_EQ(*c.lines, c.expected);
  }
  // Honour rolls: seven ranked names for school 23, one for the others.
  std::string nine;
  for (int i = 1; i <= 9; ++i) nine += Name(JoinText({"n", std::to_string(i)}));
  Tqm_FactionHistoryForm& h = CompetitionsView().EnsureFactionHistoryForm();
  h.ShowHistory(23, 9, 2, nine);
  EXPECT_EQ(h.Lines.size(), 2u + 7u);
  EXPECT_EQ(h.Lines[2], "   1 n1");
  EXPECT_EQ(h.Titles[0].Text, ContestSchoolName(23) + "英雄榜");
  h.ShowHistory(12, 9, 2, nine);
  EXPECT_EQ(h.Lines, (Lines{"比赛已举办 9 届", " 第 2 届 比赛成绩", "   1 n1"}));
  EXPECT_EQ(ContestSchoolName(9), "");
  EXPECT_EQ(ContestSchoolName(42), "");
  // A line of 27 bytes moves the next one down by 36 pixels.
  EXPECT_EQ(Tqm_ContestListForm::NextLineY(170, 27), 206);
  EXPECT_EQ(Tqm_ContestListForm::NextLineY(170, 26), 188);
}

TEST_F(ContestWindows, EntriesSendTheirRequests) {
  Tqm_WugonRaceForm& t = CompetitionsView().EnsureWugonRaceForm();
  t.Open(2);
  t.Lines = {"old"};
  t.Open(3);
  EXPECT_TRUE(t.Lines.empty());
  const auto entry = [](Tqm_ContestListForm& w, int i) { Press(w, w.EntryX + 1, w.EntryY + 20 * i + 1); };
  entry(t, 0);
  entry(t, 3);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"9B 03 03 01", "9B 03 03 03"}));
  entry(t, 1);
  Answer(true, "ab");
  entry(t, 2);
  Answer(true, "");  // empty: nothing
  entry(t, 2);
  Answer(false, "cd");  // cancelled: nothing
  entry(t, 2);
  Answer(true, "cd");
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"9B 03 03 02 61 62", "9B 03 03 04 63 64"}));
  Press(t, 10, 300);  // not on an entry
  EXPECT_TRUE(sent.empty());

  // The history entry asks an edition: below 1 sends nothing.
  Tqm_WugonHistoryForm& th = CompetitionsView().EnsureWugonHistoryForm();
  CompetitionsView().SetTournamentRow(2);
  entry(th, 0);
  Answer(true, "0");
  entry(th, 0);
  Answer(true, "4");
  CompetitionsView().SetTournamentRow(0);
  entry(th, 0);
  Answer(true, "5");
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"9B 04 04 00 02", "9B 04 05 00"}));

  // The school window: its own schedule only for the own school.
  Tqm_FactionRaceForm& s = CompetitionsView().EnsureFactionRaceForm();
  s.Open(23);
  EXPECT_EQ(s.Titles[0].Text, ContestSchoolName(23) + "门派竞技");
  role.SetOwnSchool(12);
  entry(s, 0);
  EXPECT_EQ(LastNote(), "门派不符合");
  role.SetOwnSchool(23);
  entry(s, 0);
  entry(s, 2);
  Answer(true, "x");
  Tqm_FactionHistoryForm& sh = CompetitionsView().EnsureFactionHistoryForm();
  sh.ShowHistory(23, 3, 1, "");
  entry(sh, 0);
  Answer(true, "2");
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"9B 07 17 00 01", "9B 07 17 00 03 78", "9B 08 17 00 02 00"}));

  // The NPC team contest's window.
  Tzor_NpcRaceForm& n = CompetitionsView().EnsureNpcRaceForm();
  n.Open();
  EXPECT_EQ(menu.ModalRoot, &n);
  entry(n, 0);
  entry(n, 1);
  Answer(true, "ab");
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"9B 0D 05", "9B 0D 06 61 62"}));
}

TEST_F(ContestWindows, PrizeFillSwapAndConfirm) {
  Tqm_PrizeForm& f = CompetitionsView().EnsurePrizeForm();
  const auto ranks = [&] {
    return std::vector<uint32_t>{f.Ranks[0]->Item, f.Ranks[1]->Item, f.Ranks[2]->Item};
  };
  // Kind 1 without ids: three ranks and twelve prizes in rows 0 and 1.
  f.Clear();
  f.Fill(0, {}, 1);
  EXPECT_EQ(ranks(), (std::vector<uint32_t>{12020, 11025, 12021}));
  EXPECT_EQ(f.Pool[0]->Item, 14013u);
  EXPECT_EQ(f.Pool[11]->Item, 18137u);
  EXPECT_EQ(f.Pool[12]->Item, 0u);
  EXPECT_TRUE(f.Pool[12]->DragLocked);
  // Kind 2 with two ids, one of them twice and one unknown.
  struct Case {
    uint16_t count;
    std::array<uint16_t, 8> ids;
    std::vector<uint32_t> ranks;
    uint32_t firstPool;
  };
  const Case cases[] = {
      {2, {12176, 12170}, {12176, 12170, 0}, 11173},
      {3, {12176, 12176, 999}, {12176, 0, 0}, 12170},
  };
  for (const Case& c : cases) {
    f.Clear();
    f.Fill(c.count, c.ids, 2);
    EXPECT_EQ(ranks(), c.ranks);
    EXPECT_EQ(f.Pool[0]->Item, c.firstPool);
    EXPECT_EQ(f.Ranks[2]->DragLocked, c.ranks[2] == 0);
  }
  // A pool prize dragged onto the empty third rank moves there.
  f.SwapIcons(f.Pool[0], f.Ranks[2]);
  EXPECT_EQ(f.Ranks[2]->Item, 12170u);
  EXPECT_EQ(f.Pool[0]->Item, 0u);
  EXPECT_TRUE(f.Pool[0]->DragLocked);
  // Confirming with rank 2 empty refuses; filled, it sends and hides.
  f.Confirm();
  EXPECT_EQ(LastNote(), "请设定前三顺位奖品");
  EXPECT_TRUE(sent.empty());
  f.SwapIcons(f.Pool[1], f.Ranks[1]);
  f.SwapIcons(f.Ranks[0], f.Ranks[1]);  // two ranks swap
  EXPECT_EQ(f.Ranks[0]->Item, 11173u);
  f.SwapIcons(f.Ranks[0], nullptr);  // dropped elsewhere: nothing
  f.Confirm();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9B 06 A5 2B 90 2F 8A 2F"});
}

TEST_F(ContestWindows, RoleChoiceCountsDownAndEnds) {
  const uint32_t t0 = qm_NowTime;
  Tzor_SelectNpcRole& w = CompetitionsView().EnsureSelectNpcRole();
  w.Open(true);
  EXPECT_EQ(w.Remaining(), 45u);
  // A press before any choice sends role 0.
  w.MouseDown({}, 10, 10);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9B 0F 00"});
  // The previous arrow on page 1 shows page 4; role 35 is refused in an
  // individual contest (and while it is chosen, the arrows send nothing).
  w.MouseDown({}, 650, 150);
  EXPECT_EQ(w.Page, 4);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9B 0F 00"});  // every press sends the choice again
  const TRect row8 = w.RowRect(8);  // role 35
  w.MouseDown({}, row8.Left + 1, row8.Top + 1);
  EXPECT_EQ(w.Selected, 35);
  EXPECT_EQ(LastNote(), "个人赛不能使用此角色");
  EXPECT_TRUE(sent.empty());
  // A mate holding role 12 shows on page 2 in row 3; choosing it is sent and noted.
  Tqm_Man* mate = men.Items(men.AddMan(7002));
  mate->Name = "mate";
  scene.HeroChoiceTable[1] = {7002, 12};
  scene.HeroChoiceTable[2] = {static_cast<int32_t>(kOwnId), 5};
  w.MouseDown({}, 650, 390);  // next: page 1
  w.MouseDown({}, 650, 390);  // page 2
  EXPECT_EQ(w.Page, 2);
  w.Draw(menu);
  EXPECT_EQ(w.Taken, std::vector<std::string>{"12"});
  const TRect row3 = w.RowRect(3);
  w.MouseDown({}, row3.Left + 1, row3.Top + 1);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9B 0F 0C"});
  EXPECT_EQ(LastNote(), "此角色已有人使用");
  // The countdown: 00 at t + 45 s, the end (request 19) at t + 46 s.
  qm_NowTime = t0 + 45000;
  w.Draw(menu);
  EXPECT_EQ(w.Remaining(), 0u);
  EXPECT_EQ(CompetitionsView().SelectNpcRole(), &w);
  EXPECT_TRUE(sent.empty());
  qm_NowTime = t0 + 46000;
  w.Draw(menu);
  EXPECT_EQ(CompetitionsView().SelectNpcRole(), nullptr);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9B 13"});
  menu.ResetForms();  // the window manager frees it
}

// The title, the chosen role's name and its skill are in the large font;
// the skill's label and the countdown are ordinary text.
TEST_F(ContestWindows, RoleChoiceFontsOfTheTitleTheChoiceAndTheCountdown) {
  Tzor_SelectNpcRole& w = CompetitionsView().EnsureSelectNpcRole();
  w.Open(false);
  const TRect row1 = w.RowRect(1);
  w.MouseDown({}, row1.Left + 1, row1.Top + 1);
  ASSERT_EQ(w.Selected, 1);
  const gamedata::ZOR_NpcMartialRec& role1 = gamedata::ZOR_NpcMartial[0];
  widget_test::RecordingCanvas canvas;
  Tqm_WidgetCanvas* was = SetWidgetCanvas(&canvas);
  w.Draw(menu);
  SetWidgetCanvas(was);
  const struct {
    std::string text;
    int32_t x, y;
    int kind;
  } cases[] = {
      {"NPC团队赛", 240, 50, 2},
      {std::string(role1.name), 290, 110, 2},
      {std::string(role1.art), 360, 280, 2},
      {"比武特技", 300, 260, 0},
      {"剩余: 45秒", 470, 350, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int kind = -1;
    for (const widget_test::Call& call : canvas.Of("text"))
      if (call.text == c.text && call.x == w.Left + c.x && call.y == w.Top + c.y) kind = call.kind;
    EXPECT_EQ(kind, c.kind);
  }
  sent.clear();
}

// The frame the countdown passes 45 s on still draws the two buttons; only
// the window itself stops taking the mouse.
TEST_F(ContestWindows, RoleChoiceLastFrameStillDrawsTheButtons) {
  const uint32_t t0 = qm_NowTime;
  widget_test::RecordingCanvas canvas;
  canvas.names = {{"saf001", 11}, {"saf002", 12}};
  Tqm_WidgetCanvas* was = SetWidgetCanvas(&canvas);
  Tzor_SelectNpcRole& w = CompetitionsView().EnsureSelectNpcRole();
  w.Open(false);
  menu.MouseX = w.Left + 20;  // on the window, away from the buttons
  menu.MouseY = w.Top + 20;
  const struct {
    uint32_t at;
    bool open;
    bool hovered;
  } frames[] = {{45000, true, true}, {46000, false, false}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.at);
    qm_NowTime = t0 + f.at;
    canvas.calls.clear();
    menu.Hover = nullptr;
    w.Draw(menu);
    std::vector<std::pair<int32_t, int32_t>> buttons;
    for (const widget_test::Call& call : canvas.Of("rect"))
      if (call.index == 11 || call.index == 12) buttons.emplace_back(call.index, call.x - w.Left);
    EXPECT_EQ(buttons, (std::vector<std::pair<int32_t, int32_t>>{{12, 365}, {11, 165}}));
    EXPECT_EQ(CompetitionsView().SelectNpcRole() != nullptr, f.open);
    EXPECT_EQ(menu.Hover == &w, f.hovered);
  }
  EXPECT_EQ(SentHex(), std::vector<std::string>{"9B 13"});
  menu.ResetForms();  // the window manager frees it
  SetWidgetCanvas(was);
}

TEST_F(ContestWindows, ChampionSquadsAndPrizeBox) {
  ChampionSquadTable squads{};
  squads[0].Members = {"lead1", "x"};
  squads[0].HasPassword = true;
  squads[1].Members = {"lead2"};
  squads[2].Members = {"lead2", "a", "b", "c", "d", "e", "f", "g", "h", "i"};
  TVX_KingForm& f = CompetitionsView().EnsureKingForm();
  f.Squads = &squads;
  f.Refresh();
  // In a group: no row can be joined.
  const int32_t g = groups.AddGroup(kOwnId, "g");
  groups.OwnGroupLeader = kOwnId;
  f.JoinTeam(2);
  EXPECT_EQ(LastNote(), "组队状况下,不能使用此指令");
  // A leader of three registers: the count is wrong; of four with an empty password: sent at once.
  groups.Items(g)->MemberCount = 3;
  f.Register();
  EXPECT_EQ(LastNote(), "人数不对");
  groups.Items(g)->MemberCount = 4;
  f.Register();
  Answer(true, "");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 66"});
  groups.OwnGroupLeader = 0;
  // A squad of ten is full; a squad with a password asks it; by leader name the later squad is joined.
  f.JoinTeam(3);
  EXPECT_EQ(LastNote(), "队伍已满");
  f.JoinTeam(1);
  Answer(true, "pw");
  f.JoinTeam(0);
  Answer(true, "nobody");
  EXPECT_EQ(LastNote(), "无此队伍,请输入正确的队长名称");
  squads[2].Members[9].clear();
  f.JoinTeam(0);
  Answer(true, "lead2");
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"31 67 01 70 77", "31 67 03"}));
  // Once in a squad: joining is refused, leaving sends.
  squads[1].Members[1] = "me";
  EXPECT_EQ(f.OwnSquad(), 2);
  f.JoinTeam(1);
  EXPECT_EQ(LastNote(), "已报名过..");
  f.Leave();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 68 02"});

  // The prize box: 0 or cancel is refused, a valid count sent.
  std::vector<ChampionPrizeRow> prizes{{1003, 2, "a"}, {1004, 5, "b"}};
  TVX_KingBox& box = CompetitionsView().EnsureKingBox();
  box.Prizes = &prizes;
  box.Show(2);
  EXPECT_EQ(box.RowsShown, 2);
  box.TakeRow(1);
  Answer(true, "0");
  EXPECT_EQ(LastNote(), "请输入正确数字");
  box.TakeRow(1);
  Answer(false, "");
  EXPECT_EQ(LastNote(), "请输入正确数字");
  box.TakeRow(1);
  Answer(true, "6");
  box.TakeRow(1);
  Answer(true, "5");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"31 6A 01 EC 03 05 00"});
  // The scroll rule.
  EXPECT_EQ(ChampionTopOfThumb(345, 42, 345, 20, 14), 6);
  EXPECT_EQ(ChampionThumbOfTop(3, 42, 345, 20, 14), 42 + 303 * 3 / 6);
  EXPECT_EQ(ChampionThumbOfTop(3, 42, 264, 5, 10), 42);
}

TEST_F(ContestWindows, SignUpWindowAndBountyHunter) {
  Tqm_JoinRaceForm& j = CompetitionsView().EnsureJoinRaceForm();
  j.Show("account001", "password01");
  EXPECT_EQ(j.AccountLabel->Caption, "account001");
  EXPECT_EQ(menu.ModalRoot, &j);
  j.OnOk();
  EXPECT_FALSE(j.Visible);

  Wex_PrizeHunterHandle& h = EnsurePrizeHunterHandle();
  role.FPkValue = 3;
  h.BuyLicence();
  EXPECT_EQ(LastNote(), "您的PK值需为零");
  role.FPkValue = 0;
  h.BuyLicence();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"65"});
  // A bounty of the carried money is sent; one more is refused; a cancelled name asks nothing.
  role.FMoney = 1000;
  h.AskTarget();
  Answer(true, "ab");
  h.AmountDialog->Text = "1000";
  h.AmountDialog->Answer(true);
  h.AskTarget();
  Answer(true, "ab");
  h.AmountDialog->Text = "1001";
  h.AmountDialog->Answer(true);
  EXPECT_EQ(LastNote(), "您的钱不够喔");
  h.AskTarget();
  Answer(false, "");
  EXPECT_FALSE(h.AmountDialog->Asking());
  EXPECT_EQ(SentHex(), std::vector<std::string>{"64 02 61 62 E8 03 00 00"});
}

}  // namespace contest_windows_test
