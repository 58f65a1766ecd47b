// The screen of the war-kind-19 battle.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class Tzor_Warkind_19_Form : public Tqm_Form {
 public:
  int32_t TalkTarget = 0;
  void SetTalkTarget(int32_t playerId) { TalkTarget = playerId; }
};

inline Tzor_Warkind_19_Form* Warkind19Form = nullptr;
