// The sect command window: the rights checks of every rank (with the
// trainee flag and a jail map), the founding checks, the prompts' answers
// and the merger check of the status answer.
#include <gtest/gtest.h>

#include "features/org/org_module.h"
#include "sect_fixture.h"
#include "support/views/org_view.h"

namespace sect_command_test {

// gtest builds a new fixture object for each test, so a sect, flag or window left changed by one
// test does not reach the next. Every test here starts with the own player 1234 as a plain member
// of sect 120, whose head is 999.
class SectCommands : public sect_test::SectTest {};

using sect_test::kOwnSect;

// The own player's standing before the command. Member is what SetUp leaves behind; the other
// values are changes made on top of it at the start of the test body.
enum class Rank { NoSect, Member, Post2, Head };

// One row of the table below. Rows are written as positional aggregates, so a field added or moved
// here shifts the meaning of the values in the rows.
struct CommandCase {
  const char* what;
  Rank rank;
  bool trainee;
  bool jail;
  int32_t code;
  const char* note;                // "" none
  // The list is compared whole and in order: an empty list demands that nothing was sent.
  std::vector<std::string> sent;  // hex of every message
  bool stays;                      // the window is still there and shown
  // Set by commands that first ask the server for a list or need a later choice, and 0 where
  // nothing is left waiting. Code 104 leaves 4 and code 108 leaves 1, though both send the same A1
  // 24, so this number is what tells the two apart.
  int32_t purpose;                 // the command panel's pending purpose
};

// SectTest is already a gtest fixture, so the parameter comes in through WithParamInterface, which
// adds GetParam without a second Test base.
class SectCommand : public sect_test::SectTest, public ::testing::WithParamInterface<CommandCase> {};

// Puts the player into the row's state, opens the window, runs the command code directly without a
// mouse press, then compares four results: notes, bytes, window and pending purpose. The state is
// set before the window opens, so what the window reads on opening is already right.
TEST_P(SectCommand, RightsNotesBytesAndWindow) {
  const CommandCase& c = GetParam();
  switch (c.rank) {
    // Sect 120 stays in the table with head 999; the own player alone stops belonging to it.
    case Rank::NoSect: players.Find(1234)->Sect = 0; break;
    case Rank::Member: break;
    // The head stays 999, so what this row is allowed comes from the post and not from headship.
    case Rank::Post2: OwnSect().PostHolders[2] = 1234; break;
    case Rank::Head: MakeHead(); break;
  }
  factions.ApprenticeFlag = c.trainee ? 1 : 0;
  // Map 3504 is the one these rows use for the jail. The sect and rank stay as they were, so the
  // jail check is tested apart from the rank checks.
  if (c.jail) men.FindMan(1234)->MapNo = 3504;
  TDrel_MyFactionForm& w = OpenCommandWindow();
  w.DoCommand(c.code);
  const std::vector<std::string> notes = Notes();
  // A row with a note demands exactly that one note; a second note would fail the comparison too.
  if (*c.note) {
    EXPECT_EQ(notes, std::vector<std::string>{c.note}) << c.what;
  } else {
    EXPECT_TRUE(notes.empty()) << c.what << ": " << (notes.empty() ? "" : notes[0]);
  }
  EXPECT_EQ(SentHex(), c.sent) << c.what;
  // Two outcomes count as gone: an empty slot and a window that exists but is hidden. The null
  // test comes first so that Visible is not read through a null pointer.
  EXPECT_EQ(OrgView().MyFactionForm() != nullptr && OrgView().MyFactionForm()->Visible, c.stays) << c.what;
  EXPECT_EQ(commands.PendingSectAction, c.purpose) << c.what;
}

// Refusals by rank, jail or trainee flag send nothing and leave the window open. Code 308 with a
// head present differs: it notes, sends nothing and still closes. Jail stops 102 and 301 but lets
// the head's 104 through. Post 2 opens 202 and none of 201, 203 and 204. Codes 301 and 105 send
// the same A1 09 and keep the window.
INSTANTIATE_TEST_SUITE_P(
    Table, SectCommand,
    ::testing::Values(
        CommandCase{"no sect, head's command", Rank::NoSect, false, false, 102, "你不是任何自创门派的弟子", {}, true, 0},
        CommandCase{"no sect, member's command", Rank::NoSect, false, false, 301, "你不是任何自创门派的弟子", {}, true, 0},
        CommandCase{"member, head's command", Rank::Member, false, false, 102, "你不是掌门人", {}, true, 0},
        CommandCase{"head asks for the rules", Rank::Head, false, false, 102, "", {"A1 08"}, false, 0},
        CommandCase{"head hands over his place", Rank::Head, false, false, 104, "", {"A1 24"}, false, 4},
        CommandCase{"head sends a warning", Rank::Head, false, false, 108, "", {"A1 24"}, false, 1},
        CommandCase{"head's lineage list", Rank::Head, false, false, 111, "", {"99 29"}, false, 111},
        CommandCase{"head expels a trainee", Rank::Head, false, false, 112, "", {"99 29"}, false, 112},
        CommandCase{"head in jail hands over", Rank::Head, false, true, 104, "", {"A1 24"}, false, 4},
        CommandCase{"head in jail, rules", Rank::Head, false, true, 102, "在狱中无法执行指令", {}, true, 0},
        CommandCase{"member in jail", Rank::Member, false, true, 301, "在狱中无法执行指令", {}, true, 0},
        CommandCase{"holder of post 2 mails", Rank::Post2, false, false, 202, "", {}, false, 0},
        CommandCase{"holder of post 2, titles", Rank::Post2, false, false, 201, "无权使用此指令", {}, true, 0},
        CommandCase{"holder of post 2, pardon", Rank::Post2, false, false, 203, "无权使用此指令", {}, true, 0},
        CommandCase{"holder of post 2, items", Rank::Post2, false, false, 204, "无权使用此指令", {}, true, 0},
        CommandCase{"head pardons", Rank::Head, false, false, 203, "", {"A1 17"}, false, 0},
        CommandCase{"head gives titles", Rank::Head, false, false, 201, "", {"A1 24"}, false, 3},
        CommandCase{"member recalls the head", Rank::Member, false, false, 305, "", {"A1 15"}, false, 0},
        CommandCase{"trainee recalls", Rank::Member, true, false, 305, "见习生无法使用此指令", {}, true, 0},
        CommandCase{"trainee nominates", Rank::Member, true, false, 306, "见习生无法使用此指令", {}, true, 0},
        CommandCase{"trainee counts votes", Rank::Member, true, false, 308, "见习生无法使用此指令", {}, true, 0},
        CommandCase{"formal member joins", Rank::Member, false, false, 309, "你已经是正式门派人员了", {}, true, 0},
        CommandCase{"trainee joins: asked", Rank::Member, true, false, 309, "", {}, false, 0},
        CommandCase{"member's status stays open", Rank::Member, false, false, 301, "", {"A1 09"}, true, 0},
        CommandCase{"head's assignment stays open", Rank::Head, false, false, 105, "", {"A1 09"}, true, 0},
        CommandCase{"vote without a merger", Rank::Member, false, false, 311, "无并派状态 无法投票", {}, true, 0},
        CommandCase{"votes while the head is there", Rank::Member, false, false, 308, "掌门尚在，勿轻举妄动", {},
                    false, 0},
        CommandCase{"warning list", Rank::Member, false, false, 310, "", {"A1 22"}, false, 0}));

TEST_F(SectCommands, CommandVotesWithoutHeadAndTheNomination) {
  // A head of 0 means the place is empty. The same code 308 that only gives a note while 999 is
  // head now sends its request.
  OwnSect().Head = 0;
  OpenCommandWindow().DoCommand(308);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A1 1C"});
  EXPECT_EQ(OrgView().MyFactionForm(), nullptr);
  // The nomination: a player of another sect, one offline, one of the own.
  test_support::AddPlayers(players, {{321, "Kin"}});
  players.Find(321)->Sect = kOwnSect;
  // The id travels as four bytes, low byte first: Kin is 321, or 0x141, hence 41 01 00 00 after A1
  // 1B. The two refused names send nothing, yet the window closes for them as well.
  for (const auto& [name, note, bytes] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"Pal", "此人非本门派", ""}, {"Nobody", "此人不在线上", ""}, {"Kin", "", "A1 1B 41 01 00 00"}}) {
    // Both logs are compared whole, so the A1 1C from above and the results of the round before
    // must go first.
    sent.clear();
    log->Notices.clear();
    OpenCommandWindow().NominateAnswer(true, name);
    EXPECT_EQ(OrgView().MyFactionForm(), nullptr) << name;
    EXPECT_EQ(Notes(), note.empty() ? std::vector<std::string>{} : std::vector<std::string>{note}) << name;
    EXPECT_EQ(SentHex(), bytes.empty() ? std::vector<std::string>{} : std::vector<std::string>{bytes}) << name;
  }
}

// The prompt's answer is handed in directly: whether it was confirmed, then the amount. Each round
// opens the window again because the answer before it closed it.
TEST_F(SectCommands, DonationUpToTheMoneyIsSentAndAlwaysCloses) {
  role.FMoney = 500;
  struct Case {
    bool answered;
    int32_t amount;
    const char* note;
    const char* bytes;
  };
  // With 500 in hand, 500 goes out as F4 01 00 00 (0x1F4, low byte first) and 501 is refused with
  // a note. A cancelled prompt and a confirmed 0 both end silently, with neither note nor message.
  for (const Case& c : {Case{true, 500, "", "A1 10 F4 01 00 00"}, Case{true, 501, "金钱不足", ""},
                        Case{false, 0, "", ""}, Case{true, 0, "", ""}}) {
    sent.clear();
    log->Notices.clear();
    OpenCommandWindow().DonateAnswer(c.answered, c.amount);
    EXPECT_EQ(OrgView().MyFactionForm(), nullptr);
    EXPECT_EQ(Notes(), *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{}) << c.amount;
    EXPECT_EQ(SentHex(), *c.bytes ? std::vector<std::string>{c.bytes} : std::vector<std::string>{}) << c.amount;
  }
}

// The chosen page is kept outside the window object, so a window opened after the close starts on
// the page last used.
TEST_F(SectCommands, ThePageOutlivesTheWindow) {
  OrgView org;
  TDrel_MyFactionForm& w = OpenCommandWindow();
  // The third tab's title, then the close button.
  w.MouseDown({}, w.Left + 200, w.Top + 70);
  EXPECT_EQ(w.Page, 3);
  w.CloseForm();
  // The close empties the slot, so from here on the window is reached through org and no longer
  // through w.
  EXPECT_EQ(org.MyFactionForm(), nullptr);
  EXPECT_EQ(OpenCommandWindow().Page, 3);
  // Item 1 of page 3 ("门派状况") is at (58, 100).
  EXPECT_EQ(org.MyFactionForm()->CommandAt(org.MyFactionForm()->Left + 60,
                                                      org.MyFactionForm()->Top + 101),
            301);
  // The point (171, 276) inside the window lies on no item of page 3, and CommandAt answers 0 for
  // that.
  EXPECT_EQ(org.MyFactionForm()->CommandAt(org.MyFactionForm()->Left + 60 + 111,
                                                      org.MyFactionForm()->Top + 101 + 35 * 5),
            0);
}

// ---- founding -------------------------------------------------------------------

sect_windows::FoundingValues Qualified() {
  // Each number set here sits exactly on its bound, so lowering one by 1 is enough to trip its
  // check. FoundedBefore and OwnSect are left at their defaults, which the checks must accept for
  // the unspoiled values to pass.
  sect_windows::FoundingValues v;
  v.OnlineCounter = 24000;
  v.Fame = 3000;
  v.WorldExp = 3000;
  v.CombatExp = 8000000;
  v.InnerLevel = v.DodgeLevel = v.ParryLevel = 80;
  v.SelfMadeArts = 1;
  v.Money = 5000000;
  v.Disciples = 10;
  return v;
}

// FoundingRefusal works on a plain struct of values and returns an empty string when founding is
// allowed, so this test needs no fixture or windows.
TEST(SectFounding, EachCheckRefusesJustBelowItsBound) {
  using V = sect_windows::FoundingValues;
  struct Case {
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*spoil)(V&);
    const char* refusal;
  };
  const std::vector<Case> cases{
      {[](V& v) { v.FoundedBefore = 1; }, "你已经开创过门派了喔"},
      {[](V& v) { v.OnlineCounter = 23999; }, "你在线时间还不够喔！"},
      {[](V& v) { v.OwnSect = 12; }, "你已经有门派或师承了！"},
      {[](V& v) { v.Fame = 2999; }, "名声不足"},
      {[](V& v) { v.WorldExp = 2999; }, "江湖历练不足"},
      {[](V& v) { v.CombatExp = 7999999; }, "实战经验不足"},
      {[](V& v) { v.InnerLevel = 79; }, "基本内功等级不足"},
      {[](V& v) { v.DodgeLevel = 79; }, "闪躲踪跃等级不足"},
      {[](V& v) { v.ParryLevel = 79; }, "拆招卸力等级不足"},
      {[](V& v) { v.SelfMadeArts = 0; }, "创立门派至少需自创一套武功"},
      {[](V& v) { v.Money = 4999999; }, "门派设立金需500万"},
      {[](V& v) { v.Disciples = 9; }, "徒弟人数不足"},
  };
  // Every bound met: no refusal.
  EXPECT_EQ(sect_windows::FoundingRefusal(Qualified()), "");
  // Every round starts from a new qualified copy, so exactly one value is bad and the refusal can
  // come from that check alone.
  for (const Case& c : cases) {
    V v = Qualified();
    c.spoil(v);
    EXPECT_EQ(sect_windows::FoundingRefusal(v), c.refusal);
  }
  // The first failing check speaks: a fixed-school member who founded before.
  V v = Qualified();
  v.OwnSect = 12;
  // Fame 0 would be refused by itself with 名声不足. Getting the sect refusal instead shows that the
  // sect is checked before the fame, and a reordering of the checks would change which note the
  // player sees.
  v.Fame = 0;
  EXPECT_EQ(sect_windows::FoundingRefusal(v), "你已经有门派或师承了！");
}

// A press on 开山立派 with the role's values: one disciple short it is
// refused; with ten the window closes, the founding is asked for (sub-code 31)
// and a dialog without buttons counts 60 seconds down, whose end tells the
// server (sub-code 33) and hides it.
TEST_F(SectCommands, FoundingWithTheRoleValuesAsksAndCountsTheWaitDown) {
  // Membership of sect 120 would be refused before the disciples are counted.
  players.Find(1234)->Sect = 0;
  role.FFame = role.FWorldExp = 3000;
  role.FCombatExp = 8000000;
  role.FSecondSkills[5].Level = role.FSecondSkills[12].Level = role.FSecondSkills[13].Level = 80;
  // One art with this id in the first slot meets the demand for at least one self-made art.
  role.FSkills[0].SkillId = 10001;
  role.FMoney = 5000000;
  // Fills slots 0 to 8 with ids 100 to 108. Slot 9 stays empty until the second press, so the
  // disciples are the one thing missing at first.
  for (size_t i = 0; i < 9; ++i) role.FDisciples[i] = 100 + static_cast<uint32_t>(i);
  // Must come before the two assignments below, since it keeps the present values to be given back
  // after the test.
  globals.Keep(SectOnlineCounter, qm_NowTime);
  SectOnlineCounter = [] { return 24000u; };
  // The count-down is measured from this clock, so its 60 seconds end at 65000.
  qm_NowTime = 5000;
  const auto pressFound = [this] {
    TDrel_MyFactionForm& w = OpenCommandWindow();
    // The page is set by hand because a new window opens on the remembered page, which need not be
    // the one with the founding item.
    w.Page = 1;
    // Item 1 of page 1 ("开山立派") is at (58, 100).
    handler.SetMousePos(w.Left + 60, w.Top + 101);
    w.MouseDown(0, w.Left + 60, w.Top + 101);
  };

  pressFound();
  EXPECT_EQ(Notes(), std::vector<std::string>{"徒弟人数不足"});
  EXPECT_TRUE(SentHex().empty());
  EXPECT_NE(OrgView().MyFactionForm(), nullptr);
  EXPECT_EQ(countdown.CountdownShown, 0);

  // Without this the refusal of the first press would still be in the log and the check for no
  // notes would fail.
  log->Notices.clear();
  role.FDisciples[9] = 109;
  pressFound();
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(OrgView().MyFactionForm(), nullptr);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A1 1F"});
  EXPECT_TRUE(countdown.Visible);
  EXPECT_EQ(countdown.Prompt, "系统已经通知你的徒弟群们，请耐心等候它们的同意权");
  EXPECT_EQ(countdown.CountdownShown, 1);
  EXPECT_FALSE(countdown.OkButton->Visible);
  EXPECT_FALSE(countdown.CancelButton->Visible);
  EXPECT_EQ(handler.ModalRoot, &countdown);

  // The frames count it down; nothing more goes before its 60 seconds.
  for (uint32_t at : {5000u + 1001u, 5000u + 59999u}) {
    // Moving the clock does nothing by itself; the dialog looks at it when drawn. At 64999, one
    // millisecond short, it must still be waiting.
    qm_NowTime = at;
    countdown.Draw(handler);
  }
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A1 1F"});
  EXPECT_TRUE(countdown.Visible);
  // Clock 65001 is one millisecond past the 60 seconds, so the next draw ends the wait.
  qm_NowTime = 5000 + 60001;
  countdown.Draw(handler);
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A1 1F", "A1 21"}));
  EXPECT_FALSE(countdown.Visible);
  EXPECT_NE(handler.ModalRoot, &countdown);
  // The next question has its buttons again.
  EXPECT_TRUE(countdown.OkButton->Visible);
  // Hiding the dialog must undo the buttonless state, because the same dialog object serves the
  // later yes/no questions.
  EXPECT_TRUE(countdown.CancelButton->Visible);
}

// ---- the merger check -------------------------------------------------------------

std::string Status(uint16_t members, uint16_t votes, uint16_t state) {
  // Builds a zero-filled status body of 104 bytes with just the three values the merger check
  // reads. Words are stored low byte first: 10 members give 0x0A at offset 65 and 0 at 66.
  std::string s(104, '\0');
  s[65] = static_cast<char>(members & 0xFF);
  s[66] = static_cast<char>(members >> 8);
  s[96] = static_cast<char>(votes & 0xFF);
  s[97] = static_cast<char>(votes >> 8);
  s[100] = static_cast<char>(state & 0xFF);
  return s;
}

// The check takes two steps: command 113 asks for the sect's status, and the decision falls when
// the answer arrives.
TEST_F(SectCommands, MergerCheckDecidesFromVotesAndMembers) {
  MakeHead();
  struct Case {
    uint16_t members, votes, state;
    const char* note;
    const char* bytes;
    bool stays;
  };
  // Exactly half is enough: 5 votes of 10 pass and 4 do not. With 0 members the merger is refused
  // even at 3 votes, so an empty count cannot pass as a majority. State 0 is decided before the
  // votes: 9 of 10 still gives no merger, and the window stays.
  for (const Case& c : {Case{10, 5, 1, "并派审核中...", "9E 3D", false}, Case{10, 4, 1, "同意票未达半数 无法并派", "", false},
                        Case{0, 3, 1, "同意票未达半数 无法并派", "", false},
                        Case{0, 0, 1, "同意票未达半数 无法并派", "", false}, Case{10, 9, 0, "无并派状态", "", true}}) {
    sent.clear();
    log->Notices.clear();
    OpenCommandWindow().DoCommand(113);
    ASSERT_EQ(SentHex(), std::vector<std::string>{"A1 09"});
    // Drops the status request, so the later comparison sees just what the answer makes the client
    // send.
    sent.clear();
    stage.Dispatch(0xBF, std::string("\x07", 1) + Status(c.members, c.votes, c.state));
    EXPECT_EQ(Notes(), std::vector<std::string>{c.note}) << c.members << "/" << c.votes;
    EXPECT_EQ(SentHex(), *c.bytes ? std::vector<std::string>{c.bytes} : std::vector<std::string>{});
    EXPECT_EQ(OrgView().MyFactionForm() != nullptr, c.stays);
    EXPECT_EQ(OrgView().MyFactionMember(), nullptr) << "the member window does not open during the check";
    // A case that keeps the window would otherwise hand it on to a following round.
    if (OrgView().MyFactionForm()) OrgView().MyFactionForm()->CloseForm();
  }
}

}  // namespace sect_command_test

namespace sect_command_test {

TEST_F(SectCommands, TheSectMessagesNoteWhatHappened) {
  // Sub-code 4 in the list passes the head's place from the own player to Pal, so he has to hold
  // it first.
  MakeHead();
  // Sub-codes 10 and 34 carry the number 130 alone; the name in their notes comes from this table
  // entry.
  factions.AddFaction(130, 501, "北斗派");
  const auto bytes = [](std::initializer_list<int> b) { return org_test::Bytes(b); };
  struct Case {
    uint8_t sub;
    std::string payload;
    const char* note;
  };
  // The cases run on one shared state, and their order matters to the checks after the loop: 4
  // moves the head's place, 10 puts the own player into sect 130, 45 takes Pal out of his. In the
  // case for 45 the texts have a length byte in front, and the note names the second one, Jo.
  const std::vector<Case> cases{
      {2, PackWord(3), "系统已经处罚3人"},
      {4, PackLong(1234) + PackLong(501) + PackWord(kOwnSect), "me将掌门位置让给Pal"},
      {5, PackLong(501) + bytes({2, 1}), "Pal被授权使用指令「门派发信_"},
      {5, PackLong(501) + bytes({4, 0}), "Pal被取消使用指令「物品管理_"},
      {10, PackLong(1234) + PackWord(130), "me已经成为北斗派门派"},
      {13, PackLong(501), "Pal特赦你的门派处罚"},
      {14, PackLong(9000) + PackWord(12), "门派尚余金钱：9000，成功寄发12封"},
      {18, bytes({2}), "设定门派特色值失败"},
      {19, PackWord(4) + bytes({1}), "投票成功，目前掌门的罢免票数：4"},
      {23, bytes({3, 45}), "你被门派以违反规定处罚不准吃荤，尚余45分钟"},
      {26, bytes({2}) + PackLong(700), "目前门派经费不足扣缴，请尽快汇款700钱补足"},
      {28, bytes({2}) + "Kin", "Kin已经收到2封警告函"},
      {31, PackLong(777) + bytes({5, 0}), "推举失败"},
      {34, PackLong(501) + PackWord(130), "恭贺Pal接掌北斗派门派"},
      {41, PackLong(501) + bytes({1}) + PackWord(6), "Pal同意你创派，目前累积票数：6"},
      {45, PackLong(501) + bytes({3}) + "Pal" + PackLong(8) + bytes({2}) + "Jo", "Jo已经被门派开除"},
      {47, PackLong(501) + PackLong(250), "Pal捐给门派250钱两"},
  };
  for (const Case& c : cases) {
    log->Notices.clear();
    stage.Dispatch(0xBF, std::string(1, static_cast<char>(c.sub)) + c.payload);
    // Stops the test if no note came, since back() on an empty vector is undefined.
    ASSERT_FALSE(Notes().empty()) << int(c.sub);
    // Looks at the last note alone; earlier ones from the same message would pass unseen.
    EXPECT_EQ(Notes().back(), c.note) << int(c.sub);
  }
  EXPECT_EQ(factions.HeadOf(kOwnSect), 501) << "sub-code 4 handed the head's place over";
  EXPECT_EQ(players.Find(1234)->Sect, 130);
  EXPECT_EQ(players.Find(501)->Sect, 0) << "sub-code 45 expelled Pal";
  // A dissolved own sect: the own player leaves it and the sect is gone; a
  // recalled head keeps the sect.
  players.Find(1234)->Sect = 130;
  // Sub-code 0x15 carries the sect and a reason byte. Reason 1 empties the head's place and keeps
  // the sect, while reason 2 below removes the sect itself.
  stage.Dispatch(0xBF, std::string("\x15", 1) + PackWord(130) + bytes({1}));
  EXPECT_EQ(Notes().back(), "掌门人被罢免成功");
  EXPECT_TRUE(factions.FindSect(130));
  EXPECT_EQ(factions.HeadOf(130), 0);
  stage.Dispatch(0xBF, std::string("\x15", 1) + PackWord(130) + bytes({2}));
  EXPECT_EQ(Notes().back(), "门派被解散，因为门派缴不出钱");
  EXPECT_FALSE(factions.FindSect(130));
  EXPECT_EQ(players.Find(1234)->Sect, 0);
  // The state bytes set the trainee and founded-before flags.
  stage.Dispatch(0xBF, std::string("\x24", 1) + bytes({1, 1, 0, 0}));
  EXPECT_EQ(factions.ApprenticeFlag, 1);
  EXPECT_EQ(factions.FoundedBefore, 1);
  // An empty fee message does nothing.
  log->Notices.clear();
  // The message ends right after its sub-code, without the byte and the amount that the case for
  // 26 above carries, so the handler must check the length before reading.
  stage.Dispatch(0xBF, std::string("\x1A", 1));
  EXPECT_TRUE(Notes().empty());
}

}  // namespace sect_command_test

namespace sect_command_test {

TEST_F(SectCommands, FoundingSupportAndTheSectNameQuestion) {
  // SetUp does not give the stage a sender, and the answers below have to go out through it.
  stage.Sender = &sender;
  // A player in view asks for support; the answer carries his id.
  stage.Dispatch(0xBF, std::string("\x26", 1) + PackLong(501));
  ASSERT_TRUE(countdown.Visible);
  EXPECT_EQ(countdown.Prompt, "Pal要求你要不要支持创派");
  // It waits 60 seconds, and shows them.
  EXPECT_EQ(countdown.Seconds, 60);
  EXPECT_EQ(countdown.CountdownShown, 1);
  ASSERT_TRUE(countdown.IntAnswer);
  // The player's id waits in IntKey until the answer: 501 goes out as F5 01 00 00, followed by 01
  // for the answer given.
  countdown.IntAnswer(1, countdown.IntKey);
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A1 20 F5 01 00 00 01"});
  // One out of view asks nothing.
  countdown.IntAnswer = nullptr;
  // The prompt still holds Pal's question; cleared, it shows whether the unknown id 4242 wrote a
  // new one.
  countdown.Prompt.clear();
  stage.Dispatch(0xBF, std::string("\x26", 1) + PackLong(4242));
  EXPECT_EQ(countdown.Prompt, "");
  // Nine votes refuse; ten ask for the name, typed in at most 8 bytes.
  stage.Dispatch(0xBF, std::string("\x27", 1) + PackWord(9));
  EXPECT_EQ(Notes().back(), "同意你的票数不足，无法创派");
  // The refusal must not leave a name prompt behind that could still be answered.
  EXPECT_FALSE(question.OnAnswer);
  stage.Dispatch(0xBF, std::string("\x27", 1) + PackWord(10));
  EXPECT_EQ(Notes().back(), "同意你的票数有10票，恭喜你可以创派了");
  EXPECT_EQ(question.Prompt, "请输入要创立门派的名字");
  EXPECT_EQ(question.Editor->MaxLength, 8);
  ASSERT_TRUE(question.OnAnswer);
  sent.clear();
  // The name goes out as bare bytes after A1 01, with no length in front.
  question.OnAnswer(true, "Iron");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A1 01 49 72 6F 6E"});
  // The answer puts the limit back to 16, or the next question using this editor would be cut at 8
  // bytes.
  EXPECT_EQ(question.Editor->MaxLength, 16);
}

TEST_F(SectCommands, TitlesOfPlayersInViewAndTheRoleStateByte) {
  // Builds one 13-byte record: four bytes of id, a length byte, and the text padded with zeros to
  // 8. The text must not exceed 8 bytes, as the unsigned padding count would wrap. Elder gets
  // three zeros, Disciple fills the field exactly.
  const auto title = [](int32_t id, const std::string& text) {
    return PackLong(static_cast<uint32_t>(id)) + std::string(1, static_cast<char>(text.size())) + text +
           std::string(8 - text.size(), '\0');
  };
  // Pal and me take their titles, the unknown id is passed over, the cut
  // record at the end is left out.
  stage.Dispatch(0xBF, std::string("\x32", 1) + title(501, "Elder") + title(9999, "Ghost") + title(1234, "Disciple") +
                           title(250, "Cut").substr(0, 12));
  EXPECT_EQ(players.Find(501)->GetSectTitle(), "Elder");
  EXPECT_EQ(players.Find(1234)->GetSectTitle(), "Disciple");
  // The record of 250 came with 12 of its 13 bytes, so it counts as incomplete and his title stays
  // empty.
  EXPECT_EQ(players.Find(250)->GetSectTitle(), "");
  stage.Dispatch(0xBF, std::string("\x24", 1) + org_test::Bytes({0, 1, 7, 3}));
  // The third and fourth state bytes land here: 7 and 3. They differ so that a swap would show.
  EXPECT_EQ(factions.SectStateC, 7);
  EXPECT_EQ(factions.RoleSectState, 3);
  // Sub-code 0x33 carries a single byte that replaces the role's sect state, 3 becoming 5.
  stage.Dispatch(0xBF, std::string("\x33\x05", 2));
  EXPECT_EQ(factions.RoleSectState, 5);
}

}  // namespace sect_command_test

namespace sect_command_test {

// The sect messages give the men in view their sect, by which the line over
// their heads shows it: a founder, a member who joins or leaves, the own
// player's sect given again, the members expelled; the own role's sect
// follows its own.
TEST_F(SectCommands, TheSectMessagesGiveTheMenInViewTheirSect) {
  factions.AddFaction(130, 501, "北斗派");
  // The man must exist before the reference below is taken, as FindMan's result is dereferenced at
  // once.
  ASSERT_GE(men.AddMan(501), 0);
  Tqm_Man& pal = *men.FindMan(501);
  Tqm_Man& own = *men.FindMan(1234);
  const auto bytes = [](std::initializer_list<int> b) { return org_test::Bytes(b); };
  // Sect 140 is not in the table yet; the founding message brings its name along, so both the man
  // and the player's record can take it.
  stage.Dispatch(0xBF, std::string("\x01", 1) + PackLong(501) + PackWord(140) + bytes({0}) + "天星派");
  EXPECT_EQ(pal.SchoolNo, 140) << "the founder";
  EXPECT_EQ(players.Find(501)->GetSectName(), "天星派");
  stage.Dispatch(0xBF, std::string("\x0A", 1) + PackLong(501) + PackWord(130));
  EXPECT_EQ(pal.SchoolNo, 130) << "a member who joins";
  stage.Dispatch(0xBF, std::string("\x0A", 1) + PackLong(1234) + PackWord(130));
  EXPECT_EQ(own.SchoolNo, 130);
  EXPECT_EQ(role.GetOwnSchool(), 130) << "the own role's sect";
  // Sect number 0 in the same message means leaving.
  stage.Dispatch(0xBF, std::string("\x0A", 1) + PackLong(1234) + PackWord(0));
  EXPECT_EQ(own.SchoolNo, 0) << "the own character leaves";
  EXPECT_EQ(role.GetOwnSchool(), 0);
  // This message names a sect and no player: it concerns the own player alone.
  stage.Dispatch(0xBF, std::string("\x16", 1) + PackWord(kOwnSect));
  EXPECT_EQ(own.SchoolNo, kOwnSect) << "the own sect given again";
  EXPECT_EQ(role.GetOwnSchool(), kOwnSect);
  stage.Dispatch(0xBF, std::string("\x2D", 1) + PackLong(501) + bytes({3}) + "Pal");
  EXPECT_EQ(pal.SchoolNo, 0) << "an expelled member";
  EXPECT_EQ(players.Find(501)->Sect, 0);
}

}  // namespace sect_command_test

namespace sect_command_test {

// A head recalled by his sect's own rule: only his record loses the sect, the
// members in view (the own player among them) keep theirs and their titles.
TEST_F(SectCommands, TheRecalledHeadAloneLeavesTheSect) {
  // The fixture names 999 as head in the sect table; the test gives him a player record so that
  // his leaving can be seen.
  test_support::AddPlayers(players, {{999, "Head"}});
  players.Find(999)->Sect = kOwnSect;
  players.Find(501)->Sect = kOwnSect;
  // Gives the own role its sect through a message, so that the later check on the role has a value
  // that could be lost.
  stage.Dispatch(0xBF, std::string("\x16", 1) + PackWord(kOwnSect));
  stage.Dispatch(0xBF, std::string("\x2A", 1) + PackLong(1234) + "Disciple");
  // Reason 6 is the recall by rule. As with reason 1 the sect stays in the table with no head.
  stage.Dispatch(0xBF, std::string("\x15", 1) + PackWord(kOwnSect) + org_test::Bytes({6}));
  EXPECT_EQ(players.Find(999)->Sect, 0) << "the head";
  EXPECT_EQ(players.Find(501)->Sect, kOwnSect);
  EXPECT_EQ(players.Find(1234)->Sect, kOwnSect);
  EXPECT_EQ(players.Find(1234)->GetSectTitle(), "Disciple");
  EXPECT_EQ(role.GetOwnSchool(), kOwnSect) << "the role keeps its sect";
  EXPECT_TRUE(factions.FindSect(kOwnSect));
  EXPECT_EQ(factions.HeadOf(kOwnSect), 0);
  EXPECT_EQ(OrgModule::Get().OwnSectId(), kOwnSect) << "the sect windows still see the own sect";
}

}  // namespace sect_command_test

namespace sect_command_test {

// A member given a sect the table does not hold: his record takes its number
// with no name, his man in view keeps the sect it shows.
TEST_F(SectCommands, ASectNotInTheTableChangesOnlyThePlayersRecord) {
  factions.AddFaction(130, 501, "北斗派");
  ASSERT_GE(men.AddMan(501), 0);
  Tqm_Man& pal = *men.FindMan(501);
  // Gives the man a known sect first, so the last check can tell a kept 130 from a value that was
  // never set.
  stage.Dispatch(0xBF, std::string("\x0A", 1) + PackLong(501) + PackWord(130));
  ASSERT_EQ(pal.SchoolNo, 130);
  // Number 555 was never added to the table, and this message brings no name for it. The record
  // takes the number anyway, so code reading a player's sect cannot count on finding it in the
  // table.
  stage.Dispatch(0xBF, std::string("\x0A", 1) + PackLong(501) + PackWord(555));
  EXPECT_EQ(players.Find(501)->Sect, 555);
  EXPECT_EQ(players.Find(501)->GetSectName(), "");
  EXPECT_EQ(pal.SchoolNo, 130);
}

}  // namespace sect_command_test
