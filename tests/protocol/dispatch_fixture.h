// A stage controller with a capturing message builder, headless message
// boxes, a message log and a warning log in a fresh folder.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "protocol/qm_msgsender.h"
#include "base/qm_bytes.h"
#include "protocol/qm_comm.h"
#include "base/qm_filelog.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"

// Puts a stage controller together with the objects it reaches through globals, so that a test can
// pass raw messages to `stage.Dispatch` and then look at the effects. Outgoing messages end up in
// `sent`, warnings in a file read back by `WarningLines`. A derived fixture has to run this SetUp
// before its own and this TearDown after its own, because the globals point at members of this
// object.
class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDialogsHeadless(true);
    platform::TakeShownDialogs();
    char tmpl[] = "/tmp/dispatch_test_XXXXXX";
    // mkdtemp writes the final name over the X's, so the template must be a writable array.
    dir_ = mkdtemp(tmpl);
    log_ = new TFileLog();
    log_->SetFileName((dir_ / "warn").string(), false, "log");
    log_->Open();
    WarningLog = log_;
    qm_NoteForm = &notes;
    qm_PlayerManager = &players;
    Commute = &link;
    qm_StageCtrl = &stage;
    Form1 = &form;
    sender.ClientVersion = "1.0.0.1";
    stage.CurrentStage = 1;
    stage.FollowingStage = 2;
  }
  void TearDown() override {
    // What entering the game stage made.
    delete qm_ControlForm;
    qm_ControlForm = nullptr;
    delete qm_CommandForm;
    qm_CommandForm = nullptr;
    delete qm_SceneCtrl;
    qm_SceneCtrl = nullptr;
    // Cleared before the log is deleted, so the global never points at a dead log.
    WarningLog = nullptr;
    delete log_;
    qm_NoteForm = nullptr;
    qm_PlayerManager = nullptr;
    Commute = nullptr;
    qm_StageCtrl = nullptr;
    Form1 = nullptr;
    std::filesystem::remove_all(dir_);
  }

  // Lines of the warning log so far.
  std::vector<std::string> WarningLines() const {
    std::vector<std::string> lines;
    std::ifstream in(log_->FilePath());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::deque<std::string> Boxes() { return platform::TakeShownDialogs(); }
  // Codes of the captured messages.
  std::vector<int> SentCodes() const {
    std::vector<int> codes;
    // Without the unsigned cast, 0xAD would come out as -83 where char is signed.
    for (const std::string& m : sent) codes.push_back(static_cast<uint8_t>(m[0]));
    return codes;
  }

  static std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
  }

  std::vector<std::string> sent;
  // `stage` takes the address of `sender`, so `sender` must stay declared above it.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_Commute link;
  TForm1 form{nullptr};
  Tqm_StageCtrl stage{&sender};
  Tqm_NoteForm notes;
  Tqm_PlayerManager players;

 private:
  std::filesystem::path dir_;
  TFileLog* log_ = nullptr;
};
