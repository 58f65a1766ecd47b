// The timed battles against the game's own opponents, the contest sign-ups
// and the contest and game-action requests.
#include <array>

#include "features/npcservices/npc_service.h"
#include "features/npcservices/npc_service_parts.h"
#include "graphics/memsur.h"
#include "platform/random.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/game.h"
#include "protocol/requests/npcservice.h"
#include "protocol/requests/sea.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_role.h"

namespace npcsvc {

namespace {

// A marker with a non-zero counter blocks the battle for counter * 5 minutes.
bool CooldownRefuses(uint16_t marker) {
  const uint8_t n = Marker(marker);
  if (n == 0) return false;
  // The counter is multiplied as an int, so 3 prints 15 and the byte's highest value, 255, prints
  // 1275 without wrapping.
  Line("已开启过此战役,尚需等待 " + std::to_string(n * 5) + "分,方可在启动", 2);
  return true;
}

constexpr const char* kRest3 =
    "休息是为了走更长远的路，请等现实时间3小时再来打吧！毕竟哪来那么多辽国兵让你杀！";
constexpr const char* kRest10 = "休息是为了走更长远的路，请等现实时间10分钟再来打吧！被人打那么惨还不检讨一下";

// Unlike CooldownRefuses, this prints a fixed text after the player's name, not the time left.
// With no own man the name is empty and the line is still logged.
bool NamedCooldownRefuses(uint16_t marker, const char* rest) {
  if (Marker(marker) == 0) return false;
  const Tqm_Man* own = Own();
  Line((own ? own->Name : std::string()) + " " + rest);
  return true;
}

// The fight request of the timed battles (k 14 or 15) and the object
// fights (k 3).
void SendTimedFight(uint8_t k, int64_t field, int32_t randomRange) {
  // Without a sender nothing goes out, and the caller isn't told: the services still report their
  // code as handled.
  if (qm_MsgSender)
    SendFightRequest(*qm_MsgSender, 0, 1, 1, 0, k, 0, 0, field, platform::Random(randomRange), 0, 0);
}
constexpr int32_t kTimedRandomRange = 113465536;
constexpr int32_t kObjectRandomRange = 99999;

struct TimedBattle {
  int32_t Code;
  std::array<uint16_t, 2> Cooldowns;  // 0: none
  uint8_t K;
  int64_t Field;
};
// The array size is part of the type, so change it with the rows. A row too many does not compile;
// a row too few leaves a zeroed entry that would claim code 0.
constexpr std::array<TimedBattle, 8> kTimedBattles = {{
    {124, {51869, 51870}, 14, 819100},
    {125, {0, 0}, 15, 999911},
    {134, {51934, 0}, 14, 380200},
    {135, {51953, 0}, 14, 127505},
    {153, {64011, 0}, 14, 491300},
    {174, {64109, 0}, 14, 211200},
    {175, {64110, 64111}, 14, 1713100},
    {180, {64494, 64495}, 14, 251200},
}};

// True means the code belongs here, not that a fight was requested: refusals return true as well,
// which keeps BattleService from trying the later families.
bool TimedBattleService(int32_t code) {
  for (const TimedBattle& b : kTimedBattles) {
    if (b.Code != code) continue;
    // This marker blocks code 153 without a line, before the row's own cooldown gets to report its
    // minutes.
    if (code == 153 && Marker(64012) != 0) return true;
    // Zero entries are skipped, and the first running cooldown ends the service, so at most one
    // wait line appears.
    for (uint16_t marker : b.Cooldowns)
      if (marker && CooldownRefuses(marker)) return true;
    if (!OnlineRuleRefuses()) SendTimedFight(b.K, b.Field, kTimedRandomRange);
    return true;
  }
  // These two stay out of the table because their gates differ: merchants are turned away, and a
  // set marker gives a general refusal without minutes.
  if (code == 210 || code == 226) {
    if (Merchant()) return true;
    // The markers come in neighbouring pairs: 64597 and 64598 for code 210, 64644 and 64645 for
    // code 226.
    const uint16_t first = code == 210 ? 64597 : 64644;
    // The comma operator logs the line, then yields true as the result; the refusals below use the
    // same form.
    if (Marker(first) != 0 || Marker(static_cast<uint16_t>(first + 1)) != 0) return Line("玩家条件不符。"), true;
    if (OnlineRuleRefuses()) return true;
    // Money is only compared here; nothing in this function deducts it.
    if (code == 226 && Money() < 10000) return Line("钱不够"), true;
    SendTimedFight(14, code == 210 ? 1736404 : 1739700, kTimedRandomRange);
    return true;
  }
  return false;
}

// Code 128: the raising object's id chooses the battle field.
int64_t ObjectFightField(int32_t id) {
  // Four id ranges map without gaps onto fields 57001..57021; 59007, for example, gives 57006 + 1
  // = 57007. The ids left out between them (59005, 59009, 59010, 59013) are those code 126 serves.
  if (id >= 59000 && id <= 59004) return 57001 + (id - 59000);
  if (id >= 59006 && id <= 59008) return 57006 + (id - 59006);
  if (id == 59011 || id == 59012) return 57009 + (id - 59011);
  if (id >= 59014 && id <= 59024) return 57011 + (id - 59014);
  // Zero stands for "no field", and the caller then sends no fight.
  return 0;
}

bool ObjectService(int32_t code, TObject* source) {
  Tqm_MsgSender* s = qm_MsgSender;
  // Without a raising object the id is -1, which matches none of the ids or ranges below; code 199
  // goes by the map alone.
  const int32_t id = SourceId(source);
  switch (code) {
    case 128: {
      const int64_t field = ObjectFightField(id);
      if (field) SendTimedFight(3, field, kObjectRandomRange);
      return true;
    }
    case 126: {
      const std::array<int32_t, 4> ids = {59005, 59009, 59010, 59013};
      // The request carries the one-based position in the list, so 59010 sends 3. An id outside
      // the list sends nothing.
      for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id && s) SendNpcRequest31(*s, 0x0C, static_cast<uint8_t>(i + 1));
      return true;
    }
    case 131:
      if (id >= 56660 && id <= 56665) {
        const uint8_t value = ObjectValueByte(source);
        if (value && s) SendNpcRequest31(*s, 0x0D, value);
      }
      return true;
    case 198:
      if (id == 60918) {
        const uint16_t n = ObjectSecondNumber(source);
        const Tqm_Man* own = Own();
        // Without an own man the map is 0, which takes the 0x8A branch below.
        const uint16_t map = own ? own->MapNo : 0;
        if (n < 3 && s) {
          if (map >= 15935 && map <= 15949) SendNpcRequest31(*s, 0xB4, 0x03, static_cast<uint8_t>(n));
          else SendNpcRequest31(*s, 0x8A, static_cast<uint8_t>(n));
        }
      }
      return true;
    case 199: {
      const Tqm_Man* own = Own();
      const uint16_t map = own ? own->MapNo : 0;
      if (map == 15933 && s) SendNpcRequest31(*s, 0x8B);
      else if (map == 15949 && s) SendNpcRequest31(*s, 0xB4, 0x04);
      return true;
    }
    default:
      return false;
  }
}

bool TimedRequestService(int32_t code) {
  Tqm_MsgSender* s = qm_MsgSender;
  switch (code) {
    case 154: case 192: {
      // The second marker is first + 1: 64020 for code 154, 64573 for code 192. The three-hour
      // marker is tested first, so its text wins when both are set.
      const uint16_t first = code == 154 ? 64019 : 64572;
      if (NamedCooldownRefuses(first, kRest3) || NamedCooldownRefuses(static_cast<uint16_t>(first + 1), kRest10) ||
          OnlineRuleRefuses())
        return true;
      if (s) SendNpcRequestD1(*s, 0x01, code == 154 ? 0x01 : 0x04);
      return true;
    }
    case 177:
      if (CooldownRefuses(64480) || CooldownRefuses(64481) || OnlineRuleRefuses()) return true;
      if (s) SendNpcRequestD1(*s, 0x01, 0x03);
      return true;
    case 127:
      if (OnlineRuleRefuses()) return true;
      if (Money() < 300) return Line("玩家身上无足够金额！"), true;
      if (s) SendContestRequest(*s, 0x29, {});
      return true;
    case 140:
      // Same threshold as OnlineRuleRefuses, but tested directly so that this contest shows its
      // own refusal text.
      if (OnlineCounter() < 1200) return Line("『参赛资格不符』"), true;
      if (Money() < 100000) return Line("玩家身上无足够金额！"), true;
      if (s) SendNpcRequest31(*s, 0x30);
      return true;
    case 228:
      if (Merchant() || OnlineRuleRefuses()) return true;
      if (Money() < 100000) return Line("钱不够"), true;
      if (s) SendNpcRequest31(*s, 0xBE);
      return true;
    default:
      return false;
  }
}

const Tqm_Group* OwnGroup() { return qm_GroupManager ? qm_GroupManager->OwnGroup() : nullptr; }

bool OwnLeads(const Tqm_Group& group) {
  const Tqm_Man* own = Own();
  // With no own man the player counts as not leading, so the leader-only services refuse.
  return own && group.LeaderId == static_cast<uint32_t>(own->Id);
}

bool ContestService(int32_t code) {
  Tqm_MsgSender* s = qm_MsgSender;
  switch (code) {
    case 49: case 50: case 115:
      if (s) SendContestRequest(*s, code == 49 ? 1 : code == 50 ? 2 : 16, "\x01");
      return true;
    case 84:
      if (!qm_Role1 || qm_Role1->GetOwnOrgId() == 0) return Line("你不是组织成员"), true;
      if (s) SendGameAction(*s, 94, {});
      return true;
    case 85: case 110: case 129:
      if (s) SendGameAction(*s, code == 85 ? 92 : code == 110 ? 177 : 179, {});
      return true;
    case 86: case 87: case 90: {
      if (IsSimplifiedMode(false)) return true;
      const Tqm_Group* group = OwnGroup();
      if (!group) return Line(code == 87 ? "你尚未组队无法取消报名" : "你尚未组队无法报名"), true;
      if (!OwnLeads(*group)) return Line("你不是队长"), true;
      // Code 86 sends 11 and code 87 sends 12 (code - 75), while 90 sends 16 with an empty body,
      // where code 115 sends 16 with one byte.
      if (s) SendContestRequest(*s, static_cast<uint8_t>(code == 90 ? 16 : code - 75), {});
      return true;
    }
    case 121: {
      const uint16_t school = qm_Role1 ? qm_Role1->GetOwnSchool() : 0;
      const uint8_t value = school > 100 ? static_cast<uint8_t>(school & 0xFF) : 101;
      // The body is four bytes, the value and three zeros. The initializer list keeps the zeros,
      // which a plain literal would lose at the first one. School 105 sends 105; school 23, or no
      // role, sends 101.
      if (s) SendContestRequest(*s, 8, std::string{static_cast<char>(value), '\0', '\0', '\0'});
      return true;
    }
    case 212:
      if (InGroup()) return Line("组队不能报名。"), true;
      if (Money() < 5000) return Line("报名费不足。"), true;
      if (Marker(64609) != 0) return Line("您已经报名过了。"), true;
      if (s) SendNpcRequest31(*s, 0xAD);
      return true;
    case 217: {
      if (OnlineCounter() < 576) return Line("上线时数不足"), true;
      const Tqm_Group* group = OwnGroup();
      // Both tests are needed: the man's group field can be set while the group manager has no
      // group, and the pointer is dereferenced below.
      if (!InGroup() || !group) return Line("你尚未组队无法报名"), true;
      if (!OwnLeads(*group)) return Line("你不是队长"), true;
      if (group->MemberCount < 6) return Line("组队人数未满七人"), true;
      if (!Tqm_SceneCtrl::CarriesItems({6}, 2)) return Line("你身上没有此活动物品"), true;
      if (s) SendNpcRequest31(*s, 0xB0);
      return true;
    }
    case 218:
      if (InGroup()) return Line("组队不能进入"), true;
      if (s) SendNpcRequest31(*s, 0xB2);
      return true;
    case 221:
      if (InGroup()) return Line("请解散队伍"), true;
      if (s) SendNpcRequest31(*s, 0xB4, 0x02);
      return true;
    default:
      return false;
  }
}

}  // namespace

void SecondTableTimedBattle() {
  if (CooldownRefuses(51858) || OnlineRuleRefuses()) return;
  SendTimedFight(14, 480200, kTimedRandomRange);
}

bool BattleService(int32_t code, TObject* source) {
  // The first family to claim the code ends the chain. The families' codes don't overlap; a code
  // added to two of them would reach only the earlier one.
  return TimedBattleService(code) || ObjectService(code, source) || TimedRequestService(code) ||
         ContestService(code);
}

}  // namespace npcsvc
