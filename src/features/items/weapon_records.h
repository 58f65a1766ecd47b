// The two tables of weapons the server keeps records of, filled by its
// messages: the cultivated weapons (CultivatedWeapons, slots 1..4 of
// 24-byte records; 1..2 the own character's, 3..4 other characters') and
// the attribute weapons (AncientWeaponRecords, slots 1..40 of 25-byte
// records; 1..20 own, 21..40 others'). A record's first word names the
// weapon (0: a free slot); its second field is the owner's character id.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class WeaponTable : uint8_t { Cultivated, Attribute };

// The size of one record of the table.
size_t WeaponRecordSize(WeaponTable table);

// A weapon received: the record goes into the first free slot of the own
// range; false when none was free (nothing is stored). A record of another
// size raises TFieldError.
bool ReceiveWeaponRecord(WeaponTable table, std::string_view record);

// One record of the server's list: it replaces the slot of its owner's
// range (own when the owner is ownId; without an own id every record is
// another's) that holds the same weapon word, or else takes that range's
// first free slot; false when it found no slot.
bool ListWeaponRecord(WeaponTable table, std::string_view record, std::optional<uint32_t> ownId);

// The attribute setting of the weapon word: the first slot of the table
// holding it gets the two values and the attribute byte; false when none
// holds it (word 0, a free slot, never matches).
bool SetWeaponAttributes(WeaponTable table, uint16_t word, uint16_t valueA, uint16_t valueB, uint8_t attribute);

// The first slot holding the weapon word is emptied; false when none does.
bool RemoveWeaponRecord(WeaponTable table, uint16_t word);

struct TWeaponAttrRec;

// The record of slot `slot` (cultivated 1..4, attribute 1..40) as the item
// description and the item rules read it: the weapon word, the two
// attribute pairs, the martial skill, the name index (cultivated only), the
// flags, durability, full durability and base strength. False for a slot
// outside the table (the record is left unchanged).
bool WeaponAttrView(WeaponTable table, int slot, TWeaponAttrRec& out);

// The own weapon in hand (item id and second word) is one of the own
// attribute weapons (slots 1..20 hold both). Nothing in hand (word 0)
// never matches a free slot.
bool OwnAttributeWeaponHeld(uint16_t itemId, uint16_t word);

// The own weapon in hand (its second word) is one of the own cultivated
// weapons (slots 1..2). Word 0 never matches.
bool OwnCultivatedWeaponHeld(uint16_t word);
