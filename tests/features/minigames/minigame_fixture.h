// The set-up the mini-game tests share: the role, scene, note and menu
// objects, the control panel and an event pack put in their globals, an
// empty hub, a recording message builder, a fake clock stepped 20 ms a frame
// and a seeded random sequence given back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/mrgfile.h"  // the event pack holds archives
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "protocol/qm_msgsender.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_minigamehub.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace minigame_fixture {

class MiniGameTest : public ::testing::Test {
 protected:
  // Puts the objects in their globals (kept, given back by globals.Restore),
  // the hub in place with the game-master switch off, and the clock at `now`.
  void HookUp(uint32_t now = 0xFFFFF000u) {
    globals.Keep(qm_NowTime, GmFlag, MiniGameHub);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_MenuHandler, &menu);
    globals.Set(qm_ControlForm, &panel);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(Mib_Event, &pack);
    MiniGameHub = &hub;
    GmFlag = 0;
    qm_NowTime = now;
  }
  // Keeps the random sequence's state and starts it from `state`.
  void SeedRandom(uint32_t state) {
    savedRandom = platform::GlobalRandom().State();
    platform::GlobalRandom().SetState(state);
  }
  void RestoreRandom() { platform::GlobalRandom().SetState(savedRandom); }
  void EndIfRunning() {
    if (scene.SceneKind == 3) scene.EndMiniGame();
  }
  void Start(int32_t id) {
    scene.SceneKind = 0;
    scene.StartMiniGame(id);
  }
  // One 20 ms frame: the logic, then the drawing.
  void Frame() {
    qm_NowTime += 20;
    scene.StepMiniGame();
    if (scene.SceneKind == 3) scene.DrawMiniGame();
    // What the frame draws over the composed picture.
    if (scene.SceneKind == 3) Tqm_MiniGames::DrawBoards(scene);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames until `done` holds, at most `limit` of them; whether it holds.
  template <class Done>
  bool FramesUntil(Done done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  test_support::SavedGlobals globals;
  Tqm_Role role;
  Tqm_SceneCtrl scene;
  Tqm_NoteForm notes;
  Tqm_MenuHandler menu;
  Tqm_ControlForm panel;
  TMib_EventPack pack{nullptr, nullptr, nullptr, nullptr};
  Tqm_MiniGames hub;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  uint32_t savedRandom = 0;
};

}  // namespace minigame_fixture
