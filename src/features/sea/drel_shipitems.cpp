/*
 * Reads the ship part table from its data file and answers lookups by part id, along with small
 * helpers for item names, life skills and money. Load fetches the file and Read decodes the
 * records; the lookup methods all go through IndexOfPart, so they agree on which record an id
 * means.
 */
#include "features/sea/drel_shipitems.h"

#include <exception>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "gamedata/data_file.h"
#include "gamedata/item_table.h"
#include "graphics/mrgfile.h"
#include "world/qm_role.h"
#include "world/qm_role_levels.h"

void ShipItemTable::Read(std::string_view bytes) {
  Items.clear();
  FieldReader r(bytes, "dat\\ShipItem.dat");
  const int32_t count = r.NextI32("count");
  if (count < 0) r.BadValue(0, count, "count");
  const size_t whole = r.Remaining() / ShipItemRec::kSize;
  // The smaller of the stated count and the whole records present is read: a count of 100 over 540
  // bytes gives 10.
  const size_t n = std::min(static_cast<size_t>(count), whole);
  if (n < static_cast<size_t>(count))
    LogWarning("dat\\ShipItem.dat: " + std::to_string(count) + " records stated, " + std::to_string(n) + " present");
  Items.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    ShipItemRec rec;
    rec.Id = r.NextU8("part id");
    rec.Name = r.NextShort(20, nullptr, "name");
    rec.NewDurability = r.NextU8("durability");
    r.Skip(1);
    for (ShipItemRec::Material& m : rec.Materials) {
      m.ItemId = r.NextU16("material item");
      m.Count = r.NextU8("material count");
      r.Skip(1);
    }
    for (ShipItemRec::SkillNeed& s : rec.Skills) {
      s.Skill = r.NextU8("life skill");
      s.Level = r.NextU8("life skill level");
    }
    rec.Power = static_cast<int8_t>(r.NextU8("power effect"));
    rec.Kind = r.NextU8("slot kind");
    rec.Capacity = r.NextU8("capacity");
    r.Skip(1);
    Items.push_back(std::move(rec));
  }
}

void ShipItemTable::Load() {
  Items.clear();
  const auto bytes = gamedata::ReadDataFile(MrgResolveName("dat\\ShipItem.dat"));
  if (!bytes) return;
  try {
    Read(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  } catch (const std::exception& e) {
    // Read may have added records before it failed; they are dropped so that no half-read table
    // stays behind.
    Items.clear();
    LogWarning(std::string("dat\\ShipItem.dat: ") + e.what());
  }
}

int32_t ShipItemTable::IndexOfPart(uint8_t id) const {
  // Searching from the end makes the later record win when an id occurs twice.
  for (int32_t i = static_cast<int32_t>(Items.size()) - 1; i >= 0; --i)
    if (Items[static_cast<size_t>(i)].Id == id) return i;
  return -1;
}

const ShipItemRec* ShipItemTable::Find(uint8_t id) const {
  const int32_t i = IndexOfPart(id);
  // The pointer looks into Items and is good until the next Read or Load.
  return i < 0 ? nullptr : &Items[static_cast<size_t>(i)];
}

std::string ShipItemTable::PartName(uint8_t id) const {
  const ShipItemRec* r = Find(id);
  return r ? r->Name : std::string();
}

uint8_t ShipItemTable::PartKind(uint8_t id) const {
  const ShipItemRec* r = Find(id);
  return r ? r->Kind : 0;
}

std::string SeaItemName(uint16_t itemId) {
  return gamedata::ItemIndexOfId(itemId) != 0 ? gamedata::ItemRecordOfId(itemId).Name() : std::string();
}

uint8_t SeaLifeSkillLevel(const Tqm_Role& role, uint8_t skill) {
  // Skills count from 1 here but are passed on counted from 0, so skill 1 asks for 0.
  return skill >= 1 && skill <= 11 ? WorkSkillLevel(role, skill - 1u) : 0;
}

int64_t SeaCarriedMoney(const Tqm_Role& role) { return role.FMoney; }

