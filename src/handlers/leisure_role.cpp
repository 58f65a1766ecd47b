// The stage controller's handlers of the leisure family (code 184) that
// change the own role, the characters on the map or the scene's talk.
#include <string>

#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"

// Sub-code 10: the server asks the question over the answers the map events
// collected.
void Tqm_StageCtrl::OnShowTalkPage(const std::string&) {
  if (qm_SceneCtrl) qm_SceneCtrl->ShowEventQuestion();
}
