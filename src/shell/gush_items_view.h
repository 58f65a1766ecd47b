// The gushing items in the map view: the flying items enter the frame's draw
// list and are drawn in its painter's order.
#pragma once

// Hands the map view the flying items (kept beside any other manager's) and
// the ground items' removal the items still in the air.
void InstallGushItemHooks();
