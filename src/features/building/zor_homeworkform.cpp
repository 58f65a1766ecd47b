#include "features/building/zor_homeworkform.h"

#include "features/building/zor_kdraw.h"
#include "features/building/zor_listboxes.h"

TZOR_HomeWorkForm* HomeWorkForm = nullptr;

TZOR_HomeWorkForm::TZOR_HomeWorkForm() {
  Enabled = true;
  List = new TZOR_ListBox5(this);
  List->SetAutoSize(0);
  List->SetRowHeight(18);
  List->SetBounds(10, 10, 160, kPageSize * 18 + 10);
}

TZOR_HomeWorkForm::~TZOR_HomeWorkForm() {
  if (HomeWorkForm == this) HomeWorkForm = nullptr;
}

void TZOR_HomeWorkForm::ChooseEntry(uint16_t entry) {
  if (entry >= EntryKinds.size() || !ZorKDraw) return;
  const int32_t kind = EntryKinds[entry];
  if (kind == 0 || ZorKDraw->PlaceKind == kind) return;
  ZorKDraw->SelectKind(kind);
}

void TZOR_HomeWorkForm::Refresh() {
  EntryKinds.clear();
  for (const StockEntry& e : Stock) EntryKinds.push_back(e.Kind);
}

void TZOR_HomeWorkForm::FillKindList() {
  EntryKinds.clear();
  if (!ZorKDraw) return;
  for (const KindEntryRd& g : ZorKDraw->Groups)
    if (g.Stock > 0) EntryKinds.push_back(g.First);
}

void TZOR_HomeWorkForm::AddStoredItemMark(int32_t kind, int32_t a, int32_t b) {
  if (Placed.size() < kStoredMarks) AddPlaced(kind, a, b);
}

bool TZOR_HomeWorkForm::IsFreeOfItems(int32_t kind, int32_t a, int32_t b) const {
  for (const PlacedEntry& e : Placed)
    if (e.Kind == kind && e.X == a && e.Y == b) return false;
  return true;
}
