/*
 * Asks the home's yes/no questions and carries out the one that is confirmed. The home handle's
 * ConfirmMode selects the layout at construction, the text at each paint and the action in
 * Confirm, while the handle's other fields supply the plot, loan or stall entry concerned.
 * OpenHomeConfirm therefore sets the mode before it makes the form. Confirm checks money, plots or
 * carrying room where the mode calls for it, then sends a request and closes.
 */
#include "features/building/pelk_okcancelform.h"

#include "base/qm_bytes.h"
#include "features/building/building_state.h"
#include "features/building/home_buttons.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/pelk_regraterform.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/home.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

// A missing home handle counts as mode 0, the plot purchase.
uint8_t ConfirmModeNow() {
  return BuildingState::Of(BuildingModule::Get()).HomeHandle ? BuildingState::Of(BuildingModule::Get()).HomeHandle->ConfirmMode : 0;
}

}  // namespace

TPelk_OkCancelForm::TPelk_OkCancelForm() {
  SetBounds(300, 200, 194, 133);
  SetBorder(8);  // the children stand 8 pixels inside the frame
  Enabled = true;
  // The mode is read once here for the frame and the button places, so it has to be set before the
  // form is made.
  const bool buy = ConfirmModeNow() == 0;
  Frame = WidgetCanvas().FindPicture(buy ? "add006" : "add004");
  HomeOkCancelButton(this, true, buy ? 36 : 30, buy ? 96 : 89, [this] { Confirm(); });
  CancelButton = HomeOkCancelButton(this, false, buy ? 142 : 112, buy ? 96 : 89, [this] { Close(); });
}

TPelk_OkCancelForm::~TPelk_OkCancelForm() {
  // Keeps the slot from deleting a form whose destructor is already running.
  if (BuildingState::Of(BuildingModule::Get()).HomeOkCancelForm.get() == this) BuildingState::Of(BuildingModule::Get()).HomeOkCancelForm.release();
}

void TPelk_OkCancelForm::Show() {
  Visible = true;
  RaiseServiceWindow(this, this);
}

void TPelk_OkCancelForm::Close() { CloseHomeWindow(BuildingState::Of(BuildingModule::Get()).HomeOkCancelForm, this, closed_); }

// Paint calls this each time, so the text follows the handle's current values. A missing handle or
// an unknown mode gives no lines, and only the frame is drawn.
std::vector<TPelk_OkCancelForm::Line> TPelk_OkCancelForm::QuestionLines() {
  if (!BuildingState::Of(BuildingModule::Get()).HomeHandle) return {};
  const TPelk_homeHandle& h = *BuildingState::Of(BuildingModule::Get()).HomeHandle;
  switch (h.ConfirmMode) {
    case 0: {
      // Catalogue rows count from 1, so 0 and anything past the last row must be turned away
      // before the lookup.
      if (h.ClickedRow < 1 || h.ClickedRow > static_cast<int32_t>(TPelk_homeHandle::kCatalogueRows)) return {};
      const RPelk_EmptySpace& row = TPelk_homeHandle::CatalogueRow(h.ClickedRow);
      return {{row.Address, 12, 15}, {"此地价" + std::to_string(row.Price) + " 两", 55, 45}, {"欲购买请点选确定", 53, 76}};
    }
    case 2:
      return {{std::string("贷款期数") + "6" + "期", 40, 15},
              {"第" + std::to_string(h.CurrentHouse.LoanLeft) + "期" + std::to_string(h.LoanAmount) + " 两", 35, 40},
              {"欲缴纳请点选确定", 31, 65}};
    case 3:
      return {{"收购品名: " + h.StallItemName, 20, 15},
              {"收购数量: " + std::to_string(h.StallQuantity), 20, 40},
              {"收购总额: " + std::to_string(h.StallTotal), 20, 65}};
    case 4: return {{"你确定要取消收购", 28, 32}, {h.StallItemName, 40, 65}};
    case 5: return {{"你确定要取消贩卖", 28, 32}, {h.TakeBackText, 40, 65}};
    default: return {};
  }
}

void TPelk_OkCancelForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Frame, Left, Top, true);
  for (const Line& line : QuestionLines()) c.DrawText(0, Left + line.X, Top + line.Y, 0, 0x001F, 0, 180, 20, line.Text, true);
}

void TPelk_OkCancelForm::Confirm() {
  if (!BuildingState::Of(BuildingModule::Get()).HomeHandle) return Close();
  TPelk_homeHandle& h = *BuildingState::Of(BuildingModule::Get()).HomeHandle;
  Tqm_MsgSender* sender = HomeSender();
  const uint32_t money = TPelk_homeHandle::OwnMoney();
  switch (h.ConfirmMode) {
    case 0: {
      // The purchase question closes whatever the outcome, and its refusals appear only as notes.
      // The handle is separate from the dialog, so h stays usable.
      Close();
      if (h.OwnPlotsFull()) return AddNote("你所拥有的空地数量已满(最多3栋) 无法再购买任何空地", 0);
      const int32_t row = h.ClickedRow;
      // The row must be checked before its price is read. Money equal to the price is enough to
      // buy.
      if (row < 1 || row > static_cast<int32_t>(TPelk_homeHandle::kCatalogueRows)) return;
      if (money < TPelk_homeHandle::CatalogueRow(row).Price) return AddNote("你的金钱不足, 购买失败", 0);
      if (sender) SendBuyPlot(*sender, PackWord(h.ClickedMap) + static_cast<char>(h.ClickedPlot));
      return;
    }
    case 2:
      // Widening to signed 64 bits keeps sums above 2147483647 positive in the comparison. A
      // refusal leaves the dialog open.
      if (static_cast<int64_t>(money) < h.LoanAmount) return AddNote("你的金钱不足, 缴贷失败", 0);
      if (sender) SendPayHouseLoan(*sender);
      return Close();
    case 3:
      if (sender) SendPurchaseStallSell(*sender, std::string(1, static_cast<char>(h.StallEntry)));
      Close();
      // A sale to the stall also ends the stall's own window; withdrawing an entry in mode 4
      // leaves that window alone.
      if (BuildingState::Of(BuildingModule::Get()).RegraterForm) BuildingState::Of(BuildingModule::Get()).RegraterForm->CloseClick();
      return;
    case 4:
      if (sender) SendPurchaseStallCancel(*sender, std::string(1, static_cast<char>(h.StallEntry)));
      return Close();
    case 5: {
      if (gamedata::ItemIndexOfId(h.TakeBackItemId) == 0) return;  // an unknown item: the dialog stays
      const gamedata::ItemDataRec& item = gamedata::ItemRecordOfId(h.TakeBackItemId);
      // The load must stay strictly below the maximum: with a maximum of 100 and a load of 90, an
      // item of weight 10 is refused and one of 9 fits. The count must be under 300 before the
      // item is added, and without a role there is no room.
      const bool room = qm_Role1 && qm_Role1->GetMaxLoad() > qm_Role1->GetLoad() + item.Weight() &&
                        qm_Role1->CountCarriedItems(false) < 300;
      if (!room) return AddNote("空间或负重不足", 0);
      if (sender) SendSellingStallTakeBack(*sender, std::string(1, static_cast<char>(h.SelectedSalesKey)));
      return Close();
    }
    default: return Close();
  }
}

TPelk_OkCancelForm& OpenHomeConfirm(uint8_t mode) {
  // The mode comes first because a newly made form reads it in its constructor.
  if (BuildingState::Of(BuildingModule::Get()).HomeHandle) BuildingState::Of(BuildingModule::Get()).HomeHandle->ConfirmMode = mode;
  TPelk_OkCancelForm& form = EnsureManagedForm(BuildingState::Of(BuildingModule::Get()).HomeOkCancelForm);
  form.Show();
  return form;
}
