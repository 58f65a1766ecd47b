// The server's end of a running mini game (181/16).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/minigames/qm_minigames.h"
#include "handlers/handlers.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "features/minigames/minigames_module.h"

// 1: the game was won ("成功" in the message log); anything else lost. Only
// a running game ends: without one the message would restore a stale saved
// scene and end an unrelated scene action.
void OnServerEndsMiniGame(HandlerContext&, const std::string& rest) {
  const uint8_t result = FieldReader(rest, "mini game result (181/16)").U8(0, "result");
  if (!qm_SceneCtrl || qm_SceneCtrl->SceneKind != 3) return;
  if (result == 1) {
    MiniGamesModule::Get().MiniGameResult = 1;
    AddNote("成功", 0);
  } else {
    MiniGamesModule::Get().MiniGameResult = 0;
  }
  qm_SceneCtrl->EndMiniGame();
}
