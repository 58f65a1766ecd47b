// The mouse entries of the input router. A press passes, in this order, the
// stage (news pages), the running mini game, the open pop-ups, the modal
// window, the second widget set, the cursor's custom and pick modes, the
// windows that keep the mouse to themselves, the work cursor, the windows, and
// last the map: the object under the mouse or the ground. The features' parts
// are steps of the router's Registry, run at their points.
#include <string>

#include "base/qm_frameclock.h"
#include "graphics/kits/b_combobox.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_popform.h"
#include "graphics/widgets/qo_handle.h"
#include "graphics/widgets/qo_root.h"
#include "platform/clipboard.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/sea.h"
#include "protocol/requests/travel.h"
#include "scene/mib_draw.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "ui/battle_view.h"
#include "ui/drel_okcancelform.h"
#include "ui/input/qm_inputrouter.h"
#include "ui/qm_controlform.h"
#include "ui/qm_messageform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_selecttalkerform.h"
#include "ui/qm_textinputform.h"
#include "ui/stage_view.h"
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
  auto* object = dynamic_cast<T*>(hover);
  if (object) object->Select();
  return object != nullptr;
}

bool Inside(const Tqm_GrBasic* root, const TObject* object) {
  const Tqm_GrBasic* w = AsWidget(const_cast<TObject*>(object));
  return root && w && root->Contains(w);
}

bool Shown(const Tqm_GrBasic* w) { return w && w->Visible; }

uint8_t SceneKindOrZero() { return qm_SceneCtrl ? qm_SceneCtrl->SceneKind : 0; }

// The event as the steps see it, with the scene's kind as it is now.
TInputMouse MouseOf(Tqm_MenuHandler& h, platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
  return TInputMouse{h, button, shift, x, y, SceneKindOrZero()};
}

int16_t Faint() { return qm_Role1 ? qm_Role1->FaintCount() : 0; }

// No scene change runs and no map event waits for the server's answer.
bool SceneQuiet() { return !qm_SceneCtrl || (!qm_SceneCtrl->SceneWait && !(Mib_Event && Mib_Event->FWait)); }

// The tools in hand with which a press keeps resource work of kind 1..4
// (the work decoration's kind) running.
bool WorkZoneHolds(int32_t kind, uint32_t tool) {
  static const std::initializer_list<uint32_t> kZones[4] = {
      {45010, 45023, 45035, 45039, 45403, 45423},
      {45001, 45002, 45018, 45033, 45037, 45405, 45425},
      {45007, 45021, 45034, 45038, 45401, 45421},
      {45014, 45026, 45214, 45269, 45321, 45036, 45040, 45408, 45428}};
  if (kind < 1 || kind > 4) return false;
  for (uint32_t t : kZones[kind - 1])
    if (t == tool) return true;
  return false;
}

// The map-click refusals in the message log.
void Refuse(const char* text) { AddNote(text, 0); }

}  // namespace

// ---- the helpers of the press --------------------------------------------------

bool Tqm_InputRouter::CursorModeClick(Tqm_MenuHandler& h, platform::TMouseButton button, TShiftState shift, int32_t x,
                                      int32_t y) {
  Tqm_Cursor* c = qm_Cursor;
  // While a timed action runs the press cancels the open yes/no dialog.
  if (c && c->Locked) {
    if (qm_OKCancelForm && qm_OKCancelForm->Visible && qm_OKCancelForm->CancelButton)
      qm_OKCancelForm->CancelButton->MouseDown(TShiftState{}, 0, 0);
    else if (DrelOKCancelForm && DrelOKCancelForm->Visible && DrelOKCancelForm->CancelButton)
      DrelOKCancelForm->CancelButton->MouseDown(TShiftState{}, 0, 0);
    return true;
  }
  Tqm_GrBasic* hover = AsWidget(h.Hover);
  if (hover && dynamic_cast<Tqm_Button*>(hover) && hover->Parent &&
      (hover->Parent == qm_ControlForm || dynamic_cast<Tqm_SelectTalkerForm*>(hover->Parent))) {
    hover->MouseDown(shift, x, y);
    return true;
  }
  if (qm_NoteForm && h.Hover == qm_NoteForm) {
    if (button == mbLeft) qm_NoteForm->DblClick();
    else if (button == mbRight) qm_NoteForm->RightMouseDown(shift, x, y);
    return true;
  }
  // The features' custom modes (compose, advanced skills): the first that
  // answers decides.
  return Registry.CursorModePresses.FirstAnswer<bool>(c).value_or(false);
}

// The work cursor (22) in the map view: true when the press ended here.
bool Tqm_InputRouter::WorkCursorPress(Tqm_MenuHandler& h, platform::TMouseButton button, TShiftState shift, int32_t x,
                                      int32_t y) {
  Tqm_Cursor* c = qm_Cursor;
  if (!c || SceneKindOrZero() != 0 || c->CurrentCursor != 22 || c->CursorMode == 2) return false;
  if (qm_Role1 && qm_Role1->SpecialState != 0) return false;
  Tqm_GrBasic* hover = AsWidget(h.Hover);
  if (button == mbLeft && hover && qm_ControlForm && hover->Parent == qm_ControlForm &&
      dynamic_cast<Tqm_Button*>(hover)) {
    hover->MouseDown(shift, x, y);
    return true;
  }
  if (qm_NoteForm && h.Hover == qm_NoteForm) {
    if (button == mbLeft) qm_NoteForm->DblClick();
    else if (button == mbRight) qm_NoteForm->RightMouseDown(shift, x, y);
    return true;
  }
  Tqm_Man* own = OwnMan();
  if (own && own->Action == 1) return true;
  if (own) own->StopHere();
  if (MibDraw && qm_Role1 && WorkZoneHolds(MibDraw->HitKind, qm_Role1->FWorkToolId)) return true;
  // Away from the work zone: the work is cancelled.
  if (qm_Role1) qm_Role1->FWorkSelect = 0;
  c->ChangeCursor(0);
  if (qm_Role1) qm_Role1->RefreshShortcut(c->ShortcutSlot);
  // The decorations stop answering the work pick.
  if (MibDraw) MibDraw->WorkPickFlag = 0;
  // The work window stops, the role's automatic work stops, a pending
  // choice is dropped.
  Registry.WorkCancelSteps.Each();
  return true;
}

TMapPressEnd Tqm_InputRouter::MapObjectPress(Tqm_MenuHandler& h, platform::TMouseButton button, TShiftState shift,
                                             int32_t x, int32_t y) {
  const uint8_t mode = SceneKindOrZero();
  TObject* hover = h.Hover;
  if (auto* item = dynamic_cast<Tqm_GroundItem*>(hover)) {
    if (Faint() > 30 && mode != 2) {
      Refuse("昏迷中......");
      return TMapPressEnd::End;
    }
    item->Select(shift, x, y);
    return TMapPressEnd::Close;
  }
  if (auto* body = dynamic_cast<Tqm_Body*>(hover)) {
    if (Faint() > 30 && mode != 2) {
      Refuse("昏迷中......");
      return TMapPressEnd::End;
    }
    body->Select(shift, x, y);
    return TMapPressEnd::Close;
  }
  if (auto* npc = dynamic_cast<Tqm_NPC*>(hover)) {
    // While the scene changes or a map event waits the NPC takes no press:
    // it is a press on the ground (which a running change or the event's
    // lock holds back).
    if (!SceneQuiet()) return TMapPressEnd::Ground;
    if (Faint() > 70 && mode != 2) {
      Refuse("昏迷中......");
      return TMapPressEnd::End;
    }
    // The competition NPCs of the cross-server maps.
    if (Registry.NpcPresses.First(*npc, MouseOf(h, button, shift, x, y))) return TMapPressEnd::End;
    if (!h.Modal) npc->DoSelect();
    return TMapPressEnd::Close;
  }
  if (SelectAs<Tqm_Car>(hover) || SelectAs<Trf_Pet>(hover)) return TMapPressEnd::Close;
  // The own child opens the children's menu; another child is ground.
  if (auto* child = dynamic_cast<TDrel_ChildMan*>(hover)) {
    if (!ChildManager || ChildManager->OwnChild != child) return TMapPressEnd::Ground;
    child->OpenKidsMenu();
    return TMapPressEnd::Close;
  }
  if (auto* horse = dynamic_cast<Tqm_Horse*>(hover)) {
    // Likewise a horse that cannot be mounted now is ground.
    if (!SceneQuiet() || h.Modal) return TMapPressEnd::Ground;
    horse->ToggleRide();
    return TMapPressEnd::Close;
  }
  if (auto* man = dynamic_cast<Tqm_Man*>(hover)) {
    Tqm_Man* own = OwnMan();
    if (man != own && qm_GameSet && qm_GameSet->ClickToTalk()) {
      // The sailing panel or the 19th war's window takes the talk target
      // before the chat line.
      if (!Registry.TalkTargets.First(man->Id) && qm_ControlForm) qm_ControlForm->WhisperTo(man->Id);
    }
    // The riding-dismount option gets the own mounted character off his horse.
    const auto riderFigure = [](uint8_t f) { return (f >= 20 && f <= 25) || (f >= 140 && f <= 145); };
    if (man == own && riderFigure(own->Figure) && qm_Role1 && qm_Role1->FRideDismount && SceneKindOrZero() == 0 &&
        own->Riding && qm_MsgSender)
      SendRideHorse(*qm_MsgSender, 2);
    return TMapPressEnd::Close;
  }
  // The features' map objects.
  if (std::optional<TMapPressEnd> end =
          Registry.MapObjectPresses.FirstAnswer<TMapPressEnd>(hover, MouseOf(h, button, shift, x, y)))
    return *end;
  return TMapPressEnd::Ground;
}

void Tqm_InputRouter::GroundClick(Tqm_MenuHandler& h, platform::TMouseButton button, TShiftState shift, int32_t x,
                                  int32_t y) {
  Tqm_SceneCtrl* scene = qm_SceneCtrl;
  if (h.Modal || !scene || scene->SceneWait || (Mib_Event && Mib_Event->FClickLock) ||
      static_cast<uint32_t>(qm_NowTime - h.ResumeTime) <= 250) {
    ClosePress(h, button, shift, x, y);
    return;
  }
  if (qm_Role1 && qm_Role1->SpecialState != 0) return;
  if (!StageViewHooks.InGame || !StageViewHooks.InGame()) {
    ClosePress(h, button, shift, x, y);
    return;
  }
  if (x < 0 || y < 0 || x >= 800 || y >= 600) return;
  // Inside a cart or ferry the ground is not walked on.
  if (qm_Role1 && qm_Role1->FCarriageId != 0) return;
  const uint8_t mode = scene->SceneKind;
  if (mode == 0 || mode == 1 || mode == 6 || mode == 8) {
    if (qm_Role1 && qm_Role1->ParalysisCount() != 0) return Refuse("麻痹中......");
    if (qm_Role1 && qm_Role1->SealedCount() != 0) return Refuse("封穴中......");
    if (qm_Role1 && qm_Role1->FaintCount() != 0) return Refuse("昏迷中......");
    // A fight request waits for the other party's answer.
    if (scene->FightWait) return Refuse("稍待对方回应");
    if (StageViewHooks.MoveLocked && StageViewHooks.MoveLocked()) return;
  }
  int32_t tx = x + (qm_MapCtrl ? qm_MapCtrl->OriginX : 0);
  const int32_t ty = y + (qm_MapCtrl ? qm_MapCtrl->OriginY : 0);
  if ((tx + ty) & 1) ++tx;  // targets have an even coordinate sum
  Tqm_Man* own = OwnMan();
  const bool follower = own && own->GroupFollower();
  // The features' ground: a ship's sailing (0), a home (1), the building
  // and furnishing modes (7, 9), the sea-zone editor (12).
  const auto featureGround = [&] { return Registry.GroundPresses.First(TInputMouse{h, button, shift, x, y, mode}, tx, ty); };
  switch (mode) {
    case 0:
      if (follower) return;
      if (qm_Role1 && (qm_Role1->SpecialState != 0 || qm_Role1->FWorkSelect == 5)) return;
      if (!featureGround() && ManManager) {
        if (ManManager->LeapFlag) {
          ManManager->LeapTo(tx, ty);
        } else {
          ManManager->WalkTo(tx, ty);
          if (ManWalk) ManWalk->WalkToOnMap(tx, ty);
        }
      }
      break;
    case 1:
      if (follower) return;
      if (featureGround()) break;
      if (ManManager) ManManager->WalkInScene(tx, ty);
      if (ManWalk) ManWalk->WalkToOnScene(tx, ty);
      break;
    case 6:
    case 8:
      if (follower) return;
      if (ManManager) ManManager->WalkInBase(tx, ty);
      if (ManWalk) ManWalk->WalkInBuilding(tx, ty);
      break;
    default:
      featureGround();
      break;
  }
  ClosePress(h, button, shift, x, y);
}

void Tqm_InputRouter::ClosePress(Tqm_MenuHandler& h, platform::TMouseButton button, TShiftState shift, int32_t x,
                                 int32_t y) {
  const uint8_t b = static_cast<uint8_t>(button);
  const TInputMouse m = MouseOf(h, button, shift, x, y);
  const uint8_t mode = m.SceneKind;
  // A press on a shown map window (the world map, the maze map) hides it and
  // does nothing else.
  if (Registry.CloseSteps.First(m)) return;
  // The scene kinds' presses: the ship builder (5), the lantern builder (11).
  if (!h.Modal) Registry.ScenePresses.Each(m);
  if (h.Hover) return;
  if (mode == 2 && BattleRunning()) {
    BattleViewHooks.MouseDown(x, y, b);
    return;
  }
  if (mode == 4 && button == mbLeft && qm_SceneCtrl) qm_SceneCtrl->GameModeMouseDown(b, shift, x, y);
  if (button == mbRight && mode == 0 && qm_SceneCtrl && qm_SceneCtrl->MapId == 6457 && qm_Role1 &&
      qm_Role1->Scene6457Flag > 0 && qm_MsgSender)
    SendCheckpointMapClick(*qm_MsgSender);
}

// ---- the entries ------------------------------------------------------------------

void Tqm_InputRouter::MouseDown(Tqm_MenuHandler& h, platform::TMouseButton button, TShiftState shift, int32_t x,
                                int32_t y) {
  if (!StageViewHooks.StagePresent || !StageViewHooks.StagePresent()) return;
  if (StageViewHooks.InputBlocked && StageViewHooks.InputBlocked()) return;
  if (StageViewHooks.PassNewsPage()) return;
  const uint8_t b = static_cast<uint8_t>(button);
  const bool left = button == mbLeft;
  Tqm_SceneCtrl* scene = qm_SceneCtrl;
  const uint8_t mode = SceneKindOrZero();
  const TInputMouse m{h, button, shift, x, y, mode};
  if (scene && mode == 3) {
    scene->MiniGameMouseDown(b, shift, x, y);
    return;
  }
  if (scene && mode == 4 && button == mbRight) scene->GameModeMouseDown(b, shift, x, y);
  // The scene kinds' own clicks (the martial demo's scene).
  Registry.FirstPresses.Each(m);

  // The open pop-up.
  if (h.Popup) {
    Tqm_GrBasic* pop = h.Popup;
    Tqm_GrBasic* hover = AsWidget(h.Hover);
    TPopupKind kind = TPopupKind::Other;
    Registry.PopupKinds.Visit([&](const auto& kindOf) { return (kind = kindOf(pop)) != TPopupKind::Other; });
    const bool lookup = kind == TPopupKind::Lookup;
    if (lookup || dynamic_cast<TB_SelectForm*>(pop)) {
      if (lookup) h.LookupPopupClick(button, shift, x, y);
      else h.ListPopupMouseDown(button, shift, x, y);
      // A press on the list or its controls is the list's alone; any other
      // press goes on to what lies under the mouse.
      if (Inside(pop, h.Hover)) return;
    } else if (kind == TPopupKind::ClosesOnPress) {
      pop->SetVisible(false);
      h.RemoveRestoreForm(pop);
      if (left) pop->MouseDown(shift, x, y);
      h.Popup = nullptr;
      return;
    } else if (hover && hover->Parent == pop && left) {
      hover->MouseDown(shift, x, y);
      return;
    } else {
      pop->SetVisible(false);
      h.RemoveRestoreForm(pop);
      h.Popup = nullptr;
      if (h.Hover == pop) {
        if (left) pop->MouseDown(shift, x, y);
        return;
      }
    }
  }
  // The scrolling pop-up list: its buttons and thumb keep it open.
  if (h.Popup2) {
    Tqm_GrBasic* pop = h.Popup2;
    auto* list = dynamic_cast<TDrel_PopForm*>(pop);
    Tqm_GrBasic* hover = AsWidget(h.Hover);
    const bool onControl =
        list && hover && (hover == list->UpButton || hover == list->DownButton || hover == list->Thumb);
    if (left && onControl) {
      if (hover == list->Thumb) h.SetActive(hover);
      h.MouseFlags |= 3;
      if (h.Active) hover->MouseDown(shift, x, y);
      return;
    }
    if (left) {
      pop->SetVisible(false);
      h.RemoveRestoreForm(pop);
      if (h.Hover == pop) pop->MouseDown(shift, x, y);
    }
    h.Popup2 = nullptr;
  }
  // Presses on windows outside the modal window are lost (the map still
  // takes them).
  if (h.Modal && h.ModalRoot && AsWidget(h.Hover) && !h.ModalRoot->Contains(AsWidget(h.Hover))) return;
  // The second widget set sees every press that gets this far.
  QoHandle.MouseDown(x, y, b);
  if (h.Modal && QoMenu && QoMenu->Active) return;

  // The cursor's custom modes: the features' cursors (practice, compose)
  // first.
  Tqm_Cursor* c = qm_Cursor;
  if (c) {
    const bool taken = Registry.CustomCursorPresses.Visit([&](const Tqm_InputRegistry::CustomCursorPress& p) {
      if (!p.Takes(*c)) return false;
      if (!CursorModeClick(h, button, shift, x, y) && p.Unanswered) p.Unanswered();
      return true;
    });
    if (taken) return;
    if (c->CustomActive && c->CursorMode != 3) {
      CursorModeClick(h, button, shift, x, y);
      return;
    }
  }
  // Work at step 4 stops with the press.
  if (scene && scene->WorkFlag && c && c->WorkState == 4 && qm_Role1) qm_Role1->SendWorkOrder(3);
  if (button == mbMiddle) return;

  // Pick mode: the press chooses the target (left) or cancels (right).
  if (c && c->PickMode) {
    c->PickMode = 0;
    if (left) c->PickClick(b, shift, x, y);
    else c->PickCancel();
    if (c->CurrentCursor != 63) return;
    if (Registry.WorkSpots.First(h.Hover)) return;
    c->ChangeCursor(0);
  }

  // Windows that keep the mouse to themselves (the practice window, the
  // contest's party choice).
  Tqm_GrBasic* channel = qm_ControlForm ? qm_ControlForm->ChannelWidget : nullptr;
  const TKeeperPress keeper{h.Hover, c, channel && h.Hover == channel, Shown(qm_MessageForm), Shown(qm_OKCancelForm),
                            Shown(TextInputForm)};
  if (Registry.MouseKeepers.First(keeper)) return;

  if (WorkCursorPress(h, button, shift, x, y)) return;

  // The advanced skills' automatic work.
  if (Registry.WorkPresses.First(m)) return;

  if (left) {
    if (h.MouseFlags & 4) return;
    h.ActivateHover();
    h.MouseFlags |= 3;
    if (h.Active) {
      h.Active->MouseDown(shift, x, y);
      ClosePress(h, button, shift, x, y);
      return;
    }
    switch (MapObjectPress(h, button, shift, x, y)) {
      case TMapPressEnd::End:
        return;
      case TMapPressEnd::Close:
        ClosePress(h, button, shift, x, y);
        return;
      case TMapPressEnd::Ground:
        GroundClick(h, button, shift, x, y);
        return;
    }
    return;
  }

  // The right button: the scene kinds' editors first.
  Registry.RightPresses.Each(m);
  if (h.MouseFlags & 2) return;
  h.MouseFlags |= 4;
  if (Tqm_GrBasic* w = AsWidget(h.Hover)) {
    w->RightMouseDown(shift, x, y);
  } else if (Registry.MapObjectRightPresses.First(h.Hover, m)) {
    // a map object took it
  } else if (!h.Hover && c) {
    c->RestorePickCursor();
  }
  // A right press on the chat line pastes the clipboard.
  if (auto* editor = dynamic_cast<Tqm_Editor*>(h.Hover)) {
    const std::string text = platform::ClipboardText();
    if (qm_ControlForm && editor->Parent == qm_ControlForm && !text.empty())
      for (char ch : text) editor->KeyPress(static_cast<uint8_t>(ch));
  }
  ClosePress(h, button, shift, x, y);
}

void Tqm_InputRouter::MouseUp(Tqm_MenuHandler& h, platform::TMouseButton button, TShiftState shift, int32_t x,
                              int32_t y) {
  if (!StageViewHooks.StagePresent || !StageViewHooks.StagePresent()) return;
  const uint8_t b = static_cast<uint8_t>(button);
  QoHandle.MouseUp(x, y, b);
  const uint8_t mode = SceneKindOrZero();
  Tqm_SceneCtrl* scene = qm_SceneCtrl;
  if (scene && mode == 4) {
    scene->GameModeMouseUp(b, shift, x, y);
    return;
  }
  if (scene && mode == 3) {
    if (button == mbRight) h.MouseFlags &= static_cast<uint8_t>(~4);
    scene->MiniGameMouseUp(b, shift, x, y);
    return;
  }
  // The scene kinds' editors (5, 7, 9, 11, 12).
  Registry.Releases.Each(TInputMouse{h, button, shift, x, y, mode});
  Tqm_Cursor* c = qm_Cursor;
  if (c && c->CustomActive) {
    if (button == mbLeft) h.MouseFlags &= static_cast<uint8_t>(~2);
    if (button == mbRight) h.MouseFlags &= static_cast<uint8_t>(~4);
    return;
  }
  if (button == mbLeft) {
    h.MouseFlags &= static_cast<uint8_t>(~3);
    if (h.MouseFlags & 4) return;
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
    if (h.Dragged) {
      h.Dragged->MouseUp(shift, x, y);
      return;
    }
    if (h.Active) {
      h.Active->MouseUp(shift, x, y);
      return;
    }
  } else if (button == mbRight) {
    h.MouseFlags &= static_cast<uint8_t>(~4);
    if (h.MouseFlags & 2) return;
    if (h.Dragged) {
      h.Dragged->RightMouseUp(shift, x, y);
      return;
    }
    if (h.Active) {
      h.Active->RightMouseUp(shift, x, y);
      return;
    }
  }
  if (!h.Hover && mode == 2 && BattleRunning()) BattleViewHooks.MouseUp(x, y, b);
}

void Tqm_InputRouter::MouseMove(Tqm_MenuHandler& h, TShiftState shift, int32_t x, int32_t y) {
  const uint8_t mode = SceneKindOrZero();
  // The scene kinds' editors follow the mouse (6 to 9, 11, 12).
  Registry.Moves.Each(TInputMouse{h, mbLeft, shift, x, y, mode});
  if (qm_SceneCtrl && mode == 3) {
    qm_SceneCtrl->MiniGameMouseMove(shift, x, y);
    return;
  }
  if (qm_SceneCtrl && mode == 4) qm_SceneCtrl->GameModeMouseMove(shift, x, y);
  if (!StageViewHooks.StagePresent || !StageViewHooks.StagePresent()) return;
  if (h.MouseFlags & 1) {
    if (h.Active) h.Active->MouseMove(shift, x, y);
    return;
  }
  QoHandle.MouseMove(x, y);
  if (mode == 2 && BattleRunning()) {
    BattleViewHooks.MouseMove(x, y);
    return;
  }
  // The windows that mark what lies under the mouse (the famous fight's
  // choice buttons).
  Registry.HoverMoves.Each(h);
}

void Tqm_InputRouter::DblClick(Tqm_MenuHandler& h) {
  if (!StageViewHooks.StagePresent || !StageViewHooks.StagePresent()) return;
  if (h.Modal) {
    if (h.ModalRoot && Inside(h.ModalRoot, h.Hover)) AsWidget(h.Hover)->DblClick();
    return;
  }
  if (h.Active) h.Active->DblClick();
  if (SceneKindOrZero() == 2 && BattleRunning()) {
    BattleViewHooks.DblClick();
    return;
  }
  if (h.Hover && !AsWidget(h.Hover)) MapObjectDblClick(h.Hover);
}
