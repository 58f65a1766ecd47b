// The shared text question: where its suggestions come from, the place
// group tabs, the list's scrolling and picking, and the answer given exactly
// once with the window gone from the window manager before the callback.
#include "base/qm_textutil.h"
#include "gamedata/const_texts.h"
#include "org_fixture.h"
#include "support/seen_men.h"
#include "support/views/org_view.h"

namespace textinputform_test {

using org_test::OrgTest;
using org_test::PutFile;
using widget_test::TestForm;

// Records what a question's callback was given and how often it ran. The callback holds a pointer
// to this object, so the object must stay where it is and outlive the question.
struct Answer {
  int calls = 0;
  bool ok = false;
  std::string text;
  TDrel_TextInputForm::Callback Callback() {
    return [this](bool o, const std::string& t) {
      ++calls;
      ok = o;
      text = t;
    };
  }
};

// Turns string views into strings, so that the expected names have the same type as the form's
// Suggestions and can be compared directly.
std::vector<std::string> Names(std::initializer_list<std::string_view> names) {
  return std::vector<std::string>(names.begin(), names.end());
}

// The same for the fixed tables of place names, whose length the compiler takes from the array.
template <size_t N>
std::vector<std::string> Names(const std::array<std::string_view, N>& names) {
  return std::vector<std::string>(names.begin(), names.end());
}

class TextInputTest : public OrgTest {};

// All the sources are filled first, and then each kind is opened in turn. A form that reads the
// wrong source shows names that belong to another row of the table.
TEST_F(TextInputTest, EachListKindTakesItsSuggestionsFromItsSource) {
  orgs.Items(orgs.AddSlot(10))->Name = "Lotus";
  orgs.Items(orgs.AddSlot(11))->Name = "Iron";
  // This organisation gets no name and must not appear as a blank suggestion. Together with the
  // deleted one, that leaves Lotus and Cloud of the four.
  orgs.AddSlot(12);
  orgs.DeleteOrg(11);  // an empty slot between two
  orgs.Items(orgs.AddSlot(13))->Name = "Cloud";
  settings.FriendNames = {"Pal", "Far"};
  men.Items(men.AddMan(501))->PlaceAt(600, 550, 4);  // near, online
  men.Items(men.AddMan(777))->PlaceAt(1000, 500, 4);  // 500 pixels away
  men.Items(men.AddMan(888))->PlaceAt(520, 520, 4);  // near, no player name
  men.Items(men.AddMan(250))->PlaceAt(300, 300, 4);  // near, online
  Tqm_MapCtrl view;  // the nearby players are those the view drew
  globals.Set(qm_MapCtrl, &view);
  // Has to come after the men are placed, because the list of nearby players is filled by this
  // drawing. Far is out of view and 888 has no name, so Low and Pal remain.
  test_support::DrawMenAroundOwnMan(view, men);
  const std::string longLine(40, 'x');
  // The blank line stays as an empty suggestion, the 40 characters are cut to 30, and the last
  // line counts without a line end.
  PutFile(share + "/prlfile/LookUpItem.txt", "Sword\r\n\r\n" + longLine + "\nlast");
  skill.GrantedNames = {"Ann", "", "Bo", "", ""};

  struct Case {
    uint8_t kind;
    // Matters for kind 6 alone: with 0 the form offers the names already granted, without the
    // blank ones, and with 1 it offers the friends.
    uint8_t granting;
    std::vector<std::string> expected;
  } cases[] = {
      {0, 0, {}},
      {1, 0, {"Lotus", "Cloud"}},
      {2, 0, {"Pal", "Far"}},
      {3, 0, {"Low", "Pal"}},  // in the order the view drew them
      {4, 0, {"Sword", "", std::string(30, 'x'), "last"}},
      {5, 0, Names(gamedata::TownNames)},
      {6, 0, {"Ann", "Bo"}},
      {6, 1, {"Pal", "Far"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    skill.ExpressAuthMode = c.granting;
    TDrel_TextInputForm* form = OpenDrelTextInput(c.kind);
    EXPECT_EQ(form->Suggestions, c.expected);
    EXPECT_EQ(form->Pop->Count, static_cast<int32_t>(c.expected.size()));
    // The editor's limit matches the suggestions: 30 bytes for the look-up lines, 16 for the other
    // kinds.
    EXPECT_EQ(form->Editor->MaxLength, c.kind == 4 ? 30 : 16);
    form->Close();
    Tick();
    // The shared variable must be empty again before the next kind is opened.
    EXPECT_EQ(DrelTextInputForm, nullptr);
  }
}

// A file that is not there gives an empty list and no error. The press lands where the first row
// would be and must leave the editor empty.
TEST_F(TextInputTest, MissingLookUpFileGivesAPlainQuestion) {
  TDrel_TextInputForm* form = OpenDrelTextInput(4);
  EXPECT_TRUE(form->Suggestions.empty());
  form->OpenDropDown();
  EXPECT_EQ(form->Pop->ShownRows, 0);
  form->Pop->MouseDown(0, form->Pop->Left + 10, form->Pop->Top + 25);
  EXPECT_EQ(form->Editor->Text, "");
}

TEST_F(TextInputTest, PlaceGroupTabRefillsTheListFromItsTop) {
  TDrel_TextInputForm* form = OpenDrelTextInput(5);
  form->AskText("请选择欲到达之地点", nullptr);
  form->OpenDropDown();
  EXPECT_EQ(handler.Popup, form->Pop);
  EXPECT_EQ(form->Editor->Text, gamedata::TownNames[0]);
  // Scrolls away from the top first, as a list that was already at row 0 would not show that the
  // tab resets it.
  form->Pop->LineDown();
  form->Pop->LineDown();
  ASSERT_EQ(form->Pop->TopIndex, 2);

  // The tab "门派" lies at (70, 56), 8 pixels a caption byte wide.
  handler.SetMousePos(form->Left + 70 + 3, form->Top + 56 + 3);
  form->MouseDown(0, handler.MouseX, handler.MouseY);
  EXPECT_EQ(form->PlaceGroup, 1);
  EXPECT_EQ(form->Suggestions, Names(gamedata::SchoolSeatNames));
  EXPECT_EQ(form->Pop->TopIndex, 0);
  // 21 places with 8 rows shown: the list now belongs to the new group, starts at its first place
  // and has its thumb back at the top.
  EXPECT_EQ(form->Pop->Count, 21);
  EXPECT_EQ(form->Pop->ShownRows, 8);
  EXPECT_EQ(form->Pop->Thumb->Top, 20);
  EXPECT_EQ(form->Editor->Text, gamedata::SchoolSeatNames[0]);

  // The first tab starts at x 27 and its four caption bytes make it 32 pixels wide, so 27 + 31 is
  // inside and 27 + 32 is outside. The second row of tabs starts at y 86, so y 85 hits none.
  const struct {
    int32_t dx, dy, tab;
  } tabs[] = {{27, 56, 0}, {27 + 31, 56 + 13, 0}, {27 + 32, 56, -1}, {156, 86, 5}, {50, 86, 4}, {50, 85, -1}};
  for (const auto& t : tabs) EXPECT_EQ(form->TabAt(t.dx, t.dy), t.tab) << t.dx << "," << t.dy;

  form->ChooseGroup(5);
  EXPECT_EQ(form->Suggestions.size(), 75u);
}

// The window has no suggestions of its own here (kind 0), so the lists are set by hand: shorter
// than the 8 rows, exactly 8, and longer.
TEST_F(TextInputTest, TheListScrollsByOneAndPicksTheRowUnderTheMouse) {
  struct Case {
    int32_t count;
    int32_t rows;
    // The highest top row, which is the count less the rows shown: 20 - 8 = 12, and 0 when
    // everything fits.
    int32_t lastTop;
  } cases[] = {{5, 5, 0}, {8, 8, 0}, {20, 8, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    TDrel_TextInputForm* form = OpenDrelTextInput(0);
    std::vector<std::string> entries;
    for (int32_t i = 0; i < c.count; ++i) entries.push_back(JoinText({"n", std::to_string(i)}));
    form->SetSuggestions(entries);
    form->OpenDropDown();
    TDrel_TextInputPop& pop = *form->Pop;
    EXPECT_EQ(pop.ShownRows, c.rows);
    // 30 steps are more than any of the lists allows, so the top row must stop at its limit. The
    // thumb then stands at 20 if nothing scrolls and at 168 at the end.
    for (int i = 0; i < 30; ++i) pop.LineDown();
    EXPECT_EQ(pop.TopIndex, c.lastTop);
    EXPECT_EQ(pop.Thumb->Top, c.lastTop == 0 ? 20 : 168);
    // Row 2 at y 22 + 40 from the list's top; x from 4 to 131.
    handler.SetMousePos(pop.Left + 4, pop.Top + 22 + 40);
    pop.MouseDown(0, handler.MouseX, handler.MouseY);
    // The row under the mouse is added to the top row: in the list of 20 that is 12 + 2, so "n14"
    // is picked.
    EXPECT_EQ(form->Editor->Text, JoinText({"n", std::to_string(c.lastTop + 2)}));
    // One pixel to the right of the rows, at the height of row 1. The text must stay as it was,
    // where a hit would have put the entry before it there.
    handler.SetMousePos(pop.Left + 132, pop.Top + 22 + 20);
    pop.MouseDown(0, handler.MouseX, handler.MouseY);
    EXPECT_EQ(form->Editor->Text, JoinText({"n", std::to_string(c.lastTop + 2)}));
    form->Close();
    Tick();
  }
}

// The callback may open the next question itself, so the first window has to be out of the way
// before it runs. Otherwise the old window's closing would undo the new one's modal state.
TEST_F(TextInputTest, OkAndCancelLeaveTheWindowManagerBeforeTheCallback) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    TDrel_TextInputForm* first = OpenDrelTextInput(2);
    int calls = 0;
    TDrel_TextInputForm* second = nullptr;
    first->AskText("请输入对方姓名", [&](bool answerOk, const std::string& text) {
      ++calls;
      EXPECT_EQ(answerOk, ok);
      // Cancel hands over an empty text even though "Pal" is still in the editor.
      EXPECT_EQ(text, ok ? "Pal" : "");
      // The window is out of the shared variable, the modal state and the
      // window list: a new question can open at once.
      EXPECT_EQ(DrelTextInputForm, nullptr);
      EXPECT_NE(handler.ModalRoot, first);
      EXPECT_LT(handler.ZOrder.IndexOf(first), 0);
      second = OpenDrelTextInput(2);
      second->AskText("again", nullptr);
    });
    first->Editor->SetText("Pal");
    // Opens the list so that the ending also has a popup to take away, which is checked after the
    // answer.
    first->OpenDropDown();
    if (ok) first->OkButton->OnMouseDown();
    else first->CancelButton->OnMouseDown();
    EXPECT_EQ(calls, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(DrelTextInputForm, second);
    EXPECT_EQ(handler.ModalRoot, second);
    EXPECT_EQ(handler.Popup, nullptr);
    // A late second press does nothing more.
    first->Confirm();
    first->Cancel();
    EXPECT_EQ(calls, 1);
    Tick();  // the first window is freed here
    // Freeing the first window must not disturb the second, which stays in front with its
    // drop-down list still registered.
    EXPECT_EQ(handler.ZOrder.IndexOf(second), handler.ZOrder.Count() - 1);
    EXPECT_GE(handler.ZOrder.IndexOf(second->Pop), 0);
    second->Close();
    Tick();
  }
}

// Four ways to end a question, with the same checks after each: one call of the callback, a closed
// window, and no trace in the window manager.
TEST_F(TextInputTest, EveryQuestionIsAnsweredOnceWhateverEndsIt) {
  enum class End { NewQuestion, OtherModal, CloseFromOutside, EnterKey };
  for (const End end : {End::NewQuestion, End::OtherModal, End::CloseFromOutside, End::EnterKey}) {
    SCOPED_TRACE(static_cast<int>(end));
    TDrel_TextInputForm* form = OpenDrelTextInput(0);
    // Declared in the loop and outside the switch, so both outlive the form that calls them.
    Answer first, second;
    form->AskText("first", first.Callback());
    form->Editor->SetText("typed");
    TestForm other;
    switch (end) {
      case End::NewQuestion:
        // A second question on the same form first answers the waiting one with a no and empties
        // the editor. The confirm that follows closes the form, as the common checks below expect.
        form->AskText("second", second.Callback());
        EXPECT_EQ(first.calls, 1);
        EXPECT_FALSE(first.ok);
        EXPECT_EQ(form->Prompt, "second");
        EXPECT_EQ(form->Editor->Text, "");
        form->Editor->SetText("x");
        form->Confirm();
        EXPECT_EQ(second.calls, 1);
        EXPECT_TRUE(second.ok);
        EXPECT_EQ(second.text, "x");
        break;
      case End::OtherModal:
        handler.AddForm(&other);
        // Another window taking the modal state ends the question. The call count after the switch
        // shows that it was answered and not just dropped.
        handler.SetModal(true, &other);
        EXPECT_EQ(handler.ModalRoot, &other);
        break;
      case End::CloseFromOutside:
        form->Close();
        // Closing again must neither answer a second time nor fail.
        form->Close();
        break;
      case End::EnterKey:
        form->Editor->OnEnter();
        EXPECT_TRUE(first.ok);
        EXPECT_EQ(first.text, "typed");
        break;
    }
    EXPECT_EQ(first.calls, 1);
    // Asked before the tick, while the form still exists. After the tick its address is only
    // compared and not followed.
    EXPECT_TRUE(form->Closed());
    EXPECT_EQ(DrelTextInputForm, nullptr);
    Tick();
    // Nothing of the freed window stays with the window manager.
    EXPECT_EQ(handler.ZOrder.IndexOf(form), -1);
    EXPECT_NE(handler.ModalRoot, form);
    EXPECT_EQ(handler.Popup, nullptr);
    for (const auto& d : handler.ModalDialogs) EXPECT_NE(d.Form, form);
    // The other window lives on the stack of this round, so the window manager must let go of it
    // before the round ends.
    handler.Forget(&other);
    handler.SetModal(false, nullptr);
  }
}

TEST_F(TextInputTest, PromptIsCentredBelowTwentyBytes) {
  TDrel_TextInputForm* form = OpenDrelTextInput(1);
  // The expected places follow 98 - 4 x length: 82 for 4 bytes, 22 for 19 and 18 for 20. The
  // prompt of 40 bytes starts at 18 too, so longer text keeps that left edge.
  const struct {
    std::string prompt;
    int32_t x;
  } cases[] = {{"abcd", 82}, {std::string(19, 'a'), 22}, {std::string(20, 'a'), 18}, {std::string(40, 'a'), 18}};
  for (const auto& c : cases) {
    form->AskText(c.prompt, nullptr);
    // Drops the calls of the round before, so a match below comes from this painting.
    canvas.calls.clear();
    form->Paint();
    bool found = false;
    for (const auto& call : canvas.Of("text"))
      if (call.text == c.prompt) {
        found = true;
        EXPECT_EQ(call.x, form->Left + c.x);
        EXPECT_EQ(call.y, form->Top + 24);
      }
    EXPECT_TRUE(found) << c.prompt;
  }
}

}  // namespace textinputform_test
