/*
 * Fills, lays out and paints the item description pop-up. BuildItemInfo places the panel near a
 * point, clears what the last item left and turns the item's table record, data word and data byte
 * into label lines. Special weapons and ancient gear then take WeaponPanel; other known items go
 * through SpecialLines, ConditionLine and DescribedText, in that order, because SpecialLines may
 * replace the working word and byte the other two read. An InfoColumns value carries the next free
 * row of both columns through these steps. ShowUsageConditions runs after the rows are known,
 * since it places its lines from the panel's current height.
 */
#include "features/items/qm_iteminfoform.h"

#include <algorithm>
#include <cstdio>

#include "base/qm_duration.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/items/item_rules.h"
#include "features/items/items_state.h"
#include "features/lottery/lottery_module.h"
#include "features/trade/trade_module.h"
#include "gamedata/const_records.h"
#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "gamedata/suit_stone_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "ui/qm_controlform.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// BuildItemInfo keeps the panel 20 pixels inside an 800 by 600 area. With the constructor's width
// of 316 the left edge stays within 20..464, and with height 288 the top stays within 20..292.
constexpr int32_t kInfoScreenWidth = 800, kInfoScreenHeight = 600, kInfoMargin = 20;
constexpr int32_t kInfoHeight = 288;

// Item record offsets the description reads beyond the table's accessors.
constexpr size_t kInfoReqSkill = 158, kInfoReqSkillLevel = 160, kInfoReqSex = 165, kInfoReqCode = 166,
                 kInfoReqValue = 170, kInfoMaxUses = 173, kInfoSpecialWord = 174, kInfoClass = 176,
                 kInfoPrice = 179, kInfoPoisonLevel = 456;

// Creation values of one label. A back value of 0 means that none was chosen: the constructor's
// make turns it into 0xFFFF, so a back colour of 0 cannot be asked for here.
struct LabelSpec {
  int32_t left, top, width;
  uint16_t text, back;
  bool centred, blinking;
};

// Texts of the tables that item data words index. An index out of range is
// the empty text: the words come from other players' items too.
template <size_t N>
std::string Entry(const char* const (&table)[N], int64_t index) {
  // The null test matters as much as the range test: the tables hold null at positions that have
  // no text, and building a std::string from a null pointer is undefined.
  if (index < 0 || index >= static_cast<int64_t>(N) || !table[index]) return std::string();
  return table[index];
}

// Indexed by the four-bit attribute codes of the group 1 data word. Code 0 means no attribute and
// is skipped by the caller; codes 8..15 fit the field but lie past the table, so Entry gives them
// no name.
const char* const kAttrPrefixNames[] = {nullptr, "臂力:", "胆识:", "悟性:", "福缘:", "定力:", "机敏:", "根骨:"};
const char* const kEffectSwitchTexts[] = {"效果已启用", "效果未启用"};
// Indexed by the data byte of group 2 items, 1..10. The steps are not even (28% is followed by
// 36%), so the text cannot be computed from the byte.
const char* const kTrainingBonusTexts[] = {nullptr, "4%", "8%", "12%", "16%", "20%", "24%", "28%", "36%", "44%", "60%"};
const char* const kLevelEffectPrefixes[] = {"等级:", "效果:"};
const char* const kAddedStateNames[] = {"无", "无力", "流血", "内伤", "封穴", "麻痹", "混乱"};
const char* const kEarthlyBranchNames[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
// Indexed by the top four bits of a poisoned item's data word, so the order of the entries is part
// of the data format. Codes 9..15 give the empty text.
const char* const kPoisonNames[] = {nullptr, "物品毒", "断肠散", "鹤顶红", "五毒散", "化骨水", "七虫粉", "腐心草", "迷魂香"};
// Same order as the role's FSecondSkills: the requirement code in ShowUsageConditions indexes both
// with one number. Inserting or moving a name would label a requirement with the wrong skill.
const char* const kBasicSkillNames[] = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                        "基本内功", "基本刺术", "基本身法", "基本毒术", "基本医术",
                                        "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};
const char* const kAntidoteModeTexts[] = {nullptr,
                                          "可以解同级与同等级以下的毒",
                                          "只能解同级的毒",
                                          "逐量减轻同等级的毒",
                                          "可解同等级以下的毒，但只逐量减轻同等级的毒",
                                          "逐量减轻同等级与同等级以下的毒"};
// The three socket tables are each indexed by their own four bits of the data word, and the same
// code means different things in them: 4 is "日加15" here, "麻痹加10%" in the second and "胆识加3" in the
// third.
const char* const kSocketTextsHuman[] = {nullptr,      "日加5",     "月加5",     "星加5",     "日加15",
                                         "月加15",     "星加15",    "麻痹减10%", "流血减10%", "混乱减10%",
                                         "防加50",     "冰加5",     "冰加15",    "攻加30"};
const char* const kSocketTextsEarth[] = {nullptr,     "日加5",     "月加5",     "星加5",  "麻痹加10%", "流血加10%",
                                         "混乱加10%", "麻痹减50%", "流血减50%", "混乱减50%", "攻加50",
                                         "防加100",   "冰加5"};
const char* const kSocketTextsHeaven[] = {nullptr,
                                          "日加5",
                                          "月加5",
                                          "星加5",
                                          "胆识加3",
                                          "根骨加3",
                                          "日攻加20、日防加100",
                                          "月攻加20、月防加100",
                                          "星攻加20、星防加100",
                                          nullptr,
                                          nullptr,
                                          "冰加5",
                                          "冰攻加20,冰防加100",
                                          "防加200",
                                          nullptr,
                                          "攻加100"};

// The six special weapons by their form: claw, saber, long spear, sword,
// whip, staff.
const char* const kSpecialWeaponNames[] = {nullptr, "玄冥爪", "破军刀", "龙胆枪", "青霜剑", "灵蛇鞭", "伏魔棍"};
// The stations of the six ticket routes; each loop ends where it began.
const char* const kRouteStations1[] = {"洛阳城门", "洛阳", "龙门", "汴梁", "开封", "许昌", "襄阳", "南阳", "汝州", "洛阳城门"};
const char* const kRouteStations2[] = {"长安城门", "长安", "咸阳", "凤翔", "汉中", "剑阁", "成都", "绵州", "天水", "长安城门"};
const char* const kRouteStations3[] = {"扬州", "镇江", "常州", "苏州", "杭州", "绍兴",
                                       "明州", "湖州", "金陵", "滁州", "泗州", "扬州"};
const char* const kRouteStations4[] = {"大理", "昆明", "曲靖", "贵阳", "遵义", "重庆",
                                       "泸州", "叙州", "会川", "姚州", "洱海", "大理"};
const char* const kRouteStations5[] = {"泉州港", "福州", "泉州港"};
const char* const kRouteStations6[] = {"广州港", "琼州", "广州港"};
// Indexed by the data byte of item 40840. Bytes 0 and 1 have no text, and bytes above 5 fall
// outside the table; both leave the size line empty.
const char* const kHouseSizes[] = {nullptr, nullptr, "村庄小房子", "村庄大房子", "城镇小房子", "城镇大房子"};

// The station `n` (0-based) of ticket route 1..6; the empty text outside.
std::string RouteStation(int route, int64_t n) {
  switch (route) {
    case 1: return Entry(kRouteStations1, n);
    case 2: return Entry(kRouteStations2, n);
    case 3: return Entry(kRouteStations3, n);
    case 4: return Entry(kRouteStations4, n);
    case 5: return Entry(kRouteStations5, n);
    case 6: return Entry(kRouteStations6, n);
    default: return std::string();
  }
}

// Pairs an effect code of the item record with its printed word. Codes are sparse, so
// ItemEffectName searches the table rather than indexing it; two codes may share a word, as 41 and
// 47 do.
struct EffectWord {
  int32_t code;
  const char* word;
};
const EffectWord kEffectWords[] = {
    {22, "精"},         {24, "气"},       {26, "神"},         {27, "内力"},     {28, "最大内力"}, {30, "臂力"},
    {31, "胆识"},       {32, "悟性"},     {33, "福缘"},       {34, "定力"},     {35, "机敏"},     {36, "根骨"},
    {40, "学点"},       {41, "武器强度"}, {42, "防具强度"},   {44, "武攻"},     {45, "暗攻"},     {47, "武器强度"},
    {48, "防具强度"},   {52, "饱食度"},   {54, "饮水度"},     {55, "煞气"},     {61, "声望"},     {171, "读书"},
    {6201, "酒醉"},     {6202, "内伤"},   {6203, "麻痹"},     {6204, "走火入魔"}, {6206, "封穴"}, {6207, "气血失调"},
    {6208, "流血"},     {6209, "昏迷"},   {6210, "混乱"},     {6211, "断肠毒"}, {6212, "护身符"}, {6215, "无力"},
    {6216, "鹤顶毒"},   {6218, "五毒"},   {6220, "化骨毒"},   {10007, "照明"},
};

// One item whose data word stands for an attribute bonus. The row applies when the word lies in
// first..last, both included, and the printed bonus is (word - base) * factor: item 20029 with
// word 21005 gives (21005 - 21000) * 2 = 10.
struct BonusRow {
  uint16_t item, first, last;
  const char* text;
  int32_t base, factor;
};
const BonusRow kBonusRows[] = {
    {20029, 21001, 21016, "悟性 +", 21000, 2}, {22029, 21021, 21036, "机敏 +", 21020, 1},
    {25027, 21041, 21056, "臂力 +", 21040, 1}, {26035, 21061, 21076, "福缘 +", 21060, 1},
    {27079, 21081, 21096, "定力 +", 21080, 1}, {24034, 21101, 21116, "悟性 +", 21100, 1},
    {24035, 21121, 21136, "机敏 +", 21120, 1}, {24036, 21141, 21156, "臂力 +", 21140, 1},
    {24037, 21161, 21176, "福缘 +", 21160, 1}, {24038, 21181, 21196, "定力 +", 21180, 1},
};

// Both ends of a range belong to it, so a single id is written as a pair of equal numbers.
bool InRanges(uint16_t id, std::initializer_list<std::pair<uint16_t, uint16_t>> ranges) {
  for (const auto& [lo, hi] : ranges)
    if (id >= lo && id <= hi) return true;
  return false;
}

// Items whose data byte is a number of remaining uses. ConditionLine asks this before its other
// cases, so an id added here shows a count instead of a wear word, whatever its kind.
bool IsCountedItem(uint16_t id) {
  return InRanges(id, {{28032, 28032}, {28041, 28041}, {28062, 28062}, {28167, 28167}, {33553, 33557},
                       {33624, 33635}, {33742, 33742}, {33788, 33813}, {35053, 35053}, {38101, 38105},
                       {40781, 40781}, {45018, 45026}, {45030, 45031}, {45307, 45307}, {48005, 48010},
                       {48012, 48019}, {48021, 48022}, {48024, 48026}, {48028, 48028}, {48033, 48034},
                       {48036, 48037}, {48040, 48040}, {48042, 48043}, {56001, 57966}, {57982, 57999},
                       {58134, 58134}, {58204, 58204}, {58414, 58414}, {58514, 58527}, {58536, 58538},
                       {58636, 58636}, {63036, 63036}, {63064, 63064}, {63531, 63531}, {63535, 63535},
                       {63537, 63537}});
}

bool IsSpecialWeapon(uint16_t id) { return id >= 15901 && id <= 15906; }
bool IsAncientGear(uint16_t id) {
  return InRanges(id, {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099}, {15119, 15123}, {18120, 18124}});
}

std::string Num(int64_t v) { return std::to_string(v); }

// The record of a described id; an id the table does not hold has an empty
// record (never the record at position 0).
const gamedata::ItemDataRec& InfoRecord(uint16_t id) {
  // A value-initialised record that lives for the whole run, so the returned reference stays valid
  // for callers that keep it while they fill the panel.
  static const gamedata::ItemDataRec empty{};
  if (gamedata::ItemIndexOfId(id) == 0) return empty;
  return gamedata::ItemRecordOfId(id);
}

// The two columns of one description.
struct InfoColumns {
  // The next free row of each column. The left one starts on the price label's row, so a caller
  // that shows a price line must add 18 before anything else goes there; the right one starts on
  // the first effect label's row.
  int32_t left = 166;
  int32_t right = 140;
  // Puts the label on the free row and reserves step pixels below it. Texts that may wrap pass a
  // larger step, otherwise the next label would be drawn over their second line.
  void PlaceRight(Tqm_FixedLabel* label, int32_t step = 18) {
    label->SetTop(right);
    right += step;
  }
  void PlaceLeft(Tqm_FixedLabel* label) {
    label->SetTop(left);
    left += 18;
  }
};

void SetLine(Tqm_FixedLabel* label, const std::string& text, uint16_t colour) {
  label->SetCaption(text);
  label->SetTextColor(colour);
}

// The name of the home plot a house deed's data word names: 23001..23999
// the village plots, 24001..24999 the town plots; empty when no plot has
// that map and number.
std::string HousePlotName(uint16_t w) {
  // Example: 23105 gives map 105 / 100 + 21000 = 21001 and plot (5 + 1) >> 1 = 3. Word 23106 gives
  // plot 3 as well, because two neighbouring numbers share one plot. A word outside both ranges
  // leaves map at 0, which the search below treats as no match.
  int32_t map = 0, plot = 0;
  if (w >= 23001 && w <= 23999) map = (w % 23000) / 100 + 21000;
  else if (w >= 24001 && w <= 24999) map = (w % 24000) / 100 + 22000;
  if (map != 0) plot = (w % 100 + 1) >> 1;
  for (const gamedata::RPelk_EmptySpaceRec& e : gamedata::RPelk_EmptySpace)
    if (map != 0 && e.map == map && e.plot == plot) return std::string(e.name);
  return std::string();
}

// A weapon record the server has not filled yet describes no piece.
bool RecordFilled(const WeaponRecord& r) {
  return r.Word != 0 || r.Kind1 != 0 || r.Kind2 != 0 || r.Form != 0 || r.MaxDurability != 0 ||
         r.BaseStrength != 0;
}

// The panel of a special weapon (records 1..4 of the slot table) or a piece
// of ancient gear (records 1..40 of the item table), found by the piece's
// data word; without a record only the common lines stay.
void WeaponPanel(Tqm_ItemInfoForm& f, const gamedata::ItemDataRec& rec, uint16_t word, bool special) {
  f.Description = rec.Description();
  const int count = special ? 4 : 40;
  int found = 0;
  const WeaponRecord* r = nullptr;
  // The hook is part of the loop condition: while it is not set the loop does not run, r stays
  // null and the branch for a piece without a record is taken. Records are numbered from 1, and
  // found keeps that number for the attribute texts below.
  for (int i = 1; i <= count && ItemRuleHooks.WeaponAttr; ++i) {
    const WeaponRecord* candidate = ItemRuleHooks.WeaponAttr(special, i);
    if (candidate && RecordFilled(*candidate) && candidate->Word == word) {
      found = i;
      r = candidate;
      break;
    }
  }
  auto& p = f.PanelLabels;
  if (r) {
    if (special) f.NameLabel->SetCaption(Entry(kSpecialWeaponNames, r->Form));
    // Attribute kind 15 adds to the weapon strength at 50 per point: a base of 400 with Value1 = 3
    // shows 400 + 150 = 550. The first attribute wins, so when both are of kind 15 the second is
    // not added.
    const int64_t attack = r->Kind1 == 15 ? r->Value1 * 50 : r->Kind2 == 15 ? r->Value2 * 50 : 0;
    p[4]->SetCaption("武器强度   +" + Num(r->BaseStrength + attack));
    p[4]->SetLeft(154);
    p[4]->SetTop(130);
    const bool armour = r->Kind1 == 16 || r->Kind2 == 16;
    p[6]->SetCaption(armour ? "防具强度   +" + Num(r->Kind1 == 16 ? r->Value1 * 50 : r->Value2 * 50) : "");
    p[6]->SetLeft(154);
    p[6]->SetTop(149);
    // The armour line takes the row at 149. When it is present, weight and durability move down by
    // one row of 19 pixels; when it is not, they close the gap.
    const int32_t weightTop = armour ? 168 : 149, rowTop = armour ? 187 : 168;
    SetLine(p[5], "重量 " + Num(rec.Weight()), 0xFFFF);
    p[5]->SetLeft(154);
    p[5]->SetTop(weightTop);
    // The durability row is made of three labels: this one holds the caption and the slash, and
    // labels 2 and 3 put the current and the maximum value around the slash. All three must share
    // one top, which the loop below sets.
    SetLine(p[1], "耐久度：    /", 0x07FF);
    p[1]->SetLeft(154);
    SetLine(p[2], Num(r->Durability), 0xF800);
    // A number of fewer than four digits starts 4 pixels further right, so that it keeps its place
    // beside the slash.
    p[2]->SetLeft(r->Durability < 1000 ? 219 : 215);
    p[3]->SetCaption(Num(r->MaxDurability));
    p[3]->SetLeft(r->MaxDurability < 1000 ? 262 : 258);
    for (int k = 1; k <= 3; ++k) p[static_cast<size_t>(k)]->SetTop(rowTop);
    // Must run before the attribute texts are written: it clears or sets both warning labels,
    // which are reused below for those texts. At the panel height of 288 the texts then stand at
    // 208 and 228.
    f.ShowUsageConditions();
    std::string first, second;
    if (special) {
      ItemUnit::WeaponAttrSlotText(static_cast<uint8_t>(found), 1, first);
      ItemUnit::WeaponAttrSlotText(static_cast<uint8_t>(found), 2, second);
    } else {
      ItemUnit::WeaponAttrItemText(static_cast<uint8_t>(found), 1, first);
      ItemUnit::WeaponAttrItemText(static_cast<uint8_t>(found), 2, second);
    }
    f.WarnLabel1->SetCaption(first);
    f.WarnLabel1->SetTop(f.Height - 80);
    f.WarnLabel2->SetCaption(second);
    f.WarnLabel2->SetTop(f.Height - 60);
    // Each family keeps its own mark in a different bit of Flags: bit 1 for special weapons, bit 0
    // for ancient gear.
    const bool flag = special ? (r->Flags & 2) != 0 : (r->Flags & 1) != 0;
    p[7]->SetCaption(flag ? (special ? "已使用过还原粉" : "无毁水晶效果存在") : "");
    p[7]->SetLeft(90);
    p[7]->SetTop(250);
  } else {
    f.SetHeight(288);
  }
  if (!special && LotteryModule::Get().IsOnlineDrawOpen()) {
    // The slot machine shows its ancient-gear prizes with fixed values.
    p[4]->SetCaption("武器强度   +610");
    p[2]->SetCaption("1000");
    p[3]->SetCaption("1000");
  }
}

// The portable stall's countdown item: the first period while the mouse
// rests on the stall's row of the control panel, else the second; a frozen
// period shows its whole length.
void StallCountdownLines(Tqm_ItemInfoForm& f, InfoColumns& col) {
  // The mouse position picks the period, so the same item can show a different countdown depending
  // on where the pointer rests when the description is built.
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  const bool first = mx >= 553 && mx <= 633 && my >= 107 && my <= 352;
  int64_t length = 0, start = 0;
  bool frozen = false;
  if (const Tqm_ControlForm* panel = qm_ControlForm) {
    length = first ? panel->StallFirstPeriod : panel->StallSecondPeriod;
    start = first ? panel->StallFirstStart : panel->StallSecondStart;
    frozen = (first ? panel->StallFirstState : panel->StallSecondState) == 1;
  }
  // The periods are in seconds, the clock and the start in milliseconds. With a length of 3600, a
  // start of 10000 and a clock of 70000, 60 seconds have passed and 3540 remain. The clamp shows 0
  // for a period that has run out, and also when there is no control panel to read.
  int64_t remaining = frozen ? length : length - (static_cast<int64_t>(qm_NowTime) - start) / 1000;
  remaining = std::clamp<int64_t>(remaining, 0, INT32_MAX);
  SetLine(f.EffectLabel1, frozen ? "剩余时间:(冻结)" : "剩余时间:", 0xFFE0);
  col.PlaceRight(f.EffectLabel1);
  SetLine(f.EffectLabel2, SecondsToText(static_cast<int32_t>(remaining)), 0xFFE0);
  col.PlaceRight(f.EffectLabel2);
}

// The holy beast's values the control panel keeps (the battle options'
// three values and byte: wound, wound maximum, attribute value, added state).
void BeastLines(Tqm_ItemInfoForm& f) {
  const Tqm_ControlForm* panel = qm_ControlForm;
  const int32_t wound = panel ? panel->OptionValues[0] : 0, woundMax = panel ? panel->OptionValues[1] : 0;
  const int32_t attr = panel ? panel->OptionValues[2] : 0;
  const uint8_t added = panel ? panel->OptionByte : 0;
  auto& p = f.PanelLabels;
  p[4]->SetCaption("受创值:    " + Num(wound) + "/" + Num(woundMax));
  p[4]->SetLeft(30);
  p[4]->SetTop(180);
  SetLine(p[5], "属性值:    " + Num(attr), 0xFFE0);
  p[5]->SetLeft(30);
  p[5]->SetTop(200);
  p[6]->SetCaption("附加状态:  " + Entry(kAddedStateNames, added));
  p[6]->SetLeft(30);
  p[6]->SetTop(220);
}

// The lines of items with their own data (bonus, poison, antidote, guns,
// summoning tokens, attribute items, training items, suit stones, sockets
// and poisoned weapons). They may replace the working word and byte.
void SpecialLines(Tqm_ItemInfoForm& f, const gamedata::ItemDataRec& rec, uint16_t id, uint16_t& w, uint8_t& b,
                  InfoColumns& col) {
  // While the draw is open its five prizes get a fixed word, chosen so that each lands on its own
  // bonus row: 24035 becomes 21126, and 21126 - 21120 shows +6. The other four come to +6 in the
  // same way.
  if (LotteryModule::Get().IsOnlineDrawOpen() && id >= 24034 && id <= 24038)
    w = static_cast<uint16_t>(21106 + 20 * (id - 24034));
  f.BonusLabel->SetCaption("");
  for (const BonusRow& row : kBonusRows)
    if (row.item == id && w >= row.first && w <= row.last) {
      SetLine(f.BonusLabel, row.text + Num((static_cast<int32_t>(w) - row.base) * row.factor), 0xFD55);
      col.PlaceRight(f.BonusLabel);
    }
  const auto code0 = static_cast<int32_t>(rec.EffectCode(0));
  const auto value0 = static_cast<int32_t>(rec.EffectAmount(0));
  const uint32_t poisonLevel = rec.U32(kInfoPoisonLevel);
  // Code 6214 has no word in kEffectWords, so the effect loop of BuildItemInfo has left label 1
  // empty for it. The sign selects the meaning: above zero it cures, otherwise it poisons, and a
  // negative value may add the poison grade.
  if (code0 == 6214) {
    if (value0 > 0) SetLine(f.EffectLabel1, "解毒值 " + Num(value0), 0x07E0);
    else SetLine(f.EffectLabel1, "毒值 " + Num(value0), 0xF800);
    col.PlaceRight(f.EffectLabel1);
    if (value0 < 0 && poisonLevel != 0) {
      SetLine(f.EffectLabel2, "毒等 " + Num(poisonLevel), 0x07E0);
      col.PlaceRight(f.EffectLabel2);
    }
  }
  if (rec.Kind() == 18 && poisonLevel != 0) {
    SetLine(f.EffectLabel2, "解药等级：" + Num(poisonLevel), 0x07E0);
    col.PlaceRight(f.EffectLabel2);
    SetLine(f.EffectLabel3, "解毒：" + Entry(kAntidoteModeTexts, rec.U16(kInfoSpecialWord)), 0xFFE0);
    // Reserves three rows of 18, because the longer antidote texts do not fit the 128-pixel label
    // on one line.
    col.PlaceRight(f.EffectLabel3, 54);
  }
  if (id == 40840) {
    SetLine(f.EffectLabel2, HousePlotName(w), 0xFFE0);
    col.PlaceRight(f.EffectLabel2);
    SetLine(f.EffectLabel3, Entry(kHouseSizes, b), 0x07FF);
    col.PlaceRight(f.EffectLabel3);
  } else if (id >= 14901 && id <= 14908) {
    // The low byte above its two lowest bits holds the loaded rounds, the bits from 10 up a count
    // taken off the maximum uses. Word 0x0C14 with 50 maximum uses: 0x14 >> 2 = 5 loaded, 0x0C14
    // >> 10 = 3, so 5 + 50 - 3 = 52 shots.
    const int32_t loaded = (w & 0xFF) >> 2;
    SetLine(f.EffectLabel2, "已装填:" + Num(loaded) + "发", 0xFFE0);
    col.PlaceRight(f.EffectLabel2);
    const int32_t shots = loaded + rec.U8(kInfoMaxUses) - (w >> 10);
    SetLine(f.EffectLabel3, "还能发射" + Num(shots) + "次", 0xFFE0);
    col.PlaceRight(f.EffectLabel3);
    // The word is spent. With 0 the poison part at the end returns early instead of reading the
    // ammunition bits as a poison.
    w = 0;
  } else if (id == 23045 || id == 23046) {
    // Word 0 with byte 200 marks a token without a partner. It has to be tested first, because the
    // formula below would turn it into the character id 100 * 65536.
    if (w == 0 && b == 200) {
      SetLine(f.EffectLabel2, "尚未指定召唤对象", 0xF800);
      col.PlaceRight(f.EffectLabel2);
    } else {
      SetLine(f.EffectLabel2, "召唤:", 0xFFE0);
      col.PlaceRight(f.EffectLabel2);
      // (byte >> 1) * 65536 + word never exceeds 31 bits.
      const int64_t charId = (static_cast<int64_t>(b) >> 1) * 65536 + w;
      const Tqm_Player* player =
          charId > 0 && qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(charId)) : nullptr;
      if (player) SetLine(f.EffectLabel3, "  " + player->GetName(), 0xFFE0);
      else SetLine(f.EffectLabel3, "被召唤人不在线上", 0xF800);
      col.PlaceRight(f.EffectLabel3);
    }
  } else if (id >= 38001 && id <= 38006 && rec.Kind() == 28) {
    const int route = id - 38000;
    // The word holds three fields: start station in bits 3..7, riders in bits 8..10, end station
    // in bits 11..15. Word 11024 on route 1 is start 2, riders 3, end 5: from "洛阳" to "开封".
    // Stations count from 1, hence the - 1 below; a station of 0 gives the empty text.
    const int start = (w & 0xFF) >> 3, end = w >> 11, riders = (w >> 8) & 7;
    const std::string from = "起站： " + RouteStation(route, start - 1), to = "讫站： " + RouteStation(route, end - 1);
    SetLine(f.EffectLabel1, from, 0xFFE0);
    col.PlaceRight(f.EffectLabel1, from.size() >= 14 ? 36 : 18);
    SetLine(f.EffectLabel2, to, 0xFFE0);
    col.PlaceRight(f.EffectLabel2, to.size() >= 14 ? 36 : 18);
    SetLine(f.EffectLabel3, "搭乘人数： " + Num(riders), 0x07E0);
    col.PlaceRight(f.EffectLabel3);
  } else if (id >= 14909 && id <= 14911) {
    SetLine(f.EffectLabel1, id == 14909 ? "胆识:1" : id == 14910 ? "胆识:3" : "胆识:5", 0xFFE0);
    col.PlaceRight(f.EffectLabel1);
  } else if (id >= 58404 && id <= 58406) {
    SetLine(f.EffectLabel1, id == 58404 ? "根骨:1" : id == 58405 ? "根骨:3" : "根骨:5", 0xFFE0);
    col.PlaceRight(f.EffectLabel1);
  }
  if (code0 >= 8001 && code0 <= 8004) {
    const int64_t magnitude = value0 < 0 ? -static_cast<int64_t>(value0) : value0;
    SetLine(f.EffectLabel1, std::string("喂养单位值:") + (value0 > 0 ? "  +" : "  -") + Num(magnitude), 0xFFE0);
    col.PlaceRight(f.EffectLabel1);
    // The condition line then works from 200 and not from the item's own byte.
    b = 200;
  }
  if (id == 37148) StallCountdownLines(f, col);
  // These labels get their text in the group branches below, many of which return early. Clearing
  // them here first means no branch has to empty the labels it does not use.
  for (Tqm_FixedLabel* l : {f.ExtraLabel1, f.ExtraLabel2, f.ExtraLabel3, f.PoisonLabel1, f.PoisonLabel2,
                            f.PoisonLabel3, f.TrainingLabel, f.SpareLabel})
    l->SetCaption("");
  for (size_t i = 1; i < f.PanelLabels.size(); ++i) f.PanelLabels[i]->SetCaption("");
  // Has to follow the clearing of the panel labels, since it writes three of them.
  if (id == 63026 || id == 63027) BeastLines(f);

  const int g = gamedata::ItemIdGroupA(id);
  if (g == 1) {
    if (w == 0) return;
    if (id == 26098 || id == 26099) {
      f.ExtraLabel1->SetCaption(Entry(kEffectSwitchTexts, w == 1000 ? 1 : 0));
    } else {
      // Two attributes and a switch are packed into word and byte: a in bits 12..15, its amount in
      // 9..11, c in 5..8, its amount in 2..4. The switch is ten bits wide, the word's two lowest
      // bits above the byte. Word 5715 with byte 232 gives "臂力:+3", "胆识:+4" and 3 * 256 + 232 =
      // 1000, which reads as not enabled.
      const int a = w >> 12, bb = (w >> 9) & 7, c = (w >> 5) & 15, d = (w >> 2) & 7;
      const int e = (w & 3) * 256 + b;
      if (a != 0) f.ExtraLabel1->SetCaption(Entry(kAttrPrefixNames, a) + (bb > 0 ? "+" : "-") + Num(bb));
      if (c != 0) f.ExtraLabel2->SetCaption(Entry(kAttrPrefixNames, c) + (d > 0 ? "+" : "-") + Num(d));
      f.ExtraLabel3->SetCaption(Entry(kEffectSwitchTexts, e == 1000 ? 1 : 0));
    }
    // The byte was part of the switch value, not wear. Setting it to the maximum uses makes
    // ConditionLine show the best state.
    b = rec.U8(kInfoMaxUses);
    return;
  }
  if (g == 2) {
    // Byte 200 is shown as a full item of the first bonus step. For this group the word is the
    // wear out of 1000, so both values are replaced together.
    if (b == 200) w = 1000, b = 1;
    // The item mall shows the training items at their shop bonus.
    if (TradeModule::Get().IsMallShown()) w = 1000, b = 3;
    if (b >= 1 && b <= 10) f.TrainingLabel->SetCaption("自修熟练度 +" + Entry(kTrainingBonusTexts, b));
    return;
  }
  if (g == 4) {
    // Stone records count from 1; a result below 1 means the id has no record, and the description
    // goes on without the stone lines.
    const int r = gamedata::FindSuitStone(id);
    if (r < 1) return;
    const gamedata::SuitStoneRec& stone = gamedata::SuitStoneRecords[static_cast<size_t>(r)];
    std::string pips;
    // One mark per possible level, in one form up to the word's level and in the other above it:
    // with a level base of 5 and word 2, two marks of the first form are followed by three of the
    // second.
    for (int i = 1; i <= stone.LevelBase(); ++i) pips += w >= i ? "」" : "「";
    f.ExtraLabel1->SetCaption(Entry(kLevelEffectPrefixes, 0) + pips);
    std::string s;
    const uint8_t kind = stone.BonusKind();
    // The word is used as the bonus level and is accepted within 1..15 only; outside that range
    // the effect line keeps its caption without a value.
    if (w != 0 && w <= 15) {
      s = (kind >= 1 && kind <= 5 ? std::string(gamedata::SuitStoneBonusNames[kind - 1u]) : std::string()) +
          Num(stone.Bonus(w));
      if (kind >= 3 && kind <= 5) s += "%";
    }
    f.ExtraLabel2->SetCaption(Entry(kLevelEffectPrefixes, 1) + s);
    return;
  }
  if (g == 6) {
    if (w != 0) f.TrainingLabel->SetCaption("自修熟练度额外+" + Num(w));
    return;
  }
  if (rec.U8(kInfoClass) == 11) {
    // Bits 2..3 tell how many sockets are open, and each socket's code has four bits of its own
    // above them. Word 0x123C has n = 3 and codes 1, 2 and 3: "日加5", "月加5", "星加5". A socket that
    // is not open stays hidden even if its code is set.
    const int n = (w & 0x0C) >> 2;
    const std::string s1 = Entry(kSocketTextsHuman, w >> 12), s2 = Entry(kSocketTextsEarth, (w >> 8) & 0x0F),
                      s3 = Entry(kSocketTextsHeaven, (w >> 4) & 0x0F);
    if (n >= 1) f.ExtraLabel1->SetCaption("人: " + s1);
    if (n >= 2) f.ExtraLabel2->SetCaption("地: " + s2);
    if (n >= 3) f.ExtraLabel3->SetCaption("天: " + s3);
    return;
  }
  if (id == 11179 || id == 12180 || id == 13104 || id == 14094 || id == 15118 || id == 18119 || w == 0) return;
  // Poison on an item is shown to a role that knows enough of it: skill 8 or 9, poison or
  // medicine, must reach ten times the item's poison level, at most 100. Level 3 asks for 30,
  // level 12 for 100. Without an own role nothing is shown.
  const int64_t need = std::min<int64_t>(static_cast<int64_t>(poisonLevel) * 10, 100);
  const Tqm_Role* role = qm_Role1;
  const bool knows = role && (role->FSecondSkills[8].Level >= need || role->FSecondSkills[9].Level >= need);
  if (!knows) return;
  // Word 0x1528 reads as poison 1, 5 applications left and level 0x28 >> 2 = 10. The level is
  // printed for poison 1 alone, since the other names come without a grade.
  const int k = w >> 12, left = (w >> 8) & 0x0F, level = (w & 0xFF) >> 2;
  const uint8_t kind = rec.Kind();
  if (kind >= 1 && kind <= 9) {
    SetLine(f.PoisonLabel1, "抹了" + Entry(kPoisonNames, k), 0xFFE0);
    col.PlaceLeft(f.PoisonLabel1);
    SetLine(f.PoisonLabel2, "剩余毒 " + Num(left) + " 次", 0xFFE0);
    col.PlaceLeft(f.PoisonLabel2);
    if (k == 1) {
      SetLine(f.PoisonLabel3, "毒等级 " + Num(level), 0x07E0);
      col.PlaceLeft(f.PoisonLabel3);
    }
  } else if (kind >= 21 && kind <= 24) {
    SetLine(f.PoisonLabel1, "施了" + Entry(kPoisonNames, k), 0xFFE0);
    col.PlaceLeft(f.PoisonLabel1);
    if (k == 1) {
      SetLine(f.PoisonLabel2, "毒等级 " + Num(level), 0x07E0);
      col.PlaceLeft(f.PoisonLabel2);
    }
  }
}

// Writes the one line about wear or remaining uses. The cases are tried in order, from items whose
// byte or word has its own meaning down to the general wear words, so a new special case belongs
// above the last branch.
void ConditionLine(Tqm_ItemInfoForm& f, const gamedata::ItemDataRec& rec, uint16_t id, uint16_t w, uint8_t b,
                   int32_t price) {
  Tqm_FixedLabel* c = f.ConditionLabel;
  const uint32_t m = rec.U8(kInfoMaxUses);
  // Every id listed here is also a counted item, so this makes the count read 1 whatever byte the
  // item carries.
  if (InRanges(id, {{56001, 56999}, {58523, 58525}, {58536, 58538}, {63531, 63531}, {63535, 63535}, {63537, 63537}}))
    b = 1;
  c->SetCaption("");
  if (IsCountedItem(id)) {
    // With a price the item is on offer, and the full number of uses from the table is shown;
    // without one it is the count left in this item.
    SetLine(c, "可使用次数 " + Num(price != -1 ? m : b), 0x07E0);
  } else if (rec.Kind() == 51) {
    if (b >= 1 && b <= 198) SetLine(c, "可使用次数 " + Num(b), 0x07E0);
  } else if (id == 40840) {
  } else if (id == 23045 || id == 23046) {
    SetLine(c, "状况：极佳", 0x07FF);
  } else if (gamedata::ItemIdGroupA(id) == 2) {
    const uint16_t colour = w >= 800 ? 0x07FF : w >= 600 ? 0x07E0 : w >= 400 ? 0xFFFF : w >= 200 ? 0xFFE0 : 0xF800;
    SetLine(c, Num(w) + "/1000", colour);
  } else if (b != 0) {
    // Compares b / m with fifths without dividing, which also copes with a maximum of 0. With m =
    // 50, byte 40 gives 200 >= 200 and is "佳", while 39 gives 195 and falls to "良好".
    const uint64_t b5 = 5ull * b;
    const char* word;
    uint16_t colour;
    if (b == m) word = "状况：极佳", colour = 0x07FF;
    else if (b5 >= 4ull * m) word = "状况：佳", colour = 0x07FF;
    else if (b5 >= 3ull * m) word = "状况：良好", colour = 0x07E0;
    else if (b5 >= 2ull * m) word = "状况：普通", colour = 0xFFFF;
    else if (b5 >= m) word = "状况：不佳", colour = 0xFFE0;
    else word = "状况：快坏了", colour = 0xF800;
    SetLine(c, TestIdFlag ? word + std::string("(") + Num(b) + "/200)" : std::string(word), colour);
  }
}

std::string DescriptionSuffix(uint16_t id, uint16_t w);

// The three numbers of a poke-game ticket's data word.
struct TicketNumbers {
  int32_t p, q, r;
};
// Six, five and five bits from the top: word 3239 is 3 * 1024 + 5 * 32 + 7 and gives 3, 5 and 7.
TicketNumbers SplitTicketWord(uint16_t w) { return {w >> 10, (w >> 5) & 31, w & 31}; }

// The description text with what some items add to it: the poke-game
// ticket its round and numbers, the match-day ticket its day and hour, the
// treasure items their level.
std::string DescribedText(uint16_t id, uint16_t w, const std::string& d) {
  if (id == 40322) {
    const TicketNumbers t = SplitTicketWord(w);
    const int32_t round = qm_Role1 ? qm_Role1->PokeNumber : 0;
    return "第" + Num(round) + "戳" + d + "       " + "号码:" + Num(t.p) + " " + Num(t.q) + " " + Num(t.r);
  }
  return d + DescriptionSuffix(id, w);
}

std::string DescriptionSuffix(uint16_t id, uint16_t w) {
  // The word is day * 100 + hour, with the hours counted from 1: 1507 is day 15 and entry 6 of the
  // branch names, "午". An hour of 0 or above 12 leaves the name empty.
  if (id == 40916) {
    return "          场次：" + Num(w / 100) + "日 " + Entry(kEarthlyBranchNames, static_cast<int64_t>(w % 100) - 1) +
           "时";
  }
  if (id == 41014 || id == 37180) return " (" + Num(w & 0xFF) + " 级宝藏)";
  return std::string();
}

}  // namespace

// The returned word ends in a space, and the empty text means the code has no word. BuildItemInfo
// relies on that to tell a printable effect from one it must leave to later steps.
std::string ItemEffectName(int32_t code) {
  for (const EffectWord& e : kEffectWords)
    if (e.code == code) return std::string(e.word) + " ";
  return std::string();
}

// Creates the labels once; each description later only changes their text, place and colour. The
// specs and the order list are matched by position, so an entry added to or moved in one needs the
// same change in the other.
Tqm_ItemInfoForm::Tqm_ItemInfoForm() {
  Enabled = true;
  SetBounds(242, 112, 316, kInfoHeight);
  SetBorder(8);
  LoadBorder2();
  Picture = WidgetCanvas().FindPicture("add014");
  const LabelSpec specs[] = {
      {0, 148, 160, 0xFFFF, 0, true, false},     {0, 166, 160, 0x07FF, 0, true, false},
      {170, 140, 128, 0xFFE0, 0, false, false},  {170, 158, 128, 0x07E0, 0, false, false},
      {170, 176, 128, 0x07FF, 0, false, false},  {170, 176, 128, 0x07FF, 0, false, false},
      {12, 200, 276, 0x07E0, 0, false, false},   {12, 220, 276, 0x07E0, 0, false, false},
      {12, 200, 276, 0x07E0, 0, false, false},   {12, 220, 276, 0x07E0, 0, false, false},
      {12, 220, 276, 0x07E0, 0, false, false},   {170, 220, 128, 0xFFFF, 0, false, false},
      {170, 220, 128, 0x0841, 0, false, false},  {12, 240, 276, 0xF800, 0x07E0, true, true},
      {12, 260, 276, 0xF800, 0xFFE0, true, true}, {12, 172, 276, 0xFFFF, 0, false, false},
      {12, 192, 276, 0xFFFF, 0, false, false},   {12, 212, 276, 0xFFFF, 0, false, false},
      {12, 248, 256, 0x07E0, 0, false, false},
  };
  Tqm_FixedLabel** order[] = {&NameLabel,    &PriceLabel,   &EffectLabel1, &EffectLabel2,   &EffectLabel3,
                              &BonusLabel,   &SkillReqLabel, &AttrReqLabel, &PoisonLabel1,  &PoisonLabel2,
                              &PoisonLabel3, &WeightLabel,  &ConditionLabel, &WarnLabel1,   &WarnLabel2,
                              &ExtraLabel1,  &ExtraLabel2,  &ExtraLabel3,  &SpareLabel};
  auto make = [this](const LabelSpec& s) {
    auto* l = new Tqm_FixedLabel(this);
    l->SetBounds(s.left, s.top, s.width, 15);
    l->SetTextColor(s.text);
    l->SetBackColor(s.back == 0 ? 0xFFFF : s.back);
    if (s.centred) l->SetAlignment(1);
    l->Blink = s.blinking ? 1 : 0;
    l->Visible = true;
    return l;
  };
  for (size_t i = 0; i < std::size(specs); ++i) *order[i] = make(specs[i]);
  // Starts at 1: position 0 of PanelLabels gets no label, and code that walks the array must skip
  // it as well.
  for (size_t i = 1; i < PanelLabels.size(); ++i) PanelLabels[i] = make({12, 210, 276, 0xFFE0, 0, false, false});
  TrainingLabel = make({170, 170, 276, 0xF800, 0x07E0, false, true});
}

// If the form is destroyed by something other than its holder in ItemsState, the holder must give
// up the pointer without deleting it, or it would delete the form a second time. The comparison
// leaves a holder alone that already keeps another form.
Tqm_ItemInfoForm::~Tqm_ItemInfoForm() {
  if (ItemsState::Of(ItemsModule::Get()).ItemInfoForm.get() == this) ItemsState::Of(ItemsModule::Get()).ItemInfoForm.release();
}

void Tqm_ItemInfoForm::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  // Without the background picture the panel is filled with colour 0, so the text still has a
  // ground to stand on.
  if (Picture >= 0) canvas.DrawPicture(Picture, Left, Top, false);
  else canvas.FillRect(TRect{Left, Top, Left + Width, Top + Height}, 0);
  if (ItemId != 0) canvas.DrawItemJpeg(Left + 28, Top + 28, ItemId);
  if (!Description.empty())
    canvas.DrawText(0, Left + TextLeft + 4, Top + TextTop + 4, 0, 0xFFFF, 0, 128, 16, Description, true);
}

// Paints the panel first and the children after it, so that the labels lie over the background and
// the item picture.
void Tqm_ItemInfoForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  DrawChildren(handler);
}

// Writes the skill, attribute and sex requirements and a refusal when the own role misses one. The
// lines start 20 pixels above the bottom of the current Height and go down by 18 each;
// requirements that do not exist take no row. The caller must therefore set the height first, and
// it is back at 288 on return.
void Tqm_ItemInfoForm::ShowUsageConditions() {
  const gamedata::ItemDataRec& rec = InfoRecord(ItemId);
  const int32_t base = Height - 20;
  int32_t offset = 0;
  auto place = [&](Tqm_FixedLabel* l) {
    l->SetTop(base + offset);
    offset += 18;
  };
  const Tqm_Role* role = qm_Role1;
  bool usable = false;
  uint16_t skill = rec.U16(kInfoReqSkill), level = rec.U16(kInfoReqSkillLevel);
  // A role for which the check of skill 3607 fails but that of 3616 succeeds is measured by 3616
  // at level 60 instead, and the printed requirement changes with it.
  if (skill == 3607 && role && !HasMartialSkill(*role, 3607, 1, 2) && HasMartialSkill(*role, 3616, 1, 2))
    skill = 3616, level = 60;
  // usable starts as false and becomes true when the skill is found at the needed level, or when
  // no skill is asked. The checks further down can only take it back, so they must stay after this
  // one.
  if (skill != 0) {
    if (role)
      for (int i = 0; i < role->SkillsInUse(); ++i) {
        const RoleSkillRec& s = role->FSkills[static_cast<size_t>(i)];
        if (s.SkillId != skill) continue;
        usable = s.Level >= level;
        break;
      }
    const std::string name = RoleHooks.SkillName ? RoleHooks.SkillName(skill) : Num(skill);
    SkillReqLabel->SetCaption("使用条件 " + name + " " + Num(level) + "级");
    place(SkillReqLabel);
  } else {
    SkillReqLabel->SetCaption("");
    usable = true;
  }
  const auto code = static_cast<int64_t>(rec.U32(kInfoReqCode));
  const uint16_t v = rec.U16(kInfoReqValue);
  // These two codes are compared with their own role fields. The general branch could not take
  // them: 170 would give skill index 17, which is past the fifteen basic skills.
  if (code == 170 || code == 172) {
    const uint16_t have = role ? (code == 170 ? role->FLiteracyLevel : role->FTradeLevel) : 0;
    if (v > have) usable = false;
    AttrReqLabel->SetCaption(std::string("使用条件 ") + (code == 170 ? "读书识字 " : "交易之道 ") + Num(v) + " 级");
    place(AttrReqLabel);
  } else if (code != 0 && (code / 10) % 100 < Tqm_Role::kSecondSkillCount) {
    // Only the fifteen basic skills exist: a higher index asks nothing.
    const int64_t unit = code % 10, k = (code / 10) % 100;
    // The last digit of the code says what is compared, 1 the level and 2 the points; the two
    // digits before it are the skill index. Code 31 with value 40 asks for level 40 in skill 3,
    // "基本鞭法".
    const char* word = unit == 1 ? "级" : unit == 2 ? "点" : "";
    const RoleSecondSkillRec have = role ? role->FSecondSkills[static_cast<size_t>(k)] : RoleSecondSkillRec{};
    if ((unit == 1 && v > have.Level) || (unit == 2 && v > have.Exp)) usable = false;
    AttrReqLabel->SetCaption("使用条件 " + Entry(kBasicSkillNames, k) + " " + Num(v) + " " + word);
    place(AttrReqLabel);
  } else {
    AttrReqLabel->SetCaption("");
  }
  const uint8_t sex = rec.U8(kInfoReqSex);
  if (sex != 0 && (!role || sex != role->FSex)) usable = false;
  WarnLabel2->SetCaption("");
  // An empty panel, item id 0, gets no refusal text.
  if (usable || ItemId == 0) {
    WarnLabel1->SetCaption("");
  } else {
    WarnLabel1->SetCaption("无法使用此道具");
    place(WarnLabel1);
  }
  const auto code0 = static_cast<int32_t>(rec.EffectCode(0));
  // The beast's line replaces the refusal in the same label, since these items are meant for a
  // beast and not for the role.
  if (code0 >= 8001 && code0 <= 8004) {
    const char* const beast[] = {"『日系』圣兽专用", "『月系』圣兽专用", "『星系』圣兽专用", "圣兽专用"};
    WarnLabel1->SetCaption(beast[code0 - 8001]);
    place(WarnLabel1);
  }
  if (ItemId >= 37186 && ItemId <= 37191 && ItemRuleHooks.Custody) {
    // Beast numbers 1..6 belong to the ids 37186..37191. Of the two custody records, the first one
    // for this beast with an end time set gives the line, which takes the place of any text
    // already in the label.
    for (int i = 1; i <= 2; ++i) {
      const TCustodyRec* c = ItemRuleHooks.Custody(i);
      if (!c || c->Beast != ItemId - 37185 || !(c->End > 0.0)) continue;
      WarnLabel1->SetCaption("托管结束时间" + DateTimeToText(c->End));
      place(WarnLabel1);
      break;
    }
  }
  // The height set by the caller served as the starting row for the lines above. The panel itself
  // goes back to its full size.
  SetHeight(kInfoHeight);
}

// Builds the whole description and makes the panel the pop-up. A price of -1 means the item is not
// on offer, and any other value, 0 included, is printed as the price. The raw word and byte are
// kept in the form, while the steps below work on copies that may be changed.
void BuildItemInfo(Tqm_ItemInfoForm* panel, uint16_t itemId, uint16_t dataWord, uint8_t dataByte, int32_t x,
                   int32_t y, int32_t price) {
  if (!panel) return;
  Tqm_ItemInfoForm& f = *panel;
  // Comes before the placing below, which uses the height both to centre the panel on y and to
  // hold it inside the area.
  f.SetHeight(kInfoHeight);
  int32_t left = x - f.Width / 2;
  if (left < kInfoMargin) left = kInfoMargin;
  else if (left > kInfoScreenWidth - f.Width - kInfoMargin) left = kInfoScreenWidth - f.Width - kInfoMargin;
  int32_t top = y - f.Height / 2;
  if (top < kInfoMargin) top = kInfoMargin;
  else if (top > kInfoScreenHeight - f.Height - kInfoMargin) top = kInfoScreenHeight - f.Height - kInfoMargin;
  f.SetLeft(left);
  f.SetTop(top);
  f.ItemId = itemId;
  f.DataWord = dataWord;
  f.DataByte = dataByte;
  // Many labels are written only for some items, so all captions are emptied first; otherwise a
  // line of the item shown before would stay.
  for (int32_t i = 0; i < f.Children.Count(); ++i)
    if (auto* l = dynamic_cast<Tqm_FixedLabel*>(f.Child(i))) l->SetCaption("");
  // The panels move and colour their labels; every description starts from
  // the places and colours of creation.
  for (size_t i = 1; i < f.PanelLabels.size(); ++i) {
    f.PanelLabels[i]->SetLeft(12);
    f.PanelLabels[i]->SetTop(210);
    f.PanelLabels[i]->SetTextColor(0xFFE0);
  }
  f.WarnLabel1->SetTop(240);
  f.WarnLabel2->SetTop(260);
  if (gamedata::ItemIndexOfId(itemId) == 0) {
    // An id the table does not hold (another player's item, a newer table):
    // the pop-up shows nothing rather than another item's lines.
    f.Description.clear();
    if (qm_MenuHandler) qm_MenuHandler->SetPopup(&f);
    return;
  }
  const gamedata::ItemDataRec& rec = InfoRecord(itemId);
  uint16_t w = dataWord;
  uint8_t b = dataByte;
  f.NameLabel->SetCaption(rec.Name());
  // The test flag shows the raw values after the name.
  if (TestIdFlag)
    f.NameLabel->SetCaption(rec.Name() + "(" + Num(itemId) + "-" + Num(dataWord) + "-" + Num(dataByte) + ")");
  InfoColumns col;
  const uint8_t kind = rec.Kind();
  const int64_t tablePrice = static_cast<int32_t>(rec.U32(kInfoPrice));
  const int64_t maxUses = rec.U8(kInfoMaxUses);
  if (price != -1) {
    f.PriceLabel->SetCaption("价格 " + Num(price) + " 两");
    col.left += 18;
  } else {
    f.PriceLabel->SetCaption(kind == 32 ? "用毒物" : kind == 33 ? "施毒物" : kind == 36 ? "抹毒物" : "");
    if (kind == 51) {
      f.PriceLabel->SetCaption("价格 " + Num(tablePrice) + " 两");
      // 64-bit products: a table price near the i32 limit must not wrap.
      const int64_t sell = tablePrice * 70 / 100;
      // The sale value is 70% of the table price, shared out by remaining uses: price 1000, byte
      // 25 of 50 uses gives 700 * 25 / 50 = 350. The test b < maxUses also rules out a division by
      // 0. Byte 199 gets the full 70%, and other bytes keep the table price.
      if (b >= 1 && b <= 198 && b < maxUses) f.PriceLabel->SetCaption("卖价 " + Num(sell * b / maxUses) + " 两");
      else if (b == 199) f.PriceLabel->SetCaption("卖价 " + Num(sell) + " 两");
    }
    if (kind == 32 || kind == 33 || kind == 36 || kind == 51) col.left += 18;
  }
  // Effect pair k has label k: a pair without a line leaves its own label
  // empty (the special lines write some of them afterwards).
  Tqm_FixedLabel* effects[3] = {f.EffectLabel1, f.EffectLabel2, f.EffectLabel3};
  for (int k = 0; k < 3; ++k) {
    const auto code = static_cast<int32_t>(rec.EffectCode(k));
    const auto value = static_cast<int32_t>(rec.EffectAmount(k));
    Tqm_FixedLabel* l = effects[k];
    if (code == 0) continue;
    const std::string word = ItemEffectName(code);
    if (!word.empty()) {
      if (value >= 0) SetLine(l, word + "+" + Num(value), 0xFFE0);
      else SetLine(l, word + " " + Num(value), 0x07E0);
    } else if (code == 6205) {
      SetLine(l, (value > 0 ? "解毒 " : "中毒 ") + Num(value), 0xFFE0);
    } else {
      continue;
    }
    // Reached only by pairs that wrote a line, so a skipped pair leaves no gap in the right
    // column.
    col.PlaceRight(l);
  }
  const int g = gamedata::ItemIdGroupA(itemId);
  // Reserves the training label's row now; SpecialLines writes its text later without moving it.
  if (g == 2 || g == 6) col.PlaceRight(f.TrainingLabel);
  if (IsSpecialWeapon(itemId) || IsAncientGear(itemId)) {
    // Gets the untouched data word, because the word is the key that finds the piece's record.
    WeaponPanel(f, rec, dataWord, IsSpecialWeapon(itemId));
    if (qm_MenuHandler) qm_MenuHandler->SetPopup(&f);
    return;
  }
  SpecialLines(f, rec, itemId, w, b, col);
  f.WeightLabel->SetCaption("重量 " + Num(rec.Weight()));
  col.PlaceRight(f.WeightLabel);
  ConditionLine(f, rec, itemId, w, b, price);
  col.PlaceRight(f.ConditionLabel);
  f.Description = DescribedText(itemId, w, rec.Description());
  // The usage lines span both columns and must start below the longer one. With left at 166 and
  // right at 194 the height becomes 220, and ShowUsageConditions starts at 220 - 20 = 200.
  col.left = std::max(col.left, col.right);
  f.SetHeight(col.left + 26);
  f.ShowUsageConditions();
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(&f);
}
