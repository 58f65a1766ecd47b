// The duel challenge of code 50 (kinds 0 and 2): a known challenger asks
// the own role to fight, unless the own man cannot act on his own.
#include "base/qm_fieldreader.h"
#include "features/competitions/competitions_received.h"
#include "protocol/requests/combat.h"
#include "ui/qm_dialogform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

void OnDuelChallenge(HandlerContext& ctx, uint8_t sub, const std::string& rest) {
  const FieldReader r(rest, "duel challenge (0x32)");
  const uint32_t challenger = rest.size() > 1 ? r.U32(0, "challenger id") : 0;
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(challenger)) : nullptr;
  if (!player || (sub != 0 && sub != 2)) return;
  const Tqm_Man* own = OwnMan();
  if (own && !own->CanAct()) return;
  Tqm_MsgSender* sender = ctx.Sender();
  AskOkCancel(static_cast<int32_t>(challenger), player->GetName() + "想向你挑战，接战否？",
              [sender](uint8_t answer, int32_t key) {
                // The duel answer is 1 to accept, 2 to refuse.
                if (sender) SendDuelAnswer(*sender, answer == 1 ? 1 : 2, static_cast<uint32_t>(key));
              });
}
