// The login over a real link: the stage controller with its connection and
// message builder against the loopback game server on 127.0.0.1, one frame
// being the link's poll and the stage controller's tick (drain into the
// dispatcher, flush the queues, the login stage's time-out).
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "loopback/loopback_server.h"
#include "platform/dialog.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/pump.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"

class LoginOverLink : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDialogsHeadless(true);
    platform::TakeShownDialogs();
    stage.Link = std::make_unique<Tqm_Commute>();
    globals.Set(Commute, stage.Link.get());
    sender = std::make_unique<Tqm_MsgSender>(*stage.Link);
    sender->ClientVersion = "1.0.0.1";
    stage.Sender = sender.get();
    globals.Set(qm_StageCtrl, &stage);
    // What entering the game stage makes, freed in the order listed last
    // first (the reverse of keeping).
    globals.Free(qm_SceneCtrl);
    globals.Free(qm_CommandForm);
    globals.Free(qm_ControlForm);
    globals.Free(qm_NoteForm);
    stage.CurrentStage = 1;
    stage.FollowingStage = 2;
    stage.GatewayHost = "127.0.0.1";
    stage.GatewayPort = server.Port();
    stage.CloseMainWindow = [this] { ++windowCloses; };
    qm_NowTime = 1000;
  }
  void TearDown() override {
    // What a login that reached the game stage made goes with the stage,
    // its globals cleared: a game object left behind (the second message
    // log, the talker list, ...) would be taken over by the next program
    // of this process instead of being made and shown anew.
    stage.FreeGameObjects();
    globals.Restore();
  }

  Tqm_Commute& link() { return *stage.Link; }

  // One frame of the client, then the server's turn.
  void Frame() {
    link().Poll();
    stage.Tick();
    server.Poll();
    qm_NowTime += 20;
    test_support::Nap(200000);
  }
  bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
    return test_support::PumpUntil(done, [&] { Frame(); }, {}, frames, 0);  // the frame naps itself
  }
  std::vector<int> ServerCodes() const {
    std::vector<int> codes;
    for (const auto& m : server.Received) codes.push_back(m.code);
    return codes;
  }

  loopback::LoopbackServer server;
  Tqm_StageCtrl stage;
  std::unique_ptr<Tqm_MsgSender> sender;
  int windowCloses = 0;
  test_support::SavedGlobals globals;
};
