// The battle start's own reactions to a starting battle (the study servant,
// the control panel's counters, the cursor, the own man, the message log's
// resize and a waiting target pick): registered when the stage controller
// is made, before any message is received.
#pragma once

void SubscribeBattleStartSteps();
