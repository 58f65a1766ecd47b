#include "scene/qm_scenectrl.h"

Tqm_SceneCtrl* qm_SceneCtrl = nullptr;

void Tqm_SceneCtrl::NextAction() {
  Busy = 0;
  if (!Actions.empty()) Actions.pop_front();
}
