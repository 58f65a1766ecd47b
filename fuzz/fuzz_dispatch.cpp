// Feeds (code, payload) pairs through the stage controller's dispatcher the
// way the frame tick does: each message inside its own guard. Whatever the
// payloads, a handler either finishes or stops with an error; it never reads
// past a payload or leaves the controller in a state that breaks the next
// message.
//
// Input: one state byte (the stage and the login modes), then messages of a
// 16-bit code (low byte first; values past 255 and negative ones too), a
// length byte and that many payload bytes.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/dialog.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_playermanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::SetDialogsHeadless(true);
  std::vector<std::string> sent;
  Tqm_MsgSender sender([&](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  });
  Tqm_Commute link;
  Tqm_PlayerManager players;
  players.Items(players.AddPlayer(7))->Name = "seven";
  Tqm_StageCtrl stage(&sender);
  Commute = &link;
  qm_NoteForm = new Tqm_NoteForm();  // leaving the game stage frees it
  qm_PlayerManager = &players;
  qm_StageCtrl = &stage;
  stage.Password = "pass12";

  size_t i = 0;
  if (i < size) {
    const uint8_t state = data[i++];
    stage.CurrentStage = state % 4;
    stage.FollowingStage = static_cast<uint8_t>(stage.CurrentStage + 1);
    stage.FirstPasswordMode = (state >> 2) & 1;
    stage.SecondaryCodeMode = (state >> 3) & 1;
    stage.LoginId = (state >> 4) & 1 ? 7 : 500;
  }
  while (i + 3 <= size) {
    const int code = static_cast<int16_t>(data[i] | data[i + 1] << 8);
    size_t n = data[i + 2];
    i += 3;
    DispatchOrDrop(stage, code, TakePayload(data, size, i, n));
    if (stage.CurrentStage > 4) std::abort();
  }
  for (const std::string& m : sent) {
    if (m.empty()) std::abort();
  }
  platform::TakeShownDialogs();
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
  qm_PlayerManager = nullptr;
  qm_StageCtrl = nullptr;
  return 0;
}
