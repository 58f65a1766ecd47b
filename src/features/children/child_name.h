// The name the player gives a child (asked by code 191 sub-code 85).
#pragma once
#include <string>

// Asks the child's name: a valid one goes out as 0xA4 23 with the
// ChildNameId the question was asked for; another is noted and asked again
// with the cancel button hidden. A cancel only shows the button again.
void AskChildName();
void OnChildNameEntered(bool ok, const std::string& text);
