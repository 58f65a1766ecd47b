/*
 * Sends one expulsion request, by id or by name, or none without a sender.
 */
#include "ui/gang_expulsion.h"

#include <string_view>

#include "protocol/requests/org.h"
#include "protocol/requests/sender.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_playermanager.h"

void SendGangExpulsion(const Tqm_Player* onMap, const std::string& name) {
  if (onMap) {
    if (qm_MsgSender) SendExpelGangMember(*qm_MsgSender, onMap->Id, std::string_view());
    return;
  }
  // Stored before sending and even without a sender; the id path leaves MemberName untouched.
  if (qm_SceneCtrl) qm_SceneCtrl->MemberName = name;
  if (qm_MsgSender) SendExpelGangMember(*qm_MsgSender, 0, name);
}
