// The child care window: one page per mode. 1 the child's condition, 2 its
// skills, kept resources and pick-up list (three pages), 3 equipping, 4
// sending the child to sell, 5 storing items on the child, 6 taking items
// out of it, 7 the child's kept resources, 8 its battle pick-up list, 9 the
// player's own kept resources. Items move between the grids only by cell
// clicks; OK sends the request. One instance while it is open.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_Grid;
class TDrel_ScrollBar;
class Tqm_Button;
class Tqm_RandomPath;
class TDrel_ChildManager;
class Tqm_CloseButton;

class TDrel_ChildMenu : public Tqm_Form {
 public:
  explicit TDrel_ChildMenu(uint8_t mode);
  ~TDrel_ChildMenu() override;

  // Opens the page of the mode unless a child care window exists: creates,
  // registers, stores and shows it. Returns the window (null when one exists).
  static TDrel_ChildMenu* Open(uint8_t mode);

  // Fills the texts and the loads of the page, then active and modal.
  void ShowChild();
  void CloseClick();

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // ---- the equip page (mode 3) ----
  void BagCellClick(uint16_t item, uint16_t count, uint8_t kind, int32_t index);
  void SlotCellClick(int32_t box, uint16_t item, uint16_t count, uint8_t kind);
  // An item dropped on the box of the slot; true when it may be dropped.
  bool SlotDropEquip(int32_t box, uint16_t item, uint16_t count, uint8_t kind, int32_t index);
  // Sub-codes 71 and 72 of the own child: slotIndex is the slot number - 1.
  void EquipDone(uint16_t item, uint16_t count, uint8_t kind, int32_t slotIndex);
  void UnequipDone(uint16_t item, uint16_t count, uint8_t kind, int32_t slotIndex);

  // ---- the sell page (mode 4) ----
  void SellSourceClick(uint16_t item, uint16_t count, uint8_t kind, int32_t index);
  void SellStagedClick(uint16_t item, uint16_t count, uint8_t kind, int32_t index);
  void SellClick();
  void SellCancelClick();

  // ---- the store and take-out pages (modes 5 and 6) ----
  void SourceCellClick(uint16_t item, uint16_t count, uint8_t kind, int32_t index);
  void StagedCellClick(uint16_t item, uint16_t count, uint8_t kind, int32_t index);
  void TransferQuantityAnswer(bool confirmed, int32_t n);
  void ReturnQuantityAnswer(bool confirmed, int32_t n);
  void TransferClick();
  void TransferCancelClick();
  bool IsOverLoad(int32_t extra) const;

  // ---- the status pages (modes 1 and 2) ----
  void PrevPageClick();
  void NextPageClick();

  // ---- the settings pages (modes 7, 8 and 9) ----
  void FillResourcePage();
  void FillPickList();
  // Toggles the flag of a list entry (the limit of 10 on the child's lists).
  void ToggleFlag(int32_t entry);
  void ClearPageClick();
  void ClearPickClick();
  void KeepListClick();
  void PickListClick();
  void OwnKeepListClick();
  void KeepAllAnswer(bool yes);
  void PickAllAnswer(bool yes);
  void ItemNameAnswer(bool confirmed, const std::string& text);
  int32_t CountResourceFlags() const;
  int32_t CountPickFlags() const;

  // The child's item places: its load limit plus 8.
  static int32_t ChildSlotCapacity(const TDrel_ChildManager& children);

  const uint8_t Mode;
  uint16_t Page = 1;
  Tqm_CloseButton* CloseButton = nullptr;
  int32_t Portrait = -1, Background = -1, ListFrame = -1;
  std::array<int32_t, 6> Pictures{-1, -1, -1, -1, -1, -1};  // Picture3 .. Picture8
  std::unique_ptr<Tqm_RandomPath> Wanderer;
  TDrel_Grid* SourceGrid = nullptr;
  TDrel_Grid* StagedGrid = nullptr;
  std::array<TDrel_Grid*, 8> SlotGrids{};
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* CancelButton = nullptr;
  Tqm_Button* PrevButton = nullptr;
  Tqm_Button* NextButton = nullptr;
  uint8_t StatusPage = 1;
  TDrel_ScrollBar* ListScrollBar = nullptr;
  std::vector<std::string> Names;
  std::array<std::vector<uint8_t>, 4> Flags;
  std::array<std::vector<uint16_t>, 4> Ids;
  uint8_t FlagCount = 0;
  uint8_t EquipTab = 0;
  uint8_t EquipCell = 0;
  std::string SexText, BirthdayText, GuardianText, ItemCountText, LoadText;
  uint32_t LastEquipTime = 0;
  int32_t DestLoad = 0;
  int32_t DestUsed = 0;
  std::vector<std::string> KeepNames, PickNames;
  struct PendingCell {
    uint16_t ItemId = 0, Count = 0;
    uint8_t Kind = 0;
    uint32_t Tab = 0;
  } Pending;
  int32_t Available = -1;
  int32_t StagedCount = -1;

  // The settings lists' rows follow their scroll bar: the first shown entry
  // is its position, as many as it shows; a new list starts at the top.
  void RestartListRows();
  int32_t ListTop() const;
  int32_t ShownRows() const;

 private:
  void BuildEquipPage();
  void BuildSellPage();
  void BuildTransferPage();
  void BuildStatusPage();
  void BuildSettingsPage();
  void PaintStatusPage();
  void PaintSettingsPage();
  void PaintItemPageTitles();
  // Moves a cell from one grid to the other (source tab 1-based).
  void MoveCell(TDrel_Grid& from, int32_t fromTab, int32_t index, TDrel_Grid& to, uint16_t item, uint16_t count,
                uint8_t kind);
  std::vector<std::pair<uint16_t, uint8_t>> StagedEntries() const;
  int32_t CountStaged(uint16_t item, uint8_t kind) const;
  int32_t CountInSource(uint16_t item, uint8_t kind) const;
  int32_t SourceWeight() const;
  int32_t StagedWeight() const;
  int32_t CountSourceTab3(uint16_t item) const;
  bool ListRowAt(int32_t x, int32_t y, int32_t& entry) const;
};
