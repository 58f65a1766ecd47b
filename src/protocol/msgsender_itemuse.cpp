// Requests of the inventory's item uses that carry no item of their own.
#include "protocol/qm_msgsender.h"


void Tqm_MsgSender::SendGuardianCall() { Send(Tqm_MsgText(0x31, 0x8C)); }
