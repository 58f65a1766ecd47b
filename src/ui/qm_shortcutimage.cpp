/*
 * Ties each slot widget to the entry of the same index in the own role's Shortcuts, which is read
 * anew at each use. A double click stores the item and its largest count on the control panel,
 * then asks for a number; the answer arrives later in ShortcutQuantityAnswer, which works from
 * those stored values. A drag ends in MouseUp, which reports to OnDrop.
 */
#include "ui/qm_shortcutimage.h"

#include <algorithm>
#include <string>

#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_textinputform.h"
#include "ui/registries.h"
#include "world/qm_role.h"

bool ShortcutIndexValid(int index) { return index >= 0 && index < Tqm_Role::kShortcutEntries; }

namespace {

// Without a role, or with an index out of range, this gives a default entry, so callers need no
// check of their own.
ShortcutEntry EntryOfSlot(int32_t index) {
  if (!qm_Role1 || !ShortcutIndexValid(index)) return {};
  return qm_Role1->Shortcuts[static_cast<size_t>(index)];
}

}  // namespace

bool ShortcutPromptBlockedOnMap(uint16_t map) {
  return map == 1741 || map == 1742 || map == 1743 || map == 1750 || map == 1751 || map == 6457;
}

void Tqm_ShortCutImage::Paint() {
  const TPoint o = ParentOrigin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  const ShortcutEntry e = EntryOfSlot(Index);
  // Locked first and released only when the entry holds an item, so an empty slot stays locked.
  DragLocked = 1;
  if (e.ItemId != 0) {
    // During a drag the icon is handed to the window manager instead of being drawn in the slot.
    if (Dragging) {
      if (qm_MenuHandler) qm_MenuHandler->DragItem = e.ItemId;
    } else {
      WidgetCanvas().DrawItem(x, y, e.ItemId, true);
    }
    DragLocked = 0;
  }
  Picture = e.ItemId;
  AskForDescription(e.ItemId, e.Word, e.ItemByte, x, y);
}

void Tqm_ShortCutImage::DblClick() {
  Tqm_ControlForm* panel = qm_ControlForm;
  if (!panel || !qm_Role1) return;
  if (qm_SceneCtrl && ShortcutPromptBlockedOnMap(qm_SceneCtrl->MapId)) return;
  if (panel->Hooks.SharkRaceShown && panel->Hooks.SharkRaceShown()) return;
  const ShortcutEntry e = EntryOfSlot(Index);
  panel->PendingShortcutItem = e.ItemId;
  ui_registry::SetPendingItem(e.ItemId, e.Word, e.ItemByte);
  // Items of group 1 are counted only where id, word and byte all match; others are counted by id
  // alone.
  const int32_t most = gamedata::ItemIdGroupA(e.ItemId) == 1
                           ? qm_Role1->CountShortcutItemsExact(e.ItemId, e.Word, e.ItemByte)
                           : qm_Role1->CountShortcutItems(e.ItemId);
  // The field has 16 bits: without the clamp a count of 70000 would wrap to 4464 instead of
  // stopping at 65535.
  panel->PendingShortcutMax = static_cast<uint16_t>(std::clamp<int32_t>(most, 0, 0xFFFF));
  const std::string name = gamedata::ItemRecordOfId(e.ItemId).Name();
  AskText("请输入要放置「" + name + "」的物品到装备栏的数量" + "(1.." + std::to_string(most) + ")", 0,
          [panel](bool ok, int32_t n) { panel->ShortcutQuantityAnswer(ok, n); });
  if (qm_MenuHandler && TextInputForm) qm_MenuHandler->SetActive(TextInputForm->Editor);
}

void Tqm_ShortCutImage::MouseUp(TShiftState shift, int32_t x, int32_t y) {
  // The drag flag and the hover target are read before the base handler runs, since it may change
  // them.
  const bool wasDragging = Dragging != 0;
  TObject* under = qm_MenuHandler ? qm_MenuHandler->Hover : nullptr;
  Tqm_Image::MouseUp(shift, x, y);
  if (wasDragging && OnDrop) OnDrop(*this, under);
}

void Tqm_ShortCutImage::RightMouseDown(TShiftState, int32_t x, int32_t y) { UseShortcut(1, x, y); }

void Tqm_ShortCutImage::UseShortcut(int32_t, int32_t, int32_t) { ui_registry::RunShortcutUse(Index); }

void Tqm_ControlForm::ShortcutQuantityAnswer(bool accepted, int32_t n) {
  if (!accepted || n < 1 || !qm_Role1) return;
  // The typed number is not trusted to be in range: with a stored maximum of 3, an answer of 10
  // clears 3.
  qm_Role1->ClearItemFromShortcutPages(PendingShortcutItem, std::min<int32_t>(n, PendingShortcutMax));
}
