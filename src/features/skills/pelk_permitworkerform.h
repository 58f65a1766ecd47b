// The players permitted to work on one of the own resource spots
// ("资源区授权人员"): their names, a permit button that picks another
// character on the map to permit, and the close button.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TPelk_PermitWorkerForm : public Tqm_Form {
 public:
  TPelk_PermitWorkerForm();
  ~TPelk_PermitWorkerForm() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  std::vector<std::string> Names;
  Tqm_Button* PermitButton = nullptr;
  Tqm_Button* CloseButton = nullptr;
  // A new list of one spot's workers begins; a known worker's name.
  void ClearNames() { Names.clear(); }
  void AddName(std::string name) { Names.push_back(std::move(name)); }

  // Raises the window and makes it modal.
  void ShowModal();
  // Leaves the modal state; the window is freed at the window manager's
  // next tick.
  void Close();
  // Refused while the own character is in a group; otherwise the next
  // character picked on the map is permitted. The window closes either way.
  void PermitClick();
};
