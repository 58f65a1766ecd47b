// The harness of the family fuzz targets: messages of one family code
// through the stage controller's dispatcher, each inside its own guard as
// the frame tick handles them. Whatever the payloads, a handler finishes or
// stops with an error; it never reads past a payload, and the next message
// is handled.
//
// Input: one state byte (which objects exist: bit 0 the characters'
// manager with two characters, bit 1 the own role, bit 2 the scene
// controller and the panels, bit 3 a battle, bit 4 the slot machine), then
// messages of a 16-bit length (low byte first) and that many payload bytes.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/qo_fight.h"
#include "features/amusement/drel_laba.h"
#include "platform/dialog.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

inline int RunFamilyFuzz(int code, const uint8_t* data, size_t size) {
  platform::SetDialogsHeadless(true);
  std::vector<std::string> sent;
  Tqm_MsgSender sender([&](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  });
  Tqm_Commute link;
  Tqm_PlayerManager players;
  Tqm_NoteForm notes;
  Tqm_StageCtrl stage(&sender);
  Commute = &link;
  qm_NoteForm = &notes;
  qm_PlayerManager = &players;
  qm_StageCtrl = &stage;
  const uint8_t state = size > 0 ? data[0] : 0;
  std::unique_ptr<Tqm_ManManager> men;
  std::unique_ptr<Tqm_Role> role;
  std::unique_ptr<TQo_Fight> fight;
  std::unique_ptr<TDrel_Laba> laba;
  if (state & 1) {
    men = std::make_unique<Tqm_ManManager>();
    men->CreateOwnMan(1000, 50, 50);
    men->AddMan(1001);
    men->AddMan(1002);
    ManManager = men.get();
  }
  if (state & 2) role = std::make_unique<Tqm_Role>();
  qm_Role1 = role.get();
  if (state & 4) {
    qm_SceneCtrl = new Tqm_SceneCtrl();
    qm_CommandForm = new Tqm_CommandForm();
    qm_ControlForm = new Tqm_ControlForm();
  }
  if (state & 8) fight = std::make_unique<TQo_Fight>();
  QoFight = fight.get();
  if (state & 16) laba = std::make_unique<TDrel_Laba>();
  Drel_Laba = laba.get();

  size_t i = size > 0 ? 1 : 0;
  while (i + 2 <= size) {
    size_t n = static_cast<size_t>(data[i] | data[i + 1] << 8);
    i += 2;
    if (n > size - i) n = size - i;
    const std::string payload(reinterpret_cast<const char*>(data + i), n);
    i += n;
    try {
      stage.Dispatch(code, payload);
    } catch (const std::exception&) {
      // The tick drops the message and goes on with the next.
    }
    if (stage.HiddenTitleCount > Tqm_StageCtrl::kHiddenTitleMax) std::abort();
  }
  for (const std::string& m : sent)
    if (m.empty()) std::abort();
  platform::TakeShownDialogs();

  delete qm_SceneCtrl;
  qm_SceneCtrl = nullptr;
  delete qm_CommandForm;
  qm_CommandForm = nullptr;
  delete qm_ControlForm;
  qm_ControlForm = nullptr;
  Drel_Laba = nullptr;
  QoFight = nullptr;
  qm_Role1 = nullptr;
  ManManager = nullptr;
  Commute = nullptr;
  qm_NoteForm = nullptr;
  qm_PlayerManager = nullptr;
  qm_StageCtrl = nullptr;
  return 0;
}
