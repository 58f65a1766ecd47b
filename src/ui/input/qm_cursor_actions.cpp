// What the pick cursors do on the map: the left and right press in pick mode,
// the return of a saved pick cursor, and the end, progress and refusal of the
// timed actions that run under a custom cursor.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "features/skills/pelk_highlevelskill.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "gamedata/const_texts.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/game.h"
#include "protocol/requests/group.h"
#include "protocol/requests/stall.h"
#include "scene/qm_scenectrl.h"
#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

struct SafeArea {
  int32_t map, left, top, right, bottom;
};
// The map rectangles in which the ship cannon may not fire (right and bottom
// edges excluded).
constexpr std::array<SafeArea, 5> kSafeAreaRects = {{{9801, 10320, 1776, 10512, 2016},
                                                     {9804, 1200, 4704, 1487, 5072},
                                                     {9812, 10944, 8736, 11088, 9120},
                                                     {9813, 9936, 720, 10176, 912},
                                                     {9823, 11616, 4752, 11808, 5040}}};

const char kPractising[] = "修练中........";

// Progress line 1..6 of a practice; a longer practice than the table covers
// keeps showing the last line.
void ProgressLine(int line) {
  if (line < 1) return;
  const auto& lines = gamedata::PracticeProgressTexts;
  AddNote(std::string(lines[static_cast<size_t>(std::min<int>(line, static_cast<int>(lines.size()))) - 1]), 0);
}

void WithSender(const std::function<void(Tqm_MsgSender&)>& build) {
  if (qm_MsgSender) build(*qm_MsgSender);
}

}  // namespace

bool Tqm_Cursor::InSafeArea(int32_t mapNo, int32_t mapX, int32_t mapY) {
  for (const SafeArea& a : kSafeAreaRects)
    if (a.map == mapNo) return mapX >= a.left && mapX < a.right && mapY >= a.top && mapY < a.bottom;
  return false;
}

void Tqm_Cursor::PickClick(int button, uint32_t shift, int x, int y) {
  if (PickHandler) {
    PickMethod handler = PickHandler;  // the handler may re-arm the pick
    handler(button, shift, x, y);
  }
  SavedCursor = CurrentCursor;
  if (CurrentCursor >= 20 && CurrentCursor <= 22) SavedCursor = 20;
  if (CurrentCursor == 23) SavedCursor = 23;
  const int32_t px = x + (qm_MapCtrl ? qm_MapCtrl->OriginX : 0);
  const int32_t py = y + (qm_MapCtrl ? qm_MapCtrl->OriginY : 0);
  const bool onItemNpc = Hover.npcIsItemNpc != 0;
  const auto selectItemNpc = [this] {
    if (Hover.itemNpcSelect) Hover.itemNpcSelect();
  };
  const auto toArrow = [this] {
    ChangeCursor(0);
    SavedCursor = 0;
  };
  switch (CurrentCursor) {
    case 22:
      if (onItemNpc) {
        selectItemNpc();
        return;
      }
      break;
    case 44: {
      // The firework item kept in the cursor goes off at the click.
      const uint16_t item = UseItemId, value = UseItemValue;
      const uint8_t itemByte = UseItemByte;
      toArrow();
      if (qm_CommandForm) qm_CommandForm->UseFireworkItem(item, value, itemByte);
      break;
    }
    case 46:
      toArrow();
      if (qm_CtrlBoat) qm_CtrlBoat->AimedShot(px, py);
      break;
    case 52: {
      toArrow();
      const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
      const int64_t dx = own ? int64_t{own->GetX()} - px : 0;
      const int64_t dy = own ? int64_t{own->GetY()} - py : 0;
      const auto d = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
      if (d > 100) {
        AddNote("距离太远", 0);
      } else if (onItemNpc && Hover.itemNpcTakeCampfire) {
        Hover.itemNpcTakeCampfire();
      }
      break;
    }
    case 56:
    case 58:
    case 63:
      if (onItemNpc) selectItemNpc();
      if (CurrentCursor == 63) return;
      toArrow();
      break;
    case 57:
      if (static_cast<uint32_t>(qm_NowTime - ThrowTick) > 1000) {
        const std::string payload = PackWord(static_cast<uint16_t>(px)) + PackWord(static_cast<uint16_t>(py));
        WithSender([&](Tqm_MsgSender& s) { SendGameAction(s, 160, payload); });
        toArrow();
        ThrowTick = qm_NowTime;
      }
      break;
    case 59:
    case 102: {
      // A click beside the placed objects builds the own snowman (sand
      // castle) when the own character has none yet.
      const bool snowman = CurrentCursor == 59;
      if (onItemNpc) {
        selectItemNpc();
      } else {
        const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
        const uint8_t kind = snowman ? 4 : 6;
        const bool hasOne = ItemNpcManager && own && ItemNpcManager->FindItemNpc(static_cast<uint32_t>(own->Id), kind) != -1;
        if (!hasOne && qm_CommandForm) {
          if (snowman) qm_CommandForm->PlaceSnowman();
          else qm_CommandForm->PlaceSandCastle();
        }
      }
      toArrow();
      return;
    }
    case 61:
    case 101: {
      // Re-armed with the same handler (and, for 101, the same item).
      const int32_t number = CurrentCursor;
      LoadNumbered(number, number == 61 ? "cursor\\Cur25_02.ani" : "cursor\\Cur24_02.ani");
      ChangeCursor(number);
      SetPickHandler(PickHandler);
      return;
    }
    case 64:
      Reset();
      break;
    case 70:
    case 71:
      toArrow();
      break;
    default:
      break;
  }
  PickTail();
}

void Tqm_Cursor::PickTail() {
  if (CurrentCursor != 22 && CurrentCursor != 63) {
    if (CurrentCursor != 24 && qm_Role1) qm_Role1->WorkKind = 0;
    ChangeCursor(0);
  }
}

void Tqm_Cursor::PickCancel() {
  SavedCursor = CurrentCursor;
  if ((CurrentCursor == 20 || CurrentCursor == 21) && qm_Role1) qm_Role1->WorkKind = 0;
  switch (CurrentCursor) {
    case 44:
    case 64:
    case 101:
      SavedCursor = 0;
      break;
    case 46:
      SavedCursor = 0;
      if (qm_CtrlBoat) qm_CtrlBoat->GunBusy = 0;
      break;
    case 61:
      SavedCursor = 0;
      WithSender([](Tqm_MsgSender& s) { SendMsgA3(s, 11, ""); });
      break;
    default:
      break;
  }
  ChangeCursor(0);
  if (qm_Role1) qm_Role1->WorkKind = 0;
}

void Tqm_Cursor::RestorePickCursor() {
  if (SavedCursor == 0) return;
  ChangeCursor(SavedCursor);
  PickMode = 1;
  if (CurrentCursor != 63 && qm_Role1) qm_Role1->SetWorkTool(qm_Role1->WorkToolId);
}

void Tqm_Cursor::Finish() {
  if (WorkState == 1 || WorkState == 2) return;
  if (CurrentCursor == 48) return;
  if (qm_SceneCtrl) qm_SceneCtrl->Working = 0;
  SetCustomActive(false);
  if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
}

void Tqm_Cursor::UseResult(int code) {
  if (code == 1 && (CurrentCursor == 47 || CurrentCursor == 65 || CurrentCursor == 67)) {
    AddNote("黄金PK时间不能使用", 0);
    ActionDuration = 0;
    PracticeKind = 0;
  } else if (code == 2) {
    AddNote("条件不符，使用失败", 0);
  }
  Finish();
}

void Tqm_Cursor::TimedActionDone() {
  switch (CurrentCursor) {
    case 40: case 41: case 60: case 66: {
      const uint8_t sub = CurrentCursor == 40 ? 11 : CurrentCursor == 41 ? 22 : CurrentCursor == 60 ? 7 : 5;
      WithSender([sub](Tqm_MsgSender& s) { SendMsg94(s, sub, 0, 0, ""); });
      break;
    }
    case 78: {
      const int32_t value = qm_CommandForm ? qm_CommandForm->PendingValue : 0;
      WithSender([value](Tqm_MsgSender& s) { SendMsg94(s, 3, value, 0, ""); });
      if (qm_CommandForm) qm_CommandForm->PendingValue = 0;
      break;
    }
    case 47: case 65: case 67:
      ProgressLine(6);
      WithSender([](Tqm_MsgSender& s) { SendGameAction(s, 6, ""); });
      ActionDuration = 0;
      PracticeKind = 0;
      break;
    case 63:
      // The automatic work on a resource zone: its next step (or its end).
      if (HighLevelSkill && HighLevelSkill->AutoWorkIdle == 0) {
        HighLevelSkill->AutoWorkStep();
        return;
      }
      break;
    case 48:
      if (qm_SceneCtrl) qm_SceneCtrl->Working = 0;
      SetCustomActive(false);
      // The recipe window in automatic mode crafts again (and arms the
      // cursor anew); without it the scene's queue moves on here, and only
      // here (the cursor is 0 afterwards, so the common end would move it on
      // a second time).
      if (ComChooseForm2 && ComChooseForm2->AutoMode) {
        RunAutoCraftRepeat();
        return;
      }
      if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
      return;
    case 45:
    case 0:
      // The practice step ended: the practice window clicks its row again.
      if (CurrentCursor == 45 || CursorMode == 0) {
        Finish();
        if (DrillWugon && !DrillWugon->Idle) DrillWugon->MouseDown(0, DrillWugon->ClickX, DrillWugon->ClickY);
        return;
      }
      break;
    default:
      break;
  }
  Finish();
}

void Tqm_Cursor::TimedActionProgress() {
  if (CurrentCursor != 47 && CurrentCursor != 65 && CurrentCursor != 67) return;
  if (static_cast<uint32_t>(qm_NowTime - ProgressTick) <= 5000) return;
  const int32_t n = ++ActionDuration;
  if (CurrentCursor == 47) {
    if (n % 4 == 0) ProgressLine((n / 4) / 3);
    else AddNote(kPractising, 0);
  } else {
    const int32_t per = CurrentCursor == 65 ? 4 : 3;
    if (n % 12 == 0) ProgressLine((n / 12 + per - 1) / per);
    else AddNote(kPractising, 0);
  }
  ProgressTick = qm_NowTime;
}

bool Tqm_Cursor::RepeatToolUse(bool fromBag) {
  const Tqm_Role* role = qm_Role1;
  const int container = role && UseItemId != 0 ? Tqm_Role::ContainerOfItem(UseItemId) : 0;
  if (container >= 1 && container <= 4) {
    const int used = std::clamp(role->UsedOf(container), 0, Tqm_Role::kContainerSlots);
    for (int i = 0; i < used; ++i) {
      const RoleItemRec& s = role->Slot(container, i);
      if (s.ItemId != UseItemId) continue;
      if (fromBag) SetUseSlot(s.ItemId, s.Word, s.ItemByte);
      return true;
    }
  }
  RepeatUse = 0;
  Reset();
  ShortcutSlot = -1;
  return false;
}
