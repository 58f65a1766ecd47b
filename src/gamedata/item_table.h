// The item table: one 566-byte ItemDataRec per item, read at start-up from
// Dat\Item3.dat and Dat\Item4.dat (records stored scrambled), three built-in
// records, and the 65,536-entry index from item id to table position.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zeroblock.h"

namespace gamedata {

inline constexpr std::size_t kItemRecordSize = 566;
// Highest position of the table; positions 0..kItemCapacity exist.
inline constexpr std::size_t kItemCapacity = 30000;
inline constexpr std::size_t kItemBuiltInCount = 3;

// One item record, kept as its file bytes; fields are read and written
// through the accessors (little-endian, bounds-checked).
struct ItemDataRec {
  std::array<std::uint8_t, kItemRecordSize> bytes{};

  std::span<const std::uint8_t> Bytes() const { return bytes; }
  std::span<std::uint8_t> Bytes() { return bytes; }

  std::uint8_t U8(std::size_t offset) const;
  std::uint16_t U16(std::size_t offset) const;
  std::uint32_t U32(std::size_t offset) const;
  void SetU8(std::size_t offset, std::uint8_t v);
  void SetU16(std::size_t offset, std::uint16_t v);
  void SetU32(std::size_t offset, std::uint32_t v);

  std::string Name() const;              // offset 0, up to 64 bytes
  std::uint16_t ItemId() const;          // offset 130
  std::uint8_t Kind() const;             // offset 133
  std::uint32_t EffectCode(int k) const;    // k = 0..2: offsets 134, 142, 150
  std::uint32_t EffectAmount(int k) const;  // k = 0..2: offsets 138, 146, 154
  std::uint8_t Weight() const;           // offset 183
  std::uint16_t PictureNumber() const;   // offset 184
  std::string FemalePicCode() const;     // offset 186, up to 6 characters
  std::string Description() const;      // offset 193, up to 255 bytes
  std::string PictureName() const;       // offset 450, up to 5 characters
  std::string MalePicCode() const;       // offset 460, up to 6 characters
  // The exchange targets of an exchange item (special use 1, value 4):
  // target k = 0..kExchangeTargets - 1 is the item id at 472 + 2k with its
  // quantity at 502 + k; a list ends at its first id 0.
  static constexpr int kExchangeTargets = 15;
  std::uint16_t ExchangeTargetId(int k) const;
  std::uint8_t ExchangeTargetQuantity(int k) const;

  void SetName(std::string_view text);
  void SetItemId(std::uint16_t id);
  void SetKind(std::uint8_t kind);
  void SetEffect(int k, std::uint32_t code, std::uint32_t amount);
  void SetWeight(std::uint8_t weight);
  void SetPictureNumber(std::uint16_t number);
  void SetFemalePicCode(std::string_view code);
  void SetDescription(std::string_view text);
  void SetPictureName(std::string_view name);
  void SetMalePicCode(std::string_view code);
  void SetExchangeTarget(int k, std::uint16_t id, std::uint8_t quantity);
};

// ---- the table (read-only after start-up) --------------------------------
// In pages of its own, taken on first use.
extern platform::ZeroPageArray<ItemDataRec, kItemCapacity + 1> ItemRecords;
// Highest valid position: records 1..ItemCount are items; position 0 is no item.
extern std::uint16_t ItemCount;
// Item id -> position; 0 = unknown id.
extern std::array<std::uint16_t, 65536> ItemIdIndex;

// Reads both item files from the program folder, unscrambles the records,
// appends the built-in records and loads the gem-set table. Throws
// GameDataError when the two files hold no record at all. Records that do not
// fit the table (with room kept for the built-ins) are ignored.
void LoadItemTable();
// Steps of LoadItemTable without the gem sets: reads the records of the given
// file contents, in order, unscrambles them and appends the built-ins.
void LoadItemRecords(std::span<const std::vector<std::uint8_t>> files);
// Fills ItemIdIndex from positions 1..ItemCount: an id takes the first record
// that has it, and then every later record with a non-empty name.
void FillItemIdIndex();

// Restores records 1..ItemCount of ItemRecords in place.
void UnscrambleItemRecords();
// The reversible part of the record scrambling (the same routine stores and
// restores a record).
void ScrambleItemRecord(ItemDataRec& rec);
// Restores one record read from a file (ScrambleItemRecord and the load's
// fix-up of item 58276).
void UnscrambleItemRecord(ItemDataRec& rec);
// The three records the client adds to the table itself.
std::array<ItemDataRec, kItemBuiltInCount> BuiltInItemRecords();

// ItemIdIndex[id].
std::uint16_t ItemIndexOfId(std::uint16_t id);
// The record of the id (record 0 for an unknown id) and its position.
const ItemDataRec& ItemRecordOfId(std::uint16_t id, std::uint16_t& position);
const ItemDataRec& ItemRecordOfId(std::uint16_t id);
// The name of the id's record; empty for an unknown id.
std::string ItemNameOfId(std::uint16_t id);
// The highest position 1..ItemCount whose record name equals name byte for
// byte, or 0.
std::uint16_t ItemIndexOfName(std::string_view name);

}  // namespace gamedata
