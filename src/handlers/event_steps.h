// The received messages' own steps of the game events (the transformation
// map's mark on a new map, the study servant, the cursor, the own man and
// the auction at a battle's start), with the world's steps of the map
// change: registered when the stage controller is made (HandlerStage's
// constructor), before any message is received.
#pragma once

void SubscribeMapEnteredSteps();
void SubscribeBattleStartSteps();
