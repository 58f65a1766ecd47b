// The home's storage furniture: the cupboard (杂物柜), where bag items are
// dragged onto 40 places and back, and the bookcase (书柜), its twin for the
// martial-art manuals carried in the third container. Both talk through the
// furniture requests 0x9D 6/7/8/14 with the furniture number in use and the
// answers of code 187 sub-codes 5..8.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_tabbutton.h"

class Tqm_ScrollBar;

// One place: item id (0 = empty), second word, item byte.
struct HomePlace {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
};

// The 40 places, place (r, c): r = 0..4 the column on screen, c = 0..7 the
// row; the client's count of places in use.
class HomeStorePlaces {
 public:
  static constexpr int32_t kColumns = 5, kRows = 8, kPlaces = 40;
  // All places empty, count 0.
  void Clear();
  // A contents answer: 5-byte records fill the places in order (r first);
  // records past the 40 places are ignored.
  void Fill(std::string_view records);
  // Into the first free place (r within c); sends the store. False when
  // every place is taken.
  bool Store(uint16_t itemId, uint16_t word, uint8_t itemByte);
  // Sends the take of place (r, c) and empties it; the count falls with
  // the server's answer.
  void Take(int32_t r, int32_t c);
  HomePlace& At(int32_t r, int32_t c) { return Places[static_cast<size_t>(c * kColumns + r)]; }

  int32_t Count = 0;
  std::array<HomePlace, kPlaces> Places{};
};

// The cells of both windows: an item image that starts a drag; its end
// fires the window's event with the cell.
class ZOR_HomeItemImage : public Tqm_Image {
 public:
  enum : uint8_t { kBag = 0, kStore = 1 };
  ZOR_HomeItemImage(Tqm_GrBasic* parent, uint8_t kind, int32_t x, int32_t y, int32_t left, int32_t top);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // What the cell shows: item id (0 none), word, byte, and whether a bag
  // slot may move.
  std::function<bool(uint16_t&, uint16_t&, uint8_t&)> Source;

  uint8_t Kind = kBag;
  int32_t CellX = 0, CellY = 0;
  bool Locked = true;
  bool Hovering = false;
  uint32_t HoverStart = 0;
};

class ZOR_PlayerBoxItemForm : public Tqm_Form {
 public:
  ZOR_PlayerBoxItemForm();
  ~ZOR_PlayerBoxItemForm() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // The shown tab (drawn over its neighbours), null outside 1..4.
  Tqm_GrBasic* ShownTab() const;
  void UpdateScrollRange();
  void OnTabClick(int32_t page);
  // Mode 1: four rows shown, no scrolling; mode 2: all eight rows reachable.
  void SetSizeMode(int32_t mode);
  // A drag ended: a bag cell stores its item, a cupboard cell is taken.
  void OnDragEnd(const ZOR_HomeItemImage& cell);
  int32_t BagSlotOf(int32_t x, int32_t y) const { return (FirstRow[static_cast<size_t>(Page - 1)] + y) * 5 + x; }

  int32_t Page = 1;
  std::array<int32_t, 4> FirstRow{};
  std::array<int32_t, 4> LastRow{};
  int32_t FirstBoxRow = 0;
  std::array<Tqm_TabButton*, 4> Tabs{};
  std::array<ZOR_HomeItemImage*, 20> BagCells{};
  std::array<ZOR_HomeItemImage*, 20> BoxCells{};
  Tqm_ScrollBar* BagBar = nullptr;
  Tqm_ScrollBar* BoxBar = nullptr;
  int32_t Background = -1;
};

class ZOR_PlayerBoxHandle {
 public:
  // Empty places, the window shown and registered, the contents asked for.
  ZOR_PlayerBoxHandle();
  ~ZOR_PlayerBoxHandle();
  ZOR_PlayerBoxHandle(const ZOR_PlayerBoxHandle&) = delete;
  ZOR_PlayerBoxHandle& operator=(const ZOR_PlayerBoxHandle&) = delete;
  // The buttons and the close button: the window goes, the state is freed,
  // the close request is sent.
  static void Close();

  HomeStorePlaces Store;
};

// The manual and note items, which only a bookcase keeps.
bool IsManualItem(uint16_t itemId);
// The first place of a container slot a cupboard may take the item of:
// the refusals are notes. True when it may be stored.
bool HomeCupboardAccepts(int32_t page, uint16_t itemId, uint16_t word, uint8_t itemByte);
