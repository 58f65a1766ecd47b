// The requests of the headquarters talk window: the answer to a road
// encounter and the end of a battle story's time.
#include "protocol/qm_msgsender.h"

void Tqm_MsgSender::SendEncounterAnswer(uint8_t choice) { Send(Tqm_MsgText(0x36).Byte(choice)); }

void Tqm_MsgSender::SendStoryTimeUp(uint8_t event) { Send(Tqm_MsgText(0x9B, 0x1C).Byte(0x02).Byte(event)); }
