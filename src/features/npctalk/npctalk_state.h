// The NPC talk feature's windows, kept to the feature: its own files reach
// them through NpcTalkState::Of(NpcTalkModule::Get()); everyone else calls the operations of
// NpcTalkModule (npctalk_module.h).
#pragma once

#include <memory>

#include "features/npctalk/npctalk_module.h"
#include "graphics/qm_menuhandler.h"

class TDrel_Form;
class Tqm_ChgPasswdForm;
class Tqm_DeleteRoleForm;
class Tqm_MonthCardForm3;
class Tqm_SpecialForm;
class Tqm_TalkForm;

// One object, made with the module at start-up (BuildModules).
class NpcTalkState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  NpcTalkState(const NpcTalkState&) = delete;
  NpcTalkState& operator=(const NpcTalkState&) = delete;

  static NpcTalkState& Of(NpcTalkModule& module) { return *module.state_; }

  NpcTalkState() = default;

  // drel_form
  // The shared text and choice window of the game stage (null before the
  // stage's set-up and after its end); NpcTalkModule::TextWindow makes it when empty.
  OwnedForm<TDrel_Form> DrelForm;

  // qm_chgpasswdform
  // The password change window from its first opening until a change is sent
  // (null otherwise).
  OwnedForm<Tqm_ChgPasswdForm> ChgPasswdForm;

  // qm_deleteroleform
  // The confirmation window while one is open or kept after a cancel (null
  // otherwise); EnsureDeleteRoleForm makes and registers it.
  OwnedForm<Tqm_DeleteRoleForm> DeleteRoleForm;

  // qm_monthcardform3
  // The window once the first login result asked for it (null before).
  OwnedForm<Tqm_MonthCardForm3> MonthCardForm3;

  // qm_specialform
  // The options window from its first opening (null before).
  OwnedForm<Tqm_SpecialForm> SpecialForm;

  // qm_talkform
  // The conversation window of the game stage (null outside it); EnsureTalkForm
  // makes and registers it when empty.
  OwnedForm<Tqm_TalkForm> TalkForm;
};
