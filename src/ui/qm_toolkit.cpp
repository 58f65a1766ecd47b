/*
 * Connects the widget, scene and role code to the game's windows, and makes and frees the shared
 * dialogs. The Install functions fill hook tables with small functions that look up the global
 * objects when called, so they can be set before those objects exist and outlive them.
 * InitWidgetToolkit merges the features' window steps with its own and runs them;
 * FreeWidgetToolkit does the same for the freeing and takes the menu handler and cursor down last.
 */
#include "ui/qm_toolkit.h"

#include <string>

#include "base/qm_frameclock.h"
#include "graphics/kits/pya_hint.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "ui/battle_view.h"
#include "ui/drel_okcancelform.h"
#include "ui/input/qm_inputrouter.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_messageform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_serverwait.h"
#include "ui/qm_textinputform.h"
#include "world/qm_body.h"
#include "world/qm_grounditem.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

void InstallSceneHandleHooks() {

  SceneHandleHooks.BattleRunning = [] { return BattleRunning(); };
  SceneHandleHooks.BattleKeepsGroundName = [] {
    TBattleFigures f;
    // Both map limits belong to the range, and without readable battle figures the answer is
    // false.
    return ReadBattleFigures(f) && f.BattleMode == 3 && f.BattleMap >= 5609 && f.BattleMap <= 5708;
  };
  SceneHandleHooks.SceneWeather = [](int32_t map, bool rainItem) {
    if (qm_SceneCtrl) qm_SceneCtrl->SceneWeather(map, rainItem);
  };
  SceneHandleHooks.ClearPlotFlags = [] {
    if (qm_ControlForm) qm_ControlForm->PlotFlags.fill(0);
  };
  SceneHandleHooks.PlotFlag = [](int32_t plot) {
    // The range test comes before the array access; plot 0 or 23 simply reads as not set.
    return qm_ControlForm && plot >= 1 && plot <= 22 && qm_ControlForm->PlotFlags[static_cast<size_t>(plot)] != 0;
  };
}

void InstallCursorHooks() {
  CursorHooks.StartSceneTimedAction = [] {
    if (!qm_SceneCtrl) return;
    // The start time is stamped together with the flag, so the action is timed from this frame's
    // clock.
    qm_SceneCtrl->WorkStart = qm_NowTime;
    qm_SceneCtrl->Working = 1;
  };
  CursorHooks.DropMapObject = [](TObject* object, int32_t x, int32_t y) {
    // The object's real type decides; one that is neither a ground item nor a body is left where
    // it is.
    if (auto* item = dynamic_cast<Tqm_GroundItem*>(object)) item->Drop(0, x, y);
    else if (auto* body = dynamic_cast<Tqm_Body*>(object)) body->Drop(0, x, y);
  };
  CursorHooks.DescribeMapObject = [](TObject* object, Tqm_CursorHover& hover) {
    // NPCs are settled here; any other object is offered to the features' hover steps, and hover
    // stays as it came in if there is no router.
    if (auto* npc = dynamic_cast<Tqm_NPC*>(object)) {
      hover.kind = Tqm_CursorHover::Npc;
      hover.npcKind = npc->Number;
      // The compose pointer shows over a work NPC the compose item suits.
      hover.canCompose = qm_Role1 && qm_Role1->IsToolRightForNpc();
    } else if (qm_InputRouter) {
      // The features' map objects (a resource spot).
      qm_InputRouter->Registry.HoverKinds.First(object, hover);
    }
  };
}

void InstallRoleHooks() {
  RoleHooks.Note = [](const std::string& text, uint8_t colour) { AddNote(text, colour); };
  RoleHooks.TalkLine = [](const std::string& text, uint8_t kind) { AddTalkLine(text, kind, 0, false); };
  RoleHooks.RunningBattleKind = [] {
    TBattleFigures f;
    // -1 stands for no battle, which keeps it apart from a battle of mode 0.
    return ReadBattleFigures(f) ? int{f.BattleMode} : -1;
  };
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
  RoleHooks.SeaZoneWaivesWorkReach = [] {
    // Both flags must be set, and without the command panel nothing is waived.
    return qm_CommandForm && qm_CommandForm->SeaZoneFlag != 0 && qm_CommandForm->HqWarBlocked != 0;
  };
}

// May be called again: the hooks are set anew and a missing cursor or message window is made, but
// the dialogs are built only while there is no menu handler.
void InitWidgetToolkit() {
  InstallCursorHooks();
  InstallSceneHandleHooks();
  InstallRoleHooks();
  if (!qm_Cursor) qm_Cursor = new Tqm_Cursor();
  if (!qm_MessageForm) qm_MessageForm = new Tqm_MessageForm();
  if (qm_MenuHandler) return;  // the toolkit runs already
  qm_MenuHandler = new Tqm_MenuHandler();
  Tqm_MenuHandler& h = *qm_MenuHandler;
  h.AddForm(qm_MessageForm);
  // The shared dialogs, the features' among them, in their order; a new
  // modal window replaces a waiting shared dialog.
  using R = Tqm_InputRegistry;
  TInputSteps<std::function<void(Tqm_MenuHandler&)>> makes;
  // A copy, so the steps added below do not pile up in the registry when the toolkit is started
  // again.
  if (qm_InputRouter) makes = qm_InputRouter->Registry.SharedWindowMakes;
  // Add only notes the step under its key; no window is made until Each runs below.
  makes.Add(R::kMakeTextInput, [](Tqm_MenuHandler& m) {
    MakeToolkitWindow(TextInputForm, m);
    m.RegisterModalDialog(TextInputForm, true, [] { TextInputForm->Cancel(); });
  });
  makes.Add(R::kMakeOkCancel, [](Tqm_MenuHandler& m) {
    MakeToolkitWindow(qm_OKCancelForm, m);
    m.RegisterModalDialog(qm_OKCancelForm, true, [] { qm_OKCancelForm->Cancel(); });
  });
  makes.Add(R::kMakeDrelOkCancel, [](Tqm_MenuHandler& m) {
    MakeToolkitWindow(DrelOKCancelForm, m);
    m.RegisterModalDialog(DrelOKCancelForm, true, [] { DrelOKCancelForm->Cancel(); });
  });
  // This one is made like the others but not registered as a modal dialog.
  makes.Add(R::kMakeSelectForm, [](Tqm_MenuHandler& m) { MakeToolkitWindow(PyaSelectForm, m); });
  // Registered before Each runs, so it stands ahead of the dialogs the steps register. It has no
  // cancel action.
  h.RegisterModalDialog(qm_MessageForm, true, nullptr);
  makes.Each(h);
  // The features' steps at every change of the modal state (a yes/no answer
  // that the command panel waits for stops martial practice).
  h.OnSetModal = [](bool flag, Tqm_GrBasic* form) {
    // The router is looked up at every change, so one made or removed later is respected.
    if (qm_InputRouter) qm_InputRouter->Registry.ModalChanges.Each(flag, form);
  };
}

void WithdrawSharedQuestions() {
  // The casts give the three windows one common type for the list; those not made are skipped.
  for (Tqm_DialogForm* dialog : {static_cast<Tqm_DialogForm*>(qm_OKCancelForm),
                                 static_cast<Tqm_DialogForm*>(qm_OKCancelFormBig),
                                 static_cast<Tqm_DialogForm*>(DrelOKCancelForm)})
    if (dialog) dialog->Withdraw();
  if (TextInputForm) TextInputForm->Withdraw();
}

void FreeWidgetToolkit() {
  // The shared windows, the features' among them, in their order.
  using R = Tqm_InputRegistry;
  TInputSteps<std::function<void()>> frees;
  // Copied for the same reason as the making steps.
  if (qm_InputRouter) frees = qm_InputRouter->Registry.SharedWindowFrees;
  frees.Add(R::kFreeSelectForm, [] { FreeToolkitWindow(PyaSelectForm); });
  frees.Add(R::kFreeDrelOkCancel, [] { FreeToolkitWindow(DrelOKCancelForm); });
  frees.Add(R::kFreeOkCancel, [] {
    // The big variant is freed here although the steps in InitWidgetToolkit do not make it.
    FreeToolkitWindow(qm_OKCancelFormBig);
    FreeToolkitWindow(qm_OKCancelForm);
  });
  frees.Add(R::kFreeTextInput, [] { FreeToolkitWindow(TextInputForm); });
  frees.Add(R::kFreeMessage, [] { FreeToolkitWindow(qm_MessageForm); });
  // The windows go while the menu handler they were added to still exists.
  frees.Each();
  qm_ServerWait.Stop();
  delete qm_MenuHandler;
  // Must become null, or a later InitWidgetToolkit would take the toolkit for running and build no
  // dialogs.
  qm_MenuHandler = nullptr;
  delete qm_Cursor;
  qm_Cursor = nullptr;
}
