// The received messages' own steps of the game events (the transformation
// map's mark on a new map), with the world's steps of the map change and the
// battle start's (battle/battle_start_steps.h): registered when the stage
// controller is made (HandlerStage's constructor), before any message is
// received.
#pragma once

void SubscribeMapEnteredSteps();
