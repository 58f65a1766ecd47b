// Code 169 sub-codes 33..36: sparring and duel invitations through the
// server, and the sparring invitation of code 93 (asked for the small
// notices). The invited player answers in the timed yes/no dialog: 1 yes or
// 2 no, and no whatever the answer on the maps closed to sparring and for a
// merchant's figure; a negative inviter sends nothing. The inviter learns
// the outcome.
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "features/competitions/competitions_module.h"
#include "features/competitions/competitions_received.h"
#include "features/npctalk/npctalk_module.h"
#include "protocol/requests/c1.h"
#include "protocol/requests/sea.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace {

// True for the figures of the merchants, who are never asked to spar.
bool MerchantFigure(int figure) { return (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145); }

// The invitation answers are refused on these maps whatever the player chose.
bool InvitationClosedMap() {
  static constexpr int32_t kMaps[] = {1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306,
                                      4385, 5102, 5202, 6460, 6461, 6462, 17108};
  const int32_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  for (int32_t m : kMaps)
    if (m == map) return true;
  return false;
}

// 1 yes or 2 no: no on the closed maps, and for the own character's own
// invitation while it shows a merchant's figure.
uint8_t InvitationAnswerByte(uint8_t answer, int32_t inviter) {
  const Tqm_Man* own = OwnMan();
  if (own && own->Id == inviter && MerchantFigure(own->GetFigure())) return 2;
  if (InvitationClosedMap()) return 2;
  return answer != 0 ? 1 : 2;
}

// The answer to a sparring invitation of code 93: 0xC1 0x07 0x02.
void AnswerSparInvitation(HandlerContext& ctx, uint8_t answer, int32_t inviter) {
  if (inviter < 0 || !ctx.Sender()) return;
  SendSparAnswer(*ctx.Sender(), inviter, InvitationAnswerByte(answer, inviter));
}

// The answer to a contest invitation of code 169 (the contest request 21 for
// a single, 24 for a party sparring, by the command panel's SparringKey;
// nothing for another kind).
void AnswerContestInvitation(HandlerContext& ctx, uint8_t answer, int32_t inviter) {
  if (inviter < 0 || !ctx.Sender() || !qm_CommandForm) return;
  const int32_t kind = qm_CommandForm->SparringKey;
  if (kind != 0 && kind != 1) return;
  std::string text = PackLong(static_cast<uint32_t>(inviter));
  text.push_back(static_cast<char>(InvitationAnswerByte(answer, inviter)));
  SendContestRequest(*ctx.Sender(), kind == 0 ? 21 : 24, text);
}

const Tqm_Player* SparringPlayer(int32_t id) { return qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr; }

// Asks the invitation unless the own figure is a merchant's; the question's
// text and the sparring kind are already set.
void AskSparring(HandlerContext& ctx, int32_t inviter, const std::string& question) {
  const Tqm_Man* own = OwnMan();
  if (own) {
    const int figure = own->GetFigure();
    if ((figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145)) return;
  }
  if (DrelOKCancelForm) {
    HandlerContext* handlers = &ctx;
    if (DrelOKCancelForm->OkButton) DrelOKCancelForm->OkButton->SetVisible(true);
    if (DrelOKCancelForm->CancelButton) DrelOKCancelForm->CancelButton->Left = 100;
    DrelOKCancelForm->Ask(inviter, question, 60,
                          [handlers](uint8_t answer, int32_t key) { AnswerContestInvitation(*handlers, answer, key); });
  }
  NpcTalkModule::Get().CloseVisibleChoiceWindow();
}

// 34 and 36: the outcome's line, then the waiting dialog closes.
void SparringOutcome(const std::string& rest, const char* what) {
  const FieldReader r(rest, what);
  const int32_t id = r.NonNegativeI32(0, "player id");
  const uint8_t outcome = r.U8(4, "outcome");
  const Tqm_Player* player = SparringPlayer(id);
  const std::string name = player ? player->GetName() : std::string();
  const char* tail = nullptr;
  switch (outcome) {
    case 1: tail = "不同意切磋"; break;
    case 2: tail = "不在线上"; break;
    case 3: tail = "切磋叫战开关关闭"; break;
    case 4: tail = "取消切磋"; break;
    case 5: AddNote("对方状态忙碌中,稍后再试", 0); break;
    case 6: AddNote("开战", 0); break;
    case 7: tail = "没有生死帖，不能进行生死擂台"; break;
    case 8: tail = "取消比武"; break;
    case 9: tail = "不同意比武"; break;
    default: break;
  }
  if (tail) AddNote(name + tail, 0);
  if (qm_CommandForm && qm_CommandForm->SparringPending == 1) {
    if (DrelOKCancelForm && DrelOKCancelForm->CancelButton) DrelOKCancelForm->CancelButton->MouseDown(0, 0, 0);
    qm_CommandForm->SparringPending = 0;
  }
}

}  // namespace

// 33: a single sparring (on the life-and-death ground of scene 2807 it costs
// a card).
void OnSparInvite(HandlerContext& ctx, const std::string& rest) {
  const int32_t id = FieldReader(rest, "sparring invitation (169/33)").NonNegativeI32(0, "player id");
  const Tqm_Player* player = SparringPlayer(id);
  if (!player) return;
  std::string question = player->GetName() + "邀请你单人切磋";
  if (qm_SceneCtrl && qm_SceneCtrl->MapId == 2807) question += "，需扣除一张生死帖";
  if (qm_CommandForm) qm_CommandForm->SparringKey = 0;
  AskSparring(ctx, id, question);
}

// 35: a sparring of the group when the own character leads one with
// members, else a single one; answered as a group sparring either way.
void OnSparGroupInvite(HandlerContext& ctx, const std::string& rest) {
  const int32_t id = FieldReader(rest, "group sparring invitation (169/35)").NonNegativeI32(0, "player id");
  const Tqm_Player* player = SparringPlayer(id);
  if (!player) return;
  const Tqm_Man* own = OwnMan();
  const Tqm_Group* group = qm_GroupManager ? qm_GroupManager->OwnGroup() : nullptr;
  const bool inGroup = own && own->Group != 0 && group && group->MemberCount >= 1;
  const std::string question = player->GetName() + (inGroup ? "邀请你团体切磋" : "邀请你单人切磋");
  if (qm_CommandForm) qm_CommandForm->SparringKey = 1;
  AskSparring(ctx, id, question);
}

void OnSparAnswer(const std::string& rest) { SparringOutcome(rest, "sparring outcome (169/34)"); }
void OnDuelAnswer(const std::string& rest) { SparringOutcome(rest, "sparring outcome (169/36)"); }

void CompetitionsModule::AskSparInvitation(int32_t inviter) {
  const Tqm_Player* player = SparringPlayer(inviter);
  if (!player) return;
  const std::string text = player->GetName() + "邀请你单人切磋" + "，需扣除一张比武帖";
  if (qm_CommandForm) qm_CommandForm->SparringKey = 0;
  const Tqm_Man* own = OwnMan();
  if (own && MerchantFigure(own->GetFigure())) return;
  if (qm_CommandForm) qm_CommandForm->SparringPending = 1;
  if (DrelOKCancelForm && StageHandlerContext()) {
    HandlerContext* handlers = StageHandlerContext();
    if (DrelOKCancelForm->OkButton) DrelOKCancelForm->OkButton->SetVisible(true);
    if (DrelOKCancelForm->CancelButton) DrelOKCancelForm->CancelButton->Left = 100;
    DrelOKCancelForm->Ask(inviter, text, 60,
                          [handlers](uint8_t answer, int32_t key) { AnswerSparInvitation(*handlers, answer, key); });
  }
  NpcTalkModule::Get().CloseVisibleChoiceWindow();
}
