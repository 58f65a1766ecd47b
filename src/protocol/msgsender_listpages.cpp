// The requests of the list pages: the sect's member, store and discipline
// lists, the child's guardian choice and the life-skill books.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendSectExpelApprentice(int32_t playerId) { Send(Tqm_MsgText(0x99, '*').Int(playerId)); }

void Tqm_MsgSender::SendSectStoreTake(uint16_t itemId, uint16_t word, uint8_t itemByte, uint16_t count) {
  Send(Tqm_MsgText(0xA1, 0x12).Word(itemId).Word(word).Byte(itemByte).Word(count));
}

void Tqm_MsgSender::SendSectStoreList() { Send(Tqm_MsgText(0xA1, 0x13)); }

void Tqm_MsgSender::SendSectPardon(int32_t playerId) { Send(Tqm_MsgText(0xA1, 0x0F).Int(playerId)); }

void Tqm_MsgSender::SendSectExpelVote(int32_t playerId) { Send(Tqm_MsgText(0xA1, 0x23).Int(playerId)); }

void Tqm_MsgSender::SendSectPunishConfirm() { Send(Tqm_MsgText(0xA1, 0x05)); }

void Tqm_MsgSender::SendChildGuardian(uint8_t guardian) { Send(Tqm_MsgText(0xA4, 0x04).Byte(guardian)); }

void Tqm_MsgSender::SendLifeSkillBook(uint8_t skill, uint8_t tier, uint8_t group, uint16_t book) {
  Send(Tqm_MsgText(0x31, 0xA2).Byte(skill).Byte(tier).Byte(group).Word(book));
}
