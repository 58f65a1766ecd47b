// What the crew does with the sailing panel: the eight ship commands, the
// rudder, the gun, the keys, and the requests they send.
#include <cstdlib>
#include <string>

#include "features/sea/drel_allotwork.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/sea_state.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/input.h"
#include "protocol/requests/sailing.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

// Yields 0 when there is no boat manager. Picks compare ship ids with this value, and the requests
// carry it as it is.
uint32_t CommandShipId() { return SeaState::Of(SeaModule::Get()).qm_BoatManager ? SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShipId : 0; }

bool ControlActive() { return SeaState::Of(SeaModule::Get()).qm_BoatManager && SeaState::Of(SeaModule::Get()).qm_BoatManager->ControlActive == 1; }

uint16_t CommandMap() { return qm_SceneCtrl ? qm_SceneCtrl->MapId : 0; }

TDrel_Boat* CommandOwnShip() {
  return SeaState::Of(SeaModule::Get()).qm_BoatManager ? SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShip : nullptr;
}

// The ship under the mouse when the pick cursor clicked.
TDrel_Boat* PickedShip() {
  if (!qm_MenuHandler) return nullptr;
  // The object under the mouse now wins. If that is not a boat, the last hovered one is tried, and
  // the result is null when neither is a boat.
  if (auto* b = dynamic_cast<TDrel_Boat*>(qm_MenuHandler->Hover)) return b;
  return dynamic_cast<TDrel_Boat*>(qm_MenuHandler->LastHover);
}

// Returns -1 for a missing or empty editor, so callers can tell "no value" from a number. Text
// that does not start with a number reads as 0.
int32_t ElevationOf(const Tqm_Editor* e) { return e && !e->Text.empty() ? std::atoi(e->Text.c_str()) : -1; }

void ArmPick(int32_t cursor, Tqm_Cursor::PickMethod handler) {
  if (!qm_Cursor) return;
  qm_Cursor->ChangeCursor(cursor);
  qm_Cursor->SetPickHandler(std::move(handler));
}

}  // namespace

void TDrel_CtrlBoat::CommandPress(int32_t n) {
  if (n < 1 || n > 8) return;
  const bool captain = OwnIsCaptain();
  // Command 7 is let through for everyone because the repair check below goes by the post held,
  // not by rank.
  if (n != 7 && !captain) {
    AddNote("你不是船长，无法使用", 0);
    return;
  }
  switch (n) {
    case 1:
      if (CommandMap() == 9857 && qm_CommandForm && qm_CommandForm->HqWarBlocked) {
        AddNote("海上总坛无法战斗", 0);
      } else if (ShipKind == 7) {
        AddNote("幽灵船不能肉搏", 0);
      } else {
        // The handler looks the panel up again at click time instead of capturing this, because
        // the panel may be gone by then. The other pick handlers do the same.
        ArmPick(1, [](int, uint32_t, int, int) {
          if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat) SeaState::Of(SeaModule::Get()).qm_CtrlBoat->MeleePicked(PickedShip());
        });
      }
      break;
    case 2: {
      const TDrel_Boat* ship = CommandOwnShip();
      // A target of (0, 0) counts as no course set. One nonzero coordinate is enough to allow the
      // anchor command.
      if (ship && (ship->TargetX != 0 || ship->TargetY != 0)) {
        // The flag toggles between 0 and 1 and starts at 1, so the first accepted press makes it 0
        // and sends 2.
        AnchorFlag = static_cast<uint8_t>(1 - AnchorFlag);
        if (qm_MsgSender) SendAnchor(*qm_MsgSender, AnchorFlag == 1 ? 1 : 2);
      } else {
        AddNote("请先点画面，启动行驶方向", 0);
      }
      break;
    }
    case 3:
      // The flag flips at once, without waiting for a reply, and SteeringAllowed reads it. The
      // hint names what the next press will do: after the first press the flag is 0, the hint
      // offers furling and 1 is sent.
      SailsFurled = static_cast<uint8_t>(1 - SailsFurled);
      Buttons[3]->SetHint(SailsFurled ? "扬帆" : "收帆");
      if (qm_MsgSender) SendSails(*qm_MsgSender, SailsFurled ? 2 : 1);
      break;
    case 4: {
      const TDrel_Boat* ship = CommandOwnShip();
      if (ship && ship->VelX != 0 && ship->VelY != 0) {
        AddNote("请先把船停泊", 0);
      } else {
        ArmPick(6, [](int, uint32_t, int, int) {
          if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat) SeaState::Of(SeaModule::Get()).qm_CtrlBoat->AidPicked(PickedShip());
        });
      }
      break;
    }
    case 5: {
      bool crew = false;
      // Slot 1 is not counted, so a ship with nobody in slots 2 to 7 gets the note instead of the
      // allotment window.
      for (size_t i = 2; i <= 7; ++i) crew = crew || Crew[i].Id != 0;
      if (crew) OpenAllotWork(2);
      else AddNote("没有船员可以分配工作", 0);
      break;
    }
    case 6:
      Rowing = static_cast<uint8_t>(1 - Rowing);
      Buttons[6]->SetHint(Rowing ? "无水手划" : "用水手划");
      if (qm_MsgSender) SendRowing(*qm_MsgSender, Rowing ? 1 : 2);
      break;
    case 7:
      if (AtRepair && OwnRepairPost >= 20) {
        // Repair posts start at 20 and rooms at 1, so post 22 gives room 3. The room travels as
        // the dialog's key and comes back to RepairAnswer, which needs no state kept here.
        const uint8_t room = static_cast<uint8_t>(OwnRepairPost - 19);
        AskOkCancel(room, "你现在要修复船只吗？", [](uint8_t answer, int32_t key) {
          const bool yes = answer == 1;
          if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat) SeaState::Of(SeaModule::Get()).qm_CtrlBoat->RepairAnswer(yes, static_cast<uint8_t>(key));
        });
      } else {
        AddNote(captain ? "船内没有修复室或修复室已满" : "你担任的工作不是修复师", 0);
      }
      break;
    case 8:
      if (CommandMap() == 9857) {
        AddNote("特殊场景不能使用此指令", 0);
      } else {
        Tqm_Cursor::LoadNumbered(49, "cursor\\cur54_02.ani");
        ArmPick(49, [](int, uint32_t, int, int) {
          if (!SeaState::Of(SeaModule::Get()).qm_CtrlBoat || !qm_MenuHandler) return;
          // The ship positions that LandPicked compares with are map coordinates, so the scroll
          // origin is added to the mouse position: mouse 300 with origin 2000 gives 2300.
          const int32_t x = qm_MenuHandler->MouseX + (qm_MapCtrl ? qm_MapCtrl->OriginX : 0);
          const int32_t y = qm_MenuHandler->MouseY + (qm_MapCtrl ? qm_MapCtrl->OriginY : 0);
          SeaState::Of(SeaModule::Get()).qm_CtrlBoat->LandPicked(x, y);
        });
      }
      break;
    default:
      break;
  }
}

void TDrel_CtrlBoat::RepairAnswer(bool yes, uint8_t room) {
  if (yes && qm_MsgSender) SendRepairRoom(*qm_MsgSender, CommandShipId(), room);
}

void TDrel_CtrlBoat::MeleePicked(TDrel_Boat* ship) {
  const TDrel_Boat* own = CommandOwnShip();
  if (!ship || !own) return;
  // The range is a square, not a circle: an offset of (100, 100) passes while (101, 0) is refused.
  if (std::abs(ship->X - own->X) > 100 || std::abs(ship->Y - own->Y) > 100) {
    AddNote("船只太远，无法肉搏", 0);
    return;
  }
  // Ships of a kind outside 1 to 6, and the crew's own ship, are dropped without a note.
  if (ship->Kind >= 1 && ship->Kind <= 6 && ship->Id != CommandShipId() && qm_MsgSender)
    SendMeleeTarget(*qm_MsgSender, ship->Id);
}

void TDrel_CtrlBoat::AidPicked(TDrel_Boat* ship) {
  if (!ship || ship->Id == CommandShipId()) return;
  // FindBoat gives a negative index for a ship the manager does not hold. Only a held ship is
  // checked for movement and named in a request.
  const bool held = SeaState::Of(SeaModule::Get()).qm_BoatManager && SeaState::Of(SeaModule::Get()).qm_BoatManager->FindBoat(ship->Id) >= 0;
  if (held && ship->VelX != 0 && ship->VelY != 0) {
    AddNote("对方船要在停泊状态", 0);
    return;
  }
  if (held && qm_MsgSender) SendAidTarget(*qm_MsgSender, ship->Id);
  if (qm_CommandForm) qm_CommandForm->PendingValue = static_cast<int32_t>(ship->Id);
}

void TDrel_CtrlBoat::LandPicked(int32_t x, int32_t y) {
  // Resetting first ends the pick on every path below, including the refusals.
  if (qm_Cursor) qm_Cursor->Reset();
  const TDrel_Boat* own = CommandOwnShip();
  if (!own) return;
  if (std::abs(x - own->X) > 200 || std::abs(y - own->Y) > 200) {
    AddNote("距离太远，无法登陆", 0);
    return;
  }
  // A landing point must be closed to ships yet open on the 16-pixel walking grid, which means
  // shore. For example, x 2300 falls in column 143. Other points are ignored silently.
  if (!MibDraw || !MibDraw->IsSeaCellBlocked(x, y) || MibDraw->IsBlocked(x / 16, y / 16)) return;
  if (qm_MsgSender) SendLanding(*qm_MsgSender, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
  AddNote("登岸后，可利用〔指令〕->〔行动〕->〔出海〕按钮出海", 0);
}

// ---- steering -----------------------------------------------------------------------------------

bool TDrel_CtrlBoat::SteeringAllowed() {
  // Being away from the mast or lacking control is ignored silently; only furled sails produce a
  // note.
  if (!AtMast || !ControlActive()) return false;
  if (SailsFurled) {
    AddNote("现在是收帆状态", 0);
    return false;
  }
  return true;
}

void TDrel_CtrlBoat::TurnLeft() {
  if (!SteeringAllowed()) return;
  // Headings run from 1 to 16 and wrap, so a left turn from 1 gives 16. Nothing is sent until
  // ConfirmCourse; until then the turn is only pending.
  Heading = Heading <= 1 ? 16 : Heading - 1;
  // Heading is what the player dialled, and EffectiveHeading is that value after wind correction.
  // The second is the one ConfirmCourse applies.
  EffectiveHeading = WindCorrectedHeading(Heading);
  CoursePending = 1;
  Activate();
}

void TDrel_CtrlBoat::TurnRight() {
  if (!SteeringAllowed()) return;
  Heading = Heading >= 16 ? 1 : Heading + 1;
  EffectiveHeading = WindCorrectedHeading(Heading);
  CoursePending = 1;
  Activate();
}

void TDrel_CtrlBoat::ConfirmCourse() {
  // The pending test comes first, so confirming with nothing to confirm does not raise the
  // furled-sails note.
  if (!CoursePending || !SteeringAllowed()) return;
  AppliedHeading = EffectiveHeading;
  CoursePending = 0;
  // Blinking stops as soon as CoursePending is 0 and may have stopped on the blink picture, so the
  // normal one is put back.
  CourseButton->Picture = CourseNormalPicture;
  const int32_t i = CrewIndexOf(static_cast<uint32_t>(OwnMan() ? OwnMan()->Id : 0));
  const uint8_t p = i ? Crew[static_cast<size_t>(i)].Post : 0;
  // Three ranges of crew posts fold into small numbers: 1 to 5 stay, 10 to 16 become 1 to 7, and
  // 20 to 26 become 1 to 7. Thus 12 gives 3 and 23 gives 4, while anything else, or a man not
  // found in the crew, gives 0.
  uint8_t post = 0;
  if (p >= 1 && p <= 5) post = p;
  else if (p >= 10 && p <= 16) post = static_cast<uint8_t>(p - 9);
  else if (p >= 20 && p <= 26) post = static_cast<uint8_t>(p - 19);
  if (qm_MsgSender && AppliedHeading >= 1 && AppliedHeading <= 16)
    SendPanelCourse(*qm_MsgSender, CommandShipId(), post, kHeadingAngles[AppliedHeading]);
  Activate();
}

void TDrel_CtrlBoat::CancelCourse() {
  if (!CoursePending || !SteeringAllowed()) return;
  // EffectiveHeading keeps the dropped value, but Paint shows it only while a course is pending,
  // and the next turn recomputes it.
  Heading = AppliedHeading;
  CoursePending = 0;
  CourseButton->Picture = CourseNormalPicture;
  Activate();
}

// ---- the gun --------------------------------------------------------------------------------------

void TDrel_CtrlBoat::AimCannon() {
  if (!AtGun || !ControlActive()) return;
  if (!HasAmmunition) {
    AddNote("弹药用尽了", 0);
    return;
  }
  // Cursor 46 means aiming is already under way. Aiming also needs a reload bar that has finished.
  if ((qm_Cursor && qm_Cursor->CurrentCursor == 46) || !ReloadBar || !ReloadBar->Finished) return;
  // The finished bar is used up here, so another call stops at the null test until a new bar
  // exists.
  delete ReloadBar;
  ReloadBar = nullptr;
  const int32_t e = ElevationOf(ElevationEdit);
  // Elevations outside 15 to 85 fall back to 45, as does an empty field, which reads as -1. The
  // text is then read again so that Elevation matches what the field shows.
  if (e < 15 || e > 85) ElevationEdit->SetText("45");
  Elevation = ElevationOf(ElevationEdit);
  Tqm_Cursor::LoadNumbered(46, "cursor\\cur52_02.ani");
  ArmPick(46, [](int, uint32_t, int, int) {});
}

void TDrel_CtrlBoat::AimedShot(int32_t x, int32_t y) {
  // Cleared before the safe-area test, so a refused shot also frees the gun for FireBroadside and
  // the shell buttons.
  GunBusy = 0;
  // The target point is tested here, whereas FireBroadside tests the position of the ship itself.
  if (Drel_SeaBoat::InSafeArea(CommandMap(), x, y)) {
    AddNote("安全区域不能炮击", 0);
    return;
  }
  if (qm_MsgSender)
    SendAimedShot(*qm_MsgSender, CommandShipId(), static_cast<uint8_t>(OwnGunPost - 9), static_cast<uint16_t>(x),
                  static_cast<uint16_t>(y), static_cast<uint8_t>(Elevation), GunClass);
}

void TDrel_CtrlBoat::FireBroadside() {
  if (!AtGun || !ControlActive() || GunBusy) return;
  if (!HasAmmunition) {
    AddNote("弹药用尽了", 0);
    return;
  }
  const TDrel_Boat* own = CommandOwnShip();
  if (own && Drel_SeaBoat::InSafeArea(CommandMap(), own->X, own->Y)) {
    AddNote("船只在安全区域不能发炮", 0);
    return;
  }
  if (ReloadBar) return;
  ShotGun = 0;
  if (!qm_MsgSender) return;
  if (OwnIsCaptain()) {
    SendBroadside(*qm_MsgSender, CommandShipId(), static_cast<uint8_t>(OwnGunPost - 9), CurrentShell);
    return;
  }
  const int32_t i = CrewIndexOf(static_cast<uint32_t>(OwnMan() ? OwnMan()->Id : 0));
  // Gun posts start at 10, so post 12 is gun 3. A man not in the crew gives -9, and values of 0 or
  // below are not sent.
  ShotGun = static_cast<int8_t>(i ? Crew[static_cast<size_t>(i)].Post - 9 : -9);
  if (ShotGun > 0) SendBroadside(*qm_MsgSender, CommandShipId(), static_cast<uint8_t>(ShotGun), CurrentShell);
}

void TDrel_CtrlBoat::PrevAmmunition() {
  if (!AtGun || GunBusy) return;
  if (!HasAmmunition) {
    AddNote("弹药用尽了", 0);
    return;
  }
  // The stock of shell k sits in Supplies[k + 2]. The search goes down to the nearest shell in
  // stock without wrapping: from 4, with slot 5 empty and slot 4 filled, it lands on 2. If none is
  // found, the selection stays.
  for (int32_t k = CurrentShell - 1; k >= 1; --k) {
    if (Supplies[static_cast<size_t>(k + 2)] != 0) {
      CurrentShell = static_cast<uint8_t>(k);
      break;
    }
  }
  SetAmmunitionIcon();
}

void TDrel_CtrlBoat::NextAmmunition() {
  if (!AtGun || GunBusy) return;
  if (!HasAmmunition) {
    AddNote("弹药用尽了", 0);
    return;
  }
  // The same search upward, ending at shell 6, whose stock is in slot 8.
  for (int32_t k = CurrentShell + 1; k <= 6; ++k) {
    if (Supplies[static_cast<size_t>(k + 2)] != 0) {
      CurrentShell = static_cast<uint8_t>(k);
      break;
    }
  }
  SetAmmunitionIcon();
}

// ---- keys -----------------------------------------------------------------------------------------

void TDrel_CtrlBoat::KeyDown(uint16_t& key, TShiftState) {
  const bool active = qm_MenuHandler && qm_MenuHandler->Active == this;
  if (active && (key == 'A' || key == 'D')) {
    if (key == 'A') Heading = Heading <= 1 ? 16 : Heading - 1;
    else Heading = Heading >= 16 ? 1 : Heading + 1;
    EffectiveHeading = WindCorrectedHeading(Heading);
    CoursePending = 1;
    // Returning here keeps the focus on the panel, so repeated presses go on turning. Falling
    // through would hand the focus to the chat line.
    return;
  }
  // F1 to F6 stand for commands 1 to 6. Commands 7 and 8 have no key here.
  if (key >= platform::VK_F1 && key <= platform::VK_F1 + 5) {
    CommandPress(key - platform::VK_F1 + 1);
    return;
  }
  if (key == platform::VK_RETURN) return ConfirmCourse();
  if (key == platform::VK_SPACE) return AimCannon();
  if (key == 'C') return FireBroadside();
  const int32_t e = ElevationOf(ElevationEdit);
  // An empty field gives -1 and is left alone. W stops at 85 and S at 15.
  if (key == 'W' && e >= 0 && e < 85) ElevationEdit->SetText(std::to_string(e + 1));
  if (key == 'S' && e >= 0 && e > 15) ElevationEdit->SetText(std::to_string(e - 1));
  if ((active || (qm_Role1 && qm_Role1->AutoWork == 2)) && qm_MenuHandler) qm_MenuHandler->SetActive(ChatEditor);
}
