// The requests of the inner-pill, inlay and offline-practice windows.
#include "base/qm_bytes.h"
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendInnerPillTrain(uint16_t points) { Send(Tqm_MsgText(0x31, 0xAF).Byte(0x03).Word(points)); }

void Tqm_MsgSender::SendInnerPillStore(uint16_t points) { Send(Tqm_MsgText(0x31, 0xAF).Byte(0x04).Word(points)); }

void Tqm_MsgSender::SendInnerPillGather() { Send(Tqm_MsgText(0x31, 0xAF).Byte(0x05)); }

void Tqm_MsgSender::SendInnerPillRelease() { Send(Tqm_MsgText(0x31, 0xAF).Byte(0x06)); }

void Tqm_MsgSender::SendInnerPillStrengthen(uint16_t itemId) { Send(Tqm_MsgText(0x31, 0xAF).Byte(0x08).Word(itemId)); }

void Tqm_MsgSender::SendInlay(char variant, uint16_t equipId, uint16_t equipWord, uint8_t equipKind,
                              uint16_t materialId, uint16_t materialWord, uint8_t materialKind) {
  if (variant != '4' && variant != '5' && variant != '7' && variant != '8') RaiseRangeError();
  Tqm_MsgText m(0x9F, static_cast<uint8_t>(variant));
  m.Word(equipId).Word(equipWord).Byte(equipKind).Word(materialId);
  if (variant == '7' || variant == '8') m.Word(materialWord).Byte(materialKind);
  Send(m);
}

void Tqm_MsgSender::SendOfflinePractice(uint16_t skill) { Send(Tqm_MsgText(0x31, 0xA8).Word(skill)); }
