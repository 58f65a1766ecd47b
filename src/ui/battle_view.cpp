/*
 * Defines the battle hook table and answers false while a hook is unset.
 */
#include "ui/battle_view.h"

TBattleViewHooks BattleViewHooks{};

bool BattleRunning() { return BattleViewHooks.Running && BattleViewHooks.Running(); }

bool ReadBattleFigures(TBattleFigures& out) { return BattleViewHooks.Figures && BattleViewHooks.Figures(out); }
