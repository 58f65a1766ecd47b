// The login over a real link: the stage controller with its connection and
// message builder against the loopback game server on 127.0.0.1, one frame
// being the link's poll and the stage controller's tick (drain into the
// dispatcher, flush the queues, the login stage's time-out).
#pragma once
#include <gtest/gtest.h>
#include <time.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loopback/loopback_server.h"
#include "platform/dialog.h"
#include "protocol/qm_msgsender.h"
#include "protocol/qm_comm.h"
#include "base/qm_frameclock.h"
#include "shell/qm_stagectrl.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"

class LoginOverLink : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDialogsHeadless(true);
    platform::TakeShownDialogs();
    stage.Link = std::make_unique<Tqm_Commute>();
    Commute = stage.Link.get();
    sender = std::make_unique<Tqm_MsgSender>(*stage.Link);
    sender->ClientVersion = "1.0.0.1";
    stage.Sender = sender.get();
    qm_StageCtrl = &stage;
    stage.CurrentStage = 1;
    stage.FollowingStage = 2;
    stage.GatewayHost = "127.0.0.1";
    stage.GatewayPort = server.Port();
    stage.CloseMainWindow = [this] { ++windowCloses; };
    qm_NowTime = 1000;
  }
  void TearDown() override {
    // What entering the game stage made.
    delete qm_NoteForm;
    qm_NoteForm = nullptr;
    delete qm_ControlForm;
    qm_ControlForm = nullptr;
    delete qm_CommandForm;
    qm_CommandForm = nullptr;
    delete qm_SceneCtrl;
    qm_SceneCtrl = nullptr;
    Commute = nullptr;
    qm_StageCtrl = nullptr;
  }

  Tqm_Commute& link() { return *stage.Link; }

  // One frame of the client, then the server's turn.
  void Frame() {
    link().Poll();
    stage.Tick();
    server.Poll();
    qm_NowTime += 20;
    timespec ts{0, 200000};
    nanosleep(&ts, nullptr);
  }
  bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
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
};
