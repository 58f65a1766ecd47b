// What the pick cursors do on the map: the left and right press in pick mode,
// the return of a saved pick cursor, and the end, progress and refusal of the
// timed actions that run under a custom cursor. The actions of the features'
// cursors are theirs (Tqm_InputRegistry::CursorActions).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/game.h"
#include "protocol/requests/group.h"
#include "protocol/requests/stall.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "ui/input/qm_inputrouter.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

// Turns a mouse press in pick mode, or the end of a timed action, into game requests, with the
// current cursor number choosing the action. A press runs the stored pick handler first, then the
// switch on the cursor; paths that do not return early pass through PickTail, which normally puts
// the arrow back. SavedCursor carries the interrupted pick to RestorePickCursor, and 0 there means
// nothing to resume. UseResult and TimedActionDone lead to FinishCursorAction, which either asks
// WorkRound for another round or closes the custom cursor and lets the scene go on.
const char kPractising[] = "修练中........";

// Progress line 1..6 of a practice; a longer practice than the table covers
// keeps showing the last line.
void ProgressLine(int line) {
  if (line < 1) return;
  const auto& lines = gamedata::PracticeProgressTexts;
  AddNote(std::string(lines[static_cast<size_t>(std::min<int>(line, static_cast<int>(lines.size()))) - 1]), 0);
}

// The builder runs before this returns, so lambdas may capture locals by reference. Without a
// sender nothing is sent, but the caller's own state changes still happen.
void WithSender(const std::function<void(Tqm_MsgSender&)>& build) {
  if (qm_MsgSender) build(*qm_MsgSender);
}

}  // namespace

void Tqm_InputRouter::PickClick(Tqm_Cursor& c, int button, uint32_t shift, int x, int y) {
  if (c.PickHandler) {
    Tqm_Cursor::PickMethod handler = c.PickHandler;  // the handler may re-arm the pick
    handler(button, shift, x, y);
  }
  // Read after the handler has run, so a cursor changed by the handler is the one saved here and
  // acted on below.
  c.SavedCursor = c.CurrentCursor;
  // 21 and 22 are saved as 20, so a press during running work (22) resumes as the work pick, for
  // which RestorePickCursor raises WorkPickFlag.
  if (c.CurrentCursor >= 20 && c.CurrentCursor <= 22) c.SavedCursor = 20;
  if (c.CurrentCursor == 23) c.SavedCursor = 23;
  const int32_t px = x + (qm_MapCtrl ? qm_MapCtrl->OriginX : 0);
  const int32_t py = y + (qm_MapCtrl ? qm_MapCtrl->OriginY : 0);
  const bool onItemNpc = c.Hover.npcIsItemNpc != 0;
  const auto selectItemNpc = [&c] {
    if (c.Hover.itemNpcSelect) c.Hover.itemNpcSelect();
  };
  // Clearing SavedCursor as well makes the pick final: RestorePickCursor then finds nothing to
  // bring back.
  const auto toArrow = [&c] {
    c.ChangeCursor(0);
    c.SavedCursor = 0;
  };
  switch (c.CurrentCursor) {
    case 22:
      if (onItemNpc) {
        selectItemNpc();
        return;
      }
      break;
    case 44: {
      // The firework item kept in the cursor goes off at the click.
      const uint16_t item = c.UseItemId, value = c.UseItemValue;
      const uint8_t itemByte = c.UseItemByte;
      toArrow();
      if (qm_CommandForm) qm_CommandForm->UseFireworkItem(item, value, itemByte);
      break;
    }
    case 52: {
      toArrow();
      const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
      // The differences are 64 bits wide so that their squares do not overflow. The root is cut to
      // a whole number before the test: 71 by 71 gives 100.4, becomes 100 and is still in reach.
      // Without an own character the distance counts as 0.
      const int64_t dx = own ? int64_t{own->GetX()} - px : 0;
      const int64_t dy = own ? int64_t{own->GetY()} - py : 0;
      const auto d = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
      if (d > 100) {
        AddNote("距离太远", 0);
      } else if (onItemNpc && c.Hover.itemNpcTakeCampfire) {
        c.Hover.itemNpcTakeCampfire();
      }
      break;
    }
    case 56:
    case 58:
    case 63:
      if (onItemNpc) selectItemNpc();
      if (c.CurrentCursor == 63) return;
      toArrow();
      break;
    case 57:
      // The unsigned difference stays right when the tick counter wraps. A press within 1000 ticks
      // of the last throw sends nothing and leaves 57 in SavedCursor, so that pick can still be
      // restored.
      if (static_cast<uint32_t>(qm_NowTime - c.ThrowTick) > 1000) {
        const std::string payload = PackWord(static_cast<uint16_t>(px)) + PackWord(static_cast<uint16_t>(py));
        WithSender([&](Tqm_MsgSender& s) { SendGameAction(s, 160, payload); });
        toArrow();
        c.ThrowTick = qm_NowTime;
      }
      break;
    case 61:
    case 101: {
      // Re-armed with the same handler (and, for 101, the same item).
      const int32_t number = c.CurrentCursor;
      Tqm_Cursor::LoadNumbered(number, number == 61 ? "cursor\\Cur25_02.ani" : "cursor\\Cur24_02.ani");
      c.ChangeCursor(number);
      c.SetPickHandler(c.PickHandler);
      return;
    }
    case 64:
      c.Reset();
      break;
    case 70:
    case 71: {
      // The item in hand is used on another character and leaves the bag.
      const int32_t number = c.CurrentCursor;
      toArrow();
      const Tqm_Man* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
      // Empty ground, a hovered object that is no character, or the own character uses up the pick
      // but not the item; PickTail shows its bar entry again.
      if (!man || man == OwnMan()) break;
      const uint8_t value = gamedata::ItemRecordOfId(c.UseItemId).U8(173);
      WithSender([&](Tqm_MsgSender& s) {
        SendItemOnMan(s, number == 70 ? 11 : 18, value, static_cast<uint32_t>(man->Id));
      });
      if (qm_Role1) {
        qm_Role1->ClearShortcut(c.ShortcutSlot);
        qm_Role1->RemoveItem(c.UseItemId, 0, value, 0);
      }
      // PickTail is skipped because its refresh is meant for an item still held, and this slot has
      // just been cleared.
      return;
    }
    // A Pick that returns true ends the press and leaves the cursor as the feature set it; false,
    // or no Pick, goes on to PickTail.
    default:
      // The features' cursors (the ship cannon, the snowman and sand castle).
      if (const TCursorAction* action = Registry.CursorActions.Find(c.CurrentCursor);
          action && action->Pick && action->Pick(c, px, py))
        return;
      break;
  }
  PickTail(c);
}

// Cursors 22 and 63 survive the press, and 24 keeps the role's WorkKind. Both tests must come
// before ChangeCursor(0), which replaces the number they read.
void Tqm_InputRouter::PickTail(Tqm_Cursor& c) {
  if (c.CurrentCursor != 22 && c.CurrentCursor != 63) {
    if (c.CurrentCursor != 24 && qm_Role1) qm_Role1->WorkKind = 0;
    c.ChangeCursor(0);
    // The bar entry of the picked item shows it again.
    if (qm_Role1) qm_Role1->RefreshShortcut(c.ShortcutSlot);
  }
  // While a choice is pending the pick must not come back, whatever the press saved.
  if (Registry.PendingChoices.First()) c.SavedCursor = 0;
}

void Tqm_InputRouter::PickCancel(Tqm_Cursor& c) {
  // Saved as it is, without the folding to 20 that PickClick does. The cases below zero it for
  // picks that a cancel ends for good; the others stay restorable.
  c.SavedCursor = c.CurrentCursor;
  if (qm_Role1) qm_Role1->RefreshShortcut(c.ShortcutSlot);
  // The work tool or the crafting item of the pick is free again.
  if (qm_Role1 && (c.CurrentCursor == 20 || c.CurrentCursor == 21)) qm_Role1->ReleaseWorkTool();
  if (qm_Role1 && (c.CurrentCursor == 23 || c.CurrentCursor == 24)) qm_Role1->ReleaseComposeItem();
  switch (c.CurrentCursor) {
    case 44:
      // The firework goes off where the own character stands.
      c.SavedCursor = 0;
      if (qm_CommandForm) qm_CommandForm->UseFireworkItem(c.UseItemId, c.UseItemValue, c.UseItemByte);
      break;
    case 64:
      // The decorations no longer answer the child's work pick.
      c.SavedCursor = 0;
      if (MibDraw) MibDraw->ChildPickFlag = 0;
      break;
    case 101:
      c.SavedCursor = 0;
      break;
    case 61:
      c.SavedCursor = 0;
      WithSender([](Tqm_MsgSender& s) { SendCoupleRequest(s, 11, ""); });
      break;
    default:
      // Unlike Pick, Cancel cannot stop the common ending: the arrow and the WorkKind reset below
      // follow in every case.
      if (const TCursorAction* action = Registry.CursorActions.Find(c.CurrentCursor); action && action->Cancel)
        action->Cancel(c);
      break;
  }
  c.ChangeCursor(0);
  if (qm_Role1) qm_Role1->WorkKind = 0;
  if (Registry.PendingChoices.First()) c.SavedCursor = 0;
}

// SavedCursor is not cleared here, and the pick handler is left untouched, so the stored one
// answers the next press.
void Tqm_InputRouter::RestorePickCursor(Tqm_Cursor& c) {
  if (c.SavedCursor == 0) return;
  c.ChangeCursor(c.SavedCursor);
  c.PickMode = 1;
  // The picked item is in the hand again.
  if (qm_Role1) qm_Role1->HideShortcutWhilePicked(c.ShortcutSlot);
  if (c.CurrentCursor == 20 && MibDraw) MibDraw->WorkPickFlag = 1;
  if (c.CurrentCursor != 63 && qm_Role1) qm_Role1->SetWorkTool(qm_Role1->WorkToolId);
}

// Opens a work session (start) or continues it with another round. True means order 1 or 2 went
// out; a refusal sends order 3, tells the reason and resets the cursor, while a missing role just
// returns false.
bool WorkRound(Tqm_Cursor& c, bool start) {
  if (qm_SceneCtrl) qm_SceneCtrl->WorkStart = qm_NowTime;
  Tqm_Role* role = qm_Role1;
  const auto stop = [&c, role](const char* line) {
    if (role) role->SendWorkOrder(3);
    AddNote(line, 0);
    c.WorkState = 0;
    if (role) role->WorkKind = 0;
    c.Reset();
    return false;
  };
  if (!role) return false;
  if (!role->HasWorkEnergy()) return stop("(精力不足)无法工作");
  uint16_t word = 0;
  uint8_t itemByte = 0;
  const bool carried = role->FindToolItem(static_cast<uint16_t>(role->FWorkToolId), word, itemByte);
  // Only the cursor's WorkKind 4 may go on without the tool in the bag; the role then keeps the
  // tool word and byte it already had.
  if (!carried && c.WorkKind != 4) return stop("取消做技能");
  if (carried) {
    role->FWorkToolWord = word;
    role->FWorkToolByte = itemByte;
  }
  if (!start) {
    role->SendWorkOrder(2);
    return true;
  }
  role->SendWorkOrder(1);
  if (qm_SceneCtrl) {
    qm_SceneCtrl->Working = 1;
    qm_SceneCtrl->WorkStart = qm_NowTime;
  }
  c.ChangeCursor(22);
  c.WorkState = 1;
  return true;
}

// WorkState decides: 2 asks for another round, 1 leaves the running work alone, and anything else
// closes the action, except under cursor 48.
void FinishCursorAction(Tqm_Cursor& c) {
  if (c.WorkState == 2) {
    WorkRound(c, false);
    return;
  }
  if (c.WorkState == 1) return;
  if (c.CurrentCursor == 48) return;
  if (qm_SceneCtrl) qm_SceneCtrl->Working = 0;
  c.SetCustomActive(false);
  // Comes last, so that whatever the next action sets is not wiped by the clearing above.
  if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
}

// Code 1 matters only to the practice cursors, code 2 to any cursor; other codes just finish the
// action.
void Tqm_InputRouter::UseResult(Tqm_Cursor& c, int code) {
  if (code == 1 && (c.CurrentCursor == 47 || c.CurrentCursor == 65 || c.CurrentCursor == 67)) {
    AddNote("黄金PK时间不能使用", 0);
    c.ActionDuration = 0;
    c.PracticeKind = 0;
  } else if (code == 2) {
    AddNote("条件不符，使用失败", 0);
  }
  FinishCursorAction(c);
}

void Tqm_InputRouter::TimedActionDone(Tqm_Cursor& c) {
  switch (c.CurrentCursor) {
    case 40: case 41: case 60: case 66: {
      const uint8_t sub = c.CurrentCursor == 40 ? 11 : c.CurrentCursor == 41 ? 22 : c.CurrentCursor == 60 ? 7 : 5;
      WithSender([sub](Tqm_MsgSender& s) { SendActivityRequest(s, sub, 0, 0, ""); });
      break;
    }
    case 78: {
      const int32_t value = qm_CommandForm ? qm_CommandForm->PendingValue : 0;
      WithSender([value](Tqm_MsgSender& s) { SendActivityRequest(s, 3, value, 0, ""); });
      // Cleared once sent, so a later action cannot send the same value again.
      if (qm_CommandForm) qm_CommandForm->PendingValue = 0;
      break;
    }
    case 47: case 65: case 67:
      // The closing line is shown however many steps were counted, and the counters go back to 0
      // for the next practice.
      ProgressLine(6);
      WithSender([](Tqm_MsgSender& s) { SendGameAction(s, 6, ""); });
      c.ActionDuration = 0;
      c.PracticeKind = 0;
      break;
    // A TimedDone that returns true takes over the ending too, so FinishCursorAction is not
    // called.
    default:
      // The features' timed actions (resource work, crafting, practice).
      if (const TCursorAction* action = Registry.CursorActions.Find(c.CurrentCursor);
          action && action->TimedDone && action->TimedDone(c))
        return;
      break;
  }
  FinishCursorAction(c);
}

void Tqm_InputRouter::TimedActionProgress(Tqm_Cursor& c) {
  if (c.CurrentCursor != 47 && c.CurrentCursor != 65 && c.CurrentCursor != 67) return;
  // One step per call at most: a call 12000 ticks late still counts one, and the next wait starts
  // from that call.
  if (static_cast<uint32_t>(qm_NowTime - c.ProgressTick) <= 5000) return;
  const int32_t n = ++c.ActionDuration;
  if (c.CurrentCursor == 47) {
    if (n % 4 == 0) ProgressLine((n / 4) / 3);
    else AddNote(kPractising, 0);
  } else {
    const int32_t per = c.CurrentCursor == 65 ? 4 : 3;
    if (n % 12 == 0) ProgressLine((n / 12 + per - 1) / per);
    else AddNote(kPractising, 0);
  }
  c.ProgressTick = qm_NowTime;
}

bool Tqm_InputRouter::RepeatToolUse(Tqm_Cursor& c, bool fromBag) {
  const Tqm_Role* role = qm_Role1;
  // Container 0 stands for no role or no item and fails the range test, which is why role needs no
  // further check inside it.
  const int container = role && c.UseItemId != 0 ? Tqm_Role::ContainerOfItem(c.UseItemId) : 0;
  if (container >= 1 && container <= 4) {
    const int used = std::clamp(role->UsedOf(container), 0, Tqm_Role::kContainerSlots);
    for (int i = 0; i < used; ++i) {
      const RoleItemRec& s = role->Slot(container, i);
      if (s.ItemId != c.UseItemId) continue;
      // The first slot with the same item id serves, and its word and byte may differ from those
      // of the piece used before, so they are loaded anew.
      if (fromBag) c.SetUseSlot(s.ItemId, s.Word, s.ItemByte);
      return true;
    }
  }
  // Nothing left to repeat with: the repetition ends and the cursor lets go of its shortcut slot.
  c.RepeatUse = 0;
  c.Reset();
  c.ShortcutSlot = -1;
  return false;
}
