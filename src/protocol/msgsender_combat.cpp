// Fight, party and command-panel requests, the martial skill in use and the
// self-created art requests.
#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/combat.h"

void SendTargetAction(Tqm_MsgSender& sender, int64_t target, uint8_t action, int32_t count,
                      std::span<const uint32_t> ids) {
  // A negative count is refused, as is one beyond the ids given. The count itself is not sent,
  // unlike in SendNearbyChat: the ids simply run to the end of the message.
  if (count < 0 || static_cast<size_t>(count) > ids.size()) RaiseRangeError();
  Tqm_MsgText m(0x11);
  m.DWord(target).Byte(action);
  for (int32_t i = 0; i < count; ++i) m.DWord(ids[i]);
  sender.Send(m);
}

void SendCreateParty(Tqm_MsgSender& sender, std::string_view name) { sender.Send(Tqm_MsgText(0x26).Rest(name)); }
void SendDisbandParty(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x27)); }
void SendExpelPartyMember(Tqm_MsgSender& sender, int64_t member) { sender.Send(Tqm_MsgText(0x28).DWord(member)); }
void SendLeaveTeam(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x29)); }
void SendPartyInvite(Tqm_MsgSender& sender, int64_t character) { sender.Send(Tqm_MsgText(0x2C).DWord(character)); }

void SendPartyAnswer(Tqm_MsgSender& sender, uint8_t answer, int64_t inviter) {
  // The answer is the sub-code itself, not a field behind one. SendDuelAnswer works the same way,
  // so there the answer has to be the right sub-code of 0x31.
  sender.Send(Tqm_MsgText(0x2D, answer).DWord(inviter));
}

void SendFightRequest(Tqm_MsgSender& sender, int64_t target, uint8_t kind, uint8_t flag1, uint8_t flag2,
                      uint8_t fieldKind, uint8_t flag3, uint8_t flag4,
                      int64_t battleField, int64_t randomValue, uint16_t word1,
                      uint16_t word2) {
  const TOwnCharacterView own = requesthooks::OwnCharacter();
  // An own character with an id from 71 to 400 starts no fight unless flag4 is 6: id 400 with
  // flag4 0 sends nothing, id 401 does. With no own character present the test does not apply and
  // the request goes out.
  if (own.Present && own.Id >= 71 && own.Id <= 400 && flag4 != 6) return;
  sender.Send(Tqm_MsgText(0x30)
           .DWord(word1 != 0 ? 0 : target)
           .Byte(kind).Byte(flag1).Byte(flag2).Byte(fieldKind).Byte(flag3).Byte(flag4)
           .DWord(battleField).DWord(randomValue)
           .Word(word1).Word(word2)
           .Serial(sender));
}

void SendBattleEndItemNotice(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x0F)); }  // 0x31 0x0F
void SendTimedEffectEnded(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x07)); }  // 0x31 0x07
void SendChargeEffectEnded(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x04)); }  // 0x31 0x04

void SendSupplyFieldTransfer(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x1C).Byte(0x05)); }  // 0x31 0x1C 0x05

void SendDuelAnswer(Tqm_MsgSender& sender, uint8_t answer, int64_t challenger) {
  sender.Send(Tqm_MsgText(0x31, answer).DWord(challenger));
}

void SendInpowerShare(Tqm_MsgSender& sender, uint8_t share) { sender.Send(Tqm_MsgText(0x53, share)); }

namespace {
// The slot that skills 5500..5532 are selected into; -1 keeps the caller's.
int32_t SpecialSkillSlot(uint16_t skill) {
  switch (skill) {
    case 5507: case 5517: return 0;
    case 5522: return 1;
    case 5501: case 5503: case 5505: case 5512: case 5514: case 5516: case 5526: return 2;
    case 5509: case 5519: case 5528: return 3;
    case 5510: case 5520: case 5521: return 4;
    // Needs its own case although it is in the range: the default would put it into slot 11, while
    // -1 leaves it in the slot the caller chose.
    case 5506: return -1;
    // Skills of the range without a case of their own share slot 11, so 5530 gives 11, while 5533
    // is outside and gives -1.
    default: return skill >= 5500 && skill <= 5532 ? 11 : -1;
  }
}
}  // namespace

void SendSelectWugon(Tqm_MsgSender& sender, uint8_t slot, uint16_t skill) {
  const int32_t special = SpecialSkillSlot(skill);
  // The test is for a negative value because 0 is a real slot: skill 5507 goes to slot 0 even when
  // the caller passed 3, and skill 5506 stays in 3.
  sender.Send(Tqm_MsgText(0x61, special < 0 ? slot : special).Word(skill));
}

void SendEvaluateTarget(Tqm_MsgSender& sender, int64_t id) { sender.Send(Tqm_MsgText(0x66).DWord(id)); }
void SendIntimidateNpc(Tqm_MsgSender& sender, int64_t value) { sender.Send(Tqm_MsgText(0x68).DWord(value)); }

void SendHqBattleTest(Tqm_MsgSender& sender) {
  int32_t number = 9602, amount = 300;
  if (qm_MenuHandler) {
    // Values out of range are corrected in the menu handler itself, so the replacement remains
    // there for the next call: 9614 becomes 9602, and an amount of 0 becomes 300. Without a menu
    // handler the same two defaults are used.
    if (qm_MenuHandler->GmValue1 < 9601 || qm_MenuHandler->GmValue1 > 9613) qm_MenuHandler->GmValue1 = 9602;
    if (qm_MenuHandler->GmValue2 <= 0) qm_MenuHandler->GmValue2 = 300;
    number = qm_MenuHandler->GmValue1;
    amount = qm_MenuHandler->GmValue2;
  }
  // Only the last digit of the number is sent, as the sub-code: 9602 gives 2.
  sender.Send(Tqm_MsgText(0x95, number % 10).Word(amount));
  requesthooks::WaitForFight();  // the scene's tick gives up on it 20 s later
}

void SendPlayerValueQuery(Tqm_MsgSender& sender, uint8_t sub, int32_t value) {
  // The kept value is cleared before the query goes out, so that an old one is not taken for the
  // answer.
  if (sub <= 10) requesthooks::ClearArtsValue(sub);
  Tqm_MsgText m;
  // The value is sent for sub 2, as a DWord, and for sub 3, as a word; 0 and 1 ignore it.
  if (sub <= 1) m = Tqm_MsgText(0x96, sub);
  else if (sub == 2) m = Tqm_MsgText(0x96, sub).DWord(value);
  else if (sub == 3) m = Tqm_MsgText(0x96, sub).Word(value);
  sender.Send(m);
}

void SendSelfWugonRequest(Tqm_MsgSender& sender, uint8_t sub, std::string_view payload) {
  sender.Send(Tqm_MsgText(0x96, sub).Rest(payload));
}
