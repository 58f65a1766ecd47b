#include "ui/drel_okcancelform.h"

TDrel_OKCancelForm* DrelOKCancelForm = nullptr;
