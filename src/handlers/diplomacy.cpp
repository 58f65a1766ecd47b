// Code 0xAD: the organisations' diplomacy family (the sub-code stays in the
// payload). The merge sub-codes and the rank list go on to their handlers
// (handlers/org.cpp); the diplomacy questions, notes and the organisation
// news are not built yet and leave a warning-log line.
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/services/choice_lists.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"

void Tqm_StageCtrl::OnOrgDiplomacy(const std::string& payload) {
  const uint8_t sub = FieldReader(payload, "organisation diplomacy (0xAD)").U8(0, "sub-code");
  if ((sub >= 11 && sub <= 15) || sub == 17) {
    OnOrgMerge(payload);
    return;
  }
  if (sub == 16) {
    const std::string data = payload.substr(1);
    if (qm_SceneCtrl && qm_SceneCtrl->ChoiceListWaiting) {
      ShowChoiceList(0, 14, data);
      qm_SceneCtrl->ChoiceListWaiting = 0;
    } else {
      OnOrgRankList(data);
    }
    return;
  }
  LogWarning("message 173 sub-code " + std::to_string(sub) + " not yet handled");
}
