// The number lottery (字花) of the gambling hall: a ticket bought, the
// draw and the lottery's chat channel.
#include <cstdint>
#include <string>

#include "base/qm_fieldreader.h"
#include "protocol/qm_gameset.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kLotteryTicket = 40322;
constexpr int kTicketContainer = 3;

}  // namespace

// Code 164: u16 item id, u16 item word, u8 item byte, i32 money carried,
// i32 lottery value.
void Tqm_StageCtrl::OnLotteryTicket(const std::string& payload) {
  FieldReader r(payload, "lottery ticket (164)");
  const uint16_t id = r.NextU16("item id");
  const uint16_t word = r.NextU16("item word");
  const uint8_t itemByte = r.NextU8("item byte");
  const int32_t money = r.NextI32("money");
  const uint32_t value = r.NextU32("lottery value");
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
  AddNote("您已经成功购得字花", 0);
  if (!qm_Role1) return;
  qm_Role1->AddItem(id, word, itemByte, 0);
  qm_Role1->LotteryValue = value;
}

// Code 165: i32 money carried after the draw. The winnings are the change
// of the money; every lottery ticket of the ticket container goes, whatever
// slot it lies in.
void Tqm_StageCtrl::OnLotteryDraw(const std::string& payload) {
  const int32_t money = FieldReader(payload, "lottery draw (165)").I32(0, "money");
  if (!qm_Role1) return;
  int64_t carried = 0;
  qm_Role1->AttributeValue(60, carried);
  const int64_t winnings = static_cast<int64_t>(money) - carried;
  if (winnings > INT32_MAX || winnings < INT32_MIN) return;
  qm_Role1->SetAttribute(60, money);
  if (winnings > 0) {
    AddNote("本期字花开奖您共赢得" + std::to_string(winnings) + "元", 0);
  } else {
    AddNote("您未中奖", 0);
  }
  const auto& bag = qm_Role1->Bags[kTicketContainer - 1];
  for (int slot = 0; slot < static_cast<int>(bag.size()); ++slot) {
    if (bag[slot].ItemId == kLotteryTicket) qm_Role1->ClearSlot(kTicketContainer, slot);
  }
}

// Code 166: a line of the lottery's chat channel (channel 10).
void Tqm_StageCtrl::OnLotteryChat(const std::string& payload) {
  if (qm_GameSet && qm_GameSet->Switch(10) != 0) AddTalkLine("<字花>: " + payload, 8, -1, false);
}
