// The jewel box: a window in which the player places items or takes them
// out; it keeps the contents the server sent when it opened.
#pragma once
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class TPelk_JewelBox : public Tqm_Form {
 public:
  std::string Contents;
  void Fill(const std::string& payload) { Contents = payload; }
};

// The window while it is open (null otherwise).
extern TPelk_JewelBox* PelkJewelBox;
