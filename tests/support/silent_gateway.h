// A game gateway that never answers a connection: a listener on 127.0.0.1
// whose queue of one is already taken by a connection nobody accepts, so
// the system drops every further connection request. A client's connect
// then neither succeeds nor fails; only its own time-out ends the wait.
#pragma once
#include "platform/socket.h"
#include "support/pump.h"

namespace test_support {

class SilentGateway {
 public:
  SilentGateway() {
    listener_.Listen("127.0.0.1", 0, 0);
    filler_.SetAddress("127.0.0.1");
    filler_.SetPort(listener_.Port());
    filler_.Open();
    PumpUntil([&] { return filler_.Connected(); }, [&] { filler_.Poll(); }, {}, 2000);
  }
  int Port() const { return listener_.Port(); }
  // The queue is full: a further connection cannot come through.
  bool Full() const { return filler_.Connected(); }

 private:
  platform::TcpListener listener_;
  platform::TcpSocket filler_;
};

}  // namespace test_support
