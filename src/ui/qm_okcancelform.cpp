#include "ui/qm_okcancelform.h"

Tqm_OKCancelForm* qm_OKCancelForm = nullptr;
