// The event objects of the current map: areas, encounter places, NPCs and
// the kind-3 objects (the hunting monsters), loaded with the map from
// "pic\NpcMrg3.mrg" (or else "pic\NpcMrg2.mrg").
#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_object.h"

class Tqm_MrgFile;

// An event object's kind, -1 while its slot is free. It reads as the number;
// each kind written into a slot of an objects array (set alone, or with the
// whole object) also marks that slot in use or free in the array, so that the
// scans of every frame visit only the slots in use.
class TMib_SlotKind {
 public:
  TMib_SlotKind() = default;
  // A slot is made only with its array, free: a kind made as a copy is never in one.
  TMib_SlotKind(const TMib_SlotKind&) = default;
  TMib_SlotKind& operator=(const TMib_SlotKind& o) { return *this = o.Kind; }
  TMib_SlotKind& operator=(int32_t kind) {
    Kind = kind;
    Noted();
    return *this;
  }
  ~TMib_SlotKind() = default;
  operator int32_t() const { return Kind; }

 private:
  void Noted() const;
  int32_t Kind = -1;
};

// The fields of an event object (copied as a whole).
struct TMib_ObjectData {
  int32_t X = 0, Y = 0;
  uint8_t Dir = 1;
  TMib_SlotKind NpcKind;  // -1: the slot is free
  std::string Name;
  int32_t ObjID = -1;
  int32_t Word48 = -1;
  uint8_t objType = 0;  // 0 area, 1 encounter place, 2 NPC, 3 kind-3 object
  int32_t Width = 0, Height = 0;
  uint8_t Walk = 0;
  int32_t X2 = 0, Y2 = 0;
  std::array<uint8_t, 5> ShowFrom{255, 255, 255, 255, 255};
  std::array<uint8_t, 5> ShowTo{255, 255, 255, 255, 255};
  std::vector<int32_t> Events;
  uint8_t Flag = 0;
  uint8_t Chance = 0;
  int32_t Value96 = -1;
  uint8_t Req1Code = 0, Req1Mode = 0;
  int32_t Req1Value = 0;
  uint8_t Req2Code = 0, Req2Mode = 0;
  int32_t Req2Value = 0;
};

// An event object; it is the raising object of the events it raises.
class TMib_Object : public TObject, public TMib_ObjectData {
 public:
  TMib_Object() = default;
  TMib_Object(const TMib_Object& o) : TObject(), TMib_ObjectData(o) {}
  TMib_Object& operator=(const TMib_Object& o) {
    static_cast<TMib_ObjectData&>(*this) = o;
    return *this;
  }

  void Clear();
  // The kind-3 requirement test.
  bool CanUse() const;
  // Whether the pixel position lies on the object (cell: 20 or 48 pixels).
  bool HitTest(int32_t x, int32_t y) const;
};

class TMib_objArray {
 public:
  static constexpr int32_t kCapacity = 3200;

  // Opens the two archives (a missing file is an empty archive).
  TMib_objArray();
  // Over given archives (tests).
  TMib_objArray(std::unique_ptr<Tqm_MrgFile> archive2, std::unique_ptr<Tqm_MrgFile> archive3);
  ~TMib_objArray();
  TMib_objArray(const TMib_objArray&) = delete;
  TMib_objArray& operator=(const TMib_objArray&) = delete;

  int32_t Count = 0;
  std::array<TMib_Object, kCapacity> Items;
  // The next slot in use from `from` on (kCapacity when none): the slots
  // whose NpcKind is not -1, in increasing order.
  int32_t NextInUse(int32_t from) const;

  // The entry name of a map: its number with leading zeros to four digits.
  static std::string EntryName(int32_t map);
  // Loads the objects of a map, then the map's event script (which rebuilds
  // the event pack's NPC and hunter lists). A bad entry raises TFieldError
  // (the objects read so far stay, and the lists are built from them).
  void LoadMap(int32_t map);
  // Reads the unpacked bytes of an object entry (a truncated record or an
  // index past 3199 raises TFieldError; the records before it stay).
  void ReadObjects(std::string_view bytes);
  void ClearAll();
  int32_t FindFree() const;
  bool CanUseKind3(int32_t index) const;

 private:
  friend class TMib_SlotKind;
  // Marks the slot that holds the kind in the array that holds it, if any.
  static void NoteKind(const TMib_SlotKind* field, int32_t kind);
  std::unique_ptr<Tqm_MrgFile> Archive2, Archive3;
  // One bit a slot, set while its NpcKind is not -1 (every slot starts free).
  std::array<uint64_t, (kCapacity + 63) / 64> InUse{};
};

// The objects array; null outside the game stage.
extern TMib_objArray* MibObjects;
// The player homes' door test (set by the game stage): the own man touched
// the door of house `house` on a home map; whether that house is open. Null
// (no homes): every house door is shut.
extern std::function<bool(int32_t house)> MibHouseDoorTouched;
