#include "ui/qm_bagtabsform.h"

#include <algorithm>
#include <string>

#include "graphics/memsur.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "world/qm_role.h"

void Tqm_BagTabsForm::MakeBagTabs(int32_t left, int32_t top) {
  const bool simplified = IsSimplifiedMode(false);
  for (int32_t tab = 1; tab <= 4; ++tab) {
    auto* t = new Tqm_TabButton(this);
    t->SetBounds(left + 50 * (tab - 1), top, 56, 20);
    t->Picture = WidgetCanvas().FindPicture("tab00" + std::to_string(tab) + (simplified ? "s" : ""));
    t->Value = tab;
    t->OnMouseDown = [this, tab] { TabClick(tab); };
    t->Enabled = true;
    t->SetVisible(true);
    Tabs[static_cast<size_t>(tab - 1)] = t;
  }
  Tabs[0]->SetDown(true);
}

Tqm_GrBasic* Tqm_BagTabsForm::ShownTab() const {
  return Tab >= 1 && Tab <= 4 ? Tabs[static_cast<size_t>(Tab - 1)] : nullptr;
}

void Tqm_BagTabsForm::MakeBagScrollBar(int32_t left, int32_t top) {
  ScrollBar = new Tqm_ScrollBar(this);
  ScrollBar->SetBounds(left, top, 26, 166);
  ScrollBar->UseWindowLook();
  ScrollBar->OnChange = [this] { ScrollChange(); };
  ScrollBar->SetVisible(true);
}

void Tqm_BagTabsForm::UpdateScrollRange() {
  for (int32_t tab = 1; tab <= 4; ++tab) {
    const int32_t count = qm_Role1 ? qm_Role1->UsedOf(tab) : 0;
    MaxFirstRow[static_cast<size_t>(tab - 1)] = LastFirstRow(count);
  }
  if (ScrollBar && Tab >= 1 && Tab <= 4)
    ScrollBar->SetRange(0, MaxFirstRow[static_cast<size_t>(Tab - 1)], FirstRow[static_cast<size_t>(Tab - 1)]);
}

void Tqm_BagTabsForm::TabClick(int32_t tab) {
  if (tab < 1 || tab > 4) return;
  Tab = tab;
  for (int32_t t = 1; t <= 4; ++t)
    if (Tqm_TabButton* b = Tabs[static_cast<size_t>(t - 1)]) b->SetDown(t == tab);
  if (RecountOnTab) RecountTabs();
  else if (ScrollBar)
    ScrollBar->SetRange(0, MaxFirstRow[static_cast<size_t>(tab - 1)], FirstRow[static_cast<size_t>(tab - 1)]);
}

void Tqm_BagTabsForm::ScrollChange() {
  if (ScrollBar && Tab >= 1 && Tab <= 4) FirstRow[static_cast<size_t>(Tab - 1)] = ScrollBar->Position;
}

int32_t Tqm_BagTabsForm::LastFirstRow(int32_t count) const {
  return std::max((count + kBagColumns - 1) / kBagColumns - 1, 0);
}

int32_t Tqm_BagTabsForm::BagSlotAt(int32_t column, int32_t row) const {
  if (Tab < 1 || Tab > 4) return -1;
  return (FirstRow[static_cast<size_t>(Tab - 1)] + row) * kBagColumns + column;
}
