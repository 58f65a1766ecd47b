// Pet, pet bank, mercenary and little-ghost requests (code 0x97).
#include "protocol/qm_msgsender.h"

namespace {
Tqm_MsgText Pet(int32_t sub) { return Tqm_MsgText(0x97, sub); }
}  // namespace

void Tqm_MsgSender::SendHireMercenary(uint8_t kind, std::string_view name) { Send(Pet(0x01).Byte(kind).Rest(name)); }
void Tqm_MsgSender::SendMsg9702() { Send(Pet(0x02)); }
void Tqm_MsgSender::SendClaimListQuery() { Send(Pet(0x03)); }
void Tqm_MsgSender::SendHousePurchase(uint16_t scene, uint8_t lot, uint8_t style) {
  Send(Tqm_MsgText(0x9E, 0x02).Word(scene).Byte(lot).Byte(style));
}
void Tqm_MsgSender::SendClaimMercenary(uint8_t position) { Send(Pet(0x04).Byte(position)); }
void Tqm_MsgSender::SendDismissMercenary(uint8_t slot) { Send(Pet(0x05).Byte(slot)); }

void Tqm_MsgSender::SendMercenaryMode(uint8_t variant, uint16_t word, std::string_view text, uint8_t mode) {
  Tqm_MsgText m;
  if (variant == 0) m = Pet(0x04).Byte(0x02).Word(word).Rest(text);
  else if (variant == 1) m = Pet(0x06).Byte(mode);
  Send(m);
}

void Tqm_MsgSender::SendMsg9707(uint8_t mode, uint8_t value) {
  Tqm_MsgText m;
  if (mode == 1) m = Pet(0x07).Byte(0x01).Byte(value);
  else if (mode == 2) m = Pet(0x07).Byte(0x02);
  Send(m);
}

void Tqm_MsgSender::SendPetRename(std::string_view name) { Send(Pet(0x08).Rest(name)); }
void Tqm_MsgSender::SendPetWithdraw() { Send(Pet(0x09)); }
void Tqm_MsgSender::SendPetDeposit() { Send(Pet(0x0A)); }
void Tqm_MsgSender::SendPetCollect(uint8_t position) { Send(Pet(0x0B).Byte(position)); }
void Tqm_MsgSender::SendPetAbandon(uint8_t slot) { Send(Pet(0x0C).Byte(slot)); }
void Tqm_MsgSender::SendPetFeed(uint16_t itemId) { Send(Pet(0x0D).Word(itemId)); }
void Tqm_MsgSender::SendMsg970E() { Send(Pet(0x0E)); }
void Tqm_MsgSender::SendMsg970F(uint16_t value) { Send(Pet(0x0F).Word(value)); }
void Tqm_MsgSender::SendPetPunish() { Send(Pet(0x10)); }
void Tqm_MsgSender::SendPetScold() { Send(Pet(0x11)); }
void Tqm_MsgSender::SendPetPoints(std::string_view payload) { Send(Pet(0x12).Rest(payload)); }
void Tqm_MsgSender::SendPetHeal() { Send(Pet(0x13)); }
void Tqm_MsgSender::SendPetRest() { Send(Pet(0x14)); }
void Tqm_MsgSender::SendMsg9715(int32_t playerId) { Send(Pet(0x15).DWord(playerId)); }
void Tqm_MsgSender::SendPetTradeStep(uint8_t step) { Send(Pet(0x16).Byte(step)); }
void Tqm_MsgSender::SendPetTradeOffer(uint8_t operation, std::string_view records) {
  Send(Pet(0x17).Byte(operation).Rest(records));
}
void Tqm_MsgSender::SendPetTradeMoney(int32_t amount) { Send(Pet(0x18).DWord(amount)); }
void Tqm_MsgSender::SendPetInfoRequest() { Send(Pet(0x19)); }
void Tqm_MsgSender::SendMercenaryListQuery() { Send(Pet(0x1A)); }
void Tqm_MsgSender::SendPetLifeSkill(std::string_view payload) { Send(Pet(0x1B).Rest(payload)); }

void Tqm_MsgSender::SendMsg97TextOrAmount(uint8_t subCode, std::string_view text, int32_t amount) {
  if (subCode == 28 || subCode == 29) {
    const Tqm_MsgText m = Pet(subCode).Rest(text);
    Send(m);
    (subCode == 28 ? PetText28 : PetText29) = std::string(text);
    return;
  }
  Tqm_MsgText m;
  if (subCode == 31 || subCode == 32) m = Pet(subCode).DWord(amount);
  Send(m);
}

void Tqm_MsgSender::SendPetErrand(uint8_t kind, int32_t value, std::string_view text) {
  Tqm_MsgText m;
  if (kind >= 1 && kind <= 4) m = Pet(0x1E).Byte(kind).Rest(text);
  else if (kind == 5) m = Pet(0x1E).Byte(kind).DWord(value).Rest(text);
  else if (kind == 6) m = Pet(0x1E).Byte(kind).DWord(value);
  Send(m);
  if (kind >= 1 && kind <= 5) PetBankText = std::string(text);
}

void Tqm_MsgSender::SendMsg9721() { Send(Pet(0x21)); }
void Tqm_MsgSender::SendPetTripOver() { Send(Pet(0x22)); }
void Tqm_MsgSender::SendPetWork() { Send(Pet(0x23)); }
void Tqm_MsgSender::SendLittleGhostText(uint8_t subCode, std::string_view payload) { Send(Pet(subCode).Rest(payload)); }
void Tqm_MsgSender::SendLittleGhostRequest(uint8_t subCode) { Send(Pet(subCode)); }

void Tqm_MsgSender::SendLittleGhostItem(uint8_t subCode, uint16_t a, uint16_t b, uint8_t c) {
  Send(Pet(subCode).Word(a).Word(b).Byte(c));
}

void Tqm_MsgSender::SendMsg97Pair(uint8_t subCode, std::string_view payload, uint8_t a, uint8_t b) {
  Tqm_MsgText m;
  if (subCode == 44 || subCode == 46) m = Pet(subCode);
  else if (subCode == 45) m = Pet(subCode).Rest(payload).Byte(a).Byte(b);
  Send(m);
}
