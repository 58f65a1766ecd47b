// The expulsion of a member of the own gang (0x50), as the gang list and
// the expel form ask for it.
#pragma once
#include <string>

class Tqm_Player;

// The player of a name among the known players (case-insensitive), null
// when the member is not on the map.
const Tqm_Player* GangMemberOnMap(const std::string& name);

// Asks for the expulsion of the member of that name: one on the map
// (onMap, found by GangMemberOnMap) by id and no name; one who is not by
// name (id 0), the name kept by the scene controller for the notes of the
// expulsion report.
void SendGangExpulsion(const Tqm_Player* onMap, const std::string& name);
