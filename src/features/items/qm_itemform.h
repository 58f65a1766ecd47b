// The inventory window of the game stage: the first four item containers of
// the own role as four pages of a five-by-four grid, the eight equipment
// slots, the belt bag (while the role carries the belt-bag item), the sort,
// storage-bag and close buttons, and the drag-and-drop rules between them.
// One instance for the game stage, created hidden; closing only hides it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_scroll.h"
#include "ui/qm_hoverslot.h"

class Tqm_ItemForm;
class Tqm_TabButton;

// One slot of the current page's container (position number in Value).
class Tqm_ItemImage : public Tqm_HoverSlot {
 public:
  using Tqm_HoverSlot::Tqm_HoverSlot;
  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void DblClick() override;
  // A right press uses the item (UseItem).
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // Pages 1 and 2 put the item on; pages 3 and 4 use it (the gates, the
  // early per-item rules, the dispatch on the item id).
  void UseItem(TShiftState shift, int32_t x, int32_t y);

  struct SlotItem {
    uint16_t Id = 0, Word = 0;
    uint8_t Byte = 0, State = 0;
  };
  // The slot FirstRow[Page] * 5 + position number of the current page's
  // container; all zero without a parent.
  SlotItem GetSlotItem() const;

  uint16_t ShownId = 0;
};

// Ctrl and a left press on an item: its six-byte link (a zero byte, the id,
// the data word, the data byte) goes into the chat line while the line
// takes another; the items that cannot be shown so are refused with a line.
bool AttachItemLink(uint16_t id, uint16_t word, uint8_t itemByte);
// A left press on a summoning ring where items may be used: one not given
// yet (word 0, byte 200) arms the pick of the character to give it to;
// a given one asks the server to summon its partner.
void SummoningRingPress(uint16_t id, uint16_t word, uint8_t itemByte);
// The page (container 1..4) that keeps an item kind; 0 for the kinds of the
// fifth container.
int PageOfKind(uint8_t kind);

// One equipment position (1..9 in Value).
class Tqm_EquipImage : public Tqm_HoverSlot {
 public:
  using Tqm_HoverSlot::Tqm_HoverSlot;
  void Paint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void DblClick() override;
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;
};

// One entry of the belt bag (0..6 in Value).
class TDrel_PocketImage : public Tqm_HoverSlot {
 public:
  using Tqm_HoverSlot::Tqm_HoverSlot;
  void Paint() override;
  // Takes the entry back into the bag.
  void DblClick() override;
};

class Tqm_ItemForm : public Tqm_Form {
 public:
  static constexpr int kPages = 4;
  static constexpr int kGridSlots = 20;

  Tqm_ItemForm();
  ~Tqm_ItemForm() override;

  void SetVisible(bool value) override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Places tabs, grid, equipment slots, scroll bar and sort button for
  // layout 1 (belt bag shown) or 2; any other value does nothing.
  void LayoutSlots(int layout);
  // Layout 1 with "Nfrm004" while the role carries the belt-bag item, else
  // layout 2 with "frm004".
  void ChooseLayout();
  void CheckModeItem();
  void UpdateScrollRanges();
  bool CanDropMore(int32_t n) const;
  // What the inventory button of the control panel does.
  void Open();

  int32_t Page() const { return Value; }
  // The slot index of grid position `position` on the current page.
  int32_t SlotIndex(int32_t position) const;

  void TabMouseDown();
  void ScrollChange();
  void ItemEndDrag(Tqm_GrBasic* source, TObject* target);
  void EquipEndDrag(Tqm_GrBasic* source, TObject* target);
  void BeltEndDrag(Tqm_GrBasic* source, TObject* target);
  // An item released over the map: the ground's and the role's checks, then
  // the drop (bag slot `slot` of the current page).
  void DropOnGround(int32_t slot);
  // Back to the small look (the belt pouch left the bag).
  void SmallLayout();
  // A double click on a grid cell: ChosenItemId := the cell's item (0 for
  // an empty cell).
  void CellDblClick(int32_t position);
  // The quick-use bar's check of the chosen item: true when it may go there
  // (the item action menu then asks how many); a refusal is a log line.
  bool ShortcutChosenItem() const;
  // A battle's command marks are cleared when the window closes.
  void CloseButtonDown();
  // The storage bag (while the role carries it); refused on maps 1744 and
  // 1755.
  void BagButtonDown();
  // The count prompt of the action menu's quick-use bar choice: up to n
  // (at most PendingCount) free slots of the pending item go on the bar,
  // which then shows the page it showed before.
  void PlaceOnShortcutAnswer(bool ok, int32_t n);

  // ---- the requirement checks of manuals and practice (refusals are lines) ----
  // They read the own role only, so the quick-use bar's use runs them too,
  // whether the window exists or not.
  // The use of a school manual: the request for the own school's manual.
  static void CheckSchoolManual(uint16_t itemId);
  // The two manual grades and the three practice grades (0..2); on success
  // jing and shen are taken and the practice cursor is shown.
  static bool CheckManualB(uint16_t skillId);
  static bool CheckManualC(uint16_t skillId);
  static bool CheckPractice(uint8_t grade);

  // ---- the answers of the item-use questions (value: the slot of container 3) ----
  // The aura and learning-point answers read the own role only (the
  // quick-use bar's questions take them too).
  static void StoreAuraAnswer(bool yes, int32_t value);
  static void TakeAuraAnswer(bool yes, int32_t value);
  // Uses the slot kept by the command panel; the value is not used.
  void ConvertBooksAnswer(bool yes, int32_t value);
  void ClassicChestAnswer(bool yes, int32_t value);
  void UltimateChestAnswer(bool yes, int32_t value);
  void GoldenKeyAnswer(bool yes, int32_t value);
  void UseSlotAnswer(bool yes, int32_t value);
  // The learning-point stores: on yes the slot is used and the points
  // change (held within 0..65535 when they changed since the question).
  static void SwapAllLearnPointsAnswer(bool yes, int32_t value);
  static void Store25000LearnPointsAnswer(bool yes, int32_t value);
  static void Take25000LearnPointsAnswer(bool yes, int32_t value);
  static void Store10000LearnPointsAnswer(bool yes, int32_t value);
  static void Take10000LearnPointsAnswer(bool yes, int32_t value);

  // The item of the grid cell double-clicked last; 0 before the first.
  uint16_t ChosenItemId = 0;
  int32_t BagHover = 0;
  uint8_t PendingByte = 0;
  uint8_t PendingPage = 0;
  uint8_t Layout = 2;
  uint16_t PendingId = 0;
  uint16_t PendingWord = 0;
  int32_t TabTop = 139;
  int32_t PendingCount = 0;
  uint8_t HasModeItem = 0;
  // The item action menu's text for the pending item: its name, "#@#" and
  // the count offered ("(1..n)").
  std::string PendingText;
  Tqm_ScrollBar* ScrollBar = nullptr;
  Tqm_Button* CloseButton = nullptr;
  Tqm_Button* SortButton = nullptr;
  std::array<int32_t, kPages + 1> FirstRow{};  // [1..4]
  std::array<int32_t, kPages + 1> LastRow{};   // [1..4]
  std::array<Tqm_TabButton*, kPages + 1> Tabs{};  // [1..4]
  std::array<Tqm_ItemImage*, kGridSlots> ItemSlots{};
  std::array<Tqm_EquipImage*, 8> EquipSlots{};
  std::array<TDrel_PocketImage*, 7> BeltSlots{};
  Tqm_Button* BagButton = nullptr;
  int32_t LargePicture = -1;  // "Nfrm004"
  int32_t SmallPicture = -1;  // "frm004"
};

// Whether the item may go on the quick-use bar; refusals are log lines.
bool CanPutOnShortcutBar(uint16_t itemId);
