// The game-master form.
#pragma once
#include <string>

class Tqm_GmForm {
 public:
  std::string Text;  // the form's text field
};

extern Tqm_GmForm* qm_GmForm;
