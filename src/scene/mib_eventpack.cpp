/*
 * Unpacks the event script of the current map and fills its event, condition and effect tables,
 * which refer to each other by record number. LoadScript drives the path: it clears the old
 * records, finds and decompresses the entry, has ParseScript fill the tables, then has BuildLists
 * turn the map's objects into NPC and hunter records. The order matters, because an NPC's speech
 * is looked up in the freshly read tables and the objects must already be in MibObjects. Two text
 * pools, loaded once at construction, serve text ids, and server messages can add further NPC
 * objects later.
 */
#include "scene/mib_eventpack.h"

#include <cstdlib>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_gmaccounts.h"
#include "graphics/lzss.h"
#include "graphics/mrgfile.h"
#include "platform/dialog.h"
#include "scene/mib_objarray.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

TMib_EventPack* Mib_Event = nullptr;

namespace {

// Narrows an object to the list's field sizes: ObjID and NpcKind keep their low 16 bits and the
// name is cut at 20 characters. The Texts of the record are not set here; NpcRecordOf adds them.
MapNpcEntry NpcEntryOf(const TMib_Object& o) {
  MapNpcEntry e;
  e.MapId = static_cast<uint16_t>(o.ObjID);
  e.Number = static_cast<uint16_t>(o.NpcKind);
  e.Name = o.Name.substr(0, 20);
  e.X = o.X;
  e.Y = o.Y;
  e.Dir = o.Dir;
  // An NPC whose X is -1 gets Flag and MoveMode 0, whatever its object says.
  e.Flag = o.X == -1 ? 0 : o.Flag;
  e.MoveMode = o.X == -1 ? 0 : o.Walk;
  e.SecondX = o.X2;
  e.SecondY = o.Y2;
  e.ShowFrom = o.ShowFrom;
  e.ShowUntil = o.ShowTo;
  return e;
}

// Unlike an NPC record, a hunter record takes Flag unchanged even when X is -1, and it gets no
// move mode or second position.
MapHunterEntry HunterEntryOf(const TMib_Object& o) {
  MapHunterEntry e;
  e.ObjId = static_cast<uint16_t>(o.ObjID);
  e.Number = static_cast<uint16_t>(o.NpcKind);
  e.Name = o.Name.substr(0, 20);
  e.X = o.X;
  e.Y = o.Y;
  e.Dir = o.Dir;
  e.Flag = o.Flag;
  e.ShowFrom = o.ShowFrom;
  e.ShowUntil = o.ShowTo;
  return e;
}

// A list count read before its entries: more entries than the bytes left
// can hold make the script invalid.
uint32_t ListCount(FieldReader& r, size_t entrySize, const char* field) {
  const size_t at = r.Position();
  const uint32_t n = r.NextU32(field);
  // Dividing the bytes left avoids the overflow that n * entrySize could have, and the test comes
  // before any caller resizes its list. With 20 bytes left and entries of 6, 20 / 6 = 3, so a
  // count of 4 is refused. entrySize must match what the caller's loop reads for one entry.
  if (n > r.Remaining() / entrySize) r.BadValue(at, n, field);
  return n;
}

// Reads tagged lists until tag 255. A tag other than 0, 1, 2 or 255 takes up just its own byte and
// the loop goes on; a list tag that comes twice replaces the earlier list.
void ReadConditionLists(FieldReader& r, TMib_Condition& c) {
  for (;;) {
    const uint8_t tag = r.NextU8("list tag");
    if (tag == 255) return;
    if (tag == 0) {
      c.ItemTests.resize(ListCount(r, 6, "item test count"));
      // The entry size 6 is 2 bytes of id and 4 of count. The braces matter: an initializer list
      // evaluates its reads from left to right, which a plain function call's arguments would not
      // promise.
      for (auto& t : c.ItemTests) t = {r.NextU16("item id"), r.NextU32("item count")};
    } else if (tag == 1) {
      c.SkillTests.resize(ListCount(r, 10, "skill test count"));
      for (auto& t : c.SkillTests) t = {r.NextU16("skill id"), r.NextU32("skill level"), r.NextU32("skill value")};
    } else if (tag == 2) {
      c.AttrTests.resize(ListCount(r, 6, "attribute test count"));
      for (auto& t : c.AttrTests) t = {r.NextU16("attribute code"), r.NextU32("attribute value")};
    }
  }
}

void ReadAttrTests(FieldReader& r, TMib_Condition& c) {
  c.AttrTests.resize(ListCount(r, 6, "attribute test count"));
  for (auto& t : c.AttrTests) t = {r.NextU16("attribute code"), r.NextU32("attribute value")};
}

// The kind byte decides which fields follow. Fields a kind does not read keep their reset values
// (Arg0, Arg2 and Arg4 -1, the other arguments 0), so the caller must Reset the record first. A
// wrong layout for one kind would shift every record after it, since records carry no length.
void ReadCondition(FieldReader& r, TMib_Condition& c) {
  c.Kind = r.NextU8("condition kind");
  switch (c.Kind) {
    case 1: case 2: case 3: case 4: case 11: case 12: case 13: case 14:
      c.Flag = r.NextU8("condition flag");
      ReadConditionLists(r, c);
      break;
    case 5:
      c.Flag = r.NextU8("condition flag");
      for (uint16_t& e : c.Equip) e = r.NextU16("equipment item");
      break;
    case 6:
      for (uint8_t& b : c.DateFrom) b = r.NextU8("date from");
      for (uint8_t& b : c.DateTo) b = r.NextU8("date to");
      break;
    case 7:
      for (int32_t* a : {&c.Arg0, &c.Arg1, &c.Arg2, &c.Arg3, &c.Arg4, &c.Arg5}) *a = r.NextI32("condition argument");
      break;
    case 8:
      c.Flag = r.NextU8("condition flag");
      ReadAttrTests(r, c);
      break;
    case 9:
      c.Flag = r.NextU8("condition flag");
      break;
    case 10: case 20:
      c.Arg1 = r.NextI32("condition argument");
      break;
    case 15:
      for (int32_t* a : {&c.Arg1, &c.Arg3, &c.Arg5}) *a = r.NextI32("condition argument");
      break;
    case 16: case 17: case 18: case 19: case 21: case 27: case 28:
      for (int32_t* a : {&c.Arg3, &c.Arg5}) *a = r.NextI32("condition argument");
      break;
    case 22:
      // The order of the pointers is the order in the script, here Arg1 before Arg0; sorting them
      // would swap the values.
      for (int32_t* a : {&c.Arg1, &c.Arg0, &c.Arg3}) *a = r.NextI32("condition argument");
      break;
    case 23: case 24: case 25: case 26:
      ReadAttrTests(r, c);
      break;
    case 31:
      for (int32_t* a : {&c.Arg1, &c.Arg2, &c.Arg3}) *a = r.NextI32("condition argument");
      break;
    case 32:
      for (int32_t* a : {&c.Arg1, &c.Arg2, &c.Arg3, &c.Arg4, &c.Arg5}) *a = r.NextI32("condition argument");
      break;
    // Kinds 0, 29, 30 and those above 32 have no data here, so the next record starts right after
    // the kind byte.
    default:
      break;
  }
}

void ReadWarEntries(FieldReader& r, std::vector<TMib_War::Entry>& list) {
  list.resize(ListCount(r, 15, "fight entry count"));
  for (auto& e : list) {
    e.A = r.NextU8("fight entry");
    e.B = r.NextU16("fight entry");
    e.C = r.NextI32("fight entry");
    e.D = r.NextI32("fight entry");
    e.E = r.NextI32("fight entry");
  }
}

// Works like ReadConditionLists, with the effect's own lists; tag 2 here holds value and text id
// pairs.
void ReadEffectLists(FieldReader& r, TMib_Effect& f) {
  for (;;) {
    const uint8_t tag = r.NextU8("list tag");
    if (tag == 255) return;
    if (tag == 0) {
      f.ItemList.resize(ListCount(r, 6, "item count"));
      for (auto& t : f.ItemList) t = {r.NextU16("item id"), r.NextU32("item count")};
    } else if (tag == 1) {
      f.SkillList.resize(ListCount(r, 10, "skill count"));
      for (auto& t : f.SkillList) t = {r.NextU16("skill id"), r.NextU32("skill level"), r.NextU32("skill value")};
    } else if (tag == 2) {
      f.PairList.resize(ListCount(r, 6, "pair count"));
      for (auto& t : f.PairList) t = {r.NextU16("pair value"), r.NextI32("pair text")};
    }
  }
}

void ReadIntList(FieldReader& r, std::vector<int32_t>& list, const char* field) {
  list.resize(ListCount(r, 4, field));
  for (int32_t& v : list) v = r.NextI32(field);
}

// Fills a record that the caller has Reset, in the field order of the effect's kind. Code and
// Code2 change places between kinds: 27 and 34 store Code first, 29, 30, 31 and 35 store Code2
// first.
void ReadEffect(FieldReader& r, TMib_Effect& f) {
  f.Kind = r.NextU8("effect kind");
  switch (f.Kind) {
    case 1: case 21:
      ReadIntList(r, f.Texts, "text id");
      break;
    case 2: {
      TMib_War& w = f.War;
      w.FightId = r.NextI32("fight id");
      w.WinEvent = r.NextI32("win event");
      w.LoseEvent = r.NextI32("lose event");
      w.Mode = r.NextU8("fight mode");
      w.Flag = r.NextU8("fight flag");
      // Of the 26 bytes of an entry, 2 are the id and 3 the tail, which leaves 21 for the name
      // field.
      w.NamedList.resize(ListCount(r, 26, "named fight entry count"));
      for (auto& e : w.NamedList) {
        e.Id = r.NextU16("named fight entry");
        e.Name = r.NextShort(20, nullptr, "named fight entry");
        for (uint8_t& b : e.Tail) b = r.NextU8("named fight entry");
      }
      w.Flag2 = r.NextU8("fight flag 2");
      w.Value = r.NextI32("fight value");
      ReadWarEntries(r, w.List1);
      ReadWarEntries(r, w.List2);
      break;
    }
    case 3:
      f.TargetMap = r.NextI32("target map");
      f.TargetCol = r.NextI32("target column");
      f.TargetRow = r.NextI32("target row");
      f.TargetDir = r.NextU8("target direction");
      break;
    case 4: case 5:
      f.Flag1 = r.NextU8("effect flag 1");
      f.Flag2 = r.NextU8("effect flag 2");
      ReadEffectLists(r, f);
      break;
    case 9:
      f.Code = r.NextI32("effect code");
      f.Answers.resize(ListCount(r, 8, "answer count"));
      for (auto& a : f.Answers) a = {r.NextI32("answer text"), r.NextI32("answer event")};
      break;
    case 10: case 14: case 18: case 19: case 20: case 22: case 23:
      f.Code = r.NextI32("effect code");
      break;
    case 11: case 36:
      f.Code2 = r.NextI32("effect code 2");
      break;
    case 13:
      f.Value1 = r.NextI32("effect value 1");
      f.Value2 = r.NextI32("effect value 2");
      // The stored byte is inverted: 0 gives Flag3 1 and any other value gives 0. A stored 0 thus
      // equals the value of a new effect.
      f.Flag3 = r.NextU8("effect flag 3") == 0 ? 1 : 0;
      break;
    case 16:
      ReadIntList(r, f.Events, "event number");
      break;
    case 25: case 26:
      f.Code = r.NextI32("effect code");
      f.War.WinEvent = r.NextI32("win event");
      f.War.LoseEvent = r.NextI32("lose event");
      break;
    case 27: case 34:
      f.Code = r.NextI32("effect code");
      f.Code2 = r.NextI32("effect code 2");
      break;
    case 28:
      f.PairList.resize(ListCount(r, 6, "choice count"));
      for (auto& t : f.PairList) t = {r.NextU16("choice value"), r.NextI32("choice text")};
      break;
    case 29: case 30: case 31: case 35:
      f.Code2 = r.NextI32("effect code 2");
      f.Code = r.NextI32("effect code");
      break;
    case 32:
      f.Code = r.NextI32("effect code");
      ReadIntList(r, f.Events, "event number");
      break;
    // Kinds without a case, such as 0, 6 or 12, are a kind byte alone.
    default:
      break;
  }
}

template <class T>
void ReadCount(FieldReader& r, T& table, int32_t capacity, const char* field) {
  const size_t at = r.Position();
  const uint32_t n = r.NextU32(field);
  if (n > static_cast<uint32_t>(capacity)) r.BadValue(at, n, field);
  table.Count = static_cast<int32_t>(n);
}

}  // namespace

// Opens the four archives and hands them to the constructor below, which does the loading.
TMib_EventPack::TMib_EventPack()
    : TMib_EventPack(std::make_unique<Tqm_MrgFile>("pic\\EvtMrg2.mrg"), std::make_unique<Tqm_MrgFile>("pic\\EvtMrg3.mrg"),
                     std::make_unique<Tqm_MrgFile>("pic\\TextMrg.mrg"), std::make_unique<Tqm_MrgFile>("pic\\TextMrg2.mrg")) {}

TMib_EventPack::TMib_EventPack(std::unique_ptr<Tqm_MrgFile> evt2, std::unique_ptr<Tqm_MrgFile> evt3,
                               std::unique_ptr<Tqm_MrgFile> text, std::unique_ptr<Tqm_MrgFile> text2)
    : EvtArchive2(std::move(evt2)), EvtArchive3(std::move(evt3)), TextArchive(std::move(text)), Text2Archive(std::move(text2)) {
  LoadPool(Text2Archive.get(), "Text2", Text2Pool);
  LoadPool(TextArchive.get(), "Text", TextPool);
}

// Defined here because the header only declares Tqm_MrgFile, and deleting the archives held by
// unique_ptr needs the complete type.
TMib_EventPack::~TMib_EventPack() = default;

// A null archive or a missing entry leaves the pool empty without a word. The entry is read
// through archive, so that test has to come first.
void TMib_EventPack::LoadPool(Tqm_MrgFile* archive, const char* entry, TMib_TextPool& pool) {
  pool.Clear();
  if (!archive) return;
  const int32_t index = archive->FindEntry(entry);
  if (index < 0) return;
  try {
    const std::vector<uint8_t> bytes = archive->ReadEntryBytes(index);
    pool.Load(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const std::exception& e) {
    // A load that fails halfway may have stored some texts; clearing again makes the pool wholly
    // empty rather than partly filled.
    pool.Clear();
    LogWarning(std::string("event texts ") + entry + ": " + e.what());
  }
}

// The pools hold the texts scrambled, and each lookup unscrambles its own result. A text in
// Text2Pool hides one with the same id in TextPool.
std::string TMib_EventPack::GetText(int32_t id) const {
  // Must come before the casts: -1, the id of an empty page, would become 4294967295.
  if (id < 0) return {};
  std::string scrambled;
  if (!Text2Pool.Find(static_cast<uint32_t>(id), scrambled) && !TextPool.Find(static_cast<uint32_t>(id), scrambled))
    return {};
  return UnscrambleText(scrambled);
}

// Returns 0 for a number out of range, an event without effects or a first effect of another kind.
// The limits are the capacities, as the tables are allocated at full length and a record past
// Count can still be indexed.
int32_t TMib_EventPack::FirstTargetMap(int32_t event) const {
  if (event < 0 || event >= kEventCapacity) return 0;
  const TMib_Event& e = EventTable.Items[static_cast<size_t>(event)];
  if (e.Effects.empty() || e.Effects[0] >= static_cast<uint32_t>(kEffectCapacity)) return 0;
  const TMib_Effect& f = EffectTable.Items[e.Effects[0]];
  return f.Kind == 3 ? f.TargetMap : 0;
}

// Relies on the counts to know which records are in use, so it has to run before they are set to
// 0.
void TMib_EventPack::Reset() {
  WorkEffect.Reset();
  WorkCondition.Reset();
  for (int32_t i = 0; i < EventTable.Count; ++i) EventTable.Items[static_cast<size_t>(i)].Reset();
  for (int32_t i = 0; i < ConditionTable.Count; ++i) ConditionTable.Items[static_cast<size_t>(i)].Reset();
  for (int32_t i = 0; i < EffectTable.Count; ++i) EffectTable.Items[static_cast<size_t>(i)].Reset();
}

namespace {

// A script entry that does not unpack to its header's size: one box, and
// the records are read from what was unpacked.
void ExpressError(const std::string& name) {
  LogWarning("map events " + name + ": Evt express error");
  platform::ShowMessageDialog("Evt express error");
}

}  // namespace

void TMib_EventPack::LoadScript(const std::string& name) {
  Reset();
  EventTable.Count = ConditionTable.Count = EffectTable.Count = 0;
  Tqm_MrgFile* archive = nullptr;
  int32_t index = -1;
  // The index is assigned inside the tests, so index and archive belong together when one is
  // found. EvtArchive2 is asked only when EvtArchive3 is null or lacks the name.
  if (EvtArchive3 && (index = EvtArchive3->FindEntry(name)) >= 0) archive = EvtArchive3.get();
  else if (EvtArchive2 && (index = EvtArchive2->FindEntry(name)) >= 0) archive = EvtArchive2.get();
  if (!archive) {
    // A map without a script has no events and no NPCs or monsters either.
    NpcList.fill(MapNpcEntry{});
    NpcCount = HunterCount = 0;
    return;
  }
  const std::vector<uint8_t> packed = archive->ReadEntryBytes(index);
  const int32_t length = LzssHeaderSize(packed.data(), packed.size());
  // Checked before the buffer is allocated, since the size comes from the file. The tables are
  // empty at this point, but the map's objects still get their list records, without speech.
  if (length <= 0 || length > kMaxScript) {
    ExpressError(name);
    BuildLists();
    return;
  }
  std::vector<uint8_t> unpacked(static_cast<size_t>(length));
  const int32_t produced = LzssDecode(static_cast<int32_t>(packed.size() - kLzssHeaderLength),
                                      packed.data() + kLzssHeaderLength, unpacked.data(), length);
  if (produced != length) ExpressError(name);
  // Cuts the buffer to the bytes really produced, so that the parser does not read the zero
  // filling as records. A negative result counts as 0 bytes, and the parser then fails at its
  // first count.
  unpacked.resize(static_cast<size_t>(produced < 0 ? 0 : produced));
  try {
    ParseScript(std::string_view(reinterpret_cast<const char*>(unpacked.data()), unpacked.size()));
  } catch (...) {
    // The lists are built from the records read so far before the same exception goes on to the
    // caller; otherwise they would still describe the previous map.
    BuildLists();
    throw;
  }
  BuildLists();
}

void TMib_EventPack::ParseScript(std::string_view bytes) {
  FieldReader r(bytes, "map events");
  // A count is taken as read; a record cut short leaves the records before
  // it and the count of the records read.
  ReadCount(r, EventTable, kEventCapacity, "event count");
  const int32_t events = EventTable.Count;
  // Count is taken back to 0 and raised with each record before its fields are read. If 10 events
  // are announced and the bytes end inside the fourth, Count is 4 and the fourth is partly filled.
  // Counting it lets the next Reset clear it too.
  EventTable.Count = 0;
  for (int32_t i = 0; i < events; ++i) {
    TMib_Event& e = EventTable.Items[static_cast<size_t>(i)];
    e.Reset();
    EventTable.Count = i + 1;
    r.Skip(20, "event name");
    // Only a stored 1 means on; every other value becomes 0.
    e.Status = r.NextU8("event status") == 1 ? 1 : 0;
    e.Conditions.resize(ListCount(r, 4, "condition count"));
    for (uint32_t& c : e.Conditions) c = r.NextU32("condition number");
    e.Effects.resize(ListCount(r, 4, "effect count"));
    // The numbers are stored unchecked, because the condition and effect tables have not been read
    // yet. Code that follows them must test the range itself, as FirstTargetMap does.
    for (uint32_t& f : e.Effects) f = r.NextU32("effect number");
  }
  ReadCount(r, ConditionTable, kConditionCapacity, "condition count");
  const int32_t conditions = ConditionTable.Count;
  ConditionTable.Count = 0;
  for (int32_t i = 0; i < conditions; ++i) {
    TMib_Condition& c = ConditionTable.Items[static_cast<size_t>(i)];
    c.Reset();
    ConditionTable.Count = i + 1;
    ReadCondition(r, c);
  }
  ReadCount(r, EffectTable, kEffectCapacity, "effect count");
  const int32_t effects = EffectTable.Count;
  EffectTable.Count = 0;
  for (int32_t i = 0; i < effects; ++i) {
    TMib_Effect& f = EffectTable.Items[static_cast<size_t>(i)];
    f.Reset();
    EffectTable.Count = i + 1;
    // Set after Reset, which keeps the Index the record had before.
    f.Index = i;
    ReadEffect(r, f);
  }
}

namespace {

// The NPC list record of an NPC object, with the speech of its first event.
MapNpcEntry NpcRecordOf(const TMib_EventPack& pack, const TMib_Object& o) {
  const auto& EventTable = pack.EventTable;
  const auto& EffectTable = pack.EffectTable;
  MapNpcEntry e = NpcEntryOf(o);
  // The NPC's speech: the texts of its first event when that event is off,
  // has no conditions and one effect of kind 1.
  if (!o.Events.empty() && o.Events[0] >= 0 && o.Events[0] < EventTable.Count) {
    const TMib_Event& ev = EventTable.Items[static_cast<size_t>(o.Events[0])];
    if (ev.Status == 0 && ev.Conditions.empty() && ev.Effects.size() == 1 &&
        ev.Effects[0] < static_cast<uint32_t>(EffectTable.Count)) {
      const TMib_Effect& f = EffectTable.Items[ev.Effects[0]];
      if (f.Kind == 1)
        for (size_t k = 0; k < 9 && k < f.Texts.size(); ++k)
          if (f.Texts[k] >= 0) e.Texts[k] = f.Texts[k];
    }
  }
  return e;
}

}  // namespace

// Packs the records in object order, skipping objects with NpcKind -1 and types other than 2 and
// 3. HunterList is not cleared, so only its first HunterCount records belong to this map. Without
// MibObjects both counts become 0.
void TMib_EventPack::BuildLists() {
  NpcList.fill(MapNpcEntry{});
  int32_t n = 0, h = 0;
  if (MibObjects) {
    for (const TMib_Object& o : MibObjects->Items) {
      if (o.NpcKind == -1) continue;
      if (o.objType == 2) {
        NpcList[static_cast<size_t>(n)] = NpcRecordOf(*this, o);
        // With 801 places, the NPC at index 800 is written, n goes to 801 and back to 800, and the
        // walk over the objects ends, for hunters as well.
        if (++n == kNpcListCapacity) {
          n = kNpcListCapacity - 1;  // the last record is not counted
          break;
        }
      } else if (o.objType == 3) {
        HunterList[static_cast<size_t>(h)] = HunterEntryOf(o);
        if (++h == kHunterListCapacity) {
          h = kHunterListCapacity - 1;
          break;
        }
      }
    }
  }
  NpcCount = n;
  HunterCount = h;
}

void TMib_EventPack::HandleMessage(uint8_t subCode, std::string_view payload) {
  // Sub-codes 42 to 44 carry nothing the client keeps.
  if (subCode == 41) AddServerObject(subCode, payload);
}

void TMib_EventPack::AddServerObject(uint8_t subCode, std::string_view payload) {
  // Repeats the sub-code test of HandleMessage because this method is public too.
  if (subCode != 41 || !MibObjects) return;
  FieldReader r(payload, "server NPC object");
  // The object is built locally and the whole payload is read before the map is touched, so a read
  // that raises leaves the map unchanged.
  TMib_Object o;
  o.objType = 2;
  r.NextU16("unused");
  o.NpcKind = r.NextU16("NpcKind");
  o.X = r.NextU16("X");
  o.Y = r.NextU16("Y");
  o.Dir = r.NextU8("Dir");
  o.ObjID = r.NextU16("ObjID");
  const uint8_t k = r.NextU8("name length");
  // All k bytes are read and the name is cut afterwards; reading just 20 would put the event count
  // at the wrong place.
  o.Name = std::string(r.NextBytes(k, "name")).substr(0, 20);
  const uint8_t j = r.NextU8("event count");
  for (uint8_t e = 0; e < j; ++e) o.Events.push_back(r.NextU16("event"));
  const int32_t i = MibObjects->FindFree();
  if (i == -1 || MibObjects->Count + 1 > TMib_objArray::kCapacity) return;
  // Only the first 801 objects have a record of the NPC list: an object
  // that would lie past it is dropped.
  if (i >= kNpcListCapacity) return;
  // The slot number replaces the ObjID from the payload, so the object's id equals its index in
  // MibObjects.
  o.ObjID = i;
  MibObjects->Items[static_cast<size_t>(i)] = o;
  ++MibObjects->Count;
  // Made from the stored object, so the record carries the new ObjID and any speech of its first
  // event.
  NpcList[static_cast<size_t>(i)] = NpcRecordOf(*this, MibObjects->Items[static_cast<size_t>(i)]);
  if (NPCManager) NPCManager->AddFromMapList(NpcList[static_cast<size_t>(i)]);
}

void TMib_EventPack::RunEventByNumber(const std::string& text) {
  if (!GmFlag || !qm_Role1 || !InGmSet(GmSet::Prompt, qm_Role1->FCharacterId)) return;
  // Digits only rules out a sign, and at most 9 of them means 999999999 at the highest, which fits
  // an int32_t, so atoi cannot overflow.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return;
  const int32_t e = std::atoi(text.c_str());
  if (e >= EventTable.Count) return;
  // Drops the effect numbers left by an earlier event before this one runs.
  EffIds.clear();
  // The first NPC of the map stands in as the raising object; with no NPC the source is null.
  TObject* npc = NPCManager && NPCManager->Count > 0 ? NPCManager->Items(0) : nullptr;
  SetSource(npc);
  // Without the condition test and the merchant gate.
  RunPaths(e, npc, false, false);
}
