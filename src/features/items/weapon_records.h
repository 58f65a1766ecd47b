// The two tables of weapons the server keeps records of, filled by its
// messages: the cultivated weapons (CultivatedWeapons, slots 1..4 of
// 24-byte records; 1..2 the own character's, 3..4 other characters') and
// the attribute weapons (AncientWeaponRecords, slots 1..40 of 25-byte
// records; 1..20 own, 21..40 others').
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "world/weapon_record.h"

// The size of one record of the table.
size_t WeaponRecordSize(WeaponTable table);

// The record of slot `slot` (cultivated 1..4, attribute 1..40); null for a
// slot outside the table.
const WeaponRecord* WeaponRecordAt(WeaponTable table, int slot);

// A weapon received: the record goes into the first free slot of the own
// range; false when none was free (nothing is stored). A record of another
// size raises TFieldError.
bool ReceiveWeaponRecord(WeaponTable table, std::string_view record);

// One record of the server's list: it replaces the slot of its owner's
// range (own when the owner is ownId; without an own id every record is
// another's) that holds the same weapon word, or else takes that range's
// first free slot; false when it found no slot.
bool ListWeaponRecord(WeaponTable table, std::string_view record, std::optional<uint32_t> ownId);

// The update of the weapon word: the first slot of the table holding it
// gets value A (its durability), value B and the byte; false when none
// holds it (word 0, a free slot, never matches).
bool UpdateWeaponRecord(WeaponTable table, uint16_t word, uint16_t valueA, uint16_t valueB, uint8_t byte);

// The first slot holding the weapon word is emptied; false when none does.
bool RemoveWeaponRecord(WeaponTable table, uint16_t word);

// The own weapon in hand (item id and second word) is one of the own
// attribute weapons (slots 1..20 hold both). Nothing in hand (word 0)
// never matches a free slot.
bool OwnAttributeWeaponHeld(uint16_t itemId, uint16_t word);

// The own weapon in hand (its second word) is one of the own cultivated
// weapons (slots 1..2). Word 0 never matches.
bool OwnCultivatedWeaponHeld(uint16_t word);

// Whether one of the own weapons of the table (cultivated records 1 and 2,
// attribute records 1..20) with the word has n among its two attribute
// kinds: kinds 1..4 are the extra battle commands the weapon offers.
bool OwnWeaponOffersCommand(WeaponTable table, uint16_t word, uint8_t n);
