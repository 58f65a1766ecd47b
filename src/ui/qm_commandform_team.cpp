// The team commands of the command panel's second page and the
// organisation commands of its fifth page, with the answers of their picks
// and prompts.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/amusement/wex_dicehandle.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace {

struct TeamMapRange {
  int32_t first, last;
};

bool InTeamMapRanges(int32_t map, std::initializer_list<TeamMapRange> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [map](const TeamMapRange& r) { return map >= r.first && map <= r.last; });
}

bool IsNoCommandMap(int32_t map) {
  return InTeamMapRanges(map, {{1206, 1206}, {2106, 2106}, {2206, 2206}, {2446, 2446}, {2505, 2505}, {3102, 3102},
                               {4103, 4103}, {4306, 4306}, {4385, 4385}, {5102, 5102}, {5202, 5202}, {6460, 6462},
                               {17108, 17108}});
}

bool IsHomeMap(int32_t map) { return InTeamMapRanges(map, {{21000, 21009}, {22000, 22006}, {23001, 24500}}); }

int32_t TeamCommandMap() { return qm_SceneCtrl ? qm_SceneCtrl->MapId : 0; }

void TeamNote(const std::string& text) { AddNote(text, 0); }

// The own character's id lies in lo..hi (such commands end silently).
bool OwnIdWithin(int64_t lo, int64_t hi) {
  const Tqm_Man* own = OwnMan();
  return own && own->Id >= lo && own->Id <= hi;
}
bool IdTestC() { return OwnIdWithin(71, 400); }
bool IdTestR() { return OwnIdWithin(100, 300); }

bool InTeam() {
  const Tqm_Man* own = OwnMan();
  return own && own->Group != 0;
}
bool IsCaptain() {
  const Tqm_Man* own = OwnMan();
  return own && own->Group != 0 && own->GroupLeader != 0;
}
bool IsRiding() {
  const Tqm_Man* own = OwnMan();
  return own && (own->Riding != 0 || own->Horse != nullptr);
}
bool Blocked(int32_t kind) { return qm_SceneCtrl && qm_SceneCtrl->IsCommandBlocked(kind); }
uint8_t TeamSceneKind() { return qm_SceneCtrl ? qm_SceneCtrl->SceneKind : 0; }

// The own organisation and rank (-1: none).
uint16_t OwnOrgId() { return qm_Role1 ? qm_Role1->GetOwnOrgId() : 0; }
int32_t OwnOrgRank() {
  const Tqm_Man* own = OwnMan();
  if (!qm_OrgManager || !own || OwnOrgId() == 0) return -1;
  return qm_OrgManager->GetOwnRank(OwnOrgId(), own->Id);
}
bool IsMember() { return OwnOrgId() != 0; }
bool RankWithin(int32_t lo, int32_t hi) {
  const int32_t rank = OwnOrgRank();
  return rank >= lo && rank <= hi;
}

std::string TrimmedOrgName(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool Tqm_CommandForm::RunPartyCommand(int32_t id) {
  const int32_t map = TeamCommandMap();
  switch (id) {
    case 2002: {  // call for help
      if (IdTestC()) return true;
      if (TeamSceneKind() != 2) return TeamNote("非战斗中，不得执行本指令"), true;
      if (InTeam()) return TeamNote("组队无法求救"), true;
      if (MsSince(HelpCallTime) <= 2000) return true;
      std::vector<int32_t> ids;
      if (ManManager)
        for (uint32_t manId : ManManager->GetNearbyManIds(256)) ids.push_back(static_cast<int32_t>(manId));
      if (qm_MsgSender) qm_MsgSender->SendIdList(static_cast<uint8_t>(ids.size()), ids);
      HelpCallTime = qm_NowTime;
      return true;
    }
    case 2008:  // form a team
      if (IsRiding()) return TeamNote("骑马不可组队"), true;
      if (IsNoCommandMap(map)) return TeamNote("此场景不能使用此指令"), true;
      if (IsHomeMap(map) && qm_GroupManager && qm_GroupManager->OwnGroup()) return TeamNote("玩家的家无法组队"), true;
      if (Blocked(0) || IdTestR()) return true;
      if (InTeam()) return TeamNote("无法组队"), true;
      AskTextPlain("请输入队伍名称", [this](bool ok, const std::string& text) { AnswerTeamName(ok, text); });
      return true;
    case 2009:  // recruit
      if (IdTestC()) return true;
      if (IsRiding()) return TeamNote("骑马不可组队"), true;
      if (IsNoCommandMap(map)) return TeamNote("此场景不能使用此指令"), true;
      if (!IsCaptain()) return TeamNote("你不是队长"), true;
      if (Blocked(0)) return true;
      ArmPick(6, [this] { PickRecruitTarget(); });
      return true;
    case 2010:  // expel
      if (IdTestC()) return true;
      if (IsRiding()) return TeamNote("骑马不可组队"), true;
      if (!IsCaptain()) return TeamNote("你不是队长"), true;
      ArmPick(6, [this] { PickExpelTarget(); });
      return true;
    case 2011:  // leave the team
      if (IdTestC() || WexMultiDiceHandle || !InTeam()) return true;
      if (!qm_MsgSender) return true;
      if (IsCaptain()) qm_MsgSender->SendDisbandParty();
      else qm_MsgSender->SendLeaveTeam();
      return true;
    case 2012:  // disband the team
      if (IdTestC() || WexMultiDiceHandle || TeamSceneKind() == 4 || !IsCaptain()) return true;
      if (qm_MsgSender) qm_MsgSender->SendDisbandParty();
      return true;
    case 2026:  // hire a study servant
      if (qm_Role1 && qm_Role1->FMoney < 1000) return TeamNote("金钱不足 无法雇用书僮"), true;
      if (qm_Role1 && qm_Role1->StudyServantFlag != 0) return TeamNote("已经有雇用书僮了"), true;
      if (qm_MsgSender) qm_MsgSender->SendHireBookBoy(1);
      if (qm_Role1) qm_Role1->StudyServantFlag = 1;
      return true;
    case 2027:  // dismiss the study servant
      if (!qm_Role1 || qm_Role1->StudyServantFlag == 0) return true;
      if (qm_MsgSender) qm_MsgSender->SendHireBookBoy(2);
      qm_Role1->StudyServantFlag = 0;
      return true;
    default:
      return RunFightCommand(id);
  }
}

void Tqm_CommandForm::AnswerTeamName(bool ok, const std::string& text) {
  if (!ok || (qm_Role1 && qm_Role1->FCarriageId != 0)) return;
  if (qm_MsgSender) qm_MsgSender->SendCreateParty(text);
}

void Tqm_CommandForm::PickRecruitTarget() {
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  if (!man || (man->Id >= 100 && man->Id <= 400)) return;
  if (man == OwnMan() || man->Group != 0 || !ManManager || !ManManager->CanRecruit(*man))
    return TeamNote("所选对象无法加入队伍");
  if (qm_MsgSender) qm_MsgSender->SendPartyInvite(man->Id);
}

void Tqm_CommandForm::PickExpelTarget() {
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  const Tqm_Man* own = OwnMan();
  if (!man || !own || man == own || own->Group == 0 || man->Group != own->Group)
    return TeamNote("所选对象无法加入队伍");
  if (qm_MsgSender) qm_MsgSender->SendMsg28(man->Id);
}

// ---- organisation commands -----------------------------------------------------------

bool Tqm_CommandForm::RunOrgCommand(int32_t id) {
  static const char* const kRelationPrompts[3] = {
      "请输入欲宣战的组织名字(对方若接战，会扣掉组织金钱20万元，不接战则扣一万元)", "请输入欲求援的组织名字(对方)",
      "请输入欲谈和的组织名字"};
  switch (id) {
    case 5000:  // recommend a leader
      if (IdTestC()) return true;
      if (qm_Role1 && qm_Role1->FFame < 20) return TeamNote("名声要20以上才能推举"), true;
      AskTextPlain("请输入你要推举的人名字", [](bool ok, const std::string& text) {
        if (qm_OrgManager) qm_OrgManager->OnInvite(ok, text);
      });
      return true;
    case 5002:  // set the organisation's rules
      if (MsSince(ListTime) < 5000) return true;
      if (OwnOrgRank() != 1) return TeamNote("第一位阶才能订立"), true;
      if (qm_MsgSender) {
        qm_MsgSender->SendStateFlag(5, 2);
        qm_MsgSender->SendOrgCommand(3);
      }
      ListTime = qm_NowTime;
      return true;
    case 5003:  // hand the leadership over
      if (OwnOrgRank() != 1) return TeamNote("组织位阶是帮主才能让位"), true;
      AskTextPlain("请输入让位给谁的名字", [](bool ok, const std::string& text) {
        if (qm_OrgManager) qm_OrgManager->OnHandOver(ok, text);
      });
      return true;
    case 5013:  // recruit a member
      if (IdTestC()) return true;
      if (!RankWithin(1, 4)) return TeamNote("无权招收帮众"), true;
      AskTextPlain("请输入要招收的帮众名字", [](bool ok, const std::string& text) {
        if (qm_OrgManager) qm_OrgManager->OnRecruit(ok, text);
      });
      return true;
    case 5004:
    case 5005:
    case 5006: {
      if (id == 5004 && IdTestC()) return true;
      if (OwnOrgRank() != 1) return TeamNote("非帮主"), true;
      const auto kind = static_cast<uint8_t>(id - 5003);
      AskTextPlain(kRelationPrompts[kind - 1],
                   [this, kind](bool ok, const std::string& text) { AnswerOrgRelation(kind, ok, text); });
      return true;
    }
    case 5016:  // leave the organisation
      if (IdTestC()) return true;
      if (OwnOrgRank() == 1) return TeamNote("帮主不能脱离组织"), true;
      if (!IsMember()) return TeamNote("你未加入组织"), true;
      if (qm_MsgSender) qm_MsgSender->SendOrgCommand(1);
      return true;
    case 5018:  // withdraw the recall of the leader
      if (!IsMember()) return TeamNote("你未加入组织"), true;
      if (OwnOrgRank() == 1) return TeamNote("帮主无罢免权"), true;
      if (qm_MsgSender) qm_MsgSender->SendOrgRecall(2);
      return true;
    case 5019:  // the members on line
      if (MsSince(ListTime) < 1000) return true;
      if (!IsMember()) return TeamNote("你未加入组织"), true;
      if (qm_MsgSender) qm_MsgSender->SendOrgCommand(4);
      ListTime = qm_NowTime;
      return true;
    case 5020:  // every member
      if (!IsMember()) return TeamNote("你不属于任何组织,无法使用此功能"), true;
      if (!RankWithin(1, 4)) return TeamNote("你在组织里的位阶不够,无法使用此指令"), true;
      if (qm_MsgSender) qm_MsgSender->SendMsg4F07();
      return true;
    case 5021:  // the officers
      if (MsSince(ListTime) < 1000) return true;
      if (!IsMember()) return TeamNote("你未加入组织"), true;
      if (qm_MsgSender) {
        qm_MsgSender->SendStateFlag(5, 1);
        qm_MsgSender->SendOrgCommand(2);
      }
      ListTime = qm_NowTime;
      return true;
    case 5022:  // the organisation's news
      if (MsSince(ListTime) < 1000) return true;
      if (!IsMember()) return TeamNote("你未加入组织"), true;
      if (qm_MsgSender) qm_MsgSender->SendMsg8C();
      ListTime = qm_NowTime;
      return true;
    case 5023:  // give goods
      if (!IsMember()) return TeamNote("你未加入组织"), true;
      if (qm_MsgSender) qm_MsgSender->SendHqRequest(1, 0, {});
      return true;
    default:
      return RunOrgCommand2(id);
  }
}

void Tqm_CommandForm::AnswerOrgRelation(uint8_t kind, bool ok, const std::string& text) {
  static const char* const kSelfTexts[3] = {"不能跟自己宣战", "不能跟自己求援", "不能跟自己谈和"};
  if (!ok || kind < 1 || kind > 3) return;
  const std::string name = TrimmedOrgName(text);
  if (name.empty()) return TeamNote("组织名字不能空白");
  if (qm_OrgManager && name == qm_OrgManager->NameOf(OwnOrgId())) return TeamNote(kSelfTexts[kind - 1]);
  if (qm_MsgSender) qm_MsgSender->SendMsg88(kind, text);
  DiplomacyFlag = 1;
}
