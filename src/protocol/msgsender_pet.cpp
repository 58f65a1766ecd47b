// Pet, pet bank, mercenary and little-ghost requests (code 0x97).
#include "protocol/qm_msgsender.h"
#include "protocol/requests/pet.h"

namespace {
// Opens the pet messages with code 0x97 and a sub-code, to which the functions below chain their
// fields. Most requests are one fixed chain; a few choose their layout from a variant, mode or
// kind and start from an empty message that the matching case replaces. Text and payload bytes
// carry no length, so in most requests they come last. The only state kept is the pair of pet bank
// texts stored on the sender.
Tqm_MsgText Pet(int32_t sub) { return Tqm_MsgText(0x97, sub); }
}  // namespace

void SendHireMercenary(Tqm_MsgSender& sender, uint8_t kind, std::string_view name) { sender.Send(Pet(0x01).Byte(kind).Rest(name)); }
void SendReleaseMercenary(Tqm_MsgSender& sender) { sender.Send(Pet(0x02)); }
void SendClaimListQuery(Tqm_MsgSender& sender) { sender.Send(Pet(0x03)); }
void SendHousePurchase(Tqm_MsgSender& sender, uint16_t scene, uint8_t lot, uint8_t style) {
  // The house purchase has its own code, 0x9E, so it does not go through Pet.
  sender.Send(Tqm_MsgText(0x9E, 0x02).Word(scene).Byte(lot).Byte(style));
}
void SendClaimMercenary(Tqm_MsgSender& sender, uint8_t position) { sender.Send(Pet(0x04).Byte(position)); }
void SendDismissMercenary(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Pet(0x05).Byte(slot)); }

void SendMercenaryMode(Tqm_MsgSender& sender, uint8_t variant, uint16_t word, std::string_view text, uint8_t mode) {
  // Variant 0 uses word and text, variant 1 only mode; the arguments of the other variant are
  // ignored. Variant 0 shares sub-code 0x04 with SendClaimMercenary, followed here by a fixed
  // 0x02.
  Tqm_MsgText m;
  if (variant == 0) m = Pet(0x04).Byte(0x02).Word(word).Rest(text);
  else if (variant == 1) m = Pet(0x06).Byte(mode);
  sender.Send(m);
}

void SendPetBuy(Tqm_MsgSender& sender, uint8_t mode, uint8_t value) {
  Tqm_MsgText m;
  // Only mode 1 carries the value; mode 2 ends after its own byte.
  if (mode == 1) m = Pet(0x07).Byte(0x01).Byte(value);
  else if (mode == 2) m = Pet(0x07).Byte(0x02);
  sender.Send(m);
}

void SendPetRename(Tqm_MsgSender& sender, std::string_view name) { sender.Send(Pet(0x08).Rest(name)); }
void SendPetWithdraw(Tqm_MsgSender& sender) { sender.Send(Pet(0x09)); }
void SendPetDeposit(Tqm_MsgSender& sender) { sender.Send(Pet(0x0A)); }
void SendPetCollect(Tqm_MsgSender& sender, uint8_t position) { sender.Send(Pet(0x0B).Byte(position)); }
void SendPetAbandon(Tqm_MsgSender& sender, uint8_t slot) { sender.Send(Pet(0x0C).Byte(slot)); }
void SendPetFeed(Tqm_MsgSender& sender, uint16_t itemId) { sender.Send(Pet(0x0D).Word(itemId)); }
void SendPetSpecialItemUse(Tqm_MsgSender& sender) { sender.Send(Pet(0x0E)); }
void SendPetItemUse(Tqm_MsgSender& sender, uint16_t value) { sender.Send(Pet(0x0F).Word(value)); }
void SendPetPunish(Tqm_MsgSender& sender) { sender.Send(Pet(0x10)); }
void SendPetScold(Tqm_MsgSender& sender) { sender.Send(Pet(0x11)); }
void SendPetPoints(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Pet(0x12).Rest(payload)); }
void SendPetHeal(Tqm_MsgSender& sender) { sender.Send(Pet(0x13)); }
void SendPetRest(Tqm_MsgSender& sender) { sender.Send(Pet(0x14)); }
void SendPetTradeRequest(Tqm_MsgSender& sender, int32_t playerId) { sender.Send(Pet(0x15).DWord(playerId)); }
void SendPetTradeStep(Tqm_MsgSender& sender, uint8_t step) { sender.Send(Pet(0x16).Byte(step)); }
// The records are appended as the caller packed them, so their layout is settled before this call.
void SendPetTradeOffer(Tqm_MsgSender& sender, uint8_t operation, std::string_view records) {
  sender.Send(Pet(0x17).Byte(operation).Rest(records));
}
void SendPetTradeMoney(Tqm_MsgSender& sender, int32_t amount) { sender.Send(Pet(0x18).DWord(amount)); }
void SendPetInfoRequest(Tqm_MsgSender& sender) { sender.Send(Pet(0x19)); }
void SendMercenaryListQuery(Tqm_MsgSender& sender) { sender.Send(Pet(0x1A)); }
void SendPetLifeSkill(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Pet(0x1B).Rest(payload)); }

void SendPetBankRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view text, int32_t amount) {
  // Sub-codes 28 and 29 carry text and ignore the amount. The text is also copied into the
  // sender's field for that sub-code, since a string_view does not own its bytes and they may be
  // gone after the call.
  if (subCode == 28 || subCode == 29) {
    const Tqm_MsgText m = Pet(subCode).Rest(text);
    sender.Send(m);
    (subCode == 28 ? sender.PetText28 : sender.PetText29) = std::string(text);
    return;
  }
  Tqm_MsgText m;
  // Sub-codes 31 and 32 carry the amount instead and ignore the text.
  if (subCode == 31 || subCode == 32) m = Pet(subCode).DWord(amount);
  sender.Send(m);
}

void SendPetErrand(Tqm_MsgSender& sender, uint8_t kind, int32_t value, std::string_view text) {
  Tqm_MsgText m;
  // The kind decides which fields follow: 1 to 4 take the text alone, 5 the value and then the
  // text, 6 the value alone. For kind 5 the value has to come first, as nothing would mark where
  // the text ends.
  if (kind >= 1 && kind <= 4) m = Pet(0x1E).Byte(kind).Rest(text);
  else if (kind == 5) m = Pet(0x1E).Byte(kind).DWord(value).Rest(text);
  else if (kind == 6) m = Pet(0x1E).Byte(kind).DWord(value);
  sender.Send(m);
}

void SendPetServiceRequest(Tqm_MsgSender& sender) { sender.Send(Pet(0x21)); }
void SendPetTripOver(Tqm_MsgSender& sender) { sender.Send(Pet(0x22)); }
void SendPetWork(Tqm_MsgSender& sender) { sender.Send(Pet(0x23)); }
// The caller picks the sub-code, and any value is passed on under the pet code.
void SendLittleGhostText(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) { sender.Send(Pet(subCode).Rest(payload)); }
void SendLittleGhostRequest(Tqm_MsgSender& sender, uint8_t subCode) { sender.Send(Pet(subCode)); }

void SendLittleGhostItem(Tqm_MsgSender& sender, uint8_t subCode, uint16_t a, uint16_t b, uint8_t c) {
  sender.Send(Pet(subCode).Word(a).Word(b).Byte(c));
}

void SendPetCommand(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload, uint8_t a, uint8_t b) {
  Tqm_MsgText m;
  if (subCode == 44 || subCode == 46) m = Pet(subCode);
  else if (subCode == 45) m = Pet(subCode).Rest(payload).Byte(a).Byte(b);
  sender.Send(m);
}
