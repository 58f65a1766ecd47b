// The test of a name the player types for the server to keep (a child's, a
// ship's): the command panel's test (not empty, no single-byte character
// below 33), not "系统", only the characters the role-creation window
// permits in the form the name goes to the server in
// (Tqm_NewRoleForm::IsValidTypedName) and no banned word as the stage
// controller tests it (none on servers of class 3 and 4; none without the
// stage controller).
#pragma once
#include <string_view>

bool IsAcceptableTypedName(std::string_view text);
