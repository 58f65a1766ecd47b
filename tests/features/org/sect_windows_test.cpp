// The sect's status and member window (post assignment), rules and
// punishments window (the checks and what OK sends), feature points window
// and records window (the changes sent on closing), opened by the code 191
// answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/pets/pets_module.h"
#include "features/sea/drel_seasupply.h"
#include "gamedata/jail_scenes.h"
#include "graphics/qm_editor.h"
#include "sect_fixture.h"
#include "support/global_guard.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"
#include "support/views/sea_view.h"

namespace sect_windows_test {

// The base fixture without additions. The player is a plain member here until a test calls
// MakeHead, and that decides which window mode opens and whether closing sends anything.
class SectWindows : public sect_test::SectTest {};

using org_test::Field;
using sect_test::kOwnSect;

// A status answer: the record, the eight holder names, the members.
std::string StatusAnswer(const std::vector<std::string>& holders,
                         const std::vector<std::tuple<std::string, std::string, uint8_t>>& members) {
  // Of the 104 bytes only the sect's name at 40 is filled; the rest stays zero.
  std::string s(104, '\0');
  s.replace(40, 9, Field("青衫派", 8));
  // Eight names are written however many are given: missing ones are empty and a ninth would be
  // ignored. Without this padding the member count would be read from the wrong place.
  for (size_t i = 0; i < 8; ++i) s += Field(i < holders.size() ? holders[i] : "", 16);
  s += PackWord(static_cast<uint16_t>(members.size()));
  for (const auto& [name, title, formal] : members) s += Field(name, 16) + Field(title, 8) + std::string(1, static_cast<char>(formal));
  return s;
}

class SectMembers : public sect_test::SectTest {
 protected:
  // Opens the head's assignment window. MakeHead and SectPage 1 must come before the answer,
  // because the mode is chosen when the answer arrives. Kin and Pupil are added as players so that
  // their names can be turned into ids.
  void SetUp() override {
    SectTest::SetUp();
    MakeHead();
    commands.SectPage = 1;
    test_support::AddPlayers(players, {{321, "Kin"}, {322, "Pupil"}});
    // The ids match the names in the answer below: Pal, id 501, holds slots 0, 2 and 4, which is
    // already the limit of three.
    OwnSect().PostHolders = {501, 0, 501, 0, 501, 0, 0, 0};
    stage.Dispatch(0xBF, std::string("\x07", 1) +
                             StatusAnswer({"Pal", "", "Pal", "", "Pal"},
                                          {{"Pal", "长老", 1}, {"Kin", "", 1}, {"Pupil", "", 0}}));
  }
};

TEST_F(SectMembers, TheHeadAssignsHoldersWithinTheRules) {
  ASSERT_NE(OrgView().MyFactionMember(), nullptr);
  TDrel_MyFactionMember& w = *OrgView().MyFactionMember();
  ASSERT_EQ(w.Mode, 1);
  EXPECT_EQ(w.PostList[0], "位阶封号    Pal             ");
  EXPECT_EQ(w.MainList[2], "Pupil           (见习生)");
  struct Case {
    int32_t slot;
    const char* name;
    const char* note;
    int32_t id;  // the slot's id afterwards
  };
  // The cases share one window and build on each other. Slots 0 and 1 belong to one command, so
  // Pal is refused in slot 1 for being in slot 0; slot 7 is free of that rule and meets the limit
  // of three. Pupil is an apprentice and Nobody is not online. A refused name leaves the slot's id
  // at 0.
  for (const Case& c : {Case{1, "Pal", "同一指令不能同一个人", 0}, Case{7, "Pal", "一人最多只能有三项指令", 0},
                        Case{7, "Pupil", "不能设定见习生", 0}, Case{7, "Nobody", "此人不在线上", 0},
                        Case{7, "Kin", "", 321}, Case{0, "", "", 0}}) {
    log->Notices.clear();
    w.SelectedLine = c.slot;
    w.HolderAnswer(true, c.name);
    EXPECT_EQ(Notes(), *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{}) << c.slot << c.name;
    EXPECT_EQ(w.HolderIds[static_cast<size_t>(c.slot)], c.id) << c.slot << c.name;
  }
  EXPECT_EQ(w.PostList[0], "位阶封号" + std::string(4 + 16, ' ')) << "an empty name clears the slot";
  // The second slot of a command has no label, so 12 blanks stand where slot 0 has its 8 label
  // bytes and 4 blanks.
  EXPECT_EQ(w.PostList[7], std::string(12, ' ') + "Kin");
  w.OkClick();
  // The whole table goes out, not just the changes: eight ids of four bytes, low byte first. Slots
  // 2 and 4 still hold 501 (F5 01), slot 7 holds 321 (41 01), and the cleared slot 0 is zero.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A1 07 00 00 00 00 00 00 00 00 F5 01 00 00 00 00 00 00 F5 01 00 00 00 00 "
                                                "00 00 00 00 00 00 41 01 00 00"});
  EXPECT_EQ(OwnSect().PostHolders[7], 321u);
  EXPECT_EQ(Notes().back(), "权责分配设定完成");
  // OK closes the window, so w must not be used any more.
  EXPECT_EQ(OrgView().MyFactionMember(), nullptr);
}

// The lists' thumbs (24 x 20) go down to 313 at the last row, above the
// down arrows at 338: the post list of the head's window, the main list of
// the members' view.
TEST_F(SectMembers, TheThumbsStopAboveTheDownArrows) {
  // Presses the down arrow ten times, more than the lists here need, so the position must stop at
  // Count - Page. The first check makes sure that there is something to scroll; at 313 the thumb
  // of height 20 ends at 333, five above the arrow.
  const auto toTheEnd = [](TDrel_ScrollBar* bar) {
    ASSERT_GT(bar->Count, bar->Page);
    for (int i = 0; i < 10; ++i) bar->DownButton->MouseDown({}, 0, 0);
    EXPECT_EQ(bar->Position, bar->Count - bar->Page);
    EXPECT_EQ(bar->Thumb->Top, 313);
    EXPECT_LE(bar->Thumb->Top + bar->Thumb->Height, bar->DownButton->Top);
  };
  ASSERT_EQ(OrgView().MyFactionMember()->Mode, 1);
  toTheEnd(OrgView().MyFactionMember()->PostBar);
  OrgView().MyFactionMember()->CloseForm();
  // With another head the next answer opens the members' view, although SectPage is still 1. Its
  // main list has 13 rows: header, 8 posts, title and 3 members.
  OwnSect().Head = 999;
  stage.Dispatch(0xBF, std::string("\x07", 1) + StatusAnswer({}, {{"Pal", "", 1}, {"Kin", "", 1}, {"Pupil", "", 1}}));
  ASSERT_NE(OrgView().MyFactionMember(), nullptr);
  ASSERT_EQ(OrgView().MyFactionMember()->Mode, 2);
  toTheEnd(OrgView().MyFactionMember()->MainBar);
}

TEST_F(SectWindows, AShortStatusAnswerOpensTheViewWithWhatIsThere) {
  OrgView org;
  std::string cut = StatusAnswer({"Pal"}, {{"Pal", "", 1}, {"Kin", "", 1}});
  // A member takes 27 bytes, so 17 of the second remain. The count still says 2, but a record that
  // is not whole is left out.
  cut.resize(cut.size() - 10);  // the second member is cut short
  stage.Dispatch(0xBF, std::string("\x07", 1) + cut);
  ASSERT_NE(org.MyFactionMember(), nullptr);
  EXPECT_EQ(org.MyFactionMember()->Mode, 2);
  EXPECT_EQ(org.MyFactionMember()->Members.size(), 1u);
  EXPECT_EQ(org.MyFactionMember()->MainList.size(), 11u);  // header, 8 posts, title, one member
  org.MyFactionMember()->CloseForm();
  // A single byte of the status record is left. The window opens all the same, with an empty name
  // and no members.
  stage.Dispatch(0xBF, std::string("\x07\x05", 2));
  ASSERT_NE(org.MyFactionMember(), nullptr);
  EXPECT_EQ(org.MyFactionMember()->Members.size(), 0u);
  EXPECT_EQ(org.MyFactionMember()->Status.Name, "");
}

// ---- rules and punishments -------------------------------------------------------

class SectRules : public sect_test::SectTest {
 public:
  // Opens the window as the head and turns to the punishments. An empty block leaves the rows
  // unticked, so a test starts from a blank form. A failed assertion returns from this helper, not
  // from the test.
  void Open(const std::string& block) {
    MakeHead();
    stage.Dispatch(0xBF, std::string("\x06", 1) + block);
    ASSERT_NE(OrgView().FactionRule(), nullptr);
    OrgView().FactionRule()->PunishTabClick();
  }
  // Fills a row directly, without the questions for kind and time. Rows are numbered from 1, as in
  // the messages sent, and used as the index unchanged. A null bound leaves the field as it is,
  // which suits rows without a range. Public, because the cases of CheckPunishments call it
  // through a SectRules reference.
  void Row(int32_t row, uint8_t kind, uint8_t minutes, const char* low = nullptr, const char* high = nullptr) {
    TDrel_FactionRule& w = *OrgView().FactionRule();
    w.SetTicked(row, true);
    w.Rows[static_cast<size_t>(row)].Kind = kind;
    w.Rows[static_cast<size_t>(row)].Minutes = minutes;
    if (low) w.Fields[static_cast<size_t>(row)][0]->SetText(low);
    if (high) w.Fields[static_cast<size_t>(row)][1]->SetText(high);
  }
};

TEST_F(SectRules, CheckPunishmentsNamesTheFirstFault) {
  struct Case {
    const char* what;
    // A plain function pointer: the lambdas capture nothing and get the fixture as an argument.
    void (*fill)(SectRules&);
    const char* note;
  };
  // The values sit just past each limit: 251 for the PK bound of 250, 1000001 for the aura, -1001
  // for good and evil. Equal bounds are refused too, so the low one must be strictly smaller. The
  // last case shows that a leading minus is accepted where a trailing one is not.
  const std::vector<Case> cases{
      {"a ticked row without a kind", [](SectRules& t) { t.Row(2, 0, 0); }, "请选择处罚的项目"},
      {"PK range equal", [](SectRules& t) { t.Row(1, 2, 5, "10", "10"); }, "左边的范围数值不能大于或等于右边数值"},
      {"PK above 250", [](SectRules& t) { t.Row(1, 2, 5, "10", "251"); }, "PK值不能大于250"},
      {"PK high empty", [](SectRules& t) { t.Row(1, 2, 5, "10", ""); }, "处罚范围不能空白"},
      {"evil aura above a million", [](SectRules& t) { t.Row(4, 3, 5, "1", "1000001"); }, "煞气数值不能大于1百万"},
      {"good-evil low below -1000", [](SectRules& t) { t.Row(5, 2, 5, "-1001", "5"); }, "善恶值范围在-1000与1000之间"},
      {"good-evil with a trailing minus", [](SectRules& t) { t.Row(5, 2, 5, "5-", "9"); }, "善恶数值不对"},
      {"good-evil -5 to 5", [](SectRules& t) { t.Row(5, 2, 5, "-5", "5"); }, ""},
  };
  for (const Case& c : cases) {
    // A new window for each case, closed at its end, so no tick or bound reaches the next case.
    Open(std::string());
    c.fill(*this);
    log->Notices.clear();
    // The check returns true exactly in the case without a note; otherwise one note is given, even
    // if further rows were wrong.
    EXPECT_EQ(OrgView().FactionRule()->CheckPunishments(), !*c.note) << c.what;
    EXPECT_EQ(Notes(), *c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{}) << c.what;
    OrgView().FactionRule()->CloseClick();
  }
}

// The PK row's fields are number fields: a click on one, with the ship
// supplies window open, checks the supplies row being typed; the good-evil
// row's fields are plain text.
TEST_F(SectRules, APKFieldClickChecksTheOpenSupplyRow) {
  for (const auto& [row, checked] : {std::pair{1, true}, {5, false}}) {
    SCOPED_TRACE(row);
    Open(std::string());
    OpenSeaSupply(2, std::string(1, '\x01') + PackWord(300) + PackWord(250));
    ASSERT_NE(SeaView().SeaSupply(), nullptr);
    Tqm_Editor& food = *SeaView().SeaSupply()->Editors[1];
    // The click makes this row the one being typed; the 400 set next is then an entry that has not
    // been checked yet.
    food.MouseDown({}, 5, 5);
    food.SetText("400");
    for (Tqm_Editor* field : OrgView().FactionRule()->Fields[static_cast<size_t>(row)]) field->MouseDown({}, 5, 5);
    // The PK row's click brings the 400 back to 300, the first word of the supplies answer. The
    // good-evil row's click leaves 400 standing.
    EXPECT_EQ(food.Text, checked ? "300" : "400");
    CloseSeaSupply();
    OrgView().FactionRule()->CloseClick();
  }
}

// The head types the ranges of rows 1, 4 and 5 in red.
TEST_F(SectRules, TheRangeFieldsAreDrawnInRed) {
  std::string block(1570, '\0');
  // Row r starts at 1515 + 11 * (r - 1): row 1 at 1515, row 4 at 1548 and row 5 at 1559, which
  // ends exactly at 1570. The low bound -40 passes through an unsigned long and must come back
  // signed.
  for (const auto& [row, low, high] : {std::tuple{1, 10, 200}, {4, 3000, 90000}, {5, -40, 700}})
    block.replace(1515 + 11 * static_cast<size_t>(row - 1), 11,
                  std::string(1, '\x01') + PackLong(static_cast<uint32_t>(low)) + PackLong(static_cast<uint32_t>(high)) +
                      std::string("\x02\x1E", 2));
  Open(block);
  // Drops the calls recorded while opening, so that the texts found belong to this one Draw.
  canvas.calls.clear();
  OrgView().FactionRule()->Draw(handler);
  std::vector<std::string> red;
  for (const auto& call : canvas.calls)
    if (call.what == "text" && call.textColor == 0xF800) red.push_back(call.text);
  for (const char* value : {"10", "200", "3000", "90000", "-40", "700"})
    EXPECT_NE(std::find(red.begin(), red.end(), value), red.end()) << value;
}

TEST_F(SectRules, OkSendsUnusedRowsOneByOneThenTheUsedOnes) {
  Open(std::string());
  Row(1, 2, 30, "10", "20");
  Row(3, 3, 120);
  OrgView().FactionRule()->OkClick();
  // Rows 2, 4 and 5 are unused and go out as A1 04 with their number. Then one A1 03 carries the
  // used rows, 12 bytes each: number, tick, low, high, kind, minutes. Row 1 has 10 (0A), 20 (14),
  // kind 2 and 30 minutes (1E); row 3 has no range, kind 3 and 120 minutes (78).
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"A1 04 02", "A1 04 04", "A1 04 05",
                                                 "A1 03 01 01 0A 00 00 00 14 00 00 00 02 1E "
                                                 "03 01 00 00 00 00 00 00 00 00 03 78"}));
  EXPECT_EQ(Notes(), std::vector<std::string>{"设定处罚成功"});
  // A row ticked without a kind sends nothing.
  sent.clear();
  Row(2, 0, 0);
  // The check comes before the sending, so one bad row also holds back the messages for the unused
  // and the correct rows.
  OrgView().FactionRule()->OkClick();
  EXPECT_TRUE(sent.empty());
}

TEST_F(SectRules, RulesAreCutIntoTwoLinesAndOnlyChangedOnesAreSent) {
  OrgView org;
  std::string block(1570, '\0');
  const std::string sixty(60, 'a');
  // Rule n starts at 101 * (n - 1), so rule 3 is at 202 and rule 12 at 1111. A Field has one byte
  // more than its text size, hence 61 and 6 bytes.
  block.replace(202, 61, Field(sixty, 60));                       // rule 3
  block.replace(1111, 1 + 5, Field("guard", 5));                  // rule 12
  Open(block);
  // The first line takes 49 bytes of the text after the number, and the other 11 go to the second
  // line.
  EXPECT_EQ(org.FactionRule()->Lines[3].first, "3." + sixty.substr(0, 49));
  EXPECT_EQ(org.FactionRule()->Lines[3].second, sixty.substr(49));
  // OkClick acts on the tab in front, and Open has left the punishments there.
  org.FactionRule()->RulesTabClick();
  org.FactionRule()->OkClick();
  EXPECT_TRUE(sent.empty()) << "nothing edited";
  org.FactionRule()->RuleEdited(true, "12.keep");
  org.FactionRule()->OkClick();
  // The typed number is split off: rule 12 (0C), length 4, then "keep". The untouched rule 3 is
  // not sent.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A1 02 0C 04 6B 65 65 70"});
  EXPECT_EQ(Notes(), std::vector<std::string>{"修定成功"});
}

TEST_F(SectRules, TheTimeOfAKindStaysWithinItsBounds) {
  OrgView org;
  Open(std::string());
  org.FactionRule()->SetTicked(2, true);
  org.FactionRule()->AddPunishClick(2);
  // The list of kinds counts from 0, so entry 1 is kind 2.
  org.FactionRule()->AskPunishTime(1);  // kind 2
  // 121 is one above the bound: nothing is stored, and the rules window does not get the input
  // back until 120 has been accepted.
  org.FactionRule()->PunishTimeAnswer(true, 121);
  EXPECT_EQ(org.FactionRule()->Rows[2].Minutes, 0);
  EXPECT_NE(handler.ModalRoot, org.FactionRule());
  org.FactionRule()->PunishTimeAnswer(true, 120);
  EXPECT_EQ(org.FactionRule()->Rows[2].Kind, 2);
  EXPECT_EQ(org.FactionRule()->Rows[2].Minutes, 120);
  EXPECT_EQ(handler.ModalRoot, org.FactionRule());
  // Row 4 was not ticked, so its click gives a note and asks nothing.
  org.FactionRule()->AddPunishClick(4);
  EXPECT_EQ(Notes(), std::vector<std::string>{"请先勾选此处罚"});
}

// ---- feature points --------------------------------------------------------------

TEST_F(SectWindows, FeaturePointsRaiseAndLowerWithinTheReceivedValues) {
  // The first byte is the number of free points; ten signed words with the features follow.
  std::string payload(1, '\x02');
  for (int16_t v : {-50, -50, -30, 0, 0, 0, 0, 0, 0, 7}) payload += PackWord(static_cast<uint16_t>(v));
  stage.Dispatch(0xBF, std::string("\x14", 1) + payload);
  ASSERT_NE(OrgView().MyFactionFeature(), nullptr);
  TDrel_MyFactionFeature& w = *OrgView().MyFactionFeature();
  EXPECT_FALSE(w.MinusButtons[2]->Visible);
  w.PlusClick(3);
  // This spends the second and last point, so the plus buttons of all features disappear. Clicks
  // count from 1 and Values from 0: feature 3 is Values[2], which goes from -30 to -28.
  w.PlusClick(3);
  EXPECT_EQ(w.Values[2], -28);
  EXPECT_EQ(w.Colours[2], 0xF800);
  for (auto* b : w.PlusButtons) EXPECT_FALSE(b->Visible);
  EXPECT_TRUE(w.MinusButtons[2]->Visible);
  // Gives one point back, leaving -29, and with a free point the plus buttons return.
  w.MinusClick(3);
  EXPECT_TRUE(w.PlusButtons[0]->Visible);
  w.MinusClick(1);  // never below what was received
  EXPECT_EQ(w.Values[0], -50);
  w.OkClick();
  // After A1 14 comes the one point left, then the ten values as words; E3 FF is -29.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A1 14 01 CE FF CE FF E3 FF 00 00 00 00 00 00 00 00 00 00 00 00 07 00"});
  EXPECT_EQ(OrgView().MyFactionFeature(), nullptr);
}

TEST_F(SectWindows, TheFounderGetsTheTemplateAndPaysTheFee) {
  // The role has exactly the amount that is taken, so the money ends at 0 and no note appears.
  role.FMoney = 4000000;
  stage.Dispatch(0xBF, std::string("\x01", 1) + PackLong(1234) + PackWord(130) + std::string("\x09", 1) + "新派");
  ASSERT_NE(OrgView().MyFactionFeature(), nullptr);
  EXPECT_EQ(role.FMoney, 0u);
  // The answer carries the head's id, the sect's number and its name, but no points or features;
  // those come from the client's own template.
  EXPECT_EQ(OrgView().MyFactionFeature()->Points, 10);
  EXPECT_EQ(OrgView().MyFactionFeature()->Values[0], 20);
  EXPECT_EQ(OrgView().MyFactionFeature()->Values[1], -50);
  EXPECT_EQ(factions.NameOf(130), "新派");
  EXPECT_EQ(factions.HeadOf(130), 1234);
  EXPECT_TRUE(Notes().empty());
}

// ---- records ---------------------------------------------------------------------

std::string NoteRecord(const std::string& title, const std::string& text) {
  std::string title16 = title;
  // Titles have a fixed 16 bytes, so a longer one is cut and a shorter one padded with blanks; the
  // text starts right behind.
  title16.resize(16, ' ');
  return Field(title16 + text, 116);
}

TEST_F(SectWindows, RecordsSendOnlyTheChangedNotesWhenTheHeadCloses) {
  MakeHead();
  std::string block = NoteRecord("Rally", "dawn") + NoteRecord("", "") + NoteRecord("Old", "same");
  for (int i = 3; i < 15; ++i) block += NoteRecord("", "");
  stage.Dispatch(0xBF, std::string("\x1B", 1) + block);
  ASSERT_NE(OrgView().MyFactionRecord(), nullptr);
  TDrel_MyFactionRecord& w = *OrgView().MyFactionRecord();
  EXPECT_EQ(w.Titles[1], "新记事");
  EXPECT_EQ(w.Texts[0], "dawn");
  // The default title given to empty notes does not count as a change.
  EXPECT_EQ(w.BuildChanges(), "");
  // Note 2 gets a title and a text; note 3's text is edited back to itself.
  w.Select(1);
  w.TitleAnswer(true, "Plan");
  ASSERT_NE(w.Editor, nullptr);
  w.Editor->Memo->Lines = {" go "};
  // The memo keeps the line being typed in CurLine besides Lines, so both are set to the same
  // text.
  w.Editor->Memo->CurRow = 0;
  w.Editor->Memo->CurLine = " go ";
  w.Editor->OkClick();
  w.Select(2);
  // A note counts as changed by comparing its contents, not by having been selected or written to,
  // so this one is not sent.
  w.Texts[2] = "same";
  w.CloseForm();
  // Note 2 is numbered from 1, followed by the length 0x12, which is 18: the title padded to 16
  // bytes and "go", with its outer blanks removed.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A1 19 02 12 50 6C 61 6E 20 20 20 20 20 20 20 20 20 20 20 20 67 6F"});
  EXPECT_EQ(OrgView().MyFactionRecord(), nullptr);
}

TEST_F(SectWindows, RecordsOfAMemberAndShortBlocks) {
  OrgView org;
  // Twenty bytes are the length byte, the 16 of the title and 3 of the text, so "daw" remains
  // although the length byte promises more.
  stage.Dispatch(0xBF, std::string("\x1B", 1) + NoteRecord("Rally", "dawn").substr(0, 20));
  ASSERT_NE(org.MyFactionRecord(), nullptr);
  // The first record is cut inside its text: what is there is read.
  EXPECT_EQ(org.MyFactionRecord()->Titles[0], "Rally");
  EXPECT_EQ(org.MyFactionRecord()->Texts[0], "daw");
  EXPECT_EQ(org.MyFactionRecord()->Titles[14], "新记事");
  org.MyFactionRecord()->Texts[0] = "changed";
  org.MyFactionRecord()->CloseForm();
  EXPECT_TRUE(sent.empty()) << "a member's closing sends nothing";
  // 100 bytes of double-byte text show as lines of 32, 32, 32 and 4 bytes;
  // 100 single bytes as 31, 31, 31 and 7.
  org.EnsureMyFactionRecord();
  std::string wide;
  for (int i = 0; i < 50; ++i) wide += "门";
  // The last case is the exception: 32 single bytes stay on one line, while a longer text of
  // single bytes is cut at 31.
  for (const auto& [text, sizes] : std::vector<std::pair<std::string, std::vector<size_t>>>{
           {wide, {32, 32, 32, 4}}, {std::string(100, 'x'), {31, 31, 31, 7}}, {std::string(32, 'x'), {32}}}) {
    org.MyFactionRecord()->SetTextLines(text);
    std::vector<size_t> got;
    for (const std::string& line : org.MyFactionRecord()->TextLines) got.push_back(line.size());
    EXPECT_EQ(got, sizes);
  }
}

// ---- the jail list ---------------------------------------------------------------

TEST(JailList, ScenesAndReleaseTimes) {
  EXPECT_TRUE(gamedata::IsJailScene(3504));
  // SectJailScene below gives 1520 and 6203 for sects 13 and 14, yet IsJailScene says no to both;
  // one answer cannot stand in for the other.
  EXPECT_FALSE(gamedata::IsJailScene(1520));
  EXPECT_FALSE(gamedata::IsJailScene(6203));
  struct Case {
    int32_t sect, scene;
  };
  // Some sects give -1 and others 0, and callers have to keep the two apart: 37 gives -1 but 38
  // gives 0, and 55 gives -1 but 56 gives 0.
  for (const Case& c : {Case{10, 2446}, Case{13, 1520}, Case{14, 6203}, Case{17, -1}, Case{21, 10333},
                        Case{22, 6121}, Case{27, 6122}, Case{36, 5102}, Case{37, -1}, Case{38, 0}, Case{51, 0},
                        Case{52, -1}, Case{55, -1}, Case{56, 0}, Case{9, 0}})
    EXPECT_EQ(gamedata::SectJailScene(c.sect), c.scene) << c.sect;
  // A year has 12 * 30 * 96 = 34560 quarters and the text leaves the year out, so 34559 is the
  // last quarter of the twelfth month and 34560 reads like 0 again.
  EXPECT_EQ(Trf_PureListForm::ReleaseTimeText(0), " 1月 1日子时0刻");
  EXPECT_EQ(Trf_PureListForm::ReleaseTimeText(34559), "12月30日亥时7刻");
  EXPECT_EQ(Trf_PureListForm::ReleaseTimeText(34560), " 1月 1日子时0刻");
}

TEST_F(SectWindows, TheRescuePaysForThePrisonerAskedAbout) {
  PetsView().EnsurePureListForm();
  PetsView().PureListForm()->JailScene = 3504;
  // The length is given because the zero bytes would otherwise end the literal after its first
  // byte.
  std::string list("\x01\x00\x00", 3);
  for (uint32_t id : {501u, 777u}) list += PackLong(id) + PackLong(96);
  stage.Dispatch(0xAF, list);
  ASSERT_EQ(PetsView().PureListForm()->EntryCount, 2);
  EXPECT_EQ(PetsView().PureListForm()->Names[0], "Pal");
  // The first row is asked about; the list changes under the question
  // (another prisoner in that row, the selection kept) before the answer.
  PetsView().PureListForm()->MouseDown({}, PetsView().PureListForm()->Left + 20,
                                            PetsView().PureListForm()->Top + 82);
  ASSERT_TRUE(yesNo.Visible);
  // After the swap the selected row holds prisoner 777. The answer must still pay for 501, so the
  // id has to be kept from the moment of the question and not read from the row again.
  std::swap(PetsView().PureListForm()->Entries[0], PetsView().PureListForm()->Entries[1]);
  EXPECT_EQ(PetsView().PureListForm()->Selected, 0);
  yesNo.Confirm();
  // 8B 02, the scene 3504 (B0 0D) and the id 501 (F5 01 00 00).
  EXPECT_EQ(SentHex(), std::vector<std::string>{"8B 02 B0 0D F5 01 00 00"});
  EXPECT_EQ(PetsView().PureListForm()->RescuedName, "Pal");
  // The result for a prisoner out of view names the one paid for.
  sent.clear();
  // The result names 9999, a player who is not in view, so the note falls back on RescuedName. The
  // list is then asked for again with 8B 01 and the scene.
  stage.Dispatch(0xAF, std::string("\x02\x00\x00", 3) + PackLong(9999) + std::string("\x03", 1));
  EXPECT_EQ(Notes().back(), "Pal不在线上，救人失败！");
  EXPECT_EQ(SentHex(), std::vector<std::string>{"8B 01 B0 0D"});
  // An empty list hides the window and says so.
  stage.Dispatch(0xAF, std::string("\x01\x00\x00", 3));
  EXPECT_EQ(Notes().back(), "目前无任何人在监狱里...");
}


TEST_F(SectWindows, TheEscapeTestRefusesAnOwnTimeFarAhead) {
  PetsModule::Get().OpenJailList(3, nullptr);  // the escape's list, no jail asked for
  const uint32_t now = 5000;
  // Sets the game clock for this test; the old value comes back when the guard leaves its scope.
  test_support::ScopedGlobal clock(qm_NowTime, now);
  struct Case {
    uint32_t ownTime;
    bool refused;
  } cases[] = {{now + 97, true}, {now + 96, false}, {now - 10, false}};
  // The limit is 96 past the clock: 5097 is refused, while 5096 and a time already past are not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownTime);
    log->Notices.clear();
    std::string list("\x01\x00\x00", 3);
    // The player's own entry is the second one, 1234. The entry of 501 lies at 10000, far beyond
    // the limit, and must not cause a refusal.
    list += PackLong(501) + PackLong(now + 5000) + PackLong(1234) + PackLong(c.ownTime);
    stage.Dispatch(0xAF, list);
    // Notes may be empty when nothing is refused, so that is tested before the last one is read.
    const bool noted = !Notes().empty() && Notes().back() == "玩家监禁时间大于三天不能逃狱";
    EXPECT_EQ(noted, c.refused);
    EXPECT_FALSE(PetsView().PureListForm()->Visible) << "the escape mode shows no list";
  }
}

}  // namespace sect_windows_test
