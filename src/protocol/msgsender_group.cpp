// Organisation merges, headquarters, the mixed 0x94 family, the self-created
// sect and the chat line to every online friend.
#include "base/qm_bytes.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/group.h"

void SendFriendChat(Tqm_MsgSender& sender, std::string_view text) {
  static const std::string kChatTag = "“";
  Tqm_MsgText ids;
  int32_t count = 0;
  if (qm_GameSet) {
    const auto& names = qm_GameSet->FriendNames;
    const auto& tags = qm_GameSet->FriendTags;
    for (size_t i = 0; i < names.size() && i < tags.size() && count < 255; ++i) {
      if (tags[i] != kChatTag) continue;
      int32_t id = 0;
      if (!requesthooks::PlayerIdByName(names[i], id)) continue;
      ids.Long(static_cast<uint32_t>(id));
      ++count;
    }
  }
  if (count == 0) return;
  sender.Send(Tqm_MsgText(0x04, 0xFF).Byte(count).Rest(ids.Data()).Rest(AttachedItems(sender)).Rest(text));
}

void SendDissolveWithPassword(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Tqm_MsgText(0x4F, 0x02).Rest(payload)); }

void SendOrgMerge(Tqm_MsgSender& sender, uint8_t subCode, std::string_view text, int32_t value) {
  Tqm_MsgText m;
  if (subCode == 4) m = Tqm_MsgText(0x4F, 4).Rest(text);
  else if (subCode == 5) m = Tqm_MsgText(0x4F, 5).DWord(value).Rest(text);
  else if (subCode == 6) m = Tqm_MsgText(0x4F, 6).DWord(value);
  sender.Send(m);
  m.Wipe();  // sub-code 5 carries the organisation password
}

void SendExpelListRequest(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x4F, 0x07)); }

void SendOrgHqRequest(Tqm_MsgSender& sender, uint8_t subCode, uint8_t value, int64_t big) {
  Tqm_MsgText m;
  if (subCode == 1) m = Tqm_MsgText(0x92, 1).Byte(value);
  else if (subCode == 2) m = Tqm_MsgText(0x92, 2).Byte(value).Rest(Int64ToBytes(big));
  sender.Send(m);
}

void SendHqRequest(Tqm_MsgSender& sender, uint8_t subCode, uint16_t word, std::string_view text) {
  Tqm_MsgText m(0x93);
  if (subCode >= 1 && subCode <= 15) m.Byte(subCode);
  switch (subCode) {
    case 0x02: case 0x09: case 0x0A: case 0x0D: case 0x0E: case 0x0F: m.Rest(text); break;
    case 0x03: m.Word(word).Serial(sender); break;
    case 0x04: case 0x06: m.Word(word); break;
    case 0x05: case 0x08: m.Word(word).Rest(text); break;
    case 0x0B: case 0x0C: m.Byte(requesthooks::HqChestFlag() ? 0x00 : 0x01).Rest(text); break;
    default: break;  // 0x01, 0x07: no fields; unlisted: the code byte alone
  }
  sender.Send(m);
}

void SendActivityRequest(Tqm_MsgSender& sender, uint8_t subCode, int32_t value, uint8_t small, std::string_view text) {
  Tqm_MsgText m;
  if (subCode >= 0x01 && subCode <= 0x17) {
    m = Tqm_MsgText(0x94, subCode);
    switch (subCode) {
      case 0x01: case 0x03: case 0x0C: case 0x17: m.DWord(value); break;
      case 0x02: m.DWord(value).Byte(small); break;
      case 0x0A: case 0x0F: m.Byte(small); break;
      case 0x0E: case 0x11: case 0x12: m.Rest(text); break;
      case 0x10: m.Byte(small).Rest(text); break;
      default: break;
    }
  }
  sender.Send(m);
}

void SendFactionRequest(Tqm_MsgSender& sender, uint8_t subCode, std::string_view payload) {
  Tqm_MsgText m;
  if (subCode >= 1 && subCode <= 40) m = Tqm_MsgText(0xA1, subCode).Rest(payload);
  sender.Send(m);
}
