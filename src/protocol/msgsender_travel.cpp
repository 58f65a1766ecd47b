// Travel, teaching, porter, strong-box and teleport requests (code 0x99) and
// mount and amusement requests (code 0x9F).
#include "features/skills/drel_studywugon.h"
#include "protocol/qm_msgsender.h"
#include "ui/qm_commandform.h"
#include "world/qm_role.h"

void Tqm_MsgSender::SendMsg99(std::string_view payload) { Send(Tqm_MsgText(0x99).Rest(payload)); }
void Tqm_MsgSender::Send99Payload(uint8_t subCode, std::string_view payload) {
  Send(Tqm_MsgText(0x99, subCode).Rest(payload));
}

void Tqm_MsgSender::SendStudyFromMaster(int32_t masterId, uint16_t skill, uint16_t points) {
  if (!StudyWugon) return;
  Send(Tqm_MsgText(0x99, 0x12).DWord(masterId).Word(skill).Word(points).Serial(*this));
}

void Tqm_MsgSender::SendMsg9913(std::string_view first, std::string_view second) {
  Send(Tqm_MsgText(0x99, 0x13).Text8(first).Text8(second));
}

void Tqm_MsgSender::SendTeleportRequest(uint8_t s, uint8_t v) {
  const uint8_t memory = qm_Role1 ? qm_Role1->MemoryPoint : 0;
  if (memory != 0) {
    if (s == 0x21) {
      Send(Tqm_MsgText(0x99, s).Byte(memory));
      qm_Role1->MemoryPoint = 0;
    } else if (s == 0x22) {
      Send(Tqm_MsgText(0x99, s).Byte(0x00).Byte(memory));
    }
    return;
  }
  if (s == 0x1E) Send(Tqm_MsgText(0x99, s).Byte(v).Byte(qm_CommandForm ? qm_CommandForm->TeleportDest : 0));
  else if (s >= 0x1F && s <= 0x21) Send(Tqm_MsgText(0x99, s).Byte(0x00));
  else if (s == 0x22) Send(Tqm_MsgText(0x99, s).Byte(v));
  else Send(Tqm_MsgText(0x99, s));
}

void Tqm_MsgSender::SendApprenticeAnswer(int32_t requesterId, bool accept) {  // 0x99 0x10
  Send(Tqm_MsgText(0x99, 0x10).DWord(requesterId).Byte(accept ? 1 : 2));
}


void Tqm_MsgSender::SendHorseRename(std::string_view name) { Send(Tqm_MsgText(0x9F, 0x01).Rest(name)); }
void Tqm_MsgSender::SendRideHorse(uint8_t value) { Send(Tqm_MsgText(0x9F, 0x02).Byte(value)); }
void Tqm_MsgSender::SendMsg9F03() { Send(Tqm_MsgText(0x9F, 0x03)); }
void Tqm_MsgSender::SendMsg9F04() { Send(Tqm_MsgText(0x9F, 0x04)); }
void Tqm_MsgSender::SendHorseAbandon() { Send(Tqm_MsgText(0x9F, 0x05)); }
void Tqm_MsgSender::SendHorseCollect(uint8_t horseNumber) { Send(Tqm_MsgText(0x9F, 0x06).Byte(horseNumber)); }

void Tqm_MsgSender::SendMsg9F07(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  Send(Tqm_MsgText(0x9F, 0x07).Word(a).Word(b).Word(c).Word(d));
}

void Tqm_MsgSender::SendMsg9F(std::string_view payload) { Send(Tqm_MsgText(0x9F).Rest(payload)); }

void Tqm_MsgSender::SendFlashPicExpired(uint16_t effectId) { Send(Tqm_MsgText(0x9F, 0x3A).Byte(3).Word(effectId)); }
