// The famous-schools battle: the battle window of a match (its field, the
// opener, the start countdown, three camps of eight members and the buttons
// to join a camp) and the match choice window (ten matches).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tzor_FamousFight : public Tqm_Form {
 public:
  Tzor_FamousFight() {
    Button0 = new Tqm_Button(this);
    for (Tqm_Button*& b : Choices) b = new Tqm_Button(this);
    for (Tqm_Button* b : AllButtons()) {
      b->Visible = true;
      b->Enabled = true;
    }
  }
  uint8_t Selection = 0;
  // Button 0, and the join buttons of camps 1..3 (children: freed with the
  // window).
  Tqm_Button* Button0 = nullptr;
  std::array<Tqm_Button*, 3> Choices{};
  std::array<Tqm_Button*, 4> AllButtons() const { return {Button0, Choices[0], Choices[1], Choices[2]}; }

  static constexpr int kCamps = 3, kCampSlots = 8;
  struct Member {
    int32_t Id = 0;  // 0 = free
    std::string Name;
  };
  uint8_t MatchNumber = 0;
  uint8_t Field = 0;  // 1 三叉林, 2 冰 原
  int32_t OpenerId = 0;
  int32_t Countdown = 0;    // seconds until the battle starts
  uint32_t OpenedTime = 0;  // the millisecond clock of the last count
  std::array<std::array<Member, kCampSlots + 1>, kCamps + 1> Camps{};  // [1..3][1..8]
  // Puts the id into the first free slot of the camp: the slot, 0 when the
  // camp is full (or the camp is not 1..3).
  int AddMember(int camp, int32_t id, const std::string& name);
  // Shows the window as the modal one.
  void ShowModal();
  // The close routine: hides the window (its owner frees it).
  void CloseBattle();
};

// The match choice window: per match 1..10 the opener, the number of
// players and a state byte.
class Tzor_SelFamousFight_Num : public Tqm_Form {
 public:
  struct Match {
    int32_t OpenerId = 0;
    std::string OpenerName;
    uint8_t Players = 0;
    uint8_t State = 0;
  };
  std::array<Match, 11> Matches{};  // 1..10
  // Clears the matches and reads the records of the match list: match
  // number 1..10, opener id, three camp counts, state, until the end.
  void LoadMatches(const std::string& records);
};

extern Tzor_FamousFight* FamousFight;
extern Tzor_SelFamousFight_Num* SelFamousFightNum;
