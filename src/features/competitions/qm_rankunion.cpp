#include "features/competitions/qm_rankunion.h"

Tqm_RankUnion RankUnion;
