// Requests of the inventory's item uses that carry no item of their own.
#include "protocol/qm_msgsender.h"
#include "protocol/requests/itemuse.h"


void SendGuardianCall(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x8C)); }
