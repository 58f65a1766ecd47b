// The shared dialogs from scripted input on the frame clock: the answers
// their callbacks get, the 250 ms closes, questions asked over questions,
// the countdown, and the message box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "graphics/widgets/widget_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_messageform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"

namespace {

// Drives the question, countdown and message windows through one handler, with the clock moved by
// hand. A test asks something, types or presses a button, and compares what the callbacks wrote
// into answers, in order. Tick moves qm_NowTime on before the handler's pass and the drawing, so
// the tests allow a close that has fallen due one more Tick before they expect Visible to be
// false. TearDown makes the handler forget the windows while they still exist, because these
// members are destroyed before the base fixture.
class DialogsTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    globals.Set(qm_NoteForm, &notes);
    globals.Keep(qm_SceneCtrl);
    for (Tqm_GrBasic* w : std::initializer_list<Tqm_GrBasic*>{&input, &yesNo, &countdown, &box}) handler.AddForm(w);
    // A new modal window replaces a waiting dialog (as the toolkit registers them).
    handler.RegisterModalDialog(&input, true, [this] { input.Cancel(); });
    handler.RegisterModalDialog(&yesNo, true, [this] { yesNo.Cancel(); });
    handler.RegisterModalDialog(&box, true, nullptr);
  }
  void TearDown() override {
    for (Tqm_GrBasic* w : std::initializer_list<Tqm_GrBasic*>{&input, &yesNo, &countdown, &box}) handler.Forget(w);
    WidgetTest::TearDown();
  }
  // One frame tick after ms: the window manager's lists, then the drawing.
  void Tick(uint32_t ms = 20) {
    qm_NowTime += ms;
    // Before Frame, so that a window asked for since the last tick becomes visible here and is
    // drawn in the same tick.
    handler.ResetForms();
    Frame();
  }
  // Feeds the input dialog's editor directly, one byte at a time. The cast keeps bytes above 127
  // from turning negative where char is signed.
  void Type(const std::string& s) {
    for (char c : s) input.Editor->KeyPress(static_cast<uint8_t>(c));
  }

  Tqm_NoteForm notes;
  Tqm_TextInputForm input;
  Tqm_OKCancelForm yesNo;
  TDrel_OKCancelForm countdown;
  Tqm_MessageForm box;
  std::vector<std::string> answers;
};

TEST_F(DialogsTest, NumberQuestionAnswersAndClosesAQuarterSecondLater) {
  // The second argument is the largest number accepted: the editor already holds 100 instead of
  // 250 before OK is pressed.
  input.AskNumber("how many", 100, [this](bool ok, int32_t n) { answers.push_back(std::to_string(ok) + "," + std::to_string(n)); });
  EXPECT_TRUE(handler.Modal);
  EXPECT_EQ(handler.ModalRoot, &input);
  Type("250");
  EXPECT_EQ(input.Editor->Text, "100");
  input.OkButton->MouseDown(0, 0, 0);
  EXPECT_EQ(answers, std::vector<std::string>{"1,100"});
  EXPECT_FALSE(handler.Modal);
  // Exactly 250 ms is still too early. The next tick of 1 ms makes the close due, and the one
  // after it lets the handler hide the window.
  Tick(250);
  EXPECT_TRUE(input.Visible);
  Tick(1);
  Tick(20);
  EXPECT_FALSE(input.Visible);
}

TEST_F(DialogsTest, CancelAndEmptyAnswers) {
  const auto number = [this](bool ok, int32_t n) { answers.push_back(std::to_string(ok) + "," + std::to_string(n)); };
  const auto text = [this](bool ok, const std::string& t) { answers.push_back(std::to_string(ok) + ",'" + t + "'"); };
  // A maximum of 0 sets no upper limit: EnterAnswersOnceWithin250Ms types 42 under it and gets 42
  // back.
  input.AskNumber("n", 0, number);
  input.OkButton->MouseDown(0, 0, 0);  // empty: -1
  input.AskNumber("n", 0, number);
  input.CancelButton->MouseDown(0, 0, 0);
  input.Ask("t", text);
  Type("abc");
  input.CancelButton->MouseDown(0, 0, 0);
  input.Ask("t", text);
  Type("abc");
  input.OkButton->MouseDown(0, 0, 0);
  EXPECT_EQ(answers, (std::vector<std::string>{"1,-1", "0,-1", "0,''", "1,'abc'"}));
}

// The tagged entries hand the asker's tag back on OK only, bound the typed
// number both ways and place the prompt by its length.
TEST_F(DialogsTest, TaggedQuestionsCarryTheirTag) {
  const auto number = [this](bool ok, int32_t n, int32_t tag) {
    answers.push_back(std::to_string(ok) + "," + std::to_string(n) + "#" + std::to_string(tag));
  };
  const auto text = [this](bool ok, const std::string& t, int32_t tag) {
    answers.push_back(std::to_string(ok) + ",'" + t + "'#" + std::to_string(tag));
  };
  // The typed number is held to its limits in the editor: 5 under a minimum of 10 becomes 10, 123
  // over 99 becomes 99. AskNumberTagged takes the maximum before the minimum, the reverse of this
  // struct.
  const struct {
    const char* typed;
    int32_t minimum, maximum;
    const char* shown;
  } bounds[] = {{"50", 0, 37, "37"}, {"0", 0, 37, "0"}, {"5", 10, 99, "10"}, {"123", 1, 99, "99"}};
  for (const auto& b : bounds) {
    SCOPED_TRACE(b.typed);
    input.AskNumberTagged(7, "n", number, b.maximum, b.minimum);
    Type(b.typed);
    EXPECT_EQ(input.Editor->Text, b.shown);
    input.CancelButton->MouseDown(0, 0, 0);
  }
  EXPECT_TRUE(answers.empty()) << "Cancel calls no tagged answer";
  input.AskNumberTagged(3, "123456789012", number, 37, 0);
  // A prompt starts 4 pixels further right for each byte it is short of 20: 12 bytes give 8 * 4 +
  // 18 = 50, and 20 bytes give the bare 18 checked below.
  EXPECT_EQ(input.CaptionX, (20 - 12) * 4 + 18);
  EXPECT_EQ(input.CaptionY, 24);
  Type("12");
  input.OkButton->MouseDown(0, 0, 0);
  // The minimum is 0 here, yet an empty field answers -1: it is not raised to the minimum.
  input.AskNumberTagged(4, "n", number, 0, 0);
  input.OkButton->MouseDown(0, 0, 0);  // nothing typed: -1 with the tag
  input.AskTextTagged(37750, "12345678901234567890", text);
  EXPECT_EQ(input.CaptionX, 18);
  Type("a b");
  input.OkButton->MouseDown(0, 0, 0);
  // A plain question asked over a tagged one drops the tagged answer.
  input.AskTextTagged(5, "t", text);
  input.Ask("plain", [this](bool ok, const std::string& t) { answers.push_back(std::to_string(ok) + ",'" + t + "'"); });
  input.OkButton->MouseDown(0, 0, 0);
  EXPECT_EQ(answers, (std::vector<std::string>{"1,12#3", "1,-1#4", "1,'a b'#37750", "1,''"}));
}

// After the first Enter the window stays up until its delayed close. A second Enter 100 ms later
// still reaches the editor and must not run the callback again.
TEST_F(DialogsTest, EnterAnswersOnceWithin250Ms) {
  input.AskNumber("n", 0, [this](bool ok, int32_t n) { answers.push_back(std::to_string(ok) + "," + std::to_string(n)); });
  Type("42");
  uint16_t enter = 13;
  input.Editor->KeyDown(enter, 0);
  qm_NowTime += 100;
  enter = 13;
  input.Editor->KeyDown(enter, 0);
  EXPECT_EQ(answers, std::vector<std::string>{"1,42"});
}

// Yes answers 1 and no answers 0. An integer key comes back either way, but a text key comes back
// empty on no.
TEST_F(DialogsTest, YesNoAnswersWithTheirKeys) {
  const auto ints = [this](uint8_t a, int32_t k) { answers.push_back(std::to_string(a) + "," + std::to_string(k)); };
  const auto strs = [this](uint8_t a, const std::string& k) { answers.push_back(std::to_string(a) + ",'" + k + "'"); };
  yesNo.Ask(7, "sure?", ints);
  yesNo.OkButton->MouseDown(0, 0, 0);
  yesNo.Ask(8, "sure?", ints);
  yesNo.CancelButton->MouseDown(0, 0, 0);
  yesNo.AskStr("key", "sure?", strs);
  yesNo.OkButton->MouseDown(0, 0, 0);
  yesNo.AskStr("key", "sure?", strs);
  yesNo.CancelButton->MouseDown(0, 0, 0);
  // A running mini game turns yes into no, with a notice.
  Tqm_SceneCtrl scene;
  qm_SceneCtrl = &scene;
  scene.SceneKind = 3;
  yesNo.Ask(9, "sure?", ints);
  yesNo.OkButton->MouseDown(0, 0, 0);
  // The scene is local to this test, so the global is cleared before a failing ASSERT could leave
  // the function with it still set.
  qm_SceneCtrl = nullptr;
  EXPECT_EQ(answers, (std::vector<std::string>{"1,7", "0,8", "1,'key'", "0,''", "0,9"}));
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(notes.Notices[0].text, "请先离开小游戏");
}

TEST_F(DialogsTest, PromptIsCentredWhenShort) {
  yesNo.Ask(1, "sixsix", nullptr);
  EXPECT_EQ(yesNo.CaptionX, 74);
  EXPECT_EQ(yesNo.CaptionY, 24);
  yesNo.Ask(1, std::string(20, 'x'), nullptr);
  EXPECT_EQ(yesNo.CaptionX, 18);
  input.Ask("sixsix", nullptr);
  EXPECT_EQ(input.CaptionX, 74);
}

// The first OK press starts a close that falls due after 250 ms. Asking from inside the callback
// has to call it off; the 20 ticks, 400 ms in all, show that it does not hit the second question.
TEST_F(DialogsTest, AskingAgainFromTheCallbackKeepsTheNewQuestion) {
  yesNo.Ask(1, "first", [this](uint8_t a, int32_t) {
    answers.push_back("first " + std::to_string(a));
    yesNo.Ask(2, "second", [this](uint8_t b, int32_t) { answers.push_back("second " + std::to_string(b)); });
  });
  yesNo.OkButton->MouseDown(0, 0, 0);
  for (int i = 0; i < 20; ++i) Tick();
  EXPECT_TRUE(yesNo.Visible);
  EXPECT_EQ(handler.ModalRoot, &yesNo);
  EXPECT_EQ(yesNo.Prompt, "second");
  yesNo.CancelButton->MouseDown(0, 0, 0);
  EXPECT_EQ(answers, (std::vector<std::string>{"first 1", "second 0"}));
}

TEST_F(DialogsTest, AskingADialogThatShowsAQuestionShowsTheNewOne) {
  input.Ask("old", [this](bool ok, const std::string& t) { answers.push_back("old " + std::to_string(ok) + t); });
  Tick();
  // Sets up by hand a Cancel press made just now. Left alone, its delayed close would fall due
  // within the 400 ms ticked below and hide the new question.
  input.CancelButton->Pressed = 1;  // a Cancel press still closing
  input.CancelButton->PressTick = qm_NowTime;
  input.Ask("new", [this](bool ok, const std::string& t) { answers.push_back("new " + std::to_string(ok) + t); });
  EXPECT_EQ(answers, std::vector<std::string>{"old 0"});
  for (int i = 0; i < 20; ++i) Tick();
  EXPECT_TRUE(input.Visible);
  EXPECT_EQ(handler.ModalRoot, &input);
  Type("x");
  input.OkButton->MouseDown(0, 0, 0);
  EXPECT_EQ(answers, (std::vector<std::string>{"old 0", "new 1x"}));
}

TEST_F(DialogsTest, YesNoOverTheInputDialogCancelsTheInput) {
  input.Ask("name", [this](bool ok, const std::string& t) { answers.push_back("input " + std::to_string(ok) + t); });
  Tick();
  // Asking here runs the cancel action that SetUp registered for input, so the input's answer
  // arrives before this call returns. The window itself goes at the next tick.
  yesNo.Ask(3, "sure?", [this](uint8_t a, int32_t k) { answers.push_back("yes/no " + std::to_string(a) + std::to_string(k)); });
  EXPECT_EQ(answers, std::vector<std::string>{"input 0"});
  Tick();
  EXPECT_FALSE(input.Visible);
  EXPECT_TRUE(yesNo.Visible);
  EXPECT_EQ(handler.ModalRoot, &yesNo);
}

TEST_F(DialogsTest, CountdownCancelsItselfAndZeroNeverFires) {
  countdown.Ask(5, "wait", 30, [this](uint8_t a, int32_t k) { answers.push_back(std::to_string(a) + "," + std::to_string(k)); });
  countdown.CountdownShown = 1;
  std::vector<int32_t> shown;
  // 30 seconds at 20 ms a tick take 1500 ticks; the limit of 1600 ends the loop if no answer
  // comes.
  for (int i = 0; i < 32 * 50 && answers.empty(); ++i) {
    Tick();
    if (shown.empty() || shown.back() != countdown.Remaining) shown.push_back(countdown.Remaining);
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 30);
  EXPECT_EQ(shown.back(), 0);
  EXPECT_EQ(answers, std::vector<std::string>{"0,5"});
  for (int i = 0; i < 20; ++i) Tick();
  EXPECT_FALSE(countdown.Visible);

  answers.clear();
  // A time of 0 means no countdown: 100 ticks of one second each leave the question open.
  countdown.Ask(6, "wait", 0, [this](uint8_t a, int32_t k) { answers.push_back(std::to_string(a) + "," + std::to_string(k)); });
  for (int i = 0; i < 100; ++i) Tick(1000);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(countdown.Visible);
}

TEST_F(DialogsTest, MessageBoxRunsItsCallbackAQuarterSecondAfterOk) {
  int done = 0;
  box.ShowThen("saved", [&] { ++done; });
  EXPECT_EQ(box.CaptionX, (20 - 5) * 4 + 18);
  EXPECT_FALSE(box.Visible);  // shown at the window manager's next pass
  Tick();
  EXPECT_TRUE(box.Visible);
  EXPECT_EQ(handler.ModalRoot, &box);
  // The question dialogs answer at the press, but the box holds its callback until the close falls
  // due, which is at 251 ms and not at 250.
  box.OkButton->MouseDown(0, 0, 0);
  Tick(250);
  EXPECT_EQ(done, 0);
  Tick(1);
  EXPECT_EQ(done, 1);
  Tick();
  EXPECT_FALSE(box.Visible);
  EXPECT_FALSE(handler.Modal);
}

TEST_F(DialogsTest, NewMessageCancelsAPendingCloseAndStaysModal) {
  int first = 0, second = 0;
  box.ShowThen("one", [&] { ++first; });
  Tick();
  box.OkButton->MouseDown(0, 0, 0);
  Tick(100);
  // A new text 100 ms into the close drops both that close and the first callback. 600 ms later
  // neither counter has moved, since the second callback waits for an OK of its own.
  box.ShowThen("two", [&] { ++second; });
  for (int i = 0; i < 30; ++i) Tick();
  EXPECT_TRUE(box.Visible);
  EXPECT_EQ(box.Caption, "two");
  EXPECT_TRUE(handler.Modal);
  EXPECT_EQ(handler.ModalRoot, &box);
  EXPECT_EQ(first + second, 0);
}

}  // namespace
