// The NPC table: one 237-byte NpcRecord per NPC number, read at start-up from
// Dat\Npc3.Dat with the additions and replacements of Dat\Npc4.Dat merged in,
// and the 65,536-entry index from NPC number to table position.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/zeroblock.h"

namespace gamedata {

inline constexpr std::size_t kNpcRecordSize = 237;
// Highest position of the table; positions 0..kNpcCapacity exist.
inline constexpr std::size_t kNpcCapacity = 10000;

// One NPC record, kept as its file bytes.
struct NpcRecord {
  std::array<std::uint8_t, kNpcRecordSize> bytes{};

  std::span<const std::uint8_t> Bytes() const { return bytes; }
  std::span<std::uint8_t> Bytes() { return bytes; }

  std::uint8_t U8(std::size_t offset) const;
  std::uint16_t U16(std::size_t offset) const;
  std::uint32_t U32(std::size_t offset) const;
  std::int32_t I32(std::size_t offset) const;
  void SetU8(std::size_t offset, std::uint8_t v);
  void SetU16(std::size_t offset, std::uint16_t v);
  void SetU32(std::size_t offset, std::uint32_t v);

  std::uint16_t Id() const;              // offset 0
  std::string Name() const;              // offset 2, up to 20 bytes
  std::uint16_t Portrait() const;        // offset 23; picture "s" + number, 0 = none
  std::uint16_t Figure() const;          // offset 25
  std::uint8_t SchoolCode() const;       // offset 82
  std::int16_t Alignment() const;        // offset 83

  void SetId(std::uint16_t id);
  void SetName(std::string_view name);
  void SetPortrait(std::uint16_t number);
  void SetFigure(std::uint16_t figure);
  void SetSchoolCode(std::uint8_t code);
  void SetAlignment(std::int16_t value);
};

// ---- the tables (read-only after start-up) -------------------------------
// Position 0 holds the file's leading record, which is no NPC.
// Both in pages of their own, taken on first use.
extern platform::ZeroPageArray<NpcRecord, kNpcCapacity + 1> NpcTable;
extern std::uint16_t NpcCount;
extern platform::ZeroPageArray<NpcRecord, kNpcCapacity + 1> Npc4Table;
extern std::uint16_t Npc4Count;
// NPC number -> position in NpcTable; 0 = no record.
extern std::array<std::uint16_t, 65536> NpcIndex;

// Which 0: both files, merged (the start-up call); 1: Dat\Npc3.Dat only into
// NpcTable; 2: Dat\Npc4.Dat only into Npc4Table, names without their first
// character. A missing or unreadable file is reported in a message box.
void LoadNpcTable(std::uint8_t which);
// Reads one file's contents into NpcTable (Which 0, 1) or Npc4Table (Which
// 2) and restores its data records: the leading record goes to position 0,
// records past the table's capacity are ignored, an empty file gives count 0.
void ReadNpcFile(std::uint8_t which, std::span<const std::uint8_t> bytes);
// Restores the data records of NpcTable (Which 0, 1) or Npc4Table (Which 2).
void UnscrambleNpcRecords(std::uint8_t which);
// The field scrambling of one record (its own inverse).
void ScrambleNpcRecord(NpcRecord& rec);
// Drops the first character of every name of Npc4Table.
void StripNpc4Names();
// Merges Npc4Table into NpcTable by Id.
void MergeNpcTables();
// Fills NpcIndex from positions 1..NpcCount (a later record wins).
void FillNpcIndex();
// Position of the record with that Id in NpcTable, 0 when none.
std::int16_t FindNpcRecord(std::uint16_t id);

}  // namespace gamedata
