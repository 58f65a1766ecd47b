// The crew allotment window: the captain gives each crew member a post (a
// mast, a gun deck, a repair room, or standby) from a drop-down list of the
// ship's posts; OK sends every post at once, the captain taking the first
// mast, gun deck and repair room that nobody took. Opened at sea (kind 2) by
// the sailing panel, and before a departure (kind 1) by the boarding
// invitation window, which then asks whether to set out. It reads the crew
// and the parts of the sailing panel, which exists while it is open.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"
#include "ui/drel_textinputform.h"

class Tqm_Button;
class Tqm_CloseButton;

class TDrel_AllotWorkPop : public TDrel_TextInputPop {
 public:
  TDrel_AllotWorkPop();
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The visible row j under a screen point (-1 none).
  int32_t RowAt(int32_t x, int32_t y, int32_t fromX) const;
};

class TDrel_AllotWork : public Tqm_Form {
 public:
  static constexpr const char* kStandby = "待命";

  explicit TDrel_AllotWork(uint8_t kind);
  ~TDrel_AllotWork() override;

  // The post name of a post code ("" for a code without a name).
  static std::string PostName(uint8_t post);
  // The post code of a post name (0 for standby or an unknown name).
  static uint8_t PostCode(const std::string& name);

  void Show();
  void RowPress(int32_t i);
  void PostPicked(int32_t index);
  void Confirm();
  void Reset();
  void RestoreFreePosts() { FreePosts = AllPosts; }
  void DepartAnswer(bool yes);
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  int32_t RowPicture = -1;
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* ResetButton = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;
  std::array<Tqm_Button*, 8> RowButtons{};  // 2..7
  std::array<std::string, 8> RowPosts;      // 2..7
  std::vector<std::string> FreePosts;
  std::vector<std::string> AllPosts;
  uint8_t CurrentRow = 0;
  uint8_t Kind = 0;
  TDrel_AllotWorkPop* PostPop = nullptr;
};

// Opens the window of a kind (1 before a departure, 2 at sea) unless one is
// open: registered, filled and shown modal.
void OpenAllotWork(uint8_t kind);
// Closes the open window (and its list), leaving the modal state.
void CloseAllotWork();
