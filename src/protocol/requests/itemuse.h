// The requests of items, shop and mail (defined in msgsender_itemuse.cpp).
#pragma once
#include "protocol/requests/sender.h"

// An item use of the inventory that asks the server directly: the call
// of a new guardian (0x31 0x8C). (The button-grid items' page asks with
// SendInnerPillQuery, the same request.)
void SendGuardianCall(Tqm_MsgSender& sender);
