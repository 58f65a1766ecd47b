// Login steps, chat lines and option switches.
#include "base/qm_bytes.h"
#include "graphics/qm_editor.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/chat.h"

std::string AttachedItems(Tqm_MsgSender& sender) {
  // Without a chat line the items are replaced by one zero byte rather than by nothing, so the
  // chat messages still have something in this place ahead of the text.
  return sender.ChatLine ? sender.ChatLine->GetAttachedItems() : std::string(1, '\0');
}

void SendServerAddress(Tqm_MsgSender& sender) {
  // Without a link the message is still sent, with an empty address.
  sender.Send(Tqm_MsgText(0x02, 0xFF).Rest(sender.Link ? sender.Link->GetRemoteAddress() : std::string()));
}

void SendChatKind(Tqm_MsgSender& sender, uint8_t kind, std::string_view text) {
  // The items go ahead of the typed text here and in the other chat messages that carry them; the
  // text takes the rest of the message.
  sender.Send(Tqm_MsgText(0x02, kind).Rest(AttachedItems(sender)).Rest(text));
}

void SendWhisper(Tqm_MsgSender& sender, int32_t partnerId, std::string_view text) {
  sender.Send(Tqm_MsgText(0x03).DWord(partnerId).Rest(AttachedItems(sender)).Rest(text));
}

void SendChat(Tqm_MsgSender& sender, std::string_view text) {
  sender.Send(Tqm_MsgText(0x04).Rest(AttachedItems(sender)).Rest(text));
}

void SendNearbyChat(Tqm_MsgSender& sender, int32_t count, std::span<const int32_t> ids, std::string_view text) {
  // The count must fit the single byte it is sent in and must not exceed the ids given. Having
  // fewer than the span holds is fine: a count of 2 with five ids sends the first two.
  if (count < 0 || count > 255 || static_cast<size_t>(count) > ids.size()) RaiseRangeError();
  Tqm_MsgText m(0x04);
  // The count and the ids are what set this message apart from SendChat, which uses the same code
  // and goes straight to the items.
  m.Byte(count);
  for (int32_t i = 0; i < count; ++i) m.Int(ids[i]);
  sender.Send(m.Rest(AttachedItems(sender)).Rest(text));
}

void SendTableChat(Tqm_MsgSender& sender, uint8_t channel, std::string_view text) {  // 0x31 0x2E
  sender.Send(Tqm_MsgText(0x31, 0x2E).Byte(channel).Rest(text));
}

void SendLobbySeatFreed(Tqm_MsgSender& sender, uint8_t seat) {  // 0x31 0x24
  // The byte 2 distinguishes this from SendRoomSlotReopen, which sends the same code and sub-code
  // with a 1.
  sender.Send(Tqm_MsgText(0x31, 0x24).Byte(2).Byte(seat));
}

void SendTableWhisper(Tqm_MsgSender& sender, int32_t targetId, std::string_view text) {  // 0x31 0x2F
  // Table messages carry no attached items, unlike SendWhisper.
  sender.Send(Tqm_MsgText(0x31, 0x2F).Int(targetId).Rest(text));
}

void SendLogout(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x05)); }

// The bare code is the whole reply; SendSelectWugon uses the same code with a slot and a skill
// behind it.
void SendHiddenCheckReply(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x61)); }
void SendFixedReply(Tqm_MsgSender& sender, std::string_view tail) {
  // The tail must have exactly 7 bytes; shorter and longer ones are refused, not padded or cut.
  if (tail.size() != 7) RaiseRangeError();
  sender.Send(Tqm_MsgText(0x45).Rest(tail));
}

void SendSecondName(Tqm_MsgSender& sender, std::string_view name) { sender.Send(Tqm_MsgText(0x13).Rest(name)); }
void SendPaidRename(Tqm_MsgSender& sender, std::string_view name) { sender.Send(Tqm_MsgText(0x31, 0x3B).Word(37750).Rest(name)); }

void SendClientState(Tqm_MsgSender& sender, uint32_t clientNumber) {
  // The state byte is read from the sender at the moment of sending, so it has to be set before
  // this call. The values 201 and 5 around it are fixed.
  sender.Send(Tqm_MsgText(0x18).DWord(201).Byte(sender.ClientStateByte).DWord(5).DWord(clientNumber));
}

void SendStepRequest(Tqm_MsgSender& sender, uint8_t step, std::string_view text) {
  sender.Send(Tqm_MsgText(0x19, step).Rest(text));
}

void SendRoleName(Tqm_MsgSender& sender, uint8_t step, std::string_view name) {
  sender.Send(Tqm_MsgText(0x20, step).Rest(name));
}

void SendOptions(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Tqm_MsgText(0x24).Rest(payload)); }
// The switches are sent as 1 for on and 2 for off, so 0 is not the off value. SendOption5 passes
// its state through unchanged, and its caller has to supply the right one.
void SendOptionOn(Tqm_MsgSender& sender, uint8_t option) { sender.Send(Tqm_MsgText(0x24, option).Byte(1)); }
void SendOptionOff(Tqm_MsgSender& sender, uint8_t option) { sender.Send(Tqm_MsgText(0x24, option).Byte(2)); }
void SendOption5(Tqm_MsgSender& sender, uint8_t state) { sender.Send(Tqm_MsgText(0x24, 0x05).Byte(state)); }
void SendChannels(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Tqm_MsgText(0x2A).Rest(payload)); }
void SendMailListRequest(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x38)); }

void SendReferrer(Tqm_MsgSender& sender, int32_t referrerId, int32_t value) {
  if (value < 0) RaiseRangeError();
  // The value is widened before 5 is added, because the sum could overflow 32 bits: 2147483647
  // becomes 2147483652 instead of undefined behaviour. A value of 0 is sent as 5.
  sender.Send(Tqm_MsgText(0x79).DWord(referrerId).DWord(static_cast<int64_t>(value) + 5));
}
