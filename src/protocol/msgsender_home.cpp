// Home requests (code 0x9D) and home-plot and service requests (code 0x9E).
#include "protocol/qm_msgsender.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/home.h"

void SendFurnishModeStart(Tqm_MsgSender& sender, uint8_t kind) {
  sender.Send(kind == 1 || kind == 4 ? Tqm_MsgText(0x9D, kind) : Tqm_MsgText());
}

void SendFurnishText(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) { sender.Send(Tqm_MsgText(0x9D, subCode).Rest(payload)); }
void SendFurnishRequest(Tqm_MsgSender& sender, uint8_t subCode) { sender.Send(Tqm_MsgText(0x9D, subCode)); }
void SendHomeRequest(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value) { sender.Send(Tqm_MsgText(0x9D, subCode).Byte(value)); }

void SendHomeBoxItem(Tqm_MsgSender& sender, uint8_t subCode, uint8_t box, uint8_t last, uint16_t first, uint16_t second) {
  sender.Send(Tqm_MsgText(0x9D, subCode).Byte(box).Word(first).Word(second).Byte(last));
}

void SendHomeBoxRequest(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value) { sender.Send(Tqm_MsgText(0x9D, subCode).Byte(value)); }

// Six entry points of the home plot and pick-up windows; one message each.
void SendFurnitureOrgRevoke(Tqm_MsgSender& sender, std::string_view p) { sender.Send(Tqm_MsgText(0x9D).Rest(p)); }
void SendFurnitureOrgGrant(Tqm_MsgSender& sender, std::string_view p) { SendFurnitureOrgRevoke(sender, p); }
void SendFurniturePermitList(Tqm_MsgSender& sender, std::string_view p) { SendFurnitureOrgRevoke(sender, p); }
void SendFurnitureGrantNames(Tqm_MsgSender& sender, std::string_view p) { SendFurnitureOrgRevoke(sender, p); }
void SendFurnitureRevokeNames(Tqm_MsgSender& sender, std::string_view p) { SendFurnitureOrgRevoke(sender, p); }
void SendFurnitureRevokeAll(Tqm_MsgSender& sender, std::string_view p) { SendFurnitureOrgRevoke(sender, p); }

void SendHomeArrangeStart(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x9D, 0x01)); }                   // 0x9D 0x01
void SendHomeLayout(Tqm_MsgSender& sender, std::string_view records) { sender.Send(Tqm_MsgText(0x9D, 0x02).Rest(records)); }  // 0x9D 0x02
void SendHomeArrangeEnd(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x9D, 0x03)); }                     // 0x9D 0x03

void SendHomeRest(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x23); }          // 0x9E 0x23
void SendHomeGameUse(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x24); }       // 0x9E 0x24
void SendSellingStallClose(Tqm_MsgSender& sender) { SendHomeServiceBare(sender, 0x1C); } // 0x9E 0x1C
void SendRestEnd(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x57, 0x02).Serial(sender)); }  // 0x57 0x02

void SendHomeServiceBare(Tqm_MsgSender& sender, uint8_t subCode) { sender.Send(Tqm_MsgText(0x9E, subCode)); }
void SendHomeServiceByte(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value) { sender.Send(Tqm_MsgText(0x9E, subCode).Byte(value)); }
void SendHomeServicePayload(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) {
  sender.Send(Tqm_MsgText(0x9E, subCode).Rest(payload));
}

void SendEffectItem(Tqm_MsgSender& sender, uint8_t slotNumber, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  sender.Send(Tqm_MsgText(0x9E, 0x50).Byte(slotNumber).Byte(1).Word(itemId).Word(word).Byte(itemByte));
}

void SendGuardPill(Tqm_MsgSender& sender, uint8_t pill) { sender.Send(Tqm_MsgText(0x9E, 0x4A).Byte(pill).Byte(1)); }

void SendCancelPorter(Tqm_MsgSender& sender) {
  SendHomeServiceBare(sender, 0x26);
  requesthooks::AddNote("脚夫功能已取消", 0);
}

void SendLogisticsAuthorise(Tqm_MsgSender& sender, uint8_t which, std::string_view payload) {
  sender.Send(which == 1 || which == 2 ? Tqm_MsgText(0x9E, 0x2B).Byte(which).Rest(payload) : Tqm_MsgText());
}

void SendHqWarJoin(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) {
  if (subCode == 0x46) {
    if (requesthooks::HqWarBlocked()) {
      requesthooks::AddNote("不是总坛组织人员或开战时间无法进入", 0);
      return;
    }
    SendHomeServiceBare(sender, 0x46);
  } else if (subCode == 0x47) {
    SendHomeServicePayload(sender, 0x47, payload);
  } else {
    sender.Send(Tqm_MsgText());
  }
}
