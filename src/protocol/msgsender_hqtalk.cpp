// The requests of the headquarters talk window: the answer to a road
// encounter and the end of a battle story's time.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/hqtalk.h"

void SendEncounterAnswer(Tqm_MsgSender& sender, uint8_t choice) { sender.Send(Tqm_MsgText(0x36).Byte(choice)); }

void SendStoryTimeUp(Tqm_MsgSender& sender, uint8_t event) { sender.Send(Tqm_MsgText(0x9B, 0x1C).Byte(0x02).Byte(event)); }
