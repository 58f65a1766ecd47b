// The players permitted to work on one of the own resource spots.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_PermitWorkerForm : public Tqm_Form {
 public:
  TPelk_PermitWorkerForm();

  std::vector<std::string> Names;
  // A new list of one spot's workers begins; a known worker's name.
  void ClearNames() { Names.clear(); }
  void AddName(std::string name) { Names.push_back(std::move(name)); }

  // Raises the window and makes it modal.
  void ShowModal();
};
