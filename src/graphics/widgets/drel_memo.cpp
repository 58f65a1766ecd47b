/*
 * Edits a text of several rows through one working row. CurLine is a copy of the row at CurRow,
 * KeyPress and KeyDown change it, and StoreRow writes it back to Lines, which is what Paint and
 * Content read. Text is held as bytes: a byte from 0x80 up starts a two-byte character, and
 * lengths and the caret column count bytes. Rows that grow past LineLimit are cut again between
 * characters, after which the working row has to be read back from Lines.
 */
#include "graphics/widgets/drel_memo.h"

#include <algorithm>

#include "base/qm_textutil.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_editor_walk.h"
#include "platform/input.h"

namespace {


// True for an empty string as well, which lets ReflowRows drop a remainder with nothing visible in
// it.
bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

TDrel_Memo::TDrel_Memo(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) {
  SetFontSize(0);
  TextColor = 0xFFFF;
  BackColor = 0;
  TextColor2 = 0x07E0;
  CaretPicture = WidgetCanvas().FindPicture("crt002");
}

// SetBounds derives the row count and the length limit from this cell size, so a size set later
// affects them at the next SetBounds.
void TDrel_Memo::SetFontSize(uint8_t kind) {
  FontSizeKind = kind;
  TPoint cell{CharWidth, LineHeight};
  GetFontCellSize(kind, cell);
  CharWidth = cell.X;
  LineHeight = cell.Y;
}

void TDrel_Memo::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tqm_GrBasic::SetBounds(left, top, width, height);
  Layout();
  // Replaces any limit set before, so SetMaxLength has to follow SetBounds.
  MaxLength = Width / CharWidth;
  // The index of the last row that fits, at 2 pixels between rows: height 80 with 14 pixel lines
  // gives 80 / 16 - 1 = 4, so rows 0 to 4 are painted.
  LastRow = Height / (LineHeight + 2) - 1;
  MaxLengthOn = 1;
}

void TDrel_Memo::Layout() {
  // Text starts behind the caption: 6 bytes of caption at 7 pixels put it at Left + 46.
  TextX = Left + TextLen(Caption) * CharWidth + 4;
  TextY = Top + 2;
  CaretCol = 0;
}

void TDrel_Memo::SetMaxLength(int32_t n) {
  MaxLength = n;
  if (n > 0) MaxLengthOn = 1;
  // 0 switches the limit off instead of forbidding input.
  if (n == 0) MaxLengthOn = 0;
}

void TDrel_Memo::SetCurrentLine(std::string_view s) {
  CurLine = std::string(s);
  CurLineLength = TextLen(CurLine);
  // The End key puts the caret behind the text. It reads CurLineLength, which therefore has to be
  // set first.
  uint16_t key = platform::VK_END;
  KeyDown(key, 0);
}

// Rows are joined without a separator, so the result does not show where a row ended.
std::string TDrel_Memo::Content() const {
  std::string text;
  for (const std::string& row : Lines) text += row;
  return text;
}

std::string TDrel_Memo::RowAt(int32_t row) const {
  if (row < 0 || row >= static_cast<int32_t>(Lines.size())) return std::string();
  return Lines[static_cast<size_t>(row)];
}

// Brings a row of -1, which the Down key yields while there are no rows, back to 0, and adds empty
// rows until CurRow exists.
void TDrel_Memo::StoreRow() {
  if (CurRow < 0) CurRow = 0;
  if (CurRow >= static_cast<int32_t>(Lines.size())) Lines.resize(static_cast<size_t>(CurRow) + 1);
  Lines[static_cast<size_t>(CurRow)] = CurLine;
}

// ---- line queries ----------------------------------------------------------

bool TDrel_Memo::CanCutAfter(int32_t p) const { return LineCanCutAfter(CurLine, CurLineLength, p); }
bool TDrel_Memo::IsCharStart(int32_t p) const { return LineIsCharStart(CurLine, CurLineLength, p); }
int32_t TDrel_Memo::WidthAfter(int32_t q) const { return LineWidthAfter(CurLine, CurLineLength, q); }
int32_t TDrel_Memo::WidthBefore(int32_t q) const { return LineWidthBefore(CurLine, CurLineLength, q); }

// ---- reflow ----------------------------------------------------------------

int32_t TDrel_Memo::CutLength(const std::string& text) const {
  // The bytes before the first character that starts at byte LineLimit or
  // later; at least one character, so that a cut always makes progress.
  int32_t i = 1;
  // i is the 1-based position of the next character. With LineLimit 10, plain letters stop at i =
  // 10 and give 9 bytes; two-byte characters go 1, 3, 5, 7, 9, 11 and give 10. The text must not
  // be empty, as its first byte is read before any test.
  do {
    i += static_cast<uint8_t>(text[static_cast<size_t>(i - 1)]) >= 0x80 ? 2 : 1;
  } while (i < LineLimit && i <= TextLen(text));
  return std::min(i - 1, TextLen(text));
}

// Cuts the whole text anew, so breaks made with Return are lost too. At least one row remains, but
// CurRow and CurLine are not adjusted; the caller does that.
void TDrel_Memo::ReflowAll() {
  std::string text = Content();
  Lines.clear();
  while (TextLen(text) > LineLimit) {
    const int32_t cut = CutLength(text);
    Lines.push_back(text.substr(0, static_cast<size_t>(cut)));
    text.erase(0, static_cast<size_t>(cut));
  }
  if (!text.empty() || Lines.empty()) Lines.push_back(text);
}

// Joins a row with the next and cuts the result once. With LineLimit 10, "abcdef" and "ghijkl"
// become "abcdefghi" and "jkl"; if the joined text fits, the second row disappears.
void TDrel_Memo::ReflowRows(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(Lines.size())) return;
  const bool hasNext = row + 1 < static_cast<int32_t>(Lines.size());
  const std::string joined = Lines[static_cast<size_t>(row)] + RowAt(row + 1);
  if (TextLen(joined) > LineLimit) {
    const int32_t cut = CutLength(joined);
    Lines[static_cast<size_t>(row)] = joined.substr(0, static_cast<size_t>(cut));
    const std::string rest = joined.substr(static_cast<size_t>(cut));
    // Makes sure there is a second row, so that both branches below have one to erase or fill.
    if (!hasNext) Lines.insert(Lines.begin() + row + 1, std::string());
    if (Blank(rest))
      Lines.erase(Lines.begin() + row + 1);
    else
      Lines[static_cast<size_t>(row) + 1] = rest;
  } else {
    Lines[static_cast<size_t>(row)] = joined;
    if (hasNext) Lines.erase(Lines.begin() + row + 1);
  }
}

// ---- typing ----------------------------------------------------------------

void TDrel_Memo::KeyPress(uint8_t b) {
  if (b == 0) {
    LeadPending = 0;
    return;
  }
  // Backspace, Tab, Return and Escape are not text. After a lead byte the same values pass, as
  // they are then the second half of a character.
  if (!LeadPending && (b == 8 || b == 9 || b == 13 || b == 27)) return;
  if (ReadOnly) return;
  if (DigitsOnly && !(b >= '0' && b <= '9')) return;
  if (LeadPending) {
    PendingChar += static_cast<char>(b);
    LeadPending = 0;
    if (PendingChar.find('\0') != std::string::npos) return;
  } else {
    PendingChar = std::string(1, static_cast<char>(b));
    if (b >= 0x80) {
      LeadPending = 1;
      return;
    }
  }
  const int32_t n = TextLen(PendingChar);
  CaretCol = std::clamp(CaretCol, 0, TextLen(CurLine));
  // At the end of the row there is nothing to overwrite, so overwrite mode inserts there too.
  if (InsertMode == 1 || CaretCol >= CurLineLength) {
    if (MaxLengthOn && CurLineLength + n > MaxLength) return;
    // Return opens no row below this one, so typing at the margin stops here instead of wrapping.
    if (CurRow >= LastRow - 1 && CaretCol + n > LineLimit - 2) return;
    CurLine.insert(static_cast<size_t>(CaretCol), PendingChar);
    CaretCol += n;
    CurLineLength += n;
    StoreRow();
    if (CaretCol > LineLimit - 2) {
      // Wraps by sending itself a Return: with LineLimit 40, a caret reaching 39 starts the next
      // row. OnEnter is therefore called for a wrap as well.
      uint16_t key = platform::VK_RETURN;
      KeyDown(key, 0);
    }
    // Reached when text is inserted in the middle of a long row: the caret is before the margin,
    // but the row has outgrown the limit. The working copy is read back because the cut may have
    // changed its row.
    if (CurLineLength > LineLimit) {
      ReflowAll();
      CurRow = std::min(CurRow, static_cast<int32_t>(Lines.size()) - 1);
      CurLine = RowAt(CurRow);
      CurLineLength = TextLen(CurLine);
      CaretCol = std::clamp(CaretCol, 0, CurLineLength);
    }
  } else {
    int32_t w;
    // The character under the caret is one or two bytes wide. Replacing a single byte with two
    // grows the row, so at length 20 with a limit of 20 it is refused (20 + 2 - 1 = 21); replacing
    // a two-byte one cannot grow it.
    if (CanCutAfter(CaretCol + 1)) {
      if (MaxLengthOn && CurLineLength + n - 1 > MaxLength) return;
      w = 1;
    } else {
      w = 2;
    }
    CurLine.erase(static_cast<size_t>(CaretCol), static_cast<size_t>(w));
    CurLine.insert(static_cast<size_t>(CaretCol), PendingChar);
    CurLineLength = TextLen(CurLine);
    CaretCol += n;
    StoreRow();
  }
  CaretCol = std::clamp(CaretCol, 0, TextLen(CurLine));
}

// ---- keys ------------------------------------------------------------------

void TDrel_Memo::RemoveCurrentRow() {
  // The last row is blanked instead of removed, so Lines keeps at least one. CurRow is left for
  // the caller to correct.
  if (Lines.size() <= 1)
    Lines.assign(1, std::string());
  else if (CurRow >= 0 && CurRow < static_cast<int32_t>(Lines.size()))
    Lines.erase(Lines.begin() + CurRow);
}

void TDrel_Memo::KeyDown(uint16_t& key, TShiftState /*shift*/) {
  switch (key) {
    case platform::VK_BACK:
      // Three cases: delete the character before the caret, join a filled row to the one above
      // when the caret is at its start, or remove an empty row and go to the end of the previous
      // one.
      if (CurLineLength > 0 && CaretCol > 0) {
        const int32_t w = WidthBefore(CaretCol);
        if (w == 0) break;
        CurLine.erase(static_cast<size_t>(CaretCol - w), static_cast<size_t>(w));
        CurLineLength -= w;
        CaretCol -= w;
        StoreRow();
      } else if (CurLineLength > 0) {
        if (CurRow == 0 || TextLen(RowAt(CurRow - 1)) >= LineLimit) break;
        // The old end of the row above is where the two texts meet; it has to be read before
        // ReflowRows changes that row.
        CaretCol = TextLen(RowAt(CurRow - 1));
        ReflowRows(CurRow - 1);
        --CurRow;
        CurLine = RowAt(CurRow);
      } else {
        RemoveCurrentRow();
        CurRow = std::max(CurRow - 1, 0);
        CurLine = RowAt(CurRow);
        CaretCol = TextLen(CurLine);
      }
      CurLineLength = TextLen(CurLine);
      break;
    case platform::VK_RETURN:
      if (OnEnter) OnEnter();
      if (CurRow < LastRow - 1) {
        // At the start of the row an empty row follows it; inside the row
        // the bytes after the caret go down into the new row.
        const size_t at = static_cast<size_t>(std::clamp(CaretCol, 0, TextLen(CurLine)));
        std::string after;
        if (at > 0) {
          after = CurLine.substr(at);
          CurLine.erase(at);
        }
        // Storing first also guarantees that Lines reaches CurRow, so the insert position after it
        // is valid.
        StoreRow();
        Lines.insert(Lines.begin() + CurRow + 1, after);
        ++CurRow;
        CaretCol = 0;
        CurLine = after;
        CurLineLength = TextLen(CurLine);
      }
      break;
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
    case platform::VK_DOWN:
      if (key == platform::VK_UP) {
        CurRow = std::max(CurRow - 1, 0);
      } else {
        if (CurRow >= LastRow) break;
        CurRow = std::min(CurRow + 1, static_cast<int32_t>(Lines.size()) - 1);
      }
      // The row is read from Lines, so text in CurLine that was not stored is dropped by moving up
      // or down.
      CurLine = RowAt(CurRow);
      CurLineLength = TextLen(CurLine);
      CaretCol = std::min(CaretCol, CurLineLength);
      break;
    case platform::VK_INSERT:
      InsertMode = InsertMode == 1 ? 0 : 1;
      break;
    case platform::VK_DELETE:
      // The row as stored may be shorter than the line the caret was on
      // (a line put in with SetCurrentLine is stored only by the next edit):
      // the caret never stands past the end of the row it now edits.
      CurLine = RowAt(CurRow);
      CurLineLength = TextLen(CurLine);
      CaretCol = std::clamp(CaretCol, 0, CurLineLength);
      if (!CurLine.empty()) {
        const int32_t w = WidthAfter(CaretCol);
        if (w == 0) break;
        CurLine.erase(static_cast<size_t>(CaretCol), static_cast<size_t>(w));
        StoreRow();
      } else {
        // Read before the removal shortens Lines. If rows follow, the next one moves up into
        // CurRow and the caret stays on that row; otherwise it goes to the row above.
        const bool wasLast = CurRow >= static_cast<int32_t>(Lines.size()) - 1;
        RemoveCurrentRow();
        if (wasLast) CurRow = std::max(CurRow - 1, 0);
        CurLine = RowAt(CurRow);
        if (CurRow != 0) CaretCol = TextLen(CurLine);
      }
      CurLineLength = TextLen(CurLine);
      break;
    default:
      break;
  }
  // A row that changed under the caret never leaves it past its end.
  CaretCol = std::clamp(CaretCol, 0, TextLen(CurLine));
}

// ---- drawing ---------------------------------------------------------------

void TDrel_Memo::Paint() {
  const TPoint o = ParentOrigin();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  for (int32_t r = 0; r <= LastRow && r < static_cast<int32_t>(Lines.size()); ++r)
    canvas.DrawText(0, o.X + TextX, o.Y + TextY + r * (LineHeight + 2), 0, TextColor, BackColor, Width, LineHeight,
                    Lines[static_cast<size_t>(r)], true);
  if (!Active) return;
  // The blink is counted in paints, not time: the caret changes on every third paint while the
  // memo is active.
  if (++BlinkCount > 2) {
    BlinkCount = 0;
    CaretShown = !CaretShown;
  }
  if (CaretShown)
    canvas.DrawPictureRect(CaretPicture, o.X + TextX + CaretCol * CharWidth, o.Y + TextY + CurRow * (LineHeight + 2),
                           TRect{0, 0, 1, LineHeight}, false);
}

void TDrel_Memo::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
}
