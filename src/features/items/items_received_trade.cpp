// The safe trade between two players (codes 31 to 35): its start, the items
// and the money each side offers, the completion and the state changes.
// They act only while the game settings allow trading and none of the skill
// study, skill practice, NPC shop and crafting choice windows is open.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/items/item_rules.h"
#include "features/items/items_module.h"
#include "features/items/items_received.h"
#include "features/trade/trade_module.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

bool TradeIsOwnId(int32_t id) { return qm_Role1 && static_cast<uint32_t>(id) == qm_Role1->FCharacterId; }

}  // namespace

// Code 31: requester id, target id. A trade state still held when a new one
// starts is only freed: its own offer is not put back in the bags.
void OnTradeRequest(const std::string& payload) {
  const FieldReader r(payload, "trade request");
  const int32_t requester = r.NonNegativeI32(0, "requester id");
  const int32_t target = r.NonNegativeI32(4, "target id");
  // A trade is not begun while the inlay window is open either.
  if (ItemUnit::TradeOffersTaken() && !ItemsModule::Get().IsInlayOpen()) {
    TradeModule::Get().StartPlayerTrade(requester, target);
    return;
  }
  if (TradeIsOwnId(target) && qm_PlayerManager && qm_PlayerManager->Find(requester))
    AddNote(TradeModule::Get().TraderName(requester) + "要求进行安全交易", 0);
  if (TradeIsOwnId(requester)) AddNote("对方没空进行安全交易", 0);
}

// Code 32: 1, 1, player id, action (1 put, 2 taken back), the item's id and
// second word as a 4-byte text, the item-table byte and an ignored byte.
void OnTradeItem(const std::string& payload) {
  FieldReader r(payload, "trade item");
  if (r.U8(0, "first mark") != 1 || r.U8(1, "second mark") != 1) return;
  const int32_t player = r.NonNegativeI32(2, "player id");
  const uint8_t action = r.U8(6, "action");
  const uint16_t length = r.U16(7, "item length");
  if (length != 4) r.BadValue(7, length, "item length");
  const uint16_t id = r.U16(9, "item id");
  const uint16_t word = r.U16(11, "item word");
  const uint8_t itemByte = r.U8(13, "item byte");
  if (!ItemUnit::TradeOffersTaken() || !TradeModule::Get().IsTrading()) return;
  const bool own = TradeIsOwnId(player);
  if (action == 1)
    TradeModule::Get().PlayerTradeItemPut(own, id, word, itemByte);
  else if (action == 2)
    TradeModule::Get().PlayerTradeItemTakenBack(own, id, word, itemByte);
}

// Code 33: player id, amount. The own echo lowers the role's money.
void OnTradeMoney(const std::string& payload) {
  const FieldReader r(payload, "trade money");
  const int32_t player = r.NonNegativeI32(0, "player id");
  const auto amount = static_cast<uint32_t>(r.NonNegativeI32(4, "amount"));
  if (!ItemUnit::TradeOffersTaken() || !TradeModule::Get().IsTrading()) return;
  const bool own = TradeIsOwnId(player);
  TradeModule::Get().PlayerTradeMoneyOffered(own, amount);
  if (own && qm_Role1) qm_Role1->FMoney = qm_Role1->FMoney >= amount ? qm_Role1->FMoney - amount : 0;
}

// Code 34: the trade is done: the partner's offer reaches the role.
void OnTradeDone(const std::string&) {
  if (!ItemUnit::TradeOffersTaken() || !TradeModule::Get().IsTrading()) return;
  TradeModule::Get().CompletePlayerTrade();
  AddNote("交易完成", 0);
}

// Code 35: status 0..5; 0 to 3 carry a player id.
void OnTradeState(const std::string& payload) {
  const FieldReader r(payload, "trade state");
  const uint8_t status = r.U8(0, "status");
  const int32_t player = status <= 3 ? r.NonNegativeI32(1, "player id") : -1;
  if (!ItemUnit::TradeOffersTaken()) return;
  switch (status) {
    case 0:
      AddNote("交易取消", 0);
      if (TradeModule::Get().IsTrading()) {
        TradeModule::Get().AbandonPlayerTrade();
        AddNote("交易取消", 0);
      }
      TradeModule::Get().CancelTradeCompletionQuestion();
      break;
    case 1:
      if (TradeModule::Get().IsTrading() && !TradeIsOwnId(player)) AddNote("对方已经确认交易", 0);
      break;
    case 2:
      if (TradeModule::Get().IsTrading()) {
        TradeModule::Get().AbandonPlayerTrade();
        AddNote("Server取消交易", 0);
      }
      break;
    case 3:
      if (!TradeIsOwnId(player)) AddNote("对方已经取消确认交易", 0);
      break;
    case 4:
      TradeModule::Get().AskPlayerTradeCompletion();
      break;
    case 5:
      TradeModule::Get().SetPlayerTradeStatus("对方已经再度确认了");
      break;
    default: r.BadValue(0, status, "status");
  }
}
