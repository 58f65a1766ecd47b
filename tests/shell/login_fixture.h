// The login over a real link: the client's connection, message builder and
// stage controller against the loopback game server on 127.0.0.1, driven the
// way the frame tick drives them (poll, drain into the dispatcher under a
// guard, flush the queues, the login stage's time-out).
#pragma once
#include <gtest/gtest.h>
#include <time.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "loopback/loopback_server.h"
#include "platform/dialog.h"
#include "protocol/qm_msgsender.h"
#include "shell/qm_comm.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"

class LoginOverLink : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDialogsHeadless(true);
    platform::TakeShownDialogs();
    Commute = &link;
    qm_StageCtrl = &stage;
    sender.ClientVersion = "1.0.0.1";
    stage.CurrentStage = 1;
    stage.FollowingStage = 2;
    stage.GatewayHost = "127.0.0.1";
    stage.GatewayPort = server.Port();
    stage.CloseMainWindow = [this] { ++windowCloses; };
    qm_NowTime = 1000;
  }
  void TearDown() override {
    Commute = nullptr;
    qm_StageCtrl = nullptr;
  }

  // One frame of the client, then the server's turn.
  void Frame() {
    link.Poll();
    while (!link.RecvTypes.empty()) {
      const int32_t code = link.RecvTypes.front();
      const std::string payload = link.RecvPayloads.front();
      link.RecvTypes.pop_front();
      link.RecvPayloads.pop_front();
      try {
        stage.Dispatch(code, payload);
      } catch (const std::exception&) {
        ++droppedMessages;
      }
    }
    link.FlushSendQueue();
    link.SendPending();
    if (stage.CurrentStage == 1) stage.ConnectTimeoutTick();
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
  Tqm_Commute link;
  Tqm_MsgSender sender{link};
  Tqm_StageCtrl stage{&sender};
  int windowCloses = 0;
  int droppedMessages = 0;
};
