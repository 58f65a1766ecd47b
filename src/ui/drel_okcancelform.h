// The second yes/no dialog (one instance, made by the toolkit start-up).
#pragma once
#include "ui/qm_dialogform.h"

class TDrel_OKCancelForm : public Tqm_DialogForm {};

extern TDrel_OKCancelForm* DrelOKCancelForm;
