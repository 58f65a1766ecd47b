// A text input dialog of the pet windows (one instance, made by the toolkit
// start-up).
#pragma once
#include "graphics/widgets/qm_grbasic.h"

class Trf_TextInputForm : public Tqm_Form {};

extern Trf_TextInputForm* RfTextInputForm;
