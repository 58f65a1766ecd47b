// A test's view of the NPC talk's module: the windows it holds, and the few
// things a test puts in place that no message reaches.
#pragma once

#include "features/npctalk/npctalk_module.h"
#include "features/npctalk/npctalk_state.h"
#include "features/npctalk/qm_chgpasswdform.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "features/npctalk/qm_monthcardform3.h"
#include "features/npctalk/qm_specialform.h"
#include "features/npctalk/qm_talkform.h"
#include "graphics/qm_menuhandler.h"
#include "ui/drel_form.h"

// The text window's two values that no step of the game writes (the window
// grants this access by name; the game defines it nowhere).
struct TDrel_FormUnwrittenValues {
  static void SetPendingValue(TDrel_Form& window, int32_t value) { window.pendingValue_ = value; }
  static void SetRecipeValue(TDrel_Form& window, int32_t value) { window.userValue2_ = value; }
};

class NpcTalkView {
 public:
  explicit NpcTalkView(NpcTalkModule& m = NpcTalkModule::Get()) : state_(NpcTalkState::Of(m)) {}

  // ---- what a test looks at --------------------------------------------------
  // The shared text and choice window (null before the program makes it);
  // a test presses and draws it as the program does.
  TDrel_Form* TextWindow() const { return state_.DrelForm.get(); }
  // The conversation window (null outside the game stage's set-up).
  Tqm_TalkForm* TalkWindow() const { return state_.TalkForm.get(); }
  // The month card window (null before the login result asks for it).
  Tqm_MonthCardForm3* MonthCardWindow() const { return state_.MonthCardForm3.get(); }
  // The role deletion / server move confirmation (null while none is open).
  Tqm_DeleteRoleForm* DeleteRoleWindow() const { return state_.DeleteRoleForm.get(); }
  // The options window (null before its first opening).
  Tqm_SpecialForm* SpecialWindow() const { return state_.SpecialForm.get(); }
  // The password change window (null before its first opening).
  Tqm_ChgPasswdForm* PasswordWindow() const { return state_.ChgPasswdForm.get(); }

  // ---- what a test puts in place ---------------------------------------------
  // Frees a window the module holds (as the stage's end does).
  void FreeTextWindow() const { FreeManagedForm(state_.DrelForm); }
  void FreeTalkWindow() const { FreeManagedForm(state_.TalkForm); }
  void FreeMonthCardWindow() const { FreeManagedForm(state_.MonthCardForm3); }
  void FreeDeleteRoleWindow() const { FreeManagedForm(state_.DeleteRoleForm); }
  void FreePasswordWindow() const { FreeManagedForm(state_.ChgPasswdForm); }
  // Hands the module a window made on the heap, in place of the one it held
  // (freed); the module owns and frees it from then on.
  TDrel_Form& PutTextWindow(TDrel_Form* window) const {
    state_.DrelForm.reset(window);
    return *window;
  }
  Tqm_TalkForm& PutTalkWindow(Tqm_TalkForm* window) const {
    state_.TalkForm.reset(window);
    return *window;
  }
  // A text window's values that no step of the game writes: the choice
  // waiting for the mouse handler's timed action, and the recipe value the
  // equipment choice of kind 2 sends with the composition.
  static void SetPendingValue(TDrel_Form& window, int32_t value) {
    TDrel_FormUnwrittenValues::SetPendingValue(window, value);
  }
  static void SetRecipeValue(TDrel_Form& window, int32_t value) {
    TDrel_FormUnwrittenValues::SetRecipeValue(window, value);
  }

 private:
  NpcTalkState& state_;
};
