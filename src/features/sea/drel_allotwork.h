// The crew allotment window (one instance while it is open) and its
// drop-down list.
#pragma once
#include "graphics/widgets/qm_popform.h"

class TDrel_AllotWorkPop : public TDrel_PopForm {};

class TDrel_AllotWork : public Tqm_Form {
 public:
  TDrel_AllotWorkPop* Pop = nullptr;
};

extern TDrel_AllotWork* AllotWork;
