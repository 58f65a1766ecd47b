// The own character's walks in the game stage: the walk planner (ManWalk)
// and the ground it plans on (WalkGround), wired to the scene, the map
// view's ground, the ship manager and the stage controller's move throttle.
#pragma once

// Creates the walk planner when there is none and fills the walks' ground.
void StartWalks();
// Frees the planner StartWalks made and empties the ground.
void EndWalks();
