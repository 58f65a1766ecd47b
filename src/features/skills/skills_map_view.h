// The map objects of the skills (camp fires, the wishing tree, sand castles,
// resource zones, stalls) in the map view: they enter the frame's draw list,
// are drawn in its painter's order, and their second pass and the label of
// the one under the mouse follow everything else of the frame.
#pragma once

// Hands the map view the map objects (kept beside any other manager's).
void InstallItemNpcHooks();
// The scene's frame steps of the map objects and of the advanced skills,
// and its drawing of the moving arrows and the trap over the map.
void InstallItemNpcFrameHooks();
