// The automatic practice choice of a role past its third turn: one art of
// each of three kinds (an ultimate art, an ultimate internal force and a
// parry art) that the role practises by itself. The practice command opens
// it instead of the practice window; closing it opens the practice window.
// One instance (ThreeTurnRoleWugon), registered once and opened again.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class Tqm_CloseButton;

class TZor_ThreeTurnRoleWugon : public Tqm_Form {
 public:
  static constexpr int32_t kKinds = 3;
  static constexpr uint8_t kNone = 250;
  static constexpr int32_t kRowsTop = 70, kRowStep = 20, kRowHeight = 16;

  // One kind's listed arts (parallel lists).
  struct KindList {
    std::vector<std::string> Names;
    std::vector<uint16_t> Ids;
    std::vector<uint16_t> Levels;
  };

  TZor_ThreeTurnRoleWugon();

  std::array<uint8_t, kKinds> Selections{kNone, kNone, kNone};
  std::array<KindList, kKinds> Lists;
  Tqm_Button* ConfirmButton = nullptr;    // child
  Tqm_CloseButton* CloseButton = nullptr;  // child

  // The level at which no more is practised: 500, 250, 400.
  static uint16_t KindCap(int32_t kind);
  // The role's arts of each kind that reach the kind's listing level; the
  // stored choices are selected again.
  void FillLists();
  // Active and modal.
  void Open();
  void ConfirmClick();
  // Frees the lists and the window; the practice window opens.
  void Close();
  // The (kind, row) under a screen point; kind -1 for none.
  std::pair<int32_t, int32_t> RowAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The practice command of a third-turn role: the window made and registered
// when there is none, then opened.
TZor_ThreeTurnRoleWugon& OpenThreeTurnRoleWugon();
