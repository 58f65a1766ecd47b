/*
 * Turns text into two displays: notices that scroll along one line, and messages wrapped into rows
 * with a scroll thumb. A notice enters through QueueNote, StepNotices moves it by the clock and
 * PiecesFor works out its visible part. A message enters through AddTalkLine, which expands its
 * item links, keeps its text in a slot and cuts it into rows for AppendLine. Lines, LineInfo and
 * LineItems share one row index, so they must shift together. WrapPointLinked reads the LinkSpans
 * left by the latest ExpandLinks call, so that expansion must come first.
 */
#include "ui/qm_noteform.h"

#include <algorithm>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/request_hooks.h"
#include "ui/drel_notepop.h"
#include "ui/qm_logscroll.h"

Tqm_NoteForm* qm_NoteForm = nullptr;
uint8_t ShowSpeakerIds = 0;

namespace {
// The requests write to the message log through this.
[[maybe_unused]] const bool kNoteRequestHooksSet = [] {
  // Set during static initialisation, before any form exists; the free AddNote tests qm_NoteForm,
  // so a note written too early is dropped.
  RequestHooks.AddNote = [](const std::string& text, uint8_t colour) { AddNote(text, colour); };
  return true;
}();
}  // namespace

void AddNote(const std::string& text, uint8_t colour) {
  if (qm_NoteForm) qm_NoteForm->AddNote(text, colour);
}

void AddTalkLine(const std::string& text, uint8_t kind, int32_t speakerId, bool checkLinks) {
  if (qm_NoteForm) qm_NoteForm->AddTalkLine(text, kind, speakerId, checkLinks);
}

namespace {

constexpr size_t kIndent = 4;

// The item's name through the item index; false for an invalid index.
bool ItemNameOf(uint16_t id, std::string& name) {
  const uint16_t position = gamedata::ItemIndexOfId(id);
  if (position > gamedata::kItemCapacity) return false;
  name = gamedata::ItemRecords[position].Name();
  return true;
}

// A link in raw text is a NUL marker and five bytes: two words and a byte. Callers must first
// check that five bytes follow the marker, since link[4] is read without a test.
Tqm_NoteForm::ItemLink LinkAt(const std::string& s, size_t marker) {
  const std::string_view link = std::string_view(s).substr(marker + 1, 5);
  return {WordAt(link, 1), WordAt(link, 3), static_cast<uint8_t>(link[4])};
}

}  // namespace

Tqm_NoteForm::Tqm_NoteForm() {
  Left = 0;
  Top = 64;
  Width = 280;
  Height = 368;
  SetBorder(8);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  TrackPicture = canvas.FindPicture("scr004");
  Picture = canvas.FindPicture("add015");
  SetFontSize(0);
  // Needs the size and the font cell set above: (280 - 32) / 8 gives 31 columns and (368 - 44) /
  // 16 gives 20 lines.
  Measure();
  LoadBorder2();
  TextColor = 0x001F;
  // The children, placed from the client origin (Left, Top + 8).
  auto button = [this, &canvas](int32_t x, int32_t y, const char* picture, std::function<void()> onPress) {
    auto* b = new Tqm_Button(this);
    b->SetBounds(x, y, 12, 12);
    b->Picture = canvas.FindPicture(picture);
    b->OnMouseDown = std::move(onPress);
    return b;
  };
  ModeButton = button(0, 4, "scr009", [this] { CycleDisplayMode(); });
  ClearButton = button(0, -23, "scr009", [this] { ClearPressed(); });
  UpButton = button(0, 20, "scr007", [this] { LineUp(); });
  DownButton = button(0, Height - 32, "scr008", [this] { LineDown(); });
  Thumb = new Tqm_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(1, 36, 10, 10);
  Thumb->Picture = canvas.FindPicture("scr005");
  Thumb->SetMinPos(ThumbLow());
  Thumb->SetMaxPos(ThumbHigh());
  // The widget's position must be copied first, because ThumbMoved computes TopLine from ThumbTop
  // and not from the widget.
  Thumb->OnMove = [this] {
    ThumbTop = Thumb->Top;
    ThumbMoved();
  };
  LineMenu = std::make_unique<TDrel_NotePop>(*this);
  SetVisible(true);
}

// Defined here, where TDrel_NotePop is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete the menu.
Tqm_NoteForm::~Tqm_NoteForm() = default;

// Changes only the cell size; Columns and VisibleLines stay as they were until Measure runs.
void Tqm_NoteForm::SetFontSize(uint8_t kind) {
  FontSize = kind;
  switch (kind) {
    case 0: CharWidth = 8; LineHeight = 15; break;
    case 1: CharWidth = 10; LineHeight = 19; break;
    case 2: CharWidth = 12; LineHeight = 24; break;
    default: break;
  }
}

void Tqm_NoteForm::Measure() {
  Columns = (Width - 32) / CharWidth;
  VisibleLines = (Height - 44) / (LineHeight + 1);
}

// ---- The notice ticker ----

std::string Tqm_NoticeTicker::CutToWidth(const std::string& text, int32_t n) {
  if (n <= 0) return {};
  if (static_cast<size_t>(n) >= text.size()) return text;
  size_t pos = 0;
  while (pos < text.size()) {
    // A byte of 128 or more starts a two-byte character. With n = 3 and two such characters the
    // result is 2 bytes, as the second would end at 4.
    const size_t step = static_cast<uint8_t>(text[pos]) >= 128 ? 2 : 1;
    if (pos + step > static_cast<size_t>(n)) break;
    pos += step;
  }
  return text.substr(0, pos);
}

void Tqm_NoteForm::AddNote(const std::string& text, uint8_t colour) { QueueNote(text, colour, Columns); }

void Tqm_NoticeTicker::QueueNote(const std::string& text, uint8_t colour, int32_t columns) {
  // The front notice must stay because NoticeOffset counts into it; the total below is summed
  // after this removal.
  if (Notices.size() >= kNoticesQueued) Notices.erase(Notices.begin() + 1);
  int64_t total = 0;
  for (const Notice& n : Notices) total += static_cast<int64_t>(n.text.size()) + n.leadIn;
  // On an empty queue the clock restarts, so that idle time does not count towards the new
  // notice's first step.
  if (Notices.empty()) {
    NoticeOffset = 0;
    NoticeStepTime = qm_NowTime;
  }
  // The columns still to pass before the queue's end. With 31 columns, a single notice of lead 31
  // and 10 bytes, and offset 20, 21 are left, so the new lead is 10 and the text starts just past
  // the right edge. The clamp keeps a gap of 6 and fits the lead into its byte.
  const int64_t left = total - NoticeOffset;
  int64_t lead = 6;
  if (left < columns) lead = columns - left;
  lead = std::clamp<int64_t>(lead, 6, 255);
  Notices.push_back({text, colour, static_cast<uint8_t>(lead)});
}

void Tqm_NoticeTicker::StepNotices() {
  if (Notices.empty()) return;
  const Notice& first = Notices.front();
  const size_t length = first.leadIn + first.text.size();
  const size_t offset = static_cast<size_t>(NoticeOffset);
  // The byte now at the left edge: a blank during the lead-in, then a byte of the text, and 0 past
  // the end.
  const uint8_t byte = offset < first.leadIn ? uint8_t(' ')
                       : offset < length     ? static_cast<uint8_t>(first.text[offset - first.leadIn])
                                             : uint8_t(0);
  // Unsigned subtraction stays right when the clock wraps. A two-byte character waits twice as
  // long and moves two columns, which keeps the speed even and the offset off the middle of a
  // character.
  const uint32_t elapsed = qm_NowTime - NoticeStepTime;
  if (elapsed > NoticeStepMs && byte < 128) {
    NoticeOffset += 1;
    NoticeStepTime = qm_NowTime;
  } else if (elapsed > 2u * NoticeStepMs && byte >= 128) {
    NoticeOffset += 2;
    NoticeStepTime = qm_NowTime;
  }
  // The length was copied earlier, because the erase ends the life of the reference to the first
  // notice. The speed is chosen only here, from the notices left: 12 waiting give 20 ms a step,
  // more than 20 give 0, which steps as soon as the clock has moved.
  if (length <= static_cast<size_t>(NoticeOffset)) {
    Notices.erase(Notices.begin());
    NoticeOffset = 0;
    const size_t left = Notices.size();
    NoticeStepMs = left < 5 ? 100 : left < 10 ? 50 : left < 15 ? 20 : left <= 20 ? 10 : 0;
  }
}

std::vector<Tqm_NoticeTicker::NoticePiece> Tqm_NoticeTicker::PiecesFor(int32_t columns) const {
  std::vector<NoticePiece> pieces;
  int32_t x = 0;
  int32_t room = columns;
  for (size_t i = 0; i < Notices.size(); ++i) {
    const Notice& n = Notices[i];
    const int32_t lead = n.leadIn;
    std::string piece;
    if (i == 0) {
      // The text is cut at the right edge first and only then loses what has scrolled out on the
      // left. With 31 columns, lead 6 and offset 10 the cut is at 35 bytes and 4 are erased,
      // leaving up to 31 at x = 0.
      piece = CutToWidth(n.text, room + NoticeOffset - lead);
      if (lead > NoticeOffset) {
        x = (lead - NoticeOffset) * 8;
      } else {
        piece.erase(0, std::min(piece.size(), static_cast<size_t>(NoticeOffset - lead)));
        x = 0;
      }
    } else {
      x += lead * 8;
      // The room may be smaller than the lead; CutToWidth then returns an empty text and the x
      // test below ends the loop.
      piece = CutToWidth(n.text, room - lead);
    }
    if (!piece.empty()) pieces.push_back({x, piece, n.colour});
    x += static_cast<int32_t>(piece.size()) * 8;
    if (x >= columns * 8) break;
    room = columns - x / 8;
  }
  return pieces;
}

uint16_t Tqm_NoticeTicker::NoticeTextColour(uint8_t colour) {
  // A colour takes its text and cell values from the same index of two tables, so a new one needs
  // an entry in both and a higher bound in both methods.
  static constexpr uint16_t kText[5] = {0xFFFF, 0xFFE0, 0x0841, 0x0000, 0x0000};
  return colour < 5 ? kText[colour] : 0;
}

uint16_t Tqm_NoticeTicker::NoticeBackColour(uint8_t colour) {
  static constexpr uint16_t kBack[5] = {0x0000, 0xF800, 0x07FF, 0x0000, 0x0000};
  return colour < 5 ? kBack[colour] : 0;
}

void Tqm_NoticeTicker::DrawPieces(int32_t columns, int32_t x, int32_t y, int32_t lineStep, int32_t wrapWidth) const {
  for (const NoticePiece& p : PiecesFor(columns))
    WidgetCanvas().DrawText(0, x + p.x, y, 0, NoticeTextColour(p.colour), NoticeBackColour(p.colour), wrapWidth,
                            lineStep, p.text, true);
}

// ---- The line area ----

std::string Tqm_NoteForm::ExpandLinks(const std::string& text, bool checkLinks) {
  LinkSpanCount = 0;
  std::string s = text;
  int32_t rawShift = 0;  // raw position minus display position after the spans so far
  size_t from = 0;
  while (LinkSpanCount < LinkSpans.size()) {
    const size_t p = s.find('\0', from);
    if (p == std::string::npos || s.size() - p - 1 < 5) break;
    const ItemLink link = LinkAt(s, p);
    std::string expansion;
    if (checkLinks && !ItemLinkListed(link)) {
      rawShift += 6;  // the marker vanishes from the display, not from the raw text
    } else {
      std::string name;
      if (!ItemNameOf(link.id, name)) break;
      expansion = "【" + name + "】";
      LinkSpans[LinkSpanCount++] = {expansion, static_cast<uint16_t>(p),
                                    static_cast<uint16_t>(static_cast<int32_t>(p) + rawShift)};
      rawShift += 6 - static_cast<int32_t>(expansion.size());
    }
    s.replace(p, 6, expansion);
    // Resuming behind the inserted name keeps its bytes from being searched for markers.
    from = p + expansion.size();
  }
  return s;
}

// Measures the expanded text but returns a byte count of the raw text, which is what AddTalkLine
// cuts; 0 means that it fits.
size_t Tqm_NoteForm::WrapPointLinked(const std::string& display) const {
  if (static_cast<int64_t>(display.size()) <= Columns) return 0;
  const size_t cut = CutToWidth(display, Columns).size();
  size_t r = cut;
  for (size_t k = 0; k < LinkSpanCount; ++k) {
    const LinkSpan& span = LinkSpans[k];
    const size_t end = span.display + span.text.size();
    if (span.display <= cut && cut < end) {
      // The link moves whole to the next line; one that starts the line
      // (only blanks before it) stays on it, or the line would never shrink.
      const size_t firstText = display.find_first_not_of(' ');
      if (firstText == std::string::npos || firstText >= span.display) return span.raw + 6u;
      return span.raw;
    }
    if (span.display > cut) break;
    // Counts on from the end of the last link before the cut. For an 8-byte expansion at display 2
    // and raw 2, a cut at 31 becomes 31 - 10 + 2 + 6 = 29 raw bytes.
    r = cut - end + span.raw + 6;
  }
  return r;
}

size_t Tqm_NoteForm::WrapPointPlain(const std::string& text) const {
  // The first line is held to the reduced width too. At 31 columns, 60 bytes give a line of 27,
  // then one of 27 with its indent, then one of 14.
  const int32_t width = Columns - static_cast<int32_t>(kIndent);
  if (static_cast<int64_t>(text.size()) <= width) return 0;
  return CutToWidth(text, width).size();
}

void Tqm_NoteForm::AddTalkLine(const std::string& text, uint8_t kind, int32_t speakerId, bool checkLinks) {
  // The count before the new lines tells below whether the view stood at the end; only then does
  // it follow, so a player reading further up is not pulled down.
  const int32_t old = LineCount;
  if (kind == 9) speakerId = -1;
  DisplayText = ExpandLinks(text, checkLinks);
  if (FullTextCount < Capacity) {
    ++FullTextCount;
  } else {
    std::move(FullTexts.begin() + 1, FullTexts.end(), FullTexts.begin());
    // A line of the dropped message keeps no text rather than another's.
    for (LineInfoRec& info : LineInfo) info.fullText = info.fullText > 0 ? info.fullText - 1 : -1;
  }
  // Stored once per message with links expanded, at most kFullTextBytes long. An empty message
  // also takes a slot, although it adds no line.
  FullTexts[static_cast<size_t>(FullTextCount - 1)] = DisplayText.substr(0, kFullTextBytes);

  const bool chat = kind < 10 || kind == 13;
  std::string rest = text;
  bool continuation = false;
  while (!rest.empty()) {
    size_t cut = chat ? WrapPointLinked(DisplayText) : WrapPointPlain(rest);
    LinkSpans = {};
    // Every cut must shorten the rest, or the loop would add blank lines
    // for ever: a cut within the indent keeps the rest on one line.
    if (cut >= rest.size() || (continuation && cut <= kIndent)) cut = 0;
    if (cut == 0) {
      AppendLine(rest, kind, speakerId, checkLinks);
      break;
    }
    AppendLine(rest.substr(0, cut), kind, speakerId, checkLinks);
    // Only the first line keeps the speaker id. The indent becomes part of the rest and counts
    // towards the next width, and the rest must be expanded again because its positions have
    // changed.
    rest = std::string(kIndent, ' ') + rest.substr(cut);
    continuation = true;
    speakerId = -1;
    DisplayText = ExpandLinks(rest, checkLinks);
  }
  if (TopLine + VisibleLines >= old) {
    ScrollToEnd();
    UpdateThumb();
  }
}

// The message's slot must already be taken, since the line records FullTextCount - 1. At Capacity
// the oldest row leaves all three containers, so Lines.size() stays equal to LineCount.
void Tqm_NoteForm::AppendLine(const std::string& line, uint8_t kind, int32_t speakerId, bool checkLinks) {
  if (LineCount < Capacity) {
    ++LineCount;
  } else {
    if (!Lines.empty()) Lines.erase(Lines.begin());
    std::move(LineInfo.begin() + 1, LineInfo.end(), LineInfo.begin());
    std::move(LineItems.begin() + 1, LineItems.end(), LineItems.begin());
    LineItems.back() = {};
  }
  const int32_t row = LineCount - 1;
  std::string shown = ExpandRowLinks(line, checkLinks, row);
  Lines.push_back(std::move(shown));
  LineInfo[static_cast<size_t>(row)] = {kind, speakerId, FullTextCount - 1};
}

std::string Tqm_NoteForm::ExpandRowLinks(const std::string& line, bool checkLinks, int32_t row) {
  auto& items = LineItems[static_cast<size_t>(row)];
  items = {};
  std::string s = line;
  size_t n = 0;
  size_t from = 0;
  while (n < items.size()) {
    const size_t p = s.find('\0', from);
    if (p == std::string::npos) break;
    if (s.size() - p - 1 < 5) {
      items[n] = {};
      break;
    }
    const ItemLink link = LinkAt(s, p);
    std::string expansion;
    if (!checkLinks || ItemLinkListed(link)) {
      std::string name;
      if (!ItemNameOf(link.id, name)) {
        items[n] = {};
        break;
      }
      if (name.empty()) break;
      expansion = "【" + name + "】";
      // Earlier links in the row are already expanded, so p is the display position; p = 5 puts
      // the link at 40 pixels.
      items[n] = {expansion, link.id, link.word, link.byte, static_cast<uint16_t>(p * 8)};
      ++n;
    }
    s.replace(p, 6, expansion);
    from = p + expansion.size();
  }
  return s;
}

// LineInfo keeps its old entries; FullTextOf does not reach them because it tests LineCount, and
// AppendLine overwrites each row it uses.
void Tqm_NoteForm::Clear() {
  LineCount = 0;
  Lines.clear();
  TopLine = 0;
  ThumbTop = ThumbLow();
  if (Thumb) Thumb->Top = ThumbTop;
  LineItems = {};
  LinkSpans = {};
  LinkSpanCount = 0;
  FullTexts = {};
  FullTextCount = 0;
}

void Tqm_NoteForm::ScrollToEnd() {
  TopLine = logscroll::EndTop(LineCount, VisibleLines);
  UpdateThumb();
}

void Tqm_NoteForm::UpdateThumb() {
  ThumbTop = logscroll::ThumbFor(TopLine, LineCount, VisibleLines, ThumbLow(), ThumbHigh());
  if (Thumb) Thumb->Top = ThumbTop;
}

// The reverse of UpdateThumb: TopLine follows the thumb, and the thumb is not placed again, so it
// stays where it was moved to.
void Tqm_NoteForm::ThumbMoved() { TopLine = logscroll::TopFor(ThumbTop, LineCount, VisibleLines, ThumbLow(), ThumbHigh()); }

void Tqm_NoteForm::LineUp() {
  if (logscroll::StepUp(TopLine)) UpdateThumb();
}

void Tqm_NoteForm::LineDown() {
  if (logscroll::StepDown(TopLine, LineCount, VisibleLines)) UpdateThumb();
}

int32_t Tqm_NoteForm::LineTop(int32_t i) const {
  return i >= 0 && i < VisibleLines ? 32 + i * (LineHeight + 1) : -1;
}

// Gives a row of the view, not an index into Lines, and does not check that the row holds text.
// With Top 64 and the smallest font, mouseY 130 gives 130 - 64 - 32 = 34, which is row 2.
int32_t Tqm_NoteForm::LineAtMouse(int32_t mouseX, int32_t mouseY) const {
  const int32_t mx = mouseX - Left - TextLeft;
  const int32_t my = mouseY - Top - LineTop(0);
  if (mx < 0 || mx >= CharWidth * Columns || my < 0 || my >= (LineHeight + 1) * VisibleLines) return -1;
  return my / (LineHeight + 1);
}

std::string Tqm_NoteForm::FullTextOf(int32_t line) const {
  if (line < 0 || line >= LineCount) return {};
  const int32_t slot = LineInfo[static_cast<size_t>(line)].fullText;
  // A line can outlive its message's slot; its index is then -1 and the text comes back empty.
  if (slot < 0 || slot >= FullTextCount) return {};
  return FullTexts[static_cast<size_t>(slot)];
}

bool Tqm_NoteForm::ItemLinkListed(const ItemLink& link) const {
  // With a count of 0 no link matches, so text added with checkLinks loses its complete markers.
  // All three parts must agree, not the id alone.
  const size_t count = std::min<size_t>(LineLinkCount, LineLinks.size());
  for (size_t k = 0; k < count; ++k) {
    const ItemLink& l = LineLinks[k];
    if (l.id == link.id && l.word == link.word && l.byte == link.byte) return true;
  }
  return false;
}

void Tqm_NoteForm::StepDisplayMode() {
  DisplayMode = static_cast<uint8_t>(DisplayMode + 1);
  // The modes start at 1, so the step from 3 gives 4 and goes back to 1, not 0.
  if (DisplayMode > 3) DisplayMode = 1;
  PanelShown = DisplayMode == 2 ? 1 : 0;
}
