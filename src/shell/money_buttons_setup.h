// The two movable money buttons of the game screen: made when the game stage
// begins at the places the account's position file keeps (the defaults
// written when it has none), the first opening the mall, a move of either
// saving both places again; taken down with the stage.
#pragma once

#include <cstddef>

class Tqm_DragButton;

void SetUpMoneyButtons();
void TakeDownMoneyButtons();
// Money button 0 (the mall) or 1; null outside the game stage.
Tqm_DragButton* MoneyButton(size_t index);
