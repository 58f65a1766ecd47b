// The effect table dat\Effect.dat: a 32-bit count and 1,957-byte effect
// records whose four list texts are parsed into key/value pairs at load.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gamedata {

inline constexpr std::size_t kEffectRecordSize = 1957;
inline constexpr int kEffectListCount = 4;  // the condition list, then lists 1..3
inline constexpr int kEffectPairsPerList = 8;

// The 31 effect keys; a key's index is its number.
extern const std::array<std::string_view, 31> EffectKeyNames;

struct EffectPair {
  std::int32_t key;
  std::int32_t value;
  bool operator==(const EffectPair&) const = default;
};

struct EffectRecord {
  std::array<std::uint8_t, kEffectRecordSize> bytes{};

  std::int32_t Id() const;                   // offset 0
  std::int32_t Kind() const;                 // offset 4
  std::string Name() const;                  // offset 74
  std::string Message() const;               // offset 396
  // List 0 the condition list (offset 652), 1..3 the effect lists (913, 1169, 1425).
  std::string ListText(int list) const;
  // The parsed lists (offset 1681 onward).
  std::int32_t PairCount(int list) const;
  EffectPair Pair(int list, int index) const;

  void SetId(std::int32_t id);
  void SetKind(std::int32_t kind);
  void SetName(std::string_view text);
  void SetMessage(std::string_view text);
  void SetListText(int list, std::string_view text);

  // Fills the parsed area from the four list texts.
  void ParseLists();
};

// Pairs of one list text: up to eight "key:value" items separated by ";".
std::vector<EffectPair> ParseEffectList(std::string_view text);

class TEffectTBManager {
 public:
  // False when the file does not exist (the table stays as it was); otherwise
  // reads the records (a stated count is clamped to the records the file
  // holds), parses their lists and returns true.
  bool LoadFromFile(const std::string& path);
  // Loads the table from a file's bytes.
  void LoadFromBytes(std::span<const std::uint8_t> file);
  // The record with that effect id, or null.
  const EffectRecord* FindById(std::int32_t id) const;
  std::size_t Count() const { return records_.size(); }
  const std::vector<EffectRecord>& Records() const { return records_; }

 private:
  std::vector<EffectRecord> records_;
};

// Created and loaded by the main window's creation.
extern std::unique_ptr<TEffectTBManager> EffectTB;

}  // namespace gamedata
