/*
 * Keeps one quantity per material, which the plus and minus buttons change; the total, the request
 * records and the painted text are each worked out from it afresh, so there is no stored sum to
 * refresh. Buying compares the total with the role's money, sends the records and ends the window,
 * while closing just ends it. Both ways out run through EndWindow, which gives up the TradeState
 * pointer before the form is handed on or deleted.
 */
#include "features/trade/mib_zonestoreresform.h"

#include <limits>

#include "base/qm_bytes.h"
#include "features/trade/trade_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/group.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

constexpr int64_t kMostMaterial = std::numeric_limits<int32_t>::max();
// One index serves these names, the unit prices, the tags and the quantities, so a change of order
// here has to be made in all four.
constexpr const char* kMaterialNames[TMib_ZoneStoreResForm::kMaterials] = {"石头", "炭火", "钢铁", "木材"};

Tqm_Button* MaterialButton(Tqm_Form* form, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                           std::function<void()> press) {
  Tqm_Button* b = NewPictureButton(form, picture, x, y, w, h);
  b->OnMouseDown = std::move(press);
  b->Enabled = true;
  b->SetVisible(true);
  return b;
}

}  // namespace

TMib_ZoneStoreResForm::TMib_ZoneStoreResForm() {
  SetBounds(290, 85, 260, 350);
  SetBorder(8);
  Picture = WidgetCanvas().FindPicture("add010");
  LoadBorder2();
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(223, 5, 16, 16);
  close->Picture = WidgetCanvas().FindPicture("cls002");
  close->OnMouseDown = [this] { CloseClick(); };
  close->Enabled = true;
  close->SetVisible(true);
  MaterialButton(this, 95, 280, 56, 30, "Buy002", [this] { BuyClick(); });
  for (int m = 0; m < kMaterials; ++m) {
    // The lambda copies m, so each button keeps its own row; a reference would point at a loop
    // variable that is gone by the time of the press.
    MaterialButton(this, 120, 33 + 20 * m, 12, 12, "scr007", [this, m] { AddStep(m); });
    MaterialButton(this, 200, 33 + 20 * m, 12, 12, "scr008", [this, m] { SubStep(m); });
  }
  Enabled = true;
}

TMib_ZoneStoreResForm::~TMib_ZoneStoreResForm() {
  // Runs while the object is already being destroyed, so the pointer is released, not reset: a
  // reset would delete the form a second time.
  if (TradeState::Of(TradeModule::Get()).ZoneStoreResForm.get() == this) TradeState::Of(TradeModule::Get()).ZoneStoreResForm.release();
}

void TMib_ZoneStoreResForm::Open() {
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

int64_t TMib_ZoneStoreResForm::ComputeTotal() const {
  int64_t total = 0;
  for (int m = 0; m < kMaterials; ++m) total += int64_t{kUnitPrices[static_cast<size_t>(m)]} * Quantities[static_cast<size_t>(m)];
  return total;
}

void TMib_ZoneStoreResForm::AddStep(int material) {
  if (material < 0 || material >= kMaterials) return;
  int32_t& q = Quantities[static_cast<size_t>(material)];
  const int64_t added = int64_t{kUnitPrices[static_cast<size_t>(material)]} * kStep;
  // Both sums are 64-bit, so they can pass the limit without wrapping. At a price of 1 a lone
  // material stops at 2147480000, since another 10000 would exceed 2147483647.
  if (int64_t{q} + kStep > kMostMaterial || ComputeTotal() + added > kMostMaterial) return;
  q += kStep;
}

void TMib_ZoneStoreResForm::SubStep(int material) {
  if (material < 0 || material >= kMaterials) return;
  int32_t& q = Quantities[static_cast<size_t>(material)];
  q = q > kStep ? q - kStep : 0;
}

std::string TMib_ZoneStoreResForm::RequestRecords() const {
  std::string records;
  for (int m = 0; m < kMaterials; ++m) {
    const int32_t q = Quantities[static_cast<size_t>(m)];
    // Materials at zero leave no record. With 20000 charcoal and 10000 wood the result is tag 4
    // with 20000, then tag 1 with 10000.
    if (q == 0) continue;
    records += static_cast<char>(kTags[static_cast<size_t>(m)]);
    records += PackLong(static_cast<uint32_t>(q));
  }
  return records;
}

void TMib_ZoneStoreResForm::BuyClick() {
  const int64_t money = qm_Role1 ? qm_Role1->FMoney : 0;
  if (money < ComputeTotal()) return AddNote("金钱不足", 0);
  if (qm_MsgSender) SendHqRequest(*qm_MsgSender, 0x0F, 0, RequestRecords());
  // Has to stay last: without a menu handler EndWindow deletes this object, and no member may be
  // touched afterwards.
  EndWindow();
}

void TMib_ZoneStoreResForm::CloseClick() { EndWindow(); }

// Runs inside the window's own button events: the window manager frees it
// at the next tick.
void TMib_ZoneStoreResForm::EndWindow() {
  if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
  // Ownership leaves TradeState before AddOwnedForm takes the form, so two owners do not both free
  // it.
  if (TradeState::Of(TradeModule::Get()).ZoneStoreResForm.get() == this) TradeState::Of(TradeModule::Get()).ZoneStoreResForm.release();
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->AddOwnedForm(this);
    return;
  }
  delete this;
}

void TMib_ZoneStoreResForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  const auto text = [&c, this](int32_t x, int32_t y, uint16_t colour, const std::string& s) {
    c.DrawText(0, Left + x, Top + y, 0, colour, 0, 240, 15, s, true);
  };
  text(20, 15, 0x07FF, "材料   价格      数量");
  for (int m = 0; m < kMaterials; ++m) {
    text(20, 40 + 20 * m, 0xFFE0, kMaterialNames[m]);
    text(85, 40 + 20 * m, 0xFFFF, std::to_string(kUnitPrices[static_cast<size_t>(m)]));
    text(140, 40 + 20 * m, 0xFFFF, std::to_string(Quantities[static_cast<size_t>(m)]));
  }
  text(20, 130, 0x07FF, "总价:  " + std::to_string(ComputeTotal()));
  text(20, 160, 0x07FF, "身上金钱:  " + std::to_string(qm_Role1 ? qm_Role1->FMoney : 0));
}
