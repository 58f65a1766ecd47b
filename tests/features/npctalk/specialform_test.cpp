// The client options window: the options mirrored from and to the game
// settings, the sensitive rectangles, the server-side options sent with OK,
// the display mode of the next start and the reconnection password.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/npctalk/qm_specialform.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/dialog.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "support/views/npctalk_view.h"
#include "ui/qm_textinputform.h"

namespace specialform_test {

// Runs the options window against plain members: sent messages collect in a vector, the settings
// object and the prompt form are published as globals, and the hooks for full screen and the
// reconnection password read and write fixture fields. A test either loads and stores a form
// directly or opens one with OpenSpecialForm, fetches it from NpcTalkView, changes options by
// pressing or by writing OptionFlags, and ends with Apply. What Apply did is then read from the
// message vector, the settings, the hook fields and the recorded dialogs.
class SpecialFormTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    platform::SetDialogsHeadless(true);
    platform::TakeShownDialogs();
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_GameSet, &settings);
    promptForm = std::make_unique<Tqm_TextInputForm>();
    globals.Set(TextInputForm, promptForm.get());
    // The hooks are a global and the lambdas below capture this fixture, so TearDown must put the
    // saved ones back; otherwise a later test would call into a destroyed object.
    savedHooks = SpecialFormHooks;
    SpecialFormHooks.FullScreen = [this] { return fullScreen; };
    SpecialFormHooks.SetFullScreen = [this](uint8_t on) { fullScreen = on; };
    SpecialFormHooks.SetReconnectPassword = [this](std::string&& p) { password = p; };
  }
  void TearDown() override {
    SpecialFormHooks = savedHooks;
    platform::TakeShownDialogs();
    WidgetTest::TearDown();
  }
  // A press on option n's sensitive rectangle (its top left corner).
  void Press(Tqm_SpecialForm& f, int32_t n) {
    // Options fill two columns row by row, odd numbers on the left. Option 5 gives column 0 and
    // row 2, so the press lands at (20, 65) from the window's corner.
    const int32_t column = (n - 1) % 2, row = (n - 1) / 2;
    f.MouseDown(0, f.Left + 20 + 110 * column, f.Top + 25 + 20 * row);
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_GameSet settings;
  std::unique_ptr<Tqm_TextInputForm> promptForm;
  TSpecialFormHooks savedHooks;
  uint8_t fullScreen = 0;
  std::string password;
};

TEST_F(SpecialFormTest, OptionsMirrorTheSettingsFlagsBothWays) {
  // Window option -> settings flag (0: the program's full-screen flag).
  struct Pair {
    int32_t option, flag;
  };
  // Most options keep their number, but 24, 25 and 26 move up by one and 27 goes back to flag 24.
  // Flags count from 1, so flag 25 is Options[24].
  const Pair pairs[] = {{1, 1},   {13, 13}, {21, 21}, {22, 22}, {23, 0},  {24, 25},
                        {25, 26}, {26, 27}, {27, 24}, {28, 28}, {32, 32}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.option);
    settings.Options.fill(0);
    fullScreen = 0;
    if (p.flag) settings.Options[static_cast<size_t>(p.flag - 1)] = 1;
    else fullScreen = 1;
    Tqm_SpecialForm f;
    f.LoadOptions();
    // Checking every option catches a flag that lands on a neighbour: flag 25 must switch on
    // option 24 and leave option 25 off.
    for (int32_t n = 1; n <= Tqm_SpecialForm::kOptionCount; ++n) EXPECT_EQ(f.On(n), n == p.option) << n;
    EXPECT_EQ(f.DisplayModeText, p.flag ? "视窗模式" : "全萤幕模式");
    // Stored back into a cleared settings object: the one flag only.
    settings.Options.fill(0);
    // For option 23 no settings flag may come back on: its flag number is 0, which the loop from 1
    // to 32 never meets.
    f.StoreOptions();
    for (int32_t flag = 1; flag <= 32; ++flag)
      EXPECT_EQ(settings.Options[static_cast<size_t>(flag - 1)], flag == p.flag ? 1 : 0) << flag;
  }
}

TEST_F(SpecialFormTest, OkSendsAllTwelvePairsWithOption22Inverted) {
  OpenSpecialForm();
  Tqm_SpecialForm& f = *NpcTalkView().SpecialWindow();
  // Clears what opening loaded from the settings, so the expected message depends on the three
  // flags set here alone.
  f.OptionFlags.fill(0);
  f.OptionFlags[0] = 1;   // option 1 -> server 7 on
  f.OptionFlags[21] = 1;  // option 22 -> server 14, sent inverted
  f.OptionFlags[24] = 1;  // option 25 -> server 15
  f.DisplayModeText = "视窗模式";
  f.Apply();
  ASSERT_EQ(sent.size(), 1u);
  // A head byte and twelve pairs of server option and state, 25 bytes in all; state 1 is on and 2
  // is off. Option 1 yields 07 01, while option 22, though on, yields 0E 02 because of the
  // inversion.
  const std::string expected{"\x24\x07\x01\x06\x02\x03\x02\x04\x02\x08\x02\x0A\x02\x0B\x02\x0C\x02\x0D\x02\x0E\x02"
                             "\x0F\x01\x10\x02",
                             25};
  EXPECT_EQ(sent[0], expected);
  // The window's options reached the settings.
  EXPECT_EQ(settings.Options[0], 1);
  // The inversion belongs to the message alone: the settings keep option 22 as the window shows
  // it.
  EXPECT_EQ(settings.Options[21], 1);
  // Option 25 is stored as flag 26, hence index 25, although the server knows it as 15.
  EXPECT_EQ(settings.Options[25], 1);
  EXPECT_EQ(settings.Options[1], 0);
}

TEST_F(SpecialFormTest, PressesToggleTheOptionUnderTheRectangles) {
  // The rectangles' columns are 110 apart and 96 wide, 16 high.
  struct Case {
    int32_t x, y, option;
  };
  // Points are relative to the window. The first rectangle covers x 20 to 115 and y 25 to 40, so
  // 116 and 41 fall into the gaps and give 0. At y 345 a seventeenth row would begin, past option
  // 32.
  const Case cases[] = {{20, 25, 1},  {115, 40, 1}, {116, 25, 0}, {130, 25, 2}, {225, 45, 4},
                        {19, 25, 0},  {20, 41, 0},  {20, 325, 31}, {130, 325, 32}, {20, 345, 0}};
  for (const Case& c : cases) EXPECT_EQ(Tqm_SpecialForm::OptionAt(c.x, c.y), c.option) << c.x << "," << c.y;

  OpenSpecialForm();
  Tqm_SpecialForm& f = *NpcTalkView().SpecialWindow();
  const bool before = f.On(5);
  Press(f, 5);
  EXPECT_EQ(f.On(5), !before);
  Press(f, 5);
  EXPECT_EQ(f.On(5), before);
}

TEST_F(SpecialFormTest, TheDisplayModeChangesAtTheNextStartOnlyWhenItDiffers) {
  struct Case {
    uint8_t full;
    int toggles;
    uint8_t fullAfter;
    bool message;
  };
  // What counts is the state at OK against the running one: two presses cancel out and leave both
  // the flag and the dialog list alone, one press changes the flag and shows the message.
  const Case cases[] = {{0, 0, 0, false}, {0, 2, 0, false}, {0, 1, 1, true}, {1, 1, 0, true}, {1, 2, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.full} << " " << c.toggles);
    // Set before opening, because the window takes its starting mode from the hook; with 1 here a
    // single press means leaving full screen.
    fullScreen = c.full;
    OpenSpecialForm();
    Tqm_SpecialForm& f = *NpcTalkView().SpecialWindow();
    for (int i = 0; i < c.toggles; ++i) Press(f, Tqm_SpecialForm::kDisplayMode);
    f.Apply();
    EXPECT_EQ(fullScreen, c.fullAfter);
    const auto shown = platform::TakeShownDialogs();
    EXPECT_EQ(shown.size(), c.message ? 1u : 0u);
    // EXPECT_EQ does not stop the test, so the emptiness check keeps front() from reading an empty
    // list.
    if (c.message && !shown.empty()) {
      EXPECT_EQ(shown.front(), "您的显示模式将会在下次执行时变更");
    }
  }
}

TEST_F(SpecialFormTest, AutoReconnectAsksForAMaskedPasswordKeptScrambled) {
  // Index 20 is flag 21, the auto-reconnect option. It has to start off, since the prompt comes up
  // when a press turns it on.
  settings.Options[20] = 0;
  OpenSpecialForm();
  Tqm_SpecialForm& f = *NpcTalkView().SpecialWindow();

  // Cancelled: the option goes off again and nothing is kept.
  Press(f, Tqm_SpecialForm::kAutoReconnect);
  ASSERT_TRUE(promptForm->Asking());
  EXPECT_TRUE(promptForm->MaskedEditor->Visible);
  EXPECT_FALSE(promptForm->Editor->Visible);
  EXPECT_EQ(promptForm->Prompt, "请输入密码");
  promptForm->CancelPressed();
  EXPECT_FALSE(f.On(Tqm_SpecialForm::kAutoReconnect));
  EXPECT_TRUE(password.empty());
  EXPECT_TRUE(promptForm->Editor->Visible);
  EXPECT_FALSE(promptForm->MaskedEditor->Visible);

  // Answered: upper case, scrambled, at most 16 bytes; the dialog forgets it.
  Press(f, Tqm_SpecialForm::kAutoReconnect);
  ASSERT_TRUE(promptForm->Asking());
  // Nineteen characters, three over the limit, so the trailing "-17" must be cut.
  promptForm->MaskedEditor->Text = "secret-pass-word-17";
  promptForm->Confirm();
  EXPECT_TRUE(f.On(Tqm_SpecialForm::kAutoReconnect));
  ASSERT_EQ(password.size(), Tqm_SpecialForm::kPasswordLength);
  std::string plain = password;
  // XOR with the same key byte undoes itself, which turns the kept bytes back into readable text
  // for the comparison.
  for (char& c : plain) c = static_cast<char>(static_cast<uint8_t>(c) ^ Tqm_SpecialForm::kPasswordKey);
  EXPECT_EQ(plain, "SECRET-PASS-WORD");
  EXPECT_NE(password, plain);
  EXPECT_TRUE(promptForm->Text.empty());
  EXPECT_TRUE(promptForm->MaskedEditor->Text.empty());
  // The prompt form is shared, so the plain editor must be back for whoever asks next.
  EXPECT_TRUE(promptForm->Editor->Visible);

  // Turning it off asks nothing.
  Press(f, Tqm_SpecialForm::kAutoReconnect);
  EXPECT_FALSE(promptForm->Asking());
  // OK stores it as the settings' auto-reconnect switch.
  Press(f, Tqm_SpecialForm::kAutoReconnect);
  promptForm->MaskedEditor->Text.assign(1, 'x');
  promptForm->Confirm();
  f.Apply();
  EXPECT_EQ(settings.Options[20], 1);
}

TEST_F(SpecialFormTest, LabelsShowTheStateInColourAndOption30Inverted) {
  OpenSpecialForm();
  Tqm_SpecialForm& f = *NpcTalkView().SpecialWindow();
  f.OptionFlags.fill(0);
  f.OptionFlags[0] = 1;
  f.OptionFlags[29] = 1;  // option 30 on shows its "off" label
  handler.MouseX = f.Left + 130;  // over option 2
  handler.MouseY = f.Top + 25;
  canvas.calls.clear();
  f.Draw(handler);
  struct Want {
    int32_t n;
    std::string text;
    int32_t colour, back;
  };
  // On is 0x0841 and off is red; the option under the mouse is blue on green whatever its state.
  // Option 30 takes the off colour along with its inverted label, and option 23 shows the mode's
  // name without a state word.
  const Want wants[] = {{1, "切磋叫战 开", 0x0841, 0},
                        {2, "接受参战 关", 0x001F, 0x07E0},
                        {3, "加入组织 关", 0xF800, 0},
                        {30, "人物置中 关", 0xF800, 0},
                        {23, "视窗模式", 0xF800, 0}};
  for (const Want& w : wants) {
    const int32_t column = (w.n - 1) % 2, row = (w.n - 1) / 2;
    bool found = false;
    for (const widget_test::Call& c : canvas.Of("text")) {
      // Labels have their own spacing, 120 apart from x 40, unlike the rectangles' 110 from x 20:
      // option 2 is pressed from x 130 but written at 160.
      if (c.x != f.Left + 40 + 120 * column || c.y != f.Top + 25 + 20 * row) continue;
      found = true;
      EXPECT_EQ(c.text, w.text) << w.n;
      EXPECT_EQ(c.textColor, w.colour) << w.n;
      EXPECT_EQ(c.backColor, w.back) << w.n;
    }
    // Without this a label that was never drawn would pass, as the loop would simply compare
    // nothing.
    EXPECT_TRUE(found) << w.n;
  }
}

}  // namespace specialform_test
