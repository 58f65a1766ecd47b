/*
 * Makes the two effect objects where their globals are null and supplies an online-time source
 * that answers 0 while there is no stage controller.
 */
#include "shell/effects_setup.h"

#include "assistant/effect_manager.h"
#include "shell/qm_stagectrl.h"

namespace {
TEffectManager* madeEffectManager = nullptr;
TEffectOperator* madeEffectProbe = nullptr;
}  // namespace

void MakeEffectManager() {
  if (!EffectManager) EffectManager = madeEffectManager = new TEffectManager();
  if (!EffectProbe) EffectProbe = madeEffectProbe = new TEffectOperator(0);
  OnlineTimeCounter = [] { return qm_StageCtrl ? static_cast<int32_t>(qm_StageCtrl->Records.ServerValue) : 0; };
}

void FreeEffectManager() {
  OnlineTimeCounter = nullptr;
  // The made pointers may be null here: the comparison then only clears a global that is null
  // already, and deleting null does nothing.
  if (EffectManager == madeEffectManager) EffectManager = nullptr;
  if (EffectProbe == madeEffectProbe) EffectProbe = nullptr;
  delete madeEffectManager;
  delete madeEffectProbe;
  madeEffectManager = nullptr;
  madeEffectProbe = nullptr;
}
