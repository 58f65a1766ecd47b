/*
 * Loads the crafting recipes into memory and finds them by record number or by product. File bytes
 * pass from LoadFromFile to Load, which cuts them into blocks, then through Decode into Add, which
 * stores the record and enters its product in the index. Record numbers start at 1, so 0 in the
 * index means no recipe, and each access to records_ subtracts 1. Pointers and references to
 * stored records hold only until the table is next loaded or added to.
 */
#include "gamedata/compos_table.h"

#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "gamedata/data_file.h"
#include "platform/dialog.h"
#include "platform/paths.h"

// The result is dropped, so a failed load shows only as a Count of 0. A missing file opens a
// message dialog from within this constructor.
TMib_ComPos::TMib_ComPos() { LoadFromFile(platform::ProgramPath("dat\\cmpnent.dat")); }

bool TMib_ComPos::LoadFromFile(const std::string& path) {
  // Both are emptied before the file is looked at, so a failed reload leaves no old recipes, and
  // no index entry points past the records.
  records_.clear();
  index_.fill(0);
  if (!platform::FileExists(path)) {
    platform::ShowMessageDialog(path + " not found!");
    return false;
  }
  const auto bytes = gamedata::ReadDataFile(path);
  if (!bytes) {
    LogWarning(path + " could not be read: the crafting recipes are empty");
    return false;
  }
  // The view borrows the buffer only for this call; Decode copies the fields out.
  Load(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  return true;
}

// Load appends and clears nothing; a new object starts with no records and a zeroed index.
TMib_ComPos::TMib_ComPos(std::string_view bytes) { Load(bytes); }

void TMib_ComPos::Load(std::string_view bytes) {
  // Whole records only, and no more than the table holds: the stray tail
  // and the records past the capacity are left out (with a warning line).
  if (bytes.size() / ComPosRecipe::kSize > static_cast<size_t>(kMaxRecords))
    LogWarning("dat\\cmpnent.dat holds " + std::to_string(bytes.size() / ComPosRecipe::kSize) +
               " recipes: only the first " + std::to_string(kMaxRecords) + " are read");
  // The division rounds down: 120 bytes give 2 records and the last 10 bytes are not read.
  const size_t whole = bytes.size() / ComPosRecipe::kSize;
  for (size_t n = 0; n < whole && n < static_cast<size_t>(kMaxRecords); ++n)
    Add(Decode(bytes.substr(n * ComPosRecipe::kSize, ComPosRecipe::kSize)));
}

// Returns 0 when the table is full. The limit of 17000 keeps each number within 16 bits. A record
// with product id 0 still takes a number, which keeps later numbers in step with the file, but it
// is not indexed.
uint16_t TMib_ComPos::Add(const ComPosRecipe& recipe) {
  if (Count() >= kMaxRecords) return 0;
  records_.push_back(recipe);
  const auto n = static_cast<uint16_t>(records_.size());
  // The later of two records of one product wins.
  if (recipe.ProductId != 0) index_[recipe.ProductId] = n;
  return n;
}

uint16_t TMib_ComPos::SeriesEntry(int j) const {
  if (j < 0 || j >= kSeriesRanges) return 0;
  // Range 2 looks up product 34521; the last range, 20, looks up 34881.
  return index_[static_cast<size_t>(34481 + 20 * j)];
}

const ComPosRecipe* TMib_ComPos::RecipeOfProduct(uint16_t productId) const {
  const uint16_t n = IndexOfProduct(productId);
  return n == 0 ? nullptr : &records_[static_cast<size_t>(n - 1)];
}

const ComPosRecipe& TMib_ComPos::Record(int32_t n) const {
  // Static, so the reference returned for a number out of range stays valid after the call.
  static const ComPosRecipe kEmpty{};
  if (n < 1 || n > Count()) return kEmpty;
  return records_[static_cast<size_t>(n - 1)];
}

ComPosRecipe TMib_ComPos::Decode(std::string_view record) {
  const FieldReader r(record, "crafting recipe");
  ComPosRecipe c;
  c.ProductId = r.U16(0, "product id");
  for (int k = 0; k < ComPosRecipe::kMaterials; ++k) {
    // Each material takes 6 bytes, a 2-byte id and a 4-byte count: material 2 has its id at 14 and
    // its count at 16. The fifth ends at 31, just before the recipe level.
    const size_t at = 2 + 6 * static_cast<size_t>(k);
    c.Materials[static_cast<size_t>(k)] = {r.U16(at, "material id"), r.U32(at + 2, "material count")};
  }
  c.CrystalLevel = r.U8(32, "recipe level");
  c.SeriesCode = r.I32(34, "first skill code");
  c.NeedSkillLevel = r.U16(38, "first skill level");
  c.SecondCode = r.I32(40, "second skill code");
  c.SecondLevel = r.U16(44, "second skill level");
  c.OrgMarker = r.I32(46, "organisation marker");
  c.OrgRank = r.U16(50, "organisation rank");
  c.NoTalisman = r.U8(52, "no-talisman flag");
  // These two bytes complete the 55; their value is not kept.
  r.Span(53, 2, "reserved word");
  return c;
}

std::string TMib_ComPos::Encode(const ComPosRecipe& c) {
  // Starts as zeros, so the bytes that Decode does not keep (33, 53 and 54) come out as 0 whatever
  // the source file held.
  std::string s(ComPosRecipe::kSize, '\0');
  // Writes the low byte first, as the file has it: 34481 (0x86B1) becomes B1 86.
  const auto put = [&s](size_t at, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(0, c.ProductId, 2);
  for (size_t k = 0; k < c.Materials.size(); ++k) {
    put(2 + 6 * k, c.Materials[k].ItemId, 2);
    put(4 + 6 * k, c.Materials[k].Count, 4);
  }
  put(32, c.CrystalLevel, 1);
  // Signed codes keep their 32-bit pattern, so -1 is stored as four FF bytes and Decode gets -1
  // back.
  put(34, static_cast<uint32_t>(c.SeriesCode), 4);
  put(38, c.NeedSkillLevel, 2);
  put(40, static_cast<uint32_t>(c.SecondCode), 4);
  put(44, c.SecondLevel, 2);
  put(46, static_cast<uint32_t>(c.OrgMarker), 4);
  put(50, c.OrgRank, 2);
  put(52, c.NoTalisman, 1);
  return s;
}
