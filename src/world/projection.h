// The projection between the map's screen points and the tilted ground plane
// in which leaps, jumps and thrown things fly: a rotation about the x axis by
// 60 degrees (a ground point keeps its x and has its y halved on screen; a
// height z lifts it by 0.866 z).
#pragma once

struct WorldPoint {
  float X = 0, Y = 0, Z = 0;
};

// The screen point (and depth) of a point of the tilted space.
WorldPoint WorldToScreen(float x, float y, float z);
// The point of the ground plane (z = 0) that WorldToScreen maps onto (x, y).
WorldPoint ScreenToWorld(float x, float y);
