// The window that chooses whom the chat line whispers to.
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class Tqm_SelectTalkerForm : public Tqm_Form {};

extern Tqm_SelectTalkerForm* qm_SelectTalkerForm;
