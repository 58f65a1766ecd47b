// The clan battle ("名 门 之 战"): the slot window where a player opens a
// battle or picks one of ten slots to join, its drop-down list of the slots,
// and the full-screen camp window of one slot's battle (three camps of eight
// fighters, the battlefield choice, the start countdown).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_popform.h"

class Tzor_FamousFight : public Tqm_Form {
 public:
  static constexpr int kCamps = 3, kCampSlots = 8;
  Tzor_FamousFight();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState, int32_t, int32_t) override {}
  bool ClosesItself() const override { return true; }

  struct Member {
    int32_t Id = 0;  // 0 = free
    std::string Name;
  };
  uint8_t MatchNumber = 0;  // the battle slot 1..10
  int32_t OpenerId = 0;     // the own id when the player opened the battle, else 0
  uint8_t Selection = 0;    // the chosen camp: 0 none, 1..3
  uint8_t Field = 1;        // 1 三叉林 (field 1750), 2 冰 原 (field 1751)
  int32_t Countdown = 0;    // seconds left before the battle begins
  uint32_t OpenedTime = 0;  // the millisecond clock of the last countdown step
  uint32_t BlinkClock = 0;
  std::array<std::array<Member, kCampSlots + 1>, kCamps + 1> Camps{};  // [1..3][1..8]

  Tqm_Button* Marker = nullptr;  // children: freed with the window
  Tqm_Button* JoinButton = nullptr;
  Tqm_Button* LeaveButton = nullptr;
  Tqm_Button* StartButton = nullptr;
  std::array<Tqm_Button*, 2> FieldButtons{};
  std::array<Tqm_Button*, 3> Choices{};  // the camp buttons 1..3

  // Puts the id into the first free entry of the camp: the entry, 0 when
  // the camp is full (or the camp is not 1..3).
  int AddMember(int camp, int32_t id, const std::string& name);
  bool IsOpener() const;
  // Active and modal.
  void Show();
  // The cancel (opener) or leave (a member with a camp) request, then the
  // window is released and the global cleared.
  void Close();
  void JoinClick();
  void StartClick();
  void ChooseField(uint8_t field);
  // "离开战时间剩余:" with the minutes and seconds left.
  std::string CountdownText() const;

 private:
  void Release();
  std::array<int32_t, 4> Corners_{};
  std::array<int32_t, 3> Gods_{};
  std::array<int32_t, 4> Titles_{};
  std::array<int32_t, 2> Scenes_{};
  int32_t SlotFrame_ = -1;
};

// The slot window: opens a battle or joins the chosen slot 1..10.
class Tzor_SelFamousFight_Num : public Tqm_Form {
 public:
  Tzor_SelFamousFight_Num();
  ~Tzor_SelFamousFight_Num() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }

  struct Match {
    int32_t OpenerId = 0;
    std::string OpenerName;  // empty: the slot counts as not opened
    uint8_t Players = 0;     // the three camps' head counts added
    uint8_t State = 0;       // 1 = the slot's battle has begun
  };
  std::array<Match, 11> Matches{};  // 1..10
  uint8_t Chosen = 1;

  // Clears the slots, then reads 9-byte entries (slot, opener id, three
  // camp counts, started) to the end; a bad or cut entry stops the reading
  // and what came before it stays.
  void LoadMatches(const std::string& records);
  // The hot rectangle of menu line j (0, 1).
  TRect LineRect(int j) const;
  void OpenSlotList();
  void Close();

  Tqm_Button* DropButton = nullptr;  // child: freed with the window
};

// The drop-down list of the ten slots.
class Tzor_RankPop : public Tqm_PopForm {
 public:
  Tzor_RankPop();
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  TRect RowRect(int i) const { return TRect{Left + 12, Top + 4 + 20 * (i - 1), Left + 28, Top + 19 + 20 * (i - 1)}; }
};
