/*
 * Draws the emote panel of a game table, its clickable picture buttons and hover hints, and plays
 * the emotes at the seats. Drawing drives everything: a button's Draw tests the mouse and records
 * itself as the menu handler's Hover, and the panel's MouseDown relies on that record instead of
 * its coordinates. A press on a panel button is only noted there; a later Draw fires it, through
 * OnClick to OnSelect with the emote number. Show starts an animation separately, and Draw then
 * runs it over the seat's bubble until it stops playing.
 */
#include "features/minigames/pya_feeling.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/minigames/pya_tableframe.h"
#include "graphics/kits/b_sgame.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/mem8bit.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

// ---- TPya_GameBtn ---------------------------------------------------------------

TPya_GameBtn::TPya_GameBtn(Tqm_MrgFile* archive, bool twoFrames, const TRect& frameRect, std::string_view entryName) {
  if (archive)
    Picture = LoadKitPicture(*archive, entryName);
  else
    PictureIndex = WidgetCanvas().FindPicture(entryName);
  Frames.push_back(frameRect);
  // The second frame lies directly right of the first at the same size: {0, 20, 20, 40} gives {20,
  // 20, 40, 40}.
  if (twoFrames) Frames.push_back(TRect{frameRect.Right, frameRect.Top, 2 * frameRect.Right - frameRect.Left, frameRect.Bottom});
}

TPya_GameBtn::~TPya_GameBtn() {
  // The handler's Hover may still point here from the last Draw, so it has to drop this button
  // before the memory goes.
  if (qm_MenuHandler) qm_MenuHandler->ForgetObject(this);
}

void TPya_GameBtn::SetBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  X = x;
  Y = y;
  Width = width;
  Height = height;
}

void TPya_GameBtn::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // Hover is worked out afresh per draw. Where buttons overlap, the one drawn last keeps
  // handler.Hover and so gets the click.
  Hover = false;
  if (PointInRect(TRect{X, Y, X + Width, Y + Height}, handler.MouseX, handler.MouseY)) {
    handler.Hover = this;
    Hover = true;
  }
  Paint(&handler);
}

void TPya_GameBtn::MouseDown(uint8_t, int32_t, int32_t) {
  if (!Enabled) return;
  // Style 0 clicks at once, inside the mouse event. Other styles show frame 1 and leave the click
  // to Paint, so a button that is no longer drawn does not fire.
  if (Style == 0) {
    if (OnClick) OnClick(Tag);
    return;
  }
  Frame = 1;
  PressTime = qm_NowTime;
  Pressed = true;
}

void TPya_GameBtn::Paint(Tqm_MenuHandler* handler) {
  bool fire = false;
  if (Pressed) {
    if (qm_NowTime - PressTime >= 251) {
      Pressed = false;
      // Style 2 rests on frame 1 and shows frame 0 under the mouse; the other styles rest on frame
      // 0.
      Frame = Style == 2 && !Hover ? 1 : 0;
      fire = true;
    }
  } else {
    Frame = Style == 2 && Enabled && !Hover ? 1 : 0;
  }
  // With a single frame, Frame 1 is out of range and nothing is painted during the press.
  if (Frame < Frames.size()) {
    if (Picture)
      WidgetCanvas().DrawMem(X, Y, *Picture, Frames[Frame], true);
    else if (PictureIndex >= 0)
      WidgetCanvas().DrawPictureRect(PictureIndex, X, Y, Frames[Frame], true);
  }
  // The click may free the button's owner: nothing of this button after it.
  if (fire) {
    if (OnClick) OnClick(Tag);
    return;
  }
  if (Hover && HoverEvents && handler && handler->Hover == this && OnHover) OnHover(Tag);
}

// ---- hints ----------------------------------------------------------------------

TRect TableHintBox(int32_t x, int32_t y, size_t length) {
  // Allows 8 pixels per byte of text plus a 2-pixel margin on both sides. Ten bytes make 84, so
  // the left edge is held within 0..716 on the 800-wide screen. The inner max keeps clamp's bounds
  // in order for text wider than the screen.
  const int32_t width = 8 * static_cast<int32_t>(length) + 4, height = 19;
  const int32_t left = std::clamp(x, 0, std::max(0, 800 - width));
  const int32_t top = std::clamp(y, 0, 600 - height);
  return {left, top, left + width, top + height};
}

void DrawTableHint(const TRect& box, const std::string& text) {
  WidgetCanvas().FillRect(box, 0x0841);
  WidgetCanvas().DrawText(0, box.Left + 2, box.Top + 2, 0, 0xFFE0, 0x0841, box.Right - box.Left, 15, text, true);
}

// ---- TPya_Feeling ---------------------------------------------------------------

namespace {

constexpr std::array<const char*, 8> kFeelingHints{"好冷", "动作好慢", "神啊！救救我", "哈哈  舍我其谁",
                                                   "牌是你养的喔", "拿去买药", "山水有相逢啦", "骗吃骗吃"};
constexpr std::array<std::array<int32_t, 2>, 4> kFeelingAnchors{{{418, 287}, {566, 231}, {495, 110}, {347, 130}}};
// Added to the anchor for the animation only; Draw puts the bubble at the bare anchor.
constexpr std::array<std::array<int32_t, 2>, 4> kFeelingSeatShift{{{8, 0}, {2, 0}, {2, 10}, {8, 10}}};

}  // namespace

TPya_Feeling::TPya_Feeling(uint8_t kind) : Kind(kind) {
  if (kind != 1) return;
  SeatCount = 4;
  DisplayTime = 3000;
  Anchors.assign(kFeelingAnchors.begin(), kFeelingAnchors.end());
  // Sized before the archive is opened: if that fails the entries stay null, which Show, Playing
  // and Draw all check for.
  Anims.resize(SeatCount);
  const std::unique_ptr<Tqm_MrgFile> archive = OpenPyaGameArchive();
  if (!archive) return;
  panel_ = LoadKitPicture(*archive, "F_feeling");
  for (int32_t seat = 1; seat <= SeatCount; ++seat) {
    seatPics_.push_back(LoadKitPicture(*archive, "F_Tk" + std::to_string(seat)));
    // Emote n sits at index n - 1: 1..4 are the moving pictures, 5..8 the single-frame strings, 9
    // the pass sign, which has no button or hint.
    auto& anims = Anims[static_cast<size_t>(seat - 1)];
    static constexpr std::array<int32_t, 4> kColumns{20, 30, 20, 20};
    for (size_t k = 0; k < 4; ++k) {
      anims[k] = std::make_unique<TPya_Ani>(*archive, "A_feeling" + std::to_string(k + 1), kColumns[k], 1);
      anims[k]->EndMode = 2;
      anims[k + 4] = std::make_unique<TPya_Ani>(*archive, SimplifiedEntry("Str_felling" + std::to_string(k + 1)), 1, 1);
      anims[k + 4]->EndMode = 3;
    }
    anims[8] = std::make_unique<TPya_Ani>(*archive, "A_pass", 1, 1);
    anims[8]->EndMode = 3;
  }
}

TPya_Feeling::~TPya_Feeling() = default;

// Builds the eight buttons anew at each call, ignoring the size arguments. Without an archive the
// buttons look their picture up in the widget canvas.
void TPya_Feeling::SetPos(int32_t x, int32_t y, int32_t, int32_t) {
  PanelX = x;
  PanelY = y;
  const std::unique_ptr<Tqm_MrgFile> archive = OpenPyaGameArchive();
  for (int32_t k = 1; k <= 8; ++k) {
    auto button = std::make_unique<TPya_GameBtn>(archive.get(), true, TRect{0, 20 * (k - 1), 20, 20 * k}, "Btn_feeling");
    // Four to a row, 25 pixels apart: button 6 lands in column 1, row 1, at x + 28, y + 29.
    button->SetBounds(x + 3 + 25 * ((k - 1) % 4), y + 4 + 25 * ((k - 1) / 4), 20, 20);
    button->Style = 2;
    button->Tag = k;
    // Runs from within Draw, which goes on using the buttons and animations afterwards, so an
    // OnSelect handler must neither destroy this panel nor call SetPos.
    button->OnClick = [this](int32_t tag) {
      if (OnSelect) OnSelect(static_cast<uint8_t>(tag));
    };
    button->HoverEvents = true;
    button->OnHover = [this](int32_t tag) { HoverHint(tag); };
    Buttons[static_cast<size_t>(k - 1)] = std::move(button);
  }
}

// Seat 3 with emote 5: anchor (495, 110) plus shift (2, 10) plus (11, 13) starts at (508, 133). A
// seat or emote out of range yields a default TStart.
TPya_Feeling::TStart TPya_Feeling::StartOf(int32_t seat, int32_t emote) const {
  TStart s;
  if (seat < 1 || seat > static_cast<int32_t>(Anchors.size()) || seat > 4 || emote < 1 || emote > kEmotes) return s;
  const auto& anchor = Anchors[static_cast<size_t>(seat - 1)];
  const auto& shift = kFeelingSeatShift[static_cast<size_t>(seat - 1)];
  const int32_t ax = anchor[0] + shift[0], ay = anchor[1] + shift[1];
  if (emote <= 2) return {ax + 4, ay + 10, 100, DisplayTime};
  if (emote <= 4) return {ax + 52, ay + 5, 100, DisplayTime};
  if (emote <= 8) return {ax + 11, ay + 13, DisplayTime, DisplayTime};
  return {ax + 27, ay - 13, 100, 1000};
}

// Does not stop another emote of the same seat, so two can play at once.
void TPya_Feeling::Show(int32_t seat, int32_t emote) {
  if (seat < 1 || seat > SeatCount || seat > static_cast<int32_t>(Anims.size()) || emote < 1 || emote > kEmotes) return;
  const TStart at = StartOf(seat, emote);
  if (TPya_Ani* ani = Anims[static_cast<size_t>(seat - 1)][static_cast<size_t>(emote - 1)].get())
    ani->Start(at.X, at.Y, at.Interval, at.Duration);
}

bool TPya_Feeling::Playing(int32_t seat, int32_t emote) const {
  if (seat < 1 || seat > static_cast<int32_t>(Anims.size()) || emote < 1 || emote > kEmotes) return false;
  const TPya_Ani* ani = Anims[static_cast<size_t>(seat - 1)][static_cast<size_t>(emote - 1)].get();
  return ani && ani->Playing;
}

std::string TPya_Feeling::HintText(int32_t emote) {
  if (emote < 1 || emote > 8) return {};
  return kFeelingHints[static_cast<size_t>(emote - 1)];
}

TRect TPya_Feeling::HintBox(int32_t emote) const {
  if (emote < 1 || emote > 8 || !Buttons[static_cast<size_t>(emote - 1)]) return {};
  const TPya_GameBtn& b = *Buttons[static_cast<size_t>(emote - 1)];
  const size_t length = HintText(emote).size();
  const int32_t width = 8 * static_cast<int32_t>(length) + 4;
  // Centred over the button; the 19-pixel box ends one pixel above it unless TableHintBox has to
  // push it back on screen.
  return TableHintBox(b.X + (b.Width - width) / 2, b.Y - 20, length);
}

void TPya_Feeling::HoverHint(int32_t tag) {
  // SetPos makes buttons for every kind, so the hints of other kinds are held back here.
  if (Kind != 1) return;
  DrawTableHint(HintBox(tag), HintText(tag));
}

void TPya_Feeling::Draw(Tqm_MenuHandler& handler) {
  if (panel_) WidgetCanvas().DrawMem(PanelX, PanelY, *panel_, TRect{0, 0, panel_->Width, panel_->Height}, true);
  for (auto& button : Buttons) {
    if (button) button->Draw(handler);
  }
  for (size_t s = 0; s < Anims.size(); ++s) {
    for (auto& ani : Anims[s]) {
      if (!ani || !ani->Playing) continue;
      // Painted before Run so that the bubble lies beneath its animation, and again for each emote
      // playing at the seat.
      if (s < seatPics_.size() && seatPics_[s]) {
        const Tqm_Mem8bit& bubble = *seatPics_[s];
        WidgetCanvas().DrawMem(Anchors[s][0], Anchors[s][1], bubble, TRect{0, 0, bubble.Width, bubble.Height}, true);
      }
      ani->Run();
    }
  }
}

bool TPya_Feeling::MouseDown(uint8_t button, int32_t x, int32_t y) {
  if (!qm_MenuHandler) return false;
  for (auto& b : Buttons) {
    // Hover dates from the last Draw, hence the separate Visible test. A disabled button still
    // returns true, so the press counts as taken.
    if (b && b->Visible && qm_MenuHandler->Hover == b.get()) {
      b->MouseDown(button, x, y);
      return true;
    }
  }
  return false;
}
