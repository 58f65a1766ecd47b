// The strongbox's password window and the porter storage window. The
// password window opens in a mode (0 apply for a strongbox, others the
// withdrawal); the porter storage window keeps the item being stored, its
// amount and the fee the server quotes, and the player's answers to the
// fee and amount questions.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "ui/qm_bagtabsform.h"

class Tqm_Button;
class Tqm_CloseButton;
class Tqm_PasswdEditor;

class TPelk_ApplyStrongBox : public Tqm_Form {
 public:
  // The requests of the four modes.
  enum : uint8_t { kApply = 0, kTakeOne = 1, kTakeQuantity = 2, kStopRent = 3 };

  TPelk_ApplyStrongBox();
  ~TPelk_ApplyStrongBox() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Opens in a mode: the code editor active, the window modal.
  void Show(uint8_t mode);
  // The stored entry a take-out is for (modes 1 and 2).
  void SetEntry(uint16_t itemId, uint16_t word, uint8_t itemByte, const std::string& name);
  // OK and Enter: the request of the mode with the typed code, then Close.
  void OkClick();
  // Cancel: the window closes, the code wiped; after a single take-out the
  // contents list is modal again with its rows highlighting.
  void Close();
  // The prompt of a mode; empty for an unknown mode.
  static const char* Prompt(uint8_t mode);

  Tqm_PasswdEditor* CodeEditor = nullptr;  // at most 10 bytes
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  uint8_t Mode = 0;
  uint16_t EntryId = 0;
  uint16_t EntryWord = 0;
  uint8_t EntryByte = 0;
  std::string EntryName;
  int32_t Background = -1;
};

// One item of a store: id, second word, item byte, the fee of one piece,
// the pieces counted and the name.
struct RPelk_SavingStuff {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  int32_t Fee = 0;
  uint16_t Count = 0;
  std::string Name;
};

class TPelk_SaveStuffForm;

// One item cell of a storage window: the bag slot of its column and row on
// the window's page. A cell shows the slot's item when it holds a usable
// one (otherwise it is empty and cannot be dragged), its description after
// the mouse rests on it for 401 ms; a left press stores one item, a right
// press a quantity of it. The second storage's window uses the same cells.
class TPelk_ItemImageForStrongBox : public Tqm_Image {
 public:
  TPelk_ItemImageForStrongBox(TPelk_SaveStuffForm* form, int32_t column, int32_t row);
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;

  TPelk_SaveStuffForm* Form;
  int32_t CellColumn, CellRow;
  bool Hovering = false;
  uint32_t HoverSince = 0;
};

// The own bags page by page, from which the player picks the items to put
// in the strong box (mode 0) or to give a hired porter (mode 1, at most 3
// items). A left press stores one item, a right press a quantity; the
// server names the fee before each store.
class TPelk_SaveStuffForm : public Tqm_BagTabsForm {
 public:
  static constexpr size_t kMaxGroups = 5000;
  static constexpr int32_t kPorterStep = 50;
  static constexpr uint32_t kPorterMoneyLeft = 1000;
  static constexpr int32_t kCellRows = 4;

  // The window with its four page tabs, 20 item cells (5 x 4), the scroll
  // bar of the page's rows and its close box.
  TPelk_SaveStuffForm();
  void Paint() override;
  // The background, then the children with the shown tab over its
  // neighbours (the tabs overlap).
  void Draw(Tqm_MenuHandler& handler) override;
  bool ClosesItself() const override { return true; }

  // Shows the window in a mode (0 the strong box, 1 the porter's choice):
  // active and modal.
  void Open(uint8_t mode);
  // A porter choice is open: a porter is being hired and this is its window.
  bool PorterChoice() const;
  // The slots of a page (1..4) holding the item counted: every slot is one
  // item. The groups and the lowest item byte start anew for each count.
  int32_t CountStack(uint16_t itemId, int page);
  // A left press on a bag slot (page 1..4, slot 0..514): the checks, then
  // the fee query for the item.
  virtual void LeftPress(int page, int slot);
  // A right press: the pieces of the item counted, then the fee query.
  virtual void RightPress(int page, int slot);
  // The server's fee of one piece: the question that fits the store.
  void FeeAnswer(uint16_t itemId, int32_t fee, const std::string& name);
  // The quantity typed for a quantity store.
  void QuantityAnswer(bool answered, int32_t quantity);
  // The yes or no to the store's question (value: the quantity).
  void StoreAnswer(bool yes, int32_t value);
  // The close button: a porter choice ends hired or cancelled.
  void CloseClick();
  // The largest scroll row of each page (a row is 5 slots, 4 rows shown),
  // each page's scroll clamped to it, the scroll bar on the page's range.
  void UpdatePages();
  // A tab change recounts the pages and clamps their first rows.
  void RecountTabs() override { UpdatePages(); }
  // Four rows are shown: the last first row shows the last row.
  int32_t LastFirstRow(int32_t count) const override;

  std::array<TPelk_ItemImageForStrongBox*, 20> Cells{};  // children: freed with the window
  // The close box: CloseClick.
  Tqm_CloseButton* CloseButton = nullptr;
  // The mode it was last shown in (0 the strong box, 1 the porter's choice).
  uint8_t Mode = 0;
  // How many of the item a quantity store may take.
  int32_t Amount = 0;
  // The item being stored: the fee quoted for one piece and its name come
  // with the server's fee answer (the twin takes the item table's name).
  RPelk_SavingStuff CurrentItem;
  std::vector<RPelk_SavingStuff> StackGroups;
  uint8_t LowestItemByte = 200;

 protected:
  // The window goes (modal state off, out of the window manager).
  void Leave();
  // Refuses items that may not be stored, with the note; true when refused.
  bool Unstorable(uint16_t itemId);
  // The porter is dismissed: no kind, no start, and the dismissal request.
  void DismissPorter(bool send);
};

// The twin for the second storage (its choice list's row 2): the same
// pages, no fee and no porter; it asks at once and sends its own store.
class Tzor_SaveStuffForm : public TPelk_SaveStuffForm {
 public:
  // The close box closes only (its own CloseClick).
  Tzor_SaveStuffForm();
  // The low byte of the context value of the list that opened it.
  uint8_t Context = 0;
  void LeftPress(int page, int slot) override;
  void RightPress(int page, int slot) override;
  void QuantityAnswer(bool answered, int32_t quantity);
  void StoreAnswer(bool yes, int32_t value);
  void CloseClick();
};

// The answer to the take-out quantity question of a stored entry (count
// pieces stored, at most 255 a request): 1..limit opens the code window in
// mode 2, more writes "您没有那么多 " name " 请重新输入"; a cancel, -1 or 0
// return to the contents list. True when the code window opened.
bool StrongBoxQuantityAnswer(bool ok, int32_t quantity, uint16_t count, const std::string& name);
