// What a chosen row of a local choice list does, for the list kinds whose
// answers (checks, confirmations and requests) are not built yet: each
// writes one warning-log line the first time it is called and does nothing
// else. One entry per list kind, named after the operation it stands for.
#pragma once
#include <cstdint>
#include <string>

class TDrel_Form;

// The answer of a sect command's name question (the command's pending sect
// action 1..4: warn, withdraw a warning, name a disciple, name the heir).
void SectNameInputChosen(int32_t action, bool ok, const std::string& name);
