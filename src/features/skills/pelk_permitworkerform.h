// The players permitted to work on one of the own resource zones, and the
// button that picks another character to permit.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_CloseButton;

class TPelk_PermitWorkerForm : public Tqm_Form {
 public:
  TPelk_PermitWorkerForm();
  ~TPelk_PermitWorkerForm() override;

  std::vector<std::string> Names;
  // A new list of one zone's workers begins; a known worker's name.
  void ClearNames() { Names.clear(); }
  void AddName(std::string name) { Names.push_back(std::move(name)); }

  // Raises the window and makes it modal.
  void ShowModal();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // Outside a group the pointer picks the character to permit; in a group
  // the permit is refused. Either way the window closes.
  void PermitClick();
  void Close();

  int32_t Background = -1;
  Tqm_Button* PermitButton = nullptr;  // children: freed with the window
  Tqm_CloseButton* CloseButton = nullptr;
};
