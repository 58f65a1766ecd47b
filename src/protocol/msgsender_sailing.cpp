// The sailing panel's requests (0x9C): crew posts, departure, steering, the
// gun, the ship commands, boarding invitations and landing.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendInviteAboard(uint32_t characterId) {
  SendBoatRequest(0x0D, Tqm_MsgText().Long(characterId).Data());
}

// Also sent with no entry at all (the allotment's OK with nobody placed).
void Tqm_MsgSender::SendCrewPosts(const std::vector<CrewPost>& posts) {
  Tqm_MsgText t;
  for (const auto& [id, post] : posts) t.Long(id).Byte(post);
  SendBoatRequest(0x0F, t.Data());
}

void Tqm_MsgSender::SendPanelCourse(uint32_t shipId, uint8_t post, uint16_t angle) {
  SendBoatRequest(0x11, Tqm_MsgText().Long(shipId).Byte(post).Word(angle).Data());
}

void Tqm_MsgSender::SendSetOut(uint8_t answer) { SendBoatRequest(0x12, Tqm_MsgText().Byte(answer).Data()); }

void Tqm_MsgSender::SendRepairRoom(uint32_t shipId, uint8_t room) {
  SendBoatRequest(0x17, Tqm_MsgText().Long(shipId).Byte(room).Data());
}

void Tqm_MsgSender::SendDismissGuest(uint32_t characterId) {
  SendBoatRequest(0x1D, Tqm_MsgText().Long(characterId).Data());
}

void Tqm_MsgSender::SendBroadside(uint32_t shipId, uint8_t gun, uint8_t shell) {
  SendBoatRequest(0x1E, Tqm_MsgText().Long(shipId).Byte(gun).Byte(shell).Data());
}

void Tqm_MsgSender::SendAimedShot(uint32_t shipId, uint8_t gun, uint16_t x, uint16_t y, uint8_t elevation,
                                  uint8_t gunClass) {
  SendBoatRequest(0x1F, Tqm_MsgText().Long(shipId).Byte(gun).Word(x).Word(y).Byte(elevation).Byte(gunClass).Data());
}

void Tqm_MsgSender::SendMeleeTarget(uint32_t shipId) { SendBoatRequest(0x21, Tqm_MsgText().Long(shipId).Data()); }

void Tqm_MsgSender::SendAnchor(uint8_t what) { SendBoatRequest(0x28, Tqm_MsgText().Byte(what).Data()); }

void Tqm_MsgSender::SendSails(uint8_t what) { SendBoatRequest(0x29, Tqm_MsgText().Byte(what).Data()); }

void Tqm_MsgSender::SendRowing(uint8_t what) { SendBoatRequest(0x2A, Tqm_MsgText().Byte(what).Data()); }

void Tqm_MsgSender::SendAidTarget(uint32_t shipId) { SendBoatRequest(0x2B, Tqm_MsgText().Long(shipId).Data()); }

void Tqm_MsgSender::SendLanding(uint16_t x, uint16_t y) { SendBoatRequest(0x34, Tqm_MsgText().Word(x).Word(y).Data()); }
