#include "features/services/pelk_importantmes.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform2.h"

TPelk_ImportantMes::TPelk_ImportantMes() : TPelk_FloatForm(true) {
  SetBounds(549, 570, 270, 34);
  SetBorder(8);
  Visible = true;
  LineChars = (Width - 32) / kCharWidth;
}

void TPelk_ImportantMes::AddMessage(const std::string& text, uint8_t colour) {
  int64_t total = 0;
  for (const Entry& e : Queue) total += static_cast<int64_t>(e.Text.size()) + e.Gap();
  if (Queue.empty()) {
    ScrollPos = 0;
    StepTime = qm_NowTime;
  }
  int64_t gap = kMinGap;
  const int64_t left = total - ScrollPos;
  if (left < LineChars) gap = std::max<int64_t>(LineChars - left, kMinGap);
  // The gap is a byte of the entry's value.
  if (gap > 255) gap = 255;
  Queue.push_back(Entry{text, static_cast<uint16_t>(gap * 256 + colour)});
}

void TPelk_ImportantMes::AddText(const std::string& text) {
  CurrentText = text;
  AddMessage(text, 0);
}

std::string_view TPelk_ImportantMes::CutText(std::string_view text, int32_t n) {
  if (n <= 0) return {};
  return text.substr(0, CutLengthAtCharacter(text, static_cast<size_t>(n)));
}

void TPelk_ImportantMes::Step() {
  if (Queue.empty()) {
    AddMessage(CurrentText, 0);
    return;
  }
  // The entry as it scrolls: its lead gap of blanks, then its text.
  const Entry& first = Queue.front();
  const size_t gap = static_cast<size_t>(first.Gap());
  const size_t shownSize = gap + first.Text.size();
  // The byte at 1-based position ScrollPos + 1 (0 past the end).
  const size_t at = static_cast<size_t>(ScrollPos);
  const uint8_t c = at < gap ? uint8_t{' '} : at < shownSize ? static_cast<uint8_t>(first.Text[at - gap]) : 0;
  const uint32_t since = MsSince(StepTime);
  if (since > kStepPeriod && c <= 0x7F) {
    ScrollPos += 1;
    StepTime = qm_NowTime;
  } else if (since > 2 * kStepPeriod && c > 0x7F) {
    ScrollPos += 2;
    StepTime = qm_NowTime;
  }
  if (static_cast<int64_t>(shownSize) <= ScrollPos) {
    Queue.erase(Queue.begin());
    ScrollPos = 0;
  }
}

const std::vector<TPelk_ImportantMes::Piece>& TPelk_ImportantMes::Pieces() {
  // Written over the pieces of the frame before: their texts keep their
  // room from frame to frame.
  size_t n = 0;
  const auto piece = [&](int32_t x, std::string_view text, uint8_t colour) {
    if (n == shownPieces_.size()) shownPieces_.emplace_back();
    Piece& p = shownPieces_[n++];
    p.X = x;
    p.Text.assign(text);
    p.Colour = colour;
  };
  int32_t room = LineChars;
  int32_t x = 0;
  for (size_t i = 0; i < Queue.size(); ++i) {
    const Entry& e = Queue[i];
    std::string_view text;
    if (i == 0) {
      const int32_t gap = e.Gap();
      const std::string_view head = CutText(e.Text, room + ScrollPos - gap);
      if (gap <= ScrollPos) {
        const size_t skip = static_cast<size_t>(ScrollPos - gap);
        if (skip < head.size()) text = head.substr(skip);
      } else {
        text = head;
        x = (gap - ScrollPos) * kCharWidth;
      }
    } else {
      x += e.Gap() * kCharWidth;
      text = CutText(e.Text, room - e.Gap());
    }
    piece(x, text, e.Colour());
    x += kCharWidth * static_cast<int32_t>(text.size());
    if (kCharWidth * LineChars <= x) break;
    // What is left of the strip after the pieces drawn so far.
    room = LineChars - x / kCharWidth;
  }
  shownPieces_.resize(n);
  return shownPieces_;
}

uint16_t TPelk_ImportantMes::ColourOf(uint8_t index) {
  switch (index) {
    case 0: return 0xFFFF;
    case 1: return 0xFFE0;
    case 2: return 0x0841;
    default: return 0x0000;
  }
}

bool TPelk_ImportantMes::TextTop(int32_t& y) {
  // Above the second message log while it shows, else at the screen's foot;
  // not at all in the panel's other layouts.
  const uint8_t layout = qm_ControlForm ? qm_ControlForm->LogMode : 0;
  if (layout == 0) {
    y = (qm_NoteForm2 ? qm_NoteForm2->Top : kLowTextTop + 32) - 32;
    return true;
  }
  if (layout == 1) {
    y = kLowTextTop;
    return true;
  }
  return false;
}

void TPelk_ImportantMes::Paint() {
  // Only the pieces are drawn: the strip's own place, over the foot of the
  // second message log, shows what lies under it (the log's newest line).
  if (!Running) return;
  Step();
  int32_t top = 0;
  if (!TextTop(top)) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  for (const Piece& p : Pieces()) {
    if (p.Text.empty()) continue;
    const int32_t x = Left - 74 + TextX + p.X, y = top + TextY;
    c.DrawText(0, x, y, 0, ColourOf(p.Colour), 0xA800, Width, kLineStep, p.Text, true);
  }
}

void TPelk_ImportantMes::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  if (Running) HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}
