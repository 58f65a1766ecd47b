/*
 * Loads the item files into one fixed table of raw records and answers lookups by id and by name.
 * LoadItemTable reads the files and hands them to LoadItemRecords, which copies the records,
 * unscrambles them in place and appends the built-in ones. It does not fill the id index:
 * FillItemIdIndex has to run after it, and until then the id lookups give the old positions, or 0
 * at first. The accessors decode a field from the bytes at each call, so a record has to be
 * unscrambled before they mean anything.
 */
#include "gamedata/item_table.h"

#include <algorithm>
#include <stdexcept>

#include "gamedata/byte_field.h"
#include "gamedata/data_file.h"
#include "gamedata/file_keys.h"
#include "gamedata/suit_stone_table.h"
#include "platform/paths.h"

namespace gamedata {

platform::ZeroPageArray<ItemDataRec, kItemCapacity + 1> ItemRecords;
std::uint16_t ItemCount = 0;
std::array<std::uint16_t, 65536> ItemIdIndex{};

namespace {

constexpr std::size_t kItemNameAt = 0, kItemNameCap = 64;
constexpr std::size_t kIdAt = 130, kKindAt = 133, kEffectAt = 134;
constexpr std::size_t kWeightAt = 183, kPictureAt = 184;
constexpr std::size_t kFemaleAt = 186, kCodeCap = 6;
constexpr std::size_t kDescAt = 193, kDescCap = 255;
constexpr std::size_t kPicNameAt = 450, kPicNameCap = 5;
constexpr std::size_t kMaleAt = 460;
constexpr std::size_t kExchangeIdAt = 472, kExchangeQuantityAt = 502;

// Without this check k = 15 would read its id at 472 + 30 = 502, where the quantities begin.
void CheckExchangeTarget(int k) {
  if (k < 0 || k >= ItemDataRec::kExchangeTargets) throw std::out_of_range("invalid index");
}

const char* const kItemFiles[] = {"Dat\\Item3.dat", "Dat\\Item4.dat"};

}  // namespace

std::uint8_t ItemDataRec::U8(std::size_t o) const { return GetU8(bytes, o); }
std::uint16_t ItemDataRec::U16(std::size_t o) const { return GetU16(bytes, o); }
std::uint32_t ItemDataRec::U32(std::size_t o) const { return GetU32(bytes, o); }
void ItemDataRec::SetU8(std::size_t o, std::uint8_t v) { PutU8(bytes, o, v); }
void ItemDataRec::SetU16(std::size_t o, std::uint16_t v) { PutU16(bytes, o, v); }
void ItemDataRec::SetU32(std::size_t o, std::uint32_t v) { PutU32(bytes, o, v); }

std::string ItemDataRec::Name() const { return GetShortString(bytes, kItemNameAt, kItemNameCap); }
std::uint16_t ItemDataRec::ItemId() const { return U16(kIdAt); }
std::uint8_t ItemDataRec::Kind() const { return U8(kKindAt); }
std::uint32_t ItemDataRec::EffectCode(int k) const {
  if (k < 0 || k > 2) throw std::out_of_range("invalid index");
  return U32(kEffectAt + 8 * k);
}
std::uint32_t ItemDataRec::EffectAmount(int k) const {
  if (k < 0 || k > 2) throw std::out_of_range("invalid index");
  return U32(kEffectAt + 4 + 8 * k);
}
std::uint8_t ItemDataRec::Weight() const { return U8(kWeightAt); }
std::uint16_t ItemDataRec::PictureNumber() const { return U16(kPictureAt); }
std::string ItemDataRec::FemalePicCode() const { return GetShortString(bytes, kFemaleAt, kCodeCap); }
std::string ItemDataRec::Description() const { return GetShortString(bytes, kDescAt, kDescCap); }
std::string ItemDataRec::PictureName() const { return GetShortString(bytes, kPicNameAt, kPicNameCap); }
std::string ItemDataRec::MalePicCode() const { return GetShortString(bytes, kMaleAt, kCodeCap); }
std::uint16_t ItemDataRec::ExchangeTargetId(int k) const {
  CheckExchangeTarget(k);
  return U16(kExchangeIdAt + 2 * static_cast<std::size_t>(k));
}
std::uint8_t ItemDataRec::ExchangeTargetQuantity(int k) const {
  CheckExchangeTarget(k);
  return U8(kExchangeQuantityAt + static_cast<std::size_t>(k));
}

void ItemDataRec::SetName(std::string_view t) { PutShortString(bytes, kItemNameAt, kItemNameCap, t); }
void ItemDataRec::SetItemId(std::uint16_t id) { SetU16(kIdAt, id); }
void ItemDataRec::SetKind(std::uint8_t kind) { SetU8(kKindAt, kind); }
void ItemDataRec::SetEffect(int k, std::uint32_t code, std::uint32_t amount) {
  if (k < 0 || k > 2) throw std::out_of_range("invalid index");
  SetU32(kEffectAt + 8 * k, code);
  SetU32(kEffectAt + 4 + 8 * k, amount);
}
void ItemDataRec::SetWeight(std::uint8_t w) { SetU8(kWeightAt, w); }
void ItemDataRec::SetPictureNumber(std::uint16_t n) { SetU16(kPictureAt, n); }
void ItemDataRec::SetFemalePicCode(std::string_view c) { PutShortString(bytes, kFemaleAt, kCodeCap, c); }
void ItemDataRec::SetDescription(std::string_view t) { PutShortString(bytes, kDescAt, kDescCap, t); }
void ItemDataRec::SetPictureName(std::string_view n) { PutShortString(bytes, kPicNameAt, kPicNameCap, n); }
void ItemDataRec::SetMalePicCode(std::string_view c) { PutShortString(bytes, kMaleAt, kCodeCap, c); }
void ItemDataRec::SetExchangeTarget(int k, std::uint16_t id, std::uint8_t quantity) {
  CheckExchangeTarget(k);
  SetU16(kExchangeIdAt + 2 * static_cast<std::size_t>(k), id);
  SetU8(kExchangeQuantityAt + static_cast<std::size_t>(k), quantity);
}

// Works as its own inverse because reversing and XOR both undo themselves and the areas touched do
// not overlap. The length bytes 0 and 193 stay as they are. A four-byte name, for example, moves
// from bytes 1..4 to bytes 17..20 and back.
void ScrambleItemRecord(ItemDataRec& rec) {
  auto b = rec.Bytes();
  // The name area after the length byte (bytes 1..20), reversed.
  std::reverse(b.begin() + 1, b.begin() + 21);
  // Bytes 1..254 of the description (record bytes 194..447), reversed.
  std::reverse(b.begin() + kDescAt + 1, b.begin() + kDescAt + 255);
  XorU16(b, kIdAt, keys::kItemId);
  XorU8(b, kKindAt, keys::kItemKind);
  // The six words are the three code and amount pairs in turn: effect k uses keys 2k and 2k + 1.
  for (int i = 0; i < 6; ++i) XorU32(b, kEffectAt + 4 * i, keys::kItemEffect[i]);
  XorU8(b, 162, keys::kItemByte162);
  XorU8(b, 163, keys::kItemByte163);
  XorU8(b, 173, keys::kItemByte173);
  XorU32(b, 179, keys::kItemU32At179);
  XorU8(b, kWeightAt, keys::kItemWeight);
  XorU16(b, kPictureAt, keys::kItemPicture);
}

void UnscrambleItemRecord(ItemDataRec& rec) {
  ScrambleItemRecord(rec);
  // The id is readable only after the call above. Scrambling the record again does not undo this
  // change, so byte 176 then keeps the 4.
  if (rec.ItemId() == 58276) rec.SetU8(176, 4);
}

// May run only once per load, since a second pass would scramble the records again. Record 0 is
// left out and keeps its file form.
void UnscrambleItemRecords() {
  for (std::size_t i = 1; i <= ItemCount; ++i) UnscrambleItemRecord(ItemRecords[i]);
}

std::array<ItemDataRec, kItemBuiltInCount> BuiltInItemRecords() {
  struct BuiltIn {
    const char* name;
    std::uint16_t id;
    std::uint8_t kind, b162, b172, b173, b176;
    std::uint32_t u179;
    std::uint8_t weight;
    std::uint16_t picture;
    const char* description;
    const char* pictureName;
  };
  static const BuiltIn kBuiltIns[kItemBuiltInCount] = {
      {"江湖追杀令", 48036, 38, 0, 0, 30, 10, 1, 1, 40006, "使用後可以直接飞到所欲追杀对象之身边(限定场景)", "gd071"},
      {"幸运宝戒", 23052, 13, 8, 200, 200, 1, 1, 1, 23018, "装备後进行打宝，得到的宝物会得到2倍", "g1743"},
      {"玄穹代币", 63057, 46, 0, 200, 200, 4, 0, 1, 36003, "玄穹代币", ""},
  };
  // Starts from zeroed records, so every byte not set below, such as the effects and the exchange
  // targets, is 0.
  std::array<ItemDataRec, kItemBuiltInCount> recs{};
  for (std::size_t i = 0; i < kItemBuiltInCount; ++i) {
    const BuiltIn& s = kBuiltIns[i];
    ItemDataRec& r = recs[i];
    r.SetName(s.name);
    r.SetItemId(s.id);
    r.SetKind(s.kind);
    r.SetU8(162, s.b162);
    r.SetU8(172, s.b172);
    r.SetU8(173, s.b173);
    r.SetU8(176, s.b176);
    r.SetU32(179, s.u179);
    r.SetWeight(s.weight);
    r.SetPictureNumber(s.picture);
    r.SetDescription(s.description);
    if (*s.pictureName) r.SetPictureName(s.pictureName);
  }
  return recs;
}

void LoadItemRecords(std::span<const std::vector<std::uint8_t>> files) {
  // The empty table without writing its 17 MB: only the pages the records
  // below land on are touched.
  static_assert(sizeof(ItemDataRec) == kItemRecordSize);
  ItemRecords.Clear();
  ItemCount = 0;
  // Records read so far, position 0 included. The last kItemBuiltInCount
  // positions stay free for the built-in records.
  std::size_t read = 0;
  // This is 29998, so files fill positions 0..29997 at most and the built-in records still fit at
  // 29998..30000.
  constexpr std::size_t kMaxRead = kItemCapacity + 1 - kItemBuiltInCount;
  // The records fill the table from its start: their pages mapped in at once.
  std::size_t records = 0;
  // The division drops an incomplete record at the end of a file.
  for (const auto& bytes : files) records += bytes.size() / kItemRecordSize;
  platform::PrefaultBlock(ItemRecords.data(), std::min(records, kMaxRead) * kItemRecordSize);
  for (const auto& bytes : files) {
    std::size_t n = bytes.size() / kItemRecordSize;
    // read runs on across the files, so only the first record of the first non-empty file lands on
    // position 0; the next file continues right behind the last record.
    for (std::size_t i = 0; i < n && read < kMaxRead; ++i, ++read)
      std::copy_n(bytes.begin() + i * kItemRecordSize, kItemRecordSize, ItemRecords[read].bytes.begin());
  }
  // The table has been cleared by now, so a caller that catches this is left with an empty one,
  // not the previous content.
  if (read == 0) throw GameDataError(std::string(kItemFiles[0]) + " Not Found");
  // Position 0 is not counted: five records read give ItemCount 4, and the built-in ones then take
  // positions 5, 6 and 7.
  ItemCount = static_cast<std::uint16_t>(read - 1);
  // Has to come before the append, because the built-in records are made in plain form and would
  // be scrambled by it.
  UnscrambleItemRecords();
  for (const ItemDataRec& r : BuiltInItemRecords()) ItemRecords[++ItemCount] = r;
}

// A missing file is tolerated but one that exists and cannot be read throws. With both missing,
// the error comes from LoadItemRecords, which finds no record.
void LoadItemTable() {
  std::vector<std::vector<std::uint8_t>> files;
  for (const char* name : kItemFiles) {
    std::string path = platform::ProgramPath(name);
    if (!platform::FileExists(path)) continue;  // a missing file is skipped
    auto bytes = ReadDataFile(path);
    if (!bytes) throw GameDataError(std::string(name) + " read error");
    files.push_back(std::move(*bytes));
  }
  LoadItemRecords(files);
  LoadSuitStones();
}

void FillItemIdIndex() {
  ItemIdIndex.fill(0);
  for (std::size_t i = 1; i <= ItemCount; ++i) {
    const ItemDataRec& r = ItemRecords[i];
    std::uint16_t id = r.ItemId();
    // Byte 0 is the length of the name. If an id is at 7 with a name, at 9 without and at 12 with
    // one, the index goes 7, 7, 12. Built-in records stand last and have names, so they win over
    // file records with the same id.
    if (ItemIdIndex[id] == 0 || r.bytes[0] != 0) ItemIdIndex[id] = static_cast<std::uint16_t>(i);
  }
}

// Needs no range check, as the index has an entry for each 16-bit id.
std::uint16_t ItemIndexOfId(std::uint16_t id) { return ItemIdIndex[id]; }

const ItemDataRec& ItemRecordOfId(std::uint16_t id, std::uint16_t& position) {
  position = ItemIdIndex[id];
  // The index can hold up to 65535 but the table ends at 30000. position is already set when this
  // throws.
  if (position > kItemCapacity) throw std::out_of_range("range check error");
  return ItemRecords[position];
}

std::string ItemNameOfId(std::uint16_t id) {
  // An unknown id would otherwise give the name bytes of record 0, which is still scrambled.
  if (ItemIndexOfId(id) == 0) return std::string();
  return ItemRecordOfId(id).Name();
}

const ItemDataRec& ItemRecordOfId(std::uint16_t id) {
  std::uint16_t position;
  return ItemRecordOfId(id, position);
}

// Searches from the end so that the last of several equal names is found, and stops before 0, so
// the unsigned i cannot wrap. Each step builds a string from the record, which makes a miss cost a
// pass over the whole table.
std::uint16_t ItemIndexOfName(std::string_view name) {
  for (std::size_t i = ItemCount; i >= 1; --i)
    if (ItemRecords[i].Name() == name) return static_cast<std::uint16_t>(i);
  return 0;
}

}  // namespace gamedata
