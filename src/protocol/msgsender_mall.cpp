// The item mall's requests.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendMallPurchase(const std::vector<std::pair<uint16_t, uint16_t>>& order) {
  Tqm_MsgText m(0x9F, '3');
  for (const auto& [itemId, count] : order) m.Word(itemId).Word(count);
  Send(m);
}

void Tqm_MsgSender::SendMallOpened() { Send(Tqm_MsgText(0x31, 'w')); }
