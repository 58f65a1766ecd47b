#include "ui/qm_selecttalkerform.h"

Tqm_SelectTalkerForm* qm_SelectTalkerForm = nullptr;
