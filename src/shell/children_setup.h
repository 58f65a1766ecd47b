// The children of the game stage: the route lines, the kid records and the
// children registry with its hooks into the work zones, the children's menu
// and the cart view. Made when the stage begins, freed when it ends.
#pragma once

void SetUpChildren();
void TakeDownChildren();
