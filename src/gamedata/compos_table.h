// The crafting recipe table: the 55-byte recipe records of dat\cmpnent.dat
// in file order (record n is the n-th block, n from 1) and the index from a
// product's item id to the record that makes it (0 = no recipe). Crafting
// keeps one instance, made on demand by the windows that need recipes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One recipe record, field by field.
struct ComPosRecipe {
  static constexpr size_t kSize = 55;
  static constexpr int kMaterials = 5;
  struct Material {
    uint16_t ItemId = 0;
    uint32_t Count = 0;  // 0 ends the list
  };
  uint16_t ProductId = 0;  // 0 = empty record
  std::array<Material, kMaterials> Materials{};
  uint8_t CrystalLevel = 0;   // the recipe level (the repair crystal's level)
  int32_t SeriesCode = 0;     // the first requirement's skill code
  uint16_t NeedSkillLevel = 0;  // the first requirement's level
  int32_t SecondCode = 0;
  uint16_t SecondLevel = 0;
  int32_t OrgMarker = 0;
  uint16_t OrgRank = 0;
  uint8_t NoTalisman = 0;
  // The series of an advanced item (code div 10000: 21 sun, 22 moon, 23
  // star, 25 ice); 0 below 210000 (not an advanced item).
  int32_t Series() const { return SeriesCode < 210000 ? 0 : SeriesCode / 10000; }
};

class TMib_ComPos {
 public:
  static constexpr int32_t kMaxRecords = 17000;
  // The series ranges 34481 + 20 j .. 34488 + 20 j (j = 0..20).
  static constexpr int kSeriesRanges = 21;

  // Reads dat\cmpnent.dat of the program folder; without the file, or when
  // it cannot be read, the table is empty (and a warning-log line says so).
  TMib_ComPos();
  // A table of the given file bytes (whole 55-byte records; a stray tail is
  // ignored, records past kMaxRecords too).
  explicit TMib_ComPos(std::string_view bytes);

  int32_t Count() const { return static_cast<int32_t>(records_.size()); }
  // The record number (1..Count) of the product's recipe; 0 for none.
  uint16_t IndexOfProduct(uint16_t productId) const { return index_[productId]; }
  // The record number of series range j (0..20): the recipe of its first
  // product 34481 + 20 j; 0 for none or j outside.
  uint16_t SeriesEntry(int j) const;
  // The recipe that makes the product; null when there is none (a lookup
  // of 0 is never record 0).
  const ComPosRecipe* RecipeOfProduct(uint16_t productId) const;
  // Replaces the table by the file's records; false (and an empty table)
  // when the file is missing or cannot be read.
  bool LoadFromFile(const std::string& path);
  // The record n (1..Count); an empty record otherwise.
  const ComPosRecipe& Record(int32_t n) const;
  // Appends a record (a table built by hand); its number is returned.
  uint16_t Add(const ComPosRecipe& recipe);

  // The 55 bytes of a record as the file holds it.
  static std::string Encode(const ComPosRecipe& recipe);
  static ComPosRecipe Decode(std::string_view record);

 private:
  void Load(std::string_view bytes);
  std::vector<ComPosRecipe> records_;
  std::array<uint16_t, 65536> index_{};
};
