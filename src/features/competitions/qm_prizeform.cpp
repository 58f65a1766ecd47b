/*
 * Lets the player arrange prize icons and sends the first three as a request. The constructor
 * builds all icons empty and locked, Fill deals a table row out over rank slots and pool,
 * SwapIcons runs at the end of a drag, and Confirm reads the rank slots. The icons themselves hold
 * the state: DragLocked marks an empty place, and there is no separate list of the order.
 */
#include "features/competitions/qm_prizeform.h"

#include "base/qm_frameclock.h"
#include "features/items/items_module.h"
#include "gamedata/contest_tables.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "protocol/requests/contest.h"
#include "ui/qm_noteform.h"

Tqm_PrizeForm::Tqm_PrizeForm() {
  SetBounds(140, 60, 511, 413);
  Picture = WidgetCanvas().FindPicture(IsSimplifiedMode(false) ? "gif001s" : "gif001");
  const auto icon = [this](int32_t x, int32_t y) {
    auto* image = new Tqm_PrizeImage(this);
    image->SetBounds(x, y, 36, 36);
    image->OnEndDrag = &Tqm_PrizeForm::SwapIcons;
    image->Set(0, true);
    return image;
  };
  // The pool is a grid six icons wide with 40 pixels between starts: place 7 has column 1 and row
  // 1 and so stands at 168, 131.
  for (size_t i = 0; i < kPool; ++i)
    Pool[i] = icon(128 + 40 * static_cast<int32_t>(i % 6), 91 + 40 * static_cast<int32_t>(i / 6));
  for (size_t k = 0; k < kRanks; ++k) Ranks[k] = icon(118 + 40 * static_cast<int32_t>(k), 275);
  Thumb = new Tqm_ScrollButton(this);
  Thumb->SetBounds(369, 115, 24, 20);
  Thumb->Picture = WidgetCanvas().FindPicture("scr003");
  Thumb->Orientation = 1;
  // Both ends of the thumb's range are 115, its starting top, which leaves it no room to move.
  Thumb->SetMinPos(115);
  Thumb->SetMaxPos(115);
  NewPictureButton(this, "gif004", 373, 91, 16, 18);
  NewPictureButton(this, "gif005", 373, 192, 16, 18);
  ConfirmButton = NewPictureButton(this, "gif002", 102, 337, 97, 30);
  ConfirmButton->OnMouseDown = [this] { Confirm(); };
  CancelButton = new Tqm_ModalButton(this);
  CancelButton->SetBounds(316, 337, 97, 30);
  CancelButton->Picture = WidgetCanvas().FindPicture("gif003");
}

void Tqm_PrizeForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void Tqm_PrizeForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tqm_PrizeForm::Clear() {
  for (Tqm_PrizeImage* i : Pool) i->Set(0, true);
  for (Tqm_PrizeImage* i : Ranks) i->Set(0, true);
}

// Writes just the places it has an item for and leaves the others as they were, so Clear has to
// run first when old icons must go. A kind outside the table changes nothing.
void Tqm_PrizeForm::Fill(uint16_t count, const std::array<uint16_t, kMaxIds>& ids, uint8_t kind) {
  if (kind < 1 || kind > gamedata::kPrizeKinds) return;
  const auto& row = gamedata::PrizeItemTable[kind - 1u];
  constexpr size_t kUsedEntries = 15;
  // Marks table entries, not item ids, as already placed; the pool loop at the end skips the
  // marked ones and packs the remaining nonzero entries without gaps.
  std::array<bool, kUsedEntries> used{};
  size_t rank = 0;
  if (count == 0) {
    for (; rank < kRanks; ++rank) {
      Ranks[rank]->Set(row[rank], false);
      used[rank] = true;
    }
  } else {
    for (size_t n = 0; n < count && n < kMaxIds && rank < kRanks; ++n) {
      for (size_t e = 0; e < kUsedEntries; ++e) {
        if (row[e] != ids[n]) continue;
        if (!used[e]) {
          Ranks[rank++]->Set(ids[n], false);
          used[e] = true;
        }
        // The first entry with this id settles it. With ids 7, 7, 9 that are all in the row, the
        // second 7 finds its entry used and is dropped, and 9 takes rank slot 1.
        break;
      }
    }
  }
  size_t place = 0;
  for (size_t e = 0; e < kUsedEntries && place < kPool; ++e)
    if (!used[e] && row[e] != 0) Pool[place++]->Set(row[e], false);
}

void Tqm_PrizeForm::SwapIcons(Tqm_GrBasic* dragged, TObject* target) {
  auto* a = dynamic_cast<Tqm_PrizeImage*>(dragged);
  auto* b = dynamic_cast<Tqm_PrizeImage*>(target);
  if (!a || !b || a == b) return;
  std::swap(a->Item, b->Item);
  // The flag must travel with the item: an icon dropped on an empty place leaves an empty, locked
  // place behind, which Confirm then recognises.
  std::swap(a->DragLocked, b->DragLocked);
}

void Tqm_PrizeForm::Confirm() {
  for (const Tqm_PrizeImage* slot : Ranks)
    if (slot->DragLocked) return AddNote("请设定前三顺位奖品", 0);
  if (qm_MsgSender)
    SendPrizeChoice(*qm_MsgSender, static_cast<uint16_t>(Ranks[0]->Item), static_cast<uint16_t>(Ranks[1]->Item),
                    static_cast<uint16_t>(Ranks[2]->Item));
  if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
  else SetVisible(false);
}
