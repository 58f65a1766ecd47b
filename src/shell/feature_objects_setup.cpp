#include "shell/feature_objects_setup.h"

#include "shell/seasonal_setup.h"
#include "features/lottery/b_selectnumform.h"
#include "features/escort/wex_bodygaurd.h"
#include "features/escort/wex_postoffice.h"
#include "graphics/qm_menuhandler.h"
#include "features/escort/escort_module.h"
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
  // No lottery builder outlives the game stage.
  if (LotteryModule::Get().SelectNumForm) LotteryModule::Get().SelectNumForm->StopComposeThread();
  FreeManagedForm(EscortModule::Get().BodyGaurdListCanSendForm);
  FreeManagedForm(EscortModule::Get().BodyGaurdItemForm);
  FreeManagedForm(EscortModule::Get().BodyGaurdReciveObjForm);
  DeleteFeatureObject(EscortModule::Get().BodyGaurdHandle);
  FreePostOfficeHandle();
  FreeManagedForm(EscortModule::Get().PostOfficeWorkForm);
}

void TakeDownProgramFeatureObjects() {
  // The lottery's ticket window and its number picker are kept hidden between
  // openings, with the issue they know, until the program ends.
  FreeManagedForm(LotteryModule::Get().SelectNumPop);
  FreeManagedForm(LotteryModule::Get().SelectNumForm);
}
