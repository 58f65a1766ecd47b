// Competitions (0x9B), ships and docks (0x9C) and sea zones (0xA5, 0xA6).
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"

void Tqm_MsgSender::SendContestRequest(uint8_t subCode, std::string_view payload) {
  Send(Tqm_MsgText(0x9B, subCode).Rest(payload));
}

// The caller decides: the right button in scene mode 0 on the checkpoint map
// while the role's flag there is set and not blocked.
void Tqm_MsgSender::SendCheckpointMapClick() { Send(Tqm_MsgText(0x9B, 0x2A)); }

void Tqm_MsgSender::SendJumpTo(uint16_t map, uint16_t x, uint16_t y) {
  Send(Tqm_MsgText(0x9B, 0x39).Word(map).Word(x).Word(y));
}

// The caller decides: an NPC clicked on the alternate server's contest map;
// sent instead of opening any window.
void Tqm_MsgSender::SendContestMapNpcClick() { Send(Tqm_MsgText(0x31, 0x61)); }

// A ship request also ends the scene controller's current action.
void Tqm_MsgSender::SendBoatRequest(uint8_t subCode, std::string_view payload) {
  Send(subCode >= 1 && subCode <= 70 ? Tqm_MsgText(0x9C, subCode).Rest(payload) : Tqm_MsgText());
  if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
}

void Tqm_MsgSender::SendMsgA5(uint8_t subCode, std::string_view payload) { Send(Tqm_MsgText(0xA5, subCode).Rest(payload)); }
void Tqm_MsgSender::SendMsgA6(uint8_t subCode, std::string_view payload) { Send(Tqm_MsgText(0xA6, subCode).Rest(payload)); }
void Tqm_MsgSender::SendEatenItem(uint8_t item) { Send(Tqm_MsgText(0xA6, 0x09).Byte(item)); }
