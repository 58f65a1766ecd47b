// The mouse entries of the window manager. A press passes, in this order, the
// stage (news pages), the running mini game, the open pop-ups, the modal
// window, the second widget set, the cursor's custom and pick modes, the
// windows that keep the mouse to themselves, the work cursor, the windows, and
// last the map: the object under the mouse or the ground.
#include <string>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "graphics/kits/b_combobox.h"
#include "features/amusement/drel_guesslight.h"
#include "features/amusement/pya_mapform.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_npcmodule.h"
#include "features/building/mib_work.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kdraw.h"
#include "features/building/zor_npcmodule.h"
#include "features/competitions/zor_famousfight.h"
#include "features/competitions/zor_showmap.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/competitions/zor_wcgselparty.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/npctalk/drel_form.h"
#include "features/map/mib_mapform.h"
#include "features/org/drel_textinputform.h"
#include "features/pets/qm_horsenameform.h"
#include "features/sea/drel_allotwork.h"
#include "features/sea/drel_boat.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_cart.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/pelk_seazoneequ.h"
#include "features/sea/sea_build.h"
#include "features/sea/xut_seazoneedit.h"
#include "features/services/pelk_goldstoveform.h"
#include "features/skills/drel_buildlight.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/drel_itemnpc.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_wishlight.h"
#include "features/skills/zor_kfdemo.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_popform.h"
#include "graphics/widgets/qo_handle.h"
#include "features/npctalk/qo_menu.h"
#include "platform/clipboard.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/home.h"
#include "protocol/requests/sea.h"
#include "protocol/requests/stall.h"
#include "protocol/requests/travel.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_artscreen.h"
#include "protocol/qm_comm.h"
#include "base/qm_frameclock.h"
#include "shell/qm_stagectrl.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_messageform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_selecttalkerform.h"
#include "ui/qm_textinputform.h"
#include "world/drel_childman.h"
#include "world/drel_childmanager.h"
#include "world/qm_body.h"
#include "world/qm_car.h"
#include "world/qm_grounditem.h"
#include "world/qm_horse.h"
#include "world/qm_manmanager.h"
#include "world/qm_manwalk.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"
#include "world/rf_pet.h"

using platform::mbLeft;
using platform::mbMiddle;
using platform::mbRight;

namespace {

// A press on a map object of class T selects it; true when the object is one.
template <class T, class Object>
bool SelectAs(Object* hover) {
  // A null hover or an object of another class casts to null, so the result is false and a caller
  // can chain several types with "||" until one matches.
  auto* object = dynamic_cast<T*>(hover);
  if (object) object->Select();
  return object != nullptr;
}

// Map objects are not widgets: AsWidget gives null for them and the answer is false. After a true
// result, AsWidget(object) is therefore known to be non-null, which DblClick relies on. The
// const_cast is needed only because AsWidget takes a non-const pointer.
bool Inside(const Tqm_GrBasic* root, const TObject* object) {
  const Tqm_GrBasic* w = AsWidget(const_cast<TObject*>(object));
  return root && w && root->Contains(w);
}

// Only the widget's own Visible flag counts here; the state of its parents is not looked at. A
// null form counts as not shown.
bool Shown(const Tqm_GrBasic* w) { return w && w->Visible; }

// The window of class T that holds the object (the object itself included).
template <class T>
T* WindowOf(TObject* object) {
  // Climbs the Parent chain and stops at the first match, so with nested windows of the same class
  // the innermost one is returned. An object that is no widget ends the loop at once.
  for (Tqm_GrBasic* w = AsWidget(object); w; w = w->Parent)
    if (auto* t = dynamic_cast<T*>(w)) return t;
  return nullptr;
}

// Without a scene controller the kind reads as 0, the same as the ordinary map. Code that goes on
// to call the controller must therefore test the pointer itself as well.
uint8_t SceneKindOrZero() { return qm_SceneCtrl ? qm_SceneCtrl->SceneKind : 0; }

int16_t Faint() { return qm_Role1 ? qm_Role1->FaintCount : 0; }

// With no controller the scene counts as quiet; otherwise both wait flags must be clear before an
// NPC or a horse reacts.
bool SceneQuiet() { return !qm_SceneCtrl || (!qm_SceneCtrl->SceneWait && !qm_SceneCtrl->EventWaiting); }

// The scenes on which a press keeps resource work of kind 1..4 running.
bool WorkZoneHolds(int32_t kind, uint16_t scene) {
  // Row kind - 1 lists the scenes for that kind of work. For kind 2 and scene 45018 the second row
  // is searched and gives true; scene 45010 stands only in the first row, so with kind 2 it gives
  // false.
  static const std::initializer_list<uint16_t> kZones[4] = {
      {45010, 45023, 45035, 45039, 45403, 45423},
      {45001, 45002, 45018, 45033, 45037, 45405, 45425},
      {45007, 45021, 45034, 45038, 45401, 45421},
      {45014, 45026, 45214, 45269, 45321, 45036, 45040, 45408, 45428}};
  // This check must come before the table access, because kind - 1 is used as the index without
  // any other bound.
  if (kind < 1 || kind > 4) return false;
  for (uint16_t s : kZones[kind - 1])
    if (s == scene) return true;
  return false;
}

// The map-click refusals in the message log.
void Refuse(const char* text) { AddNote(text, 0); }

}  // namespace

// ---- the helpers of the press --------------------------------------------------

bool Tqm_MenuHandler::CursorModeClick(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  // True means that the press was used up. A false result matters to the callers for cursors 45
  // and 48: they then reset the state of their own window.
  Tqm_Cursor* c = qm_Cursor;
  // A timed action holds the mouse: a waiting yes/no question is answered no.
  if (c && c->Locked) {
    // The answer is given by pressing the form's own cancel button, so the usual cancel path runs.
    // Only one question is answered per press, and qm_OKCancelForm goes first. With no question
    // open the press is simply swallowed.
    if (Shown(qm_OKCancelForm)) qm_OKCancelForm->CancelButton->MouseDown(0, 0, 0);
    else if (Shown(DrelOKCancelForm)) DrelOKCancelForm->CancelButton->MouseDown(0, 0, 0);
    return true;
  }
  Tqm_GrBasic* hover = AsWidget(Hover);
  // Buttons of the control form and of a talker form keep working during a custom mode. The mouse
  // button is not tested here, so a right press triggers them too.
  if (hover && dynamic_cast<Tqm_Button*>(hover) && hover->Parent &&
      (hover->Parent == qm_ControlForm || dynamic_cast<Tqm_SelectTalkerForm*>(hover->Parent))) {
    hover->MouseDown(shift, x, y);
    return true;
  }
  // On the note form a left press acts as a double click. A middle press does nothing there, yet
  // it is still used up.
  if (qm_NoteForm && Hover == qm_NoteForm) {
    if (button == mbLeft) qm_NoteForm->DblClick();
    else if (button == mbRight) qm_NoteForm->RightMouseDown(shift, x, y);
    return true;
  }
  // While the stove form exists, a press that gets here clears the pending item and resets the
  // cursor. The server is told of an interruption only when the cursor is 89, so that number has
  // to be read before ChangeCursor(0) below overwrites it.
  if (GoldStoveForm) {
    if (c && c->CurrentCursor == 89) {
      // The porter is cancelled before the combining is reported as interrupted, and the flag is
      // cleared so that the next press does not send the cancel again.
      if (HighLevelSkill && HighLevelSkill->PorterFlag) {
        if (qm_MsgSender) SendCancelPorter(*qm_MsgSender);
        HighLevelSkill->PorterFlag = 0;
      }
      if (qm_MsgSender) SendCombineInterrupted(*qm_MsgSender);
      AddNote("合成中断", 0);
    }
    GoldStoveForm->PendingItem = 0;
    if (HighLevelSkill) HighLevelSkill->ComposeValue = 0;
    if (c) {
      c->ChangeCursor(0);
      c->SetCustomActive(false);
    }
    return true;
  }
  // The two action values are cleared whatever the cursor is, but the press is used up only for
  // cursor 88. With any other cursor the result is false and the caller does its own reset.
  if (HighLevelSkill) {
    HighLevelSkill->ActionValue = 0;
    HighLevelSkill->Running = 0;
    if (c && c->CurrentCursor == 88) {
      c->ChangeCursor(0);
      c->SetCustomActive(false);
      return true;
    }
    return false;
  }
  return false;
}

// Handles a press while a lookup pop-up is open. The arrows and the thumb keep the list open; a
// press anywhere else closes it. A Popup that is not a TDrel_PopForm has no such controls and
// therefore closes on every press.
void Tqm_MenuHandler::LookupPopupClick(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  auto* pop = dynamic_cast<TDrel_PopForm*>(Popup);
  Tqm_GrBasic* hover = AsWidget(Hover);
  const bool onControl =
      pop && hover && (hover == pop->UpButton || hover == pop->DownButton || hover == pop->Thumb);
  if (!onControl) {
    Tqm_GrBasic* p = Popup;
    if (p) {
      p->SetVisible(false);
      RemoveRestoreForm(p);
      if (Hover == p && button == mbLeft) p->MouseDown(shift, x, y);
    }
    Popup = nullptr;
    return;
  }
  // Only the thumb becomes the active widget. Together with bit 1 of MouseFlags, set on the next
  // line, this makes MouseMove send the following moves to it, which is how it is dragged.
  if (hover == pop->Thumb) SetActive(hover);
  MouseFlags |= 3;
  if (Active) hover->MouseDown(shift, x, y);
}

// Closes an open pop-up first. A press on the pop-up itself ends there, and only a left one
// reaches it; a press elsewhere closes it and still goes on to the widget under the mouse.
void Tqm_MenuHandler::WidgetMouseDown(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (Popup) {
    Tqm_GrBasic* pop = Popup;
    pop->SetVisible(false);
    RemoveRestoreForm(pop);
    Popup = nullptr;
    if (Hover == pop) {
      if (button == mbLeft) pop->MouseDown(shift, x, y);
      return;
    }
  }
  // Bit 4 stands for a right press that has not been released. Left presses are ignored until
  // MouseUp clears it, so the two buttons never run at the same time on one widget.
  if (MouseFlags & 4) return;
  ActivateHover();
  MouseFlags |= 3;
  if (Active) Active->MouseDown(shift, x, y);
}

// The work cursor (22) in the map view: true when the press ended here.
bool Tqm_MenuHandler::WorkCursorPress(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  // Returning false hands the press on to the normal handling. That happens outside scene kind 0,
  // with another cursor, in cursor mode 2, and while the role is in a special state.
  Tqm_Cursor* c = qm_Cursor;
  if (!c || SceneKindOrZero() != 0 || c->CurrentCursor != 22 || c->CursorMode == 2) return false;
  if (qm_Role1 && qm_Role1->SpecialState != 0) return false;
  Tqm_GrBasic* hover = AsWidget(Hover);
  if (button == mbLeft && hover && qm_ControlForm && hover->Parent == qm_ControlForm &&
      dynamic_cast<Tqm_Button*>(hover)) {
    hover->MouseDown(shift, x, y);
    return true;
  }
  if (qm_NoteForm && Hover == qm_NoteForm) {
    if (button == mbLeft) qm_NoteForm->DblClick();
    else if (button == mbRight) qm_NoteForm->RightMouseDown(shift, x, y);
    return true;
  }
  // With Action 1 the press is swallowed and nothing is stopped. In any other action the man is
  // halted first, even when the work itself is then allowed to go on.
  Tqm_Man* own = OwnMan();
  if (own && own->Action == 1) return true;
  if (own) own->StopHere();
  // Inside a scene that belongs to the current kind of work the press ends here and the work keeps
  // running, for example kind 1 in scene 45010. Any other scene falls through to the cancelling
  // steps.
  if (MibDraw && qm_Role1 && WorkZoneHolds(MibDraw->WorkKind, qm_Role1->CurrentScene)) return true;
  // Away from the work zone: the work is cancelled.
  if (qm_Role1) qm_Role1->WorkByte = 0;
  // Cancelling touches every holder of the work state: the role, the cursor, the marker, the work
  // window and the pending value of DrelForm. Leaving one out would let a part of the program go
  // on as if the work were running.
  c->ChangeCursor(0);
  if (qm_Role1) qm_Role1->RefreshShortcut(c->ShortcutSlot);
  if (MibDraw) MibDraw->WorkMarker = 0;
  if (MibWork) MibWork->StopWork();
  if (qm_Role1) qm_Role1->ContinueAutoWork(false);
  if (DrelForm) DrelForm->PendingValue = 0;
  return true;
}

// The result tells MouseDown how to finish: End stops at once, Close still runs ClosePress, and
// Ground treats the press as a click on the map. The casts are tried in order and the first type
// that accepts the press decides.
Tqm_MenuHandler::PressEnd Tqm_MenuHandler::MapObjectPress(platform::TMouseButton, TShiftState shift,
                                                          int32_t x, int32_t y) {
  const uint8_t mode = SceneKindOrZero();
  TObject* hover = Hover;
  if (auto* item = dynamic_cast<Tqm_GroundItem*>(hover)) {
    // Picking up is refused above a count of 30, talking to an NPC only above 70, and neither in
    // scene kind 2. At a count of 50 an item is refused while an NPC still answers.
    if (Faint() > 30 && mode != 2) {
      Refuse("昏迷中......");
      return PressEnd::End;
    }
    item->Select(shift, x, y);
    return PressEnd::Close;
  }
  if (auto* body = dynamic_cast<Tqm_Body*>(hover)) {
    if (Faint() > 30 && mode != 2) {
      Refuse("昏迷中......");
      return PressEnd::End;
    }
    body->Select(shift, x, y);
    return PressEnd::Close;
  }
  if (auto* npc = dynamic_cast<Tqm_NPC*>(hover)) {
    // An NPC is never walked to: a press that it does not take closes here.
    if (!SceneQuiet()) return PressEnd::Close;
    if (Faint() > 70 && mode != 2) {
      Refuse("昏迷中......");
      return PressEnd::End;
    }
    Tqm_Man* own = OwnMan();
    // On these two maps, with the alternate server in use, the NPC's number goes to the
    // cross-server handler in place of the normal selection. This branch comes before the Modal
    // test, so an open modal window does not hold it back.
    if (Commute && Commute->AlternateServer && own && (own->MapNo == 15044 || own->MapNo == 15049)) {
      CrossServerNpcClick(npc->Number);
      return PressEnd::End;
    }
    if (!Modal) npc->DoSelect();
    return PressEnd::Close;
  }
  if (SelectAs<Tqm_Car>(hover) || SelectAs<Trf_Pet>(hover)) return PressEnd::Close;
  // The own child opens the children's menu; another child is ground.
  if (auto* child = dynamic_cast<TDrel_ChildMan*>(hover)) {
    // Ground makes the press behave as if the child were not there, so the player can walk to that
    // spot.
    if (!ChildManager || ChildManager->OwnChild != child) return PressEnd::Ground;
    child->OpenKidsMenu();
    return PressEnd::Close;
  }
  if (auto* horse = dynamic_cast<Tqm_Horse*>(hover)) {
    // The press closes here even when the horse does not react, so it never turns into a step on
    // the ground.
    if (SceneQuiet() && !Modal) horse->ToggleRide();
    return PressEnd::Close;
  }
  if (auto* man = dynamic_cast<Tqm_Man*>(hover)) {
    Tqm_Man* own = OwnMan();
    if (man != own) {
      // A click on another man only picks a talk target, and only when the setting is on. One
      // window receives it: the boat control if it exists, then Warkind19Form while the control
      // form is hidden, and last the control form.
      if (qm_GameSet && qm_GameSet->ClickToTalk) {
        if (qm_CtrlBoat) qm_CtrlBoat->SetTalkTarget(man->Id);
        else if (Warkind19Form && !Shown(qm_ControlForm)) Warkind19Form->SetTalkerById(man->Id);
        else if (qm_ControlForm) qm_ControlForm->WhisperTo(man->Id);
      }
    } else if (qm_Role1 && qm_Role1->RideDismount && ManManager && ManManager->OwnMan == man) {
      // A click on the own man gets him off the horse. It needs the setting, scene kind 0, a horse
      // or the riding state, and a figure in 20..25 or 140..145. Figure 22 passes, figure 30 does
      // nothing.
      const uint8_t figure = man->GetFigure();
      const bool riderFigure = (figure >= 20 && figure <= 25) || (figure >= 140 && figure <= 145);
      if (riderFigure && mode == 0 && (man->Horse || man->Riding) && qm_MsgSender) SendRideHorse(*qm_MsgSender, 2);
    }
    return PressEnd::Close;
  }
  if (SelectAs<TMib_NPCModule>(hover)) return PressEnd::Close;
  // Outside scene kind 8 such a module is not taken here; the remaining types are tried and the
  // press ends as a ground click.
  if (auto* module = dynamic_cast<TZOR_NPCModule*>(hover); module && mode == 8) {
    module->Select();
    return PressEnd::Close;
  }
  if (auto* cart = dynamic_cast<TDrel_Cart*>(hover)) {
    Tqm_Man* own = OwnMan();
    // A cart whose Moving is 1 can be clicked even when the own man cannot act. If the cart is not
    // clicked, the code falls through and the press counts as ground.
    if (!own || own->CanAct() || cart->Moving == 1) {
      cart->Click();
      return PressEnd::Close;
    }
  }
  if (SelectAs<TDrel_GuessLight>(hover) || SelectAs<TPelk_WishLight>(hover) || SelectAs<TDrel_Boat>(hover) ||
      SelectAs<TDrel_ItemNpc>(hover) || SelectAs<TPelk_SeaZoneEqu>(hover))
    return PressEnd::Close;
  return PressEnd::Ground;
}

// Turns a press on free ground into a walk, a sail or an editing step, depending on the scene
// kind. Some refusals return directly and so skip ClosePress; the others still run it.
void Tqm_MenuHandler::GroundClick(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  Tqm_SceneCtrl* scene = qm_SceneCtrl;
  // Presses within 250 time units after ResumeTime do not move anyone. The difference is taken as
  // an unsigned 32-bit number, so it stays correct when the clock wraps: from 0xFFFFFFF0 to 0x10
  // it is 32.
  if (Modal || !scene || scene->SceneWait || scene->SceneLocked ||
      static_cast<uint32_t>(qm_NowTime - ResumeTime) <= 250) {
    ClosePress(button, shift, x, y);
    return;
  }
  if (qm_Role1 && qm_Role1->SpecialState != 0) return;
  if (!qm_StageCtrl || qm_StageCtrl->CurrentStage != Tqm_StageCtrl::kStageGame) {
    ClosePress(button, shift, x, y);
    return;
  }
  if (x < 0 || y < 0 || x >= 800 || y >= 600) return;
  const uint8_t mode = scene->SceneKind;
  // These are the kinds in which a click moves the man, so his condition is checked first. Only
  // the first condition that applies is reported, and a set MoveLock stops the press without a
  // message.
  if (mode == 0 || mode == 1 || mode == 6 || mode == 8) {
    if (qm_Role1 && qm_Role1->ParalysisCount != 0) return Refuse("麻痹中......");
    if (qm_Role1 && qm_Role1->SealedCount != 0) return Refuse("封穴中......");
    if (qm_Role1 && qm_Role1->FaintCount != 0) return Refuse("昏迷中......");
    if (qm_Role1 && qm_Role1->WaitingAnswer) return Refuse("稍待对方回应");
    if (qm_StageCtrl->MoveLock) return;
  }
  // Adding the map origin turns screen coordinates into map coordinates. With origin (1000, 2000)
  // a press at (101, 50) gives (1101, 2050); the sum 3151 is odd, so tx becomes 1102. Only tx is
  // ever moved, by one at most.
  int32_t tx = x + (qm_MapCtrl ? qm_MapCtrl->OriginX : 0);
  const int32_t ty = y + (qm_MapCtrl ? qm_MapCtrl->OriginY : 0);
  if ((tx + ty) & 1) ++tx;  // targets have an even coordinate sum
  Tqm_Man* own = OwnMan();
  // A group follower does not walk on his own, so the walking scenes return early for him. The
  // editing scenes 7, 9 and 12 do not look at this.
  const bool follower = own && own->GroupFollower();
  switch (mode) {
    case 0:
      if (follower) return;
      if (qm_Role1 && (qm_Role1->SpecialState != 0 || qm_Role1->WorkByte == 5)) return;
      // Without a ship the man walks or leaps. With one, the press moves the man on deck when
      // OnDeck is set, and otherwise steers the ship itself.
      if (!qm_Role1 || qm_Role1->FShipId == 0) {
        if (ManManager) {
          // A leap is handed to ManManager alone; ManWalk gets a target only for normal walking.
          if (ManManager->LeapFlag) {
            ManManager->LeapTo(tx, ty);
          } else {
            ManManager->WalkTo(tx, ty);
            if (ManWalk) ManWalk->WalkToOnMap(tx, ty);
          }
        }
      } else if (qm_BoatManager) {
        if (qm_BoatManager->OnDeck) {
          if (ManManager) ManManager->SailTo(tx, ty);
          if (ManWalk) ManWalk->WalkAboard(tx, ty);
        } else {
          qm_BoatManager->SailTo(tx, ty);
        }
      }
      break;
    case 1: {
      if (follower) return;
      const uint16_t s = scene->MapId;
      // Both ranges include their ends: 21009 is a home scene, 21010 is not.
      const bool home = (s >= 21000 && s <= 21009) || (s >= 22000 && s <= 22006);
      if (home && HomeHandle) {
        HomeHandle->HomeClick(shift, tx, ty);
        // HomeClick reports through this flag that it used the press. It is cleared at once so
        // that it counts for one press only, and the break skips the walk but still reaches
        // ClosePress.
        if (HomeHandle->Consumed) {
          HomeHandle->Consumed = 0;
          break;
        }
      }
      if (ManManager) ManManager->WalkInScene(tx, ty);
      if (ManWalk) ManWalk->WalkToOnScene(tx, ty);
      break;
    }
    case 6:
    case 8:
      if (follower) return;
      if (ManManager) ManManager->WalkInBase(tx, ty);
      if (ManWalk) ManWalk->WalkInBuilding(tx, ty);
      break;
    case 7:
      // Placing acts on the left button alone. DropFlag stays set while the button is held and is
      // cleared in MouseUp, which sets ReleaseFlag instead.
      if (KDraw && KDraw->Placing && button == mbLeft) {
        KDraw->PlaceBuilding();
        KDraw->DropFlag = 1;
      }
      break;
    case 9:
      if (ZorKDraw && ZorKDraw->Furnishing && button == mbLeft) {
        SaveHomeLayoutCopy();
        ZorKDraw->DropFlag = 1;
      }
      break;
    case 12:
      if (SeaZoneEdit && button == mbLeft) {
        SeaZoneEdit->PressFlag = 1;
        SeaZoneEdit->EditClick(x, y);
      }
      break;
    default:
      break;
  }
  ClosePress(button, shift, x, y);
}

// The common end of a press. It closes a map window under the mouse, feeds the building games, and
// then passes presses on empty map to the battle or the scene. It is also called after a widget
// has had the press, so each step has to test Hover or the scene kind itself.
void Tqm_MenuHandler::ClosePress(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  const uint8_t b = static_cast<uint8_t>(button);
  const uint8_t mode = SceneKindOrZero();
  // A press on a shown map window hides it and does nothing else; a press
  // on one of its arrows (a child under the mouse) leaves it open.
  if (MapFormOpen && (dynamic_cast<TMib_MapForm*>(Hover) || dynamic_cast<TPya_MapForm*>(Hover))) {
    MapFormOpen = false;
    if (MapForm) AddHideForm(MapForm);
    return;
  }
  if (MazeMapOpen) {
    // WindowOf climbs the parents, so unlike the map window above, a press on any child of the
    // maze window closes it as well.
    if (Tzor_ShowMap* maze = WindowOf<Tzor_ShowMap>(Hover)) {
      MazeMapOpen = false;
      AddHideForm(maze);
      return;
    }
  }
  if (!Modal) {
    if (mode == 5 && BuildShip) BuildShip->MouseDown(x, y);
    if (mode == 11 && BuildLight) BuildLight->MouseDown(b, shift, x, y);
  }
  // From here on the press must have hit nothing at all; a widget or map object under the mouse
  // ends it.
  if (Hover) return;
  if (mode == 2 && QoFight) {
    if (qm_Qo) qm_Qo->BattleMouseDown(x, y, b);
    return;
  }
  // Only the left button is passed on here. MouseDown has already given a right press in scene
  // kind 4 to the scene, and a second call would deliver it twice.
  if (mode == 4 && button == mbLeft && qm_SceneCtrl) qm_SceneCtrl->GameModeMouseDown(b, shift, x, y);
  if (button == mbRight && mode == 0 && qm_SceneCtrl && qm_SceneCtrl->MapId == 6457 && qm_Role1 &&
      qm_Role1->Scene6457Flag > 0 && !qm_Role1->Scene6457Block && qm_MsgSender)
    SendCheckpointMapClick(*qm_MsgSender);
}

// ---- the entries ------------------------------------------------------------------

void Tqm_MenuHandler::MouseDown(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  // The order of the steps below is the order of priority: each step may use up the press, and
  // whatever it lets through reaches the next one. Moving a step changes which window wins.
  if (!qm_StageCtrl || qm_StageCtrl->InputBlocked) return;
  if (qm_StageCtrl->CurrentStage == Tqm_StageCtrl::kStageNews) {
    qm_StageCtrl->NextStage();
    return;
  }
  const uint8_t b = static_cast<uint8_t>(button);
  const bool left = button == mbLeft;
  Tqm_SceneCtrl* scene = qm_SceneCtrl;
  const uint8_t mode = SceneKindOrZero();
  if (scene && mode == 3) {
    scene->MiniGameMouseDown(b, shift, x, y);
    return;
  }
  // Unlike the mini game above, this call does not end the press; it goes on through all the later
  // steps.
  if (scene && mode == 4 && button == mbRight) scene->GameModeMouseDown(b, shift, x, y);
  if (mode == 10 && KFDemo) KFDemo->SceneClick(x, y, b);

  // The open pop-up.
  if (Popup) {
    // The pointer is kept locally because the helpers below clear Popup, while the test of what
    // lay under the mouse still needs the old pop-up.
    Tqm_GrBasic* pop = Popup;
    Tqm_GrBasic* hover = AsWidget(Hover);
    const bool lookup = (DrelTextInputForm && pop == DrelTextInputForm->Pop) || (AllotWork && pop == AllotWork->PostPop);
    if (lookup || dynamic_cast<TB_SelectForm*>(pop)) {
      if (lookup) LookupPopupClick(button, shift, x, y);
      else ListPopupMouseDown(button, shift, x, y);
      // A press on the list or its controls is the list's alone; any other
      // press goes on to what lies under the mouse.
      if (Inside(pop, Hover)) return;
    } else if (dynamic_cast<Tzor_RankPop*>(pop)) {
      // The rank pop-up closes on any press, wherever the mouse is, and a left press is always
      // handed to it.
      pop->SetVisible(false);
      RemoveRestoreForm(pop);
      if (left) pop->MouseDown(shift, x, y);
      Popup = nullptr;
      return;
    } else if (hover && hover->Parent == pop && left) {
      // A left press on a direct child of the pop-up is given to that child and the pop-up stays
      // open.
      hover->MouseDown(shift, x, y);
      return;
    } else {
      // A press outside closes the pop-up and then continues below, so one click can both close
      // the list and press what lies under the mouse.
      pop->SetVisible(false);
      RemoveRestoreForm(pop);
      Popup = nullptr;
      if (Hover == pop) {
        if (left) pop->MouseDown(shift, x, y);
        return;
      }
    }
  }
  // The scrolling pop-up list: its buttons and thumb keep it open.
  if (Popup2) {
    Tqm_GrBasic* pop = Popup2;
    auto* list = dynamic_cast<TDrel_PopForm*>(pop);
    Tqm_GrBasic* hover = AsWidget(Hover);
    const bool onControl =
        list && hover && (hover == list->UpButton || hover == list->DownButton || hover == list->Thumb);
    if (left && onControl) {
      if (hover == list->Thumb) SetActive(hover);
      MouseFlags |= 3;
      if (Active) hover->MouseDown(shift, x, y);
      return;
    }
    if (left) {
      pop->SetVisible(false);
      RemoveRestoreForm(pop);
      if (Hover == pop) pop->MouseDown(shift, x, y);
    }
    Popup2 = nullptr;
  }
  // Presses on windows outside the modal window are lost (the map still
  // takes them).
  if (Modal && ModalRoot && AsWidget(Hover) && !ModalRoot->Contains(AsWidget(Hover))) return;
  // The second widget set sees every press that gets this far.
  QoHandle.MouseDown(x, y, b);
  if (Modal && QoMenu && QoMenu->Active) return;

  // The cursor's custom modes.
  Tqm_Cursor* c = qm_Cursor;
  if (c) {
    // A false result means that nothing took the press, and the drill is set idle. The DrillWugon
    // pointer is read again after the call, since the handlers that ran may have changed it.
    if (c->CursorMode != 1 && c->CursorMode != 2 && c->CustomActive && DrillWugon && c->CurrentCursor == 45) {
      if (!CursorModeClick(button, shift, x, y) && DrillWugon) DrillWugon->Idle = 1;
      return;
    }
    if (c->CustomActive && c->CurrentCursor == 48 && ComChooseForm2) {
      if (!CursorModeClick(button, shift, x, y)) {
        if (ComChooseForm2) ComChooseForm2->Selecting = 0;
        if (DrelForm) DrelForm->PendingValue = 0;
      }
      return;
    }
    // In cursor mode 3 the press is let through to the steps below even though the custom cursor
    // is active.
    if (c->CustomActive && c->CursorMode != 3) {
      CursorModeClick(button, shift, x, y);
      return;
    }
  }
  if (scene && scene->Working && c && c->WorkStep == 4 && qm_Role1) qm_Role1->SendWorkCommand(3);
  // The middle button ends here, so pick mode, the windows and the map handle only left and right.
  if (button == mbMiddle) return;

  // Pick mode: the press chooses the target (left) or cancels (right).
  if (c && c->PickMode) {
    // PickMode is cleared before the choice is made, so one press makes one choice. Normally the
    // press ends here. Only when the cursor is still 63 and no TDrel_ItemNpc is hit is the cursor
    // reset and the press handled as an ordinary one.
    c->PickMode = 0;
    if (left) c->PickClick(b, shift, x, y);
    else c->PickCancel();
    if (c->CurrentCursor != 63) return;
    if (dynamic_cast<TDrel_ItemNpc*>(Hover)) return;
    c->ChangeCursor(0);
  }

  // Windows that keep the mouse to themselves.
  Tqm_GrBasic* channel = qm_ControlForm ? qm_ControlForm->ChannelWidget : nullptr;
  const bool onChannel = channel && Hover == channel;
  // While the drill window is open, presses outside it are dropped. The channel widget still
  // works, and a shown message or question lifts the block so that it can be answered. Cursor
  // modes 1 to 3 are exempt altogether.
  if (DrillWugon && (!c || c->CursorMode < 1 || c->CursorMode > 3)) {
    if (Hover != DrillWugon && !DrillWugon->IsButton(Hover) && !onChannel && !Shown(qm_MessageForm) &&
        !Shown(qm_OKCancelForm))
      return;
  }
  if (WCGSelParty) {
    if (Hover != WCGSelParty && !WCGSelParty->IsButton(Hover) && !onChannel && !Shown(qm_MessageForm) &&
        !Shown(qm_OKCancelForm) && !Shown(TextInputForm))
      return;
  }

  if (WorkCursorPress(button, shift, x, y)) return;

  // Advanced-skill work runs: any press but one on a resource spot ends it.
  if (mode == 0 && HighLevelSkill && HighLevelSkill->AutoWorkIdle == 0) {
    // The press is used up in both cases; on a resource spot it simply leaves the work running.
    if (!dynamic_cast<TDrel_ItemNpc*>(Hover)) HighLevelSkill->EndWork();
    return;
  }

  if (left) {
    if (MouseFlags & 4) return;
    // Active is read only after this call, so the press goes to the widget chosen for this press
    // and not to the one from the last.
    ActivateHover();
    MouseFlags |= 3;
    if (Active) {
      Active->MouseDown(shift, x, y);
      ClosePress(button, shift, x, y);
      return;
    }
    if (ClickHold != 0) return;  // the map is held
    // Reached only when no widget is active, so widgets always cover the map objects behind them.
    switch (MapObjectPress(button, shift, x, y)) {
      case PressEnd::End:
        return;
      case PressEnd::Close:
        ClosePress(button, shift, x, y);
        return;
      case PressEnd::Ground:
        GroundClick(button, shift, x, y);
        return;
    }
    return;
  }

  // The right button.
  if (mode == 7 && KDraw && KDraw->Placing && ZoneWorkForm) ZoneWorkForm->RightClick();
  // The editing scenes get their right click before the test of MouseFlags, so it works even while
  // the left button is held.
  if (mode == 9 && ZorKDraw && ZorKDraw->Furnishing && HomeWorkForm) HomeWorkForm->RightClick();
  if (mode == 12 && SeaBuild) SeaBuild->RightMouseDown(shift, x, y);
  // Bit 2 means that the left button is down; the right press is then dropped, the mirror image of
  // the bit 4 test for left presses.
  if (MouseFlags & 2) return;
  MouseFlags |= 4;
  if (Tqm_GrBasic* w = AsWidget(Hover)) {
    w->RightMouseDown(shift, x, y);
  } else if (auto* module = dynamic_cast<TZOR_NPCModule*>(Hover)) {
    module->RightSelect();
  } else if (auto* child = dynamic_cast<TDrel_ChildMan*>(Hover)) {
    child->RightSelect();
  } else if (auto* horse = dynamic_cast<Tqm_Horse*>(Hover)) {
    if (SceneQuiet() && !Modal) {
      horse->RightSelect();
      // Any horse gets the right selection, but the naming window opens only for one that the own
      // man owns.
      if (horse->Owner && horse->Owner == OwnMan()) OpenHorseNameForm();
    }
  } else if (!Hover && c) {
    c->RestorePickCursor();
  }
  // A right press on the chat line pastes the clipboard.
  if (auto* editor = dynamic_cast<Tqm_Editor*>(Hover)) {
    // The text is typed in byte by byte through KeyPress. The cast to uint8_t keeps bytes of 0x80
    // and above from turning negative, so a character of two bytes arrives as two calls. Only an
    // editor directly on the control form accepts it.
    const std::string text = platform::ClipboardText();
    if (qm_ControlForm && editor->Parent == qm_ControlForm && !text.empty())
      for (char ch : text) editor->KeyPress(static_cast<uint8_t>(ch));
  }
  ClosePress(button, shift, x, y);
}

// Undoes what MouseDown set up: it clears the button bits in MouseFlags, ends placing, and gives
// the release to one receiver, in the order dragged map object, Dragged, Active, battle.
void Tqm_MenuHandler::MouseUp(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  if (!qm_StageCtrl) return;
  const uint8_t b = static_cast<uint8_t>(button);
  QoHandle.MouseUp(x, y, b);
  const uint8_t mode = SceneKindOrZero();
  Tqm_SceneCtrl* scene = qm_SceneCtrl;
  if (scene && mode == 4) {
    scene->GameModeMouseUp(b, shift, x, y);
    return;
  }
  if (scene && mode == 3) {
    if (button == mbRight) MouseFlags &= static_cast<uint8_t>(~4);
    scene->MiniGameMouseUp(b, shift, x, y);
    return;
  }
  if (mode == 5 && BuildShip) BuildShip->MouseUp(x, y);
  if (mode == 11 && BuildLight) BuildLight->MouseUp(b, shift, x, y);
  // The release is recorded whichever button was let go; ReleaseFlag stays set here for the
  // drawing object to pick up.
  if (mode == 7 && KDraw) {
    KDraw->DropFlag = 0;
    KDraw->ReleaseFlag = 1;
  }
  if (mode == 9 && ZorKDraw) {
    ZorKDraw->DropFlag = 0;
    ZorKDraw->ReleaseFlag = 1;
  }
  if (mode == 12 && SeaZoneEdit) SeaZoneEdit->PressFlag = 0;
  Tqm_Cursor* c = qm_Cursor;
  // While a custom cursor is active no widget or map object sees the release, but the bit of the
  // button still has to be cleared, or it would block the other button later.
  if (c && c->CustomActive) {
    if (button == mbLeft) MouseFlags &= static_cast<uint8_t>(~2);
    if (button == mbRight) MouseFlags &= static_cast<uint8_t>(~4);
    return;
  }
  if (button == mbLeft) {
    // Clears bits 1 and 2 together: the first ends the sending of moves to Active, the second
    // frees the right button. If the right button is still down, the release goes no further.
    MouseFlags &= static_cast<uint8_t>(~3);
    if (MouseFlags & 4) return;
    // Only ground items and bodies are dropped here. Any other dragged object falls through to the
    // Dragged and Active tests.
    if (c && c->Dragging) {
      if (auto* item = dynamic_cast<Tqm_GroundItem*>(c->DraggedObject)) {
        item->Drop(shift, x, y);
        return;
      }
      if (auto* body = dynamic_cast<Tqm_Body*>(c->DraggedObject)) {
        body->Drop(shift, x, y);
        return;
      }
    }
    if (Dragged) {
      Dragged->MouseUp(shift, x, y);
      return;
    }
    if (Active) {
      Active->MouseUp(shift, x, y);
      return;
    }
  } else if (button == mbRight) {
    MouseFlags &= static_cast<uint8_t>(~4);
    if (MouseFlags & 2) return;
    if (Dragged) {
      Dragged->RightMouseUp(shift, x, y);
      return;
    }
    if (Active) {
      Active->RightMouseUp(shift, x, y);
      return;
    }
  }
  // Reached when no widget held the mouse, and for a middle release directly. The battle gets it
  // only if nothing lies under the mouse.
  if (!Hover && mode == 2 && QoFight && qm_Qo) qm_Qo->BattleMouseUp(x, y, b);
}

// The new position is stored before anything else, so every handler called below can rely on it.
void Tqm_MenuHandler::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  SetMousePos(x, y);
  if (qm_Cursor) {
    qm_Cursor->MouseX = x;
    qm_Cursor->MouseY = y;
  }
  const uint8_t mode = SceneKindOrZero();
  if ((mode == 6 || mode == 7) && KDraw) KDraw->FollowMouse(x, y);
  if ((mode == 8 || mode == 9) && ZorKDraw) ZorKDraw->FollowMouse(x, y);
  if (mode == 12 && SeaZoneEdit) SeaZoneEdit->FollowMouse(x, y);
  if (qm_SceneCtrl && mode == 3) {
    qm_SceneCtrl->MiniGameMouseMove(shift, x, y);
    return;
  }
  // Unlike the mini game, scene kind 4 does not keep the move to itself; the widgets still get it.
  if (qm_SceneCtrl && mode == 4) qm_SceneCtrl->GameModeMouseMove(shift, x, y);
  if (mode == 11 && BuildLight) BuildLight->MouseMove(shift, x, y);
  if (!qm_StageCtrl) return;
  // While the left button is held, moves belong to Active even when the mouse has left it, and
  // nothing else reacts to them.
  if (MouseFlags & 1) {
    if (Active) Active->MouseMove(shift, x, y);
    return;
  }
  QoHandle.MouseMove(x, y);
  if (mode == 2 && QoFight) {
    if (qm_Qo) qm_Qo->BattleMouseMove(x, y);
    return;
  }
  // The famous-fight window marks its choice buttons for the hover cursor.
  if (FamousFight && dynamic_cast<Tqm_Button*>(AsWidget(Hover)) && FamousFight->Selection >= 1 &&
      FamousFight->Selection <= 3) {
    // All choices get tag 8 first, then the selected one gets 0 if the mouse is on it. Selection
    // counts from 1, so 2 means Choices[1]; the range test above keeps the index valid.
    for (Tqm_Button* choice : FamousFight->Choices) choice->SetTag(8);
    Tqm_Button* selected = FamousFight->Choices[FamousFight->Selection - 1];
    if (Hover == selected) selected->SetTag(0);
  }
}

void Tqm_MenuHandler::DblClick() {
  if (!qm_StageCtrl) return;
  if (Modal) {
    // With a modal window open, only a widget inside it can get the double click; elsewhere it is
    // lost.
    if (ModalRoot && Inside(ModalRoot, Hover)) AsWidget(Hover)->DblClick();
    return;
  }
  // This does not end the double click: in a battle the battle gets it as well.
  if (Active) Active->DblClick();
  if (SceneKindOrZero() == 2 && QoFight) {
    if (qm_Qo) qm_Qo->BattleDblClick();
    return;
  }
  // Only map objects are left for this call; widgets were served through Active above.
  if (Hover && !AsWidget(Hover)) MapObjectDblClick(Hover);
}
