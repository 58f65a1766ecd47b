// The requests of the inner-pill, inlay and offline-practice windows.
#include "base/qm_bytes.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/pyawindows.h"

// Packs each window action into one message and hands it straight to the sender, keeping no state
// of its own. The inner-pill requests share the head 0x31, 0xAF and are told apart by the byte
// after it. The inlay alone checks its input and changes its length.
void SendInnerPillTrain(Tqm_MsgSender& sender, uint16_t points) { sender.Send(Tqm_MsgText(0x31, 0xAF).Byte(0x03).Word(points)); }

void SendInnerPillStore(Tqm_MsgSender& sender, uint16_t points) { sender.Send(Tqm_MsgText(0x31, 0xAF).Byte(0x04).Word(points)); }

void SendInnerPillGather(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0xAF).Byte(0x05)); }

void SendInnerPillRelease(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0xAF).Byte(0x06)); }

void SendInnerPillStrengthen(Tqm_MsgSender& sender, uint16_t itemId) { sender.Send(Tqm_MsgText(0x31, 0xAF).Byte(0x08).Word(itemId)); }

void SendInlay(Tqm_MsgSender& sender, char variant, uint16_t equipId, uint16_t equipWord, uint8_t equipKind,
               uint16_t materialId, uint16_t materialWord, uint8_t materialKind) {
  // The variant is an ASCII digit that doubles as the sub-code: '4' goes out as 0x34.
  if (variant != '4' && variant != '5' && variant != '7' && variant != '8') RaiseRangeError();
  Tqm_MsgText m(0x9F, static_cast<uint8_t>(variant));
  m.Word(equipId).Word(equipWord).Byte(equipKind).Word(materialId);
  // For '4' and '5' the message ends after materialId and these two arguments are ignored.
  if (variant == '7' || variant == '8') m.Word(materialWord).Byte(materialKind);
  sender.Send(m);
}

void SendOfflinePractice(Tqm_MsgSender& sender, uint16_t skill) { sender.Send(Tqm_MsgText(0x31, 0xA8).Word(skill)); }
