// A clickable piece of furniture of a player's home on the map: one per
// layout slot of the floor shown.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_object.h"

class TZOR_NPCModule : public TObject {
 public:
  // The click on the piece (ClickHomeFurniture), and the other click
  // (OpenFurnitureCommand).
  virtual void Select();
  virtual void RightSelect();
  uint16_t Slot = 0;  // 0..119
  uint8_t Flag = 0;   // 1: the slot holds a kind that is not a rug
};

// A click on a piece of the house shown, by the kind in its slot of the
// current floor: a cupboard or bookcase (1..16) asks for its contents
// (0x9D 0x05 with slot + 1), a purchase stall (17..20) opens it (0x9E
// 0x10), a selling stall (21..24) opens it (0x9E 0x14; its holder's price
// input waits for an item), a bed (25..32) lets the holder rest after his
// yes (0x9E 0x23) and asks the price for a visitor (0x9E 0x22), the go
// board (77) opens the games for the holder and asks the price for a
// visitor (0x9E 0x21). The holder is the owner of a house without a
// renter, or its renter. Nothing happens for a reserved character (ids
// 71..400), nor for ids above 1900 while a player trade is open.
void ClickHomeFurniture(const TZOR_NPCModule& module);
// The holder's furniture command for the piece (the home's ClickFurniture
// with its slot); nothing for anybody else.
void OpenFurnitureCommand(const TZOR_NPCModule& module);
