// The common text-input dialog (one instance, made by the toolkit start-up).
#pragma once
#include "ui/qm_dialogform.h"

class Tqm_TextInputForm : public Tqm_DialogForm {};

inline Tqm_TextInputForm* qm_TextInputForm = nullptr;
