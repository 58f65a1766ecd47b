// Competitions (0x9B), ships and docks (0x9C) and sea zones (0xA5, 0xA6).
#include "protocol/qm_msgsender.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/home.h"
#include "protocol/requests/sea.h"

// Builds the competition, ship and sea-zone messages, either with a fixed layout or as a sub-code
// plus a payload that the caller has already packed. Ship requests run through SendBoatRequest,
// which limits the sub-code and then advances the scene action; the other messages go directly to
// the sender or through a helper that takes the packed payload. Nothing is stored between calls.
void SendContestRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) {
  sender.Send(Tqm_MsgText(0x9B, subCode).Rest(payload));
}

// The caller decides: the right button in scene mode 0 on the checkpoint map
// while the role's flag there is set and not blocked.
void SendCheckpointMapClick(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x9B, 0x2A)); }

void SendJumpTo(Tqm_MsgSender& sender, uint16_t map, uint16_t x, uint16_t y) {
  sender.Send(Tqm_MsgText(0x9B, 0x39).Word(map).Word(x).Word(y));
}

// The caller decides: an NPC clicked on the alternate server's contest map;
// sent instead of opening any window.
void SendContestMapNpcClick(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x61)); }

// A ship request also ends the scene controller's current action.
void SendBoatRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) {
  // Sub-codes 1 to 70 (0x01 to 0x46) get the 0x9C head. Any other value, such as 0 or 71, produces
  // the empty message instead, and the payload is dropped.
  sender.Send(subCode >= 1 && subCode <= 70 ? Tqm_MsgText(0x9C, subCode).Rest(payload) : Tqm_MsgText());
  // Runs after the send, and also when the sub-code was out of range, provided Send returns.
  requesthooks::NextSceneAction();
}

void SendShipCourse(Tqm_MsgSender& sender, uint16_t heading, uint16_t x, uint16_t y, uint8_t direction) {
  SendBoatRequest(sender, 0x10, Tqm_MsgText().Word(heading).Word(x).Word(y).Byte(direction).Data());
}

void SendNpcShipCourse(Tqm_MsgSender& sender, uint32_t npcId, uint16_t heading, uint16_t x, uint16_t y, uint8_t direction) {
  // The layout of SendShipCourse with the NPC ship's id put in front.
  SendBoatRequest(sender, 0x3C, Tqm_MsgText().Long(npcId).Word(heading).Word(x).Word(y).Byte(direction).Data());
}

void SendNpcShipShot(Tqm_MsgSender& sender, uint32_t npcId, uint16_t x, uint16_t y, uint8_t elevation) {
  // The closing 3 is fixed and stands after the elevation, where SendAimedShot puts its gunClass.
  SendBoatRequest(sender, 0x3E, Tqm_MsgText().Long(npcId).Word(x).Word(y).Byte(elevation).Byte(3).Data());
}

void SendNpcShipChase(Tqm_MsgSender& sender, uint32_t npcId, uint8_t what) {
  SendBoatRequest(sender, 0x3F, Tqm_MsgText().Long(npcId).Byte(what).Data());
}

void SendShotLanding(Tqm_MsgSender& sender, bool npcShot, uint16_t shotId, uint16_t x, uint16_t y, uint8_t k,
                     const std::vector<uint32_t>& ships) {
  Tqm_MsgText t;
  t.Word(shotId).Word(x).Word(y).Byte(k);
  // No count is written before the ids, so the message length alone tells how many ships follow.
  // An empty list is still sent.
  for (uint32_t id : ships) t.Long(id);
  // Both sub-codes share one layout; an NPC's shot goes out as 0x40 and another as 0x20.
  SendBoatRequest(sender, npcShot ? 0x40 : 0x20, t.Data());
}

void SendSnowballLanding(Tqm_MsgSender& sender, uint16_t shotId, uint16_t x, uint16_t y, uint8_t k, uint32_t hitId) {
  // Sent directly and not through SendBoatRequest, so the scene's current action is left alone.
  sender.Send(Tqm_MsgText(0x98, 0xA1).Word(shotId).Word(x).Word(y).Byte(k).Long(hitId));
}

void SendStandHere(Tqm_MsgSender& sender, uint16_t x, uint16_t y) { SendBoatRequest(sender, 0x2E, Tqm_MsgText().Word(x).Word(y).Data()); }

void SendAttackFortress(Tqm_MsgSender& sender, uint16_t number, uint32_t characterId) {
  SendBlockhouseClick(sender, Tqm_MsgText().Word(number).Long(characterId).Data());
}

void SendShipContact(Tqm_MsgSender& sender, uint16_t x, uint16_t y) { SendShipContactPayload(sender, Tqm_MsgText().Word(x).Word(y).Data()); }

// The head is the single byte 0x66, with no sub-code after it.
void SendShipCheckReply(Tqm_MsgSender& sender, uint32_t value) { sender.Send(Tqm_MsgText(0x66).Long(value)); }

void SendLearnPointRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) { sender.Send(Tqm_MsgText(0xA5, subCode).Rest(payload)); }
void SendSeaHqRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) { sender.Send(Tqm_MsgText(0xA6, subCode).Rest(payload)); }
void SendEatenItem(Tqm_MsgSender& sender, uint8_t item) { sender.Send(Tqm_MsgText(0xA6, 0x09).Byte(item)); }
