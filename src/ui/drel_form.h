// The shared text page and choice window: one instance for the whole game
// stage (the NPC talk's module holds it: NpcTalkModule::TextWindow), filled
// by every feature that shows a titled page of lines or a scrollable list of
// choices and wants to learn which line the player picked.
//
// Openers follow one order: Close (when the window may be shown), SetBounds
// (which resets everything), the fields and callbacks they need, AddLine per
// row, ShowMode(1 or 2), then the fine tuning (SetRowHeight, SetTextTop,
// buttons, RowMask). Close runs before a row callback, so a callback may open
// the window again at once with new content.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class TValentNotePop;

// The item a row stands for: id, data word, data byte.
struct TDrel_RowItem {
  uint16_t Id = 0;
  uint16_t Word = 0;
  uint8_t Byte = 0;
};

class TDrel_Form : public Tqm_Form {
 public:
  // A row callback: the 1-based row for OnSelect and OnClick, the 0-based
  // line for OnHover. The opener captures what it needs.
  using TRowEvent = std::function<void(int32_t row)>;

  // Display modes.
  static constexpr uint8_t kTextPage = 1;
  static constexpr uint8_t kChoiceList = 2;
  static constexpr int32_t kRowTextHeight = 16;
  static constexpr int32_t kByteWidth = 8;
  static constexpr size_t kRowListSize = 500;
  static constexpr size_t kRowItemCount = 300;
  static constexpr size_t kServerCount = 100;
  static constexpr uint32_t kItemHoverDelay = 400;  // ms of rest before the item pop-up

  TDrel_Form();
  ~TDrel_Form() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // A left-button press: selects a row and reports it through OnSelect.
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // A right-button press: reports the row through OnClick.
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // While not shown: sets the rectangle, then Reset; while shown: ignored.
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

  void Reset();
  void ClearLines();
  void AddLine(const std::string& text);
  void AddLineObject(const std::string& text, intptr_t value);
  // Opens the window in a mode; does nothing while shown.
  void ShowMode(uint8_t mode);
  void SetRowHeight(int32_t pixels);
  // The first row's offset; only in the text page mode.
  void SetTextTop(int32_t offset);
  void SetScrollUpButton(uint16_t left, uint16_t top, uint16_t width, uint16_t height, const std::string& picture);
  void SetScrollDownButton(uint16_t left, uint16_t top, uint16_t width, uint16_t height, const std::string& picture);
  void SetScrollThumb(uint16_t left, uint16_t top, uint16_t width, uint16_t height, const std::string& picture);
  void MoveScrollBar(int32_t dx, int32_t dy);
  void Close();
  // Close hides the window itself (its close button leaves it alone).
  bool ClosesItself() const override { return true; }

  // Ready-made row callbacks (1-based row): the row's text names an on-line
  // player, who becomes the whisper target. WhisperRowName first cuts the
  // row's text to its first 16 bytes without blanks.
  void WhisperRowPlayer(int32_t row);
  void WhisperRowName(int32_t row);
  static constexpr size_t kRowNameBytes = 16;

  // A row hover callback of item lists: arms the item pop-up for a row
  // (0-based) the mouse came to, unless one is armed already.
  void ArmRowItemInfo(int32_t row);

  // ---- row geometry (shared by drawing and the presses) -------------------
  // The number of rows drawn and the line shown as drawn row i.
  int32_t DrawnRowCount() const;
  int32_t LineOfDrawnRow(int32_t i) const;
  // The sensitive rectangle (screen) of drawn row i.
  TRect DrawnRowRect(int32_t i) const;
  // The line under a screen point, -1 none.
  int32_t LineAt(int32_t x, int32_t y) const;

  // ---- the per-row data kept for the callbacks (row: 1-based) -------------
  // Empty / 0 for a row outside the lists, so a callback never reads past them.
  bool HasRow(int32_t row) const { return row >= 1 && row <= static_cast<int32_t>(Lines.size()); }
  std::string LineText(int32_t row) const;
  std::string RowText(int32_t row) const;
  int32_t RowValue(int32_t row) const;
  int32_t RowValue2(int32_t row) const;
  int32_t RowValue3(int32_t row) const;

  uint8_t Mode = 0;
  // Positions are kept wider than a byte: a window wider than its title by
  // more than 255 pixels, or a tall page of one row, keeps its true place.
  int32_t RowHeight = 0;
  int32_t TitleTop = 30;
  int32_t HeaderTop = 65;
  int32_t TitleLeft = 0;
  int32_t HeaderLeft = 0;
  int32_t Header2Left = 0;
  int32_t RowLeft = 0;  // 0: every row centred on its own
  uint16_t TextColor = 0x001F;
  uint16_t TitleColor = 0x001F;
  uint16_t HeaderColor = 0;
  uint16_t Header2Color = 0;
  int32_t Header2Top = 65;
  int32_t TextTop = 0;
  int32_t HoverRow = -1;
  int32_t SelectedRow = -1;
  bool BigTitle = false;
  bool HoverHighlight = true;
  bool Shown = false;
  bool CloseOnSelect = true;
  bool CloseOnClick = true;
  std::string Title, Header, Header2;
  std::string BackPictureName;
  std::vector<int32_t> LineLefts;
  TRowEvent OnSelect;
  TRowEvent OnClick;
  TRowEvent OnHover;
  // The tab strip's handler: refills the rows for tab 1..4.
  std::function<void(uint8_t tab)> OnTab;
  std::vector<int32_t> RowValues, RowValues2, RowValues3;
  std::vector<std::string> RowTexts;
  std::vector<std::string> Lines;
  std::vector<intptr_t> LineObjects;  // parallel to Lines
  Tqm_Button* ExtraButton1 = nullptr;
  Tqm_Button* ExtraButton2 = nullptr;
  Tqm_Button* CloseButton = nullptr;
  TDrel_ScrollBar* ScrollBar = nullptr;
  int32_t UserValue = 0;
  // The list kind the window was last filled with by the list routines
  // (0 after Reset): a different kind resets the window first.
  int32_t ListKind = 0;
  int32_t UserValue3 = 0;
  int32_t UserCount = 0;
  int32_t UserValue2 = 0;
  std::array<uint16_t, kRowListSize> RowItemIds{};
  // The equipment piece, and the item, each row of such a list stands for
  // (row r at index r - 1), kept by their openers.
  std::array<TDrel_RowItem, kRowListSize> EquipRows{};
  std::array<TDrel_RowItem, kRowListSize> ItemRows{};
  // The item each row shows in the item pop-up (row line index).
  std::array<TDrel_RowItem, kRowItemCount> RowItems{};
  bool RowMaskOn = false;
  std::array<bool, 10> RowMask{};
  uint8_t LayoutVariant = 0;
  uint8_t SelectedTab = 0;
  // The server choice: (name, address) of the entries of server.ini, entry
  // i at index i - 1 (LoadServerList); an entry without a name has no row.
  std::array<std::pair<std::string, std::string>, kServerCount> ServerList{};
  // Empties the entries and ServerText, then reads server.ini in the
  // program's folder (names shown in traditional characters when the game
  // is set to them). A missing file leaves the entries empty.
  void LoadServerList();
  // A number the opener keeps for the answer (a bag slot, a box size, a
  // kept row); -1 when unset (Reset).
  int32_t ListParam = -1;
  // The packed records the tabbed exchange list builds its tabs from.
  std::string RecordText;
  // The message head a server-list row prepares for the confirmation window
  // (the chosen server's address); sent and emptied there.
  std::string ServerText;
  // Not 0 while a choice waits for the mouse handler's timed action.
  int32_t PendingValue = 0;
  // The companion pop-up this window owns (registered with the window manager).
  TValentNotePop* NotePop = nullptr;
  // The item pop-up of a row: armed by ArmRowItemInfo, shown after a rest
  // of the mouse while ItemHoverOn.
  bool ItemHoverPending = false;
  uint32_t ItemHoverStart = 0;
  int32_t ItemHoverRow = -1;
  bool ItemHoverOn = false;

 private:
  void Layout();
  // The item pop-up step of a frame; hoveredRow -1: no row under the mouse.
  void ShowRowItemPopup(Tqm_MenuHandler& handler, int32_t hoveredRow);
};
