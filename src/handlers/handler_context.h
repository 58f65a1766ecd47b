// What every received-message handler is given: the stage controller (the
// stages, the login, the link and the message builder, Stage.Sender) and
// the records the received messages keep. The stage controller builds it
// once, with itself; handlers reach the game's other objects through their
// own headers.
#pragma once

class Tqm_StageCtrl;
class Tqm_ReceivedState;

struct HandlerContext {
  Tqm_StageCtrl& Stage;
  Tqm_ReceivedState& Records;
};
