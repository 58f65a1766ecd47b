/*
 * Starts a wheel's spin: state, target, both times and the looping sound.
 */
#include "features/amusement/laba_spin.h"

#include "base/qm_frameclock.h"
#include "graphics/sound_manager.h"

void TLabaSpinForm::SpinTo(int32_t slot) {
  State = kSpinning;
  SpinStart = StepTime = qm_NowTime;
  Target = slot;
  PlaySound("labarun", true);
}
