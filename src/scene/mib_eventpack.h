// The map events of the current map: the event script (events, conditions
// and effects, read with the map's objects), the run state of the event
// machinery, the two event text pools, and the map's NPC and hunter lists
// built from its event objects.
//
// The road of an event: an object trigger (Happen) tries an object's events
// in order (RunObjectEvents, Happen1); the conditions are tested here
// (CheckConditions); an event without conditions copies its effects into
// the scene controller's action queue at once, one with conditions is sent
// to the server, whose answer (received code 125, AnswerEvent) names the
// effects allowed.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/mib_effect.h"
#include "scene/mib_textpool.h"
#include "world/qm_hunter.h"
#include "world/qm_npc.h"

class TObject;
class Tqm_MrgFile;

class TMib_Event {
 public:
  std::vector<uint32_t> Conditions;  // condition numbers, tested in order
  uint8_t Status = 1;                // 1 on, 0 off (an event that is off never runs)
  std::vector<uint32_t> Effects;     // effect numbers, queued in order
  void Reset() {
    Conditions.clear();
    Status = 1;
    Effects.clear();
  }
};

class TMib_Condition {
 public:
  struct ItemTest {
    uint16_t Id = 0;
    uint32_t Count = 0;
  };
  struct AttrTest {
    uint16_t Code = 0;
    uint32_t Value = 0;
  };
  struct SkillTest {
    uint16_t Id = 0;
    uint32_t Level = 0, Third = 0;
  };
  uint8_t Flag = 0;
  uint8_t Kind = 0;  // 0..32
  std::array<uint8_t, 5> DateFrom{255, 255, 255, 255, 255};  // year, month, day, period, quarter
  std::array<uint8_t, 5> DateTo{255, 255, 255, 255, 255};
  // Item ids the nine equipment entries need (0 any, 1 empty); entries 0..8
  // belong to equipment slots 1, 6, 5, 3, 4, 9, 2, 8, 7.
  std::array<uint16_t, 9> Equip{};
  int32_t Arg0 = -1, Arg1 = 0, Arg2 = -1, Arg3 = 0, Arg4 = -1, Arg5 = 0;
  std::vector<ItemTest> ItemTests;
  std::vector<AttrTest> AttrTests;
  std::vector<SkillTest> SkillTests;
  void Reset() { *this = TMib_Condition(); }
};

// The condition tester (mib_check.cpp): whether one condition holds for the
// own role, the own man and the game calendar.
class TMib_Check {
 public:
  // It keeps no state of its own.
  static bool Check(const TMib_Condition& c);
};

class TMib_EventPack {
 public:
  static constexpr int32_t kEventCapacity = 2049;
  static constexpr int32_t kConditionCapacity = 2049;
  static constexpr int32_t kEffectCapacity = 3200;
  static constexpr int32_t kNpcListCapacity = 801;
  static constexpr int32_t kHunterListCapacity = 501;
  // The largest unpacked script taken.
  static constexpr int32_t kMaxScript = 16 * 1024 * 1024;

  // Opens "pic\EvtMrg2.mrg", "pic\EvtMrg3.mrg" and reads the two text pools
  // of "pic\TextMrg.mrg" and "pic\TextMrg2.mrg" (missing files are empty;
  // a damaged pool is left empty with a warning-log line).
  TMib_EventPack();
  // Over given archives (tests); any may be null.
  TMib_EventPack(std::unique_ptr<Tqm_MrgFile> evt2, std::unique_ptr<Tqm_MrgFile> evt3,
                 std::unique_ptr<Tqm_MrgFile> text, std::unique_ptr<Tqm_MrgFile> text2);
  ~TMib_EventPack();
  TMib_EventPack(const TMib_EventPack&) = delete;
  TMib_EventPack& operator=(const TMib_EventPack&) = delete;


  // ---- the script of the current map ----------------------------------------------
  template <class T, int32_t N>
  struct Table {
    int32_t Count = 0;
    std::vector<T> Items = std::vector<T>(static_cast<size_t>(N));
    bool Has(int64_t i) const { return i >= 0 && i < N; }
  };
  Table<TMib_Event, kEventCapacity> EventTable;
  Table<TMib_Condition, kConditionCapacity> ConditionTable;
  Table<TMib_Effect, kEffectCapacity> EffectTable;
  // The TargetMap of the event's first effect when it is of kind 3, else 0.
  int32_t FirstTargetMap(int32_t event) const;

  // Resets the records in use (the counts stay) and the work records.
  void Reset();
  // Reads the script entry of a map ("pic\EvtMrg3.mrg" before
  // "pic\EvtMrg2.mrg"), then rebuilds the NPC and hunter lists. A missing
  // entry gives no events; a bad one raises TFieldError (what was read stays).
  void LoadScript(const std::string& name);
  // Reads an unpacked script: events, conditions, effects.
  void ParseScript(std::string_view bytes);

  // ---- the map's NPC and hunter lists -------------------------------------------------
  uint16_t SourceId = 0;
  uint8_t SmallCells = 0;  // the map's objects use 20-pixel cells (else 48)
  int32_t NpcCount = 0;
  int32_t HunterCount = 0;
  std::array<MapNpcEntry, kNpcListCapacity> NpcList{};
  std::array<MapHunterEntry, kHunterListCapacity> HunterList{};
  // Rebuilds the two lists from the objects of the objects array.
  void BuildLists();
  // The map-event messages of received code 185 (sub-codes 41 to 44, the
  // payload after the sub-code byte): 41 adds a server-sent NPC object.
  void HandleMessage(uint8_t subCode, std::string_view payload);
  // A server-sent NPC object (received code 185, sub-code 41): built from
  // the payload after the sub-code byte and added to the map with its NPC.
  // A short payload raises TFieldError and adds nothing.
  void AddServerObject(uint8_t subCode, std::string_view payload);

  // ---- the run state ------------------------------------------------------------------
  TMib_Condition WorkCondition;
  TMib_Effect WorkEffect;
  TMib_Effect ScratchEffect;  // the answers of effect kinds 32 and 34
  std::vector<int32_t> ObjEvents;
  int32_t ObjEventPos = 0;
  std::vector<uint32_t> CondIds;
  std::vector<uint32_t> EffIds;
  TObject* Source = nullptr;  // the raising object (not owned)
  uint8_t FWait = 0;
  int32_t WinEvent = -1, LoseEvent = -1;
  uint8_t FAsk = 0;
  uint8_t FRan = 0;
  uint8_t FWaitResult = 0;
  uint8_t FClickLock = 0;
  uint32_t LockTime = 0;
  uint8_t FHunter = 0;
  uint8_t CloseFight = 0;

  // Tests the event's conditions in order into WorkCondition; CondIds gets
  // their numbers and FAsk is set when there is any.
  bool CheckConditions(int32_t event);
  // Raises one event for the raising object.
  bool Happen1(int32_t event, TObject* source);
  // Raises an event on behalf of another event (status not looked at).
  bool RunEvent(int32_t event, TObject* source);
  // Tries the object's events in order until one runs.
  bool RunObjectEvents(TObject* object, TObject* source);
  void SetSource(TObject* source);
  // The effect's share of an event request's check value.
  int32_t EffectChecksum(int32_t effect) const;
  // EffIds := count effect numbers of two bytes each, low byte first.
  void SetAllowedEffects(int32_t count, std::string_view payload);
  // The server's answer to an event request (received code 125).
  void AnswerEvent(std::string_view payload);
  // A mini game's end: won 1 runs the effect's WinEvent, 0 its LoseEvent.
  void RunGameResult(int32_t won, int32_t effect);
  void ClearFightWait();
  // The debug prompt "EvtNO:": runs the event by number for a test
  // character while the debug switch is on; other answers do nothing.
  void RunEventByNumber(const std::string& text);

  // ---- object triggers (mib_eventtrigger.cpp) --------------------------------------------
  // Raises the object of that index (the raising object: the object, or
  // the clicked NPC).
  bool Happen(int32_t index, TObject* source);
  // list := the objects hit at the own position; 1 when the pointer lies on
  // a free cell inside an area object, else -1.
  int32_t FindObjectsAt(int32_t x, int32_t y, int32_t pointerX, int32_t pointerY, std::vector<int32_t>& list) const;
  static bool IsTownMap(int32_t map);

  // ---- text pools ------------------------------------------------------------------------
  TMib_TextPool TextPool, Text2Pool;
  // The text of an event text id (pool 2 first); empty when none.
  std::string GetText(int32_t id) const;

 private:
  // The event's local, server or report path (shared by Happen1 and RunEvent).
  bool RunPaths(int32_t event, TObject* source, bool fromHappen1, bool merchantGate);
  void LoadPool(Tqm_MrgFile* archive, const char* entry, TMib_TextPool& pool);
  std::unique_ptr<Tqm_MrgFile> EvtArchive2, EvtArchive3, TextArchive, Text2Archive;
};

// The event pack of the current map; null outside the game stage.
extern TMib_EventPack* Mib_Event;
