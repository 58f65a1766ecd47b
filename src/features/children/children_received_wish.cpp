// The children's received codes of the child wish: code 190, sub-code 13
// (the partner asks whether to have a child) and 14 (the partner's answer).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/children/children_answers.h"
#include "features/children/children_received.h"
#include "protocol/requests/stall.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"

void OnChildWishAnswer(HandlerContext& ctx, bool ok) {
  if (ctx.Sender()) SendCoupleRequest(*ctx.Sender(), 12, std::string(1, ok ? '\1' : '\2'));
}

// 13: no fields; the question gives up after ten seconds.
void OnChildWishAsked(HandlerContext& ctx, const std::string&) {
  if (!DrelOKCancelForm) return;
  DrelOKCancelForm->Ask(0, "是否要小孩？", 10, [&ctx](uint8_t answer, int32_t) { OnChildWishAnswer(ctx, answer == 1); });
}

// 14: i32 the partner, u8 the answer (1 yes); shown while the partner is in
// view.
void OnChildWishAnswered(const std::string& rest) {
  const FieldReader r(rest, "child wish answer (190/14)");
  const int32_t player = r.I32(0, "player id");
  const uint8_t answer = r.U8(4, "answer");
  if (!qm_PlayerManager || qm_PlayerManager->IndexOfId(player) < 0) return;
  const Tqm_Player* partner = qm_PlayerManager->Find(player);
  AddNote((partner ? partner->GetName() : std::string()) + (answer == 1 ? "回答要小孩" : "回答不要小孩"), 0);
}
