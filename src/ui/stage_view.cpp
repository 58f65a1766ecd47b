/*
 * Holds the stage hook table and answers false while the banned-word hook is unset.
 */
#include "ui/stage_view.h"

TStageViewHooks StageViewHooks{};

bool StageHasBannedWord(const std::string& text) {
  return StageViewHooks.HasBannedWord && StageViewHooks.HasBannedWord(text);
}
