// The item mall's requests.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/mall.h"

// Sends mall requests; an order is a run of item id and count pairs, with no number of pairs.
void SendMallPurchase(Tqm_MsgSender& sender, const std::vector<std::pair<uint16_t, uint16_t>>& order) {
  Tqm_MsgText m(0x9F, '3');
  for (const auto& [itemId, count] : order) m.Word(itemId).Word(count);
  sender.Send(m);
}

void SendMallOpened(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 'w')); }
