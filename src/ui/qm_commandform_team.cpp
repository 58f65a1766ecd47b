// The team commands of the command panel's second page and the
// organisation commands of its fifth page, with the answers of their picks
// and prompts.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/group.h"
#include "protocol/requests/home.h"
#include "protocol/requests/org.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/table.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/registries.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace {

// The team's dice game runs: the team is neither left nor disbanded meanwhile.
bool TeamDiceGameRuns() { return ui_registry::WindowExists(ui_registry::FeatureWindow::MultiDice); }

// OwnOrgId is also 0 without a role, so a missing role counts as no member.
bool IsMember() { return cmdrule::OwnOrgId() != 0; }
// Both ends are included. OwnOrgRank answers -1 without an organisation, so RankWithin(1, 4) turns
// non-members away as well.
bool RankWithin(int32_t lo, int32_t hi) {
  const int32_t rank = cmdrule::OwnOrgRank();
  return rank >= lo && rank <= hi;
}

}  // namespace

// Runs the team commands and passes an id it does not know to RunFightCommand. Refusals answer
// true too, because the id has been dealt with. The 'return Note(...), true' form writes the line
// first and then yields true.
bool Tqm_CommandForm::RunPartyCommand(int32_t id) {
  const int32_t map = cmdrule::SceneMap();
  switch (id) {
    case 2002: {  // call for help
      if (cmdrule::IdTestC()) return true;
      if (cmdrule::SceneState() != 2) return cmdrule::Note("非战斗中，不得执行本指令"), true;
      if (cmdrule::InTeam()) return cmdrule::Note("组队无法求救"), true;
      // Throttles the call for help: a repeat is dropped silently until more than 2000 ms have
      // passed since HelpCallTime, so one at exactly 2000 is still dropped.
      if (MsSince(HelpCallTime) <= 2000) return true;
      std::vector<int32_t> ids;
      if (ManManager)
        for (uint32_t manId : ManManager->GetNearbyManIds(256)) ids.push_back(static_cast<int32_t>(manId));
      // The count goes ahead of the list. Without ManManager the list is empty and a count of 0 is
      // sent.
      if (qm_MsgSender) SendIdList(*qm_MsgSender, static_cast<uint8_t>(ids.size()), ids);
      HelpCallTime = qm_NowTime;
      return true;
    }
    case 2008:  // form a team
      if (cmdrule::IsRiding()) return cmdrule::Note("骑马不可组队"), true;
      if (cmdrule::IsNoCommandMap(map)) return cmdrule::Note("此场景不能使用此指令"), true;
      // Standing on a home map does not refuse by itself; the group manager must also report an
      // own group.
      if (cmdrule::IsHomeMap(map) && qm_GroupManager && qm_GroupManager->OwnGroup()) return cmdrule::Note("玩家的家无法组队"), true;
      // Blocked is asked first, so its reason line can appear before the silent id test ends the
      // command.
      if (cmdrule::Blocked(0) || cmdrule::IdTestR()) return true;
      if (cmdrule::InTeam()) return cmdrule::Note("无法组队"), true;
      // Nothing is sent yet; the request leaves from AnswerTeamName once the prompt is answered.
      AskTextPlain("请输入队伍名称", [this](bool ok, const std::string& text) { AnswerTeamName(ok, text); });
      return true;
    case 2009:  // recruit
      if (cmdrule::IdTestC()) return true;
      if (cmdrule::IsRiding()) return cmdrule::Note("骑马不可组队"), true;
      if (cmdrule::IsNoCommandMap(map)) return cmdrule::Note("此场景不能使用此指令"), true;
      if (!cmdrule::IsCaptain()) return cmdrule::Note("你不是队长"), true;
      if (cmdrule::Blocked(0)) return true;
      ArmPick(6, [this] { PickRecruitTarget(); });
      return true;
    case 2010:  // expel
      if (cmdrule::IdTestC()) return true;
      if (cmdrule::IsRiding()) return cmdrule::Note("骑马不可组队"), true;
      if (!cmdrule::IsCaptain()) return cmdrule::Note("你不是队长"), true;
      ArmPick(6, [this] { PickExpelTarget(); });
      return true;
    case 2011:  // leave the team
      if (cmdrule::IdTestC() || TeamDiceGameRuns() || !cmdrule::InTeam()) return true;
      if (!qm_MsgSender) return true;
      // A captain who leaves disbands the whole team. InTeam was tested above, so the other branch
      // is a plain member.
      if (cmdrule::IsCaptain()) SendDisbandParty(*qm_MsgSender);
      else SendLeaveTeam(*qm_MsgSender);
      return true;
    case 2012:  // disband the team
      // Unlike the leave command, this one also ends in scene state 4 and for anyone who is not
      // captain, without a line in either case.
      if (cmdrule::IdTestC() || TeamDiceGameRuns() || cmdrule::SceneState() == 4 || !cmdrule::IsCaptain()) return true;
      if (qm_MsgSender) SendDisbandParty(*qm_MsgSender);
      return true;
    case 2026:  // hire a study servant
      // Exactly 1000 is enough and 999 is refused. The amount is only compared here; nothing is
      // deducted from FMoney.
      if (qm_Role1 && qm_Role1->FMoney < 1000) return cmdrule::Note("金钱不足 无法雇用书僮"), true;
      if (qm_Role1 && qm_Role1->StudyServantFlag != 0) return cmdrule::Note("已经有雇用书僮了"), true;
      if (qm_MsgSender) SendHireBookBoy(*qm_MsgSender, 1);
      // The flag is set at once, without waiting for a reply, so a second hire is refused and the
      // dismissal below becomes available. Request value 1 hires and 2 dismisses.
      if (qm_Role1) qm_Role1->StudyServantFlag = 1;
      return true;
    case 2027:  // dismiss the study servant
      if (!qm_Role1 || qm_Role1->StudyServantFlag == 0) return true;
      if (qm_MsgSender) SendHireBookBoy(*qm_MsgSender, 2);
      qm_Role1->StudyServantFlag = 0;
      return true;
    default:
      return RunFightCommand(id);
  }
}

void Tqm_CommandForm::AnswerTeamName(bool ok, const std::string& text) {
  // The carriage is tested when the answer arrives, not when the command opens the prompt, so it
  // reflects the state at that moment. A cancelled prompt ends here too.
  if (!ok || (qm_Role1 && qm_Role1->FCarriageId != 0)) return;
  if (qm_MsgSender) SendCreateParty(*qm_MsgSender, text);
}

void Tqm_CommandForm::PickRecruitTarget() {
  // A missing menu handler, an empty hover and a hovered object that is no Tqm_Man all give null,
  // so the one test below covers the three.
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  // Ids 100 to 400, ends included, are ignored without a line, just like a pick that hit no one.
  // Ids 99 and 401 go on to the recruiting tests.
  if (!man || (man->Id >= 100 && man->Id <= 400)) return;
  // The manager is tested before CanRecruit is called on it. The own character and anyone already
  // in a group are turned away before that question is asked.
  if (man == OwnMan() || man->Group != 0 || !ManManager || !ManManager->CanRecruit(*man))
    return cmdrule::Note("所选对象无法加入队伍");
  if (qm_MsgSender) SendPartyInvite(*qm_MsgSender, man->Id);
}

void Tqm_CommandForm::PickExpelTarget() {
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  const Tqm_Man* own = OwnMan();
  // Group 0 means no team and must be ruled out before the comparison: two characters without a
  // team both hold 0 and would otherwise pass as team mates. The own character cannot expel
  // itself.
  if (!man || !own || man == own || own->Group == 0 || man->Group != own->Group)
    return cmdrule::Note("所选对象无法加入队伍");
  if (qm_MsgSender) SendExpelPartyMember(*qm_MsgSender, man->Id);
}

// ---- organisation commands -----------------------------------------------------------

bool Tqm_CommandForm::RunOrgCommand(int32_t id) {
  // Indexed by id - 5004, so the order must stay war, help, peace to match commands 5004, 5005 and
  // 5006.
  static const char* const kRelationPrompts[3] = {
      "请输入欲宣战的组织名字(对方若接战，会扣掉组织金钱20万元，不接战则扣一万元)", "请输入欲求援的组织名字(对方)",
      "请输入欲谈和的组织名字"};
  switch (id) {
    case 5000:  // recommend a leader
      if (cmdrule::IdTestC()) return true;
      if (qm_Role1 && qm_Role1->FFame < 20) return cmdrule::Note("名声要20以上才能推举"), true;
      // The prompt lambdas for 5000, 5003 and 5013 look the manager up when the answer arrives and
      // pass ok along, so a cancelled prompt also reaches the manager.
      AskTextPlain("请输入你要推举的人名字", [](bool ok, const std::string& text) {
        if (qm_OrgManager) qm_OrgManager->OnInvite(ok, text);
      });
      return true;
    case 5002:  // set the organisation's rules
      // ListTime is shared by 5002, 5019, 5021 and 5022, so one request holds back the others.
      // This command waits 5000 ms and the other three 1000: after a request at 0, command 5019 is
      // dropped at 800 and goes through at 1000, while 5002 has to wait until 5000.
      if (MsSince(ListTime) < 5000) return true;
      if (ui_registry::WindowExists(ui_registry::FeatureWindow::OrgRules)) return true;
      // Someone without an organisation has rank -1 and gets this same refusal, so no separate
      // membership test is needed.
      if (cmdrule::OwnOrgRank() != 1) return cmdrule::Note("第一位阶才能订立"), true;
      // The state flag goes out ahead of the organisation command, in the same order as for the
      // officers' list in 5021.
      if (qm_MsgSender) {
        SendStateFlag(*qm_MsgSender, 5, 2);
        SendOrgCommand(*qm_MsgSender, 3);
      }
      ListTime = qm_NowTime;
      return true;
    case 5003:  // hand the leadership over
      if (cmdrule::OwnOrgRank() != 1) return cmdrule::Note("组织位阶是帮主才能让位"), true;
      AskTextPlain("请输入让位给谁的名字", [](bool ok, const std::string& text) {
        if (qm_OrgManager) qm_OrgManager->OnHandOver(ok, text);
      });
      return true;
    case 5013:  // recruit a member
      if (cmdrule::IdTestC()) return true;
      if (!RankWithin(1, 4)) return cmdrule::Note("无权招收帮众"), true;
      AskTextPlain("请输入要招收的帮众名字", [](bool ok, const std::string& text) {
        if (qm_OrgManager) qm_OrgManager->OnRecruit(ok, text);
      });
      return true;
    case 5004:
    case 5005:
    case 5006: {
      // Only the declaration of war ends silently for the own ids of IdTestC; the requests for
      // help and peace skip that test.
      if (id == 5004 && cmdrule::IdTestC()) return true;
      if (cmdrule::OwnOrgRank() != 1) return cmdrule::Note("非帮主"), true;
      // Turns 5004, 5005 and 5006 into kinds 1, 2 and 3, and kind - 1 picks the prompt: 5005 gives
      // kind 2 and the text at index 1. The lambda holds kind by value because it runs after this
      // call has returned.
      const auto kind = static_cast<uint8_t>(id - 5003);
      AskTextPlain(kRelationPrompts[kind - 1],
                   [this, kind](bool ok, const std::string& text) { AnswerOrgRelation(kind, ok, text); });
      return true;
    }
    case 5016:  // leave the organisation
      if (cmdrule::IdTestC()) return true;
      // The leader is turned away with a line of its own before membership is looked at.
      if (cmdrule::OwnOrgRank() == 1) return cmdrule::Note("帮主不能脱离组织"), true;
      if (!IsMember()) return cmdrule::Note("你未加入组织"), true;
      if (qm_MsgSender) SendOrgCommand(*qm_MsgSender, 1);
      return true;
    case 5018:  // withdraw the recall of the leader
      if (!IsMember()) return cmdrule::Note("你未加入组织"), true;
      if (cmdrule::OwnOrgRank() == 1) return cmdrule::Note("帮主无罢免权"), true;
      if (qm_MsgSender) SendOrgRecall(*qm_MsgSender, 2);
      return true;
    case 5019:  // the members on line
      if (MsSince(ListTime) < 1000) return true;
      if (ui_registry::WindowExists(ui_registry::FeatureWindow::OrgOnline)) return true;
      if (!IsMember()) return cmdrule::Note("你未加入组织"), true;
      if (qm_MsgSender) SendOrgCommand(*qm_MsgSender, 4);
      ListTime = qm_NowTime;
      return true;
    case 5020:  // every member
      // Membership comes before rank: a non-member has rank -1 and would otherwise be told that
      // the rank is too low.
      if (!IsMember()) return cmdrule::Note("你不属于任何组织,无法使用此功能"), true;
      if (!RankWithin(1, 4)) return cmdrule::Note("你在组织里的位阶不够,无法使用此指令"), true;
      if (qm_MsgSender) SendExpelListRequest(*qm_MsgSender);
      return true;
    case 5021:  // the officers
      if (MsSince(ListTime) < 1000) return true;
      if (ui_registry::WindowExists(ui_registry::FeatureWindow::OrgOfficers)) return true;
      if (!IsMember()) return cmdrule::Note("你未加入组织"), true;
      if (qm_MsgSender) {
        SendStateFlag(*qm_MsgSender, 5, 1);
        SendOrgCommand(*qm_MsgSender, 2);
      }
      ListTime = qm_NowTime;
      return true;
    case 5022:  // the organisation's news
      if (MsSince(ListTime) < 1000) return true;
      if (!IsMember()) return cmdrule::Note("你未加入组织"), true;
      if (qm_MsgSender) SendOrgNewsRequest(*qm_MsgSender);
      // Stamped after the tests, so a refused request does not start the wait for the other lists.
      ListTime = qm_NowTime;
      return true;
    case 5023:  // give goods
      if (!IsMember()) return cmdrule::Note("你未加入组织"), true;
      if (qm_MsgSender) SendHqRequest(*qm_MsgSender, 1, 0, {});
      return true;
    default:
      return RunOrgCommand2(id);
  }
}

void Tqm_CommandForm::AnswerOrgRelation(uint8_t kind, bool ok, const std::string& text) {
  static const char* const kSelfTexts[3] = {"不能跟自己宣战", "不能跟自己求援", "不能跟自己谈和"};
  // The range test also protects the lookup in kSelfTexts, where kind - 1 must be 0, 1 or 2.
  if (!ok || kind < 1 || kind > 3) return;
  // The tests below use the trimmed name, so a name of nothing but spaces counts as empty, and
  // spaces around the own organisation's name do not hide it from the comparison.
  const std::string name = TrimSpaces(text);
  if (name.empty()) return cmdrule::Note("组织名字不能空白");
  if (qm_OrgManager && name == qm_OrgManager->NameOf(cmdrule::OwnOrgId())) return cmdrule::Note(kSelfTexts[kind - 1]);
  if (qm_MsgSender) SendOrgRelation(*qm_MsgSender, kind, text);
  // Reached only when the name passed the tests; a cancelled, empty or own name returns earlier
  // and leaves the flag as it was.
  DiplomacyFlag = 1;
}
