// The whisper-target window: asks for the name of the player the chat line
// whispers to. The small button beside the name field pops up the recent
// whisper partners; OK hands the name to the window that owns the chat line.
#pragma once
#include <functional>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Editor;

class Tqm_SelectTalkerForm : public Tqm_Form {
 public:
  Tqm_SelectTalkerForm();

  Tqm_Editor* NameEdit = nullptr;  // children: freed with the window
  Tqm_ModalButton* OkButton = nullptr;
  Tqm_ModalButton* CancelButton = nullptr;
  Tqm_Button* RecentButton = nullptr;

  // Opens the window with an empty, focused name field.
  void ClearInput();
  // Enter in the name field: presses OK as a click would.
  void EnterPressed();
  // Pops up the recent whisper partners.
  void ShowRecent();
  // OK: the name goes to the first window that owns a chat line (the
  // sea's and the battle mode 19 window's through OtherChatWindowTakes),
  // else to the control panel when it is visible; otherwise it is dropped.
  void Confirm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // True when another window with a chat line took the name.
  std::function<bool(const std::string& name)> OtherChatWindowTakes;
};

// The whisper-target window of the game stage (null outside it).
extern Tqm_SelectTalkerForm* qm_SelectTalkerForm;
