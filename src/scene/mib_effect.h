// One effect of a map event script, and at the same time one queued scene
// action of the scene controller (which makes and frees it; the producers
// fill it with AssignFrom).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The fight part of an effect (kinds 2, 25 and 26). The client copies its
// lists and bytes; the fight effect reads FightId and the follow-up events.
class TMib_War {
 public:
  struct Entry {  // 15 bytes: u8, u16, i32, i32, i32
    uint8_t A = 0;
    uint16_t B = 0;
    int32_t C = 0, D = 0, E = 0;
  };
  struct Named {  // 26 bytes: u16 id, a name of up to 20 characters, 3 bytes
    uint16_t Id = 0;
    std::string Name;
    std::array<uint8_t, 3> Tail{};
  };

  TMib_War() : List1(1), List2(1) {}
  uint8_t Mode = 0;
  int32_t FightId = 0;
  uint8_t Flag = 0, Flag2 = 0;
  std::vector<Entry> List1, List2;
  int32_t Value = 0;
  std::vector<Named> NamedList;
  int32_t WinEvent = -1, LoseEvent = -1;

  // All three lists empty, both events -1, everything else 0.
  void Reset() {
    *this = TMib_War();
    List1.clear();
    List2.clear();
  }
  void Assign(const TMib_War& other) { *this = other; }
};

class TMib_Effect {
 public:
  struct Item {  // (u16, u32)
    uint16_t Id = 0;
    uint32_t Count = 0;
  };
  struct Skill {  // (u16, u32, u32)
    uint16_t Id = 0;
    uint32_t Level = 0, Third = 0;
  };
  struct Pair {  // (u16 value, i32 text id)
    uint16_t Value = 0;
    int32_t TextId = 0;
  };
  struct Answer {  // (i32 text id, i32 event number)
    int32_t TextId = 0;
    int32_t Event = 0;
  };

  std::vector<Item> ItemList;
  uint8_t Kind = 0;     // effect kind 0..36
  std::vector<Pair> PairList;
  uint8_t Flag1 = 0, Flag2 = 0;
  TMib_War War;
  int32_t Code2 = 0;    // second number of some kinds
  int32_t Code = 0;     // service code, text id, event id ... by kind
  std::vector<Skill> SkillList;
  int32_t TargetMap = -1, TargetCol = 0, TargetRow = 0;  // kind 3: the scene change's target
  uint8_t TargetDir = 0;
  int32_t Value1 = -1, Value2 = -1;  // kind 13
  uint8_t Flag3 = 1;
  std::vector<int32_t> Texts;   // kinds 1 and 21: text ids (-1 an empty page)
  std::vector<int32_t> Events;  // kinds 16 and 32
  int32_t Index = 0;    // the effect's own number in the map's effect table
  std::vector<Answer> Answers;  // kind 9
  int32_t EventId = 0;  // the event whose effect this is (set when queued)

  // Back to a new effect's values with a reset fight part; Index and
  // EventId stay.
  void Reset() {
    const int32_t index = Index, event = EventId;
    *this = TMib_Effect();
    War.Reset();
    Index = index, EventId = event;
  }
  // Copies every field of the effect, then Index := its Index and EventId := event.
  void AssignFrom(const TMib_Effect& effect, int32_t event) {
    *this = effect;
    EventId = event;
  }
  void AddAnswer(int32_t textId, int32_t eventNumber) { Answers.push_back({textId, eventNumber}); }
};
