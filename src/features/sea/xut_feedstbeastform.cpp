/*
 * Lets the player pick a feedable item and a count to give to the beast. Paint refills the grid
 * from the role's bag each time, a click hides the window and asks for the count, and
 * CountAnswered either sends the feeding and closes the window or brings it back. FeedItem and
 * OwnedCount carry the choice from the click to the answer.
 */
#include "features/sea/xut_feedstbeastform.h"

#include <algorithm>

#include "features/sea/drel_seaforms.h"
#include "features/sea/sea_state.h"
#include "gamedata/item_table.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/docks.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

TXut_FeedStBeastForm::TXut_FeedStBeastForm() {
  SetBounds(232, 38, 335, 436);
  Tqm_WidgetCanvas &c = WidgetCanvas();
  Picture = c.FindPicture("seaf01");
  GridPicture = c.FindPicture("market03");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(304, 9, 23, 23);
  CloseButton->Picture = c.FindPicture("seaf08");
  CloseButton->OnMouseDown = [] { CloseFeedStBeastForm(); };
  BackButton = NewPictureButton(this, "seaf12", 221, 338, 64, 28);
  BackButton->OnMouseDown = [] { CloseFeedStBeastForm(); };
  Grid = new TDrel_Grid(this);
  Grid->SetBounds(64, 131, 272, 50);
  Grid->Setup(0, 0, 0, 0);
  Grid->OnCellMouseUp = [this](uint16_t id, uint16_t, uint8_t, uint8_t, int32_t,
                               int32_t) { ItemClicked(id); };
}

TXut_FeedStBeastForm::~TXut_FeedStBeastForm() {
  // The slot is emptied only while it holds this window, so a later one is not lost.
  if (SeaState::Of(SeaModule::Get()).FeedStBeastForm.get() == this) SeaState::Of(SeaModule::Get()).FeedStBeastForm.release();
}

void OpenFeedStBeastForm() {
  if (!SeaState::Of(SeaModule::Get()).FeedStBeastForm) {
    SeaState::Of(SeaModule::Get()).FeedStBeastForm.reset(new TXut_FeedStBeastForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).FeedStBeastForm.get());
  }
  SeaState::Of(SeaModule::Get()).FeedStBeastForm->ShowModal();
}

void CloseFeedStBeastForm() { RetireSeaForm(SeaState::Of(SeaModule::Get()).FeedStBeastForm); }

void TXut_FeedStBeastForm::ShowModal() { ShowSeaForm(this); }

bool TXut_FeedStBeastForm::IsFeedable(uint16_t id) {
  // Both ends of each range belong to it. An id between ranges, such as 59097, is not refused yet:
  // it can still qualify by its effect code below.
  if ((id >= 59001 && id <= 59096) || (id >= 59301 && id <= 59396) ||
      (id >= 59501 && id <= 59530) || (id >= 61101 && id <= 61130))
    return true;
  const uint32_t effect = gamedata::ItemRecordOfId(id).EffectCode(0);
  return effect >= 8001 && effect <= 8004;
}

void TXut_FeedStBeastForm::FillGrid() {
  GridContainers none;
  // Loading an empty set of containers comes first, since the grid is refilled with every
  // painting; without a role nothing is added to it.
  Grid->LoadFromRole(none);
  if (!qm_Role1)
    return;
  // The clamp keeps the slot index below the container's size, whatever the role reports as used.
  const int32_t used =
      std::min(qm_Role1->UsedSlots[3], Tqm_Role::kContainerSlots);
  for (int32_t i = 0; i < used; ++i) {
    const RoleItemRec &slot = qm_Role1->Bags[3][static_cast<size_t>(i)];
    if (slot.ItemId != 0 && IsFeedable(slot.ItemId))
      Grid->PutItem(4, slot.ItemId, slot.Word, slot.ItemByte, slot.State);
  }
}

void TXut_FeedStBeastForm::ItemClicked(uint16_t itemId) {
  // The text input window is needed below for its editor, so a click without it is dropped before
  // this window hides.
  if (itemId == 0 || !TextInputForm)
    return;
  SetVisible(false);
  FeedItem = 0;
  // The count owned at the moment of the click is the limit shown in the question and the one the
  // answer is checked against.
  OwnedCount = qm_Role1 ? qm_Role1->CountItem(itemId) : 0;
  const std::string name = gamedata::ItemRecordOfId(itemId).Name();
  AskText("请输入要喂养「" + name + "」物品的数量(1.." + std::to_string(OwnedCount) + ")", 0,
          [](bool ok, int32_t count) {
            // The window is looked up again through its slot instead of being captured, because it
            // may have been closed before the answer comes.
            if (SeaState::Of(SeaModule::Get()).FeedStBeastForm) SeaState::Of(SeaModule::Get()).FeedStBeastForm->CountAnswered(ok, count);
          });
  TextInputForm->Editor->SetMaxLength(5);
  FeedItem = itemId;
}

void TXut_FeedStBeastForm::CountAnswered(bool ok, int32_t count) {
  // Undoes the limit of five characters set for this question, on every path, as the input window
  // does not belong to this form.
  if (TextInputForm)
    TextInputForm->Editor->SetMaxLength(16);
  // With 12 owned, 12 passes and 13 is refused; with none owned no count passes. A cancel arrives
  // as -1 and ends here too, so the test of ok below matters for a count that is in range.
  if (count < 1 || count > OwnedCount) {
    AddNote("请输入正确数量", 0);
    return ShowModal();
  }
  if (!ok)
    return ShowModal();
  if (qm_MsgSender)
    SendBeastFeedItems(*qm_MsgSender, FeedItem, static_cast<uint16_t>(count));
  CloseFeedStBeastForm();
}

void TXut_FeedStBeastForm::Paint() {
  FillGrid();
  Tqm_WidgetCanvas &c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 119, Top + 48, 0, 0x0015, 0, 180, 18, "圣兽喂养", true);
  c.DrawPicture(GridPicture, Left + 64, Top + 132, true);
  PaintGrids(*this);
  // Modality is claimed again with every painting. Draw returns before Paint while the window is
  // hidden, so it does not take modality from the open count question.
  if (qm_MenuHandler)
    qm_MenuHandler->SetModal(true, this);
}

void TXut_FeedStBeastForm::Draw(Tqm_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}
