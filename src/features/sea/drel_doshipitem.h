// The shipyard's part order window: a paged list (13 rows) of the parts
// that can be built, the chosen part's requirements, and two ways to have
// it built: hire a player near the dock, or build it oneself. Both end in
// the yard's request 2.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "features/sea/drel_shipitems.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TDrel_DoShipItem : public Tqm_Form {
 public:
  static constexpr int32_t kRows = 13;
  TDrel_DoShipItem();
  ~TDrel_DoShipItem() override;
  void Open();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void PageUp();
  void PageDown();
  void AskWorker();
  void WorkerNamed(bool ok, const std::string& name);
  void SalaryEntered(bool ok, int32_t salary);
  void BuildSelf();
  bool HasMaterials();
  bool HasSkills();
  // The list row under a screen point, -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;

  Tqm_Button *HireButton = nullptr, *BuildButton = nullptr, *PrevPageButton = nullptr, *NextPageButton = nullptr;
  int32_t FirstShown = 0;
  int32_t Selected = -1;
  std::string WorkerNameText;
  int32_t LastIndex = -1;
  std::vector<ShipItemRec> Parts;
};

void OpenDoShipItem();
void CloseDoShipItem();
