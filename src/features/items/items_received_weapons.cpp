// Code 50, sub-codes 74, 75, 77, 83 and 105..108: the server's records of
// the cultivated and the attribute weapons (weapon_records.h): a weapon
// received, the server's list, an update of the weapon in hand and a weapon
// removed.
#include <array>
#include <optional>
#include <string>

#include "base/qm_fieldreader.h"
#include "features/items/items_received.h"
#include "features/items/weapon_records.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The weapon tables' messages, one pattern for both tables: a weapon
// received (74, 105), the server's list (75, 106), an update of the weapon
// in hand (77, 107) and a weapon removed (83, 108).
enum class WeaponMessage { Received, List, Update, Removed };

void ReadWeaponMessage(WeaponTable table, WeaponMessage kind, const std::string& rest, const char* what) {
  FieldReader r(rest, what);
  const size_t size = WeaponRecordSize(table);
  switch (kind) {
    case WeaponMessage::Received:
      // The line comes also when no own slot was free.
      ReceiveWeaponRecord(table, r.Span(0, size, "weapon record"));
      AddNote("获得属性武器", 0);
      break;
    case WeaponMessage::List: {
      r.NextU16("count");
      // The own character's records take the own slots; without a role
      // every record is another's. A record without a slot is dropped.
      const std::optional<uint32_t> ownId =
          qm_Role1 ? std::optional<uint32_t>(qm_Role1->FCharacterId) : std::nullopt;
      while (r.Remaining() > 0) ListWeaponRecord(table, r.NextBytes(size, "weapon record"), ownId);
      break;
    }
    case WeaponMessage::Update: {
      const uint16_t valueB = r.U16(0, "value B");
      const uint16_t valueA = r.U16(2, "value A");
      const uint8_t byte = r.U8(4, "update byte");
      // The records name a weapon by its second word: the one in hand.
      // With nothing in hand no record is changed.
      if (qm_Role1) UpdateWeaponRecord(table, qm_Role1->Equip[5].Word, valueA, valueB, byte);
      break;
    }
    case WeaponMessage::Removed:
      RemoveWeaponRecord(table, r.U16(0, "weapon word"));
      break;
  }
}

}  // namespace

// 74, 75: the cultivated weapons: one received, or the server's list.
void OnAttributeWeapons(uint8_t sub, const std::string& rest) {
  ReadWeaponMessage(WeaponTable::Cultivated, sub == 74 ? WeaponMessage::Received : WeaponMessage::List, rest,
                    "cultivated weapons (50/74, 75)");
}

// 77: u16 value B, u16 value A (the durability), u8 byte of the cultivated
// weapon in hand.
void OnAttributeWeaponRecord(const std::string& rest) {
  ReadWeaponMessage(WeaponTable::Cultivated, WeaponMessage::Update, rest, "cultivated weapon update (50/77)");
}

// 83: u16 the word of the cultivated weapon removed.
void OnAttributeWeaponRecord83(const std::string& rest) {
  ReadWeaponMessage(WeaponTable::Cultivated, WeaponMessage::Removed, rest, "cultivated weapon removed (50/83)");
}

// 105..108: the same four messages for the attribute weapons.
void OnAttributeWeaponRecords(uint8_t sub, const std::string& rest) {
  static constexpr std::array<WeaponMessage, 4> kKinds = {WeaponMessage::Received, WeaponMessage::List,
                                                          WeaponMessage::Update, WeaponMessage::Removed};
  ReadWeaponMessage(WeaponTable::Attribute, kKinds.at(static_cast<size_t>(sub - 105)), rest,
                    "attribute weapons (50/105..108)");
}
