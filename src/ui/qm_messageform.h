// The message box window of the toolkit (one instance, made by the toolkit
// start-up and registered with the window manager).
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class Tqm_MessageForm : public Tqm_Form {};

extern Tqm_MessageForm* qm_MessageForm;
