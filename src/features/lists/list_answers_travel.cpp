// Places and travel: the teleport scroll's menu, the walking force's menu,
// the memory point lists and the island list.
#include "features/lists/list_answers.h"
#include "protocol/requests/answers.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/travel.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_form.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"
#include "world/role_arts.h"

namespace {

// Without a scene the map counts as 0, which lies in none of the forbidden ranges.
int32_t TravelCurrentMap() { return qm_SceneCtrl ? qm_SceneCtrl->MapId : 0; }

// Both ends belong to the range, so a single map is written with lo equal to hi.
struct TravelMapRange {
  int32_t lo, hi;
};
// The table is searched from front to back, so its order does not affect the result. Maps between
// two entries are allowed: 66 falls between 65..65 and 67..69.
constexpr TravelMapRange kForceTravelForbidden[] = {
    {2, 2},         {65, 65},       {67, 69},       {74, 74},       {87, 87},       {96, 98},
    {101, 108},     {111, 112},     {117, 119},     {121, 121},     {123, 130},     {141, 162},
    {1206, 1206},   {1253, 1273},   {1326, 1326},   {1332, 1332},   {1344, 1346},   {1348, 1350},
    {1362, 1367},   {1405, 1408},   {1504, 1504},   {1512, 1512},   {1618, 1636},   {1802, 1802},
    {1909, 1910},   {1921, 1925},   {2106, 2107},   {2110, 2111},   {2206, 2206},   {2220, 2221},
    {2223, 2244},   {2260, 2263},   {2403, 2403},   {2410, 2410},   {2417, 2446},   {2450, 2450},
    {2455, 2466},   {2481, 2493},   {2505, 2505},   {2508, 2508},   {2510, 2510},   {2701, 2701},
    {2836, 2838},   {2848, 2850},   {2871, 2874},   {2877, 2877},   {2886, 2886},   {3102, 3102},
    {3207, 3214},   {3324, 3324},   {3329, 3332},   {3347, 3356},   {3406, 3409},   {3504, 3505},
    {3708, 3708},   {3812, 3812},   {4103, 4103},   {4110, 4110},   {4115, 4116},   {4203, 4204},
    {4301, 4301},   {4306, 4306},   {4309, 4309},   {4385, 4385},   {4388, 4388},   {4392, 4395},
    {4406, 4409},   {4505, 4505},   {4771, 4772},   {4801, 4801},   {4805, 4829},   {4912, 4912},
    {5102, 5102},   {5104, 5105},   {5202, 5206},   {5211, 5216},   {5305, 5306},   {5401, 5405},
    {6117, 6120},   {6305, 6310},   {6401, 6401},   {6452, 6452},   {6458, 6462},   {7110, 7110},
    {7113, 7116},   {7120, 7120},   {8144, 8166},   {8169, 8175},   {8194, 8203},   {9116, 9121},
    {9140, 9141},   {9855, 9856},   {10100, 10103}, {10110, 10111}, {10200, 10201}, {10203, 10230},
    {10300, 10326}, {10330, 10331}, {10400, 10404}, {10500, 10501}, {10508, 10514}, {10644, 10648},
    {11000, 11020}, {11200, 11399}, {12000, 12200}, {17108, 17108},
};

void TravelEmptyRows(TDrel_Form& form) { form.ClearRowTexts(); }

}  // namespace

// A name's place plus one is the island number sent to the server, so the order is part of the
// request.
const std::array<const char*, 4> kIslandNames{"蓬莱岛", "瀛洲岛", "方丈岛", "桃花岛"};

// Map 68 is found in 67..69 and gives true; map 70 lies after that range and before 74, matches
// nothing and gives false.
bool IsForceTravelForbiddenMap(int32_t map) {
  for (const TravelMapRange& r : kForceTravelForbidden)
    if (map >= r.lo && map <= r.hi) return true;
  return false;
}

void RememberPlaceMenuAnswer(int32_t row) {
  if (row == 1) {
    // The place is tested before the question, so the player is never asked to confirm a place
    // that cannot be kept.
    if (!IsMemorablePlace(static_cast<uint16_t>(TravelCurrentMap()))) {
      AddNote("无法记忆这个地点", 0);
      return;
    }
    AskOkCancel(1, "您想记忆这个地点吗？", [](uint8_t answer, int32_t kind) {
      // The answer goes to the role and not to MemoryPointSaveAnswer, which serves the list of ten
      // points.
      if (qm_Role1) qm_Role1->OnMemoryPointAnswer(answer != 0, kind);
    });
  } else if (row == 2 && qm_MsgSender) {
    // The second row sends its request at once, with no question and no check of the map.
    SendTeleportRequest(*qm_MsgSender, 32, 0);
  }
}

// The first row is sent without further checks. The other two need the walking force equipped and
// the command not blocked, and then open a list instead of sending a request.
void WalkingForceMenuAnswer(TDrel_Form& form, int32_t row) {
  if (row == 1) {
    if (qm_MsgSender) SendUseForce(*qm_MsgSender, 5, 0);
    return;
  }
  if (row != 2 && row != 3) return;
  if (!qm_Role1 || EquippedArt(*qm_Role1, 6) != kWalkingForce) return;
  if (qm_SceneCtrl && qm_SceneCtrl->IsCommandBlocked(5)) return;
  // The forbidden maps concern only the third row: on map 65 the second still opens its list,
  // while the third stops with the note.
  if (row == 3 && IsForceTravelForbiddenMap(TravelCurrentMap())) {
    AddNote("此场景无法使用此物品", 0);
    return;
  }
  // The first row's text carries the records for the next list. It is copied before that list
  // opens, so refilling the rows cannot change it.
  const std::string records = form.RowText(1);
  // The chosen row goes in front as one raw byte, not as a digit: row 3 gives the byte 3 followed
  // by the records. The receiver of this text has to take that byte off first.
  ShowAnsweredChoiceList(9, std::string(1, static_cast<char>(row)) + records);
}

// The point number is the question's kind without any shift, so row 4 comes back as point 4.
void MemoryPointSaveRowAnswer(TDrel_Form& form, int32_t row) {
  if (row < 1 || row > 10) return;
  if (!IsMemorablePlace(static_cast<uint16_t>(TravelCurrentMap()))) {
    AddNote("无法记忆这个地点", 0);
    return;
  }
  TDrel_Form* window = &form;
  AskOkCancel(row, "您想记忆这个地点吗？",
              [window](uint8_t answer, int32_t point) { MemoryPointSaveAnswer(*window, answer != 0, point); });
}

void MemoryPointSaveAnswer(TDrel_Form&, bool ok, int32_t point) {
  // The range is checked again before the number is narrowed to one byte for the request.
  if (!ok || point < 1 || point > 10) return;
  if (qm_MsgSender) SendMemoryPointSave(*qm_MsgSender, static_cast<uint8_t>(point));
}

// Going to a point asks no question. The role notes the chosen point before the request leaves, so
// it is already known when a reply arrives.
void MemoryPointGoRowAnswer(TDrel_Form&, int32_t row) {
  if (row < 1 || row > 10) return;
  if (qm_Role1) qm_Role1->MemoryPoint = static_cast<uint8_t>(row);
  if (qm_MsgSender) SendMemoryPointGo(*qm_MsgSender, static_cast<uint8_t>(row));
}

// Row 4 is asked as kind 14, and IslandChoiceAnswer turns it back into island 4 by subtracting 10.
void IslandRowAnswer(TDrel_Form& form, int32_t row) {
  if (row < 1 || row > 4) return;
  TDrel_Form* window = &form;
  AskOkCancel(row + 10, std::string("确定选择「") + kIslandNames[static_cast<size_t>(row - 1)] + "」？",
              [window](uint8_t answer, int32_t kind) { IslandChoiceAnswer(*window, answer != 0, kind); });
}

void IslandChoiceAnswer(TDrel_Form& form, bool ok, int32_t kind) {
  const int32_t island = kind - 10;
  if (!ok || island < 1 || island > 4) return;
  if (qm_MsgSender) SendIslandTravel(*qm_MsgSender, static_cast<uint8_t>(island));
  // The rows go only after a confirmed choice; a cancel returns earlier and keeps the list usable.
  TravelEmptyRows(form);
}
