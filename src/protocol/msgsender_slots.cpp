// Requests of the slot machines: the prize-group choice, the ring machines
// and their double-or-nothing play, the treasure boxes opened with keys and
// the lever of the three-reel machine.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendLabaPrizeGroups(const std::array<uint16_t, 9>& itemIds) {
  Tqm_MsgText text(0x31, 0x3F);
  for (const uint16_t id : itemIds) text.Word(id);
  Send(text);
}

void Tqm_MsgSender::SendLabaSpin() { Send(Tqm_MsgText(0x31, 0x40)); }
void Tqm_MsgSender::SendLabaTakePrize() { SendLabaChoice(3); }
void Tqm_MsgSender::SendLabaChoice(uint8_t choice) { Send(Tqm_MsgText(0x31, 0x41).Byte(choice)); }
void Tqm_MsgSender::SendLabaClose() { Send(Tqm_MsgText(0x31, 0x42)); }
void Tqm_MsgSender::SendOnlineLabaSpin() { Send(Tqm_MsgText(0x31, 0x80)); }
void Tqm_MsgSender::SendOnlineLabaPlayAgain() { Send(Tqm_MsgText(0x31, 0x81)); }
void Tqm_MsgSender::SendOnlineLabaClose() { Send(Tqm_MsgText(0x31, 0x82)); }

void Tqm_MsgSender::SendBoxPopupFinished(uint8_t kind) {
  static constexpr uint8_t kPopupRequests[4] = {0x7F, 0x99, 0x83, 0xB1};
  if (kind < 4) Send(Tqm_MsgText(0x31, kPopupRequests[kind]));
}

void Tqm_MsgSender::SendBoxOpenNext() { Send(Tqm_MsgText(0x31, 0x99)); }
void Tqm_MsgSender::SendBoxSpinOne() { Send(Tqm_MsgText(0x31, 0xA3)); }
void Tqm_MsgSender::SendBoxSpinAll() { Send(Tqm_MsgText(0x31, 0x9A)); }
void Tqm_MsgSender::SendBoxOpenAgain() { Send(Tqm_MsgText(0x31, 0x9B)); }
void Tqm_MsgSender::SendBoxRaiseStake() { Send(Tqm_MsgText(0x31, 0x9D)); }
void Tqm_MsgSender::SendBoxFinished() { Send(Tqm_MsgText(0x31, 0x9C)); }
void Tqm_MsgSender::SendLabaBonusMachinePull() { Send(Tqm_MsgText(0x31, 0x88)); }
void Tqm_MsgSender::SendLuckyLabaPull() { Send(Tqm_MsgText(0x31, 0xB7)); }
void Tqm_MsgSender::SendTicketLabaTicketPull(uint16_t ticketId) { Send(Tqm_MsgText(0xA2, 0x32).Word(ticketId)); }

void Tqm_MsgSender::SendLottoExchange(uint16_t issue, uint8_t claimChoice, const std::array<uint8_t, 4>& options) {
  Tqm_MsgText text(0xA2, 0x1C);
  text.Word(issue).Byte(claimChoice);
  for (const uint8_t option : options) text.Byte(option);
  Send(text);
}

void Tqm_MsgSender::SendPokeCell(uint16_t gameNo, uint32_t boardSerial, uint8_t column, uint8_t row) {
  Send(Tqm_MsgText(0x31, 0x46).Word(gameNo).Long(boardSerial).Byte(column).Byte(row));
}

void Tqm_MsgSender::SendPokeLeave() { Send(Tqm_MsgText(0x31, 0x47)); }
