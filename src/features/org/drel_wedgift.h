// The wedding raffle-gift window: the role's first four item containers as
// four tabs of item icons, from which the couple chooses up to three items
// as raffle prizes for the guests. Mode 1 is the first choice after a
// booking; mode 2 shows the gifts chosen earlier so that they can be
// changed. The window only sends the choice: the server changes the items.
//
// A shown item released on a gift slot goes into that slot, released
// elsewhere into the first empty one; a filled gift slot pressed and
// released gives the item back to its tab. An item rested on for 401 ms
// shows its description until the mouse leaves it.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "features/org/wedding_common.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_ScrollBar;
class Tqm_TabButton;

// One entry of a tab's list.
struct WedBagEntry {
  uint16_t ItemId = 0;  // 0 = empty
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  uint8_t State = 0;
  // 1 can be offered, 2 chosen as a gift, 3 not usable, 0 a stored gift
  // refused when placed.
  uint8_t Mark = 0;
};

class TDrel_WedGift : public Tqm_Form {
 public:
  static constexpr int kTabs = 4;
  static constexpr int kEntries = 310;
  static constexpr int kColumns = 5;
  static constexpr int kRows = 4;
  static constexpr int kGifts = 3;
  static constexpr uint16_t kCardItem = 40386;

  struct Tab {
    std::array<WedBagEntry, kEntries> Entries{};
    int16_t Count = 0;
    int32_t ScrollRow = 0;
    int32_t LastRow = 0;
  };
  struct Gift {
    uint16_t ItemId = 0;  // 0 = empty
    uint16_t Word = 0;
    uint8_t ItemByte = 0;
    uint8_t TabOfOrigin = 0;  // 1..4
  };

  TDrel_WedGift();
  ~TDrel_WedGift() override;

  void Paint() override;
  // The window, then the hover hint of the cell or slot under the mouse.
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  // The cursor gave the drag up: the pressed item goes back to its place.
  void AbandonDrag(TShiftState shift, int32_t x, int32_t y) override;

  // Stores the mode; in mode 2 reads the stored gifts (up to three 5-byte
  // records: only the whole records there are), fills the tabs, sets up the
  // scroll bar and makes the window active (not modal).
  void ShowGifts(uint8_t mode, std::string_view payload);
  void LoadBags();
  // The tab (1..4) of an item kind, 0 for none.
  static int TabOfKind(uint8_t kind);
  // Chooses entry of tab as the gift of slot (0..2); refuses items that may
  // not be raffled with "此物品不能当奖品".
  void PutGift(int slot, int tab, int entry);
  // Gives the gift of slot back to its tab.
  void ReturnGift(int slot);
  // A press on bag cell (column, row) of the selected tab: the item goes to
  // the first empty gift slot (nothing when all are filled).
  void ChooseCell(int column, int row);
  // The entry index bag cell (column, row) shows in the selected tab.
  int EntryOfCell(int column, int row) const;
  // Whether an entry of a tab shows (and may be chosen).
  bool EntryShows(int tab, int entry) const;
  void TabClick();
  void ScrollChange();
  void OkClick();
  void CancelClick();
  void NoGiftAnswer(uint8_t answer);
  void CloseForm();
  Tab& TabAt(int tab) { return Tabs[static_cast<size_t>(tab - 1)]; }

  uint8_t Mode = 0;
  uint8_t SelectedTab = 1;
  // What the last press was on: a bag cell (kind 1, index column + 5 row) or
  // a gift slot (kind 2); kind 0 none. Until the release its item is dragged:
  // its icon follows the mouse.
  struct Spot {
    uint8_t Kind = 0;
    int Index = 0;
    bool operator==(const Spot&) const = default;
  };
  Spot Pressed;
  // The spot under the mouse showing an item, since when, and whether its
  // hint was asked for or a press ended the hover.
  Spot Hovered;
  uint32_t HoverStart = 0;
  bool HoverDone = false;
  std::array<Tab, kTabs> Tabs{};
  std::array<Gift, kGifts> Slots{};
  std::array<Gift, kGifts> Stored{};
  std::array<Tqm_TabButton*, kTabs> TabButtons{};
  Tqm_ScrollBar* ScrollBar = nullptr;
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  TWeddingQuestion Question;

 private:
  bool AllSlotsEmpty() const;
  // The cell or slot at a point of the window showing an item (kind 0 none).
  Spot ItemSpotAt(int32_t x, int32_t y) const;
  void EndHover();
  void SendGifts(uint8_t kind);
  void SetUpScroll();
  bool closed_ = false;
};
