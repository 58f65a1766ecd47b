// Game tables, mini-game results, map events, fireworks, hunters, the
// wedding family and the command panel's requests on players.
#include <stdexcept>

#include "base/qm_bytes.h"
#include "protocol/qm_msgsender.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/table.h"

void SendBillboardRequest(Tqm_MsgSender& sender, uint8_t action) { sender.Send(Tqm_MsgText(0x56, action)); }
void SendDiceRequest(Tqm_MsgSender& sender, uint8_t action) { sender.Send(Tqm_MsgText(0x7D, action)); }
void SendDiceBet(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Tqm_MsgText(0x7E).Rest(payload)); }

void SendLotteryNumbers(Tqm_MsgSender& sender, uint8_t first, uint8_t second, uint8_t third) {
  sender.Send(Tqm_MsgText(0x84).Byte(first).Byte(second).Byte(third));
}

void SendLotteryTicketRequest(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x85)); }
// Shares code 0x87 with SendPartyDiceRequest; only the amount after the action tells the two forms
// apart.
void SendPartyDiceStake(Tqm_MsgSender& sender, uint8_t action, int32_t amount) { sender.Send(Tqm_MsgText(0x87, action).DWord(amount)); }
void SendPartyDiceRequest(Tqm_MsgSender& sender, uint8_t action) { sender.Send(Tqm_MsgText(0x87, action)); }

// While a fight runs or the battle scene is up the result is dropped without a note to the caller,
// and it is not kept for later.
void SendMiniGameResult(Tqm_MsgSender& sender, uint8_t game, uint8_t result) {
  if (requesthooks::FightRunning() || requesthooks::InBattleScene()) return;
  sender.Send(Tqm_MsgText(0x6E).Serial(sender).Byte(game).Byte(result));
}

namespace {
uint16_t OwnMapNo() { return requesthooks::OwnCharacter().MapNo; }
// The message: code, the byte sum of the body as a dword, the body.
Tqm_MsgText WithChecksum(uint8_t code, const Tqm_MsgText& body) {
  uint32_t sum = 0;
  for (unsigned char c : body.Data()) sum += c;
  return std::move(Tqm_MsgText(code).Long(sum).Rest(body.Data()));
}
}  // namespace

// The own map number and the serial are part of the body, so the checksum covers them too. Both
// lists follow as words, but only the length of firstList is written; secondList simply runs to
// the end of the message.
void SendMapEventReport(Tqm_MsgSender& sender, uint16_t event, std::span<const int32_t> firstList,
                        std::span<const int32_t> secondList, int32_t value) {
  // The length of firstList goes out as one byte, so 255 entries are the most it can tell.
  if (firstList.size() > 255) RaiseRangeError();
  Tqm_MsgText body;
  body.Word(OwnMapNo()).Serial(sender).Word(event).Rest(Int64ToFiveBytes(value)).Byte(static_cast<int64_t>(firstList.size()));
  for (const auto& list : {firstList, secondList})
    for (int32_t w : list) {
      // The lists hold 32-bit values but travel as words, so 65535 passes and 65536 or -1 raises a
      // range error. This happens before Send, so no half-built report leaves.
      if (w < 0 || w > 65535) RaiseRangeError();
      body.Word(w);
    }
  sender.Send(WithChecksum(0x6B, body));
}

// The same head as SendMapEventReport, map number and then serial, with two plain words behind it
// and the same checksum in front.
void SendMapEventNotice(Tqm_MsgSender& sender, uint16_t value1, uint16_t value2) {
  Tqm_MsgText body;
  body.Word(OwnMapNo()).Serial(sender).Word(value1).Word(value2);
  sender.Send(WithChecksum(0x6F, body));
}

// The order on the wire differs from the order of the parameters: both words and byte3 come before
// x and y, and byte1 and byte2 after them. The text goes last because it has no length of its own
// and runs to the end.
void SendFirework(Tqm_MsgSender& sender, uint8_t action, int32_t x, int32_t y, uint8_t byte1, uint8_t byte2,
                  uint16_t word1, uint16_t word2, uint8_t byte3, int32_t count,
                  std::span<const int32_t> list, std::string_view text) {
  // The negative test must come first, because a negative count cast to size_t would turn into a
  // huge number. A count below the list's size is allowed: 2 with a list of five sends the first
  // two entries.
  if (count < 0 || static_cast<size_t>(count) > list.size()) RaiseRangeError();
  Tqm_MsgText m(0x8E, action);
  m.Word(word1).Word(word2).Byte(byte3).DWord(x).DWord(y).Byte(byte1).Byte(byte2).Byte(count);
  for (int32_t i = 0; i < count; ++i) m.DWord(list[i]);
  sender.Send(m.Rest(text));
}

namespace {
// Builds the code followed by the first count words. The count is checked against the span but not
// written, so the receiver sees only the words. A count of 0 gives the bare code.
Tqm_MsgText Words(uint8_t code, int32_t count, std::span<const uint16_t> words) {
  if (count < 0 || static_cast<size_t>(count) > words.size()) RaiseRangeError();
  Tqm_MsgText m(code);
  for (int32_t i = 0; i < count; ++i) m.Word(words[i]);
  return m;
}
}  // namespace

void SendHunterChaseWords(Tqm_MsgSender& sender, int32_t count, std::span<const uint16_t> words) { sender.Send(Words(0x82, count, words)); }
void SendHunterGiveUpWords(Tqm_MsgSender& sender, int32_t count, std::span<const uint16_t> words) { sender.Send(Words(0x83, count, words)); }
// The values follow the kind with no count before them; an empty span sends just the code and the
// kind.
void SendIdList(Tqm_MsgSender& sender, uint8_t kind, std::span<const int32_t> values) {
  Tqm_MsgText m(0x6D);
  m.Byte(kind);
  for (int32_t v : values) m.Int(v);
  sender.Send(m);
}

void SendMapRequest(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x7A)); }

// ---- wedding ------------------------------------------------------------

void SendWeddingRequest(Tqm_MsgSender& sender, std::string_view payload) { sender.Send(Tqm_MsgText(0x8A).Rest(payload)); }
// This and the other 0x8A senders below differ in the sub code, which decides the fields that
// follow.
void SendWeddingBooking(Tqm_MsgSender& sender, uint32_t slotStart) { sender.Send(Tqm_MsgText(0x8A, 0x02).Long(slotStart)); }

// The span type fixes the number of gifts at three, so no count is sent: the body is three times
// two words and a byte, 15 bytes. Kinds other than 3 and 8 throw before anything is built, because
// the kind doubles as the sub code and would otherwise select another wedding message.
void SendWeddingGifts(Tqm_MsgSender& sender, uint8_t kind, std::span<const WeddingGift, 3> gifts) {
  if (kind != 3 && kind != 8) throw std::out_of_range("not a wedding gift kind");
  Tqm_MsgText m(0x8A, kind);
  for (const WeddingGift& g : gifts) m.Word(g.ItemId).Word(g.Word).Byte(g.ItemByte);
  sender.Send(m);
}

// Each name carries its own length byte, so the names can be told apart without a count. An empty
// span still sends the message, with no names in it.
void SendWeddingInvitations(Tqm_MsgSender& sender, std::span<const std::string> names) {
  Tqm_MsgText m(0x8A, 0x04);
  for (const std::string& name : names) m.Text8(name);
  sender.Send(m);
}

void SendMarriageAnswer(Tqm_MsgSender& sender, int32_t suitorId, uint8_t answer) {
  sender.Send(Tqm_MsgText(0x8A, 0x07).Int(suitorId).Byte(answer));
}

void SendMarriageProposal(Tqm_MsgSender& sender, int32_t targetId) { sender.Send(Tqm_MsgText(0x8A, 0x06).DWord(targetId)); }

void SendMarriageItemUse(Tqm_MsgSender& sender, uint16_t itemId, uint16_t attrWord, uint8_t slot) {
  sender.Send(Tqm_MsgText(0x8A, 0x0A).Word(itemId).Word(attrWord).Byte(slot));
}

void SendDivorce(Tqm_MsgSender& sender, int32_t playerId) { sender.Send(Tqm_MsgText(0x8A, 0x0B).DWord(playerId)); }
void SendDivorceRequestAnswer(Tqm_MsgSender& sender, int32_t value, uint8_t answer) { sender.Send(Tqm_MsgText(0x8A, 0x0C).DWord(value).Byte(answer)); }
void SendWeddingTarget(Tqm_MsgSender& sender, int32_t value) { sender.Send(Tqm_MsgText(0x8A, 0x0E).DWord(value)); }
// Takes any action and an unframed payload. An action used by a sender above, such as 0x0B, needs
// the payload laid out the way that sender does it.
void SendMarriageRequest(Tqm_MsgSender& sender, uint8_t action, std::string_view payload) { sender.Send(Tqm_MsgText(0x8A, action).Rest(payload)); }

// ---- command panel ------------------------------------------------------

void SendRemainsPermission(Tqm_MsgSender& sender, int32_t playerId) { sender.Send(Tqm_MsgText(0x25).DWord(playerId)); }
void SendNamedPlayerCommand(Tqm_MsgSender& sender, int32_t playerId) { sender.Send(Tqm_MsgText(0x75).DWord(playerId)); }
void SendAlmsToNpc(Tqm_MsgSender& sender, int32_t targetId) { sender.Send(Tqm_MsgText(0x9A).DWord(targetId)); }
void SendBegFromNpc(Tqm_MsgSender& sender, int32_t value) { sender.Send(Tqm_MsgText(0x8F).DWord(value)); }
void SendMailAllMembers(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x54)); }
void SendPanelBareCommand(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x77)); }
void SendOrgNewsRequest(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x8C)); }
void SendOrgRelation(Tqm_MsgSender& sender, uint8_t action, std::string_view orgName) { sender.Send(Tqm_MsgText(0x88, action).Rest(orgName)); }

// byte1 stands in the place of the sub code, and byte2 is the first byte of the body.
void SendOrgProposalAnswer(Tqm_MsgSender& sender, uint8_t byte1, uint8_t byte2, std::string_view payload) {
  sender.Send(Tqm_MsgText(0x89, byte1).Byte(byte2).Rest(payload));
}

// The three 0x90 senders share a layout that grows: the action alone, then a value, then a value
// and an answer. The action given must suit the form that is called.
void SendRapportRequest(Tqm_MsgSender& sender, uint8_t action) { sender.Send(Tqm_MsgText(0x90, action)); }
void SendRapportTarget(Tqm_MsgSender& sender, uint8_t action, int32_t value) { sender.Send(Tqm_MsgText(0x90, action).DWord(value)); }

void SendRapportAnswer(Tqm_MsgSender& sender, uint8_t action, int32_t value, uint8_t answer) {
  sender.Send(Tqm_MsgText(0x90, action).DWord(value).Byte(answer));
}

// Code 0x8B is shared by sub code: 1 takes a word, 2 a word and a dword, 3 a dword alone.
void SendJailListRequest(Tqm_MsgSender& sender, uint16_t value) { sender.Send(Tqm_MsgText(0x8B, 0x01).Word(value)); }
void SendJailRescue(Tqm_MsgSender& sender, uint16_t value, int32_t value2) { sender.Send(Tqm_MsgText(0x8B, 0x02).Word(value).DWord(value2)); }
void SendSectEnemy(Tqm_MsgSender& sender, int32_t value) { sender.Send(Tqm_MsgText(0x8B, 0x03).DWord(value)); }
