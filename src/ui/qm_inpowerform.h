// The internal-power window: how much of its internal power the own role
// puts into its actions, in tenths (ten options, one tenth to the whole).
// Confirming a changed choice sends it, writes a log line and stores the new
// share in the role at once. The command panel's internal-power command
// makes it once, prepares it before every showing and lets the window
// manager show it.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_InpowerForm : public Tqm_Form {
 public:
  static constexpr int kOptions = 10;

  Tqm_InpowerForm();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // The choice becomes the role's share in use.
  void Prepare();
  // The confirm button's event.
  void ConfirmClick();

  // Option k (1..10, the share 10 k) relative to the window's top-left
  // corner, right and bottom edges excluded.
  static TRect OptionRect(int32_t k);
  // The option at a point relative to the window's corner; 0 for none.
  static int32_t OptionAt(int32_t x, int32_t y);

  uint8_t Choice = 0;  // the share picked, in percent
  Tqm_ModalButton* ConfirmButton = nullptr;
  Tqm_ModalButton* CancelButton = nullptr;

 private:
  // The window manager's last mouse position relative to the corner.
  TPoint MousePoint() const;
};

// The internal-power window; made by the first use of the command, kept for
// the program's run (null before).
extern Tqm_InpowerForm* InpowerForm;

// The command panel's internal-power command: makes and registers the
// window on first use, prepares it and puts it on the restore list.
void OpenInpowerForm();
