// A selection list window (one instance, made by the toolkit start-up).
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class TPya_SelectForm : public Tqm_Form {};

extern TPya_SelectForm* PyaSelectForm;
