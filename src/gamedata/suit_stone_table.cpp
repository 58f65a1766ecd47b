/*
 * Keeps two fixed tables of raw records, gems from the data file and sockets from the server, each
 * with a count and positions that start at 1. The accessors decode fields straight from the record
 * bytes. LoadSuitStones passes the file to ReadSuitStones, which empties both tables, so socket
 * records stored before a load are gone after it. StoreSocketRecord then fills the socket table
 * one record at a time, and the finders scan up to the counts.
 */
#include "gamedata/suit_stone_table.h"

#include <algorithm>
#include <stdexcept>

#include "gamedata/byte_field.h"
#include "gamedata/data_file.h"
#include "platform/paths.h"

namespace gamedata {

const std::array<std::string_view, 5> SuitStoneBonusNames = {"攻加", "防加", "闪避加", "反击加", "爆击加"};

std::array<SuitStoneRec, kSuitStoneCapacity + 1> SuitStoneRecords;
std::uint16_t SuitStoneCount = 0;
std::array<SocketRec, kSocketCapacity + 1> SocketRecords;
std::uint16_t SocketCount = 0;

namespace {
void CheckLevel(int level) {
  if (level < 1 || level > 15) throw std::out_of_range("invalid index");
}
}  // namespace

std::uint16_t SuitStoneRec::ItemId() const { return GetU16(bytes, 0); }
std::uint8_t SuitStoneRec::SocketNumber() const { return GetU8(bytes, 2); }
std::uint8_t SuitStoneRec::BonusKind() const { return GetU8(bytes, 3); }
std::uint8_t SuitStoneRec::LevelBase() const { return GetU8(bytes, 4); }
std::uint32_t SuitStoneRec::Bonus(int level) const {
  CheckLevel(level);
  // Level 1 lies at offset 5 and level 15 at 61, whose four bytes end exactly at the 65-byte
  // record's end.
  return GetU32(bytes, 5 + 4 * (level - 1));
}
void SuitStoneRec::SetItemId(std::uint16_t id) { PutU16(bytes, 0, id); }
void SuitStoneRec::SetSocketNumber(std::uint8_t n) { PutU8(bytes, 2, n); }
void SuitStoneRec::SetBonusKind(std::uint8_t k) { PutU8(bytes, 3, k); }
void SuitStoneRec::SetLevelBase(std::uint8_t b) { PutU8(bytes, 4, b); }
void SuitStoneRec::SetBonus(int level, std::uint32_t v) {
  CheckLevel(level);
  PutU32(bytes, 5 + 4 * (level - 1), v);
}

std::uint16_t SocketRec::Key() const { return GetU16(bytes, 0); }
std::uint16_t SocketRec::Value() const { return GetU16(bytes, 3); }
std::uint8_t SocketRec::SocketCount() const { return GetU8(bytes, 5); }
std::uint8_t SocketRec::SocketKind(int s) const {
  if (s < 1 || s > 5) throw std::out_of_range("invalid index");
  return GetU8(bytes, 10 + 4 * (s - 1));
}

void ReadSuitStones(std::span<const std::uint8_t> file) {
  SuitStoneCount = 0;
  std::fill(SuitStoneRecords.begin(), SuitStoneRecords.end(), SuitStoneRec{});
  SocketCount = 0;
  std::fill(SocketRecords.begin(), SocketRecords.end(), SocketRec{});
  // The division drops an incomplete last record: 200 bytes give 3 records and the last 5 bytes
  // are ignored.
  std::size_t n = file.size() / kSuitStoneRecordSize;
  for (std::size_t i = 0; i < n && i < kSuitStoneCapacity; ++i) {
    SuitStoneRec& r = SuitStoneRecords[i + 1];
    std::copy_n(file.begin() + i * kSuitStoneRecordSize, kSuitStoneRecordSize, r.bytes.begin());
    // The record is copied before this test, so the bytes of the ending record stay at position
    // SuitStoneCount + 1, outside the counted range.
    if (r.ItemId() == 0) break;
    ++SuitStoneCount;
  }
}

void LoadSuitStones() {
  std::string path = platform::ProgramPath("Dat\\SuitStone.dat");
  auto bytes = ReadDataFile(path);
  // A missing file becomes an empty span, so the tables are still cleared.
  ReadSuitStones(bytes ? std::span<const std::uint8_t>(*bytes) : std::span<const std::uint8_t>());
}

int FindSuitStone(std::uint16_t itemId) {
  for (int i = 1; i <= SuitStoneCount; ++i)
    if (SuitStoneRecords[i].ItemId() == itemId) return i;
  return -1;
}

int FindSuitStoneEntry(std::uint16_t equipmentId) {
  for (int i = 1; i <= SocketCount; ++i)
    if (SocketRecords[i].Key() == equipmentId) return i;
  return -1;
}

void StoreSocketRecord(std::span<const std::uint8_t> record) {
  if (record.size() != kSocketRecordSize) throw std::invalid_argument("socket record size");
  SocketRec rec;
  std::copy(record.begin(), record.end(), rec.bytes.begin());
  int at = FindSuitStoneEntry(rec.Key());
  if (at < 0) {
    if (SocketCount >= kSocketCapacity) throw std::length_error("socket table full");
    // The count is raised first because positions start at 1: the first record goes to 1 and the
    // last to 500, the final element of the array.
    at = ++SocketCount;
  }
  SocketRecords[at] = rec;
}

}  // namespace gamedata
