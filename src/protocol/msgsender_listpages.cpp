// The requests of the list pages: the sect's member, store and discipline
// lists, the child's guardian choice and the life-skill books.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/listpages.h"

// Turns each call into one message and sends it at once, without checking arguments or keeping
// state. The field calls fix the layout, so changing Int to Word or reordering them changes the
// request itself. The character '*' stands for the sub-code byte 0x2A.
void SendSectExpelApprentice(Tqm_MsgSender& sender, int32_t playerId) { sender.Send(Tqm_MsgText(0x99, '*').Int(playerId)); }

void SendSectStoreTake(Tqm_MsgSender& sender, uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t count) {
  sender.Send(Tqm_MsgText(0xA1, 0x12).Word(itemId).Word(word).Byte(itemByte).Word(count));
}

void SendSectStoreList(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0xA1, 0x13)); }

void SendSectPardon(Tqm_MsgSender& sender, int32_t playerId) { sender.Send(Tqm_MsgText(0xA1, 0x0F).Int(playerId)); }

void SendSectExpelVote(Tqm_MsgSender& sender, int32_t playerId) { sender.Send(Tqm_MsgText(0xA1, 0x23).Int(playerId)); }

void SendSectPunishConfirm(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0xA1, 0x05)); }

void SendChildGuardian(Tqm_MsgSender& sender, uint8_t guardian) { sender.Send(Tqm_MsgText(0xA4, 0x04).Byte(guardian)); }

// The three bytes skill, tier and group precede the book's word; they share a type, so swapped
// arguments would compile unnoticed.
void SendLifeSkillBook(Tqm_MsgSender& sender, uint8_t skill, uint8_t tier, uint8_t group, uint16_t book) {
  sender.Send(Tqm_MsgText(0x31, 0xA2).Byte(skill).Byte(tier).Byte(group).Word(book));
}
