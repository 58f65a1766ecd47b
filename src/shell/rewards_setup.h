// The reward windows of the game stage: the command panel's openers of the
// daily login and item exchange windows, the card-set window's view of the
// collection state, and the local address list the screenshot companion
// records (taken once here, not on the key press: it may block).
#pragma once

void SetUpRewardWindows();
// Frees the reward windows and forgets the hooks; the stage controller's
// GameLeaving subscriber.
void TakeDownRewardWindows();
