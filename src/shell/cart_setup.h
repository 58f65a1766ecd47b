// The scheduled carts and ferries of the game stage: made when the stage
// begins, freed when it ends.
#pragma once

void SetUpCarts();
void TakeDownCarts();
