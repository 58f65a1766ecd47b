// What the handlers of the server-run battles (hero battles, headquarters
// battles, event battles) share: finding a fighter, a life change and the
// field's pace.
#pragma once
#include <cstdint>
#include <string>

#include "battle/qo_fight.h"

class TQo;

// The first side-1 fighter among the side's PlayerCount slots bearing the
// character id (present ones only unless anyPresence); null when none.
// slot (when given) receives its slot.
Human* HeroSide1Fighter(TQo_Fight& f, int32_t id, bool anyPresence = false, int32_t* slot = nullptr);
// The marked cells the battle field scene keeps (169/25) go into the
// battle's cells.
void PutFieldMarksIntoBattle(const TQo& field, TQo_Fight& f);
// The first of the 500 records of the third list whose kind id is the id.
Human* HeroThirdListFighter(TQo_Fight& f, int32_t id);
// A side-1 fighter's new life: while it still stands the change is shown
// (hurt or healed, the delta, the life ceiling raised) and a fallen
// fighter is marked; the battle's life-changed flag is set either way.
void HeroLifeUpdate(TQo_Fight& f, Human& h, int32_t slot, int32_t life);
// old - new as a 32-bit delta; an overflow raises the overflow error.
int32_t HeroLifeDelta(int32_t oldLife, int32_t newLife);
// The pace value of a level: the level plus a random 0..999 ten-thousandths.
double HeroPaceValue(uint8_t level);
// A variable short text: a length byte and that many bytes, cut at the end
// of the payload; pos moves past it.
std::string HeroShortText(const std::string& payload, size_t& pos);
