// The bodies on the current map: a fixed table of 2,800 slots with a count
// and a high-water mark, like the ground items. The server lists, announces
// and removes bodies and refuses pick-ups; the player drags a body onto the
// own character to ask for it.
#pragma once
#include <array>
#include <cstdint>

#include "world/qm_body.h"

class Tqm_BodyManager {
 public:
  static constexpr int32_t kCapacity = 2800;

  Tqm_BodyManager() = default;
  ~Tqm_BodyManager() { Clear(); }
  Tqm_BodyManager(const Tqm_BodyManager&) = delete;
  Tqm_BodyManager& operator=(const Tqm_BodyManager&) = delete;

  int32_t Count = 0;
  int32_t HighWater = 0;

  // The body in a slot, or null.
  Tqm_Body* Items(int32_t index) const;

  // Frees every body; count and mark 0.
  void Clear();
  // A new body; null when the table is full.
  Tqm_Body* AddBody(int32_t ownerId, uint16_t itemId, uint16_t value, uint16_t x, uint16_t y);
  // The same, for a map's full list.
  Tqm_Body* AddListedBody(int32_t ownerId, uint16_t itemId, uint16_t value, uint16_t x, uint16_t y) {
    return AddBody(ownerId, itemId, value, x, y);
  }
  int32_t Find(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t state) const;
  int32_t IndexOf(const Tqm_Body* body) const;
  // Frees a body (indexes outside the table do nothing); a dragged one ends
  // the drag with "物品已被别人捡走".
  void Delete(int32_t index);
  // The body is gone: the lying one, else the pending one.
  void RemoveBody(uint16_t itemId, uint16_t value, uint16_t x, uint16_t y);
  void RemoveBodyFromServer(int32_t ownerId, uint16_t itemId, uint16_t value, uint16_t x, uint16_t y);
  // The own pick-up was refused: the body lies again, with the reason.
  void RefusePickUp(uint16_t itemId, uint16_t value);
  // The refusal the server names by the body's place.
  void RefusePickUpAt(uint16_t x, uint16_t y);
  // Marks the own pick-up of a lying body.
  void MarkPickUp(Tqm_Body* body);
  // Enters the bodies in view (not those pending) into the draw list.
  void AddToDrawList(int32_t originX, int32_t originY) const;

 private:
  std::array<Tqm_Body*, kCapacity> Slots{};
  void Refuse(Tqm_Body& body);
};

// The bodies on the map (null outside the game).
extern Tqm_BodyManager* BodyManager;
