// The NPCs of the current map in a fixed table of 3,200 slots: created from
// the map's NPC list at a scene change and by the server, moved every frame,
// entered into the map view's draw list while visible, and shown or hidden
// by the rules of the game clock and the switches.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "world/qm_npc.h"

class Tqm_MemSur;

class Tqm_NPCManager {
 public:
  static constexpr int32_t kCapacity = 3200;

  Tqm_NPCManager() = default;
  ~Tqm_NPCManager() { Clear(); }
  Tqm_NPCManager(const Tqm_NPCManager&) = delete;
  Tqm_NPCManager& operator=(const Tqm_NPCManager&) = delete;

  int32_t Count = 0;
  int32_t HighWater = 0;
  // Index into every NPC's Texts, shared by all NPCs.
  int32_t TextIndex = 0;

  // The NPC of a slot; null for an empty slot and outside 0..HighWater - 1.
  Tqm_NPC* Items(int32_t slot) const;
  // Creates an NPC and loads its record: the slot, or -1 for a rejected
  // NPC or a full table.
  int32_t AddNpc(uint16_t mapId, uint16_t number, const std::string& name);
  bool RejectsNpc(uint16_t number) const;
  // Creates the NPCs of the current map from its list (entries in cells).
  void LoadMapNpcs(std::span<const MapNpcEntry> list);
  // Creates and places the NPC of one list entry.
  int32_t AddFromMapList(const MapNpcEntry& entry);
  int32_t NumberOfMapId(uint16_t mapId) const;
  Tqm_NPC* FindByMapId(uint16_t mapId) const;
  // The slot of the n-th NPC (counting from 1) of the number in slot order;
  // -1 when there is none.
  int32_t FindNthNpcOfKind(uint16_t number, int32_t n) const;
  // The slot of the first NPC of the number, of the first one standing at
  // (x, y); -1 when there is none.
  int32_t FindFirstOfKind(uint16_t number) const;
  int32_t FindNpcByKindAndPlace(uint16_t number, int32_t x, int32_t y) const;
  // The slot of the NPC of the number with that id (MapId); id 0xFFFF: the
  // first NPC of the number. -1 when there is none.
  int32_t FindNpcByKindAndId(uint16_t number, uint16_t id) const;
  // Event NPCs of the special scenes: operation 1 copies the first NPC of
  // the number (id, name, figure, look, display days) into a new slot at
  // (x, y) and shows it; operation 2 removes the NPC of the number standing
  // at (x, y). Nothing when none is found; the copy counter counts the
  // copies asked for (a refused add too) less those removed.
  void CopyOrRemoveNpc(uint16_t number, int32_t x, uint8_t operation, int32_t y);
  int32_t CopyCount = 0;
  // Removes and frees the NPC of a slot; the last used slot moves into it.
  void DeleteAt(int32_t slot);
  void Clear();
  void Tick();
  void AddVisibleToDrawList(int32_t originX, int32_t originY);
  // The labels, texts and bubbles of the NPCs in view (the label pass).
  void DrawLabels(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void UpdateVisibility();
  void OnHourChanged(uint8_t hour);
  void OnQuarterChanged();

 private:
  std::array<Tqm_NPC*, kCapacity> Slots{};
  // The cell factor of the scene kind: 48, 20, or 0; -1 for kinds that
  // create no NPCs.
  static int32_t CellFactor(uint8_t kind);
  void Place(Tqm_NPC& npc, const MapNpcEntry& entry, int32_t factor);
  // The ranking statues' figures (NPC 41288) and the cells they block.
  static void PlaceRankStatue(Tqm_NPC& npc, uint16_t map);
  // The blinking NPC of map 2496.
  static void Blink(Tqm_NPC& npc);
  // The NPC left out of the frame at this hour on this map (17019 of map
  // 2801 stands there in double-hour 6 only): neither drawn nor labelled.
  static bool OutOfItsHour(const Tqm_NPC& npc, uint16_t map, uint8_t hour);
};

// The NPC manager; null outside the game stage.
extern Tqm_NPCManager* NPCManager;
// Toggled by the window manager and the game-master window: hides the NPCs
// numbered 41000..41999.
extern uint8_t HideNpc41;
// The NPC numbers of the eight spot slots (elements 1..8).
extern std::array<uint16_t, 9> NpcSpotNumbers;
