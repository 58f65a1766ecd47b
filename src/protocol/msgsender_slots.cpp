// Requests of the slot machines: the prize-group choice, the ring machines
// and their double-or-nothing play, the treasure boxes opened with keys and
// the lever of the three-reel machine.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/slots.h"

// Sends the slot machines' requests, most of them a bare head of 0x31 and a sub-code that names
// the button or the finished step. Where a list is sent, its array has a fixed size, so the
// message carries no count and the order of the elements matters. No game state is kept here, so
// the caller must send the requests in an order that fits the running game.
void SendLabaPrizeGroups(Tqm_MsgSender& sender, const std::array<uint16_t, 9>& itemIds) {
  Tqm_MsgText text(0x31, 0x3F);
  for (const uint16_t id : itemIds) text.Word(id);
  sender.Send(text);
}

void SendLabaSpin(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x40)); }
// Taking the prize is choice 3 of the request that SendLabaChoice sends.
void SendLabaTakePrize(Tqm_MsgSender& sender) { SendLabaChoice(sender, 3); }
void SendLabaChoice(Tqm_MsgSender& sender, uint8_t choice) { sender.Send(Tqm_MsgText(0x31, 0x41).Byte(choice)); }
void SendLabaClose(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x42)); }
void SendOnlineLabaSpin(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x80)); }
void SendOnlineLabaPlayAgain(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x81)); }
void SendOnlineLabaClose(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x82)); }

void SendBoxPopupFinished(Tqm_MsgSender& sender, uint8_t kind) {
  // Indexed by kind. Kind 1 gives 0x99, the same request as SendBoxOpenNext.
  static constexpr uint8_t kPopupRequests[4] = {0x7F, 0x99, 0x83, 0xB1};
  // A kind of 4 or more sends nothing at all, and the check also keeps the index inside the table.
  if (kind < 4) sender.Send(Tqm_MsgText(0x31, kPopupRequests[kind]));
}

void SendBoxOpenNext(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x99)); }
void SendBoxSpinOne(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0xA3)); }
void SendBoxSpinAll(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x9A)); }
void SendBoxOpenAgain(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x9B)); }
void SendBoxRaiseStake(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x9D)); }
void SendBoxFinished(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x9C)); }
void SendLabaBonusMachinePull(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x88)); }
void SendLuckyLabaPull(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0xB7)); }
void SendTicketLabaTicketPull(Tqm_MsgSender& sender, uint16_t ticketId) { sender.Send(Tqm_MsgText(0xA2, 0x32).Word(ticketId)); }

void SendLottoExchange(Tqm_MsgSender& sender, uint16_t issue, uint8_t claimChoice, const std::array<uint8_t, 4>& options) {
  Tqm_MsgText text(0xA2, 0x1C);
  text.Word(issue).Byte(claimChoice);
  // The four options follow in array order, one byte each.
  for (const uint8_t option : options) text.Byte(option);
  sender.Send(text);
}

void SendPokeCell(Tqm_MsgSender& sender, uint16_t gameNo, uint32_t boardSerial, uint8_t column, uint8_t row) {
  // The column goes before the row; both are bytes, so a swap would go unnoticed by the compiler.
  sender.Send(Tqm_MsgText(0x31, 0x46).Word(gameNo).Long(boardSerial).Byte(column).Byte(row));
}

void SendPokeLeave(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x47)); }
