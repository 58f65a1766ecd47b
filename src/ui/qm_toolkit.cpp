#include "ui/qm_toolkit.h"

#include <string>

#include "graphics/kits/pya_hint.h"
#include "features/competitions/zor_pop5.h"
#include "features/competitions/zor_wcgform.h"
#include "features/competitions/zor_wcgselparty.h"
#include "features/npctalk/drel_form.h"
#include "features/pets/rf_textinputform.h"
#include "features/skills/drel_drillwugon.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_comm.h"
#include "protocol/requests/sea.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "battle/qo_fight.h"
#include "ui/qm_controlform.h"
#include "base/qm_frameclock.h"
#include "features/skills/drel_itemnpc.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_messageform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_body.h"
#include "world/qm_grounditem.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"
#include "battle/qo_fight.h"
#include "ui/qm_noteform.h"
#include "features/org/drel_channelsettings.h"
#include "features/org/drel_stoplisten.h"
#include "features/org/drel_textinputform.h"

namespace {

template <class T>
void MakeAndRegister(T*& global) {
  if (!global) global = new T();
  qm_MenuHandler->AddForm(global);
}

template <class T>
void Free(T*& global) {
  if (!global) return;
  if (qm_MenuHandler) qm_MenuHandler->Forget(global);
  delete global;
  global = nullptr;
}

}  // namespace

void InstallSceneHandleHooks() {
  SceneHandleHooks.BattleRunning = [] { return QoFight != nullptr; };
  SceneHandleHooks.BattleKeepsGroundName = [] {
    return QoFight && QoFight->BattleMode == 3 && QoFight->BattleMap >= 5609 && QoFight->BattleMap <= 5708;
  };
  SceneHandleHooks.SceneWeather = [](int32_t map, bool rainItem) {
    if (qm_SceneCtrl) qm_SceneCtrl->SceneWeather(map, rainItem);
  };
  SceneHandleHooks.ClearPlotFlags = [] {
    if (qm_ControlForm) qm_ControlForm->PlotFlags.fill(0);
  };
  SceneHandleHooks.PlotFlag = [](int32_t plot) {
    return qm_ControlForm && plot >= 1 && plot <= 22 && qm_ControlForm->PlotFlags[static_cast<size_t>(plot)] != 0;
  };
}

void InstallCursorHooks() {
  CursorHooks.StartSceneTimedAction = [] {
    if (!qm_SceneCtrl) return;
    qm_SceneCtrl->WorkStart = qm_NowTime;
    qm_SceneCtrl->Working = 1;
  };
  CursorHooks.DropMapObject = [](TObject* object, int32_t x, int32_t y) {
    if (auto* item = dynamic_cast<Tqm_GroundItem*>(object)) item->Drop(0, x, y);
    else if (auto* body = dynamic_cast<Tqm_Body*>(object)) body->Drop(0, x, y);
  };
  CursorHooks.DescribeMapObject = [](TObject* object, Tqm_CursorHover& hover) {
    if (auto* npc = dynamic_cast<Tqm_NPC*>(object)) {
      hover.kind = Tqm_CursorHover::Npc;
      hover.npcKind = npc->Number;
    } else if (auto* spot = dynamic_cast<TDrel_ItemNpc*>(object)) {
      hover.npcIsItemNpc = 1;
      hover.npcKind = spot->Kind;
      hover.itemNpcSelect = [spot] { spot->Select(); };
      hover.itemNpcTakeCampfire = [spot] { spot->TakeOwnCampfire(); };
    }
  };
}

void InstallRoleHooks() {
  RoleHooks.Note = [](const std::string& text, uint8_t colour) { AddNote(text, colour); };
  RoleHooks.TalkLine = [](const std::string& text, uint8_t kind) { AddTalkLine(text, kind, 0, false); };
  RoleHooks.BattleKind = [] { return QoFight ? int{QoFight->BattleMode} : -1; };
  RoleHooks.MapNumber = [] { return qm_SceneCtrl ? qm_SceneCtrl->MapId : uint16_t{0}; };
  RoleHooks.LoadShortcutPage = [] {
    if (qm_ControlForm) qm_ControlForm->LoadShortcutPage();
  };
  RoleHooks.SaveShortcutPage = [] {
    if (qm_ControlForm) qm_ControlForm->SaveShortcutPage();
  };
  RoleHooks.NextShortcutPage = [] {
    if (qm_ControlForm) qm_ControlForm->NextShortcutPage();
  };
  RoleHooks.MessageBox = [](const std::string& text) { ShowMessage(text); };
}

void InitWidgetToolkit() {
  InstallCursorHooks();
  InstallSceneHandleHooks();
  InstallRoleHooks();
  if (!qm_Cursor) qm_Cursor = new Tqm_Cursor();
  if (!qm_MessageForm) qm_MessageForm = new Tqm_MessageForm();
  if (qm_MenuHandler) return;  // the toolkit runs already
  qm_MenuHandler = new Tqm_MenuHandler();
  qm_MenuHandler->AddForm(qm_MessageForm);
  MakeAndRegister(TextInputForm);
  MakeAndRegister(qm_OKCancelForm);
  MakeAndRegister(DrelForm);
  MakeAndRegister(DrelOKCancelForm);
  MakeAndRegister(RfTextInputForm);
  MakeAndRegister(PyaSelectForm);
  // A new modal window replaces a waiting shared dialog.
  Tqm_MenuHandler& h = *qm_MenuHandler;
  h.RegisterModalDialog(qm_MessageForm, true, nullptr);
  h.RegisterModalDialog(TextInputForm, true, [] { TextInputForm->Cancel(); });
  h.RegisterModalDialog(qm_OKCancelForm, true, [] { qm_OKCancelForm->Cancel(); });
  h.RegisterModalDialog(DrelOKCancelForm, true, [] { DrelOKCancelForm->Cancel(); });
  h.RegisterModalDialog(RfTextInputForm, true, [] { RfTextInputForm->Cancel(); });
  // A yes/no answer that the command panel waits for stops martial practice
  // when another window (not the message box) turns modal.
  h.OnSetModal = [](bool, Tqm_GrBasic* form) {
    if (!qm_OKCancelForm || !qm_CommandForm || !DrillWugon) return;
    const int32_t answer = qm_OKCancelForm->AnswerValue();
    if (answer != 0 && answer == qm_CommandForm->PendingValue && form != qm_MessageForm) DrillWugon->Stop();
  };
}

void FreeWidgetToolkit() {
  Free(DrelStopListen);
  Free(DrelTextInputForm);
  Free(DrelSelectColor);
  Free(DrelSetNoteColor);
  Free(DrelChannelHotKey);
  Free(PyaSelectForm);
  Free(RfTextInputForm);
  Free(DrelOKCancelForm);
  Free(DrelForm);
  Free(qm_OKCancelFormBig);
  Free(qm_OKCancelForm);
  Free(TextInputForm);
  Free(qm_MessageForm);
  Free(Pop_5);
  Free(WCGForm);
  delete qm_MenuHandler;
  qm_MenuHandler = nullptr;
  delete qm_Cursor;
  qm_Cursor = nullptr;
}

void Tqm_MenuHandler::CrossServerNpcClick(uint16_t npcId) {
  const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
  const bool alt = Commute && Commute->AlternateServer;
  if (alt && own && own->MapNo == 15049) {
    if (qm_MsgSender) SendContestMapNpcClick(*qm_MsgSender);
    return;
  }
  if (WCGForm || WCGSelParty || WCGHistoryForm) return;
  if (npcId == 41246) {
    WCGForm = new TZor_WCGForm();
    AddForm(WCGForm);
    WCGForm->Show();
  } else if (npcId == 41247) {
    if (!Pop_5) {
      Pop_5 = new Tzor_Pop_5();
      AddForm(Pop_5);
    }
    Pop_5->Show(5, 255);
  }
}
