#include "ui/stage_view.h"

TStageViewHooks StageViewHooks{};
