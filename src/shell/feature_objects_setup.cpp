#include "shell/feature_objects_setup.h"

#include "features/lottery/lottery_module.h"

void TakeDownProgramFeatureObjects() {
  // The lottery's ticket window and its number picker are kept hidden between
  // openings, with the issue they know, until the program ends.
  LotteryModule::Get().FreeTicketWindows();
}
