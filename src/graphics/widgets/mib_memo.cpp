/*
 * Edits a text held as a list of lines, where the last byte of a line is read as a closing mark
 * and not as text. CurLine is a working copy of the caret's line without that byte, and an edit
 * updates both. KeyPress gathers one or two bytes into a character, and InsertPending puts it in,
 * wrapping a line that grows past LineChars; KeyDown handles the editing and movement keys.
 * CaretRow counts from TopLine, so scrolling changes both together. SetBounds empties the lines
 * and therefore comes before SetText.
 */
#include "graphics/widgets/mib_memo.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_editor_walk.h"
#include "platform/input.h"

namespace {


// The column on another line: never between the two bytes of a character.
int32_t ClampColumn(int32_t col, const std::string& t) {
  // A column past the end goes to the end; one inside a two-byte character moves back to its
  // start.
  if (col <= 0) return 0;
  if (col >= TextLen(t)) return TextLen(t);
  return IsLeadByteAt(t, col) ? col - 1 : col;
}

}  // namespace

TMib_Memo::TMib_Memo(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) {
  SetFontSize(0);
  TextColor = 0xFFFF;
  BackColor = 0;
  TextColor2 = 0x07E0;
  CaretPicture = WidgetCanvas().FindPicture("crt002");
}

// Other kinds keep the earlier sizes. LineChars and VisibleLines are worked out from these sizes
// only in SetBounds, so the font is chosen before it.
void TMib_Memo::SetFontSize(uint8_t kind) {
  FontSizeKind = kind;
  if (kind == 0) {
    CharWidth = 8;
    LineHeight = 18;
  } else if (kind == 1) {
    CharWidth = 10;
    LineHeight = 22;
  } else if (kind == 2) {
    CharWidth = 12;
    LineHeight = 27;
  }
}

// Leaves one empty line, whose "\r" is why TotalLength starts at 1. TextX and TextY come from Left
// and Top, so SetBounds sets those first.
void TMib_Memo::Reset() {
  TopLine = 0;
  TextX = Left + 4;
  TextY = Top + 8;
  CaretCol = 0;
  CaretRow = 0;
  Lines.assign(1, "\r");
  TotalLength = 1;
  LineCount = 1;
}

void TMib_Memo::Clear() {
  CurLine.clear();
  CurLineLength = 0;
  Reset();
}

void TMib_Memo::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tqm_GrBasic::SetBounds(left, top, width, height);
  Reset();
  // A box of 208 by 128 with CharWidth 8 and LineHeight 18 holds 25 columns and 120 / 20 = 6 rows;
  // the 2 is the gap between rows.
  LineChars = (Width - 8) / CharWidth;
  VisibleLines = (Height - 8) / (LineHeight + 2);
  WordWrap = 1;
}

int32_t TMib_Memo::GetTotalLength() const {
  int32_t total = 0;
  for (const std::string& line : Lines) total += TextLen(line);
  return total;
}

// Lines are joined with nothing between them, so the breaks are lost: "ab" and "cd" give "abcd".
std::string TMib_Memo::Content() const {
  std::string text;
  for (const std::string& line : Lines)
    if (!line.empty()) text.append(line, 0, line.size() - 1);
  return text;
}

std::string TMib_Memo::LineText(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(Lines.size())) return std::string();
  const std::string& line = Lines[static_cast<size_t>(index)];
  return line.empty() ? std::string() : line.substr(0, line.size() - 1);
}

// Missing lines up to the caret's are filled in as empty ones. The closing byte becomes "\r",
// whatever it was before.
void TMib_Memo::StoreCurLine() {
  const int32_t index = CaretLine();
  if (index < 0) return;
  if (index >= static_cast<int32_t>(Lines.size())) Lines.resize(static_cast<size_t>(index) + 1, "\r");
  Lines[static_cast<size_t>(index)] = CurLine + "\r";
}

void TMib_Memo::FinishSetText() {
  CurLine = LineText(0);
  CurLineLength = TextLen(CurLine);
  TotalLength = GetTotalLength();
  LineCount = static_cast<int32_t>(Lines.size());
}

void TMib_Memo::SetText(std::string_view source) {
  Clear();
  if (source.empty()) return;
  Lines.clear();
  std::string s(source);
  bool cut = true;
  while (cut) {
    cut = false;
    int32_t i = 1;
    while (i <= TextLen(s)) {
      // The width is fixed here and does not follow LineChars. i is the 1-based start of the next
      // character: it reaches 25 after 24 single bytes, or 26 when a two-byte character starts at
      // byte 24, so a cut piece has 24 or 25 bytes and no pair is split. The added space is the
      // closing byte.
      if (i >= 25) {
        Lines.push_back(s.substr(0, static_cast<size_t>(i - 1)) + " ");
        s.erase(0, static_cast<size_t>(i - 1));
        cut = true;
        break;
      }
      i += static_cast<uint8_t>(s[static_cast<size_t>(i - 1)]) >= 0x80 ? 2 : 1;
    }
  }
  if (!s.empty()) Lines.push_back(s);
  FinishSetText();
}

void Trf_GeneralMemo::SetText(std::string_view source) {
  Clear();
  if (source.empty()) return;
  Lines.clear();
  std::string s(source);
  while (!s.empty()) {
    const size_t cr = s.find('\r');
    if (cr == std::string::npos) break;
    int32_t p = static_cast<int32_t>(cr) + 1;
    // The lower bound of 1 takes at least one byte each round, so the loop ends even with a
    // negative LineChars.
    if (p > LineChars) p = std::max(LineChars + 1, 1);
    Lines.push_back(s.substr(0, static_cast<size_t>(p)));
    s.erase(0, static_cast<size_t>(p));
  }
  if (!s.empty()) Lines.push_back(s);
  if (Lines.empty()) Lines.assign(1, "\r");
  FinishSetText();
}

// ---- line queries ----------------------------------------------------------

bool TMib_Memo::CanCutAfter(int32_t p) const { return LineCanCutAfter(CurLine, CurLineLength, p); }
bool TMib_Memo::IsCharStart(int32_t p) const { return LineIsCharStart(CurLine, CurLineLength, p); }
int32_t TMib_Memo::WidthAfter(int32_t q) const { return LineWidthAfter(CurLine, CurLineLength, q); }
int32_t TMib_Memo::WidthBefore(int32_t q) const { return LineWidthBefore(CurLine, CurLineLength, q); }

// ---- scrolling -------------------------------------------------------------

void TMib_Memo::Relayout() {
  if (auto* form = dynamic_cast<Tqm_Form*>(Parent)) form->Relayout();
}

// The sum of TopLine and CaretRow is kept: with 6 visible lines, top 0 and row 8 become top 3 and
// row 5.
void TMib_Memo::BringCaretIntoView() {
  if (CaretRow < 0) {
    TopLine += CaretRow;
    CaretRow = 0;
    Relayout();
  } else if (VisibleLines > 0 && CaretRow >= VisibleLines) {
    TopLine += CaretRow + 1 - VisibleLines;
    CaretRow = VisibleLines - 1;
    Relayout();
  }
  if (TopLine < 0) TopLine = 0;
}

// ---- typing ----------------------------------------------------------------

std::string TMib_Memo::SplitAtWidth(int32_t oldLength) {
  // Returns the part that stays and leaves the rest in CurLine. The cut falls one byte earlier
  // when LineChars would split a two-byte character, so that character goes whole to the next
  // line.
  std::string head;
  if (TextLen(CurLine) > LineChars) {
    const int32_t saved = CurLineLength;
    CurLineLength = oldLength;
    int32_t cut = CanCutAfter(LineChars) ? LineChars : LineChars - 1;
    CurLineLength = saved;
    cut = std::max(cut, 0);
    head = CurLine.substr(0, static_cast<size_t>(cut));
    CurLine.erase(0, static_cast<size_t>(cut));
  } else {
    head = CurLine;
    CurLine.clear();
  }
  return head;
}

// w is the number of bytes to overwrite, 0 for an insertion. The limits are tested before anything
// changes, so a refused character leaves the text as it was; a wrap needs one byte more, for the
// new line's "\r".
void TMib_Memo::InsertPending(int32_t w) {
  const int32_t n = TextLen(PendingChar);
  const int32_t growth = n - w;
  if (CurLineLength + growth > LineChars) {
    if (TotalLength + growth + 1 > MaxLength) return;
  } else if (TotalLength + growth > MaxLength) {
    return;
  }
  const int32_t oldLength = CurLineLength;
  const size_t at = static_cast<size_t>(std::clamp(CaretCol, 0, TextLen(CurLine)));
  if (w > 0) CurLine.erase(at, static_cast<size_t>(w));
  CurLine.insert(at, PendingChar);
  if (!WordWrap || CurLineLength + growth <= LineChars) {
    CaretCol += n;
    StoreCurLine();
    CurLineLength = TextLen(CurLine);
    TotalLength += growth;
    return;
  }
  const std::string head = SplitAtWidth(oldLength);
  const int32_t index = CaretLine();
  const std::string tail = CurLine;
  // The head is stored while the caret still stands on the old line; the tail then goes in right
  // behind it.
  CurLine = head;
  StoreCurLine();
  Lines.insert(Lines.begin() + std::min<size_t>(static_cast<size_t>(index) + 1, Lines.size()), tail + "\r");
  ++LineCount;
  TotalLength += growth + 1;
  // The caret stays just after the typed character: on the new line when
  // the cut put that character there.
  const int32_t after = CaretCol + n;
  if (after > TextLen(head)) {
    // With LineChars 25, a 26th byte typed at the end gives a head of 25 and a tail of 1, so 26 -
    // 25 puts the caret at column 1 of the new line.
    CaretCol = std::min(after - TextLen(head), TextLen(tail));
    ++CaretRow;
    CurLine = tail;
  } else {
    CaretCol = after;
  }
  CurLineLength = TextLen(CurLine);
  if (CaretRow == VisibleLines) {
    ++TopLine;
    Relayout();
    --CaretRow;
  }
}

void TMib_Memo::KeyPress(uint8_t b) {
  // A byte 0 is never taken as text; it breaks a pending pair.
  if (b == 0) {
    LeadPending = 0;
    return;
  }
  // These bytes are keys rather than text, but as the second half of a pair they are taken.
  if (!LeadPending && (b == 8 || b == 9 || b == 13 || b == 27)) return;
  if (ReadOnly) return;
  BringCaretIntoView();
  if (DigitsOnly && !(b >= '0' && b <= '9')) return;
  if (LeadPending) {
    PendingChar += static_cast<char>(b);
    LeadPending = 0;
    if (PendingChar.find('\0') != std::string::npos) return;
  } else {
    PendingChar = std::string(1, static_cast<char>(b));
    // A byte from 0x80 up waits for its partner; nothing is inserted until the pair is complete.
    if (b >= 0x80) {
      LeadPending = 1;
      return;
    }
  }
  // At the line's end there is nothing to overwrite, so the character is inserted in both modes.
  if (InsertMode == 1 || CaretCol >= CurLineLength)
    InsertPending(0);
  else
    InsertPending(WidthAfter(CaretCol));
}

// ---- keys ------------------------------------------------------------------

void TMib_Memo::KeyDown(uint16_t& key, TShiftState /*shift*/) {
  BringCaretIntoView();
  switch (key) {
    case platform::VK_BACK: {
      if (ReadOnly || (CaretCol == 0 && CaretLine() == 0)) return;
      // At a line's start the two lines are not joined: an empty line above is removed, otherwise
      // the line above loses its last character and the caret goes to its end. "abc" above becomes
      // "ab" with the caret at column 2.
      if (CaretCol == 0) {
        const int32_t prev = CaretLine() - 1;
        if (prev < 0 || prev >= static_cast<int32_t>(Lines.size())) return;
        std::string& line = Lines[static_cast<size_t>(prev)];
        if (line.size() <= 1) {
          Lines.erase(Lines.begin() + prev);
          --LineCount;
          // The caret stays at the start of its own line, now one higher.
          if (CaretRow > 0) {
            --CaretRow;
          } else {
            --TopLine;
            Relayout();
          }
        } else {
          std::string text = line.substr(0, line.size() - 1);
          text.erase(text.size() - static_cast<size_t>(LastCharWidth(text)));
          line = text + line.back();
          CaretCol = TextLen(text);
          CurLine = text;
          if (CaretRow > 0) {
            --CaretRow;
          } else {
            --TopLine;
            Relayout();
          }
        }
      } else if (CurLineLength > 0) {
        const int32_t w = WidthBefore(CaretCol);
        if (w == 0) return;
        CurLine.erase(static_cast<size_t>(CaretCol - w), static_cast<size_t>(w));
        CaretCol -= w;
        StoreCurLine();
      }
      CurLineLength = TextLen(CurLine);
      TotalLength = GetTotalLength();
      break;
    }
    case platform::VK_RETURN: {
      if (ReadOnly || TotalLength >= MaxLength) return;
      const size_t at = static_cast<size_t>(std::clamp(CaretCol, 0, TextLen(CurLine)));
      const std::string after = CurLine.substr(at);
      CurLine.erase(at);
      // Stored before the caret moves, since StoreCurLine writes to the caret's line.
      StoreCurLine();
      Lines.insert(Lines.begin() + std::min<size_t>(static_cast<size_t>(CaretLine()) + 1, Lines.size()),
                   after + "\r");
      CaretCol = 0;
      ++CaretRow;
      if (CaretRow == VisibleLines) {
        --CaretRow;
        ++TopLine;
        Relayout();
      }
      ++TotalLength;
      ++LineCount;
      CurLine = after;
      CurLineLength = TextLen(CurLine);
      break;
    }
    case platform::VK_END:
      CaretCol = CurLineLength;
      break;
    case platform::VK_HOME:
      CaretCol = 0;
      break;
    case platform::VK_LEFT:
      CaretCol -= WidthBefore(CaretCol);
      break;
    case platform::VK_RIGHT:
      CaretCol += WidthAfter(CaretCol);
      break;
    case platform::VK_UP:
    case platform::VK_DOWN: {
      if (key == platform::VK_UP) {
        if (CaretLine() <= 0) return;
        if (--CaretRow < 0) {
          CaretRow = 0;
          --TopLine;
          Relayout();
        }
      } else {
        if (CaretLine() >= static_cast<int32_t>(Lines.size()) - 1) return;
        if (++CaretRow == VisibleLines) {
          --CaretRow;
          ++TopLine;
          Relayout();
        }
      }
      // The old CurLine can be dropped, as each edit has already stored it.
      CurLine = LineText(CaretLine());
      CurLineLength = TextLen(CurLine);
      CaretCol = ClampColumn(CaretCol, CurLine);
      break;
    }
    case platform::VK_INSERT:
      InsertMode = InsertMode == 1 ? 0 : 1;
      break;
    case platform::VK_DELETE: {
      // At the line's end Delete does nothing, so it never joins two lines.
      if (ReadOnly || CaretCol >= CurLineLength) return;
      const int32_t w = WidthAfter(CaretCol);
      if (w == 0) return;
      CurLine.erase(static_cast<size_t>(CaretCol), static_cast<size_t>(w));
      StoreCurLine();
      CurLineLength -= w;
      TotalLength -= w;
      break;
    }
    default:
      break;
  }
}

// ---- drawing ---------------------------------------------------------------

void TMib_Memo::Paint() {
  const TPoint o = ParentOrigin();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  for (int32_t r = 0; r < VisibleLines; ++r) {
    const int32_t index = TopLine + r;
    if (index < 0 || index >= static_cast<int32_t>(Lines.size())) break;
    canvas.DrawText(0, o.X + TextX, o.Y + TextY + r * (LineHeight + 2), 0, TextColor, BackColor, Width, LineHeight,
                    LineText(index), true);
  }
  // The blink advances only when the memo is painted.
  if (qm_NowTime - BlinkTick > 250) {
    BlinkTick = qm_NowTime;
    CaretShown = !CaretShown;
  }
  const bool blinking = Active && !ReadOnly;
  // While not Active, or when ReadOnly, the caret is drawn steadily. Columns count bytes, so
  // column 3 with CharWidth 8 lies 24 to the right of TextX.
  if ((!blinking || CaretShown) && CaretRow >= 0 && CaretRow < VisibleLines) {
    const int32_t x = TextX + CaretCol * CharWidth;
    const int32_t y = TextY + CaretRow * (LineHeight + 2) - 1;
    canvas.DrawPictureRect(CaretPicture, o.X + x, o.Y + y, TRect{0, 0, 1, LineHeight}, false);
  }
}

void TMib_Memo::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
}
