// The second, smaller table of NPC services (effect kind 27), codes 0..52:
// the gates of a reserved id and of a merchant, then the service of the
// code, most reading the effect's second number as a sub-service.
#pragma once

class TMib_Effect;
class TObject;

// Carries out the service of the head effect for its raising object; true
// when the action waits (the timed work of code 12, which the scene tick
// ends), false when the service is done and the action ends.
bool RunNpcService2(const TMib_Effect& effect, TObject* source);
