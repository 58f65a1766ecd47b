// The message log: the notice ticker across its top and the line area of
// chat and system text below it.
#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_keptlayer.h"
#include "graphics/widgets/qm_scroll.h"
#include "protocol/qm_accountfiles.h"

class FieldReader;
class TDrel_NotePop;

// The notice ticker: one line on which short notices scroll from right to
// left, one after another, in the order they were queued. Shared by the
// message log and the second log.
class Tqm_NoticeTicker {
 public:
  struct Notice {
    std::string text;
    uint8_t colour = 0;   // 0..4
    uint8_t leadIn = 6;   // blank columns before the text
  };
  // The queued notices, oldest first: at most kNoticesQueued, room for the
  // lines of a whole bag at once (the end of all 515 carried items writes
  // up to two lines for each). A notice queued on a full queue takes the
  // place of the oldest one still waiting (the one on the line scrolls on),
  // so that a flood of notices keeps the newest and no more.
  static constexpr size_t kNoticesQueued = 1200;
  std::vector<Notice> Notices;
  uint8_t NoticeStepMs = 100;
  uint32_t NoticeStepTime = 0;
  int32_t NoticeOffset = 0;
  // Queues a notice so that it enters at the right end of a line of
  // `columns` columns, or 6 blanks behind the one before it.
  void QueueNote(const std::string& text, uint8_t colour, int32_t columns);
  // One ticker step decision at the clock qm_NowTime.
  void StepNotices();
  // What the ticker shows now: each visible piece with its x offset in
  // pixels from the start of the line.
  struct NoticePiece {
    int32_t x = 0;
    std::string text;
    uint8_t colour = 0;
  };
  std::vector<NoticePiece> PiecesFor(int32_t columns) const;
  // Draws the pieces at (x, y), each in its colour pair (text / cell).
  void DrawPieces(int32_t columns, int32_t x, int32_t y, int32_t lineStep, int32_t wrapWidth) const;
  // Text and cell colours of the notice colours 0..4 (black for others).
  static uint16_t NoticeTextColour(uint8_t colour);
  static uint16_t NoticeBackColour(uint8_t colour);
  // The longest prefix of text of at most n bytes that does not split a
  // double-byte character.
  static std::string CutToWidth(const std::string& text, int32_t n);
};

class Tqm_NoteForm : public Tqm_Form, public Tqm_NoticeTicker {
 public:
  Tqm_NoteForm();
  ~Tqm_NoteForm() override;

  // ---- The notice ticker ----
  // Queues a notice; it adds no line to the line area.
  void AddNote(const std::string& text, uint8_t colour);
  std::vector<NoticePiece> NoticePieces() const { return PiecesFor(Columns); }
  // Advances the ticker and draws it (unless the settings hide notices).
  void DrawNotices();
  // The window manager's per-frame call: the ticker above every window
  // while the log is not shown as a panel.
  void DrawNoticesOverlay();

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
  // 0 while the screen dialogue is switched off: no line area in any mode.
  uint8_t LinesShown = 1;
  void StepDisplayMode();
  // The mode button: 1 -> 2 -> 3 -> 1 (PanelShown in mode 2); during a
  // battle 1 -> 3 -> 1 with PanelShown kept.
  void CycleDisplayMode();

  // ---- Display and mouse ----
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  int32_t GetTag() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  // A resize by the dragged edge ends where it stands (the mouse going up,
  // or a battle starting while the edge is held).
  void EndResize();
  // The right press (the line menu's click).
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void DblClick() override;
  // Clicks on the lines do nothing while the server has lifted the
  // alternate server's limits (code 169 sub-code 195).
  static bool LineClicksOff();
  // The stream holds only the height (4 bytes).
  void LoadFromStream(Tqm_Stream& stream) override;
  void SaveToStream(Tqm_Stream& stream) override;
  void GetOrigin(TPoint& p) const override;

  void DrawLines();
  // The lines as they were drawn last: while the same lines are drawn at
  // the same place, Paint draws them from it over the scene that moves
  // under them.
  Tqm_KeptLayer LinesLayer;
  // The work status line under the log, and its y (lower while the control
  // panel is collapsed).
  void DrawWorkStatus();
  static int32_t WorkStatusTop();
  // The line-kind colours: the chat channels' colours of the settings, the
  // plain (A) and the highlight (B) tables of kinds 0..16.
  static uint16_t ChannelColour(uint8_t kind);
  static uint16_t PlainColour(uint8_t kind);
  static uint16_t HighlightColour(uint8_t kind);
  // The second work-skill slot of a work target id, 0 for other ids.
  static int32_t WorkTargetSlot(int32_t id);
  // What the work status line shows: level and value texts, nothing when
  // there is no work or a value lies outside its table.
  struct WorkStatus {
    bool shown = false;
    std::string level;
    std::string value;
  };
  WorkStatus CurrentWorkStatus() const;
  // The once-a-minute reminders of the quick point reset and of doubled
  // proficiency (end of Draw).
  void Reminders();
  // A friend came on line (online 1) or went off line: a notice.
  void NotifyFriendOnline(int32_t playerId, int32_t online);
  // The buttons' handlers.
  void ClearPressed();

  // Resizing by the top (1) or bottom (2) edge.
  uint8_t DragEdge = 2;
  uint8_t Dragging = 0;
  int32_t DragOffset = 10;  // Height is always 378 - DragOffset
  int32_t TrackPicture = -1;
  Tqm_Button* ModeButton = nullptr;
  Tqm_Button* ClearButton = nullptr;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;

  // The item link under the mouse and its tooltip.
  uint8_t HoverItemSlot = 0;
  uint8_t HoverItemLine = 0;
  int32_t HoverItemX = 0;
  int32_t HoverItemY = 0;
  uint8_t ItemHovered = 0;
  uint8_t TipPending = 0;
  uint8_t TipTracking = 0;
  uint8_t MenuByClick = 0;
  // Shows the tooltip of a link at (x, y) (the item tooltip window sets it).
  std::function<void(const RowItem& item, int32_t x, int32_t y)> ShowItemLinkTip;
  // The line last clicked with the right button, its speaker and its whole
  // message as it was then (new lines move the old ones up and out while
  // the menu is open; the menu's entries keep to the line it was opened on).
  int32_t ClickedLine = 0;
  int32_t ClickedSpeaker = 0;
  std::string ClickedText;

  // ---- The line menu (popped up by a click on a line) ----
  // Made with the log; the game stage registers it with the window manager.
  std::unique_ptr<TDrel_NotePop> LineMenu;
  // Puts the clicked line's writer (a player on line) on the refused list
  // and writes the refused-player file anew; an older text list is
  // converted.
  void RefuseSpeaker();
  // Adds the clicked line's writer (a player on line, id above 300) to the
  // friend list and writes the friends file anew.
  void BefriendSpeaker();
  // The clicked line's whole message (as it was when the menu opened) to
  // the system clipboard.
  void CopyClickedLine();
  // Invites the clicked line's writer to spar (alone, or the own party);
  // blockedByWindow: a window of another feature forbids it now.
  void InviteSpeakerToSpar(const std::function<bool()>& blockedByWindow);

  // The item links sent with the chat line being shown.
  struct ItemLink {
    uint16_t id = 0;
    uint16_t word = 0;
    uint8_t byte = 0;
  };
  static constexpr size_t kLineLinkSlots = 5;
  uint8_t LineLinkCount = 0;
  std::vector<ItemLink> LineLinks;  // entries 0..LineLinkCount-1
  // The item-link block of a received chat line (a count byte, then count
  // links of id, second word and item-table byte) read whole into a
  // temporary; throws the reader's error for a count above 5 or a block
  // shorter than its count.
  static std::vector<ItemLink> ParseItemLinkBlock(FieldReader& r);
  // Takes the block off the reader and makes it the latest line's links.
  // A refused block leaves no link (count 0) and raises the reader's error.
  void ReadLineItemLinks(FieldReader& r);
  // True when the link equals one of the line's links.
  bool ItemLinkListed(const ItemLink& link) const;
};

extern Tqm_NoteForm* qm_NoteForm;
// Speaker ids are shown after the names in chat lines and the place as
// received after an NPC's location line (set from the own role's enter
// record; only for an own id up to 1100).
extern uint8_t ShowSpeakerIds;
// The answer of the spar waiting dialog: anything but OK withdraws the
// invitation of that kind (0 single, 1 party).
void SparWaitAnswer(uint8_t answer, int32_t key);
// Queues a notice on the message log's ticker (nothing while there is none).
void AddNote(const std::string& text, uint8_t colour);
// Adds a message to the message log's lines (nothing while there is none).
void AddTalkLine(const std::string& text, uint8_t kind, int32_t speakerId, bool checkLinks);
