// The start-up of the widget toolkit: the cursor, the window manager and the
// shared dialogs that every subsystem uses, made once when the drawing
// surface is first initialised (before the stage controller exists).
#pragma once
#include "graphics/qm_menuhandler.h"

// Creates the cursor, the message box, the window manager and the shared
// dialogs, registering the dialogs with the manager; what exists is kept.
// The features' shared windows are the input router's
// (Tqm_InputRegistry::SharedWindowMakes): wire the game's input first
// (WireGameInput, shell/input_wiring.h).
void InitWidgetToolkit();
// Gives the cursor its game part (CursorHooks): the scene's timed action, the
// drop of a dragged map object, what an NPC or resource spot under the mouse
// is. InitWidgetToolkit does it; a cursor made on its own needs it too.
void InstallCursorHooks();
// Gives the scene handle its hooks (SceneHandleHooks): the control panel's plot
// flags and whether a battle runs. InitWidgetToolkit does it.
void InstallSceneHandleHooks();
// Gives the own role its hooks: the message log, the battle and the map.
void InstallRoleHooks();
// Takes down the shared questions and prompts still open when the game
// screen ends (the yes/no dialogs, the timed one, the input dialog): each
// goes unanswered, so no answer runs on a window of the ended game (nor
// sends anything on the next link), and the next screen takes the input.
void WithdrawSharedQuestions();
// Frees what InitWidgetToolkit made (at the program's end), the features'
// shared windows among them (Tqm_InputRegistry::SharedWindowFrees).
void FreeWidgetToolkit();

// A shared window held by a global, made when there is none and added to
// the window manager (a step of the toolkit start-up).
template <class T>
void MakeToolkitWindow(T*& global, Tqm_MenuHandler& handler) {
  if (!global) global = new T();
  handler.AddForm(global);
}

// The same for a slot that owns its window.
template <class T>
void MakeToolkitWindow(OwnedForm<T>& slot, Tqm_MenuHandler& handler) {
  if (!slot) slot.reset(new T());
  handler.AddForm(slot.get());
}

// Frees a shared window held by a global (a step of FreeWidgetToolkit): the
// window manager forgets it, then it is deleted and the global cleared.
template <class T>
void FreeToolkitWindow(T*& global) {
  if (!global) return;
  if (qm_MenuHandler) qm_MenuHandler->Forget(global);
  delete global;
  global = nullptr;
}

// The same for a slot that owns its window: the window manager forgets it,
// then the slot is emptied and the window deleted.
template <class T>
void FreeToolkitWindow(OwnedForm<T>& slot) {
  if (!slot) return;
  if (qm_MenuHandler) qm_MenuHandler->Forget(slot.get());
  slot.reset();
}
