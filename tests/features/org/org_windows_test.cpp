// The organisation windows: the rank view's tree and buttons, the rules'
// lines, pages, editing and the rules request, the rank and title editor,
// the invitation's record and the members on line.
#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/org/qm_askjoinorgform.h"
#include "features/org/qm_orgrankform.h"
#include "features/org/qm_orgruleform.h"
#include "features/org/qm_vieworgrankform.h"
#include "org_fixture.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "support/views/org_view.h"
#include "ui/qm_controlform.h"
#include "world/social_hooks.h"

namespace org_windows_test {

using org_test::OrgTest;

using test_support::Hex;

// Packs one member as the rank view and the list of members on line read it: length byte and name,
// rank byte, then length byte and title. An empty title still costs its zero length byte, so
// Entry("Two", 2, "") is six bytes.
std::string Entry(const std::string& name, uint8_t rank, const std::string& title) {
  return std::string(1, static_cast<char>(name.size())) + name + std::string(1, static_cast<char>(rank)) +
         std::string(1, static_cast<char>(title.size())) + title;
}
// Packs one rule: number byte, length byte, text. The number is not checked here, so tests can
// also build rules numbered 0 or 16. The length has one byte, which holds at most 255.
std::string Rule(uint8_t number, const std::string& text) {
  return std::string(1, static_cast<char>(number)) + std::string(1, static_cast<char>(text.size())) + text;
}

class OrgWindowsTest : public OrgTest {
 protected:
  // The base set-up goes first, since it puts the role and the organisation manager into the
  // globals. The own role, id 1234, is then made a rank 1 member of organisation 7, so each test
  // starts as leader unless it lowers that rank.
  void SetUp() override {
    OrgTest::SetUp();
    role.SetOwnOrgId(7);
    Tqm_Organization* org = orgs.Items(orgs.AddSlot(7));
    org->Name = "GreenHall";
    org->Members[0] = {1234, 1};
    org->Members[1] = {501, 2};
  }
  // The windows go before the base fixture takes down the window manager and the log. Many tests
  // have already closed their window, so these calls also run with none open.
  void TearDown() override {
    OrgView().FreeViewOrgRankForm();
    OrgView().FreeOrgRuleForm();
    OrgView().FreeOrgRankForm();
    OrgView().FreeAskJoinOrgForm();
    OrgView().FreeOrgManOnLine();
    OrgTest::TearDown();
  }
  // Gives the own role rank 3. The one test that uses it calls it before opening the rule window,
  // whose IsLeader is then 0.
  void NotLeader() { orgs.FindOrg(7)->Members[0] = {1234, 3}; }
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const auto& m : sent) out.push_back(Hex(m));
    return out;
  }
  // The window's result: the last (accepted, text) handed over.
  std::vector<std::pair<bool, std::string>> results;
  // The callback holds this fixture and appends to results, so a test that loops over cases
  // empties results itself, and a second call from one window would show as an extra entry.
  std::function<void(bool, const std::string&)> Record() {
    return [this](bool ok, const std::string& text) { results.emplace_back(ok, text); };
  }
};

// ---- the rank view ---------------------------------------------------------------

TEST_F(OrgWindowsTest, RankViewPlacesMembersByRankInMessageOrder) {
  // Nine whole entries and a tenth that promises five bytes but has two. Rank 1 goes to label 1,
  // rank 2 starts at label 2 and rank 4 at label 8. The last literal is written in two pieces
  // because a and b are hex digits and would otherwise be read into the \x05 escape.
  const std::string payload = Entry("Boss", 1, "Chief") + Entry("abcdef", 2, "") + Entry("Two", 2, "") +
                              Entry("Five", 5, "") + Entry(std::string(16, 'x'), 4, "t") + Entry("r4b", 4, "") +
                              Entry("r4c", 4, "") + Entry("r4d", 4, "") + Entry("r4e", 4, "") +
                              std::string("\x05" "ab", 3);  // an entry cut short ends the list
  Tqm_ViewOrgRankForm& form = OrgView().EnsureViewOrgRankForm();
  form.Figure2 = 1234567890123;
  form.Open(payload, Record());
  form.RefreshLabels();
  std::vector<std::string> captions;
  for (int i = 1; i <= 15; ++i) captions.push_back(form.MemberLabels[static_cast<size_t>(i)]->Caption);
  const std::string six(6, ' '), seven(7, ' ');
  // Names are centred in 16 columns with (17 - length) / 2 blanks in front: 4 letters give 6, 6
  // give 5, 3 give 7, and 16 give none.
  EXPECT_EQ(captions, (std::vector<std::string>{six + "Boss", "     abcdef", seven + "Two", "", "", "", "",
                                                std::string(16, 'x'), seven + "r4b", seven + "r4c", seven + "r4d",
                                                seven + "r4e", "", "", ""}));
  EXPECT_EQ(form.MemberLabels[1]->Hint, "Chief");
  EXPECT_EQ(form.Members[4].Rank, 5);  // kept, never shown
  // Members counts from 1 here, so the nine whole entries fill 1 to 9 and the cut one must leave
  // slot 10 empty.
  EXPECT_TRUE(form.Members[10].Name.empty());
  EXPECT_EQ(form.FigureLabels[1]->Left, 511);
  // A caption 72 wide, centred in a field 144 wide that starts at 266, begins at 302.
  EXPECT_EQ(form.NameLabel->Left, 266 + (144 - 72) / 2);
  EXPECT_TRUE(handler.Modal);
}

TEST_F(OrgWindowsTest, RankViewButtonsHandOverTheChoiceAndSendTheStateFlag) {
  struct Case {
    const char* what;
    bool leader;
    void (Tqm_ViewOrgRankForm::*click)();
    std::pair<bool, std::string> result;
    std::vector<std::string> sent;
    bool note;
  };
  // Going on to the rules sends nothing. The other three ways out send 24 05 01, even when the
  // rank editor is refused. That refusal hands over the same (false, "") as a plain close, and
  // only the note tells them apart.
  const std::vector<Case> cases = {
      {"rules", true, &Tqm_ViewOrgRankForm::ViewRuleClick, {true, "ViewRule"}, {}, false},
      {"rank editor", true, &Tqm_ViewOrgRankForm::ChangeRankClick, {true, "ChangeRank"}, {"24 05 01"}, false},
      {"rank editor, not rank 1", false, &Tqm_ViewOrgRankForm::ChangeRankClick, {false, ""}, {"24 05 01"}, true},
      {"close", true, &Tqm_ViewOrgRankForm::CloseClick, {false, ""}, {"24 05 01"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one fixture, so the rank is written anew on each pass and the results,
    // packets and notes of the pass before are emptied.
    orgs.FindOrg(7)->Members[0] = {1234, c.leader ? 1u : 3u};
    results.clear();
    sent.clear();
    log->Notices.clear();
    Tqm_ViewOrgRankForm& form = OrgView().EnsureViewOrgRankForm();
    form.Open("", Record());
    (form.*c.click)();
    // The click has closed the window, so from here the checks ask OrgView and the window manager
    // and no longer touch the form reference.
    EXPECT_EQ(OrgView().ViewOrgRankForm(), nullptr);
    EXPECT_FALSE(handler.Modal);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.result);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(Notes(), c.note ? std::vector<std::string>{"第一位阶才能修改"} : std::vector<std::string>{});
  }
}

TEST_F(OrgWindowsTest, RankViewAsksForTheFeedingAmountOnlyForAHeadquartersHolder) {
  struct Case {
    const char* what;
    std::array<uint16_t, 8> holders;
    uint16_t seaOrg;
    int32_t seaValue;
    std::vector<std::string> sent;
    uint8_t feeding;
  };
  // Organisation 7 stands in two holder slots in the first case, yet 21 is sent only once. The sea
  // headquarters asks with A6 04 only while its value is -1; a known value such as 40 needs no
  // request. Neither sea case turns the feeding display on.
  const std::vector<Case> cases = {
      {"second holder", {3, 7, 7, 0, 0, 0, 0, 0}, 0, -1, {"21"}, 1},
      {"no holder", {3, 0, 0, 0, 0, 0, 0, 0}, 0, -1, {}, 0},
      {"sea headquarters, value unknown", {}, 7, -1, {"A6 04"}, 0},
      {"sea headquarters, value known", {}, 7, 40, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sent.clear();
    orgs.HqHolders = c.holders;
    orgs.SeaHqOrgId = c.seaOrg;
    // This form is a local and not the one OrgView owns, so each case starts with fresh flags and
    // nothing has to be closed.
    Tqm_ViewOrgRankForm form;
    form.FeedingAmount = [] { return 250; };
    form.SendOpeningRequests(c.seaValue);
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(form.ShowFeeding, c.feeding);
    canvas.calls.clear();
    form.RefreshLabels();
    // Stays false when no text 250 is drawn at all, so the comparison below also proves that the
    // amount is absent in the other three cases.
    bool amountDrawn = false;
    for (const auto& t : canvas.Of("text"))
      if (t.text == "250") amountDrawn = t.x == 688 - 24 && t.textColor == 0x07E0 && t.backColor == 0xF800;
    EXPECT_EQ(amountDrawn, c.feeding == 1);
  }
}

// ---- the rules ------------------------------------------------------------------------

TEST(OrgRuleText, SplitsIntoTwoLinesNeverHalfACharacter) {
  const std::string wide = "\xB0\xA1";  // one double-byte character
  struct Case {
    std::string text;
    size_t line1, line2;
  };
  const std::vector<Case> cases = {
      {std::string(49, 'a'), 49, 0},
      {std::string(50, 'a'), 49, 1},
      {std::string(48, 'a') + wide, 50, 0},
      {std::string(47, 'a') + wide + "b", 49, 1},
      {std::string(100, 'a'), 49, 51},
      {std::string(101, 'a'), 49, 51},
      {std::string(300, 'a'), 49, 51},
      {std::string(47, 'a') + wide + std::string(60, 'b'), 49, 51},
      {std::string(48, 'a') + wide + std::string(60, 'b'), 50, 50},
      {std::string(49, 'a') + std::string(50, 'b') + wide, 49, 50},
  };
  for (const Case& c : cases) {
    const auto [l1, l2] = org_rules::SplitRuleText(c.text);
    EXPECT_EQ(l1.size(), c.line1) << c.text.size();
    EXPECT_EQ(l2.size(), c.line2) << c.text.size();
    // The two lines joined are a plain prefix of the text: nothing is lost or added at the break,
    // only what lies past the limit goes.
    EXPECT_EQ(l1 + l2, c.text.substr(0, c.line1 + c.line2));
  }
  using Lines = std::vector<size_t>;
  // A rest of up to 30 bytes stays one line; a longer one is cut at 29, or at 30 if 29 would halve
  // a character. So 61 gives 29, then 29 of the remaining 32, then 3. With 28 letters and a wide
  // character the first line takes 30 and leaves the c.
  const std::vector<std::pair<std::string, Lines>> memo = {
      {std::string(30, 'a'), {30}}, {std::string(61, 'a'), {29, 29, 3}}, {std::string(28, 'a') + wide + "c", {30, 1}}};
  for (const auto& [body, sizes] : memo) {
    Lines got;
    for (const auto& line : org_rules::CutMemoLines(body)) got.push_back(line.size());
    EXPECT_EQ(got, sizes) << body.size();
  }
  // Here the cut moves down: the character on bytes 100 and 101 does not fit into 100, so 99
  // remain. The first line of a rule moves up by one byte instead.
  EXPECT_EQ(CutAtCharacter(std::string(99, 'a') + wide, 100), std::string(99, 'a'));
}

TEST_F(OrgWindowsTest, RulesFillEveryNumberAndSkipNumbersOutOfRange) {
  Tqm_OrgRuleForm& form = OrgView().EnsureOrgRuleForm();
  // Rule 7 comes after the numbers 0 and 16, so it is found only if their texts are skipped by
  // length as well. The last entry claims 32 bytes for rule 9 but has one, and row 9 stays bare.
  form.Open(Rule(1, "Be kind") + Rule(0, "zero") + Rule(16, "sixteen") + Rule(7, "Share") + std::string("\x09\x20x", 3),
            Record());
  for (int r = 1; r <= 15; ++r) {
    // A row without text still shows its number and dot.
    const std::string expected = r == 1 ? "1.Be kind" : r == 7 ? "7.Share" : std::to_string(r) + ".";
    EXPECT_EQ(form.Rules[static_cast<size_t>(r)].first, expected) << r;
    EXPECT_EQ(form.Rules[static_cast<size_t>(r)].second, "");
  }
  EXPECT_EQ(form.IsLeader, 1);
  EXPECT_TRUE(handler.Modal);
}

TEST_F(OrgWindowsTest, RulePagesAndSecondLinesAreIndented) {
  Tqm_OrgRuleForm& form = OrgView().EnsureOrgRuleForm();
  form.Open(Rule(9, std::string(60, 'n')) + Rule(12, std::string(60, 't')), Record());
  // Previous and next button for the pages starting at rules 1, 6 and 11. The loop clicks next
  // three times, so the last click falls on the last page and must leave FirstRule at 11.
  const std::vector<std::pair<bool, bool>> pages = {{false, true}, {true, true}, {true, false}};
  std::vector<std::string> secondLines;
  for (size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE(page);
    canvas.calls.clear();
    Frame();
    EXPECT_EQ(form.PrevButton->Visible, pages[page].first);
    EXPECT_EQ(form.NextButton->Visible, pages[page].second);
    // Every text of all three pages is gathered here, first lines included; the later search picks
    // out the two wanted.
    for (const auto& t : canvas.Of("text")) {
      secondLines.push_back(t.text);
    }
    form.NextPageClick();
  }
  EXPECT_EQ(form.FirstRule, 11);
  const auto drawn = [&](const std::string& text) {
    return std::find(secondLines.begin(), secondLines.end(), text) != secondLines.end();
  };
  // The number and dot count towards the first line's 49 bytes. "9." leaves room for 47 of the 60
  // letters, so 13 go below; "12." leaves 46, so 14 go below. The blanks match the width of the
  // number and dot.
  EXPECT_TRUE(drawn("  " + std::string(13, 'n')));   // rule 9: two blanks
  EXPECT_TRUE(drawn("   " + std::string(14, 't')));  // rule 12: three
  form.PrevPageClick();
  EXPECT_EQ(form.FirstRule, 6);
}

TEST_F(OrgWindowsTest, EditingARuleSendsAllFifteenRulesWhenTheWindowIsLeft) {
  Tqm_OrgRuleForm& form = OrgView().EnsureOrgRuleForm();
  form.Open(Rule(1, "ab") + Rule(4, "Old"), Record());
  form.RowClick(4);
  ASSERT_NE(form.Editor, nullptr);
  EXPECT_EQ(form.Editor->Memo->Lines, (std::vector<std::string>{"Old"}));
  // OK with the same text must not mark the rules as modified, and the rule window becomes the
  // modal one again.
  form.Editor->OkClick();  // unchanged
  EXPECT_EQ(form.Modified, 0);
  EXPECT_EQ(handler.ModalRoot, &form);
  form.RowClick(4);
  // The memo lines are joined without a separator after their outer blanks are removed, so New is
  // followed directly by the first z.
  form.Editor->Memo->Lines = {"  New ", std::string(120, 'z')};
  form.Editor->OkClick();
  EXPECT_EQ(form.Modified, 1);
  EXPECT_EQ(form.Rules[4].first, "4.New" + std::string(44, 'z'));
  EXPECT_EQ(form.Rules[4].second, std::string(51, 'z'));  // nothing of the text is lost
  // The text was cut to 100 bytes, number and dot included.
  const std::string body4 = "New" + std::string(95, 'z');
  std::string payload = "\x46" + Rule(1, "ab");
  // All fifteen rules go out in order, the empty ones as number and zero length, so one edit sends
  // the whole set again.
  for (uint8_t r = 2; r <= 15; ++r) payload += Rule(r, r == 4 ? body4 : "");
  const std::string expected = Hex(payload);
  form.ViewRankClick();
  EXPECT_EQ(SentHex(), (std::vector<std::string>{expected, "24 05 01"}));
  EXPECT_EQ(results, (std::vector<std::pair<bool, std::string>>{{true, "ViewRank"}}));
  EXPECT_EQ(OrgView().OrgRuleForm(), nullptr);
}

// A received rule longer than the editor's 100 bytes is shown and sent
// back cut to them.
TEST_F(OrgWindowsTest, AReceivedRuleLongerThanTheEditorMakesIsCut) {
  Tqm_OrgRuleForm& form = OrgView().EnsureOrgRuleForm();
  form.Open(Rule(1, "ab") + Rule(3, std::string(150, 'q')), Record());
  // Shown are "3." and 98 of the 150 letters, split into 47 and 51.
  EXPECT_EQ(form.Rules[3].first, "3." + std::string(47, 'q'));
  EXPECT_EQ(form.Rules[3].second, std::string(51, 'q'));
  form.RowClick(1);
  ASSERT_NE(form.Editor, nullptr);
  // Changing rule 1 is enough to make the window send everything, so rule 3, never opened in the
  // editor, goes back with its 98 letters.
  form.Editor->Memo->Lines = {"cd"};
  form.Editor->OkClick();
  std::string payload = "\x46" + Rule(1, "cd");
  for (uint8_t r = 2; r <= 15; ++r) payload += Rule(r, r == 3 ? std::string(98, 'q') : "");
  form.ViewRankClick();
  // Guards the index below. Only the first packet is compared, as the state flag follows it.
  ASSERT_FALSE(SentHex().empty());
  EXPECT_EQ(SentHex()[0], Hex(payload));
}

// Left for the rank view, the rule window sends its changes when the
// command rate allows (refused, they are lost), then the rank-view request,
// then the state flag.
TEST_F(OrgWindowsTest, LeavingForTheRankViewSendsTheRulesWithinTheCommandRate) {
  const struct {
    const char* name;
    int commandsBefore;
    bool rulesSent;
  } cases[] = {{"within the rate", 0, true}, {"rate spent", 5, false}};
  // The clock is a global that this test moves, so it is put back afterwards.
  test_support::SavedGlobals clock{qm_NowTime};
  Tqm_StageCtrl stage{&sender};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Moving the clock on by 5000 clears what the pass before used of the command rate; otherwise
    // the two cases would affect each other.
    qm_NowTime += 5000;
    // Opened through the stage, the window gets the stage's own result callback and not Record, so
    // this test sees what really follows the choice.
    stage.Dispatch(0x59, Rule(1, "ab") + Rule(4, "Old"));
    Tqm_OrgRuleForm* form = OrgView().OrgRuleForm();
    ASSERT_NE(form, nullptr);
    form->RowClick(4);
    form->Editor->Memo->Lines = {"New"};
    form->Editor->OkClick();
    // Five commands are still accepted, which uses up the rate; sending the rules would be the
    // sixth and is refused.
    for (int i = 0; i < c.commandsBefore; ++i) EXPECT_TRUE(role.ThrottleCommand());
    sent.clear();
    form->ViewRankClick();
    std::vector<std::string> expected;
    if (c.rulesSent) {
      std::string payload = "\x46" + Rule(1, "ab");
      for (uint8_t r = 2; r <= 15; ++r) payload += Rule(r, r == 4 ? "New" : "");
      expected.push_back(Hex(payload));
    }
    // 51 02 comes from the stage's callback, which is why it is missing where the window is opened
    // with Record. The state flag goes last, and neither of the two is held back by the spent
    // rate.
    expected.insert(expected.end(), {"51 02", "24 05 01"});
    EXPECT_EQ(SentHex(), expected);
    EXPECT_EQ(OrgView().OrgRuleForm(), nullptr);
  }
}

TEST_F(OrgWindowsTest, RuleWindowClosesWithoutRequestWhenNothingChanged) {
  Tqm_OrgRuleForm& form = OrgView().EnsureOrgRuleForm();
  form.Open(Rule(1, "ab"), Record());
  form.CloseClick();
  // With Modified still 0 no 46 packet is sent, only the state flag.
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"24 05 01"}));
  EXPECT_EQ(results, (std::vector<std::pair<bool, std::string>>{{false, ""}}));
}

TEST_F(OrgWindowsTest, OnlyRankOneEditsRules) {
  NotLeader();
  Tqm_OrgRuleForm& form = OrgView().EnsureOrgRuleForm();
  form.Open("", Record());
  EXPECT_EQ(form.IsLeader, 0);
  Frame();
  EXPECT_FALSE(form.RowButtons[1]->Visible);
  // The click closes the window with a note and the state flag but never calls the result
  // callback, unlike the refused rank editor of the rank view, which hands over (false, "").
  form.EditClick();
  EXPECT_EQ(OrgView().OrgRuleForm(), nullptr);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"第一位阶才能修改"}));
  EXPECT_EQ(SentHex(), (std::vector<std::string>{"24 05 01"}));
  EXPECT_TRUE(results.empty());
}

TEST_F(OrgWindowsTest, RuleEditorIsDraggedAndKeptOnTheScreen) {
  Tqm_EditOrgRule editor(0);
  editor.MouseDown(0, 300, 250);
  // A pull of 587 to the right, from 300 to 887, is held at a left edge of 780.
  editor.MouseMove(0, 887, 250);
  editor.MouseUp(0, 887, 250);
  EXPECT_EQ(editor.Left, 780);
  editor.MouseMove(0, 100, 100);  // no longer dragging
  EXPECT_EQ(editor.Left, 780);
}

// ---- the rank and title editor ---------------------------------------------------------

TEST_F(OrgWindowsTest, RankEditorJoinsTheTrimmedFields) {
  struct Case {
    uint8_t mode;
    std::string name, value, text;
  };
  // The number before @#@ is the length of the trimmed name, which lets the reader split the
  // joined text: 3@#@PalHero is Pal and Hero. Two empty fields still give 0@#@ and count as
  // accepted.
  const std::vector<Case> cases = {
      {Tqm_OrgRankForm::kRankMode, "  abcd", "3", "4@#@abcd3"},
      {Tqm_OrgRankForm::kRankMode, "", "", "0@#@"},
      {Tqm_OrgRankForm::kTitleMode, "Pal ", " Hero", "3@#@PalHero"},
  };
  for (const Case& c : cases) {
    results.clear();
    Tqm_OrgRankForm& form = OpenOrgRankForm(c.mode, Record());
    EXPECT_EQ(handler.Active, form.NameEditor);
    form.NameEditor->Text = c.name;
    form.ValueEditor->Text = c.value;
    form.OkClick();
    EXPECT_EQ(OrgView().OrgRankForm(), nullptr);
    EXPECT_EQ(results, (std::vector<std::pair<bool, std::string>>{{true, c.text}})) << c.text;
  }
  OpenOrgRankForm(Tqm_OrgRankForm::kTitleMode, Record()).CancelClick();
  EXPECT_EQ(results.back(), std::make_pair(false, std::string()));
  EXPECT_EQ(OrgView().OrgRankForm(), nullptr);
}

TEST_F(OrgWindowsTest, RankEditorTakesTheRankFromThePopup) {
  Tqm_OrgRankForm& form = OpenOrgRankForm(Tqm_OrgRankForm::kRankMode, Record());
  EXPECT_EQ(form.ValueEditor->MaxLength, 1);
  form.NameEnter();
  EXPECT_EQ(handler.Active, form.ValueEditor);
  // The typed 9 is there to be replaced by the rank picked in the popup.
  form.ValueEditor->Text = "9";
  Tqm_RankPop& pop = *form.RankPop;
  // Row 4 (rank 5) at its top; where rows 1 and 2 overlap, the lower row.
  handler.SetMousePos(pop.Left + 20, pop.Top + 62);
  pop.MouseDown(0, pop.Left + 20, pop.Top + 62);
  EXPECT_EQ(form.ValueEditor->Text, "5");
  // The same point, 27 below the popup's top, answers row 1 when the third argument is 20 and row
  // 2 when it is 11.
  EXPECT_EQ(pop.RowAt(pop.Left + 20, pop.Top + 27, 20), 1);
  EXPECT_EQ(pop.RowAt(pop.Left + 20, pop.Top + 27, 11), 2);
}

// ---- the invitation ------------------------------------------------------------------------

std::string InviteRecord() {
  // Each replace puts in as many bytes as it takes out, so the later offsets stay right. The name
  // is at 0, the members start at 21, three numbers stand at 276, 280 and 284, and the rules
  // follow from 292 at 101 bytes each, which puts the last one at 1706.
  std::string r(TOrgInviteRecord::kSize, '\0');
  r[0] = 25;  // longer than its field: held to 20
  r.replace(1, 20, std::string(20, 'N'));
  r[21] = 3;
  r.replace(22, 3, "Ann");
  r.replace(276, 4, PackLong(12));
  r.replace(280, 4, PackLong(static_cast<uint32_t>(-3)));
  // The value does not fit into 32 bits, so the test fails if this field is read as four bytes.
  r.replace(284, 8, Int64ToBytes(9000000000));
  r[292 + 101 * 14] = 4;
  r.replace(293 + 101 * 14, 4, "Last");
  return r;
}

TEST_F(OrgWindowsTest, InvitationRecordIsReadFieldByField) {
  const TOrgInviteRecord full = TOrgInviteRecord::Read(InviteRecord());
  EXPECT_EQ(full.Name, std::string(20, 'N'));
  EXPECT_EQ(full.Members[0], "Ann");
  EXPECT_EQ(full.Figure1, 12);
  EXPECT_EQ(full.Figure2, -3);
  EXPECT_EQ(full.Figure3, 9000000000);
  EXPECT_EQ(full.Rules[14], "Last");
  // A short record reads as if zero-padded: nothing past its end.
  const TOrgInviteRecord cut = TOrgInviteRecord::Read(InviteRecord().substr(0, 23));
  // The length byte still says 3, but only the A is left of the name; the zeros read in place of
  // the rest must not become part of it.
  EXPECT_EQ(cut.Members[0], "A");
  EXPECT_EQ(cut.Figure1, 0);
  EXPECT_EQ(cut.Rules[14], "");
}

TEST_F(OrgWindowsTest, InvitationAsksAfterTheInvitersNameAndAnswers) {
  Tqm_AskJoinOrgForm& form = OrgView().EnsureAskJoinOrgForm();
  form.Open("Inviter8@#@" + InviteRecord(), Record());
  EXPECT_EQ(form.QuestionX(), 306);
  // Twenty clicks for fifteen rules: the page stops at 15, and on the way back at 1.
  for (int i = 0; i < 20; ++i) form.RuleDownClick();
  EXPECT_EQ(form.RulePage, 15);
  canvas.calls.clear();
  form.Paint();
  bool question = false, rule = false;
  for (const auto& t : canvas.Of("text")) {
    // One text must match in wording and place together, so the right words drawn elsewhere do not
    // count.
    question |= t.text == "Inviter8邀请是否愿意加入组织？" && t.x == 306 && t.y == 395;
    rule |= t.text == "15.Last" && t.x == 165 && t.y == 335;
  }
  EXPECT_TRUE(question);
  EXPECT_TRUE(rule);
  for (int i = 0; i < 20; ++i) form.RuleUpClick();
  EXPECT_EQ(form.RulePage, 1);
  form.YesClick();
  EXPECT_EQ(OrgView().AskJoinOrgForm(), nullptr);
  // Only the inviter's name is handed back, without the separator or the record.
  EXPECT_EQ(results, (std::vector<std::pair<bool, std::string>>{{true, "Inviter8"}}));
}

// The answer goes to the inviter found by name among the players on line;
// an inviter outside the player table gets no answer, only the log line.
TEST_F(OrgWindowsTest, TheInvitationIsAnsweredOnlyToAnInviterOnLine) {
  globals.Keep(SocialHooks);
  // Leads the notes of the social code into the fixture's log, where the last check looks for the
  // line.
  SocialHooks.Note = [](const std::string& text, uint8_t colour) { AddNote(text, colour); };
  Tqm_StageCtrl stage{&sender};
  stage.Dispatch(0x54, PackLong(501) + InviteRecord());
  ASSERT_NE(OrgView().AskJoinOrgForm(), nullptr);
  OrgView().AskJoinOrgForm()->NoClick();
  // 4F, then 00 for no, then the inviter's id with the low byte first: 501 is 0x1F5, so F5 01 00
  // 00.
  EXPECT_EQ(SentHex(), std::vector<std::string>{"4F 00 F5 01 00 00"});
  sent.clear();
  log->Notices.clear();
  stage.Dispatch(0x54, PackLong(4242) + InviteRecord());
  ASSERT_NE(OrgView().AskJoinOrgForm(), nullptr);
  // Even a yes sends nothing here, since id 4242 is not among the players the fixture added.
  OrgView().AskJoinOrgForm()->YesClick();
  EXPECT_TRUE(sent.empty());
  ASSERT_FALSE(log->Notices.empty());
  EXPECT_EQ(log->Notices.back().text, "此人目前不在线上");
}

// ---- the members on line ---------------------------------------------------------------------

TEST_F(OrgWindowsTest, MembersOnLinePageByNine) {
  struct Case {
    int members;
    int16_t pages, lastRowPage2;
  };
  // With nine rows a page, 10 members put only row 9 on page 2 and 18 fill rows 9 to 17. The -1
  // marks cases without a second page and is never compared.
  for (const Case& c : std::vector<Case>{{9, 1, -1}, {10, 2, 9}, {18, 2, 17}, {0, 0, -1}}) {
    SCOPED_TRACE(c.members);
    std::string payload;
    for (int i = 0; i < c.members; ++i) payload += Entry(JoinText({"m", std::to_string(i)}), 4, "");
    Tqm_OrgManOnLine& form = OrgView().EnsureOrgManOnLine();
    // The cut entry promises seven bytes and has three, so it must not raise the count; with no
    // members it is the whole payload.
    form.Open(payload + std::string("\x07" "cut", 4));
    EXPECT_EQ(form.Count(), c.members);
    EXPECT_EQ(form.PageCount, c.pages);
    EXPECT_FALSE(form.PrevButton->Visible);
    EXPECT_EQ(form.NextButton->Visible, c.members > 9);
    // Also clicked when there is no second page, where it must do no harm.
    form.NextPageClick();
    if (c.pages == 2) {
      EXPECT_EQ(form.FirstRow, 9);
      EXPECT_EQ(form.LastRow, c.lastRowPage2);
      EXPECT_TRUE(form.PrevButton->Visible);
      EXPECT_FALSE(form.NextButton->Visible);
      form.PrevPageClick();
      EXPECT_FALSE(form.PrevButton->Visible);
      EXPECT_EQ(form.LastRow, 8);
    }
    form.CloseClick();
    EXPECT_EQ(OrgView().OrgManOnLine(), nullptr);
  }
}

TEST_F(OrgWindowsTest, PickingAMemberOnLineWhispersToHim) {
  Tqm_ControlForm panel;
  panel.Visible = true;
  globals.Set(qm_ControlForm, &panel);
  Tqm_OrgManOnLine& form = OrgView().EnsureOrgManOnLine();
  form.Open(Entry("me", 1, "") + Entry("Gone", 4, "") + Entry("Pal", 2, "boss"));
  // Rows are 20 apart, the first hit at 105 below the window's top. The lambda reads the form, so
  // it is used only while the window is open.
  const auto row = [&](int j) { return std::make_pair(form.Left + 70, form.Top + 105 + 20 * j); };
  for (int j : {0, 1}) {  // the own name, a player who left
    form.MouseDown(0, row(j).first, row(j).second);
    EXPECT_EQ(OrgView().OrgManOnLine(), &form);
  }
  form.MouseDown(0, row(2).first, row(2).second);
  EXPECT_EQ(OrgView().OrgManOnLine(), nullptr);
  // The entry carries no id; 501 is found by looking up the name Pal among the players in view.
  EXPECT_EQ(panel.WhisperTargetId, 501);
}

}  // namespace org_windows_test
