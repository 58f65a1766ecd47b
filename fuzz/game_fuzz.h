// The game objects of a fuzz target that drives the stage controller: the
// message builder (requests are collected, never sent), the link, the
// players' table, the message log and the stage controller, and by the bits
// of a state byte the objects of the game stage: bit 0 the characters'
// manager with the own character and two others, bit 1 the own role, bit 2
// the scene controller and the panels, bit 3 a battle (the battle field and
// the battle object), bit 4 the slot machine, bit 7 the battle object alone
// (with bit 3 clear: no battle field until a battle start makes one). The
// destructor ends a battle the way the program does and gives every global
// back as null.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/game_events.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "features/lottery/drel_laba.h"
#include "graphics/qm_menuhandler.h"
#include "platform/dialog.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "shell/seasonal_setup.h"
#include "support/views/lottery_view.h"
#include "support/views/npctalk_view.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

class FuzzGame {
 public:
  static constexpr uint8_t kMen = 1, kRole = 2, kScene = 4, kBattle = 8, kSlotMachine = 16, kBattleObject = 128;

  explicit FuzzGame(uint8_t state)
      : sender_([this](const std::string& m) {
          Sent.push_back(m);
          return static_cast<int32_t>(m.size());
        }),
        stage_(&sender_) {
    platform::SetDialogsHeadless(true);
    Commute = &link_;
    qm_MsgSender = &sender_;
    qm_NoteForm = &notes_;
    qm_PlayerManager = &players_;
    qm_StageCtrl = &stage_;
    if (state & kMen) {
      men_ = std::make_unique<Tqm_ManManager>();
      men_->CreateOwnMan(1000, 50, 50);
      men_->AddMan(1001);
      men_->AddMan(1002);
      ManManager = men_.get();
    }
    if (state & kRole) role_ = std::make_unique<Tqm_Role>();
    qm_Role1 = role_.get();
    if (state & kScene) {
      qm_SceneCtrl = new Tqm_SceneCtrl();
      qm_CommandForm = new Tqm_CommandForm();
      qm_ControlForm = new Tqm_ControlForm();
    }
    // The battle object owns the battle field (a battle start makes it, the
    // battle's end deletes it).
    if (state & (kBattle | kBattleObject)) qo_ = std::make_unique<TQo>();
    qm_Qo = qo_.get();
    QoFight = (state & kBattle) ? new TQo_Fight() : nullptr;
    if (state & kSlotMachine) LotteryView().PlaceSlotMachine(std::make_unique<TDrel_Laba>());
  }
  ~FuzzGame() {
    // A request is never empty.
    for (const std::string& m : Sent)
      if (m.empty()) std::abort();
    platform::TakeShownDialogs();
    GameEvent<GameLeaving>::Raise({});
    TakeDownSeasonalEvents();
    NpcTalkView().FreeTextWindow();  // the shared choice window, made by the lists on demand
    if (qo_) qo_->EndBattle();
    // What the stages made (EnterStage: the login stage's message builder,
    // the game stage's windows and scene), freed the way the program's end
    // frees them.
    stage_.Destroy();
    delete QoFight;  // made by a battle start without the battle object
    QoFight = nullptr;
    delete qm_SceneCtrl;
    qm_SceneCtrl = nullptr;
    delete qm_CommandForm;
    qm_CommandForm = nullptr;
    delete qm_ControlForm;
    qm_ControlForm = nullptr;
    LotteryView().CloseSlotMachine();
    qm_Qo = nullptr;
    qm_Role1 = nullptr;
    ManManager = nullptr;
    Commute = nullptr;
    qm_NoteForm = nullptr;
    qm_MsgSender = nullptr;
    qm_PlayerManager = nullptr;
    qm_StageCtrl = nullptr;
  }
  FuzzGame(const FuzzGame&) = delete;
  FuzzGame& operator=(const FuzzGame&) = delete;

  Tqm_StageCtrl& Stage() { return stage_; }
  Tqm_Commute& Link() { return link_; }
  // The message builder the handlers send through (qm_MsgSender).
  Tqm_MsgSender& Sender() { return sender_; }
  std::vector<std::string> Sent;

 private:
  Tqm_MsgSender sender_;
  Tqm_Commute link_;
  Tqm_PlayerManager players_;
  Tqm_NoteForm notes_;
  Tqm_StageCtrl stage_;
  std::unique_ptr<Tqm_ManManager> men_;
  std::unique_ptr<Tqm_Role> role_;
  std::unique_ptr<TQo> qo_;
};
