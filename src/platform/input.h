// Input: SDL events turned into the Windows messages a VCL main window sees,
// with Windows virtual-key codes, VCL shift states and typed text as GBK
// bytes, one character message per byte. Mouse points are in the 800x600
// view, however the window is scaled. Headless, events come only from
// Inject*, which tests use; a real window adds SDL's own queue.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <SDL_events.h>

namespace platform {

class Display;

// Window message numbers.
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_ACTIVATEAPP = 0x001C;  // active: 1 gained, 0 lost
constexpr uint32_t WM_INPUTLANGCHANGE = 0x0051;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;  // a key with Alt (and not Ctrl) held, or F10
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCHAR = 0x0106;     // a character typed with Alt held
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_MOUSELEAVE = 0x02A3;  // the pointer has left the window

// VCL shift state: a bit set.
using TShiftState = uint16_t;
constexpr TShiftState ssShift = 1 << 0;
constexpr TShiftState ssAlt = 1 << 1;
constexpr TShiftState ssCtrl = 1 << 2;
constexpr TShiftState ssLeft = 1 << 3;
constexpr TShiftState ssRight = 1 << 4;
constexpr TShiftState ssMiddle = 1 << 5;
constexpr TShiftState ssDouble = 1 << 6;

// VCL mouse buttons.
enum TMouseButton : uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// Windows virtual-key codes. Letters and digits are their capital ASCII
// codes ('A' = 0x41, '0' = 0x30).
constexpr uint16_t VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_MBUTTON = 0x04;
constexpr uint16_t VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14;
constexpr uint16_t VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28;
constexpr uint16_t VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E;
constexpr uint16_t VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D;
// The key-down that comes before the characters of an input method's text.
constexpr uint16_t VK_PROCESSKEY = 0xE5;
constexpr uint16_t VK_NUMPAD0 = 0x60;  // .. VK_NUMPAD9 = 0x69
constexpr uint16_t VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
                   VK_DIVIDE = 0x6F;
constexpr uint16_t VK_F1 = 0x70;  // .. VK_F24 = 0x87
constexpr uint16_t VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77,
                   VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B;
constexpr uint16_t VK_NUMLOCK = 0x90, VK_SCROLL = 0x91;
constexpr uint16_t VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3, VK_LMENU = 0xA4,
                   VK_RMENU = 0xA5;
constexpr uint16_t VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
                   VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC,
                   VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE;

struct WindowMessage {
  uint32_t message = 0;
  // Key messages: the virtual-key code. WM_CHAR / WM_SYSCHAR: the character
  // byte (GBK; a double-byte character comes as two messages, lead byte
  // first). WM_ACTIVATEAPP: 1 gained, 0 lost.
  uint16_t key = 0;
  int x = 0, y = 0;        // the mouse point in the view (the last known one for other messages)
  TShiftState shift = 0;   // shift keys and mouse buttons as they are with this message
};

// Mouse messages: the button a down/up/double-click message is about.
bool IsMouseButtonMessage(uint32_t message);
TMouseButton MouseButtonOf(uint32_t message);
// WM_KEYDOWN or WM_SYSKEYDOWN (a VCL form's key-down event takes both).
inline bool IsKeyDownMessage(uint32_t m) { return m == WM_KEYDOWN || m == WM_SYSKEYDOWN; }
inline bool IsKeyUpMessage(uint32_t m) { return m == WM_KEYUP || m == WM_SYSKEYUP; }

// The virtual-key code of an SDL key (0 when it has none). numLock decides
// the keypad digits.
uint16_t VirtualKeyOf(SDL_Keycode key, bool numLock);

class Input {
 public:
  // The display maps mouse points and places the input-method window; with
  // none, window points are view points.
  explicit Input(Display* display = nullptr);

  // Translates every waiting event (injected ones first, then SDL's queue
  // when a real window is open) into messages, in order.
  std::vector<WindowMessage> Poll();
  // One raw event for a modal loop of the platform (the drawn dialog):
  // an injected one first, else SDL's, waiting up to timeoutMs when a real
  // window is open. False when none came.
  bool NextRawEvent(SDL_Event& event, int timeoutMs);
  // Translates one event; appends its messages.
  void Translate(const SDL_Event& event, std::vector<WindowMessage>& out);

  // Injection (tests, headless runs). Window points are in window
  // coordinates, as SDL gives them.
  void Inject(const SDL_Event& event);
  void InjectMouseMove(int wx, int wy);
  // button: SDL_BUTTON_LEFT / RIGHT / MIDDLE; clicks 2 makes a double click.
  void InjectMouseButton(uint8_t button, bool down, int wx, int wy, int clicks = 1);
  void InjectWheel(int notches);
  // key: an SDL keycode. Modifier keys update the injected modifier state.
  void InjectKey(SDL_Keycode key, bool down, bool repeat = false);
  void InjectText(const std::string& utf8);
  void InjectFocus(bool gained);
  void InjectQuit();

  // The current shift state (keys and buttons) and mouse point in the view.
  TShiftState ShiftState() const;
  int MouseX() const { return mouseX_; }
  int MouseY() const { return mouseY_; }

  // Typed text is delivered while text input is on (it is on from the
  // start, as a Windows window always receives characters). Text that comes
  // without a key-down of its own (an input method's text, a key without a
  // virtual-key code) is preceded by a WM_KEYDOWN of VK_PROCESSKEY, as
  // Windows sends it, so that a window that moves the focus on a key-down
  // does so before the characters arrive.
  void StartTextInput();
  void StopTextInput();
  bool TextInputOn() const { return textInput_; }
  // Where the input method shows its candidates: a rectangle of the view.
  void SetTextInputRect(int x, int y, int w, int h);
  // The last rectangle set, in view coordinates.
  void TextInputRect(int& x, int& y, int& w, int& h) const;

 private:
  bool RealEvents() const;
  void MouseMessage(uint32_t message, int wx, int wy, std::vector<WindowMessage>& out);

  Display* display_;
  std::deque<SDL_Event> injected_;
  uint16_t mods_ = 0;         // SDL_Keymod of the last key event
  uint16_t injectedMods_ = 0; // modifier state kept for InjectKey
  TShiftState buttons_ = 0;   // ssLeft / ssRight / ssMiddle held
  int mouseX_ = 0, mouseY_ = 0;
  bool textInput_ = true;
  // The last event of this batch was a key-down reported as a message, or
  // text: text that follows it belongs to that key.
  bool textFollowsKey_ = false;
  int imeX_ = 0, imeY_ = 0, imeW_ = 0, imeH_ = 0;
};

}  // namespace platform
