// The porter that stores full stacks by itself, and the answers of the
// authorisation name prompts.
#include "base/qm_frameclock.h"
#include "features/skills/pelk_highlevelskill.h"
#include "protocol/requests/services.h"
#include "protocol/requests/skillobj.h"
#include "protocol/requests/trade.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// The amount is both the least count that triggers storing and the amount sent in one request.
constexpr uint16_t kPorterLoad = 50;

// The name is the own player's (by the known players' records).
bool IsOwnName(const std::string& name) {
  if (!qm_Role1) return false;
  const Tqm_Player* p = OnlinePlayer(name);
  return p && static_cast<uint32_t>(p->Id) == qm_Role1->FCharacterId;
}

// Gives false when the prompt was not confirmed or the name is the player's own, and sends nothing
// in those cases.
bool SendAuthorisation(bool ok, const std::string& name, uint8_t action) {
  if (!ok) return false;
  if (IsOwnName(name)) {
    AddNote("不能授权给自己", 0);
    return false;
  }
  if (qm_MsgSender) SendAuthoriseName(*qm_MsgSender, action, name);
  return true;
}

}  // namespace

void TPelk_HighLevelSkill::PorterCycle() {
  // A start time of 0 means the porter is off. The unsigned difference stays right when the clock
  // wraps round.
  if (PorterStartTime == 0 || static_cast<uint32_t>(qm_NowTime - PorterStartTime) <= 5000) return;
  // The next five seconds count from here; a clock reading of 0 is stored as 1, because 0 would
  // switch the porter off.
  PorterStartTime = qm_NowTime == 0 ? 1 : qm_NowTime;
  const Tqm_Role* role = qm_Role1;
  if (!role) return;
  for (const PorterItem& p : PorterItems) {
    // One load per entry goes out in a pass: of 120 free items 50 are requested now and the rest
    // waits for later passes.
    if (p.ItemId == 0 || role->CountFreeItem(p.ItemId) < kPorterLoad) continue;
    if (qm_MsgSender) {
      if (PorterKind == 1) SendBankItem(*qm_MsgSender, 0, p.ItemId, p.Word, p.ItemByte, kPorterLoad);
      else SendPorterStore(*qm_MsgSender, p.ItemId, p.Word, p.ItemByte, kPorterLoad);
    }
    AddNote("脚夫正在帮你存放东西", 0);
  }
}

bool TPelk_HighLevelSkill::AuthoriseByName(bool ok, const std::string& name) { return SendAuthorisation(ok, name, 1); }

bool TPelk_HighLevelSkill::WithdrawByName(bool ok, const std::string& name) { return SendAuthorisation(ok, name, 2); }
