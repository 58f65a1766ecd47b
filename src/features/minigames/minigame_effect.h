// The mini-game effect of the map events (effect kinds 18 and 26): the
// effect's code names a game, some games only for the disciples of some
// schools with a learnt skill. The action waits until the game ends.
#pragma once
#include <cstdint>
#include <string>

class TMib_Effect;
class TObject;

// The game id of a mini-game code (0..60) for the own role, or 0 for none;
// refusal receives the line telling the player why not (empty when the code
// simply has no game). serverJudged: the effect is of kind 18 (kind 26
// skips the school tests of code 5).
int32_t MiniGameOfCode(int32_t code, bool serverJudged, std::string& refusal);

// Starts the game of the head effect; true when the action waits for the
// game's end, false when it ended at once (after the refusal line, if any).
bool RunMiniGameEffect(const TMib_Effect& effect, TObject* source);
