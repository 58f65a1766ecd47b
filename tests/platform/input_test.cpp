/*
 * Feeds made-up SDL input into Input and checks the Windows messages that come out. Injected
 * events wait until Poll, which returns them as one batch in the order they came. On the way,
 * window points become view points, key codes become virtual keys and UTF-8 text becomes GBK
 * bytes. Held buttons and modifier keys are tracked from event to event and show up in the shift
 * field, so the order of injections matters in these tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/display.h"
#include "platform/input.h"

namespace {

using namespace platform;

class InputTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so no test runs on a display that
  // did not open.
  void SetUp() override { ASSERT_TRUE(display_.Open({"", true})); }
  Display display_;
  // Keep this below display_: members are built in declaration order and destroyed in reverse, so
  // the display outlives the input that was given its address.
  Input input_{&display_};
};

TEST_F(InputTest, MouseMessagesCarryViewPointAndButtons) {
  // This window is twice as large as the view in both directions, so points are halved: 200,100
  // becomes 100,50 and 202 becomes 101.
  display_.SetHeadlessWindowSize(1600, 1200);
  input_.InjectMouseMove(200, 100);
  input_.InjectMouseButton(SDL_BUTTON_LEFT, true, 200, 100);
  input_.InjectMouseButton(SDL_BUTTON_RIGHT, true, 202, 100);
  input_.InjectMouseButton(SDL_BUTTON_LEFT, false, 204, 100);
  input_.InjectMouseButton(SDL_BUTTON_RIGHT, false, 204, 100);
  input_.InjectMouseButton(SDL_BUTTON_MIDDLE, true, 0, 0);
  input_.InjectMouseButton(SDL_BUTTON_X1, true, 0, 0);  // no Windows message
  const auto m = input_.Poll();
  ASSERT_EQ(m.size(), 6u);
  EXPECT_EQ(m[0].message, WM_MOUSEMOVE);
  EXPECT_EQ(m[0].x, 100);
  EXPECT_EQ(m[0].y, 50);
  EXPECT_EQ(m[0].shift, 0);
  EXPECT_EQ(m[1].message, WM_LBUTTONDOWN);
  // The shift field gives the state after the event: a press includes its own button, and a
  // release no longer does.
  EXPECT_EQ(m[1].shift, ssLeft);
  EXPECT_EQ(m[2].message, WM_RBUTTONDOWN);
  EXPECT_EQ(m[2].x, 101);
  EXPECT_EQ(m[2].shift, ssLeft | ssRight);
  EXPECT_EQ(m[3].message, WM_LBUTTONUP);
  EXPECT_EQ(m[3].shift, ssRight);
  EXPECT_EQ(m[4].message, WM_RBUTTONUP);
  EXPECT_EQ(m[4].shift, 0);
  EXPECT_EQ(m[5].message, WM_MBUTTONDOWN);
  EXPECT_EQ(MouseButtonOf(m[5].message), mbMiddle);
  EXPECT_EQ(MouseButtonOf(WM_RBUTTONDBLCLK), mbRight);
  EXPECT_EQ(MouseButtonOf(WM_LBUTTONUP), mbLeft);
  EXPECT_TRUE(IsMouseButtonMessage(WM_LBUTTONDBLCLK));
  EXPECT_FALSE(IsMouseButtonMessage(WM_MOUSEMOVE));
}

// SDL goes on counting fast clicks as 1, 2, 3, 4, while Windows starts again after a double click.
// Even counts therefore become WM_LBUTTONDBLCLK and odd ones a plain press.
TEST_F(InputTest, SecondClickIsADoubleClick) {
  for (int clicks : {1, 2, 3, 4}) {
    input_.InjectMouseButton(SDL_BUTTON_LEFT, true, 10, 10, clicks);
    input_.InjectMouseButton(SDL_BUTTON_LEFT, false, 10, 10, clicks);
  }
  const auto m = input_.Poll();
  ASSERT_EQ(m.size(), 8u);
  const uint32_t downs[] = {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m[2 * i].message, downs[i]) << i;
    EXPECT_EQ((m[2 * i].shift & ssDouble) != 0, downs[i] == WM_LBUTTONDBLCLK) << i;
    EXPECT_EQ(m[2 * i + 1].message, WM_LBUTTONUP);
  }
}

TEST_F(InputTest, KeysGiveVirtualKeysShiftStatesAndControlCharacters) {
  input_.InjectKey(SDLK_LSHIFT, true);
  input_.InjectKey(SDLK_a, true);
  input_.InjectKey(SDLK_a, true, true);
  input_.InjectKey(SDLK_a, false);
  input_.InjectKey(SDLK_LSHIFT, false);
  input_.InjectKey(SDLK_RETURN, true);
  input_.InjectKey(SDLK_BACKSPACE, true);
  input_.InjectKey(SDLK_F9, true);
  const auto m = input_.Poll();
  std::vector<std::pair<uint32_t, uint16_t>> got;
  for (const auto& x : m) got.emplace_back(x.message, x.key);
  // A repeated press gives another WM_KEYDOWN. The A key brings no WM_CHAR, since its character
  // would come as a text event; Return and Backspace add their control characters themselves.
  const std::vector<std::pair<uint32_t, uint16_t>> want = {
      {WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, 'A'}, {WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}, {WM_KEYUP, VK_SHIFT},
      {WM_KEYDOWN, VK_RETURN}, {WM_CHAR, 13},    {WM_KEYDOWN, VK_BACK}, {WM_CHAR, 8}, {WM_KEYDOWN, VK_F9},
  };
  EXPECT_EQ(got, want);
  EXPECT_EQ(m[1].shift, ssShift);
  EXPECT_EQ(m[4].shift, 0);
  EXPECT_EQ(m[5].shift, 0);
}

// While Alt is held, keys and text arrive as the WM_SYS variants. Eight injections give nine
// messages, because Ctrl+M adds a WM_CHAR.
TEST_F(InputTest, CtrlAndAltCombinations) {
  input_.InjectKey(SDLK_LCTRL, true);
  input_.InjectKey(SDLK_m, true);
  input_.InjectKey(SDLK_LCTRL, false);
  input_.InjectKey(SDLK_LALT, true);
  input_.InjectKey(SDLK_t, true);
  input_.InjectText("t");
  input_.InjectKey(SDLK_F4, true);
  input_.InjectKey(SDLK_LALT, false);
  const auto m = input_.Poll();
  ASSERT_EQ(m.size(), 9u);
  EXPECT_EQ(m[1].message, WM_KEYDOWN);
  EXPECT_EQ(m[1].key, 'M');
  EXPECT_EQ(m[1].shift, ssCtrl);
  EXPECT_EQ(m[2].message, WM_CHAR);  // Ctrl+M is character 13 on Windows
  EXPECT_EQ(m[2].key, 13);
  EXPECT_EQ(m[4].message, WM_SYSKEYDOWN);
  EXPECT_EQ(m[4].key, VK_MENU);
  EXPECT_EQ(m[5].message, WM_SYSKEYDOWN);
  EXPECT_EQ(m[5].key, 'T');
  EXPECT_EQ(m[5].shift, ssAlt);
  EXPECT_EQ(m[6].message, WM_SYSCHAR);
  EXPECT_EQ(m[7].message, WM_SYSKEYDOWN);
  EXPECT_EQ(m[7].key, VK_F4);
  EXPECT_TRUE(IsKeyDownMessage(m[7].message));
  // Even the release of Alt itself is still a WM_SYSKEYUP.
  EXPECT_EQ(m[8].message, WM_SYSKEYUP);
}

TEST_F(InputTest, TypedTextArrivesAsGbkBytesOneMessageEach) {
  input_.InjectText(reinterpret_cast<const char*>(u8"a你😀"));
  // Longer than one SDL text event: split, every character whole.
  std::string many;
  // Each character takes three UTF-8 bytes, 45 in all, while an SDL2 text event has room for 32
  // with the final null. A cut at the full 31 bytes would fall inside the eleventh character.
  for (int i = 0; i < 15; ++i) many += reinterpret_cast<const char*>(u8"好");
  input_.InjectText(many);
  const auto m = input_.Poll();
  // The text came without a key of its own: one key-down goes first.
  ASSERT_EQ(m.size(), 1u + 4u + 30u);
  // One VK_PROCESSKEY covers both injected texts, the split one included.
  EXPECT_EQ(m[0].message, WM_KEYDOWN);
  EXPECT_EQ(m[0].key, VK_PROCESSKEY);
  // The emoji has no GBK form and becomes a single question mark, not one for each of its UTF-8
  // bytes.
  const uint16_t want[] = {'a', 0xC4, 0xE3, '?'};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m[1 + i].message, WM_CHAR);
    EXPECT_EQ(m[1 + i].key, want[i]) << i;
  }
  // The key-down and the first four characters fill places 0 to 4, so the byte pairs start at 5.
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(m[5 + 2 * i].key, 0xBA);
    EXPECT_EQ(m[6 + 2 * i].key, 0xC3);
  }
  input_.StopTextInput();
  input_.InjectText("x");
  input_.InjectKey(SDLK_RETURN, true);
  const auto off = input_.Poll();
  // With text input stopped the x is dropped, and Return gives its key-down without the WM_CHAR 13
  // it otherwise brings.
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(off[0].message, WM_KEYDOWN);
}

// Text from an input method comes without a key-down of its own; Windows
// sends VK_PROCESSKEY first, and the game moves the focus to the chat line on
// it before the characters arrive.
TEST_F(InputTest, TextWithoutItsOwnKeyIsPrecededByAProcessKey) {
  // What earlierBatch injects is polled away before the text comes; what sameBatch injects is
  // returned by the same Poll as the text.
  struct Case {
    const char* what;
    std::function<void(Input&)> earlierBatch, sameBatch;
    bool processKey;
  };
  const auto none = [](Input&) {};
  const auto keyA = [](Input& in) { in.InjectKey(SDLK_a, true); };
  // A key-down counts as the text's own only when it has a virtual-key code and comes directly
  // before the text in the same batch. A release or a mouse move in between breaks the pair.
  const Case cases[] = {
      {"text alone", none, none, true},
      {"after its own key", none, keyA, false},
      {"after a key without a virtual-key code", none, [](Input& in) { in.InjectKey(SDLK_UNKNOWN, true); }, true},
      {"after a key that went up", none, [](Input& in) {
         in.InjectKey(SDLK_a, true);
         in.InjectKey(SDLK_a, false);
       }, true},
      {"after a mouse move", none, [](Input& in) {
         in.InjectKey(SDLK_a, true);
         in.InjectMouseMove(3, 4);
       }, true},
      {"a batch after the key", keyA, none, true},
  };
  for (const Case& c : cases) {
    // A fresh Input for each case keeps a key left down in one case from affecting the next.
    Input in;
    c.earlierBatch(in);
    in.Poll();
    c.sameBatch(in);
    in.InjectText(reinterpret_cast<const char*>(u8"你"));
    const auto m = in.Poll();
    ASSERT_GE(m.size(), 2u) << c.what;
    const size_t text = m.size() - 2;  // the two bytes of the character come last
    EXPECT_EQ(m[text].message, WM_CHAR) << c.what;
    EXPECT_EQ(m[text + 1].key, 0xE3) << c.what;
    // When the batch holds just the two text bytes, text is 0 and text - 1 would wrap around,
    // hence the test before the index.
    const bool processKey = text >= 1 && m[text - 1].message == WM_KEYDOWN && m[text - 1].key == VK_PROCESSKEY;
    EXPECT_EQ(processKey, c.processKey) << c.what;
  }
}

TEST_F(InputTest, FocusCloseAndWheel) {
  input_.InjectMouseButton(SDL_BUTTON_LEFT, true, 5, 5);
  input_.InjectKey(SDLK_LCTRL, true);
  input_.InjectFocus(false);
  input_.InjectFocus(true);
  input_.InjectWheel(-2);
  input_.InjectQuit();
  const auto m = input_.Poll();
  // Losing the focus sends no release messages for the held button and Ctrl key: six injections
  // give exactly six messages.
  ASSERT_EQ(m.size(), 6u);
  EXPECT_EQ(m[2].message, WM_ACTIVATEAPP);
  EXPECT_EQ(m[2].key, 0);
  EXPECT_EQ(m[3].key, 1);
  EXPECT_EQ(m[4].message, WM_MOUSEWHEEL);
  EXPECT_EQ(m[4].shift, 0);  // held keys and buttons are forgotten on focus loss
  // The wheel was injected without a position, so its message carries the last mouse point, which
  // outlasts the focus loss.
  EXPECT_EQ(m[4].x, 5);
  EXPECT_EQ(m[5].message, WM_CLOSE);
}

// Keypad digits depend on Num Lock: SDLK_KP_8 gives 0x68 with it on and VK_UP with it off. The
// right Ctrl key maps to the general VK_CONTROL, and a key without a match gives 0.
TEST(VirtualKeys, Table) {
  struct Case { SDL_Keycode key; bool numLock; uint16_t vk; } cases[] = {
      {SDLK_z, false, 'Z'},          {SDLK_0, false, '0'},          {SDLK_F1, false, VK_F1},
      {SDLK_F12, false, VK_F12},     {SDLK_ESCAPE, false, VK_ESCAPE}, {SDLK_SPACE, false, VK_SPACE},
      {SDLK_UP, false, VK_UP},       {SDLK_PAGEDOWN, false, VK_NEXT}, {SDLK_KP_8, true, 0x68},
      {SDLK_KP_8, false, VK_UP},     {SDLK_KP_0, false, VK_INSERT}, {SDLK_KP_ENTER, false, VK_RETURN},
      {SDLK_RCTRL, false, VK_CONTROL}, {SDLK_SEMICOLON, false, VK_OEM_1}, {SDLK_BACKQUOTE, false, VK_OEM_3},
      {SDLK_PRINTSCREEN, false, VK_SNAPSHOT}, {SDLK_UNKNOWN, false, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyOf(c.key, c.numLock), c.vk) << c.key;
}

TEST_F(InputTest, TextInputRectIsKeptInViewCoordinates) {
  input_.SetTextInputRect(100, 500, 200, 16);
  // These hold no value until TextInputRect fills them in by reference.
  int x, y, w, h;
  input_.TextInputRect(x, y, w, h);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 500);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 16);
}

}  // namespace
