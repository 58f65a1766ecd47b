#include "ui/qm_messageform.h"

Tqm_MessageForm* qm_MessageForm = nullptr;
