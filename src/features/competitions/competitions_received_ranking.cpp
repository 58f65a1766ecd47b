// Code 169 sub-codes 149 and 215: the camp scores of the camp battles and
// the organisation recommendation ranking ("天下第一帮") that shares their
// sub-codes: the ranking window, the recommendation item's results, the
// refusals and the battle's end.
#include <array>
#include <cstdint>
#include <string>

#include "base/qm_fieldreader.h"
#include "battle/qo_fight.h"
#include "features/competitions/competitions_received.h"
#include "features/npctalk/npctalk_module.h"
#include "ui/drel_form.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"

namespace {

// Sub-codes 149 and 215, kind 0: three camp scores.
void EventCampScores(FieldReader& r) {
  std::array<int32_t, 3> scores{};
  for (int32_t& s : scores) {
    s = r.NonNegativeI32(r.Position(), "camp score");
    r.Skip(4);
  }
  if (!QoFight) return;
  for (size_t i = 0; i < scores.size(); ++i) QoFight->SideScores[i] = scores[i];
}

// "%-Ns" of a text.
std::string EventPadded(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The organisation's name by its id; "-" for 0 or an unknown id.
std::string EventOrgName(uint16_t id) {
  if (id == 0 || !qm_OrgManager) return "-";
  const std::string name = qm_OrgManager->NameOf(id);
  return name.empty() ? "-" : name;
}

// The ranking window set up, with its empty first line.
TDrel_Form& EventRankingWindow() {
  TDrel_Form& form = NpcTalkModule::Get().TextWindow();
  form.Close();
  form.SetBounds(280, 150, 217, 353);
  form.SetBackPicture("amuse21");
  form.SetTitle("天下第一帮 - 举荐值排名", 0x001F);
  form.SetBigTitle(true);
  form.SetHeader("   名次      举荐值  组织名称", 0xF800);
  form.SetHeaderLeft(20);
  form.SetTextColor(0x0841);
  form.SetRowLeft(20);
  form.AddLine("");
  return form;
}

// The own line: "所属组织" and the own value, then the own organisation.
void EventRankingOwnLine(TDrel_Form& form, uint32_t ownValue) {
  uint16_t org = 0;
  const int64_t own = OwnManOrRoleId();
  if (qm_PlayerManager && own > 0 && own <= INT32_MAX)
    if (const Tqm_Player* p = qm_PlayerManager->Find(static_cast<int32_t>(own))) org = p->OrgId;
  form.AddLine("   " + EventPadded("所属组织", 10) + EventPadded(std::to_string(ownValue), 8) + EventOrgName(org));
  form.ShowMode(1);
}

// Sub-code 215, kinds 2..4: a line by the result byte.
void EventRankingResult(uint8_t kind, FieldReader& r) {
  if (kind == 2) {
    const uint8_t result = r.NextU8("result");
    if (result == 0) AddNote("没有组织不能使用", 0);
    else if (result == 1) AddNote("使用成功，当前组织举荐值为：" + std::to_string(r.NextU8("value")), 0);
    else if (result == 2) AddNote("不是投票时间", 0);
    return;
  }
  static constexpr const char* kRefusals[] = {"不是排名前三的组织", "天下第一帮活动尚未开启", "天下第一帮开始时间未到",
                                              "实战经验不足",       "金钱不足",               "不能组队",
                                              "没有组织",           "不能参加战斗",           "没有帮派参与，活动结束",
                                              "参战时间已过",       "参战失败！"};
  static constexpr const char* kEnds[] = {"战斗还有10分钟结束", "战斗还有5分钟结束", "战斗结束，接下来发送获胜组织的奖励"};
  const uint8_t result = r.NextU8("result");
  if (kind == 3 && result <= 10) AddNote(kRefusals[result], 0);
  if (kind == 4 && result <= 2) AddNote(kEnds[result], 0);
}

}  // namespace

// Sub-code 149: u8 kind; 0 the camp scores, 1 the organisation ranking of
// the older layout (i32 own value, then three entries of u8 rank, u32
// value and a short-text name).
void OnCampScoresOrRanking(const std::string& rest) {
  if (rest.empty()) return;
  FieldReader r(rest, "camp scores or ranking (169/149)");
  const uint8_t kind = r.NextU8("kind");
  if (kind == 0) {
    EventCampScores(r);
    return;
  }
  if (kind != 1) return;
  const uint32_t own = r.NextU32("own value");
  TDrel_Form& form = EventRankingWindow();
  // A name cut short by the end of the payload ends the handling: the
  // window is not shown.
  for (int i = 0; i < 3; ++i) {
    const uint8_t rank = r.NextU8("rank");
    const uint32_t value = r.NextU32("value");
    const uint8_t length = r.NextU8("name length");
    std::string name(r.NextBytes(length, "name"));
    if (name.empty()) name = "-";
    form.AddLine("   " + EventPadded(std::to_string(rank), 10) + EventPadded(std::to_string(value), 8) + name);
  }
  EventRankingOwnLine(form, own);
}

// Sub-code 215: u8 kind; 0 the camp scores, 1 the organisation ranking
// (three of u32 organisation id, u32 value; then u32 own value), 2..4 the
// recommendation item's result, refusals and the battle's end.
void OnCampScoresOrRankingEvent(const std::string& rest) {
  if (rest.empty()) return;
  FieldReader r(rest, "organisation ranking (169/215)");
  const uint8_t kind = r.NextU8("kind");
  if (kind == 0) {
    EventCampScores(r);
    return;
  }
  if (kind >= 2 && kind <= 4) {
    EventRankingResult(kind, r);
    return;
  }
  if (kind != 1) return;
  TDrel_Form& form = EventRankingWindow();
  for (int rank = 1; rank <= 3; ++rank) {
    const uint32_t org = r.NextU32("organisation id");
    const uint32_t value = r.NextU32("value");
    const std::string name = org <= UINT16_MAX ? EventOrgName(static_cast<uint16_t>(org)) : std::string("-");
    form.AddLine("   " + EventPadded(std::to_string(rank), 10) + EventPadded(std::to_string(value), 8) + name);
  }
  EventRankingOwnLine(form, r.NextU32("own value"));
}
