/*
 * Turns SDL events into Windows-style window messages. Poll empties the queue of injected events
 * first, then SDL's own queue when the window is real, and hands each event to Translate, which
 * appends any messages it makes. Translate keeps the modifiers, held buttons and last mouse
 * position between events, so that key and wheel messages can carry them. The order of events
 * matters: a text event is tied to a key press only when it comes right after it. Injected events
 * take the same path as real ones, so both yield the same messages.
 */
#include "platform/input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/codepage.h"
#include "platform/display.h"
#include "platform/nativeform.h"

namespace platform {
namespace {

// 0 for any further button, which makes Translate drop the event.
TShiftState ButtonBit(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return ssLeft;
    case SDL_BUTTON_RIGHT: return ssRight;
    case SDL_BUTTON_MIDDLE: return ssMiddle;
    default: return 0;
  }
}

TShiftState KeyBits(uint16_t mods) {
  TShiftState s = 0;
  if (mods & KMOD_SHIFT) s |= ssShift;
  if (mods & KMOD_ALT) s |= ssAlt;
  if (mods & KMOD_CTRL) s |= ssCtrl;
  return s;
}

// The left and right keys have bits of their own, so letting go of one Shift while the other is
// held keeps Shift set.
uint16_t ModOfKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT: return KMOD_LSHIFT;
    case SDLK_RSHIFT: return KMOD_RSHIFT;
    case SDLK_LCTRL: return KMOD_LCTRL;
    case SDLK_RCTRL: return KMOD_RCTRL;
    case SDLK_LALT: return KMOD_LALT;
    case SDLK_RALT: return KMOD_RALT;
    default: return 0;
  }
}

// The character a key produces by itself on Windows (TranslateMessage),
// for keys that bring no SDL text: 0 when none.
uint8_t ControlCharOf(uint16_t vk, TShiftState shift) {
  const bool ctrl = shift & ssCtrl;
  // With Alt held no control character is made, whatever the key.
  if (shift & ssAlt) return 0;
  switch (vk) {
    case VK_BACK: return ctrl ? 0x7F : 0x08;
    case VK_TAB: return ctrl ? 0 : 0x09;
    case VK_RETURN: return ctrl ? 0x0A : 0x0D;
    case VK_ESCAPE: return 0x1B;
    default: break;
  }
  // Ctrl+A gives 1 and Ctrl+Z gives 26.
  if (ctrl && vk >= 'A' && vk <= 'Z') return static_cast<uint8_t>(vk - 'A' + 1);
  return 0;
}

// The main window holds the focus, as its last focus event said.
bool MainWindowFocused = true;

}  // namespace

// Relies on the message numbers running left, right, middle, each as down, up, double-click
// without a gap. Translate's base + 1 and base + 2 rest on the same order.
bool IsMouseButtonMessage(uint32_t m) { return m >= WM_LBUTTONDOWN && m <= WM_MBUTTONDBLCLK; }

// Any message outside the middle and right ranges gives mbLeft, even one that is no button
// message; IsMouseButtonMessage tells them apart.
TMouseButton MouseButtonOf(uint32_t m) {
  if (m >= WM_MBUTTONDOWN && m <= WM_MBUTTONDBLCLK) return mbMiddle;
  if (m >= WM_RBUTTONDOWN && m <= WM_RBUTTONDBLCLK) return mbRight;
  return mbLeft;
}

// Returns 0 for a key without a counterpart, and Translate then sends no key message. Left and
// right Shift, Ctrl and Alt each share one code.
uint16_t VirtualKeyOf(SDL_Keycode key, bool numLock) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint16_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint16_t>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<uint16_t>(VK_F1 + (key - SDLK_F1));
  // SDL's codes for F13 onward do not follow on from F12, hence a second range; VK_F1 + 12 is F13.
  if (key >= SDLK_F13 && key <= SDLK_F24) return static_cast<uint16_t>(VK_F1 + 12 + (key - SDLK_F13));
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
    if (numLock) return static_cast<uint16_t>(VK_NUMPAD0 + 1 + (key - SDLK_KP_1));
    // In the order of the keypad digits 1 to 9: with Num Lock off, 7 is index 6, VK_HOME. SDL
    // places keypad 0 after 9, so it is handled in the switch below.
    static const uint16_t nav[9] = {VK_END, VK_DOWN, VK_NEXT, VK_LEFT, VK_CLEAR, VK_RIGHT, VK_HOME, VK_UP, VK_PRIOR};
    return nav[key - SDLK_KP_1];
  }
  switch (key) {
    case SDLK_KP_0: return numLock ? VK_NUMPAD0 : VK_INSERT;
    case SDLK_KP_PERIOD: return numLock ? VK_DECIMAL : VK_DELETE;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_CLEAR: return VK_CLEAR;
    case SDLK_RETURN: return VK_RETURN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: case SDLK_PLUS: return VK_OEM_PLUS;
    case SDLK_COMMA: case SDLK_LESS: return VK_OEM_COMMA;
    case SDLK_MINUS: case SDLK_UNDERSCORE: return VK_OEM_MINUS;
    case SDLK_PERIOD: case SDLK_GREATER: return VK_OEM_PERIOD;
    case SDLK_SLASH: case SDLK_QUESTION: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: case SDLK_QUOTEDBL: return VK_OEM_7;
    default: return 0;
  }
}

// display may be null: mouse positions are then taken over without conversion.
Input::Input(Display* display) : display_(display) {}

bool Input::RealEvents() const {
  if (display_) return display_->IsOpen() && !display_->IsHeadless();
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// ssDouble is never part of this state; Translate adds it to the one double-click message.
TShiftState Input::ShiftState() const { return static_cast<TShiftState>(KeyBits(mods_) | buttons_); }

std::vector<WindowMessage> Input::Poll() {
  std::vector<WindowMessage> out;
  // A key's text comes in the same batch of events as the key.
  textFollowsKey_ = false;
  while (!injected_.empty()) {
    // A copy, because pop_front ends the life of the queued event.
    const SDL_Event e = injected_.front();
    injected_.pop_front();
    Translate(e, out);
  }
  if (RealEvents()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
  } else if (TakeFocusReturn() && !MainWindowFocused) {
    // The focus handed back to a main window that is not real: reported as
    // the system reports it to a real one.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Translate(e, out);
  }
  return out;
}

// Hands out the event without Translate, so the modifiers, buttons and mouse position kept here do
// not follow it. Without real events it returns false at once instead of waiting for the timeout.
bool Input::NextRawEvent(SDL_Event& event, int timeoutMs) {
  if (!injected_.empty()) {
    event = injected_.front();
    injected_.pop_front();
    return true;
  }
  return RealEvents() && SDL_WaitEventTimeout(&event, timeoutMs) != 0;
}

// The converted position is stored, as key, wheel and focus messages have none of their own and
// reuse it. Callers update buttons_ first, since the shift state is read here.
void Input::MouseMessage(uint32_t message, int wx, int wy, std::vector<WindowMessage>& out) {
  if (display_) {
    display_->WindowToView(wx, wy, mouseX_, mouseY_);
  } else {
    mouseX_ = wx;
    mouseY_ = wy;
  }
  WindowMessage m;
  m.message = message;
  m.x = mouseX_;
  m.y = mouseY_;
  m.shift = ShiftState();
  out.push_back(m);
}

void Input::Translate(const SDL_Event& e, std::vector<WindowMessage>& out) {
  // The native forms' windows take their own events.
  if (RouteNativeEvent(e)) return;
  // Taken and cleared for every event that gets this far, so anything between a key press and its
  // text breaks the tie. Only a key press or a text event sets it again.
  const bool textFollowsKey = textFollowsKey_;
  textFollowsKey_ = false;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      MouseMessage(WM_MOUSEMOVE, e.motion.x, e.motion.y, out);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const TShiftState bit = ButtonBit(e.button.button);
      if (!bit) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const uint32_t base = bit == ssLeft ? WM_LBUTTONDOWN : bit == ssRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
      // Windows: the second click of a pair is a double-click message in
      // place of the down message; a third click is a plain down again.
      const bool dbl = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
      // Done before the message is made: a press already shows its own button in the shift state,
      // a release no longer does.
      if (down) buttons_ |= bit; else buttons_ &= static_cast<TShiftState>(~bit);
      MouseMessage(down ? (dbl ? base + 2 : base) : base + 1, e.button.x, e.button.y, out);
      if (dbl) out.back().shift |= ssDouble;
      break;
    }
    case SDL_MOUSEWHEEL: {
      // A purely sideways scroll has y at 0 and makes no message.
      if (e.wheel.y == 0) break;
      WindowMessage m;
      m.message = WM_MOUSEWHEEL;
      m.x = mouseX_;
      m.y = mouseY_;
      m.shift = ShiftState();
      out.push_back(m);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Taken before unknown keys are dropped, so the shift state stays current even for a key
      // that sends nothing.
      mods_ = e.key.keysym.mod;
      const uint16_t vk = VirtualKeyOf(e.key.keysym.sym, (mods_ & KMOD_NUM) != 0);
      if (!vk) break;
      const bool down = e.type == SDL_KEYDOWN;
      const bool alt = (mods_ & KMOD_ALT) != 0, ctrl = (mods_ & KMOD_CTRL) != 0;
      // Alt+F4 is a system key, Ctrl+Alt+Q a plain one. The Alt key is tested by its code as well,
      // because on its release the modifier may already be gone.
      const bool sys = (alt && !ctrl) || vk == VK_F10 || (vk == VK_MENU && !ctrl);
      WindowMessage m;
      m.message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
      m.key = vk;
      m.x = mouseX_;
      m.y = mouseY_;
      m.shift = ShiftState();
      out.push_back(m);
      // A key without a virtual code left the switch above, so text that follows it counts as text
      // without a key.
      textFollowsKey_ = down;
      if (down && textInput_) {
        // Enter, Tab, Backspace and the like bring no SDL text, so their WM_CHAR is made here,
        // right after the key message and with the same position and shift state.
        if (const uint8_t c = ControlCharOf(vk, m.shift)) {
          WindowMessage ch = m;
          ch.message = WM_CHAR;
          ch.key = c;
          out.push_back(ch);
        }
      }
      break;
    }
    case SDL_TEXTINPUT: {
      if (!textInput_) break;
      const std::string gbk = Utf8ToGbk(e.text.text);
      const bool alt = (mods_ & KMOD_ALT) != 0 && (mods_ & KMOD_CTRL) == 0;
      textFollowsKey_ = true;  // the next piece of a long text belongs to this one
      // Decides whether the piece yields any character at all; one made up of control characters
      // must not announce a key either.
      const bool printable = std::any_of(gbk.begin(), gbk.end(), [](char c) {
        const auto b = static_cast<uint8_t>(c);
        return b >= 0x20 && b != 0x7F;
      });
      // Text that no key press led up to, as from an input method, is preceded by a VK_PROCESSKEY
      // press, the code Windows uses for keys an input method handles. No release follows it.
      if (!textFollowsKey && printable) {
        WindowMessage k;
        k.message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        k.key = VK_PROCESSKEY;
        k.x = mouseX_;
        k.y = mouseY_;
        k.shift = ShiftState();
        out.push_back(k);
      }
      // One message goes out per GBK byte, so a two-byte character arrives as two WM_CHAR messages
      // in a row and the receiver has to join them.
      for (const char c : gbk) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x20 || b == 0x7F) continue;  // control characters come from their keys
        WindowMessage m;
        m.message = alt ? WM_SYSCHAR : WM_CHAR;
        m.key = b;
        m.x = mouseX_;
        m.y = mouseY_;
        m.shift = ShiftState();
        out.push_back(m);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        const bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        MainWindowFocused = gained;
        // Keys and buttons released elsewhere never report back.
        mods_ &= static_cast<uint16_t>(KMOD_NUM | KMOD_CAPS);
        // Without this a button let go over another window would seem held in every later message.
        // Num Lock and Caps Lock are kept above because they are toggles, not held keys.
        buttons_ = 0;
        WindowMessage m;
        m.message = WM_ACTIVATEAPP;
        m.key = gained ? 1 : 0;
        m.x = mouseX_;
        m.y = mouseY_;
        out.push_back(m);
      } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        WindowMessage m;
        m.message = WM_MOUSELEAVE;
        m.x = mouseX_;
        m.y = mouseY_;
        out.push_back(m);
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        WindowMessage m;
        m.message = WM_CLOSE;
        out.push_back(m);
      }
      break;
    // Gives the same message as closing the window. SDL can send both events for one close, so a
    // batch may hold WM_CLOSE twice.
    case SDL_QUIT: {
      WindowMessage m;
      m.message = WM_CLOSE;
      out.push_back(m);
      break;
    }
    case SDL_KEYMAPCHANGED: {
      WindowMessage m;
      m.message = WM_INPUTLANGCHANGE;
      out.push_back(m);
      break;
    }
    default:
      break;
  }
}

// Only queues the event; messages and state change when Poll comes to it.
void Input::Inject(const SDL_Event& event) { injected_.push_back(event); }

// wx and wy are window coordinates, like those of a real event; the display converts them on
// translation.
void Input::InjectMouseMove(int wx, int wy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = wx;
  e.motion.y = wy;
  Inject(e);
}

// clicks is SDL's running count: a press with 2 becomes a double-click message, one with 1 or 3 a
// plain press.
void Input::InjectMouseButton(uint8_t button, bool down, int wx, int wy, int clicks) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = static_cast<Uint8>(clicks);
  e.button.x = wx;
  e.button.y = wy;
  Inject(e);
}

void Input::InjectWheel(int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Inject(e);
}

// injectedMods_ is apart from mods_, which moves only on translation, while many keys can be
// queued ahead. For Shift down, A down, Shift up, the A event carries Shift though nothing has
// been translated yet. No text comes with the key; InjectText supplies it.
void Input::InjectKey(SDL_Keycode key, bool down, bool repeat) {
  if (const uint16_t mod = ModOfKey(key)) {
    if (down) injectedMods_ |= mod; else injectedMods_ &= static_cast<uint16_t>(~mod);
  }
  // Num Lock flips on the press alone, as a release must not undo it.
  if (down && key == SDLK_NUMLOCKCLEAR) injectedMods_ ^= KMOD_NUM;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.mod = injectedMods_;
  Inject(e);
}

void Input::InjectText(const std::string& utf8) {
  // SDL splits long texts over several events of at most 31 bytes; so do we,
  // at character boundaries.
  size_t i = 0;
  while (i < utf8.size()) {
    size_t n = 0;
    while (i + n < utf8.size()) {
      size_t len = 1;
      const auto c = static_cast<unsigned char>(utf8[i + n]);
      if (c >= 0xF0) len = 4; else if (c >= 0xE0) len = 3; else if (c >= 0xC0) len = 2;
      // The limit is 31 bytes, one being kept for the closing zero. Eleven characters of three
      // bytes are 33 bytes: ten go into the first event, as the eleventh would make 33, and one
      // into the second.
      if (n + len > SDL_TEXTINPUTEVENT_TEXT_SIZE - 1) break;
      n += len;
    }
    if (n == 0) break;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // A last character cut short counts with its full length in n, so the copy is held to the
    // bytes that are there.
    const size_t take = std::min(n, utf8.size() - i);
    utf8.copy(e.text.text, take, i);
    e.text.text[take] = '\0';
    Inject(e);
    i += take;
  }
}

void Input::InjectFocus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  Inject(e);
}

void Input::InjectQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Inject(e);
}

void Input::StartTextInput() {
  // Kept even without a real window, since it also decides whether injected keys and text give
  // characters.
  textInput_ = true;
  if (RealEvents()) SDL_StartTextInput();
}

void Input::StopTextInput() {
  textInput_ = false;
  if (RealEvents()) SDL_StopTextInput();
}

// The rectangle is stored in view coordinates, while SDL gets window coordinates. Both corners are
// converted, not the size, so that the width and height follow the display's scaling.
void Input::SetTextInputRect(int x, int y, int w, int h) {
  imeX_ = x;
  imeY_ = y;
  imeW_ = w;
  imeH_ = h;
  if (!RealEvents()) return;
  int x0 = x, y0 = y, x1 = x + w, y1 = y + h;
  if (display_) {
    display_->ViewToWindow(x, y, x0, y0);
    display_->ViewToWindow(x + w, y + h, x1, y1);
  }
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_SetTextInputRect(&r);
}

// Gives back the view coordinates last set, whether or not SDL was told of them.
void Input::TextInputRect(int& x, int& y, int& w, int& h) const {
  x = imeX_;
  y = imeY_;
  w = imeW_;
  h = imeH_;
}

}  // namespace platform
