// Login steps, chat lines and option switches.
#include "graphics/qm_editor.h"
#include "protocol/qm_msgsender.h"
#include "protocol/qm_comm.h"
#include "base/qm_bytes.h"

std::string Tqm_MsgSender::AttachedItems() const {
  return ChatLine ? ChatLine->GetAttachedItems() : std::string(1, '\0');
}

void Tqm_MsgSender::SendServerAddress() {
  Send(Tqm_MsgText(0x02, 0xFF).Rest(Link ? Link->GetRemoteAddress() : std::string()));
}

void Tqm_MsgSender::SendChatKind(uint8_t kind, std::string_view text) {
  Send(Tqm_MsgText(0x02, kind).Rest(AttachedItems()).Rest(text));
}

void Tqm_MsgSender::SendWhisper(int32_t partnerId, std::string_view text) {
  Send(Tqm_MsgText(0x03).DWord(partnerId).Rest(AttachedItems()).Rest(text));
}

void Tqm_MsgSender::SendChat(std::string_view text) {
  Send(Tqm_MsgText(0x04).Rest(AttachedItems()).Rest(text));
}

void Tqm_MsgSender::SendNearbyChat(int32_t count, std::span<const int32_t> ids, std::string_view text) {
  if (count < 0 || count > 255 || static_cast<size_t>(count) > ids.size()) RaiseRangeError();
  Tqm_MsgText m(0x04);
  m.Byte(count);
  for (int32_t i = 0; i < count; ++i) m.Int(ids[i]);
  Send(m.Rest(AttachedItems()).Rest(text));
}

void Tqm_MsgSender::SendTableChat(uint8_t channel, std::string_view text) {  // 0x31 0x2E
  Send(Tqm_MsgText(0x31, 0x2E).Byte(channel).Rest(text));
}

void Tqm_MsgSender::SendLobbySeatFreed(uint8_t seat) {  // 0x31 0x24
  Send(Tqm_MsgText(0x31, 0x24).Byte(2).Byte(seat));
}

void Tqm_MsgSender::SendTableWhisper(int32_t targetId, std::string_view text) {  // 0x31 0x2F
  Send(Tqm_MsgText(0x31, 0x2F).Int(targetId).Rest(text));
}

void Tqm_MsgSender::SendLogout() { Send(Tqm_MsgText(0x05)); }

void Tqm_MsgSender::SendHiddenCheckReply() { Send(Tqm_MsgText(0x61)); }
void Tqm_MsgSender::SendFixedReply(std::string_view tail) {
  if (tail.size() != 7) RaiseRangeError();
  Send(Tqm_MsgText(0x45).Rest(tail));
}

void Tqm_MsgSender::SendSecondName(std::string_view name) { Send(Tqm_MsgText(0x13).Rest(name)); }
void Tqm_MsgSender::SendPaidRename(std::string_view name) { Send(Tqm_MsgText(0x31, 0x3B).Word(37750).Rest(name)); }

void Tqm_MsgSender::SendClientState() {
  Send(Tqm_MsgText(0x18).DWord(201).Byte(ClientStateByte).DWord(5).DWord(ClientNumber));
}

void Tqm_MsgSender::SendStepRequest(uint8_t step, std::string_view text) {
  Send(Tqm_MsgText(0x19, step).Rest(text));
}

void Tqm_MsgSender::SendRoleName(uint8_t step, std::string_view name) {
  Send(Tqm_MsgText(0x20, step).Rest(name));
}

void Tqm_MsgSender::SendOptions(std::string_view payload) { Send(Tqm_MsgText(0x24).Rest(payload)); }
void Tqm_MsgSender::SendOptionOn(uint8_t option) { Send(Tqm_MsgText(0x24, option).Byte(1)); }
void Tqm_MsgSender::SendOptionOff(uint8_t option) { Send(Tqm_MsgText(0x24, option).Byte(2)); }
void Tqm_MsgSender::SendOption5(uint8_t state) { Send(Tqm_MsgText(0x24, 0x05).Byte(state)); }
void Tqm_MsgSender::SendChannels(std::string_view payload) { Send(Tqm_MsgText(0x2A).Rest(payload)); }
void Tqm_MsgSender::SendMailListRequest() { Send(Tqm_MsgText(0x38)); }

void Tqm_MsgSender::SendReferrer(int32_t referrerId, int32_t value) {
  if (value < 0) RaiseRangeError();
  Send(Tqm_MsgText(0x79).DWord(referrerId).DWord(static_cast<int64_t>(value) + 5));
}
