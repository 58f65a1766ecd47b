// The headquarters chest menu: store goods, take goods, cancel.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class TMib_ListBox7;

class TMib_BoxSelectMenu : public Tqm_Form {
 public:
  TMib_BoxSelectMenu();
  ~TMib_BoxSelectMenu() override;

  TMib_ListBox7* List = nullptr;
};

// The menu; null while it is not open. Its list closes it.
extern TMib_BoxSelectMenu* BoxSelectMenu;
