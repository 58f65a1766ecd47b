// The home's bookcase (书柜): the cupboard's twin for manuals. The left side
// shows at most six manuals carried in the third container; dragging one
// stores it, dragging a stored one takes it back.
#pragma once
#include <array>
#include <cstdint>

#include "features/bank/zor_playerbox.h"

// A manual carried: item id (0 = empty), word, byte.
struct BookManual {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
};

class ZOR_PlayerBookItemForm : public Tqm_Form {
 public:
  ZOR_PlayerBookItemForm();
  ~ZOR_PlayerBookItemForm() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Mode 1: four rows shown; mode 2: all eight rows reachable.
  void SetSizeMode(int32_t mode);
  void OnDragEnd(const ZOR_HomeItemImage& cell);

  std::array<ZOR_HomeItemImage*, 6> ManualCells{};
  std::array<ZOR_HomeItemImage*, 20> BookCells{};
  int32_t FirstBookRow = 0;
  Tqm_ScrollBar* Bar = nullptr;
  int32_t Background = -1;
};

class ZOR_PlayerBookHandle {
 public:
  // Cleared, the window shown, the contents asked for.
  ZOR_PlayerBookHandle();
  ~ZOR_PlayerBookHandle();
  ZOR_PlayerBookHandle(const ZOR_PlayerBookHandle&) = delete;
  ZOR_PlayerBookHandle& operator=(const ZOR_PlayerBookHandle&) = delete;
  // Empty places; the manuals of the third container into the manual grid.
  void Clear();
  // A taken manual back into the first free manual place (none when full).
  void PutBackManual(uint16_t itemId, uint16_t word, uint8_t itemByte);
  BookManual& Manual(int32_t x, int32_t y) { return Manuals[static_cast<size_t>(y * 2 + x)]; }
  static void Close();

  HomeStorePlaces Store;
  std::array<BookManual, 6> Manuals{};  // place (x, y) at y * 2 + x
};

// The furniture answers of code 187 for cupboards and bookcases.
void FurnitureUseResult(std::string_view rest);
void FurnitureContents(std::string_view rest);
void FurnitureStored(std::string_view rest);
void FurnitureTaken(std::string_view rest);
