// The competitions' received codes of the race sign-up: code 169, sub-code 1
// (the sign-up succeeded: the match account and password for the sign-up
// window) and 2 (it failed).
#include <string>

#include "features/competitions/competitions_module.h"
#include "features/competitions/competitions_received.h"
#include "ui/qm_msgbox.h"

// 1: 10 bytes of match account and 10 of match password, shown as they are
// in the sign-up window (an answer cut short is ignored; neither text is
// ever logged).
void OnRaceSignUpWindow(const std::string& rest) {
  constexpr size_t kTextBytes = 10;
  if (rest.size() < 2 * kTextBytes) return;
  CompetitionsModule::Get().ShowRaceSignUp(rest.substr(0, kTextBytes), rest.substr(kTextBytes, kTextBytes));
}

// 2: the race sign-up failed.
void OnRaceSignUpFailed(const std::string&) { ShowMessage("报名失败！"); }
