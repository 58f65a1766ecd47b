// The message log: the notice ticker across its top and the line area of
// chat and system text below it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_NoteForm : public Tqm_Form {
 public:
  Tqm_NoteForm();

  // ---- The notice ticker ----
  struct Notice {
    std::string text;
    uint8_t colour = 0;   // 0..4
    uint8_t leadIn = 6;   // blank columns before the text
  };
  // The queued notices, oldest first.
  std::vector<Notice> Notices;
  uint8_t NoticeStepMs = 100;
  uint32_t NoticeStepTime = 0;
  int32_t NoticeOffset = 0;
  // Queues a notice; it adds no line to the line area.
  void AddNote(const std::string& text, uint8_t colour);
  // One ticker step decision at the clock qm_NowTime (the first half of
  // DrawNotices).
  void StepNotices();
  // What the ticker shows now: each visible piece with its x offset in
  // pixels from Left + TextLeft.
  struct NoticePiece {
    int32_t x = 0;
    std::string text;
    uint8_t colour = 0;
  };
  std::vector<NoticePiece> NoticePieces() const;
  // The longest prefix of text of at most n bytes that does not split a
  // double-byte character.
  static std::string CutToWidth(const std::string& text, int32_t n);

  // ---- Geometry ----
  int32_t Columns = 31;
  int32_t VisibleLines = 20;
  int32_t CharWidth = 8;
  int32_t LineHeight = 15;
  int32_t TextLeft = 20;
  int32_t NoticeTop = 10;
  uint8_t FontSize = 0;
  // Kind 0: 8 x 15 cells, 1: 10 x 19, 2: 12 x 24; others change only FontSize.
  void SetFontSize(uint8_t kind);
  // Columns and VisibleLines from Width and Height.
  void Measure();

  // ---- The line area ----
  static constexpr int32_t Capacity = 200;
  static constexpr size_t kFullTextBytes = 90;
  struct LineInfoRec {
    uint8_t kind = 0;
    int32_t speakerId = 0;
    int32_t fullText = 0;  // slot of FullTexts, -1 when its message is gone
  };
  // A clickable item link of a line.
  struct RowItem {
    std::string text;
    uint16_t id = 0;
    uint16_t word = 0;
    uint8_t byte = 0;
    uint16_t x = 0;  // pixels from the start of the line
  };
  // An expanded link of the text being wrapped.
  struct LinkSpan {
    std::string text;
    uint16_t id = 0;
    uint16_t display = 0;  // byte position in the expanded text
    uint16_t raw = 0;      // byte position of the marker in the raw text
  };
  std::vector<std::string> Lines;  // display lines, oldest first
  int32_t LineCount = 0;
  int32_t TopLine = 0;
  std::array<LineInfoRec, Capacity> LineInfo{};
  std::array<std::array<RowItem, 4>, Capacity> LineItems{};
  std::array<std::string, Capacity> FullTexts{};
  int32_t FullTextCount = 0;
  std::string DisplayText;
  std::array<LinkSpan, 5> LinkSpans{};
  uint8_t LinkSpanCount = 0;
  // The thumb's top and its range.
  int32_t ThumbTop = 36;
  int32_t ThumbLow() const { return 36; }
  int32_t ThumbHigh() const { return Height - 46; }

  // Adds a message: kinds below 10 and 13 are chat (wrapped with their
  // links), the others system lines. checkLinks: the text is another
  // player's, whose links must be among LineLinks.
  void AddTalkLine(const std::string& text, uint8_t kind, int32_t speakerId, bool checkLinks);
  std::string ExpandLinks(const std::string& text, bool checkLinks);
  std::string ExpandRowLinks(const std::string& line, bool checkLinks, int32_t row);
  size_t WrapPointLinked(const std::string& display) const;
  size_t WrapPointPlain(const std::string& text) const;
  void AppendLine(const std::string& line, uint8_t kind, int32_t speakerId, bool checkLinks);
  // Empties the line area (the notices stay).
  void Clear();
  void ScrollToEnd();
  void UpdateThumb();
  void ThumbMoved();
  void LineUp();
  void LineDown();
  // The y of visible row i from the window's top, -1 outside.
  int32_t LineTop(int32_t i) const;
  // The visible row under (mouseX, mouseY), -1 outside.
  int32_t LineAtMouse(int32_t mouseX, int32_t mouseY) const;
  // The whole text of the message line i came from ("" when gone).
  std::string FullTextOf(int32_t line) const;

  // Display mode 1..3 (Alt+Space steps it); PanelShown is set exactly in
  // mode 2.
  uint8_t DisplayMode = 1;
  uint8_t PanelShown = 0;
  void StepDisplayMode();

  // The item links sent with the chat line being shown.
  struct ItemLink {
    uint16_t id = 0;
    uint16_t word = 0;
    uint8_t byte = 0;
  };
  uint8_t LineLinkCount = 0;
  std::vector<ItemLink> LineLinks;  // entries 0..LineLinkCount-1
  // True when the link equals one of the line's links.
  bool ItemLinkListed(const ItemLink& link) const;
};

extern Tqm_NoteForm* qm_NoteForm;
// Queues a notice on the message log's ticker (nothing while there is none).
void AddNote(const std::string& text, uint8_t colour);
// Adds a message to the message log's lines (nothing while there is none).
void AddTalkLine(const std::string& text, uint8_t kind, int32_t speakerId, bool checkLinks);
