// The expulsion of a member of the own gang (0x50), as the expel form and
// the gang list ask for it.
#pragma once
#include <string>

class Tqm_Player;

// Asks for the expulsion of the member of that name: one on line (onMap,
// found by OnlinePlayer) by id and no name; one who is not by name (id 0),
// the name kept by the scene controller for the notes of the expulsion
// report.
void SendGangExpulsion(const Tqm_Player* onMap, const std::string& name);
