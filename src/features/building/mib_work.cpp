/*
 * Runs the own character's gathering and field work and keeps the state of the work spots and
 * fields. StartWork checks the target, item, energy and spot and sends the opening request.
 * TickOwnWork then sends a gather request about every 8 s, or passes a field to TickOwnField until
 * FinishField closes it. TickFields ages the other growing fields and leaves out OwnSpot, so the
 * two ticks do not both age the same field. Both field clocks carry the unused part of a 4 s stage
 * over to the next call, and a start of 0 means that a clock has not begun.
 */
#include "features/building/mib_work.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "features/sea/sea_module.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/travel.h"
#include "protocol/requests/work.h"
#include "scene/mib_draw.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The spot rectangles (Left, Top, Right, Bottom); a row of zeros is a spot
// that no city has. Tree spot 53 reaches to x 90244 and so takes in
// everything to the right of x 8112 in its band.
constexpr std::array<WorkSpotRect, 57> kWorkTreeRects = {{
    {7500,2731,8120,3248}, {5125,5020,5670,5580}, {10783,2297,11353,2878}, {4935,1348,5601,1738},
    {8921,7643,9600,8167}, {4517,6646,5050,7179}, {7591,8406,8208,8883}, {10652,6293,11264,6729},
    {2625,1344,3296,1692}, {1674,4205,2210,4860}, {7751,2107,8431,2592}, {1737,3364,2407,3860},
    {6582,8176,7171,8763}, {10729,6492,11117,7105}, {3337,4677,3961,5236}, {4082,987,4603,1400},
    {3059,1913,3579,2352}, {81,4313,693,4798}, {10501,6468,11026,6968}, {8973,626,9658,1295},
    {9796,1094,10517,1695}, {0,0,0,0}, {2827,7185,3575,7844}, {7208,7201,7976,7695},
    {11252,8226,11828,8802}, {7946,1012,8665,1696}, {6934,1977,7924,3120}, {2280,6145,3499,7450},
    {0,0,0,0}, {0,0,0,0}, {8876,7243,9980,8491}, {10618,18,11525,966},
    {0,0,0,0}, {0,0,0,0}, {0,0,0,0}, {1157,1487,2297,2303},
    {8110,3500,9070,4268}, {0,0,0,0}, {0,0,0,0}, {0,0,0,0},
    {103,24,1332,964}, {9600,8112,10272,8976}, {11088,1920,12192,2496}, {7776,4656,8400,5328},
    {576,2352,1392,3024}, {7296,2640,7968,3264}, {7728,7680,8592,8688}, {3360,7680,4224,8592},
    {5616,336,6240,960}, {2592,2400,3312,3216}, {9552,432,10224,912}, {12144,3552,12672,4032},
    {8112,3504,90244,4224}, {6624,7440,7152,8016}, {3792,336,4464,816}, {5280,8544,5856,9024},
    {547,587,969,939},
}};
// Row n - 1 is spot n, and that number goes into the requests and selects the busy flag. A row
// must therefore keep its place; removing a row of zeros would renumber the spots after it.
constexpr std::array<WorkSpotRect, 53> kWorkFishRects = {{
    {6322,4162,7176,4692}, {3489,4937,4432,5403}, {9991,8298,10598,8689}, {7052,7637,7622,8158},
    {4353,750,5131,1356}, {388,7252,1115,7679}, {7469,6464,7964,6945}, {12102,6063,12754,6544},
    {6773,85,7226,442}, {5034,4592,5614,5122}, {3833,3533,8596,4141}, {1176,5956,1675,6480},
    {5670,6912,6287,7415}, {9064,8366,9676,8785}, {2746,5276,3287,5736}, {4972,726,5543,1096},
    {2105,2347,2723,2799}, {1306,5187,1807,5594}, {10641,4298,11239,4733}, {7672,1413,8267,1795},
    {8414,3336,9223,3898}, {0,0,0,0}, {3154,6906,3688,7221}, {0,0,0,0},
    {11012,7746,11588,8178}, {10189,413,11459,1409}, {4714,4109,5497,4620}, {3673,5625,4330,6243},
    {0,0,0,0}, {0,0,0,0}, {7489,8067,8209,8499}, {8772,2640,9580,3157},
    {0,0,0,0}, {0,0,0,0}, {0,0,0,0}, {624,4326,1296,4806},
    {8545,5758,9313,6238}, {0,0,0,0}, {0,0,0,0}, {0,0,0,0},
    {0,0,0,0}, {3936,8880,4416,9312}, {7536,4416,8016,4896}, {192,480,1008,768},
    {10992,480,12192,1200}, {7056,3072,7488,3648}, {9072,7296,9648,7728}, {576,3840,1152,4272},
    {8208,4032,8640,4416}, {12000,0,12384,240}, {9120,4848,9456,5088}, {8784,7776,9120,8064},
    {4992,192,5376,528},
}};
// Equal rectangles are no conflict when their maps look at different numbers: spots 41 and 51
// match, but map 9122 searches from 41 to 45 and map 9140 from 51 to 55.
constexpr std::array<WorkSpotRect, 60> kWorkMineRects = {{
    {7240,1109,7725,1496}, {7429,6376,8016,6969}, {573,17,1149,466}, {11170,3107,11776,3516},
    {3542,8389,4016,8800}, {1397,8650,1923,9001}, {5329,7158,5723,7449}, {12017,6588,12531,6986},
    {7862,42,8466,439}, {2803,2898,3297,3260}, {8869,2045,9366,2464}, {48,6514,508,6899},
    {3546,8401,3972,8759}, {6911,6190,7446,6559}, {1975,1536,2504,1924}, {1919,1742,2399,2095},
    {4476,2769,4936,3080}, {3012,4282,3308,4673}, {8193,6907,8790,7339}, {1906,1722,2394,2093},
    {11715,3417,12350,3775}, {4049,543,4642,865}, {1689,7684,2504,8224}, {8910,7763,9460,8096},
    {11828,7746,12588,8178}, {8000,250,8500,760}, {2526,4568,3252,5106}, {6921,4843,7435,5278},
    {0,0,0,0}, {0,0,0,0}, {3104,8732,3600,9072}, {10896,7100,11471,7431},
    {8590,1762,9395,2279}, {0,0,0,0}, {0,0,0,0}, {2586,4606,3258,5134},
    {11323,2691,11947,3363}, {0,0,0,0}, {0,0,0,0}, {0,0,0,0},
    {240,380,1211,704}, {8256,7104,8880,7392}, {4416,240,5184,720}, {11472,48,12384,384},
    {6672,2304,7248,2688}, {8496,2736,8928,3455}, {5856,7776,6576,8208}, {4396,8448,4896,8832},
    {3168,608,3792,4992}, {6240,1584,6720,2016}, {240,380,1211,704}, {8256,2016,8784,2352},
    {11664,3936,12336,4416}, {10176,5280,10560,5616}, {5232,7728,5664,8016}, {2400,144,2976,480},
    {1920,9120,2400,9456}, {245,380,1211,704}, {48,96,480,384}, {118,125,435,299},
}};

constexpr uint32_t kGatherStepMs = 8000;
constexpr uint32_t kGatherCarryMax = 2000;
constexpr uint32_t kGrowthStepMs = 4000;
constexpr uint32_t kRipeTimerMs = 1000;
constexpr uint32_t kFieldStepsMax = 200;
constexpr uint8_t kSeedUsedState = 17;
const char* const kTiredText = "(精力不足)好..累..喔....";

// Both ends of a range belong to it. Kinds 1, 2 and 3 gather at tree, fishing and mining spots, 4
// sows a field and 5 works a field that already has a crop.
struct WorkItemRange {
  uint16_t First, Last;
  int32_t Kind;
};
constexpr WorkItemRange kWorkItems[] = {
    {45010, 45010, 1}, {45023, 45023, 1}, {45035, 45035, 1}, {45039, 45039, 1}, {45403, 45403, 1},
    {45423, 45423, 1}, {45001, 45002, 2}, {45018, 45018, 2}, {45033, 45033, 2}, {45037, 45037, 2},
    {45405, 45405, 2}, {45425, 45425, 2}, {45007, 45007, 3}, {45021, 45021, 3}, {45034, 45034, 3},
    {45038, 45038, 3}, {45401, 45401, 3}, {45421, 45421, 3}, {16121, 16125, 4}, {44201, 44205, 4},
    {44211, 44211, 4}, {44218, 44222, 4}, {44226, 44229, 4}, {44231, 44231, 4}, {55001, 55003, 4},
    {55028, 55048, 4}, {59601, 59630, 4}, {59634, 59663, 4}, {59667, 59696, 4}, {45014, 45014, 5},
    {45026, 45026, 5}, {45036, 45036, 5}, {45040, 45040, 5}, {45214, 45214, 5}, {45269, 45269, 5},
    {45321, 45321, 5}, {45408, 45408, 5}, {45428, 45428, 5},
};

void WorkNote(const char* text) { AddNote(text, 0); }

bool WorkAutoOn() { return qm_Role1 && qm_Role1->AutoKind != 0; }

int32_t OwnMapNumber() {
  const Tqm_Man* own = OwnMan();
  return own ? own->MapNo : 0;
}

// The first number and span of the spots looked at on the own map for kind.
void WorkSpotRange(int32_t kind, int32_t& first, int32_t& span) {
  const int32_t map = OwnMapNumber();
  // Each thousand of map numbers owns five spots in a row: map 3000 gives first 11 and span 4, so
  // 11 to 15. Map 0, used when there is no own character, gives -4 to 0, which ZoneAt skips
  // entirely.
  first = (map / 1000 - 1) * 5 + 1;
  span = 4;
  struct Special {
    int32_t Map, Kind, First, Span;  // Kind 0: every kind
  };
  static constexpr Special kSpecial[] = {
      {9122, 0, 41, 4}, {9123, 0, 41, 4}, {9000, 0, 42, 4}, {9140, 0, 51, 4}, {9141, 0, 58, 4},
      {9151, 0, 43, 7}, {9851, 0, 43, 7}, {9852, 0, 43, 7}, {9350, 0, 50, 9}, {9351, 0, 50, 9},
      {9352, 0, 50, 9}, {9122, 1, 57, 4}, {9123, 3, 60, 4},
  };
  // There is no break, so a later match replaces an earlier one. Map 9122 first gets 41, then 57
  // for kind 1; the rows for one kind must stay below the general rows of their map.
  for (const Special& s : kSpecial) {
    if (s.Map == map && (s.Kind == 0 || s.Kind == kind)) {
      first = s.First;
      span = s.Span;
    }
  }
}

bool HasMasteredSkill(uint8_t kind) {
  // Without a role the answer is no, so the spots that need a mastered skill stay closed.
  if (!qm_Role1) return false;
  return std::any_of(qm_Role1->FAdvancedSkills.begin(), qm_Role1->FAdvancedSkills.end(),
                     [kind](const AdvancedSkillRec& r) { return r.Kind == kind && r.Points >= 100; });
}

// The default item byte of the item's table record (offset 173; 0 for an
// unknown item): the byte a used-up seed is removed with and a handed-back
// harvest names.
uint8_t WorkItemTableByte(uint16_t itemId) {
  const uint16_t at = gamedata::ItemIdIndex[itemId];
  return at == 0 ? 0 : gamedata::ItemRecords[at].U8(173);
}

}  // namespace

TMib_Work::TMib_Work() {
  TreeRects = kWorkTreeRects;
  FishRects = kWorkFishRects;
  MineRects = kWorkMineRects;
}

// Gives 0 for an item that does no work, which StartWork refuses. Item 44203 lies in 44201 to
// 44205 and gives kind 4.
int32_t TMib_Work::WorkKindOfItem(uint16_t itemId) {
  for (const WorkItemRange& r : kWorkItems) {
    if (itemId >= r.First && itemId <= r.Last) return r.Kind;
  }
  return 0;
}

// Fields are numbered from 1. The spot values 0 (none) and -1 (not found) give null, so callers
// can pass OwnSpot without checking it first.
WorkZoneRec* TMib_Work::Field(int32_t field) {
  return field >= 1 && field <= kFields ? &Fields[static_cast<size_t>(field - 1)] : nullptr;
}

uint8_t* TMib_Work::SpotBusy(int32_t kind, int32_t spot) {
  if (spot < 1) return nullptr;
  const auto i = static_cast<size_t>(spot - 1);
  if (kind == 1 && spot <= kTreeSpots) return &TreeBusy[i];
  if (kind == 2 && spot <= kFishSpots) return &FishBusy[i];
  if (kind == 3 && spot <= kMineSpots) return &MineBusy[i];
  return nullptr;
}

int32_t TMib_Work::ZoneAt(int32_t x, int32_t y, int32_t kind) const {
  // A field is not looked up by coordinates: automatic work names its own field, otherwise the map
  // view's picked record counts, and x and y are ignored.
  if (kind == 4) {
    if (WorkAutoOn()) return qm_Role1->AutoZoneByte;
    return MibDraw ? MibDraw->PickedGroundRecord : -1;
  }
  const WorkSpotRect* rects = nullptr;
  int32_t count = 0;
  if (kind == 1) rects = TreeRects.data(), count = kTreeSpots;
  else if (kind == 2) rects = FishRects.data(), count = kFishSpots;
  else if (kind == 3) rects = MineRects.data(), count = kMineSpots;
  else return -1;
  int32_t first = 0, span = 0;
  WorkSpotRange(kind, first, span);
  // Both ends are included, so a span of 4 looks at five spots. Numbers outside the table are
  // skipped: map 9123 asks for mines 60 to 64, but only 60 exists. Where rectangles overlap, the
  // lowest number wins.
  for (int32_t n = first; n <= first + span; ++n) {
    if (n < 1 || n > count) continue;
    if (rects[n - 1].Holds(x, y)) return n;
  }
  return -1;
}

bool TMib_Work::EnoughEnergy() const {
  if (!qm_Role1) return false;
  // Strength and constitution lower the cost: 50 and 30 add up to 80, which takes 10 off and
  // leaves a need of 20. From a sum of 240 on, the need is 0 or less.
  const int32_t need = 30 - (int32_t{qm_Role1->FArmStrength} + int32_t{qm_Role1->FConstitution}) / 8;
  return int32_t{qm_Role1->FEssence} >= need;
}

namespace {

// The map view leaves its work pick: hovering a spot no longer marks its kind.
void ClearMapWorkFlag() {
  if (MibDraw) MibDraw->WorkPickFlag = 0;
}

}  // namespace

void TMib_Work::ClearOwnWorkMarks() {
  if (qm_Role1) qm_Role1->FWorkSelect = 0;
  ClearMapWorkFlag();
}

// A false result means that no request was sent, but SelectedKind and possibly OwnSpot have
// already changed by then. True means the checks passed, even when there is no sender.
bool TMib_Work::StartWork(int32_t x, int32_t y, uint16_t itemId, uint16_t itemWord, uint8_t itemByte) {
  SelectedKind = MibDraw ? MibDraw->HitKind : -1;
  if (SelectedKind == -1) return false;
  const int32_t k = WorkKindOfItem(itemId);
  if (k == 0) return false;
  // A gathering tool must match the kind that was hit. Seeds (4) and field tools (5) both need a
  // hit of kind 4, the field.
  if (k <= 3 ? k != SelectedKind : SelectedKind != 4) return false;
  // Kind 5 needs no energy here, and TickOwnWork likewise goes to the field before its own energy
  // check.
  if (k != 5 && !EnoughEnergy()) {
    if (qm_Role1) qm_Role1->ContinueAutoWork(false);
    WorkNote(kTiredText);
    return false;
  }
  // Fishing from the own ship at sea has no spot of the map.
  const bool atSea = SeaModule::Get().OnOwnShipDeck();
  // Spot 0 passes the range check below and is sent as it is, while the -1 of a failed lookup is
  // refused.
  OwnSpot = k == 2 && atSea ? 0 : ZoneAt(x, y, k <= 3 ? k : 4);
  // Tree spot 56 needs skill kind 1 at 100 points or more, and mine spot 59 needs kind 6 unless
  // MineWaiver is 1.
  if ((k == 1 && OwnSpot == 56 && !HasMasteredSkill(1)) ||
      (k == 3 && OwnSpot == 59 && MineWaiver != 1 && !HasMasteredSkill(6))) {
    WorkNote("等级不足 无法在此工作区工作");
    return false;
  }
  static const char* const kGatherLines[] = {"砍树...", "钓鱼...", "挖矿..."};
  if (k <= 3) {
    WorkNote(kGatherLines[k - 1]);
    // The spot travels as one byte: without a spot nothing is asked.
    if (OwnSpot < 0 || OwnSpot > 255) return false;
    if (qm_MsgSender) {
      SendWorkAction(*qm_MsgSender, 1, static_cast<uint8_t>(k), static_cast<uint8_t>(OwnSpot), itemId, itemWord,
                     itemByte);
    }
    return true;
  }
  if (OwnSpot < 0 || OwnSpot > 255) return false;
  if (k == 4) {
    WorkNote("播种...");
    // Only the request goes out here. The field's record is filled in by OccupyZone, which also
    // removes the seed.
    if (qm_MsgSender) SendWorkValue(*qm_MsgSender, static_cast<uint8_t>(OwnSpot), itemId);
    return true;
  }
  // There must be a crop to work on: a bare field or a number outside the table ends here without
  // a request.
  const WorkZoneRec* f = Field(OwnSpot);
  if (!f || f->Crop == 0) return false;
  WorkNote("耕种...");
  if (qm_MsgSender) SendWorkSpot(*qm_MsgSender, static_cast<uint8_t>(OwnSpot), 1, itemId, itemWord, itemByte);
  return true;
}

void TMib_Work::TickOwnWork(uint16_t itemId, uint16_t itemWord, uint8_t itemByte) {
  // The work cursor is what keeps the work going. Once any other cursor is set, the next tick
  // clears the marks and stops.
  if (!qm_Cursor || qm_Cursor->CurrentCursor != kWorkCursor) {
    ClearOwnWorkMarks();
    StopWork();
    if (qm_Role1) qm_Role1->ContinueAutoWork(true);
    return;
  }
  if (SelectedKind == 4) {
    WorkPicture = 4;
    TickOwnField(itemId, itemWord, itemByte);
    return;
  }
  if (!EnoughEnergy()) {
    WorkNote(kTiredText);
    if (qm_Role1) qm_Role1->RefreshShortcut(qm_Cursor->ShortcutSlot);
    StopWork();
    if (qm_Role1) qm_Role1->ContinueAutoWork(false);
    return;
  }
  // SelectedKind may be -1, which would become 255 in a byte without the clamp.
  WorkPicture = static_cast<uint8_t>(std::clamp(SelectedKind, 0, 3));
  if (OwnWorkStart == 0) OwnWorkStart = qm_NowTime;
  const uint32_t elapsed = qm_NowTime - OwnWorkStart + OwnWorkCarry;
  if (elapsed <= kGatherStepMs) return;
  // The overshoot counts towards the next gather: 9500 ms sends one request and carries 1500.
  // After a stall of 30000 ms the rest is cut to 2000, so a long pause does not lead to a burst of
  // requests.
  OwnWorkCarry = std::min(elapsed - kGatherStepMs, kGatherCarryMax);
  OwnWorkStart = qm_NowTime;
  const int32_t k = WorkKindOfItem(itemId);
  // The item is looked up again because it may have changed since the start. If its kind no longer
  // matches, nothing is sent, though the timer has already restarted.
  if (k >= 1 && k <= 3 && k == SelectedKind && OwnSpot >= 0 && OwnSpot <= 255 && qm_MsgSender) {
    SendWorkAction(*qm_MsgSender, 2, static_cast<uint8_t>(k), static_cast<uint8_t>(OwnSpot), itemId, itemWord,
                   itemByte);
  }
}

void TMib_Work::TickOwnField(uint16_t itemId, uint16_t itemWord, uint8_t itemByte) {
  WorkZoneRec* f = Field(OwnSpot);
  if (!f || f->Crop == 0 || WorkKindOfItem(itemId) != 5) return;
  if (OwnWorkStart == 0) OwnWorkStart = qm_NowTime;
  const uint32_t elapsed = qm_NowTime - OwnWorkStart + OwnWorkCarry;
  // 4500 ms gives one stage and carries 500; 3000 ms gives none and carries all 3000. That is why
  // the start can be moved to now on each tick without losing time.
  const uint32_t steps = elapsed / kGrowthStepMs;
  OwnWorkCarry = elapsed % kGrowthStepMs;
  // The limit comes before the cast, so a long pause cannot wrap the stage round to a small
  // number.
  f->Stage = static_cast<uint8_t>(std::min<uint32_t>(f->Stage + steps, 255));
  f->Timer = steps > 0 ? elapsed % kGrowthStepMs : elapsed;
  // From stage 1 with a fresh clock, four stages take 16 s and the last one must pass 1 s, so the
  // field is finished a little after 17 s.
  if (f->Stage > 5 || (f->Stage == 5 && f->Timer > kRipeTimerMs)) {
    f->Stage = 0;
    FinishField(itemId, itemWord, itemByte);
    return;
  }
  // Not reached after a finish, so the start of 0 set by FinishField survives.
  OwnWorkStart = qm_NowTime;
}

void TMib_Work::FinishField(uint16_t itemId, uint16_t itemWord, uint8_t itemByte) {
  // The request and the record both need OwnSpot, so they come before it is set to 0. From then on
  // TickFields no longer leaves this field out.
  if (OwnSpot >= 0 && OwnSpot <= 255 && qm_MsgSender) {
    SendWorkSpot(*qm_MsgSender, static_cast<uint8_t>(OwnSpot), 2, itemId, itemWord, itemByte);
  }
  // The player id stays with the field while crop, stage and timer are cleared.
  if (WorkZoneRec* f = Field(OwnSpot)) *f = WorkZoneRec{f->PlayerId, 0, 0, 0};
  OwnSpot = 0;
  if (qm_Cursor) qm_Cursor->ChangeCursor(0);
  ClearOwnWorkMarks();
  OwnWorkStart = 0;
  OwnWorkCarry = 0;
}

void TMib_Work::TickFields() {
  if (FieldsStart == 0) FieldsStart = qm_NowTime;
  // Every growing field runs on the shared clock: the fields' start and
  // carry give one count of stages for all of them, and each field's timer
  // takes the shared part of a stage (a received timer counts only until then).
  const uint32_t elapsed = qm_NowTime - FieldsStart + FieldsCarry;
  const uint32_t steps = std::min(elapsed / kGrowthStepMs, kFieldStepsMax);
  FieldsCarry = elapsed % kGrowthStepMs;
  for (int32_t n = 1; n <= kFields; ++n) {
    WorkZoneRec& f = Fields[static_cast<size_t>(n - 1)];
    // Left out are the own field, which TickOwnField ages, bare or idle fields, and sown fields
    // still waiting for StartGrowth.
    if (n == OwnSpot || f.Crop == 0 || f.Stage == 0 || (f.Stage == 1 && f.Timer == 0)) continue;
    f.Stage = static_cast<uint8_t>(std::min<uint32_t>(f.Stage + steps, 255));
    f.Timer = steps > 0 ? elapsed % kGrowthStepMs : elapsed;
    // A timer of 0 at stage 1 marks a sown field that has not begun to grow:
    // a growing field's timer never falls back to it.
    if (f.Timer == 0) f.Timer = 1;
    // Stage 0 ends the growth, but the crop stays in the record; SetZoneState with stage 0 is what
    // clears it.
    if (f.Stage > 5 || (f.Stage == 5 && f.Timer > kRipeTimerMs)) f.Stage = 0;
  }
  FieldsStart = qm_NowTime;
}

// OwnSpot and SelectedKind are kept, so TickFields goes on leaving out that field until OwnSpot
// changes.
void TMib_Work::StopWork() {
  if (qm_Cursor) qm_Cursor->ChangeCursor(0);
  ClearOwnWorkMarks();
  if (qm_MsgSender) SendWorkAction(*qm_MsgSender, 3, 0, 0, 0, 0, 0);
  OwnWorkStart = 0;
  OwnWorkCarry = 0;
  WorkPicture = 0;
}

void TMib_Work::OccupyZone(int32_t playerId, int32_t field, uint16_t crop) {
  WorkZoneRec* f = Field(field);
  if (!f) return;
  f->Crop = crop;
  f->Stage = 1;
  f->PlayerId = playerId;
  // For other players' fields only the record changes; the spot, the map mark and the bags below
  // concern the own character.
  const bool own = qm_Role1 && static_cast<uint32_t>(playerId) == qm_Role1->FCharacterId;
  if (!own) return;
  OwnSpot = field;
  ClearMapWorkFlag();
  // The seed is used up: its first slot in the tool container goes.
  const int c = Tqm_Role::ContainerOfItem(crop);
  // Containers are numbered from 1, hence the c - 1 below. An item without a container ends here,
  // after OwnSpot has already been set.
  if (c < 1 || c > Tqm_Role::kContainerCount || crop == 0) return;
  for (int i = 0; i < qm_Role1->UsedOf(c); ++i) {
    RoleItemRec& s = qm_Role1->Bags[static_cast<size_t>(c - 1)][static_cast<size_t>(i)];
    if (s.ItemId != crop) continue;
    // The top bit is kept and the rest becomes 17: 0x85 turns into 0x91. The slot is marked before
    // RemoveItem is called with that same state.
    s.State = static_cast<uint8_t>((s.State & 0x80) | kSeedUsedState);
    qm_Role1->RemoveItem(crop, s.Word, WorkItemTableByte(crop), kSeedUsedState);
    // One sowing uses one seed, so the search stops at the first slot. RemoveItem may also have
    // changed the bag that s refers to.
    return;
  }
}

void TMib_Work::StartGrowth(int32_t field) {
  // Any timer other than 0 lifts the wait at stage 1, so TickFields picks the field up on its next
  // pass.
  if (WorkZoneRec* f = Field(field)) f->Timer = 1;
}

void TMib_Work::SetZoneState(int32_t field, uint8_t stage) {
  WorkZoneRec* f = Field(field);
  if (!f) return;
  f->Stage = stage;
  // Stage 1 with timer 0 is the waiting state, so a field set to stage 1 here does not grow until
  // StartGrowth.
  f->Timer = 0;
  if (stage == 0) f->Crop = 0;
}

void TMib_Work::SetFieldGrowth(int32_t field, uint8_t stage, uint16_t crop, uint32_t seconds) {
  WorkZoneRec* f = Field(field);
  // A field that has a crop and a PlayerId above 30000000 keeps its values against this update.
  if (!f || (f->PlayerId > 30000000 && f->Crop != 0)) return;
  f->Stage = stage;
  f->Crop = crop;
  // Timers count milliseconds: 3 seconds become 3000. At stage 1, a value of 0 seconds leaves the
  // field waiting.
  f->Timer = seconds * 1000;
}

void TMib_Work::SetSpotBusy(int32_t kind, int32_t spot, int32_t busy) {
  uint8_t* flag = SpotBusy(kind, spot);
  // An unknown kind or spot ends here, before the cursor and the own marks are touched.
  if (!flag) return;
  *flag = busy != 0 ? 1 : 0;
  if (busy != 0) return;
  if (qm_Cursor) qm_Cursor->ChangeCursor(0);
  ClearOwnWorkMarks();
}

void TMib_Work::ResetWork() {
  // -1 is the value StartWork refuses. Unlike StopWork, this sends nothing and leaves the cursor
  // alone.
  SelectedKind = -1;
  OwnWorkStart = 0;
  OwnWorkCarry = 0;
}

void TMib_Work::ReceiveHarvest(uint16_t itemId, int32_t count, int32_t valueA, int32_t valueB, int32_t skillIndex) {
  // With a count of 0 or less nothing is added or handed back, but the skill values below are
  // still applied.
  if (count > 0) {
    // A resource that is not kept goes back at once during automatic work.
    const bool handBack = qm_GameSet && (WorkAutoOn() || (qm_Cursor && qm_Cursor->CursorMode == 2)) &&
                          qm_GameSet->HandsBackResource(itemId);
    if (handBack) {
      if (qm_MsgSender) {
        std::string payload = "#";
        payload += PackWord(itemId);
        payload += PackWord(0);
        payload += static_cast<char>(WorkItemTableByte(itemId));
        // The count has 16 bits: 70000 goes out as 65535, where a bare cast would make it 4464.
        payload += PackWord(static_cast<uint16_t>(std::min(count, 0xFFFF)));
        SendMentorRaw(*qm_MsgSender, payload);
      }
    } else if (qm_Role1) {
      qm_Role1->ChangeItemCount(itemId, count, 0);
    }
  }
  if (!qm_Role1 || skillIndex < 0 || skillIndex > 1000) return;
  // Each skill has two event codes in a row: index 3 gives 196 for valueB and 197 for valueA. The
  // limit of 1000 keeps the codes within 16 bits.
  const auto code = static_cast<uint16_t>(190 + 2 * skillIndex);
  // An exception is logged and goes no further, and the harvest above stays booked. If the first
  // call throws, valueA is not set.
  try {
    qm_Role1->SetAttributeByEvent(code, valueB);
    qm_Role1->SetAttributeByEvent(static_cast<uint16_t>(code + 1), valueA);
  } catch (const std::exception& e) {
    LogWarning(std::string("work result: ") + e.what());
  }
}
