// The skill-study window (one global instance while it is open).
#pragma once

class TDrel_StudyWugon {};

extern TDrel_StudyWugon* StudyWugon;
