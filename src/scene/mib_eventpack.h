// The map events of the current map: run by number from the server's
// messages, or by a game master through the event prompt; and the map's NPC
// and hunter lists built from its event objects.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/qm_hunter.h"
#include "world/qm_npc.h"

class TObject;

class TMib_EventPack {
 public:
  static constexpr int32_t kNpcListCapacity = 801;
  static constexpr int32_t kHunterListCapacity = 501;

  uint8_t WaitFlag = 0;  // an event waits for its answer
  uint8_t AskFlag = 0;   // a question of the scene is open
  // The event last started by the game-master prompt (0 none).
  int32_t GmEvent = 0;
  // Answer of the prompt "EvtNO:": the event number, run when the game-master
  // rights still hold; other answers do nothing.
  void GmEventAnswer(const std::string& text);

  // The id of the object that raised the running event (an NPC's map id, or
  // the low 16 bits of a map object's X) and the object itself.
  uint16_t SourceId = 0;
  TObject* Source = nullptr;
  // The map's objects use 20-pixel cells (else 48-pixel cells).
  uint8_t SmallCells = 0;
  // The running event was raised by a hunting monster's object.
  uint8_t FHunter = 0;

  // The map's NPCs and hunting monsters (the kind-3 objects).
  int32_t NpcCount = 0;
  int32_t HunterCount = 0;
  std::array<MapNpcEntry, kNpcListCapacity> NpcList{};
  std::array<MapHunterEntry, kHunterListCapacity> HunterList{};

  // Rebuilds the two lists from the objects of the objects array.
  void BuildLists();
  // A server-sent NPC object (received code 185, sub-code 41): built from
  // the payload after the sub-code byte and added to the map with its NPC.
  void AddServerObject(uint8_t subCode, std::string_view payload);
  // Raises the events of a map object (by its index) or of an NPC (by its
  // map id): the source is remembered; the map's scripts run them.
  void Happen(int32_t id, TObject* source, bool hunter);
  // The text of the event text pool (empty: the pools are not loaded).
  std::string GetText(int32_t id) const;
};

extern TMib_EventPack* EventPack;
