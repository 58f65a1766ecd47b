// The organisation commands of the command panel's fifth page that the
// team file does not hold: founding, alliances, ranks and titles, money,
// members, the recall of the leader and the headquarters.
#include <string>

#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/group.h"
#include "protocol/requests/org.h"
#include "protocol/requests/sea.h"
#include "protocol/requests/table.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_birdbutton.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace {

using cmdrule::Note;

// Organisation id 0 stands for belonging to none; rank 1 is the leader.
bool OrgMember() { return cmdrule::OwnOrgId() != 0; }
bool OrgLeader() { return cmdrule::OwnOrgRank() == 1; }

// Strips spaces at both ends only, not tabs or inner spaces. For two spaces, "AB" and one space,
// first is 2 and the last letter is at 3, so 3 - 2 + 1 = 2 characters are kept. Text of spaces
// alone gives an empty string.
std::string TrimmedAllianceName(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string OwnOrgName() {
  return qm_OrgManager ? qm_OrgManager->NameOf(cmdrule::OwnOrgId()) : std::string();
}

}  // namespace

// True means the id belongs to this group, even when a check refused the command with a note;
// false means the id is not handled here.
bool Tqm_CommandForm::RunOrgCommand2(int32_t id) {
  using namespace cmdrule;
  switch (id) {
    case 5001: {  // found an organisation
      if (IdTestC()) return true;
      if (OrgLeader()) return Note("你已经创立过"), true;
      const Tqm_Role* role = qm_Role1;
      if (!role || role->FFame < 150) return Note("名声要150以上"), true;
      // The note names the shortfall: a value of 12 reports 18. The role pointer is known to be
      // set here because the check above has already returned for null.
      if (role->RecommendValue < 30) return Note("举荐值尚少" + std::to_string(30 - role->RecommendValue)), true;
      // The answer comes later, so the callback captures nothing from the panel and tests the
      // organisation manager again when it runs.
      AskTextPlain("请输入组织的名称", [](bool ok, const std::string& text) {
        if (qm_OrgManager) qm_OrgManager->OnFound(ok, text);
      });
      return true;
    }
    case 5010:  // withdraw money
      if (IdTestC()) return true;
      if (!OrgLeader()) return Note("第一位阶才能领钱"), true;
      AskText("请输入要提钱的数目", 0, [](bool ok, int32_t amount) {
        if (qm_OrgManager) qm_OrgManager->OnValueA(ok, amount);
      });
      return true;
    case 5011:  // mail every member
      if (!OrgLeader()) return Note("非帮主"), true;
      AskOkCancel(0, "寄信给全组织人员，每人每封信需花费组织的钱一百两，确定要寄给全组织人员吗？",
                  [this](uint8_t answer, int32_t) { AnswerMailAll(answer); });
      return true;
    case 5015:  // donate money
      if (IdTestC()) return true;
      if (!OrgMember()) return Note("你不是组织成员"), true;
      AskText("请输入要捐钱的数目", 0, [](bool ok, int32_t amount) {
        if (qm_OrgManager) qm_OrgManager->OnValueB(ok, amount);
      });
      return true;
    // A missing OnlineUnits hook counts as 0 units, so the recall is refused.
    case 5017:  // recall the leader
      // 9600 units of 75 seconds: 200 hours on line.
      if ((Hooks.OnlineUnits ? Hooks.OnlineUnits() : 0u) < 9600) return Note("上线时间未满200小时..."), true;
      if (IdTestC()) return true;
      if (!OrgMember()) return Note("你未加入组织"), true;
      if (OrgLeader()) return Note("帮主无罢免权"), true;
      AskOkCancel(0, "你确定要罢免帮主？", [this](uint8_t answer, int32_t) { AnswerRecall(answer); });
      return true;
    default:
      return false;
  }
}

// Relation code 4 asks for an alliance, while AnswerEndAlliance sends 5 to end one. Cancelling
// sends nothing and shows no note.
void Tqm_CommandForm::AnswerAlliance(bool ok, const std::string& text) {
  if (!ok) return;
  if (text.empty()) return Note("组织名字不能空白");
  if (text == OwnOrgName()) return Note("不能跟自己挡幅");
  if (qm_MsgSender) SendOrgRelation(*qm_MsgSender, 4, text);
}

void Tqm_CommandForm::AnswerEndAlliance(bool ok, const std::string& text) {
  if (!ok) return;
  // The trimmed copy lets a name made only of spaces get the same note as an empty one.
  const std::string name = TrimmedAllianceName(text);
  if (name.empty()) return Note("组织名字不能空白");
  // The own organisation's name ends the command silently, with no note and no request.
  if (name == OwnOrgName()) return;
  if (qm_MsgSender) SendOrgRelation(*qm_MsgSender, 5, text);
}

void Tqm_CommandForm::AnswerRecall(uint8_t answer) {
  if (answer == 1 && qm_MsgSender) SendOrgRecall(*qm_MsgSender, 1);
}

// The button's state is set before the request goes out, so it is already in place when a reply
// comes. Without the form or button the request is still sent.
void Tqm_CommandForm::AnswerMailAll(uint8_t answer) {
  if (answer != 1) return;
  // The messaging button waits for the group mail's editor.
  if (qm_ControlForm && qm_ControlForm->BirdButton) qm_ControlForm->BirdButton->MailWindowState = 3;
  if (qm_MsgSender) SendMailAllMembers(*qm_MsgSender);
}
