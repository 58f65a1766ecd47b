// The sailing panel's requests (0x9C): crew posts, departure, steering, the
// gun, the ship commands, boarding invitations and landing.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/sailing.h"
#include "protocol/requests/sea.h"

// Packs the fields of each ship command into a headless Tqm_MsgText and passes the bytes to
// SendBoatRequest. That function adds the 0x9C head and the sub-code, sends the message and moves
// the scene on to its next action, so nothing here calls the sender directly. Values are passed on
// unchecked, which leaves their ranges to the caller.
void SendInviteAboard(Tqm_MsgSender& sender, uint32_t characterId) {
  SendBoatRequest(sender, 0x0D, Tqm_MsgText().Long(characterId).Data());
}

// Also sent with no entry at all (the allotment's OK with nobody placed).
void SendCrewPosts(Tqm_MsgSender& sender, const std::vector<CrewPost>& posts) {
  // Pairs are appended in the vector's order with no count before them; an empty vector gives an
  // empty payload behind sub-code 0x0F.
  Tqm_MsgText t;
  for (const auto& [id, post] : posts) t.Long(id).Byte(post);
  SendBoatRequest(sender, 0x0F, t.Data());
}

void SendPanelCourse(Tqm_MsgSender& sender, uint32_t shipId, uint8_t post, uint16_t angle) {
  // The temporary text lives until this statement ends, so its bytes stay valid for the call.
  // Keeping them in a string_view for a later statement would leave it dangling.
  SendBoatRequest(sender, 0x11, Tqm_MsgText().Long(shipId).Byte(post).Word(angle).Data());
}

void SendSetOut(Tqm_MsgSender& sender, uint8_t answer) { SendBoatRequest(sender, 0x12, Tqm_MsgText().Byte(answer).Data()); }

void SendRepairRoom(Tqm_MsgSender& sender, uint32_t shipId, uint8_t room) {
  SendBoatRequest(sender, 0x17, Tqm_MsgText().Long(shipId).Byte(room).Data());
}

void SendDismissGuest(Tqm_MsgSender& sender, uint32_t characterId) {
  SendBoatRequest(sender, 0x1D, Tqm_MsgText().Long(characterId).Data());
}

void SendBroadside(Tqm_MsgSender& sender, uint32_t shipId, uint8_t gun, uint8_t shell) {
  SendBoatRequest(sender, 0x1E, Tqm_MsgText().Long(shipId).Byte(gun).Byte(shell).Data());
}

void SendAimedShot(Tqm_MsgSender& sender, uint32_t shipId, uint8_t gun, uint16_t x, uint16_t y, uint8_t elevation,
                   uint8_t gunClass) {
  // The gun comes before the target point, the elevation and gunClass after it.
  SendBoatRequest(sender, 0x1F, Tqm_MsgText().Long(shipId).Byte(gun).Word(x).Word(y).Byte(elevation).Byte(gunClass).Data());
}

void SendMeleeTarget(Tqm_MsgSender& sender, uint32_t shipId) { SendBoatRequest(sender, 0x21, Tqm_MsgText().Long(shipId).Data()); }

void SendAnchor(Tqm_MsgSender& sender, uint8_t what) { SendBoatRequest(sender, 0x28, Tqm_MsgText().Byte(what).Data()); }

void SendSails(Tqm_MsgSender& sender, uint8_t what) { SendBoatRequest(sender, 0x29, Tqm_MsgText().Byte(what).Data()); }

void SendRowing(Tqm_MsgSender& sender, uint8_t what) { SendBoatRequest(sender, 0x2A, Tqm_MsgText().Byte(what).Data()); }

void SendAidTarget(Tqm_MsgSender& sender, uint32_t shipId) { SendBoatRequest(sender, 0x2B, Tqm_MsgText().Long(shipId).Data()); }

void SendLanding(Tqm_MsgSender& sender, uint16_t x, uint16_t y) { SendBoatRequest(sender, 0x34, Tqm_MsgText().Word(x).Word(y).Data()); }
