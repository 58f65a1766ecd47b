// Travel, teaching, porter, strong-box and teleport requests (code 0x99) and
// mount and amusement requests (code 0x9F).
#include "protocol/qm_msgsender.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/travel.h"

// The payload begins right after the code, so it has to bring its own sub code as its first byte.
// SendMentorRequest takes the sub code apart.
void SendMentorRaw(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Tqm_MsgText(0x99).Rest(payload)); }
void SendMentorRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) {
  sender.Send(Tqm_MsgText(0x99, subCode).Rest(payload));
}

void SendStudyFromMaster(Tqm_MsgSender& sender, int32_t masterId, uint16_t skill, uint16_t points) {
  // The request is dropped silently unless the study window is open.
  if (!requesthooks::StudyWindowOpen()) return;
  sender.Send(Tqm_MsgText(0x99, 0x12).DWord(masterId).Word(skill).Word(points).Serial(sender));
}

// Each code carries its own length byte, so the end of the first one can be found.
void SendLeaveMasterCodes(Tqm_MsgSender& sender, std::string_view first, std::string_view second) {
  sender.Send(Tqm_MsgText(0x99, 0x13).Text8(first).Text8(second));
}

// A stored memory point takes over the whole request: v is ignored, and only 0x21 and 0x22 send
// anything. With point 3, 0x21 sends 99 21 03 and forgets the point, while 0x22 sends 99 22 00 03
// and keeps it. With no point stored, 0 being the mark for that, 0x21 sends 99 21 00 and 0x22
// sends v.
void SendTeleportRequest(Tqm_MsgSender& sender, uint8_t s, uint8_t v) {
  const uint8_t memory = requesthooks::MemoryPoint();
  if (memory != 0) {
    if (s == 0x21) {
      sender.Send(Tqm_MsgText(0x99, s).Byte(memory));
      requesthooks::ForgetMemoryPoint();
    } else if (s == 0x22) {
      sender.Send(Tqm_MsgText(0x99, s).Byte(0x00).Byte(memory));
    }
    // Without this return a request would go on to the forms for no memory point, and 0x21 would
    // be sent twice.
    return;
  }
  if (s == 0x1E) sender.Send(Tqm_MsgText(0x99, s).Byte(v).Byte(requesthooks::CommandItemByte()));
  else if (s >= 0x1F && s <= 0x21) sender.Send(Tqm_MsgText(0x99, s).Byte(0x00));
  else if (s == 0x22) sender.Send(Tqm_MsgText(0x99, s).Byte(v));
  else sender.Send(Tqm_MsgText(0x99, s));
}

// As in the other yes-or-no answers, 1 accepts and 2 refuses.
void SendApprenticeAnswer(Tqm_MsgSender& sender, int32_t requesterId, bool accept) {  // 0x99 0x10
  sender.Send(Tqm_MsgText(0x99, 0x10).DWord(requesterId).Byte(accept ? 1 : 2));
}


void SendHorseRename(Tqm_MsgSender& sender, std::string_view name) { sender.Send(Tqm_MsgText(0x9F, 0x01).Rest(name)); }
void SendRideHorse(Tqm_MsgSender& sender, uint8_t value) { sender.Send(Tqm_MsgText(0x9F, 0x02).Byte(value)); }
void SendFetchHorse(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x9F, 0x03)); }
void SendStableHorse(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x9F, 0x04)); }
void SendHorseAbandon(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x9F, 0x05)); }
void SendHorseCollect(Tqm_MsgSender& sender, uint8_t horseNumber) { sender.Send(Tqm_MsgText(0x9F, 0x06).Byte(horseNumber)); }

void SendLeapRequest(Tqm_MsgSender& sender, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  sender.Send(Tqm_MsgText(0x9F, 0x07).Word(a).Word(b).Word(c).Word(d));
}

// The payload brings its own sub code, since nothing is written between 0x9F and it.
void SendMountRequest(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Tqm_MsgText(0x9F).Rest(payload)); }

void SendFlashPicExpired(Tqm_MsgSender& sender, uint16_t effectId) { sender.Send(Tqm_MsgText(0x9F, 0x3A).Byte(3).Word(effectId)); }
