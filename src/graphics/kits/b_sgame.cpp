/*
 * Draws and answers the light widgets of the board games: strip buttons, still pictures, blinking
 * labels, a countdown and a message box. Nothing here runs by itself: the owner's calls to Draw,
 * Paint and Tick once per frame advance the press looks, blink phases and countdown against the
 * shared clock qm_NowTime. Drawing also does the hit testing, since a widget under the mouse
 * writes itself into the handler's Hover for the owner to forward presses to. The message box
 * joins these parts, wrapping its text into lines and taking its answers from two buttons. The
 * text and geometry routines at the end keep no state.
 */
#include "graphics/kits/b_sgame.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "graphics/mem8bit.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

TB_SGameMsgForm* SGameMsgForm = nullptr;

// A missing entry, a failed load and a standard exception while reading all end in nullptr, so
// callers need only test the pointer.
std::unique_ptr<Tqm_Mem8bit> LoadKitPicture(Tqm_MrgFile& archive, std::string_view name) {
  const int32_t entry = archive.FindEntry(name);
  if (entry < 0) return nullptr;
  auto picture = std::make_unique<Tqm_Mem8bit>();
  try {
    archive.SeekEntry(entry, 0);
    if (!picture->LoadFromArchive(archive, entry)) return nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
  picture->SetTransparent(true);
  picture->SetKeyColor(0);
  return picture;
}

// ---- TB_SGameBtn ------------------------------------------------------------------

TB_SGameBtn::TB_SGameBtn(Tqm_MrgFile* archive, std::string_view name) {
  // An archive picture that cannot be loaded does not fall back to the picture database: Picture
  // stays null and PictureIndex stays -1.
  if (archive && !name.empty())
    Picture = LoadKitPicture(*archive, name);
  else if (!archive)
    PictureIndex = WidgetCanvas().FindPicture(name);
}

TB_SGameBtn::~TB_SGameBtn() {
  // Draw leaves a raw pointer to this button in the handler's Hover, so the handler has to drop it
  // before the memory goes.
  if (qm_MenuHandler) qm_MenuHandler->ForgetObject(this);
}

void TB_SGameBtn::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  X = static_cast<uint16_t>(x), Y = static_cast<uint16_t>(y);
  Width = static_cast<uint16_t>(width), Height = static_cast<uint16_t>(height);
}

void TB_SGameBtn::MouseDown(int32_t, int32_t, int32_t) {
  if (!Enabled) return;
  if (Style == 0) {
    if (OnMouseDown) OnMouseDown();
    return;
  }
  if (Style == 1) Frame = 1;
  if (Style == 2) Frame = 2;
  // A second press while the first is still showing restarts the 250 ms, so the two together fire
  // OnMouseDown once.
  PressTime = qm_NowTime;
  Pressing = true;
}

// Hover is settled before Paint because Paint picks the style 2 frame from it. A hidden button is
// not painted, so a press still pending when it is hidden waits until it is drawn again.
void TB_SGameBtn::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Hover = false;
  if (PointInRect(TRect{X, Y, X + Width, Y + Height}, handler.MouseX, handler.MouseY)) {
    handler.Hover = this;
    Hover = true;
  }
  Paint();
}

void TB_SGameBtn::Paint() {
  if (Pressing) {
    if (qm_NowTime - PressTime > 250) {
      // Pressing is cleared before the callback runs, so one press fires once. The callback must
      // leave this button alive, because Paint goes on to read its frame, size and picture
      // afterwards.
      Pressing = false;
      if (Style == 1) Frame = 0;
      if (Style == 2) Frame = Hover ? 0 : 1;
      if (OnMouseDown) OnMouseDown();
    }
  } else {
    Frame = 0;
    // A disabled style 2 button stays on frame 0 whether or not the mouse is over it.
    if (Style == 2 && Enabled && !Hover) Frame = 1;
  }
  // Frames lie side by side in the strip: frame 2 of a 48 by 20 button is the source 96, 0 to 144,
  // 20.
  const TRect source{Frame * Width, 0, (Frame + 1) * Width, Height};
  if (Picture)
    WidgetCanvas().DrawMem(X, Y, *Picture, source, true);
  else
    WidgetCanvas().DrawPictureRect(PictureIndex, X, Y, source, true);
}

// ---- TB_SGameImage ----------------------------------------------------------------

TB_SGameImage::TB_SGameImage(Tqm_MrgFile* archive, std::string_view name) {
  if (archive && !name.empty()) Picture = LoadKitPicture(*archive, name);
}

TB_SGameImage::~TB_SGameImage() = default;

void TB_SGameImage::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  X = static_cast<uint16_t>(x), Y = static_cast<uint16_t>(y);
  Width = static_cast<uint16_t>(width), Height = static_cast<uint16_t>(height);
}

void TB_SGameImage::Paint() {
  if (Visible && Picture) WidgetCanvas().DrawMem(X, Y, *Picture, TRect{0, 0, Width, Height}, true);
}

// ---- TB_SGameLabel ----------------------------------------------------------------

void TB_SGameLabel::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  X = static_cast<uint16_t>(x), Y = static_cast<uint16_t>(y);
  Width = static_cast<uint16_t>(width), Height = static_cast<uint16_t>(height);
}

void TB_SGameLabel::SetBlink(bool on) {
  Blinking = on;
  PhaseStart = qm_NowTime;
}

// Showing or hiding the label restarts the current blink phase, so time spent before the call does
// not shorten it.
void TB_SGameLabel::SetVisible(bool visible) {
  Visible = visible;
  PhaseStart = qm_NowTime;
}

void TB_SGameLabel::Paint() {
  // The clock test keeps the unsigned subtraction from wrapping when PhaseStart lies ahead of the
  // clock. A phase ends at the first paint after its time is over and the next is counted from
  // that paint, so rare paints lengthen the phases.
  if (Blinking && qm_NowTime >= PhaseStart) {
    if (Shown && qm_NowTime - PhaseStart > OnTime) {
      Shown = false;
      PhaseStart = qm_NowTime;
    } else if (!Shown && qm_NowTime - PhaseStart > OffTime) {
      Shown = true;
      PhaseStart = qm_NowTime;
    }
  }
  if (Visible && Shown) WidgetCanvas().DrawText(0, X, Y, 1, TextColor, BackColor, Width, Height, Text, true);
}

// ---- TB_Timer ---------------------------------------------------------------------

void TB_Timer::SetRunning(bool run) {
  Running = run;
  // Counting starts from now, so the time the timer stood still is not taken off.
  if (run) LastTick = qm_NowTime;
}

void TB_Timer::SetValue(uint32_t hundredths) {
  Value = hundredths;
  SplitValue();
}

// Unlike SetValue, this also sets the value the countdown reloads at its end.
void TB_Timer::SetPeriod(uint32_t hundredths) {
  SetValue(hundredths);
  ReloadValue = hundredths;
}

void TB_Timer::SetTime(uint8_t hours, uint8_t minutes, uint8_t seconds, uint8_t hundredths) {
  Hours = hours, Minutes = minutes, Seconds = seconds, Hundredths = hundredths;
  ComposeValue();
  ReloadValue = Value;
}

// Inverse of SplitValue: 1 h 2 min 3 s 4 gives ((1 * 60 + 2) * 60 + 3) * 100 + 4 = 372304.
void TB_Timer::ComposeValue() {
  Value = ((static_cast<uint32_t>(Hours) * 60 + Minutes) * 60 + Seconds) * 100 + Hundredths;
}

void TB_Timer::SplitValue() {
  // The hours field stops at 255 rather than wrapping round.
  Hours = static_cast<uint8_t>(std::min<uint32_t>(Value / 360000, 255));
  Minutes = static_cast<uint8_t>((Value / 6000) % 60);
  Seconds = static_cast<uint8_t>((Value / 100) % 60);
  Hundredths = static_cast<uint8_t>(Value % 100);
}

void TB_Timer::Tick() {
  if (!Running || qm_NowTime < LastTick) return;
  // The four fields are what the countdown continues from, so a Value written directly without
  // SplitValue is lost here.
  ComposeValue();
  const uint32_t elapsed = (qm_NowTime - LastTick) / 10;
  LastTick = qm_NowTime;
  // Reaching zero is not yet the end: with Value 25, a tick after 250 ms leaves 0, and the next
  // tick at least 10 ms later fires. The overshoot is dropped and the timer keeps running.
  // Reloading comes before the callback, so a new time set in OnTimeOut stays.
  if (elapsed > Value) {
    Value = ReloadValue;
    if (OnTimeOut) OnTimeOut(Tag);
  } else {
    Value -= elapsed;
  }
  SplitValue();
}

// ---- TB_SGameMsgForm --------------------------------------------------------------

TB_SGameMsgForm::TB_SGameMsgForm() {
  Background = WidgetCanvas().FindPicture("add004");
  YesButton = std::make_unique<TB_SGameBtn>(nullptr, "Yes001");
  YesButton->SetBounds(Left + 30, Top + 100, 48, 20);
  // The buttons keep the default style 1, so the answer arrives from a later Draw of the box, once
  // the pressed look has ended.
  YesButton->OnMouseDown = [this] { YesClick(); };
  NoButton = std::make_unique<TB_SGameBtn>(nullptr, "Yes002");
  NoButton->SetBounds(Left + 113, Top + 100, 48, 20);
  NoButton->OnMouseDown = [this] { NoClick(); };
}

TB_SGameMsgForm::~TB_SGameMsgForm() {
  if (qm_MenuHandler) qm_MenuHandler->ForgetObject(this);
}

// Replaces whatever the box was showing; an earlier question left open gets no answer.
void TB_SGameMsgForm::ShowText(std::string_view text, uint8_t buttonMode, int32_t tag,
                               std::function<void(bool yes, int32_t tag)> onResult) {
  Visible = true;
  OnResult = std::move(onResult);
  Tag = tag;
  switch (buttonMode) {
    case 0:
      YesButton->Visible = NoButton->Visible = false;
      break;
    case 1:
      YesButton->Visible = NoButton->Visible = true;
      YesButton->SetBounds(Left + 30, Top + 100, 48, 20);
      NoButton->SetBounds(Left + 113, Top + 100, 48, 20);
      break;
    case 2:
      YesButton->Visible = true;
      // The single button is centred: 74 plus half its width of 48 is 98, half of the box's 196.
      YesButton->SetBounds(Left + 74, Top + 100, 48, 20);
      NoButton->Visible = false;
      break;
    default:
      break;
  }
  ButtonMode = buttonMode;
  Lines.clear();
  std::string rest(text);
  WrapText(rest, 20);
  std::vector<std::string> parts;
  // Two carriage returns in a row give an empty line that keeps its place, while one at the very
  // end adds no line.
  for (size_t cr; (cr = rest.find('\r')) != std::string::npos;) {
    parts.push_back(rest.substr(0, cr));
    rest.erase(0, cr + 1);
  }
  if (!rest.empty()) parts.push_back(rest);
  for (size_t i = 0; i < parts.size(); ++i) {
    TB_Str line;
    line.Text = parts[i];
    // Counts 8 pixels to a byte, so a line of 10 bytes is 80 wide and starts at (196 - 80) / 2 =
    // 58.
    const int32_t w = 8 * static_cast<int32_t>(line.Text.size());
    line.X = (196 - w) / 2;
    line.Y = 20 * static_cast<int32_t>(i + 1);
    line.Width = w;
    line.Height = 20;
    Lines.push_back(std::move(line));
  }
}

void TB_SGameMsgForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // The box claims Hover first and the buttons are drawn after it, so a button under the mouse
  // takes Hover over and gets the press. OnResult may run inside these button draws, so it must
  // not destroy the box.
  if (PointInRect(TRect{Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY)) handler.Hover = this;
  Paint();
  YesButton->Draw(handler);
  NoButton->Draw(handler);
}

void TB_SGameMsgForm::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Background, Left, Top, true);
  for (const TB_Str& line : Lines)
    canvas.DrawText(0, Left + line.X, Top + line.Y, 0, 0x0841, 0, line.Width, line.Height, line.Text, true);
}

void TB_SGameMsgForm::MouseDown(int32_t, int32_t, int32_t) {
  if (ButtonMode != 0) return;
  Visible = false;
  if (OnResult) OnResult(true, Tag);
  if (OnClose) {
    // Moved out and cleared before the call, so it runs once and an OnClose set by the callback
    // itself survives.
    std::function<void()> close = std::move(OnClose);
    OnClose = nullptr;
    close();
  }
}

// Button answers go through OnResult alone; OnClose belongs to the press on a box without buttons.
void TB_SGameMsgForm::YesClick() {
  Visible = false;
  if (OnResult) OnResult(true, Tag);
}

void TB_SGameMsgForm::NoClick() {
  Visible = false;
  if (OnResult) OnResult(false, Tag);
}

// ---- text routines ----------------------------------------------------------------

void WrapText(std::string& text, uint8_t width) {
  // Positions are 1-based as the line is counted; size_t, so any length works.
  const size_t n = text.size();
  // i is the byte position and c the column within the line. Width 4 on "abcdef": at i = 4, c = 4
  // a break goes in before 'd', i moves past it and c restarts at 1, giving "abc", break, "def".
  size_t i = 1;
  uint32_t c = 1;
  while (i < n) {
    if (text[i - 1] == '\r') c = 1;
    if (c >= width) {
      text.insert(i - 1, 1, '\r');
      ++i;
      c = 1;
    }
    // A byte above 0x7E is taken as the first half of a double-byte character, so both halves are
    // stepped over together and no break can fall between them.
    if (static_cast<uint8_t>(text[i - 1]) > 0x7E) {
      i += 2, c += 2;
    } else {
      i += 1, c += 1;
    }
  }
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char ch : text)
    if (ch < '0' || ch > '9') return false;
  return true;
}

void SortBytes(std::vector<uint8_t>& values) {
  // The bytes before i are already in order; the new one moves left past larger neighbours. 3 1 2
  // becomes 1 3 2, then 1 2 3.
  for (size_t i = 1; i < values.size(); ++i)
    for (size_t j = i; j > 0 && values[j - 1] > values[j]; --j) std::swap(values[j - 1], values[j]);
}

uint8_t QuadrantOf(const TPoint& from, const TPoint& to) {
  if (from.X == to.X && from.Y == to.Y) return 0;
  // Y grows downwards. The order of the tests settles the axes: straight right fits this test and
  // the next, and the first one wins.
  if (to.X >= from.X && to.Y <= from.Y) return 1;
  if (to.X >= from.X && to.Y >= from.Y) return 2;
  if (to.Y >= from.Y) return 3;
  return 4;
}

TRect MakeRect(int32_t left, int32_t top, int32_t right, int32_t bottom) { return TRect{left, top, right, bottom}; }
