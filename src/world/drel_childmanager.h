// The children registry: the own child with its record (parents, names,
// birthday, equipment, life skills, the work settings) and the four item
// containers the child carries. Filled from the own-child record and changed
// by the server's child messages and the child windows.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "world/drel_childman.h"

// One entry of a child's item container.
struct ChildItemEntry {
  uint16_t ItemId = 0;  // 0: free
  uint16_t Value = 0;
  uint8_t Byte = 0;
  // 0 none, 16 marked for a removal request, 18 marked for equipping.
  uint8_t Mark = 0;
};

// An equipment place: item id, value (count) and byte.
struct ChildWornRec {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
};

struct ChildSkillRec {
  uint8_t Skill = 0;
  uint8_t Level = 0;
  uint32_t Proficiency = 0;
};

class TDrel_ChildManager {
 public:
  static constexpr int kContainers = 4;
  static constexpr int kEntries = 310;
  static constexpr int kFull = 310;
  static constexpr size_t kOwnChildRecordSize = 1777;
  static constexpr uint16_t kLoadItem300 = 58413, kLoadItem200 = 58415;

  TDrel_ChildManager();
  ~TDrel_ChildManager();

  // The own child; null while the player has none.
  TDrel_ChildMan* OwnChild = nullptr;

  // ---- the own child's record ----
  uint32_t ChildId = 0;
  uint32_t FirstParentId = 0, SecondParentId = 0, GuardianId = 0;
  std::string FatherName, MotherName;
  uint32_t Birthday = 0;
  std::array<ChildWornRec, 9> Equipment{};  // slots 1..9
  std::array<ChildSkillRec, 4> Skills{};    // logging, mining, farming, fishing
  std::array<uint16_t, 10> KeptResources{};
  std::array<uint16_t, 10> PickedItems{};
  uint8_t KeepAll = 0, PickAll = 0;
  uint32_t QiThreshold = 0, InnerThreshold = 0;
  // Where the child was sent to sell: scene, point and a byte.
  uint16_t MarketScene = 0, MarketX = 0, MarketY = 0;
  uint8_t MarketByte = 0;
  // The children's town (the market the child is sent to is its market).
  int32_t TownCode = 0;

  std::array<std::array<ChildItemEntry, kEntries>, kContainers> Items{};

  // The container (1..4) of an item by its kind in the item table; 0 none.
  static int ContainerOf(uint16_t itemId);

  // The first free entry of the item's container gets the item; the slot,
  // kFull when the container is full or the item has none.
  int PutItem(uint16_t itemId, uint16_t value, uint8_t byte);
  // Mode 1: same id, value and byte; 2: same id and mark 16; 3: same id,
  // value, byte and mark 18. A work tool: its copy with the lowest byte.
  void RemoveItem(int mode, uint16_t itemId, uint8_t byte, uint16_t value);
  // The first unmarked entry with that id, value and byte gets the mark.
  void MarkItem(uint16_t itemId, uint16_t value, uint8_t mark, uint8_t byte);
  // Entries of all containers with that id and byte.
  int32_t CountItem(uint16_t itemId, uint8_t byte) const;
  // Entries of all containers with that id, whatever their byte.
  int32_t CountItemAnyByte(uint16_t itemId) const;
  void ClearItems();
  // Used entries to the front of each container.
  void CompactItems();
  // The weight of every used entry (one per entry).
  int32_t GetTotalWeight() const;
  // Used entries plus equipment slots 1..8 holding an item.
  int32_t CountUsedSlots() const;
  // The child's load limit: 300 with item 58413, 200 with 58415, else 50.
  int32_t LoadLimit() const;

  // The own-child record (code 191 sub-code 68); a short record raises
  // TFieldError and changes nothing.
  void LoadOwnChild(std::string_view record);
  // Sub-code 73: the 24 bytes of the four life skills.
  void SetSkills(std::string_view payload);
  // On the figure, equipment slots 1, 3 and 6 show in worn slots 1, 2, 3.
  void SetChildWornItem(uint32_t childId, uint16_t itemId, uint8_t slot, uint8_t byte, uint16_t value);
  // Sub-code 71 for the own child: the old item back into the containers,
  // the new one out of them into the slot.
  void EquipOwnChild(uint32_t childId, uint16_t itemId, uint8_t slot, uint8_t byte, uint16_t value);
  // Sub-code 72 for the own child: the item back into the containers.
  void UnequipOwnChild(uint32_t childId, uint16_t itemId, uint8_t slot, uint8_t byte, uint16_t value);

 private:
  std::unique_ptr<TDrel_ChildMan> ownChild_;
};

// The children registry of the game stage (null outside it).
extern TDrel_ChildManager* ChildManager;
