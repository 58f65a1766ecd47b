#include "features/pets/rf_petitemimage.h"

#include "base/qm_frameclock.h"
#include "features/items/qm_iteminfoform.h"
#include "features/pets/rf_petform.h"
#include "features/pets/rf_petstoreform.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

namespace {

constexpr uint32_t kPetCellHoverMs = 400;

}  // namespace

Trf_PetItemImage::Trf_PetItemImage(Tqm_GrBasic* parent, uint8_t viewKind, int32_t column, int32_t row)
    : Tqm_HoverSlot(parent), Column(column), Row(row), ShowKind(viewKind), ActKind(viewKind) {
  SetVisible(true);
  Enabled = true;
}

int32_t Trf_PetItemImage::ListIndex() const {
  switch (ShowKind) {
    case kShopView:
      return PetStoreForm ? (PetStoreForm->TopRow + Row) * Trf_PetStoreForm::kColumns + Column : -1;
    case kFeedView:
      return PetForm ? (PetForm->TopRow + Row) * Trf_PetForm::kColumns + Column : -1;
    default:
      return -1;
  }
}

Trf_PetItemImage::Entry Trf_PetItemImage::ShownEntry() const {
  const int32_t i = ListIndex();
  if (i < 0) return {};
  if (ShowKind == kShopView) {
    if (!PetStore || i >= PetStore->Count) return {};
    const PetStoreOffer& o = PetStore->Offers[static_cast<size_t>(i)];
    return {o.ItemId, o.Word, o.Byte, o.Price};
  }
  if (ShowKind == kFeedView) {
    if (!PetForm || i >= PetForm->FeedCount) return {};
    const PetItemRec& e = PetForm->FeedList[static_cast<size_t>(i)];
    return {e.ItemId, e.Word, e.Byte, e.Value};
  }
  return {};
}

void Trf_PetItemImage::Paint() {
  if (Dragging) return;
  const TPoint o = ParentOrigin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  const Entry e = ShownEntry();
  ShownWord = e.Word;
  ShownValue = e.Value;
  if (e.ItemId == 0) {
    Hovering = 0;
    return;
  }
  WidgetCanvas().DrawItem(x, y, e.ItemId, true);
  if (Hovering && qm_NowTime - HoverSince > kPetCellHoverMs) {
    Hovering = 0;
    BuildItemInfo(ItemInfoForm, e.ItemId, e.Word, ShowKind == kShopView ? 0 : e.Byte, x, y,
                  static_cast<int32_t>(e.Value));
  }
}

void Trf_PetItemImage::MouseDown(TShiftState, int32_t, int32_t) {
  if (ActKind != kShopView) return;
  const int32_t i = ListIndex();
  if (PetStoreForm && i >= 0) PetStoreForm->SelectOffer(i);
}

void Trf_PetItemImage::RightMouseDown(TShiftState, int32_t, int32_t) {
  if (ActKind == kFeedView && PetForm) PetForm->UseItem(ListIndex());
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
}
