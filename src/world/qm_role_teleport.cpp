// Teleport destinations chosen by name, the answers of the destination
// prompt and of the memory-point questions, and the places where a memory
// point may be set.
#include <cstring>

#include "protocol/requests/travel.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// The places a teleport can reach, in the order of their numbers 1..75.
constexpr const char* kTeleportPlaces[Tqm_Role::kDestinationCount] = {
    "洛阳",     "长安",     "开封",     "扬州",     "苏州",     "杭州",     "成都",     "大理",     "襄阳",
    "泉州",     "福州",     "广州",     "桂林",     "兰州",     "敦煌",     "太原",     "大同",     "济南",
    "金陵",     "岳阳",     "武昌",     "昆明",     "西宁",     "拉萨",     "乌镇",     "周庄",     "凤凰镇",
    "青石村",   "柳家庄",   "白河村",   "落霞村",   "杏花村",   "桃源村",   "渔阳村",   "龙门镇",   "风陵渡",
    "白马寺",   "少林寺",   "武当山",   "峨眉山",   "华山",     "昆仑山",   "天山",     "崆峒山",   "青城山",
    "点苍山",   "丐帮总舵", "明教光明顶", "桃花岛", "逍遥谷",   "五毒教",   "天龙寺",   "全真教",   "古墓",
    "蝙蝠洞",   "黑风洞",   "蛇窟",     "冰火洞",   "水帘洞",   "万蛇谷",   "断魂崖",   "迷雾林",   "落雁峰",
    "雁门关",   "玉门关",   "嘉峪关",   "山海关",   "东市",     "西市",     "南门市集", "北门市集", "码头",
    "牧场",     "盐场",     "茶马古道",
};

bool OwnManPresent(const Tqm_Role& role) {
  return ManManager && ManManager->FindMan(role.FCharacterId) != nullptr;
}

void AnswerDestination(Tqm_Role& role, bool ok, const std::string& text, uint8_t value) {
  if (!ok) return;
  role.FTeleportDest = Tqm_Role::FindDestination(text);
  if (role.FTeleportDest == 0) {
    RoleNote("您无法传送到此处", 0);
    return;
  }
  if (OwnManPresent(role) && qm_MsgSender) SendTeleportRequest(*qm_MsgSender, 34, value);
}

}  // namespace

uint8_t Tqm_Role::FindDestination(const std::string& name) {
  for (int i = 0; i < kDestinationCount; ++i)
    if (name == kTeleportPlaces[i]) return static_cast<uint8_t>(i + 1);
  return 0;
}

const char* Tqm_Role::DestinationName(int index) {
  return index >= 1 && index <= kDestinationCount ? kTeleportPlaces[index - 1] : "";
}

void Tqm_Role::OnTeleportDestination(bool ok, const std::string& text) { AnswerDestination(*this, ok, text, 1); }

void Tqm_Role::OnTeleportDestination3(bool ok, const std::string& text) { AnswerDestination(*this, ok, text, 3); }

void Tqm_Role::OnMemoryPointAnswer(bool ok, int tag) {
  if (!ok) {
    // A refused question gives the kept memory point up: the builder would
    // otherwise hold back every later teleport request but 33 and 34.
    MemoryPoint = 0;
    return;
  }
  if (!qm_MsgSender) return;
  if (tag == 1) SendTeleportRequest(*qm_MsgSender, 31, 0);
  else if (tag == 2) SendTeleportRequest(*qm_MsgSender, 34, 2);
}

bool IsMemorablePlace(uint16_t map) {
  struct Range {
    uint16_t lo, hi;
  };
  static constexpr Range kPlaces[] = {
      {1000, 1000},   {1300, 1305},   {1820, 1868},   {1870, 1889},   {2000, 2000},   {2611, 2655},
      {2800, 2803},   {3000, 3000},   {3300, 3304},   {3611, 3647},   {3651, 3660},   {4000, 4000},
      {4711, 4770},   {5000, 5000},   {6000, 6000},   {7000, 7000},   {8000, 8000},   {8100, 8106},
      {9000, 9000},   {9151, 9151},   {9350, 9352},   {9851, 9854},   {13000, 13200}, {21000, 21009},
      {22000, 22006},
  };
  for (const Range& r : kPlaces)
    if (map >= r.lo && map <= r.hi) return true;
  return false;
}
