// The test of a name the player types for the server to keep (a child's, a
// ship's): the command panel's test (not empty, no single-byte character
// below 33), not "系统", only the characters the role-creation window
// permits in the form the name goes to the server in
// (Tqm_NewRoleForm::IsValidTypedName) and no word of the banned-word list.
#pragma once
#include <string_view>

bool IsAcceptableTypedName(std::string_view text);
