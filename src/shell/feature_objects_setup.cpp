#include "shell/feature_objects_setup.h"

#include "shell/seasonal_setup.h"
#include "graphics/qm_menuhandler.h"
#include "features/lottery/lottery_module.h"

namespace {

template <class T>
void DeleteFeatureObject(T*& global) {
  T* object = global;
  global = nullptr;
  delete object;
}

}  // namespace

void TakeDownFeatureObjects() {
  TakeDownSeasonalEvents();
}

void TakeDownProgramFeatureObjects() {
  // The lottery's ticket window and its number picker are kept hidden between
  // openings, with the issue they know, until the program ends.
  LotteryModule::Get().FreeTicketWindows();
}
