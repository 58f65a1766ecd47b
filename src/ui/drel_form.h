// The shared text page and choice window: one instance for the whole game
// stage (the NPC talk's module holds it: NpcTalkModule::TextWindow), filled
// by every feature that shows a titled page of lines or a scrollable list of
// choices and wants to learn which line the player picked.
//
// Openers follow one order: Close (when the window may be shown), SetBounds
// (which resets everything), the title, headers, look and callbacks they
// need (the setters below), AddRow (or AddLine) per row, ShowMode(1 or 2),
// then the fine tuning (SetRowHeight, SetTextTop, buttons, SetRowMask).
// Close runs before a row callback, so a callback may open the window again
// at once with new content. The callbacks read the window back through its
// const queries; its data are its own.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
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

// One row: its line, and what the callbacks read back of it. A column left
// empty gets no entry, so its list stays as long as the rows that give one.
struct TDrel_Row {
  std::string Text;
  intptr_t Object = 0;
  std::optional<std::string> RowText{};
  std::optional<int32_t> Value{}, Value2{}, Value3{};
  // The item the row stands for and the item its pop-up shows (kept while
  // the row is within the window's item lists).
  std::optional<TDrel_RowItem> Item{}, InfoItem{};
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
  bool HasRow(int32_t row) const { return row >= 1 && row <= static_cast<int32_t>(lines_.size()); }
  std::string LineText(int32_t row) const;
  std::string RowText(int32_t row) const;
  int32_t RowValue(int32_t row) const;
  int32_t RowValue2(int32_t row) const;
  int32_t RowValue3(int32_t row) const;

  // ---- what an opener gives ------------------------------------------------
  // The title: its text and colour (centred at ShowMode), its top and size.
  void SetTitle(const std::string& text) { title_ = text; }
  void SetTitle(const std::string& text, uint16_t colour) { title_ = text; titleColor_ = colour; }
  void SetTitle(const std::string& text, uint16_t colour, int32_t top, bool big) {
    SetTitle(text, colour);
    titleTop_ = top;
    bigTitle_ = big;
  }
  void SetTitleColor(uint16_t colour) { titleColor_ = colour; }
  void SetTitleTop(int32_t top) { titleTop_ = top; }
  void SetBigTitle(bool big) { bigTitle_ = big; }
  // The two header lines: text and colour, and their place in the window.
  void SetHeader(const std::string& text) { header_ = text; }
  void SetHeader(const std::string& text, uint16_t colour) { header_ = text; headerColor_ = colour; }
  void SetHeaderColor(uint16_t colour) { headerColor_ = colour; }
  void SetHeaderLeft(int32_t left) { headerLeft_ = left; }
  void SetHeaderTop(int32_t top) { headerTop_ = top; }
  void SetHeaderPlace(int32_t left, int32_t top) { headerLeft_ = left; headerTop_ = top; }
  void SetHeader2(const std::string& text) { header2_ = text; }
  void SetHeader2(const std::string& text, uint16_t colour) { header2_ = text; header2Color_ = colour; }
  void SetHeader2Left(int32_t left) { header2Left_ = left; }
  void SetHeader2Place(int32_t left, int32_t top) { header2Left_ = left; header2Top_ = top; }
  // The rows' colour and left edge (0: every row centred on its own).
  void SetTextColor(uint16_t colour) { textColor_ = colour; }
  void SetRowLeft(int32_t left) { rowLeft_ = left; }
  // The first row's offset in any mode (SetTextTop keeps to the text page).
  void SetFirstRowTop(int32_t offset) { textTop_ = offset; }
  // The back picture ShowMode puts in place (empty: the window's own).
  void SetBackPicture(const std::string& name) { backPictureName_ = name; }
  // Whether the row under the mouse is drawn highlighted (and hovered).
  void SetHoverHighlight(bool on) { hoverHighlight_ = on; }
  // The layout variant: 1 the two-zone text page, 2 the tab strip.
  void SetLayoutVariant(uint8_t variant) { layoutVariant_ = variant; }
  void SetSelectedTab(uint8_t tab) { selectedTab_ = tab; }
  // The rows of the text page a press leaves alone (RowMaskOn; Close clears).
  void SetRowMaskOn(bool on) { rowMaskOn_ = on; }
  void SetRowMask(size_t line, bool masked) {
    if (line < rowMask_.size()) rowMask_[line] = masked;
  }

  // What a choice does: the row callbacks and whether a press closes first.
  void SetOnSelect(TRowEvent callback) { onSelect_ = std::move(callback); }
  void SetOnClick(TRowEvent callback) { onClick_ = std::move(callback); }
  void SetOnHover(TRowEvent callback) { onHover_ = std::move(callback); }
  void SetOnTab(std::function<void(uint8_t tab)> callback) { onTab_ = std::move(callback); }
  void SetCloseOnSelect(bool on) { closeOnSelect_ = on; }
  void SetCloseOnClick(bool on) { closeOnClick_ = on; }
  void SetCloseOn(bool select, bool click) { closeOnSelect_ = select; closeOnClick_ = click; }

  // What the opener keeps for its answer.
  void SetUserValue(int32_t value) { userValue_ = value; }
  void SetUserValue3(int32_t value) { userValue3_ = value; }
  void SetUserCount(int32_t count) { userCount_ = count; }
  void SetListKind(int32_t kind) { listKind_ = kind; }
  void SetListParam(int32_t param) { listParam_ = param; }
  void SetListSlot(int32_t slot) { listSlot_ = slot; }
  void SetRecordText(const std::string& text) { recordText_ = text; }
  void SetServerText(const std::string& text) { serverText_ = text; }
  // Drops the choice that waits for the mouse handler's timed action.
  void ClearPendingValue() { pendingValue_ = 0; }
  // The hovered line a frame leaves and the row a press leaves (1-based).
  void SetHoverRow(int32_t line) { hoverRow_ = line; }
  void SetSelectedRow(int32_t row) { selectedRow_ = row; }
  // Whether a row's item pop-up may show (Close turns it off).
  void SetItemHoverOn(bool on) { itemHoverOn_ = on; }

  // ---- the rows' data ------------------------------------------------------
  // Adds the row's line (AddLineObject) and each column and item it gives.
  void AddRow(const TDrel_Row& row);
  // A column's next entry, for lists whose columns are not the rows' own.
  void AddRowValue(int32_t value) { rowValues_.push_back(value); }
  void AddRowValue2(int32_t value) { rowValues2_.push_back(value); }
  void AddRowValue3(int32_t value) { rowValues3_.push_back(value); }
  void AddRowText(const std::string& text) { rowTexts_.push_back(text); }
  void ClearRowValues() { rowValues_.clear(); }
  void ClearRowValues2() { rowValues2_.clear(); }
  void ClearRowValues3() { rowValues3_.clear(); }
  void ClearRowTexts() { rowTexts_.clear(); }
  // Changes a row's entries (1-based; a row outside the list is left alone).
  void SetLineText(int32_t row, const std::string& text);
  void SetRowText(int32_t row, const std::string& text);
  void SetRowValue(int32_t row, int32_t value);
  // Takes row (1-based) out of the line lists and every column; the item
  // lists move up by one from it.
  void EraseRow(int32_t row);
  // Takes row (1-based) out of the lines (text, object, place) only.
  void EraseLine(int32_t row);
  void EraseRowText(int32_t row);
  // The item lists (index: row - 1, or the line for RowItems).
  void SetItemRow(size_t index, const TDrel_RowItem& item) {
    if (index < itemRows_.size()) itemRows_[index] = item;
  }
  void SetEquipRow(size_t index, const TDrel_RowItem& item) {
    if (index < equipRows_.size()) equipRows_[index] = item;
  }
  void SetRowItem(size_t index, const TDrel_RowItem& item) {
    if (index < rowItems_.size()) rowItems_[index] = item;
  }
  void ClearRowItems() { rowItems_.fill({}); }
  void SetRowItemId(size_t index, uint16_t id) {
    if (index < rowItemIds_.size()) rowItemIds_[index] = id;
  }
  void ClearRowItemIds() { rowItemIds_.fill(0); }

  // ---- what the callbacks and others read back -----------------------------
  uint8_t Mode() const { return mode_; }
  bool Shown() const { return shown_; }
  int32_t RowHeight() const { return rowHeight_; }
  int32_t TextTop() const { return textTop_; }
  int32_t RowLeft() const { return rowLeft_; }
  const std::string& Title() const { return title_; }
  uint16_t TitleColor() const { return titleColor_; }
  int32_t TitleLeft() const { return titleLeft_; }
  int32_t TitleTop() const { return titleTop_; }
  bool BigTitle() const { return bigTitle_; }
  const std::string& Header() const { return header_; }
  const std::string& Header2() const { return header2_; }
  uint16_t TextColor() const { return textColor_; }
  const std::string& BackPictureName() const { return backPictureName_; }
  bool HoverHighlight() const { return hoverHighlight_; }
  int32_t HoverRow() const { return hoverRow_; }
  int32_t SelectedRow() const { return selectedRow_; }
  uint8_t SelectedTab() const { return selectedTab_; }
  uint8_t LayoutVariant() const { return layoutVariant_; }
  bool RowMaskOn() const { return rowMaskOn_; }
  const std::array<bool, 10>& RowMask() const { return rowMask_; }
  bool CloseOnSelect() const { return closeOnSelect_; }
  const TRowEvent& OnSelect() const { return onSelect_; }
  const TRowEvent& OnClick() const { return onClick_; }
  const TRowEvent& OnHover() const { return onHover_; }
  const std::function<void(uint8_t tab)>& OnTab() const { return onTab_; }
  int32_t UserValue() const { return userValue_; }
  int32_t UserValue2() const { return userValue2_; }
  int32_t UserValue3() const { return userValue3_; }
  int32_t UserCount() const { return userCount_; }
  int32_t ListKind() const { return listKind_; }
  int32_t ListParam() const { return listParam_; }
  int32_t ListSlot() const { return listSlot_; }
  const std::string& RecordText() const { return recordText_; }
  const std::string& ServerText() const { return serverText_; }
  int32_t PendingValue() const { return pendingValue_; }
  bool ItemHoverOn() const { return itemHoverOn_; }
  bool ItemHoverPending() const { return itemHoverPending_; }
  int32_t ItemHoverRow() const { return itemHoverRow_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::vector<intptr_t>& LineObjects() const { return lineObjects_; }
  const std::vector<int32_t>& RowValues() const { return rowValues_; }
  const std::vector<int32_t>& RowValues2() const { return rowValues2_; }
  const std::vector<int32_t>& RowValues3() const { return rowValues3_; }
  const std::vector<std::string>& RowTexts() const { return rowTexts_; }
  const std::array<uint16_t, kRowListSize>& RowItemIds() const { return rowItemIds_; }
  const std::array<TDrel_RowItem, kRowListSize>& EquipRows() const { return equipRows_; }
  const std::array<TDrel_RowItem, kRowListSize>& ItemRows() const { return itemRows_; }
  const std::array<TDrel_RowItem, kRowItemCount>& RowItems() const { return rowItems_; }
  const std::array<std::pair<std::string, std::string>, kServerCount>& ServerList() const { return serverList_; }

  // The window's own parts, for the openers' layout (buttons, scroll bar)
  // and the companion pop-up (registered with the window manager).
  Tqm_Button* ExtraButton1() const { return extraButton1_; }
  Tqm_Button* ExtraButton2() const { return extraButton2_; }
  Tqm_Button* CloseButton() const { return closeButton_; }
  TDrel_ScrollBar* ScrollBar() const { return scrollBar_; }
  TValentNotePop* NotePop() const { return notePop_; }

  // Empties the server entries and ServerText, then reads server.ini in the
  // program's folder (names shown in traditional characters when the game
  // is set to them). A missing file leaves the entries empty.
  void LoadServerList();

 private:
  // No step of the game gives userValue2_ (the recipe value) or
  // pendingValue_ (a pending choice) a value: they keep their default (the
  // pending one is only cleared). Only this access, which the game itself
  // never defines, puts one in place from outside.
  friend struct TDrel_FormUnwrittenValues;

  uint8_t mode_ = 0;
  // Positions are kept wider than a byte: a window wider than its title by
  // more than 255 pixels, or a tall page of one row, keeps its true place.
  int32_t rowHeight_ = 0;
  int32_t titleTop_ = 30;
  int32_t headerTop_ = 65;
  int32_t titleLeft_ = 0;
  int32_t headerLeft_ = 0;
  int32_t header2Left_ = 0;
  int32_t rowLeft_ = 0;  // 0: every row centred on its own
  uint16_t textColor_ = 0x001F;
  uint16_t titleColor_ = 0x001F;
  uint16_t headerColor_ = 0;
  uint16_t header2Color_ = 0;
  int32_t header2Top_ = 65;
  int32_t textTop_ = 0;
  int32_t hoverRow_ = -1;
  int32_t selectedRow_ = -1;
  bool bigTitle_ = false;
  bool hoverHighlight_ = true;
  bool shown_ = false;
  bool closeOnSelect_ = true;
  bool closeOnClick_ = true;
  std::string title_, header_, header2_;
  std::string backPictureName_;
  std::vector<int32_t> lineLefts_;
  TRowEvent onSelect_;
  TRowEvent onClick_;
  TRowEvent onHover_;
  // The tab strip's handler: refills the rows for tab 1..4.
  std::function<void(uint8_t tab)> onTab_;
  std::vector<int32_t> rowValues_, rowValues2_, rowValues3_;
  std::vector<std::string> rowTexts_;
  std::vector<std::string> lines_;
  std::vector<intptr_t> lineObjects_;  // parallel to Lines
  Tqm_Button* extraButton1_ = nullptr;
  Tqm_Button* extraButton2_ = nullptr;
  Tqm_Button* closeButton_ = nullptr;
  TDrel_ScrollBar* scrollBar_ = nullptr;
  int32_t userValue_ = 0;
  // The list kind the window was last filled with by the list routines
  // (0 after Reset): a different kind resets the window first.
  int32_t listKind_ = 0;
  int32_t userValue3_ = 0;
  int32_t userCount_ = 0;
  int32_t userValue2_ = 0;
  std::array<uint16_t, kRowListSize> rowItemIds_{};
  // The equipment piece, and the item, each row of such a list stands for
  // (row r at index r - 1), kept by their openers.
  std::array<TDrel_RowItem, kRowListSize> equipRows_{};
  std::array<TDrel_RowItem, kRowListSize> itemRows_{};
  // The item each row shows in the item pop-up (row line index).
  std::array<TDrel_RowItem, kRowItemCount> rowItems_{};
  bool rowMaskOn_ = false;
  std::array<bool, 10> rowMask_{};
  uint8_t layoutVariant_ = 0;
  uint8_t selectedTab_ = 0;
  // The server choice: (name, address) of the entries of server.ini, entry
  // i at index i - 1 (LoadServerList); an entry without a name has no row.
  std::array<std::pair<std::string, std::string>, kServerCount> serverList_{};
  // A number the opener keeps for the answer (a bag slot, a box size, a
  // kept row); -1 when unset (Reset).
  int32_t listParam_ = -1;
  // The bag slot of the item that opened the list; every right press on an
  // inventory slot puts it back to 0, and a reset leaves it alone.
  int32_t listSlot_ = 0;
  // The packed records the tabbed exchange list builds its tabs from.
  std::string recordText_;
  // The message head a server-list row prepares for the confirmation window
  // (the chosen server's address); sent and emptied there.
  std::string serverText_;
  // Not 0 while a choice waits for the mouse handler's timed action.
  int32_t pendingValue_ = 0;
  // The companion pop-up this window owns (registered with the window manager).
  TValentNotePop* notePop_ = nullptr;
  // The item pop-up of a row: armed by ArmRowItemInfo, shown after a rest
  // of the mouse while ItemHoverOn.
  bool itemHoverPending_ = false;
  uint32_t itemHoverStart_ = 0;
  int32_t itemHoverRow_ = -1;
  bool itemHoverOn_ = false;

  void Layout();
  // The item pop-up step of a frame; hoveredRow -1: no row under the mouse.
  void ShowRowItemPopup(Tqm_MenuHandler& handler, int32_t hoveredRow);
};
