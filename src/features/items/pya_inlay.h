// The inlay and strengthening window: the player drags an equipment item
// and a material item from the bag into two cells and confirms; the server
// answers with the result. Kind 1 inlays attributes ("属性镶嵌"), 2 is the
// heaven-work strengthening ("天勤强化"), 3 the weapon and armour inlay
// ("武防镶嵌") and 4 the stone strengthening ("石头强化") with its level
// gauge. One instance at a time (PyaInlay); CloseInlayForm frees it.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/kits/pya_hint.h"
#include "graphics/widgets/qm_grbasic.h"

class TDrel_Grid;
class Tqm_Button;
struct GridCell;

class TPya_Inlay : public Tqm_Form {
 public:
  explicit TPya_Inlay(int32_t kind);
  ~TPya_Inlay() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Active and modal.
  void Show();
  // The drop checks of the three grids: true lets the grid move the item.
  bool AcceptEquipment(uint16_t id, uint16_t word);
  bool AcceptMaterial(uint16_t id);
  bool AcceptBagDrop(int32_t index);
  // The confirm button: kinds 1 to 3 send and close; kind 4 sends and stays.
  void Confirm();
  // The server's answer to a stone strengthening (kind 4 only).
  void OnStrengthenResult(uint8_t result, uint8_t level);
  // Rebuilds the current and next level texts of the stone record.
  void ShowLevel(int32_t level);

  // The filled first cell of a single-cell grid, or null.
  static GridCell* FirstCell(TDrel_Grid* grid);
  // The strengthening levels the stone table holds bonuses for.
  static constexpr int32_t kTopStoneLevel = 15;

  Tqm_Button* ConfirmButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  TDrel_Grid* BagGrid = nullptr;
  TDrel_Grid* EquipCell = nullptr;
  TDrel_Grid* MaterialCell = nullptr;
  uint8_t Kind = 0;
  int32_t GaugePicture = -1;
  int32_t MaxLevel = 0;
  int32_t GaugeX = 0;
  int32_t StoneIndex = -1;
  TPya_StrList CurrentText, NextText;
  // The title of the kind ("" for another kind).
  std::string Title;

 private:
  static void EmptyCell(TDrel_Grid* grid);
  // The equipment's strengthening level (its count word), 0 without one.
  int32_t EquipLevel();
};

// Frees the open inlay window (nothing when none is open).
void CloseInlayForm();
// Closes an open inlay window and opens a new one of the kind.
TPya_Inlay& OpenInlayForm(int32_t kind);
