// Home requests (code 0x9D) and home-plot and service requests (code 0x9E).
#include "protocol/qm_msgsender.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"

void Tqm_MsgSender::SendMsg9D01or04(uint8_t kind) {
  Send(kind == 1 || kind == 4 ? Tqm_MsgText(0x9D, kind) : Tqm_MsgText());
}

void Tqm_MsgSender::SendMsg9DText(uint8_t subCode, std::string_view payload) { Send(Tqm_MsgText(0x9D, subCode).Rest(payload)); }
void Tqm_MsgSender::SendMsg9D(uint8_t subCode) { Send(Tqm_MsgText(0x9D, subCode)); }
void Tqm_MsgSender::SendHomeRequest(uint8_t subCode, uint8_t value) { Send(Tqm_MsgText(0x9D, subCode).Byte(value)); }

void Tqm_MsgSender::SendHomeBoxItem(uint8_t subCode, uint8_t box, uint8_t last, uint16_t first, uint16_t second) {
  Send(Tqm_MsgText(0x9D, subCode).Byte(box).Word(first).Word(second).Byte(last));
}

void Tqm_MsgSender::SendHomeBoxRequest(uint8_t subCode, uint8_t value) { Send(Tqm_MsgText(0x9D, subCode).Byte(value)); }

// Six entry points of the home plot and pick-up windows; one message each.
void Tqm_MsgSender::SendMsg9DPayload1(std::string_view p) { Send(Tqm_MsgText(0x9D).Rest(p)); }
void Tqm_MsgSender::SendMsg9DPayload2(std::string_view p) { SendMsg9DPayload1(p); }
void Tqm_MsgSender::SendMsg9DPayload3(std::string_view p) { SendMsg9DPayload1(p); }
void Tqm_MsgSender::SendMsg9DPayload4(std::string_view p) { SendMsg9DPayload1(p); }
void Tqm_MsgSender::SendMsg9DPayload5(std::string_view p) { SendMsg9DPayload1(p); }
void Tqm_MsgSender::SendMsg9DPayload6(std::string_view p) { SendMsg9DPayload1(p); }

void Tqm_MsgSender::SendHomeArrangeStart() { Send(Tqm_MsgText(0x9D, 0x01)); }                   // 0x9D 0x01
void Tqm_MsgSender::SendHomeLayout(std::string_view records) { Send(Tqm_MsgText(0x9D, 0x02).Rest(records)); }  // 0x9D 0x02
void Tqm_MsgSender::SendHomeArrangeEnd() { Send(Tqm_MsgText(0x9D, 0x03)); }                     // 0x9D 0x03

void Tqm_MsgSender::SendHomeRest() { Send9EBare(0x23); }          // 0x9E 0x23
void Tqm_MsgSender::SendHomeGameUse() { Send9EBare(0x24); }       // 0x9E 0x24
void Tqm_MsgSender::SendSellingStallClose() { Send9EBare(0x1C); } // 0x9E 0x1C
void Tqm_MsgSender::SendRestStart() { Send(Tqm_MsgText(0x57).Serial(*this)); }  // 0x57

void Tqm_MsgSender::Send9EBare(uint8_t subCode) { Send(Tqm_MsgText(0x9E, subCode)); }
void Tqm_MsgSender::Send9EByte(uint8_t subCode, uint8_t value) { Send(Tqm_MsgText(0x9E, subCode).Byte(value)); }
void Tqm_MsgSender::Send9EPayload(uint8_t subCode, std::string_view payload) {
  Send(Tqm_MsgText(0x9E, subCode).Rest(payload));
}

void Tqm_MsgSender::SendEffectItem(uint8_t slotNumber, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  Send(Tqm_MsgText(0x9E, 0x50).Byte(slotNumber).Byte(1).Word(itemId).Word(word).Byte(itemByte));
}

void Tqm_MsgSender::SendGuardPill(uint8_t pill) { Send(Tqm_MsgText(0x9E, 0x4A).Byte(pill).Byte(1)); }

void Tqm_MsgSender::SendCancelPorter() {
  Send9EBare(0x26);
  AddNote("脚夫功能已取消", 0);
}

void Tqm_MsgSender::SendMsg9E2B(uint8_t which, std::string_view payload) {
  Send(which == 1 || which == 2 ? Tqm_MsgText(0x9E, 0x2B).Byte(which).Rest(payload) : Tqm_MsgText());
}

void Tqm_MsgSender::SendHqWarJoin(uint8_t subCode, std::string_view payload) {
  if (subCode == 0x46) {
    if (qm_CommandForm && qm_CommandForm->HqWarBlocked) {
      AddNote("不是总坛组织人员或开战时间无法进入", 0);
      return;
    }
    Send9EBare(0x46);
  } else if (subCode == 0x47) {
    Send9EPayload(0x47, payload);
  } else {
    Send(Tqm_MsgText());
  }
}
