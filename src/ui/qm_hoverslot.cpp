/*
 * Times the mouse's rest on a slot: MouseEnter notes the start, AskForDescription checks it on
 * painting, and MouseLeave ends it and clears the pop-up.
 */
#include "ui/qm_hoverslot.h"

#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "ui/registries.h"

namespace {

constexpr uint32_t kHoverSlotDelayMs = 400;

}  // namespace

void Tqm_HoverSlot::MouseEnter() {
  if (Hovering) return;
  HoverSince = qm_NowTime;
  Hovering = 1;
}

void Tqm_HoverSlot::MouseLeave() {
  Hovering = 0;
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void Tqm_HoverSlot::AskForDescription(uint16_t id, uint16_t word, uint8_t itemByte, int32_t x, int32_t y) {
  if (DragLocked || !Hovering || qm_NowTime - HoverSince <= kHoverSlotDelayMs) return;
  // Keeps later paints from asking again until MouseEnter starts a new wait.
  Hovering = 0;
  ui_registry::ShowItemDescription(id, word, itemByte, x, y);
}
