/*
 * Sorts 16-bit item ids into handler families and tool families and looks up the rules tied to
 * single ids. No role, battle or screen state enters into it, so the same id gives the same answer
 * each time. UseFamilyOf walks one table of ranges, while ToolFamilyOf is a chain of tests that
 * makes a second, finer division of the tools. ProspectSkillOf builds on ToolFamilyOf and turns
 * the id's place in its block into a skill. An unlisted id is not an error; it comes back as
 * ByKind, None, false or null.
 */
#include "features/items/itemuse_ids.h"

#include <initializer_list>

namespace {

// Both ends belong to the range, so a single id is written twice, as in {28062, 28062}.
struct UseIdRange {
  uint16_t First, Last;
};

bool UseIdInRanges(uint16_t id, std::initializer_list<UseIdRange> ranges) {
  for (const UseIdRange& r : ranges)
    if (id >= r.First && id <= r.Last) return true;
  return false;
}

bool UseIdAmongList(uint16_t id, std::initializer_list<uint16_t> ids) {
  for (uint16_t x : ids)
    if (x == id) return true;
  return false;
}

// The families by id, in no particular order: no id is in two of them.
struct UseFamilyRows {
  ItemUse::UseFamily Family;
  // An initializer_list only refers to its elements. The static table keeps them alive for the
  // whole run; a row built inside a function and returned from it would not.
  std::initializer_list<UseIdRange> Ranges;
};

// The search stops at the first row that matches, so an id put into a second row by mistake would
// keep the family of the earlier one. Ids left out go to the handling by kind: 28202 and 28203
// stand under Manual, 28204 in no row.
const UseFamilyRows kUseFamilyRows[] = {
    {ItemUse::UseFamily::BattleWeapon,
     {{28054, 28056}, {28062, 28062}, {28164, 28164}, {28166, 28166}, {28169, 28169}, {28178, 28184}, {28267, 28273},
      {28276, 28279}, {28331, 28331}, {28388, 28390}, {29018, 29018}, {30004, 30004}, {31082, 31082}, {33035, 33035},
      {35053, 35053}, {37111, 37124}, {37126, 37129}, {37132, 37135}, {37309, 37313}, {40295, 40295}, {40304, 40306},
      {40332, 40332}, {40497, 40499}, {40759, 40759}, {40781, 40781}, {40825, 40826}, {44048, 44050}, {44087, 44087},
      {44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229}, {44231, 44231}, {48008, 48008}, {55001, 55003},
      {55028, 55048}, {58241, 58242}, {58509, 58512}, {58596, 58635}, {58637, 58642}, {63010, 63010}, {63023, 63023},
      {63031, 63035}, {63044, 63044}, {63522, 63522}, {63531, 63531}, {63533, 63534}, {63536, 63536}, {63538, 63538},
      {63583, 63585}}},
    {ItemUse::UseFamily::WorkStart,
     {{40145, 40145}, {45001, 45004}, {45006, 45007}, {45009, 45014}, {45017, 45026}, {45031, 45031}, {45033, 45040},
      {45214, 45214}, {45269, 45269}, {45321, 45321}, {45401, 45401}, {45403, 45403}, {45405, 45405}, {45408, 45408},
      {45421, 45421}, {45423, 45423}, {45425, 45425}, {45428, 45428}, {58098, 58098}, {59601, 59630}, {59634, 59663},
      {59667, 59696}}},
    {ItemUse::UseFamily::MapTarget,
     {{37007, 37011}, {37013, 37015}, {37380, 37380}, {40992, 40992}, {44232, 44232}, {44234, 44234}, {45028, 45029},
      {58106, 58107}, {58109, 58109}, {58215, 58215}, {58465, 58465}, {58590, 58590}, {63012, 63012}}},
    {ItemUse::UseFamily::OwnRequest,
     {{31062, 31062}, {31080, 31080}, {31161, 31161}, {37012, 37012}, {37180, 37180}, {37268, 37268}, {40386, 40386},
      {40420, 40420}, {40774, 40774}, {40787, 40787}, {40917, 40917}, {41014, 41014}, {48009, 48009}, {48013, 48014},
      {48019, 48019}, {48021, 48021}, {48036, 48036}, {58011, 58011}, {58108, 58108}, {58110, 58110}, {58425, 58425},
      {63018, 63022}}},
    {ItemUse::UseFamily::Manual,
     {{28011, 28011}, {28171, 28171}, {28202, 28203}, {33542, 33542}, {33550, 33557}, {33612, 33615}, {33617, 33622},
      {33624, 33635}, {33704, 33709}, {33727, 33728}, {33742, 33742}, {33781, 33813}, {33818, 33819}, {33852, 33853},
      {33856, 33860}, {37130, 37130}, {48017, 48017}, {48020, 48020}, {48034, 48034}, {48037, 48037}, {48040, 48040},
      {48042, 48043}, {56001, 56999}, {57001, 57499}, {57501, 57523}, {57701, 57950}, {57967, 57981}, {58005, 58005},
      {58184, 58194}, {58212, 58212}, {58399, 58400}, {58422, 58422}, {58451, 58452}, {58589, 58589}, {58593, 58593},
      {58636, 58636}, {58643, 58643}, {58652, 58678}, {58998, 58998}, {63040, 63043}, {63064, 63064}, {63553, 63553},
      {63561, 63562}, {63575, 63575}, {64806, 64807}}},
    {ItemUse::UseFamily::Window,
     {{37125, 37125}, {37148, 37148}, {44097, 44097}, {45016, 45016}, {45030, 45030}, {48012, 48012}, {48015, 48015},
      {48018, 48018}, {48022, 48022}, {48030, 48032}, {48041, 48041}, {58006, 58006}, {58012, 58016}, {58099, 58100},
      {58116, 58118}, {58136, 58136}, {58257, 58257}, {58414, 58414}, {58423, 58423}, {58464, 58464}, {58536, 58538},
      {63011, 63011}, {63036, 63036}}},
    {ItemUse::UseFamily::LifeTool,
     {{45201, 45213}, {45215, 45247}, {45251, 45268}, {45270, 45306}, {45308, 45320}, {45322, 45358}, {45402, 45402},
      {45404, 45404}, {45406, 45407}, {45409, 45420}, {45422, 45422}, {45424, 45424}, {45426, 45427}, {45429, 45440}}},
    {ItemUse::UseFamily::Pill,
     {{28172, 28172}, {28216, 28221}, {28249, 28251}, {28254, 28254}, {28256, 28256}, {28282, 28282}, {28311, 28311},
      {31907, 31907}, {58514, 58517}, {58524, 58525}, {58679, 58922}, {63182, 63511}}},
    {ItemUse::UseFamily::ChoiceWindow,
     {{37159, 37161}, {37395, 37402}, {37407, 37417}, {37419, 37419}, {37512, 37515}, {48024, 48024}, {48028, 48028},
      {48033, 48033}, {58276, 58276}, {58384, 58384}, {58513, 58513}, {58520, 58520}, {58522, 58522}, {58535, 58535}}},
    {ItemUse::UseFamily::Service,
     {{28199, 28200}, {28285, 28288}, {28309, 28309}, {28344, 28344}, {28348, 28348}, {31134, 31134}, {37849, 37849},
      {37880, 37880}, {45032, 45032}, {48023, 48023}, {48026, 48027}, {48029, 48029}, {48035, 48035}, {58181, 58182},
      {58204, 58204}, {58256, 58256}, {58264, 58265}, {58449, 58449}, {58495, 58495}, {58518, 58519}, {58526, 58526},
      {63523, 63524}, {63554, 63554}, {63576, 63576}}},
    {ItemUse::UseFamily::Nothing,
     {{28206, 28215}, {31132, 31132}, {40331, 40331}, {40333, 40333}, {40515, 40515}, {40840, 40840}, {58233, 58233},
      {58494, 58494}}},
};

// The prospecting blocks start at 45201, 45256 and 45308; the offset in a
// block selects one of ten rows (0 = no row) of advanced skill group and kind.
struct ProspectRowRec {
  uint8_t Group, Kind;
};
// Row 0 is a filler that lets the row number serve as the index, since 0 stands for no row.
constexpr ProspectRowRec kProspectRows[11] = {{0, 0}, {6, 1}, {6, 2}, {6, 3}, {1, 1}, {1, 2},
                                              {1, 3}, {10, 0}, {9, 1}, {9, 2}, {9, 3}};

// The offsets have gaps because other tools lie between the prospecting ones: 45204 at offset 3 is
// a cursor tool and 45205 at offset 4 an advanced-choice tool, and both give 0.
uint8_t ProspectRowOfOffset(int offset) {
  switch (offset) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 5: return 4;
    case 6: return 5;
    case 7: return 6;
    case 9: return 7;
    case 20: return 8;
    case 21: return 9;
    case 22: return 10;
    default: return 0;
  }
}

}  // namespace

namespace ItemUse {

UseFamily UseFamilyOf(uint16_t id) {
  for (const UseFamilyRows& row : kUseFamilyRows)
    if (UseIdInRanges(id, row.Ranges)) return row.Family;
  return UseFamily::ByKind;
}

// The switch has no default label, so a compiler that checks enum switches can point out a family
// added without a name. A value outside the enum gives an empty text, not null.
const char* UseFamilyName(UseFamily family) {
  switch (family) {
    case UseFamily::ByKind: return "the handling by item kind";
    case UseFamily::BattleWeapon: return "the battle, weapon and keepsake items";
    case UseFamily::WorkStart: return "the work start, seeds, rods and compose tools";
    case UseFamily::MapTarget: return "the items used on a picked map target";
    case UseFamily::OwnRequest: return "the items that send their own requests";
    case UseFamily::Manual: return "the manuals and skill books";
    case UseFamily::Window: return "the items that open windows";
    case UseFamily::LifeTool: return "the life-skill tools";
    case UseFamily::Pill: return "the pills, elixirs and practice books";
    case UseFamily::ChoiceWindow: return "the items that open the shared choice window";
    case UseFamily::Service: return "the learning-point stores and service items";
    case UseFamily::Nothing: return "the items without a use";
  }
  return "";
}

// The first matching test wins. The tool family is a different division from the use family: 45011
// and 45024 lie in the WorkStart rows but are Choose2 here, and 45006 lies there too yet gets
// None.
ToolFamily ToolFamilyOf(uint16_t id) {
  if (UseIdAmongList(id, {45001, 45007, 45010, 45014, 45018, 45021, 45023, 45026, 45214, 45269, 45321, 45401, 45403,
                          45408, 45421, 45423, 45428}) ||
      (id >= 45033 && id <= 45040))
    return ToolFamily::Work;
  if (UseIdAmongList(id, {45003, 45004, 45009, 45012, 45013, 45019, 45022, 45025})) return ToolFamily::Compose;
  if (id == 45011 || id == 45024) return ToolFamily::Choose2;
  // The life tools repeat in blocks starting at 45201, 45256 and 45308: 45205, 45260 and 45312 all
  // sit at offset 4 of their block. When one block changes, look at the same offset in the other
  // two.
  if (UseIdAmongList(id, {45205, 45209, 45212, 45213, 45260, 45264, 45267, 45268, 45312, 45316, 45319, 45320, 45402,
                          45404, 45406, 45407, 45418, 45419, 45422, 45424, 45426, 45427, 45438, 45439}) ||
      UseIdInRanges(id, {{45215, 45220}, {45224, 45226}, {45239, 45244}, {45252, 45255}, {45270, 45275},
                         {45279, 45281}, {45294, 45298}, {45303, 45306}, {45322, 45327}, {45331, 45333},
                         {45346, 45350}, {45355, 45358}, {45409, 45414}, {45429, 45434}}))
    return ToolFamily::AdvancedChoose;
  if (UseIdAmongList(id, {45415, 45417, 45420, 45435, 45437, 45440}) ||
      UseIdInRanges(id, {{45230, 45232}, {45236, 45238}, {45245, 45247}, {45285, 45287}, {45291, 45293},
                         {45299, 45301}, {45337, 45339}, {45343, 45345}, {45351, 45353}}))
    return ToolFamily::Choose1;
  // An id added here also needs its offset in ProspectRowOfOffset, or ProspectSkillOf finds no
  // skill for it.
  if (UseIdAmongList(id, {45210, 45265, 45317}) ||
      UseIdInRanges(id, {{45201, 45203}, {45206, 45208}, {45221, 45223}, {45256, 45258}, {45261, 45263},
                         {45276, 45278}, {45308, 45310}, {45313, 45315}, {45328, 45330}}))
    return ToolFamily::Prospect;
  if (UseIdInRanges(id, {{45227, 45229}, {45282, 45284}, {45334, 45336}})) return ToolFamily::Restore;
  if (UseIdAmongList(id, {45416, 45436}) || UseIdInRanges(id, {{45233, 45235}, {45288, 45290}, {45340, 45342}}))
    return ToolFamily::PickTool;
  if (UseIdAmongList(id, {45204, 45211, 45251, 45259, 45266, 45302, 45311, 45318, 45354})) return ToolFamily::CursorTool;
  if (UseIdAmongList(id, {45002, 45405, 45425})) return ToolFamily::Fishing;
  // 16121..16125 have this tool family but stand in no row of the use-family table, so UseFamilyOf
  // answers ByKind for them and BattleWeapon for the rest.
  if (UseIdAmongList(id, {44211, 44231}) ||
      UseIdInRanges(id, {{16121, 16125}, {44201, 44205}, {44218, 44222}, {44226, 44229}, {55001, 55003}, {55028, 55048}}))
    return ToolFamily::SkillWork;
  // The same three ranges stand in the WorkStart row above; the numbers between them, 59631..59633
  // and 59664..59666, are no seeds.
  if (UseIdInRanges(id, {{59601, 59630}, {59634, 59663}, {59667, 59696}})) return ToolFamily::Seed;
  return ToolFamily::None;
}

// On false, group and kind keep what the caller had in them, so they may be read only after true.
bool ProspectSkillOf(uint16_t id, uint8_t& group, uint8_t& kind) {
  if (ToolFamilyOf(id) != ToolFamily::Prospect) return false;
  int offset = id - 45201;
  // The highest block has to be tested first because its ids also pass the test for 45256. For
  // 45313 the offset is 5, which gives row 4 and so group 1, kind 1; counted from 45256 it would
  // be 57 and find no row.
  if (id >= 45308) offset = id - 45308;
  else if (id >= 45256) offset = id - 45256;
  const uint8_t row = ProspectRowOfOffset(offset);
  // The prospecting ids of ToolFamilyOf all have a row at present; this catches one added there
  // but not in the offset switch.
  if (row == 0) return false;
  group = kProspectRows[row].Group;
  kind = kProspectRows[row].Kind;
  return true;
}

const TimedPillRule* TimedPillOf(uint16_t id) {
  // The table is static, so the returned pointer stays valid and nobody has to free it. A row
  // holds the id, the index into the role's FTimers, the duration (1200 seconds is twenty minutes,
  // 7200 two hours) and the texts for still running and for started. The pills have separate
  // timers, so one does not hold up another.
  static constexpr TimedPillRule kTimedPills[] = {
      {28202, 3, 1200, "「煞气不减丹」药效时间未过，不能使用此物品", "「煞气不减丹」药效开始"},
      {28203, 0, 7200, "「练功丹」药效时间未过，不能使用此物品", "「练功丹」药效开始"},
      {28204, 1, 7200, "「内力练功丹」药效时间未过，不能使用此物品", "「内力练功丹」药效开始"},
  };
  for (const TimedPillRule& p : kTimedPills)
    if (p.Id == id) return &p;
  return nullptr;
}

// This tells only whether the id belongs to the group; testing the map or the battle is left to
// the caller.
bool PlaceLimitedItem(uint16_t id) {
  return UseIdAmongList(id, {28055, 28056, 28168, 28173, 28205, 28267, 28268, 28331, 48016});
}

}  // namespace ItemUse
