// One character on the current map: the player's own character, the other
// players and the characters the server shows like them. Created and freed
// only by the characters' manager (Tqm_ManManager).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_object.h"

class Tqm_Horse;

class Tqm_Man : public TObject {
 public:
  static constexpr int kWornSlots = 9;
  static constexpr int kStatusCount = 28;

  // Non-zero while the character is aboard a ship; set and cleared by the
  // handler of the sea-voyage messages.
  uint8_t AboardShip = 0;
  int32_t Id = 0;
  // The horse the character rides (null on foot).
  Tqm_Horse* Horse = nullptr;
  uint8_t Riding = 0;
  // The map the character stands on.
  uint16_t MapNo = 0;
  // Map position in pixels.
  int32_t X = 0, Y = 0;

  // ---- what the own role shows on the character ----------------------------------
  // Face and figure numbers of the player record.
  uint8_t Face = 0;
  uint8_t Figure = 0;
  int32_t GoodEvil = 0;
  int32_t PkValue = 0;
  int32_t Qi = 0;
  uint8_t CarryMark = 0;
  uint8_t CraftTitle = 0;
  // The two status flag bytes and one display byte per status (statuses 15,
  // 19 and 21..27 use theirs).
  uint8_t StatusFlags1 = 0;
  uint8_t StatusFlags2 = 0;
  std::array<uint8_t, kStatusCount> StatusBytes{};
  // Equipment shown on the figure, slots 1..9 (Worn[0..8]); slots 1, 3 and
  // 6 are visible.
  struct WornItem {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t ItemByte = 0;
  };
  std::array<WornItem, kWornSlots> Worn{};
  // Followers: the bodyguard's item, the mercenary, the pet.
  uint16_t Bodyguard = 0;
  uint32_t MercenaryId = 0;
  std::string MercenaryName;
  uint32_t PetKind = 0;
  uint8_t PetMode = 0;
  // What the character is doing: 1 while it walks.
  uint8_t Action = 0;
  // Its group (0 none) and whether it leads the group.
  int32_t Group = 0;
  uint8_t GroupLeader = 0;

  uint8_t GetFigure() const { return Figure; }
  // Stops where it stands.
  void StopHere() { Action = 0; }
  // A group follower: in a group and not its leader.
  bool GroupFollower() const { return Group != 0 && !GroupLeader; }

  int32_t GetX() const { return X; }
  int32_t GetY() const { return Y; }
  uint8_t GetFace() const { return Face; }
  void SetFace(uint8_t face) { Face = face; }
  void SetFigure(uint8_t figure) { Figure = figure; }
  // Shows an equipped item in slot 1..9; zeros clear it. Other slots do nothing.
  void SetWornItem(int slot, uint16_t itemId, uint16_t word, uint8_t itemByte) {
    if (slot >= 1 && slot <= kWornSlots) Worn[static_cast<size_t>(slot - 1)] = WornItem{itemId, word, itemByte};
  }
  void SetBodyguard(uint16_t itemId) { Bodyguard = itemId; }
  void SetMercenary(uint32_t id, const std::string& name) {
    MercenaryId = id;
    MercenaryName = name;
  }
  void SetPet(uint32_t kind, uint8_t mode) {
    PetKind = kind;
    PetMode = mode;
  }
};
