// The items lying on the current map: a fixed table of 10,000 slots with a
// count and a high-water mark (scans run below the mark). The server lists
// and announces items, the own character drops and asks for items, resource
// spots and stalls place items with an owner key.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "world/qm_grounditem.h"

// What the ground items need of the features above the world; unset hooks
// answer "none".
struct TGdItemHooks {
  // The gush-item effect takes back its item with these values; true when it
  // had one.
  std::function<bool(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte)> RemoveGushItem;
  // Names on the map are shown beside every item (the control panel's flag).
  std::function<bool()> ShowNames;
  // The inventory window switches to its large layout (the belt pouch).
  std::function<void()> InventoryToLargeLayout;
  // The resource spots keep the items they placed (states above 20) when
  // the list is cleared; unset, every item goes.
  std::function<bool()> KeepPlacedItems;
};
extern TGdItemHooks GdItemHooks;

class Tqm_GdItemManager {
 public:
  static constexpr int32_t kCapacity = 10000;

  Tqm_GdItemManager() = default;
  ~Tqm_GdItemManager() { FreeAll(); }
  Tqm_GdItemManager(const Tqm_GdItemManager&) = delete;
  Tqm_GdItemManager& operator=(const Tqm_GdItemManager&) = delete;

  int32_t GetCount() const { return Count; }
  int32_t GetHighWater() const { return HighWater; }
  // The item in a slot, or null (also outside the table).
  Tqm_GroundItem* Items(int32_t index) const;

  // A new lying item; null when the table is full.
  Tqm_GroundItem* Add(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte);
  // A new item with an owner key and state; owner key -1 is the own
  // character's drop (state 16, no owner). Null when the table is full.
  Tqm_GroundItem* AddOwned(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte,
                           int32_t ownerKey, uint8_t state);
  // A new item the server announces; from the own character it confirms the
  // own drop of that item (state 16 becomes 0) instead.
  void AddFromServer(uint32_t ownerId, uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte);

  // The first slot whose item matches all six values, or -1.
  int32_t Find(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte, uint8_t state) const;
  // The first slot of an item with that owner key in state 20 + kind, or -1.
  int32_t FindOwned(int32_t ownerKey, int32_t kind) const;
  int32_t IndexOf(const Tqm_GroundItem* item) const;

  // Frees the item of a slot (indexes outside the table do nothing); an item
  // being dragged ends the drag with "物品已被别人捡走".
  void Delete(int32_t index);
  // Removes the items an owner placed: one of a kind, or all (kind -1).
  void Remove(int32_t ownerKey, int32_t kind);
  // The item was taken by anybody: the lying one, else the own pick-up (the
  // pending bag item is not kept), else the gush item.
  void RemoveItem(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte);
  // The same without the gush-item fallback.
  void RemoveItemFromServer(uint32_t ownerId, uint16_t itemId, uint16_t value, uint16_t x, uint16_t y,
                            uint8_t itemByte);
  // The own pick-up succeeded: the asked-for item goes.
  void RemovePickedUp(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte);
  // The own pick-up was refused: the asked-for item lies again.
  void CancelPickUp(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte);
  // Takes back the own drop (state 16) of that item.
  void RemoveOwnDrop(uint16_t itemId, uint16_t value, uint8_t itemByte);
  // Marks the own pick-up of a lying item the manager holds and puts it in
  // the bag as waiting for the server.
  void RequestPickUp(Tqm_GroundItem* item);
  // Empties the manager (a map left or listed anew); kept resource-spot items
  // stay, and pending bag items of asked-for and own-dropped items settle.
  void Clear();
  // Enters the items in view (not those asked for) into the map view's
  // draw list.
  void AddToDrawList(int32_t originX, int32_t originY) const;
  // Asks for the stall of another player (stall request 47).
  void SendStallQuery(int32_t playerId, uint8_t stall) const;

 private:
  std::array<Tqm_GroundItem*, kCapacity> Slots{};
  int32_t Count = 0;
  int32_t HighWater = 0;

  Tqm_GroundItem* Put(Tqm_GroundItem* item);
  void FreeSlot(int32_t index);
  void LowerMark();
  void FreeAll();
};

// The ground items of the current map (null outside the game).
extern Tqm_GdItemManager* GdItemManager;
