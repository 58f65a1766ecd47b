// An item lying on the current map, kept by the ground-item manager
// (Tqm_GdItemManager). A left press starts dragging it (or opens the stall
// it marks); the release drops it on the object under the mouse, and an item
// dropped on the own character is asked for.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_object.h"

class Tqm_MemSur;

class Tqm_GroundItem : public TObject {
 public:
  // State: lying on the ground.
  static constexpr uint8_t kLying = 0;
  // State: the own character has asked to pick it up (not drawn).
  static constexpr uint8_t kPickUpAsked = 1;
  // State: dropped by the own character, waiting for the server.
  static constexpr uint8_t kOwnDrop = 16;
  // States above this one: a stall spot or an item a resource spot placed
  // (kind = state - 20).
  static constexpr uint8_t kPlacedBase = 20;
  // The map on which every item shows the picture of item 40941.
  static constexpr uint16_t kSpecialMap = 6461;
  static constexpr uint16_t kSpecialPicture = 40941;
  // The belt pouch: picking it up widens the inventory window.
  static constexpr uint16_t kBeltPouch = 40943;

  uint16_t X = 0, Y = 0;
  uint8_t ItemByte = 0;
  uint8_t State = kLying;
  // Set while the item hangs at the mouse cursor.
  uint8_t Dragging = 0;
  // The resource spot, stall owner or other owner that placed the item
  // (meaningful in states above 20).
  int32_t OwnerKey = 0;
  uint16_t ItemId = 0;
  uint16_t ItemValue = 0;

  Tqm_GroundItem() = default;
  Tqm_GroundItem(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte)
      : X(x), Y(y), ItemByte(itemByte), ItemId(itemId), ItemValue(value) {}

  // The window manager's press and release (the input routes them here).
  virtual void Select(uint32_t shift, int32_t x, int32_t y);
  virtual void Drop(uint32_t shift, int32_t x, int32_t y);

  // A lying item starts hanging at the cursor; a stall spot of another
  // player asks for that stall; anything else does nothing.
  void StartDrag();
  // Ends the drag and drops the item on the window manager's object under
  // the mouse.
  void EndDrag();
  // Asks for the item when target is the own character and the role can
  // carry it ("负重不足" otherwise).
  void DropOn(TObject* target);
  // Draws the item's picture (and its name while names are shown) and makes
  // it the object under the mouse when the mouse is on it.
  void Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  // Writes the item's name beside it over the composed frame, through the
  // widget canvas (the label of the item under the mouse while names are not
  // shown on the map).
  void DrawNameLabel(int32_t originX, int32_t originY) const;
};
