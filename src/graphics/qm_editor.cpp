/*
 * Implements a one-line text field that keeps two forms of its content: Text, where an item link
 * is a zero byte plus five data bytes, and ShownText, where BuildShownText has put the item's name
 * in its place. Each form has its own caret, TextCaretPos and CaretPos, and key handling moves
 * them by different widths when a link is crossed. KeyPress takes characters byte by byte, while
 * KeyDown takes editing and caret keys. Both end by choosing CaretColumn, from which WindowRange
 * derives the part of the text that Paint draws. Layout must run after a change of place, size,
 * caption or font, since the drawing positions and VisibleChars come from it.
 */
#include "graphics/qm_editor.h"

#include <algorithm>
#include <cstdio>

#include "base/qm_frameclock.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_editor_walk.h"
#include "platform/clipboard.h"

namespace {

// Key codes as KeyDown receives them. KeyPress drops 8, 9, 13 and 27 unless they complete a
// two-byte character, so those keys act through KeyDown alone.
constexpr uint16_t kBack = 8, kTab = 9, kEnter = 13, kEsc = 27, kPageUp = 33, kPageDown = 34, kEnd = 35,
                   kHome = 36, kLeft = 37, kRight = 39, kInsert = 45, kDelete = 46;

// A signed length, because caret and window arithmetic goes below zero and must not mix with
// unsigned sizes.
int32_t Len(const std::string& s) { return static_cast<int32_t>(s.size()); }

}  // namespace

Tqm_Editor::Tqm_Editor(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) {
  // Sets CharWidth, which Layout divides by, so it has to be non-zero before the first Layout.
  SetFontSize(0);
  TextColor = 0xFFFF;
  BackColor = 0;
  TextColor2 = 0x07E0;
  // -1 stands for no background picture; Paint and Draw both test for it.
  Picture = -1;
  CaretPicture = WidgetCanvas().FindPicture("crt003");
}

void Tqm_Editor::LoadFromStream(Tqm_Stream& stream) {
  Tqm_GrBasic::LoadFromStream(stream);
  // The text and caption positions derive from the loaded bounds and caption, so they are computed
  // only after the base class has read them.
  Layout();
}

TMib_Editor::TMib_Editor(Tqm_GrBasic* parent) : Tqm_Editor(parent) {
  CaretPicture = WidgetCanvas().FindPicture("crt001");
}

// ---- text model ------------------------------------------------------------

std::string Tqm_Editor::BuildShownText(std::string_view source) {
  // Works on a copy and rebuilds Links from nothing, so positions from an earlier text cannot
  // survive. Example: "ab", a marker and "c" with an 8-byte name gives Pos 2, the name at bytes 2
  // to 9, and the search goes on at 10.
  std::string text(source);
  LinkCount = 0;
  for (ItemLinkRec& link : Links) link = ItemLinkRec{};
  size_t from = 0;
  while (true) {
    // Only five links are ever converted: a further marker stays as it is.
    const size_t zero = LinkCount < kMaxAttached ? text.find('\0', from) : std::string::npos;
    if (zero != std::string::npos) {
      ++LinkCount;
      ItemLinkRec& link = Links[LinkCount - 1];
      if (text.size() - zero - 1 < 5) {
        // A damaged marker: the conversion stops there and the record stays cleared.
        CanAttach = LinkCount >= kMaxAttached ? 0 : 1;
        HasLinks = LinkCount > 0;
        break;
      }
      for (int i = 0; i < 5; ++i) link.Data[i] = static_cast<uint8_t>(text[zero + 1 + i]);
      // The item id is stored low byte first: data bytes 0x34, 0x12 give 0x1234. The other three
      // bytes are only carried along.
      const uint16_t id = static_cast<uint16_t>(link.Data[0] | (link.Data[1] << 8));
      link.Name = "【" + gamedata::ItemRecordOfId(id).Name() + "】";
      // Pos is an offset into the converted text, not into Text: names inserted earlier have
      // already shifted it.
      link.Pos = static_cast<uint16_t>(zero);
      text = text.substr(0, zero) + link.Name + text.substr(zero + kLinkMarkerSize);
      // The search resumes behind the inserted name, so the name itself is never scanned for
      // markers.
      from = zero + link.Name.size();
    }
    CanAttach = LinkCount >= kMaxAttached ? 0 : 1;
    HasLinks = LinkCount > 0;
    if (zero == std::string::npos) break;
  }
  // Attached mirrors Links, so it is refreshed here, after each conversion.
  RefreshAttached();
  return text;
}

// Copies the five raw data bytes of each counted link. The explicit length matters, since the data
// may hold zero bytes that would end a C string.
void Tqm_Editor::RefreshAttached() {
  Attached.clear();
  for (int i = 0; i < LinkCount; ++i)
    Attached.emplace_back(reinterpret_cast<const char*>(Links[i].Data.data()), 5);
}

// Packs the items into one block: a count byte, then five bytes per item. Two items make 11 bytes.
// Short items are padded with zeros, and items beyond kMaxAttached are left out.
std::string Tqm_Editor::GetAttachedItems() const {
  std::string block(1, '\0');
  uint8_t count = 0;
  for (const std::string& item : Attached) {
    if (count == kMaxAttached) break;
    std::string five = item.substr(0, 5);
    five.resize(5, '\0');
    block += five;
    ++count;
  }
  // The count is filled in last, when it is known how many items went in.
  block[0] = static_cast<char>(count);
  return block;
}

// Replaces the content without applying MaxLength or DigitsOnly. The lengths must be set before
// the End key is simulated, because that key places the carets from them. In a field that is not
// Editable, KeyDown returns at once and the carets stay put.
void Tqm_Editor::SetText(std::string_view s) {
  Text = std::string(s);
  ShownText = BuildShownText(Text);
  ShownLength = Len(CurrentText());
  TextLength = Len(Text);
  uint16_t key = kEnd;
  KeyDown(key, 0);
}

void Tqm_Editor::Clear() {
  Text.clear();
  ShownText.clear();
  ShownLength = 0;
  TextLength = 0;
  LinkCount = 0;
  HasLinks = 0;
  CanAttach = 1;
  AtLink = 0;
  for (ItemLinkRec& link : Links) link = ItemLinkRec{};
  Attached.clear();
  // Layout comes last because, with Alignment 2, it takes the caret positions from the lengths
  // just set to 0.
  Layout();
}

void Tqm_Editor::RemoveFromText(int32_t pos, int32_t count) {
  // std::string::erase throws for a start beyond the text, hence the check. A count reaching past
  // the end is cut by erase itself.
  if (pos < 0 || pos >= Len(Text) || count <= 0) return;
  Text.erase(static_cast<size_t>(pos), static_cast<size_t>(count));
}

// ---- layout ----------------------------------------------------------------

void Tqm_Editor::SetLeft(int32_t x) {
  Tqm_GrBasic::SetLeft(x);
  // Layout also resets the carets, to the end with Alignment 2 and to the start otherwise, so
  // moving the field loses the caret position. The same holds for SetTop and SetBounds.
  Layout();
}

void Tqm_Editor::SetTop(int32_t y) {
  Tqm_GrBasic::SetTop(y);
  Layout();
}

void Tqm_Editor::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tqm_GrBasic::SetBounds(left, top, width, height);
  Layout();
}

// Changes only the metrics; VisibleChars and the text position follow at the next Layout. A kind
// other than 0, 1 or 2 is stored but keeps the previous metrics.
void Tqm_Editor::SetFontSize(uint8_t kind) {
  FontSizeKind = kind;
  if (kind == 0) {
    CharWidth = 8;
    LineHeight = 15;
  } else if (kind == 1) {
    CharWidth = 10;
    LineHeight = 19;
  } else if (kind == 2) {
    CharWidth = 12;
    LineHeight = 24;
  }
}

// Zero switches the limit off. A negative value leaves MaxLengthOn as it was.
void Tqm_Editor::SetMaxLength(int32_t n) {
  MaxLength = n;
  if (n > 0) MaxLengthOn = 1;
  if (n == 0) MaxLengthOn = 0;
}

void Tqm_Editor::Layout() {
  // A caption wider than any widget may be is held at that width, so that the
  // sums below stay in range (the record's position and size are held too).
  const int32_t captionWidth = static_cast<int32_t>(
      std::min<int64_t>(static_cast<int64_t>(Caption.size()) * CharWidth + 4, 4 * int64_t{kMaxWidgetExtent}));
  CaptionX = Left + 2;
  const int32_t room = Width - captionWidth - 2;
  VisibleChars = room / CharWidth;
  // The rest that fills no whole cell, plus the right margin. With Width 100, CharWidth 8 and no
  // caption, room is 94, so VisibleChars is 11 and pad is 8.
  const int32_t pad = room % CharWidth + 2;
  if (Alignment == 2) {
    // With Alignment 2, TextX is the right edge of the text, otherwise the left edge. In the
    // example the right edge is Left + 92, and 11 cells of 8 reach back to Left + 4, the same
    // place where left-aligned text starts.
    TextX = Left + Width - pad;
    CaretPos = ShownLength;
    CaretColumn = VisibleChars;
    TextCaretPos = TextLength;  // both carets at the end
  } else {
    TextX = Left + captionWidth;
    CaretPos = 0;
    TextCaretPos = 0;
    CaretColumn = 0;
  }
  TextY = Top + (Height - LineHeight) / 2;
  CaptionY = TextY;
}

// ---- caret rules -----------------------------------------------------------

bool Tqm_Editor::CanCutAfter(int32_t p) const {
  // Positions here count bytes from 1, so p is also the number of bytes before the cut. The answer
  // is false when byte p is the first half of a two-byte character; positions outside the text
  // count as valid cuts.
  if (p < 1 || p > ShownLength) return true;
  return !IsLeadByteAt(CurrentText(), p);
}

// Returns how many shown bytes a step left covers: 1, 2, or a whole link name, as a link is
// crossed or deleted in one piece. It also sets AtLink, which callers read straight afterwards to
// choose the width in Text. On a 0 result AtLink is not updated, so callers must return first.
int32_t Tqm_Editor::WidthBeforeCaret(int32_t q) {
  if (q <= 0 || q > ShownLength) return 0;
  const int32_t w = CanCutAfter(q - 1) ? 1 : 2;
  AtLink = 0;
  for (int i = 0; i < LinkCount; ++i) {
    const ItemLinkRec& link = Links[i];
    // For a name of 8 bytes at Pos 4, a caret at 12 gives 4 < 11 and 12 > 11, so the step is 8. A
    // caret at 4 is in front of the name and does not match.
    if (link.Pos < q - 1 && link.Pos + Len(link.Name) > q - 1) {
      AtLink = 1;
      return Len(link.Name);
    }
  }
  return w;
}

// The counterpart for a step right, with the same AtLink side effect. For a name of 8 bytes at Pos
// 4, a caret at 4 matches and steps 8, while a caret at 12 is already behind it.
int32_t Tqm_Editor::WidthAfterCaret(int32_t q) {
  if (q < 0 || q >= ShownLength) return 0;
  // A lead byte that ends the text (a text set from outside may end so)
  // stands alone: the caret never steps past the end.
  const int32_t w = CanCutAfter(q + 1) ? 1 : std::min(2, ShownLength - q);
  AtLink = 0;
  for (int i = 0; i < LinkCount; ++i) {
    const ItemLinkRec& link = Links[i];
    if (link.Pos < q + 1 && link.Pos + Len(link.Name) > q + 1) {
      AtLink = 1;
      return Len(link.Name);
    }
  }
  return w;
}

// Gives the column after the window has scrolled back, leaving about four characters of context
// before the caret so that it does not scroll on every step. Left-aligned with CaretPos 20, the
// column is 4 and the window starts at byte 17; if byte 16 is a lead byte, column 3 starts it at
// 18, behind the pair.
int32_t Tqm_Editor::BackScrollColumn() const {
  if (Alignment == 2) return CanCutAfter(CaretPos + VisibleChars - 5) ? 5 : 4;
  if (CaretPos <= 4) return CaretPos;
  return CanCutAfter(CaretPos - 4) ? 4 : 3;
}

// The same for scrolling forward, with about four bytes of text kept after the caret. The one-cell
// correction again keeps a two-byte character from being split at the window's edge.
int32_t Tqm_Editor::ForwardScrollColumn() const {
  if (Alignment == 2) {
    // Fewer than five bytes follow the caret, so the window is placed to end exactly at the end of
    // the text.
    if (ShownLength - 4 <= CaretPos) return VisibleChars - ShownLength + CaretPos;
    return CanCutAfter(CaretPos + 4) ? VisibleChars - 4 : VisibleChars - 5;
  }
  return CanCutAfter(CaretPos + 4 - VisibleChars) ? VisibleChars - 4 : VisibleChars - 3;
}

// Fills the window up to the text's end. If the byte just before the window is a lead byte, the
// column is one less, so that the window skips the orphaned second half.
int32_t Tqm_Editor::EndColumn() const {
  if (VisibleChars >= ShownLength) return ShownLength;
  return CanCutAfter(ShownLength - VisibleChars) ? VisibleChars : VisibleChars - 1;
}

// Used with Alignment 2 when the text is wider than the window: column 1 instead of 0 ends the
// window one byte earlier, before a lead byte whose second half would not fit.
int32_t Tqm_Editor::HomeColumn() const { return CanCutAfter(VisibleChars) ? 0 : 1; }

// Turns caret and column into the first and last visible byte, counted from 1. Left-aligned with
// CaretPos 20, CaretColumn 8 and VisibleChars 11 this is 13 to 23. The range may reach outside the
// text; Paint clips it.
void Tqm_Editor::WindowRange(int32_t& first, int32_t& last) const {
  if (Alignment == 2) {
    last = CaretPos + VisibleChars - CaretColumn;
    first = last + 1 - VisibleChars;
  } else {
    first = CaretPos - CaretColumn + 1;
    last = first + VisibleChars - 1;
    if (!CanCutAfter(first + VisibleChars - 1)) last = first + VisibleChars - 2;
  }
}

// ---- typing ----------------------------------------------------------------

void Tqm_Editor::KeepCaretsInText() {
  CaretPos = std::clamp(CaretPos, 0, Len(CurrentText()));
  TextCaretPos = std::clamp(TextCaretPos, 0, Len(Text));
}

void Tqm_Editor::KeyPress(uint16_t ch) {
  if (!Editable) return;
  const CaretKeeper keeper(*this);
  const uint8_t b = static_cast<uint8_t>(ch);
  // A byte 0 would forge an item-link marker: never taken, and it breaks a
  // pending pair.
  if (b == 0) {
    LeadPending = 0;
    return;
  }
  // While a pair is pending these values are accepted, as they are then the second byte of a
  // character.
  if (!LeadPending && (b == 8 || b == 9 || b == 13 || b == 27)) return;
  if (DigitsOnly && !(b >= '0' && b <= '9')) return;
  if (LeadPending) {
    PendingChar += static_cast<char>(b);
    LeadPending = 0;
    if (PendingChar.find('\0') != std::string::npos) return;
  } else {
    PendingChar = std::string(1, static_cast<char>(b));
    // A byte from 0x80 up is held back until the next call, so that Text never receives half a
    // typed character.
    if (b >= 0x80) {
      LeadPending = 1;
      return;
    }
  }
  const int32_t n = Len(PendingChar);
  if (InsertMode == 1 || CaretPos == ShownLength) {
    // The limit counts shown bytes, so a link weighs as much as its name, whereas InsertItemLink
    // measures the raw Text.
    if (MaxLengthOn && ShownLength + n > MaxLength) return;
    if (HasLinks) {
      Text.insert(static_cast<size_t>(std::clamp(TextCaretPos, 0, Len(Text))), PendingChar);
      ShownText = BuildShownText(Text);
    } else {
      Text.insert(static_cast<size_t>(std::clamp(CaretPos, 0, Len(Text))), PendingChar);
    }
    CaretPos += n;
    TextCaretPos += n;
    ShownLength += n;
    TextLength += n;
    if (Alignment == 2) {
      if (n > CaretColumn) CaretColumn = BackScrollColumn();
    } else {
      CaretColumn = CaretColumn + n <= VisibleChars ? CaretColumn + n : ForwardScrollColumn();
    }
  } else {
    // Overwrite mode. With links the place in Text differs from the shown caret, so the raw caret
    // is used.
    const int32_t at = HasLinks ? TextCaretPos : CaretPos;
    int32_t s;
    if (CanCutAfter(CaretPos + 1)) {
      if (MaxLengthOn && ShownLength + n - 1 > MaxLength) return;
      RemoveFromText(at, 1);
      Text.insert(static_cast<size_t>(std::clamp(at, 0, Len(Text))), PendingChar);
      CaretPos += n;
      TextCaretPos += n;
      ShownLength += n - 1;
      s = 1;
    } else {
      const int32_t w = WidthAfterCaret(CaretPos);
      // Overwriting a link removes its entire marker from Text, though the shown text shrinks by
      // the length of the name.
      RemoveFromText(at, AtLink ? kLinkMarkerSize : w);
      Text.insert(static_cast<size_t>(std::clamp(at, 0, Len(Text))), PendingChar);
      CaretPos += n;
      TextCaretPos += n;
      ShownLength += n - w;
      s = 2;
    }
    ShownText = BuildShownText(Text);
    TextLength = Len(Text);
    if (Alignment == 2) {
      const int32_t t = CaretColumn + s;
      if (n > t)
        CaretColumn = BackScrollColumn();
      else if (t <= VisibleChars)
        CaretColumn = t;
      else
        CaretColumn = ForwardScrollColumn();
    } else {
      CaretColumn = CaretColumn + n <= VisibleChars ? CaretColumn + n : ForwardScrollColumn();
    }
  }
  // The shown length always follows the text (a damaged or unconverted marker
  // may make the stepwise count drift).
  ShownLength = Len(CurrentText());
  CaretPos = std::clamp(CaretPos, 0, ShownLength);
  // Runs after every accepted digit, so a minimum takes effect during typing: with MinValue 10,
  // typing 5 turns into 10 at once.
  if (DigitsOnly) ClampDigits();
}

void Tqm_Editor::PasteText(std::string_view text) {
  // Every byte passes the rules of typing, so the length limit, the digit filter and overwrite
  // mode apply to pasted text too.
  for (char c : text) KeyPress(static_cast<uint8_t>(c));
}

void Tqm_Editor::PasteClipboard() { PasteText(platform::ClipboardText()); }

void Tqm_Editor::ClampDigits() {
  int64_t value = 0;
  if (!ReadDecimal(Text, value)) return;
  // A limit of 0 means that no limit is set. Raising to the minimum reads the value again, so that
  // the maximum below is checked against the new number.
  if (MinValue != 0 && value < MinValue) {
    SetText(std::to_string(MinValue));
    ReadDecimal(Text, value);
  }
  if (MaxValue != 0 && value > MaxValue) {
    SetText(std::to_string(MaxValue));
  } else if (value > INT32_MAX) {
    // Beyond 32 bits the number clamps to the largest one.
    SetText(std::to_string(MaxValue != 0 ? MaxValue : INT32_MAX));
  }
}

void Tqm_Editor::InsertItemLink(std::string_view marker) {
  if (marker.size() != static_cast<size_t>(kLinkMarkerSize) || marker[0] != '\0') return;
  const int32_t oldLength = TextLength;
  if (CanAttach && (!MaxLengthOn || Len(Text) + kLinkMarkerSize <= MaxLength))
    Text.insert(static_cast<size_t>(std::clamp(TextCaretPos, 0, Len(Text))), marker);
  // Decided against the length before insertion: a caret that was at the end goes to the new end,
  // any other steps right over the new name. The key is sent only after the rebuild, because the
  // step needs the new Links.
  uint16_t key = TextCaretPos != oldLength ? kRight : kEnd;
  ShownText = BuildShownText(Text);
  ShownLength = Len(CurrentText());
  TextLength = Len(Text);
  KeyDown(key, 0);
}

// ---- keys ------------------------------------------------------------------

void Tqm_Editor::KeyDown(uint16_t& key, TShiftState /*shift*/) {
  if (!Editable) return;
  const CaretKeeper keeper(*this);
  const bool right = Alignment == 2;
  switch (key) {
    case kBack: {
      if (ShownLength <= 0) return;
      const int32_t w = WidthBeforeCaret(CaretPos);
      if (w == 0) return;
      CaretPos -= w;
      if (!HasLinks) {
        RemoveFromText(CaretPos, w);
        TextCaretPos = CaretPos;
      } else {
        const int32_t tw = AtLink ? kLinkMarkerSize : w;
        // The raw caret moves back by the marker's size while the shown caret moved by the name's
        // length, which keeps both at the same place in the content.
        TextCaretPos -= tw;
        RemoveFromText(TextCaretPos, tw);
        ShownText = BuildShownText(Text);
      }
      // The lengths are renewed before the column is chosen, since the scroll rules read them
      // through CanCutAfter.
      ShownLength = Len(CurrentText());
      TextLength = Len(Text);
      if (right) {
        if (w > CaretColumn) CaretColumn = BackScrollColumn();
      } else {
        // At least one cell stays visible before the caret. From column 1 with CaretPos now 9, a
        // step of 1 scrolls back to column 4, or 3 beside a two-byte character.
        CaretColumn = CaretColumn - w >= 1 ? CaretColumn - w : BackScrollColumn();
      }
      break;
    }
    case kTab:
      if (OnTab) OnTab();
      break;
    case kEnter:
      if (OnEnter) OnEnter();
      break;
    case kEsc:
      Clear();
      break;
    case kPageUp:
      if (OnPageUp) OnPageUp();
      break;
    case kPageDown:
      if (OnPageDown) OnPageDown();
      break;
    case kEnd:
      CaretPos = ShownLength;
      TextCaretPos = TextLength;
      if (right)
        CaretColumn = VisibleChars;
      else
        CaretColumn = ShownLength < VisibleChars ? ShownLength : EndColumn();
      break;
    case kHome:
      CaretPos = 0;
      TextCaretPos = 0;
      if (right)
        CaretColumn = ShownLength > VisibleChars ? HomeColumn() : VisibleChars - ShownLength;
      else
        CaretColumn = 0;
      break;
    case kLeft: {
      const int32_t w = WidthBeforeCaret(CaretPos);
      if (w == 0) return;
      TextCaretPos -= AtLink ? kLinkMarkerSize : w;
      CaretPos -= w;
      if (right)
        CaretColumn = w > CaretColumn ? BackScrollColumn() : CaretColumn - w;
      else
        CaretColumn = CaretColumn - w >= 1 ? CaretColumn - w : BackScrollColumn();
      break;
    }
    case kRight: {
      const int32_t w = WidthAfterCaret(CaretPos);
      if (w == 0) return;
      TextCaretPos += AtLink ? kLinkMarkerSize : w;
      CaretPos += w;
      if (right)
        CaretColumn = CaretColumn < VisibleChars ? CaretColumn + w : ForwardScrollColumn();
      else
        CaretColumn = CaretColumn + w > VisibleChars ? ForwardScrollColumn() : CaretColumn + w;
      break;
    }
    case kInsert:
      InsertMode = InsertMode == 1 ? 0 : 1;
      break;
    case kDelete: {
      if (ShownLength <= 0) return;
      const int32_t w = WidthAfterCaret(CaretPos);
      if (w == 0) return;
      if (!HasLinks)
        RemoveFromText(CaretPos, w);
      else
        RemoveFromText(TextCaretPos, AtLink ? kLinkMarkerSize : w);
      ShownText = BuildShownText(Text);
      ShownLength = Len(CurrentText());
      TextLength = Len(Text);
      // Left-aligned text closes up from the right and the column stays. With Alignment 2 the end
      // of the text is fixed, so the caret moves toward it.
      if (right) CaretColumn = CaretColumn < VisibleChars ? CaretColumn + w : ForwardScrollColumn();
      break;
    }
    default:
      break;
  }
}

// Handles plain text by CaretPos alone, with no link conversion or raw caret. Tab and the page
// keys do nothing here.
void TMib_Editor::KeyDown(uint16_t& key, TShiftState shift) {
  if (!Editable) return;
  const CaretKeeper keeper(*this);
  const bool right = Alignment == 2;
  switch (key) {
    case kBack: {
      const int32_t w = WidthBeforeCaret(CaretPos);
      if (w == 0) return;
      RemoveFromText(CaretPos - w, w);
      ShownLength -= w;
      CaretPos -= w;
      if (right) {
        if (w > CaretColumn) CaretColumn = BackScrollColumn();
      } else {
        // The caret may reach column 0 before the window scrolls, unlike in Tqm_Editor, where
        // column 1 is the lowest: from column 1 a step of 1 gives 0 here.
        CaretColumn = CaretColumn >= w ? CaretColumn - w : BackScrollColumn();
      }
      break;
    }
    case kLeft: {
      const int32_t w = WidthBeforeCaret(CaretPos);
      if (w == 0) return;
      CaretPos -= w;
      if (right)
        CaretColumn = w > CaretColumn ? BackScrollColumn() : CaretColumn - w;
      else
        CaretColumn = CaretColumn >= w ? CaretColumn - w : BackScrollColumn();
      break;
    }
    case kDelete: {
      const int32_t w = WidthAfterCaret(CaretPos);
      if (w == 0) return;
      RemoveFromText(CaretPos, w);
      ShownLength -= w;
      if (right)
        CaretColumn = CaretColumn < VisibleChars ? CaretColumn + w : ForwardScrollColumn();
      else if (CaretColumn + w > VisibleChars)
        CaretColumn = ForwardScrollColumn();
      break;
    }
    case kHome:
      CaretPos = 0;
      if (right)
        CaretColumn = ShownLength > VisibleChars ? HomeColumn() : VisibleChars - ShownLength;
      else
        CaretColumn = 0;
      break;
    case kEnd:
      CaretPos = ShownLength;
      if (right)
        CaretColumn = VisibleChars;
      else
        CaretColumn = ShownLength < VisibleChars ? ShownLength : EndColumn();
      break;
    case kRight: {
      const int32_t w = WidthAfterCaret(CaretPos);
      if (w == 0) return;
      CaretPos += w;
      if (right)
        CaretColumn = CaretColumn < VisibleChars ? CaretColumn + w : ForwardScrollColumn();
      else
        CaretColumn = CaretColumn + w > VisibleChars ? ForwardScrollColumn() : CaretColumn + w;
      break;
    }
    case kEnter:
    case kEsc:
    case kInsert:
      Tqm_Editor::KeyDown(key, shift);
      break;
    default:
      break;
  }
}

// ---- drawing ---------------------------------------------------------------

void Tqm_Editor::DrawFontText(int32_t x, int32_t y, int32_t textColor, int32_t backColor, std::string_view text) {
  WidgetCanvas().DrawText(FontSizeKind, x, y, 0, textColor, backColor, Width, LineHeight, text, true);
}

int32_t Tqm_Editor::CaretX() const {
  // With Alignment 2 the cells are counted back from the right edge: 11 visible, column 8 and
  // CharWidth 8 put the caret 24 pixels left of TextX.
  return Alignment == 2 ? TextX - (VisibleChars - CaretColumn) * CharWidth : TextX + CaretColumn * CharWidth;
}

void Tqm_Editor::DrawCaret(int32_t ox, int32_t oy) {
  if (CaretShown)
    WidgetCanvas().DrawPictureRect(CaretPicture, ox + CaretX(), oy + TextY, TRect{0, 0, 1, LineHeight}, false);
}

void Tqm_Editor::Paint() {
  const std::string& cur = CurrentText();
  int32_t first = 0, last = 0;
  WindowRange(first, last);
  // The window may start before byte 1 or end past the text, so it is clipped before substr, which
  // counts from 0.
  const int32_t from = std::max(first, 1);
  const int32_t to = std::min(last, Len(cur));
  const std::string segment = to >= from ? cur.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1))
                                         : std::string();
  const TPoint o = ParentOrigin();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Picture != -1) canvas.DrawPicture(Picture, o.X + Left - 10, o.Y + Top, true);
  if (!Caption.empty()) DrawFontText(o.X + CaptionX, o.Y + CaptionY, TextColor2, 0, Caption);
  const int32_t x = Alignment == 2 ? TextX - Len(segment) * CharWidth : TextX;
  if (!segment.empty()) {
    DrawFontText(o.X + x, o.Y + TextY, TextColor, BackColor, segment);
    const int32_t n = last - first + 1;
    for (int i = 0; i < LinkCount; ++i) {
      const ItemLinkRec& link = Links[i];
      const int32_t pos = link.Pos;
      // The cell where the name begins. Left-aligned with first 3 and Pos 4, cells 0 and 1 hold
      // bytes 3 and 4, so the name starts at cell 2. It is drawn over the plain text in another
      // colour.
      const int32_t k = pos - first + 1;
      if (first <= pos && pos < first + n) {
        std::string name = link.Name;
        if (Len(name) > n - k) name.resize(static_cast<size_t>(std::max(n - k, 0)));
        DrawFontText(o.X + x + k * CharWidth, o.Y + TextY, 0xFFE0, BackColor, name);
      } else if (pos < first && first < pos + Len(link.Name)) {
        // The name began left of the window, so the first - pos - 1 bytes already scrolled out are
        // skipped.
        DrawFontText(o.X + x, o.Y + TextY, 0xFFE0, BackColor, link.Name.substr(static_cast<size_t>(first - pos - 1)));
      }
    }
  }
  if (Active) {
    // The caret toggles by elapsed qm_NowTime, so its pace does not depend on how often Paint
    // runs.
    if (qm_NowTime - BlinkTick > 250) {
      BlinkTick = qm_NowTime;
      CaretShown = !CaretShown;
    }
    DrawCaret(o.X, o.Y);
  }
}

void Tqm_Editor::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const TPoint o = ParentOrigin();
  if (Picture != -1) {
    // With a picture only its opaque pixels catch the mouse. The offset of 10 must match the one
    // Paint draws the picture with.
    if (WidgetCanvas().IsOpaqueAt(Picture, handler.MouseX - (o.X + Left - 10), handler.MouseY - (o.Y + Top)))
      handler.Hover = this;
  } else {
    HoverIfInside(handler, ScreenRect());
  }
}

void Tqm_PasswdEditor::Paint() {
  const TPoint o = ParentOrigin();
  // The mask counts bytes; the text itself never reaches the canvas.
  MaskedText.assign(Text.size(), '*');
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Picture != -1) canvas.DrawPicture(Picture, o.X + Left - 10, o.Y + Top, true);
  if (!MaskedText.empty()) {
    // The whole mask is placed from TextX, without the window that the base class cuts out of its
    // text.
    const int32_t x = Alignment == 2 ? TextX - Len(MaskedText) * CharWidth : TextX;
    DrawFontText(o.X + x, o.Y + TextY, TextColor, BackColor, MaskedText);
  }
  if (Active) {
    // Here BlinkTick counts Paint calls instead of holding a time: the caret toggles on every
    // sixth call.
    if (++BlinkTick > 5) {
      BlinkTick = 0;
      CaretShown = !CaretShown;
    }
    DrawCaret(o.X, o.Y);
  }
}
