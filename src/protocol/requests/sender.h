// The message builder by name only, and the global the game sends through:
// enough for the request families of protocol/requests/ and their callers.
// protocol/qm_msgsender.h is the builder itself (for building messages and
// for its state).
#pragma once

class Tqm_MsgSender;

// The message builder of the login and game stages (null outside them).
extern Tqm_MsgSender* qm_MsgSender;
