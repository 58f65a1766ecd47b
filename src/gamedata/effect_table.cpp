/*
 * Loads effect records as raw byte blocks and gives typed access to fields at fixed offsets. Each
 * record carries four list texts, which ParseLists turns into numeric pairs stored in the tail of
 * the same block. PairCount and Pair read only that tail, so they reflect the texts as of the last
 * ParseLists call. Loading parses every record before the new table replaces the old one.
 */
#include "gamedata/effect_table.h"

#include <algorithm>
#include <stdexcept>

#include "gamedata/byte_field.h"
#include "gamedata/data_file.h"

namespace gamedata {

// ParseEffectList stores a name's position as the key, so inserting or reordering names renumbers
// the effects. Positions must also stay below 128 to survive its 7-bit mask.
const std::array<std::string_view, 31> EffectKeyNames = {
    "null", "NewKuangBaoDan", "SuperKuangBaoDan", "NewTieJiaDan", "SuperTieJiaDan", "AddMaxLife", "AddNowLife",
    "ChangeBody", "AddFightExpRate", "AddPotentRate", "JinGeTieMa", "AstYangZhengQi", "ChangeTrainWuGongState",
    "AddTrainWuGongExp", "ResistCondition", "OddsResistLv", "OddsResistValue", "ReliefDamageValue",
    "ReliefDamageRate", "ReliefDamageMaxValue", "KaiTypeAddDefendValue", "KaiTypeAddAttackValue",
    "Wugon_HuaXueValue", "Wugon_HuaXueRate", "Wugon_HuaneiValue", "Wugon_HuaneiRate", "CheckMaxLife",
    "CheckPlayTime", "CheckPlayTimeLowTo", "ResistConditionWuchangdan", "ResistConditionYulingsan"};

std::unique_ptr<TEffectTBManager> EffectTB;

namespace {

constexpr std::size_t kNameAt = 74, kMessageAt = 396, kParsedAt = 1681;
// The last three lists lie 256 bytes apart, and the fourth ends at 1425 + 256 = 1681, where the
// parsed area begins.
constexpr std::size_t kListAt[kEffectListCount] = {652, 913, 1169, 1425};
constexpr std::size_t kTextCap = 255;
// The four counts come first, so pairs start at 1681 + 16 = 1697. The 4 * 8 pairs of 8 bytes end
// at 1953, within the 1957-byte record.
constexpr std::size_t kPairsAt = kParsedAt + 4 * kEffectListCount;

void CheckList(int list) {
  if (list < 0 || list >= kEffectListCount) throw std::out_of_range("invalid index");
}

// The k-th field (1-based) of text cut at sep; empty when there is none.
std::string_view Field(std::string_view text, char sep, int k) {
  for (int i = 1; i < k; ++i) {
    std::size_t at = text.find(sep);
    if (at == std::string_view::npos) return {};
    text.remove_prefix(at + 1);
  }
  return text.substr(0, text.find(sep));
}

// A decimal number, 0 when the text is not one.
std::int32_t DecimalOrZero(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  bool neg = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    neg = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return 0;
  std::int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
    // Checking after every digit keeps v far from 64-bit overflow. The bound is one above the
    // largest positive value so that -2147483648 still passes; the positive case is refused after
    // the sign is applied.
    if (v > 2147483648LL) return 0;
  }
  if (neg) v = -v;
  if (v > 2147483647LL) return 0;
  return static_cast<std::int32_t>(v);
}

}  // namespace

// "AddMaxLife:500;AddNowLife:20" gives {5, 500} and {6, 20}. Names must match exactly, including
// case and spaces; an unknown one keeps its pair under key 0, the number of "null". A missing or
// malformed value becomes 0.
std::vector<EffectPair> ParseEffectList(std::string_view text) {
  std::vector<EffectPair> pairs;
  for (int k = 1; k <= kEffectPairsPerList; ++k) {
    std::string_view item = Field(text, ';', k);
    // An empty item ends the list, so a trailing ";" does no harm but
    // "AddMaxLife:500;;AddNowLife:20" yields only the first pair.
    if (item.empty()) break;
    std::string_view key = Field(item, ':', 1);
    std::string_view value = Field(item, ':', 2);
    std::int32_t number = 0;
    for (std::size_t i = 0; i < EffectKeyNames.size(); ++i)
      if (EffectKeyNames[i] == key) number = static_cast<std::int32_t>(i);
    pairs.push_back({number & 0x7F, DecimalOrZero(value)});
  }
  return pairs;
}

std::int32_t EffectRecord::Id() const { return GetI32(bytes, 0); }
std::int32_t EffectRecord::Kind() const { return GetI32(bytes, 4); }
std::string EffectRecord::Name() const { return GetShortString(bytes, kNameAt, kTextCap); }
std::string EffectRecord::Message() const { return GetShortString(bytes, kMessageAt, kTextCap); }
std::string EffectRecord::ListText(int list) const {
  CheckList(list);
  return GetShortString(bytes, kListAt[list], kTextCap);
}
std::int32_t EffectRecord::PairCount(int list) const {
  CheckList(list);
  return GetI32(bytes, kParsedAt + 4 * list);
}
EffectPair EffectRecord::Pair(int list, int index) const {
  CheckList(list);
  if (index < 0 || index >= kEffectPairsPerList) throw std::out_of_range("invalid index");
  // Pairs are stored list by list with eight slots each: list 2, index 3 is slot 19, at 1697 + 152
  // = 1849. The index is checked against the eight slots, not against PairCount; after ParseLists
  // an unused slot reads {0, 0}.
  std::size_t at = kPairsAt + (list * kEffectPairsPerList + index) * 8;
  return {GetI32(bytes, at), GetI32(bytes, at + 4)};
}
void EffectRecord::SetId(std::int32_t id) { PutI32(bytes, 0, id); }
void EffectRecord::SetKind(std::int32_t kind) { PutI32(bytes, 4, kind); }
void EffectRecord::SetName(std::string_view t) { PutShortString(bytes, kNameAt, kTextCap, t); }
void EffectRecord::SetMessage(std::string_view t) { PutShortString(bytes, kMessageAt, kTextCap, t); }
// Changes the text only; call ParseLists afterwards to bring the pairs into line.
void EffectRecord::SetListText(int list, std::string_view t) {
  CheckList(list);
  PutShortString(bytes, kListAt[list], kTextCap, t);
}

void EffectRecord::ParseLists() {
  // Clearing first removes whatever the file held here and any pairs left from a longer earlier
  // text.
  std::fill(bytes.begin() + kParsedAt, bytes.end(), 0);
  for (int list = 0; list < kEffectListCount; ++list) {
    std::vector<EffectPair> pairs = ParseEffectList(ListText(list));
    std::size_t n = std::min<std::size_t>(pairs.size(), kEffectPairsPerList);
    PutI32(bytes, kParsedAt + 4 * list, static_cast<std::int32_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t at = kPairsAt + (list * kEffectPairsPerList + i) * 8;
      PutI32(bytes, at, pairs[i].key);
      PutI32(bytes, at + 4, pairs[i].value);
    }
  }
}

void TEffectTBManager::LoadFromBytes(std::span<const std::uint8_t> file) {
  std::int32_t stated = file.size() >= 4 ? GetI32(file, 0) : 0;
  std::size_t held = file.size() >= 4 ? (file.size() - 4) / kEffectRecordSize : 0;
  // A count of zero or less gives an empty table.
  std::size_t n = stated <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(stated), held);
  std::vector<EffectRecord> records(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::copy_n(file.begin() + 4 + i * kEffectRecordSize, kEffectRecordSize, records[i].bytes.begin());
    records[i].ParseLists();
  }
  // Replacing the list invalidates record pointers obtained from FindById.
  records_ = std::move(records);
}

bool TEffectTBManager::LoadFromFile(const std::string& path) {
  auto bytes = ReadDataFile(path);
  if (!bytes) return false;
  LoadFromBytes(*bytes);
  return true;
}

const EffectRecord* TEffectTBManager::FindById(std::int32_t id) const {
  // With duplicate ids the earliest record is returned.
  for (const EffectRecord& r : records_)
    if (r.Id() == id) return &r;
  return nullptr;
}

}  // namespace gamedata
