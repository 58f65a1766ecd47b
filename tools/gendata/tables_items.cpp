// Sample item tables: Dat\Item3.dat (a few hundred items, among them every id
// the game's rules name) and Dat\Item4.dat (additions and a duplicate id),
// written scrambled; and the gem-set table Dat\SuitStone.dat.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/qm_textutil.h"
#include "gamedata/data_file.h"
#include "gamedata/item_table.h"
#include "gamedata/suit_stone_table.h"
#include "gendata/generator.h"
#include "gendata/tables_items.h"
#include "platform/paths.h"

namespace {

// Ids that the game's rules name (classifiers, school items, books, gems,
// quests, shops and services).
const std::uint16_t kNamedIds[] = {
    10000, 11178, 11179, 11210, 11525, 12020, 14094, 15900, 15901, 15903, 16020, 16121, 20056, 22228, 23045,
    23062, 24025, 24034, 24036, 26029, 26098, 26099, 27068, 27173, 28007, 28055, 28165, 28169, 28176, 28203,
    28204, 28249, 28250, 28267, 28275, 28281, 28285, 28299, 28311, 28323, 28328, 28389, 28408, 28419, 28425,
    32229, 33250, 33550, 33553, 33612, 33780, 36001, 36055, 37001, 37007, 37012, 37114, 37122, 37124, 37125,
    37136, 37147, 37148, 37156, 37159, 37163, 37180, 37185, 37186, 37199, 37269, 37276, 37280, 37284, 37299,
    37300, 37308, 37309, 37338, 37339, 37340, 37368, 37505, 37509, 37510, 37534, 37714, 37715, 37750, 37840,
    37915, 38000, 38001, 38101, 40147, 40270, 40304, 40305, 40307, 40322, 40331, 40333, 40386, 40420, 40421,
    40422, 40423, 40497, 40774, 40785, 40787, 40788, 40805, 40840, 40937, 40941, 40943, 41002, 41004, 43001,
    44002, 44015, 44025, 44037, 44076, 44091, 44093, 44097, 44119, 44120, 44151, 44155, 44170, 44202, 44232,
    44234, 45001, 45003, 45006, 45007, 45010, 45013, 45016, 45028, 45029, 45030, 45032, 45307, 45401, 45421,
    46012, 47001, 48005, 48007, 48009, 48012, 48013, 48014, 48018, 48021, 48022, 48025, 48026, 48035, 48038,
    48039, 48044, 49053, 49058, 50060, 50521, 50522, 50606, 50657, 50658, 50659, 50660, 51323, 51955, 52001,
    52005, 53071, 53818, 54001, 54009, 54010, 54101, 58005, 58006, 58011, 58012, 58027, 58028, 58031, 58098,
    58099, 58100, 58106, 58108, 58116, 58117, 58118, 58119, 58136, 58137, 58179, 58181, 58182, 58184, 58204,
    58205, 58214, 58215, 58216, 58239, 58256, 58257, 58264, 58276, 58384, 58396, 58404, 58413, 58415, 58464,
    58494, 58518, 58519, 58528, 58591, 58603, 58605, 58641, 58652, 58664, 58905, 58916, 58988, 58994, 58998,
    59231, 59300, 59301, 59601, 60547, 61003, 62803, 62960, 63012, 63063, 63068, 63182, 63191, 63523, 63524,
    63553, 63585, 64548, 64588, 64589, 64637,
    // classifiers
    12179, 13103, 14093, 15117, 18118, 23053, 24045, 24086, 11186, 12187, 13111, 14101, 15125, 18126, 11180,
    11181, 11182, 11183, 11184, 61811, 61812, 61831, 61832, 61851, 61852, 61853, 61854, 61855, 44121, 22097,
    25086, 26103, 27176, 34481, 34541, 34601, 34661, 34721, 34781, 34841, 34361, 34908, 34949,
    // school items
    24064, 24116, 24067, 24119, 24069, 24121, 24070, 24122, 24127, 24068, 24120, 24108, 24123, 24109, 24124,
    24060, 24112, 24061, 24113, 24062, 24114, 24065, 24117, 24066, 24118, 24063, 24115, 24110, 24125, 24111,
    24126, 24128, 24129,
    // books
    33554, 33624, 33742, 33788, 57001, 57002, 57003, 57237, 57701, 57702, 57782, 57900,
};

constexpr std::uint32_t kWeaponStrength = 41;  // the effect of a weapon's strength

const char* const kPrefixes[] = {"青锋", "玄铁", "紫金", "赤炎", "寒冰", "乌木", "白玉", "碧血",
                                 "龙纹", "凤翎", "流云", "追风", "听雨", "断水", "惊雷", "落霞"};
struct KindName {
  std::uint8_t kind;
  const char* noun;
};
const KindName kKinds[] = {{1, "刀"},    {2, "剑"},    {3, "枪"},    {4, "鞭"},   {5, "棍"},  {6, "飞镖"},
                           {7, "头盔"},  {8, "项链"},  {9, "衣"},    {10, "披风"}, {11, "护腕"}, {12, "靴"},
                           {13, "戒指"}, {18, "丹"},   {19, "散"},   {20, "膏"},  {32, "毒粉"}, {38, "令"},
                           {40, "石"},   {41, "秘笈"}, {46, "宝箱"}, {50, "材料"}};

// Weapons, helmets and clothes show on the figure: their codes name the
// sample figures' pieces (weapon WA01, hat PA01, robe MA01) in one of the
// six colours; the other wearable kinds have codes of their own.
void SetFigureCodes(gamedata::ItemDataRec& r, std::uint16_t id, std::uint8_t kind) {
  if (kind > 13) {
    r.SetFemalePicCode("");
    r.SetMalePicCode("");
    return;
  }
  const char* piece = kind <= 6 ? "wa01" : kind == 7 ? "pa01" : kind == 9 ? "ma01" : nullptr;
  const std::string code =
      piece ? std::string(piece) + "0" + std::to_string(id % 6) : std::to_string(100000 + (id % 900000)).substr(1);
  r.SetFemalePicCode(piece ? code : "f" + code);
  r.SetMalePicCode(piece ? code : "m" + code);
}

gamedata::ItemDataRec MakeItem(std::uint16_t id, std::size_t n) {
  gamedata::ItemDataRec r;
  const KindName& k = kKinds[(id / 7 + n) % std::size(kKinds)];
  std::string name = std::string(kPrefixes[id % std::size(kPrefixes)]) + k.noun;
  r.SetName(name);
  r.SetItemId(id);
  r.SetKind(k.kind);
  r.SetEffect(0, id % 5 == 0 ? 5 : 0, id % 5 == 0 ? 50 + id % 100 : 0);
  r.SetEffect(1, id % 7 == 0 ? 6 : 0, id % 7 == 0 ? 100 : 0);
  // A weapon (saber, sword, spear, whip, staff) has its strength, in the
  // first effect left free.
  if (k.kind >= 1 && k.kind <= 5) r.SetEffect(id % 5 == 0 ? 1 : 0, kWeaponStrength, 10 + id % 40);
  r.SetU8(173, static_cast<std::uint8_t>(1 + id % 30));
  r.SetWeight(static_cast<std::uint8_t>(1 + id % 9));
  // The picture number (and name) is the id itself: no two items of
  // different kinds share a picture, so the bag, the shop and the tooltips
  // show each item as its own kind of object.
  r.SetPictureNumber(id);
  r.SetDescription(name + "，江湖中人常用之物。");
  r.SetPictureName(JoinText({"g", std::to_string(id)}));
  SetFigureCodes(r, id, k.kind);
  return r;
}

// The demo role's gear: pieces that go on one equipment slot each (the
// slot byte at 162), with a weapon strength or armour effect. Each piece has
// a picture number of its own (10001..10022, numbers no plain item's id
// takes), so its icon and picture show its own kind.
struct DemoGear {
  std::uint16_t id;
  std::uint8_t kind, slot;
  const char* name;
  std::uint32_t effect, amount;
  std::uint16_t picture;
};
const DemoGear kDemoGear[] = {
    {11001, 1, 6, "青锋刀", 41, 30, 10001},
    {13001, 7, 1, "玄铁头盔", 42, 12, 10002},
    {22001, 12, 9, "追风靴", 35, 2, 10003},
    // The potion the demo server's porter brings onto the shortcut bar.
    {28007, 18, 0, "金创药", 24, gendata::kDemoPotionQi, 10004},
    // The escort agency's parcel that the demo server hands out as a job.
    {47001, 20, 0, "镖局包裹", 0, 0, 10005},
};

// The medicines the loopback server's mall sells (its first series).
const DemoGear kMallGoods[] = {
    {1001, 18, 0, "补血丹", 22, 80, 10011},
    {1002, 18, 0, "大还丹", 22, 200, 10012},
};

// A fruit for the holy beasts of the headquarters: its first
// effect (8004) feeds a holy beast of any kind; it lies in the fourth bag.
const DemoGear kHolyBeastGoods[] = {
    {44210, 34, 0, "圣兽灵果", 8004, 1, 10021},
};

// The Q-pet's food (kind 44, the kind of the pet's own items): it lies in
// the third bag, and the pet window lists it and feeds it to a pet of any
// kind.
const DemoGear kPetGoods[] = {
    {54001, 44, 0, "Q宝饲料", 0, 0, 10022},
};

gamedata::ItemDataRec MakeDemoGear(const DemoGear& g) {
  gamedata::ItemDataRec r = MakeItem(g.id, 0);
  r.SetName(g.name);
  r.SetKind(g.kind);
  SetFigureCodes(r, g.id, g.kind);  // the piece its own kind shows on the figure
  r.SetPictureNumber(g.picture);
  r.SetPictureName(JoinText({"g", std::to_string(g.picture)}));
  r.SetEffect(0, g.effect, g.amount);
  r.SetEffect(1, 0, 0);
  r.SetU8(162, g.slot);
  r.SetU8(173, 100);  // full condition
  r.SetU8(176, 1);    // an ordinary good: it may be sold at a stall
  const char* use = g.kind == 18 ? "，疗伤止血的良药。" : g.kind == 44 ? "，Q宝爱吃的饲料。" : "，行走江湖的随身装备。";
  r.SetDescription(std::string(g.name) + use);
  return r;
}

void Append(std::vector<std::uint8_t>& out, const gamedata::ItemDataRec& rec) {
  gamedata::ItemDataRec s = rec;
  gamedata::ScrambleItemRecord(s);
  out.insert(out.end(), s.bytes.begin(), s.bytes.end());
}

// The ids of the table's first part, in table order.
std::set<std::uint16_t> TableIds() {
  std::set<std::uint16_t> ids(std::begin(kNamedIds), std::end(kNamedIds));
  // A few plain series fill the table to a few hundred items.
  for (std::uint16_t id = 30001; ids.size() < 420; id += 13) ids.insert(id);
  return ids;
}

void WriteItems(const std::string& root) {
  const std::set<std::uint16_t> ids = TableIds();

  std::vector<std::uint8_t> item3;
  gamedata::ItemDataRec lead;  // position 0: no item, stored as it is
  lead.SetName("ITEM");
  item3.insert(item3.end(), lead.bytes.begin(), lead.bytes.end());
  std::size_t n = 0;
  for (std::uint16_t id : ids) Append(item3, MakeItem(id, n++));
  for (const DemoGear& g : kDemoGear) Append(item3, MakeDemoGear(g));
  for (const DemoGear& g : kMallGoods) Append(item3, MakeDemoGear(g));
  for (const DemoGear& g : kHolyBeastGoods) Append(item3, MakeDemoGear(g));
  for (const DemoGear& g : kPetGoods) Append(item3, MakeDemoGear(g));
  gamedata::WriteDataFile(platform::ResolvePath(root, "Dat\\Item3.dat"), item3);

  // The second file: new items, a record with an empty name that must not
  // take over its id, and a named record that does.
  std::vector<std::uint8_t> item4;
  for (std::uint16_t id = 65001; id <= 65010; ++id) Append(item4, MakeItem(id, n++));
  // The cards of the first card set: kind 44, used they open the card
  // collection.
  const char* const kCards[] = {"青龙卡", "白虎卡", "朱雀卡", "玄武卡"};
  for (std::uint16_t k = 0; k < std::size(kCards); ++k) {
    gamedata::ItemDataRec card = MakeItem(static_cast<std::uint16_t>(16101 + k), 0);
    card.SetName(kCards[k]);
    card.SetKind(44);
    card.SetDescription(std::string(kCards[k]) + "，集卡册中的一张卡片。");
    Append(item4, card);
  }
  // The appearance item, carried in the third bag (kind 18): used from the
  // bag or the child's, it opens an appearance window.
  gamedata::ItemDataRec appearance = MakeItem(40759, 0);
  appearance.SetKind(18);
  Append(item4, appearance);
  gamedata::ItemDataRec unnamed = MakeItem(37300, 0);
  unnamed.SetName("");
  Append(item4, unnamed);
  gamedata::ItemDataRec renamed = MakeItem(44097, 0);
  renamed.SetName("上古武器匣");
  Append(item4, renamed);
  // The working day's tools, the ore the mine gives and the iron the
  // furnace smelts from it, carried in the third bag (whose items are used
  // with a right press).
  const std::pair<std::uint16_t, const char*> kWorkKit[] = {
      {45007, "铁镐"}, {45013, "铁钳"}, {44008, "铁矿石"}, {61167, "精铁"}};
  const char* const kWorkKitUses[] = {"，在矿脉上挖矿用的工具。", "，在熔炉边冶炼用的工具。", "，可在熔炉冶炼。",
                                      "，铁矿石在熔炉里冶炼而成。"};
  for (std::size_t k = 0; k < std::size(kWorkKit); ++k) {
    gamedata::ItemDataRec tool = MakeItem(kWorkKit[k].first, 0);
    tool.SetName(kWorkKit[k].second);
    // Kind 22 (as the rule table's work tool) and 37: third-bag kinds that
    // the item pop-up gives no poison label.
    tool.SetKind(k < 2 ? 22 : 37);
    tool.SetDescription(std::string(kWorkKit[k].second) + kWorkKitUses[k]);
    Append(item4, tool);
  }
  gamedata::WriteDataFile(platform::ResolvePath(root, "Dat\\Item4.dat"), item4);
}

void WriteSuitStones(const std::string& root) {
  const std::uint16_t kGems[] = {61811, 61812, 61831, 61832, 61851, 61852, 61853, 61854, 61855};
  std::vector<std::uint8_t> out;
  int i = 0;
  for (std::uint16_t id : kGems) {
    gamedata::SuitStoneRec r;
    r.SetItemId(id);
    r.SetSocketNumber(static_cast<std::uint8_t>(1 + i % 3));
    r.SetBonusKind(static_cast<std::uint8_t>(1 + i % 5));
    r.SetLevelBase(static_cast<std::uint8_t>(1 + i % 4));
    for (int level = 1; level <= 15; ++level) r.SetBonus(level, static_cast<std::uint32_t>(level * (10 + 5 * i)));
    out.insert(out.end(), r.bytes.begin(), r.bytes.end());
    ++i;
  }
  gamedata::SuitStoneRec end;  // id 0 ends the list
  out.insert(out.end(), end.bytes.begin(), end.bytes.end());
  gamedata::WriteDataFile(platform::ResolvePath(root, "Dat\\SuitStone.dat"), out);
}

gendata::RegisterFamily items("tables_items", WriteItems);
gendata::RegisterFamily suitStones("tables_suitstones", WriteSuitStones);

}  // namespace

namespace gendata {

std::string SampleItemName(std::uint16_t id) {
  const std::set<std::uint16_t> ids = TableIds();
  const auto at = ids.find(id);
  if (at == ids.end()) return {};
  return MakeItem(id, static_cast<std::size_t>(std::distance(ids.begin(), at))).Name();
}

}  // namespace gendata
