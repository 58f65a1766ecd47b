// Sample crafting recipes: dat\cmpnent.dat (55-byte records, no header)
// with recipes that every recipe-window opener lists (tool windows,
// equipment kinds of each tool tier, second-level equipment, practice
// blocks, headquarters and organisation buildings, product sets, the
// cycle-bound lists), and the products and materials they name appended
// to Dat\Item4.dat when the item table does not know them yet.
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/compos_table.h"
#include "gamedata/data_file.h"
#include "gamedata/item_table.h"
#include "gendata/generator.h"
#include "gendata/recipes.h"
#include "platform/paths.h"

namespace gendata {

namespace {

// The ores and threads the sample recipes are made of.
constexpr uint16_t kRecipeGenMaterials[] = {44008, 44009, 44010, 44314, 44315};

// What a product is called and the kind of item it is, by its block (the
// thousands of its id): the equipment blocks of the category window, the
// furnace's smelting block, and for the rest a material.
struct RecipeGenProduct {
  std::string name;
  uint8_t kind;
};

RecipeGenProduct RecipeGenProductOf(uint16_t id) {
  struct Block {
    int block;
    const char* noun;
    uint8_t kind;
  };
  static const Block kBlocks[] = {{11, "刀", 1},   {12, "剑", 2},   {13, "杖", 5},   {14, "枪", 3},   {15, "鞭", 4},
                                  {18, "拳套", 11}, {20, "披风", 10}, {22, "护腕", 11}, {23, "戒指", 13}, {24, "项链", 8},
                                  {25, "帽", 7},   {26, "鞋", 12},   {27, "衣", 9}};
  static const char* const kPrefixes[] = {"青锋", "玄铁", "紫金", "赤炎", "寒冰", "乌木", "白玉", "碧血",
                                          "龙纹", "凤翎", "流云", "追风", "听雨", "断水", "惊雷", "落霞"};
  static const char* const kIngots[] = {"铜锭", "银锭", "钢锭", "锡锭", "金锭", "铅锭"};
  static const char* const kMaterials[] = {"丝线", "锦缎", "药膏", "木料", "宝石", "铜件", "皮革", "绳索"};
  // The ores, threads and cloth of the mine, the spinning wheel and the
  // loom, and the craftsman's tool.
  static const std::pair<uint16_t, const char*> kNamed[] = {{44009, "铜矿石"}, {44010, "银矿石"}, {44314, "丝线"},
                                                            {44315, "棉纱"},   {44316, "布匹"},   {45011, "工匠刻刀"}};
  for (const auto& [named, name] : kNamed)
    if (named == id) return {name, 50};
  const std::string prefix = kPrefixes[(id / 8) % std::size(kPrefixes)];
  const int block = id / 1000;
  for (const Block& b : kBlocks)
    if (b.block == block) return {prefix + b.noun, b.kind};
  // The furnace's products (it lists the smelting skill's recipes).
  if (block == 61 || block == 41) return {kIngots[id % std::size(kIngots)], 36};
  return {prefix + kMaterials[id % std::size(kMaterials)], 50};
}

struct RecipeGenWriter {
  std::vector<ComPosRecipe> recipes;
  // Every product and material, with the kind its item record gets.
  std::vector<std::pair<uint16_t, uint8_t>> items;

  // One recipe: the product, its first skill code and level, the marker of
  // its third requirement and whether it has materials.
  ComPosRecipe& Add(uint16_t product, int32_t code, uint16_t level, int32_t marker = 0, bool materials = true) {
    ComPosRecipe c;
    c.ProductId = product;
    if (materials) {
      c.Materials[0] = {kRecipeGenMaterials[product % 3], static_cast<uint32_t>(1 + product % 3)};
      if (product % 2 == 0) c.Materials[1] = {kRecipeGenMaterials[3 + product % 2], 2};
    }
    c.CrystalLevel = static_cast<uint8_t>(1 + product % 9);
    c.SeriesCode = code;
    c.NeedSkillLevel = level;
    c.OrgMarker = marker;
    recipes.push_back(c);
    items.emplace_back(product, RecipeGenProductOf(product).kind);
    return recipes.back();
  }
};

// The life-skill code of the advanced group 20 (any group matches) whose
// test asks for kind k + 1.
constexpr int32_t RecipeGenAdvanced(int k) { return 200000 + 10 * k; }

void RecipeGenFill(RecipeGenWriter& w) {
  // The fixed rows of the gathering openers, and the thread and cloth of
  // the spinning wheel and loom: one ore each, no skill (record 3, the
  // thread 44314, is the loopback server's craft kit recipe).
  for (uint16_t p : {44157, 44158, 44314, 44315, 44316, 44329, 44330}) {
    ComPosRecipe& c = w.Add(p, 0, 0);
    c.Materials = {};
    c.Materials[0] = {44008, 1};
  }
  // Tool windows: one product inside each window of its block.
  struct Window {
    uint8_t block;
    int16_t lo;
  };
  for (const Window& x : {Window{59, 100}, Window{59, 133}, Window{59, 166}, Window{59, 400}, Window{59, 433},
                          Window{59, 466}, Window{59, 533}, Window{59, 566}, Window{59, 200}, Window{59, 233},
                          Window{59, 266}, Window{59, 800}, Window{59, 833}, Window{59, 866}, Window{59, 900},
                          Window{59, 933}, Window{59, 966}, Window{61, 133}, Window{61, 166}, Window{61, 230},
                          Window{31, 500}, Window{31, 600}, Window{45, 200}})
    w.Add(static_cast<uint16_t>(x.block * 1000 + x.lo + 1), RecipeGenAdvanced(x.block % 11), 1);
  w.Add(31950, RecipeGenAdvanced(3), 1);  // block 31 above 900
  w.Add(58214, RecipeGenAdvanced(4), 1, 0, false);  // the extra products of tool 45244
  // Equipment kinds: a basic recipe for every tool, one of the first
  // tier's garments and weapons, and beyond them an ordinary one.
  for (int kind : {11, 12, 13, 14, 15, 18, 20, 22, 25, 26, 27}) {
    w.Add(static_cast<uint16_t>(kind * 1000 + 101), 190081, 1);
    w.Add(static_cast<uint16_t>(kind * 1000 + 550), RecipeGenAdvanced(kind % 11), 1);
    w.Add(static_cast<uint16_t>(kind * 1000 + 850), RecipeGenAdvanced(kind % 11), 1);
    w.Add(static_cast<uint16_t>(kind * 1000 + 201), 190081, 1);  // a weapon or garment upgrade
  }
  w.Add(20533, 190081, 1);  // a garment upgrade
  for (int kind : {23, 24}) w.Add(static_cast<uint16_t>(kind * 1000 + 550), RecipeGenAdvanced(5), 1);
  w.Add(23047, RecipeGenAdvanced(5), 1);
  // Second-level equipment: the first of each range and its first extra.
  for (uint16_t p : {34101, 34121, 34141, 34161, 34181, 34201, 34301, 34341, 34221, 34241, 34321, 34261, 34281})
    w.Add(p, 190081, 1);
  for (uint16_t p : {34361, 34721, 34481}) w.Add(p, 190081, 1);
  // Practice blocks: the first product at level 0, the second at 50.
  for (uint16_t first : {61262, 61544})
    for (int b = 0; b < (first == 61262 ? 9 : 6); ++b) {
      const auto opener = static_cast<uint16_t>(first + 30 * b);
      w.Add(opener, RecipeGenAdvanced(3), 0);
      w.Add(static_cast<uint16_t>(opener + 1), RecipeGenAdvanced(3), 50);
    }
  // Headquarters pieces and the holy dragon beast.
  w.Add(49100, 190081, 1);
  w.Add(49200, 190081, 1).Materials[0] = {36001, 500};
  w.Add(49055, 190081, 1);
  w.Add(49058, 190081, 1);
  // Filtered scans: smelting (41001) and craftsman's jewellery (45011, 45024).
  w.Add(41501, RecipeGenAdvanced(6), 1);
  w.Add(23101, 190011, 1);
  // Blocks 31 and 32.
  w.Add(31100, 190031, 1);
  w.Add(32100, 190031, 1);
  // Product sets.
  for (uint16_t p : {28063, 28005, 58032, 28045, 42001, 43001, 58027}) w.Add(p, 190081, 1);
  // Paired tools.
  for (uint16_t p : {16171, 16111, 16221, 16211, 16261, 16241, 16271, 16151, 16141, 16181, 31701, 45401})
    w.Add(p, 190081, 1);
  // Organisation buildings by requirement code.
  w.Add(49701, 190081, 1, 27001);
  uint16_t building = 49702;
  for (int opener : {93, 94, 95, 96, 97, 160, 161, 162}) w.Add(building++, 190081, 1, 25000 + (opener - 92));
  // The black tortoise's buildings of a city whose beast is of kind 2, by
  // the beast's level 1..3, and one of a kind-1 beast.
  for (int32_t marker : {25121, 25221, 25321, 25111}) w.Add(building++, 190081, 1, marker);
  // Cycle-bound lists: one product of each opener's first value.
  for (uint16_t p : {63860, 63757, 63735, 41063, 63761, 63714}) w.Add(p, 0, 0);
  // Pouch recipes: record numbers 1064.. follow after empty records.
  while (w.recipes.size() < 1063) w.recipes.push_back(ComPosRecipe{});
  w.Add(44317, 190081, 1);
  // A product made by two records: the later one counts.
  w.Add(44157, 190081, 2);
}

// The item ids the item files written before hold already.
std::set<uint16_t> RecipeGenKnownIds(const std::string& root) {
  std::set<uint16_t> ids;
  for (const char* file : {"Dat\\Item3.dat", "Dat\\Item4.dat"}) {
    const auto bytes = gamedata::ReadDataFile(platform::ResolvePath(root, file));
    if (!bytes) continue;
    for (size_t at = 0; at + gamedata::kItemRecordSize <= bytes->size(); at += gamedata::kItemRecordSize) {
      gamedata::ItemDataRec r;
      std::copy_n(bytes->begin() + static_cast<std::ptrdiff_t>(at), gamedata::kItemRecordSize, r.bytes.begin());
      gamedata::UnscrambleItemRecord(r);
      ids.insert(r.ItemId());
    }
  }
  return ids;
}

void WriteRecipes(const std::string& root) {
  RecipeGenWriter w;
  RecipeGenFill(w);
  // The loopback server smelts by this record's number.
  const ComPosRecipe& smelting = w.recipes.at(kSmeltingRecord - 1);
  if (smelting.ProductId != kSmeltedIron || smelting.Materials[0].ItemId != kIronOre ||
      smelting.Materials[0].Count != 1 || smelting.Materials[1].Count != 0)
    throw std::logic_error("the furnace's smelting recipe is not record " + std::to_string(kSmeltingRecord));
  std::vector<uint8_t> out;
  for (const ComPosRecipe& c : w.recipes) {
    const std::string bytes = TMib_ComPos::Encode(c);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  gamedata::WriteDataFile(platform::ResolvePath(root, "dat\\cmpnent.dat"), out);

  // The products and materials the item table lacks.
  std::set<uint16_t> known = RecipeGenKnownIds(root);
  for (uint16_t m : kRecipeGenMaterials) w.items.emplace_back(m, 50);
  for (uint16_t id = 59001; id <= 59007; ++id) w.items.emplace_back(id, 50);
  w.items.emplace_back(45011, 35);  // the craftsman's tool
  const std::string item4Path = platform::ResolvePath(root, "Dat\\Item4.dat");
  std::vector<uint8_t> item4 = gamedata::ReadDataFile(item4Path).value_or(std::vector<uint8_t>{});
  for (const auto& [id, kind] : w.items) {
    if (!known.insert(id).second) continue;
    gamedata::ItemDataRec r;
    r.SetName(RecipeGenProductOf(id).name);
    r.SetItemId(id);
    r.SetKind(kind);
    r.SetWeight(1);
    r.SetU8(173, static_cast<uint8_t>(1 + id % 30));
    r.SetPictureNumber(id);  // a picture of its own, as the item table's items
    r.SetDescription("工匠合成之物。");
    gamedata::ScrambleItemRecord(r);
    item4.insert(item4.end(), r.bytes.begin(), r.bytes.end());
  }
  gamedata::WriteDataFile(item4Path, item4);
}

// After the item tables (families run in name order).
RegisterFamily recipeGenFamily("tables_recipes", WriteRecipes);

}  // namespace

}  // namespace gendata
