/*
 * Loads NPC records from two data files into fixed tables, undoes their scrambling, merges the
 * second table into the first and finds records by Id. LoadNpcTable(0) drives the chain: LoadOne
 * reads a file, ReadNpcFile copies and unscrambles it, StripNpc4Names shortens the second table's
 * names, and MergeNpcTables folds them in. The tables and counts are shared globals with data at
 * positions 1 to count. The merge and FindNpcRecord rely on ascending Id order in NpcTable.
 * FillNpcIndex has to run after the merge, which moves positions.
 */
#include "gamedata/npc_table.h"

#include <algorithm>

#include "gamedata/byte_field.h"
#include "gamedata/data_file.h"
#include "gamedata/file_keys.h"
#include "platform/dialog.h"
#include "platform/paths.h"

namespace gamedata {

platform::ZeroPageArray<NpcRecord, kNpcCapacity + 1> NpcTable;
std::uint16_t NpcCount = 0;
platform::ZeroPageArray<NpcRecord, kNpcCapacity + 1> Npc4Table;
std::uint16_t Npc4Count = 0;
std::array<std::uint16_t, 65536> NpcIndex{};

namespace {
// The length byte is at 2 and the text at 3 to 22, so a full name ends just before Portrait at 23.
constexpr std::size_t kNpcNameAt = 2, kNpcNameCap = 20;
}  // namespace

std::uint8_t NpcRecord::U8(std::size_t o) const { return GetU8(bytes, o); }
std::uint16_t NpcRecord::U16(std::size_t o) const { return GetU16(bytes, o); }
std::uint32_t NpcRecord::U32(std::size_t o) const { return GetU32(bytes, o); }
std::int32_t NpcRecord::I32(std::size_t o) const { return GetI32(bytes, o); }
void NpcRecord::SetU8(std::size_t o, std::uint8_t v) { PutU8(bytes, o, v); }
void NpcRecord::SetU16(std::size_t o, std::uint16_t v) { PutU16(bytes, o, v); }
void NpcRecord::SetU32(std::size_t o, std::uint32_t v) { PutU32(bytes, o, v); }

std::uint16_t NpcRecord::Id() const { return U16(0); }
std::string NpcRecord::Name() const { return GetShortString(bytes, kNpcNameAt, kNpcNameCap); }
std::uint16_t NpcRecord::Portrait() const { return U16(23); }
std::uint16_t NpcRecord::Figure() const { return U16(25); }
std::uint8_t NpcRecord::SchoolCode() const { return U8(82); }
std::int16_t NpcRecord::Alignment() const { return GetI16(bytes, 83); }
void NpcRecord::SetId(std::uint16_t id) { SetU16(0, id); }
void NpcRecord::SetName(std::string_view name) { PutShortString(bytes, kNpcNameAt, kNpcNameCap, name); }
void NpcRecord::SetPortrait(std::uint16_t n) { SetU16(23, n); }
void NpcRecord::SetFigure(std::uint16_t f) { SetU16(25, f); }
void NpcRecord::SetSchoolCode(std::uint8_t c) { SetU8(82, c); }
void NpcRecord::SetAlignment(std::int16_t v) { SetU16(83, static_cast<std::uint16_t>(v)); }

// The reversal covers the whole 20-byte text field whatever the length byte says, and no two
// changed fields overlap, so a second call restores the record.
void ScrambleNpcRecord(NpcRecord& rec) {
  auto b = rec.Bytes();
  std::reverse(b.begin() + 3, b.begin() + 23);
  XorU16(b, 0, keys::kNpcId);
  XorU16(b, 25, keys::kNpcFigure);
  XorU16(b, 27, keys::kNpcAt27);
  XorU32(b, 29, keys::kNpcAt29);
  XorU16(b, 33, keys::kNpcAt33);
  XorU16(b, 35, keys::kNpcAt35);
  XorU32(b, 37, keys::kNpcAt37);
  XorU16(b, 41, keys::kNpcAt41);
  XorU32(b, 43, keys::kNpcAt43);
  for (int i = 0; i < 7; ++i) XorU8(b, 47 + i, keys::kNpcBytes47[i]);
  XorU32(b, 65, keys::kNpcAt65);
  XorU32(b, 69, keys::kNpcAt69);
  XorU32(b, 73, keys::kNpcAt73);
  XorU8(b, 82, keys::kNpcSchool);
  for (int k = 0; k < 15; ++k) {
    XorU16(b, 93 + 2 * k, keys::kNpcWords93);
    XorU16(b, 123 + 4 * k, keys::kNpcLow123);
    XorU16(b, 125 + 4 * k, keys::kNpcHigh123);
  }
  // Changes the first two bytes of each five-byte group, from 187-188 to 232-233; the other three
  // stay as stored.
  for (int k = 0; k < 10; ++k) XorU16(b, 187 + 5 * k, keys::kNpcGroups187);
}

void UnscrambleNpcRecords(std::uint8_t which) {
  if (which > 2) return;
  auto& table = which < 2 ? NpcTable : Npc4Table;
  std::uint16_t count = which < 2 ? NpcCount : Npc4Count;
  // Position 0 is left as read. A second run on the same table would scramble it again.
  for (std::size_t i = 1; i <= count; ++i) ScrambleNpcRecord(table[i]);
}

void StripNpc4Names() {
  for (std::size_t i = 1; i <= Npc4Count; ++i) {
    auto b = Npc4Table[i].Bytes();
    std::size_t len = std::min<std::size_t>(b[kNpcNameAt], kNpcNameCap);
    if (len == 0) {
      b[kNpcNameAt] = 0;
      continue;
    }
    // Moves the text down one byte: a length of 5 copies bytes 4 to 7 onto 3 to 6 and becomes 4.
    std::copy(b.begin() + kNpcNameAt + 2, b.begin() + kNpcNameAt + 1 + len, b.begin() + kNpcNameAt + 1);
    b[kNpcNameAt] = static_cast<std::uint8_t>(len - 1);
  }
}

// For each Npc4Table record the walk stops at an equal Id (replace), a larger one (insert) or just
// past the end (append). With Ids 5 and 9 present, Id 7 stops at position 2, 9 moves to 3 and
// NpcCount becomes 3.
void MergeNpcTables() {
  for (std::size_t bi = 1; bi <= Npc4Count; ++bi) {
    const NpcRecord& rec = Npc4Table[bi];
    std::uint16_t id = rec.Id();
    for (std::size_t j = 1; j <= kNpcCapacity; ++j) {
      if (j > NpcCount) {  // beyond the last record: append
        NpcTable[j] = rec;
        ++NpcCount;
        break;
      }
      std::uint16_t here = NpcTable[j].Id();
      if (here == id) {
        NpcTable[j] = rec;
        break;
      }
      if (here > id) {
        // Insert before position j; a full table has no room and keeps its records.
        if (NpcCount >= kNpcCapacity) break;
        // Copies from the back because the ranges overlap; the room check keeps the last write
        // within position kNpcCapacity.
        std::copy_backward(NpcTable.begin() + j, NpcTable.begin() + NpcCount + 1, NpcTable.begin() + NpcCount + 2);
        NpcTable[j] = rec;
        ++NpcCount;
        break;
      }
    }
  }
}

void ReadNpcFile(std::uint8_t which, std::span<const std::uint8_t> bytes) {
  auto& table = which == 2 ? Npc4Table : NpcTable;
  std::uint16_t& count = which == 2 ? Npc4Count : NpcCount;
  // Counts whole records only: 711 bytes give n = 3 and a count of 2, as position 0 is not
  // counted.
  std::size_t n = std::min(bytes.size() / kNpcRecordSize, kNpcCapacity + 1);
  for (std::size_t i = 0; i < n; ++i)
    std::copy_n(bytes.begin() + i * kNpcRecordSize, kNpcRecordSize, table[i].bytes.begin());
  count = static_cast<std::uint16_t>(n == 0 ? 0 : n - 1);
  UnscrambleNpcRecords(which == 2 ? 2 : 1);
}

namespace {

// If the file is missing or unreadable, the table and its count stay as they were.
void LoadOne(std::uint8_t which) {
  const std::string digit = which == 2 ? "4" : "3";
  const std::string file = "Npc" + digit + ".Dat";
  std::string path = platform::ProgramPath("Dat\\" + file);
  if (!platform::FileExists(path)) {
    path = platform::ResolvePath(".", file);
    if (!platform::FileExists(path)) {
      platform::ShowMessageDialog(file + "档不存在");
      return;
    }
  }
  auto bytes = ReadDataFile(path);
  if (!bytes)
    platform::ShowMessageDialog(file + "读档错误");
  else
    ReadNpcFile(which, *bytes);
}

}  // namespace

void LoadNpcTable(std::uint8_t which) {
  LoadOne(which == 2 ? 2 : 1);
  if (which == 2) StripNpc4Names();
  if (which == 0) {
    LoadNpcTable(2);
    MergeNpcTables();
  }
}

void FillNpcIndex() {
  NpcIndex.fill(0);
  for (std::size_t i = 1; i <= NpcCount; ++i) NpcIndex[NpcTable[i].Id()] = static_cast<std::uint16_t>(i);
}

// Halves the range while it spans 14 or more, then scans the rest. With 100 records and a match at
// position 95, the range goes 0-100, 51-100, 76-100, 89-100 and is then scanned. A match at
// position 0 returns 0, the same as none.
std::int16_t FindNpcRecord(std::uint16_t id) {
  int low = 0, high = NpcCount;
  int rounds = NpcCount + 1;
  while (high - low >= 14 && rounds-- > 0) {
    int mid = low + (high - low) / 2;
    std::uint16_t here = NpcTable[mid].Id();
    if (id > here)
      low = mid + 1;
    else if (id < here)
      high = mid - 1;
    else
      return static_cast<std::int16_t>(mid);
  }
  if (high < low) return 0;
  for (int i = low; i <= high; ++i)
    if (NpcTable[i].Id() == id) return static_cast<std::int16_t>(i);
  return 0;
}

}  // namespace gamedata
