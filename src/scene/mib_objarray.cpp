/*
 * Loads a map's event objects from packed archive entries into a fixed array of slots and answers
 * whether a pixel lies on an object and whether the own man may use it. LoadMap empties the array
 * and the event pack, unpacks the entry, lets ReadObjects fill the slots, and then has the event
 * pack load its script. Writing a slot's NpcKind, alone or with the whole object, reports back to
 * the array, which keeps one bit per slot for NextInUse. HitTest depends on the cell size that
 * ReadObjects takes from the entry's header.
 */
#include "scene/mib_objarray.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "graphics/lzss.h"
#include "graphics/mrgfile.h"
#include "platform/dialog.h"
#include "scene/mib_eventpack.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

TMib_objArray* MibObjects = nullptr;
std::function<bool(int32_t house)> MibHouseDoorTouched;

namespace {

// The largest unpacked object entry taken (3,200 records with long event lists).
constexpr int32_t kMaxUnpacked = 16 * 1024 * 1024;

// An object entry that does not unpack to its header's size: one box, and
// the records are read from what was unpacked.
void NpcExpressError(const std::string& name) {
  LogWarning("map objects " + name + ": NpC express error");
  platform::ShowMessageDialog("NpC express error");
}

// The objects arrays that exist (a kind written elsewhere marks nothing).
std::vector<TMib_objArray*>& LiveArrays() {
  // A static inside the function exists from the first call on, so an array built during program
  // start can already register.
  static std::vector<TMib_objArray*> arrays;
  return arrays;
}

}  // namespace

void TMib_SlotKind::Noted() const { TMib_objArray::NoteKind(this, Kind); }

// The slot is found from the address of the field alone: slot 130 is bit 2 of word 2. A kind in a
// local object lies in no array and marks nothing. The addresses are compared as integers because
// the field may belong to unrelated storage.
void TMib_objArray::NoteKind(const TMib_SlotKind* field, int32_t kind) {
  const auto at = reinterpret_cast<uintptr_t>(field);
  for (TMib_objArray* a : LiveArrays()) {
    const auto first = reinterpret_cast<uintptr_t>(a->Items.data());
    if (at < first || at >= first + sizeof a->Items) continue;
    const size_t i = (at - first) / sizeof(TMib_Object);
    const uint64_t bit = uint64_t{1} << (i % 64);
    if (kind != -1) a->InUse[i / 64] |= bit;
    else a->InUse[i / 64] &= ~bit;
    return;
  }
}

int32_t TMib_objArray::NextInUse(int32_t from) const {
  if (from < 0) from = 0;
  for (int32_t w = from / 64; w < static_cast<int32_t>(InUse.size()); ++w) {
    uint64_t bits = InUse[static_cast<size_t>(w)];
    // In the first word the slots before `from` are masked out: from = 70 starts in word 1 and
    // drops its lowest 6 bits. Later words count whole.
    if (w == from / 64) bits &= ~uint64_t{0} << (from % 64);
    if (bits != 0) return w * 64 + std::countr_zero(bits);
  }
  return kCapacity;
}

// Setting the kind to -1 also clears the slot's bit in the array. Width, Height, Chance and some
// other fields keep their old values, and X becomes 0, not the -1 that HitTest refuses, so scans
// must skip free slots themselves.
void TMib_Object::Clear() {
  NpcKind = -1;
  X = Y = 0;
  Dir = 0;
  objType = 0;
  ObjID = 0;
  Name.clear();
  Events.clear();
  Req1Code = Req1Mode = Req2Code = Req2Mode = 0;
  Req1Value = Req2Value = 0;
}

namespace {

// The own role wears item 23045 or 23046 in equipment slot 8, or the own man
// shows a kung-fu effect: kinds 1 to 3 are not touched.
bool Untouchable() {
  if (const Tqm_Man* own = OwnMan(); own && own->KongfuEffect != 0) return true;
  if (!qm_Role1) return false;
  const uint16_t slot8 = qm_Role1->Equip[7].ItemId;
  return slot8 == 23045 || slot8 == 23046;
}

}  // namespace

// An area starts at its cell's corner, while other kinds are centred on it. With 20-pixel cells, X
// = 10 and Width = 40, an area covers pixels 200 to 239 and the others 181 to 219. The 64-bit
// products keep a large X or Y from overflowing.
bool TMib_Object::HitTest(int32_t x, int32_t y) const {
  if (X == -1) return false;
  const int64_t c = Mib_Event && Mib_Event->SmallCells ? 20 : 48;
  const int64_t px = static_cast<int64_t>(X) * c, py = static_cast<int64_t>(Y) * c;
  if (objType == 0) {
    if (!(x - px >= 0 && x - px < Width && y - py >= 0 && y - py < Height)) return false;
    // On the player homes' maps (21000..22999) an area is a house door: the
    // house its first event leads to must be open, unless the target is no
    // house (a multiple of 100 or outside 23000..24999). An area without
    // events leads nowhere and stays an area.
    const Tqm_Man* own = OwnMan();
    if (c != 20 || !own || own->MapNo / 1000 < 21 || own->MapNo / 1000 > 22 || Events.empty()) return true;
    const int32_t t = Mib_Event ? Mib_Event->FirstTargetMap(Events[0]) : 0;
    const bool open = MibHouseDoorTouched && MibHouseDoorTouched(t);
    // Target 23100 passes as a multiple of 100 and 25001 as outside the range, but 23105 counts
    // only while its house is open.
    return t % 100 == 0 || t < 23000 || t > 24999 || open;
  }
  if (Untouchable()) return false;
  const int64_t dx = x - px, dy = y - py;
  return (dx < 0 ? -dx : dx) < Width / 2 && (dy < 0 ? -dy : dy) < Height / 2;
}

// Code 0 means no requirement; when both are set, both must hold. Without a role only the tests
// above them apply.
bool TMib_Object::CanUse() const {
  const Tqm_Man* own = OwnMan();
  if (own && own->Id >= 90 && own->Id <= 400) return false;
  if (Untouchable()) return false;
  if (qm_Role1) {
    if (Req1Code != 0 && !qm_Role1->CompareAttribute(Req1Code, Req1Mode, Req1Value)) return false;
    if (Req2Code != 0 && !qm_Role1->CompareAttribute(Req2Code, Req2Mode, Req2Value)) return false;
  }
  return true;
}

TMib_objArray::TMib_objArray()
    : TMib_objArray(std::make_unique<Tqm_MrgFile>("pic\\NpcMrg2.mrg"), std::make_unique<Tqm_MrgFile>("pic\\NpcMrg3.mrg")) {}

TMib_objArray::TMib_objArray(std::unique_ptr<Tqm_MrgFile> archive2, std::unique_ptr<Tqm_MrgFile> archive3)
    : Archive2(std::move(archive2)), Archive3(std::move(archive3)) {
  // NoteKind finds only registered arrays, so this must precede the first write to a slot. The
  // array cannot be copied, so the stored pointer stays right.
  LiveArrays().push_back(this);
}

// Without this, a later kind write would make NoteKind read a destroyed array.
TMib_objArray::~TMib_objArray() { std::erase(LiveArrays(), this); }

// Map 7 becomes "0007"; a number of five digits such as 17011 stays as it is.
std::string TMib_objArray::EntryName(int32_t map) {
  std::string name = std::to_string(map);
  while (name.size() < 4) name.insert(name.begin(), '0');
  return name;
}

void TMib_objArray::ClearAll() {
  for (TMib_Object& o : Items) o.Clear();
  Count = 0;
}

int32_t TMib_objArray::FindFree() const {
  for (int32_t i = 0; i < kCapacity; ++i)
    if (Items[static_cast<size_t>(i)].NpcKind == -1) return i;
  return -1;
}

bool TMib_objArray::CanUseKind3(int32_t index) const {
  if (index < 0 || index >= kCapacity) return false;
  return Items[static_cast<size_t>(index)].CanUse();
}

void TMib_objArray::LoadMap(int32_t map) {
  const std::string name = EntryName(map);
  ClearAll();
  // Until the map's script is read it has no events: nothing of the
  // previous map can run.
  if (Mib_Event) {
    Mib_Event->Reset();
    Mib_Event->EventTable.Count = Mib_Event->ConditionTable.Count = Mib_Event->EffectTable.Count = 0;
    Mib_Event->NpcCount = Mib_Event->HunterCount = 0;
  }
  Tqm_MrgFile* archive = nullptr;
  int32_t index = -1;
  if (Archive3 && (index = Archive3->FindEntry(name)) >= 0) archive = Archive3.get();
  else if (Archive2 && (index = Archive2->FindEntry(name)) >= 0) archive = Archive2.get();
  if (!archive) return;
  const std::vector<uint8_t> packed = archive->ReadEntryBytes(index);
  const int32_t length = LzssHeaderSize(packed.data(), packed.size());
  // The size is tested before the buffer is allocated. A bad one ends the load with no objects and
  // no script, whereas an entry that merely unpacks short is still read.
  if (length <= 0 || length > kMaxUnpacked) {
    NpcExpressError(name);
    return;
  }
  std::vector<uint8_t> unpacked(static_cast<size_t>(length));
  const int32_t produced = LzssDecode(static_cast<int32_t>(packed.size() - kLzssHeaderLength),
                                      packed.data() + kLzssHeaderLength, unpacked.data(), length);
  if (produced != length) NpcExpressError(name);
  // Cutting the buffer to what was produced keeps the reader from taking the zero-filled rest for
  // records of slot 0.
  unpacked.resize(static_cast<size_t>(produced < 0 ? 0 : produced));
  try {
    ReadObjects(std::string_view(reinterpret_cast<const char*>(unpacked.data()), unpacked.size()));
  } catch (...) {
    // The script is not loaded on this way out, so the lists are built here from the objects
    // already stored before the error goes on.
    if (Mib_Event) Mib_Event->BuildLists();
    throw;
  }
  if (Mib_Event) Mib_Event->LoadScript(name);
}

void TMib_objArray::ReadObjects(std::string_view bytes) {
  FieldReader r(bytes, "map objects");
  const std::string header = r.NextShort(29, nullptr, "header");
  const bool bigCells =
      header.size() >= 3 && (header.compare(header.size() - 3, 3, "Map") == 0 || header.compare(header.size() - 3, 3, "map") == 0);
  if (Mib_Event) Mib_Event->SmallCells = bigCells ? 0 : 1;
  const uint32_t count = r.NextU32("count");
  for (uint32_t k = 0; k < count; ++k) {
    const size_t at = r.Position();
    const uint16_t index = r.NextU16("object index");
    if (index >= kCapacity) r.BadValue(at, index, "object index");
    // The record is read into a local object first, so an error in the middle leaves its slot
    // untouched.
    TMib_Object o;
    o.ObjID = index;
    o.X = r.NextI32("X");
    o.Y = r.NextI32("Y");
    o.Dir = r.NextU8("Dir");
    o.NpcKind = r.NextU16("NpcKind");
    o.Name = r.NextShort(19, nullptr, "Name");
    o.Word48 = r.NextU16("Word48");
    o.objType = r.NextU8("objType");
    o.Width = r.NextI32("Width");
    o.Height = r.NextI32("Height");
    o.Walk = r.NextU8("Walk");
    o.X2 = r.NextI32("X2");
    o.Y2 = r.NextI32("Y2");
    o.Chance = r.NextU8("Chance");
    o.Value96 = r.NextI32("Value96");
    for (uint8_t& b : o.ShowFrom) b = r.NextU8("ShowFrom");
    for (uint8_t& b : o.ShowTo) b = r.NextU8("ShowTo");
    o.Flag = r.NextU8("flag") == 1 ? 1 : 0;
    const uint32_t n = r.NextU32("event count");
    // Each event takes four bytes, so 40 bytes left allow at most 10. Testing this first keeps a
    // bad count from reserving huge memory.
    if (n > r.Remaining() / 4) r.BadValue(r.Position() - 4, n, "event count");
    o.Events.reserve(n);
    for (uint32_t e = 0; e < n; ++e) o.Events.push_back(r.NextI32("event"));
    // Only kind-3 records carry these 12 bytes; reading them for another kind would shift all
    // records behind it.
    if (o.objType == 3) {
      o.Req1Code = r.NextU8("Req1Code");
      o.Req1Mode = r.NextU8("Req1Mode");
      o.Req1Value = r.NextI32("Req1Value");
      o.Req2Code = r.NextU8("Req2Code");
      o.Req2Mode = r.NextU8("Req2Mode");
      o.Req2Value = r.NextI32("Req2Value");
    }
    // This assignment marks the slot in use unless the kind is -1. A later record with the same
    // index replaces the earlier one.
    Items[index] = o;
    // Count is the number of records read, not a limit for slot numbers, since a single record may
    // sit in slot 500.
    Count = static_cast<int32_t>(k + 1);
  }
}
