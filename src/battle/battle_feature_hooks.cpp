/*
 * Holds the one shared hook table, its pointers null until set.
 */
#include "battle/battle_feature_hooks.h"

TBattleFeatureHooks BattleFeatureHooks{};
