// The sea's steps in the game's input: the sailing panel takes the keys and
// the talk target; the ship, the carts, the boats and the sea-zone
// equipment on the map; sailing on a ground click; the ship builder's scene
// (kind 5) and the sea-zone editor's (kind 12); the ship cannon's cursor.
#include "features/sea/drel_allotwork.h"
#include "features/sea/drel_boat.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_buildstock.h"
#include "features/sea/drel_cart.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_invitman.h"
#include "features/sea/pelk_seazoneequ.h"
#include "features/sea/sea_build.h"
#include "features/sea/sea_module.h"
#include "features/sea/sea_state.h"
#include "features/sea/xut_seazoneedit.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/input.h"
#include "ui/input/qm_inputregistry.h"
#include "world/qm_manmanager.h"
#include "world/qm_manwalk.h"
#include "world/qm_role.h"

namespace {

// After the shared windows' Esc steps.
constexpr int kModalEscapeBoarding = 130;

}  // namespace

void SeaModule::WireInput(Tqm_InputRegistry& input) {
  using R = Tqm_InputRegistry;
  // The boarding invitation has no close button: Esc on it answers as "no"
  // to the departure question does: the ship stays and the window closes.
  input.ModalEscapes.Add(kModalEscapeBoarding, [](Tqm_GrBasic* modalRoot) {
    TDrel_InvitManGetOnShip* window = SeaState::Of(SeaModule::Get()).InvitManGetOnShip.get();
    if (!window || modalRoot != window) return false;
    AnswerDeparture(false);
    return true;
  });
  // ---- keys
  // The sailing panel stands in the control panel's place.
  input.KeyPanels.Add(0, []() -> Tqm_GrBasic* {
    return SeaState::Of(SeaModule::Get()).qm_CtrlBoat && SeaState::Of(SeaModule::Get()).qm_CtrlBoat->Visible ? SeaState::Of(SeaModule::Get()).qm_CtrlBoat.get()
                                                                                 : nullptr;
  });
  // The ship builder (kind 5) takes the arrows.
  input.ArrowKeysFirst.Add(0, [](int sceneKind, uint16_t key) {
    if (sceneKind != 5) return false;
    if (SeaState::Of(SeaModule::Get()).BuildShip) {
      if (key == platform::VK_UP)
        SeaState::Of(SeaModule::Get()).BuildShip->KeyUp();
      else if (key == platform::VK_DOWN)
        SeaState::Of(SeaModule::Get()).BuildShip->KeyDown();
      else if (key == platform::VK_LEFT)
        SeaState::Of(SeaModule::Get()).BuildShip->KeyLeft();
      else
        SeaState::Of(SeaModule::Get()).BuildShip->KeyRight();
    }
    return true;
  });
  input.ArrowKeys.Add(0, [](int sceneKind, uint16_t key) {
    if (sceneKind != 12 || !SeaState::Of(SeaModule::Get()).SeaZoneEdit) return;
    if (key == platform::VK_UP)
      SeaState::Of(SeaModule::Get()).SeaZoneEdit->KeyUp();
    else if (key == platform::VK_DOWN)
      SeaState::Of(SeaModule::Get()).SeaZoneEdit->KeyDown();
    else if (key == platform::VK_LEFT)
      SeaState::Of(SeaModule::Get()).SeaZoneEdit->KeyLeft();
    else
      SeaState::Of(SeaModule::Get()).SeaZoneEdit->KeyRight();
  });

  // ---- the mouse
  // The work allotment's post list is a look-up list.
  input.PopupKinds.Add(0, [](Tqm_GrBasic* popup) {
    return SeaState::Of(SeaModule::Get()).AllotWork && popup == SeaState::Of(SeaModule::Get()).AllotWork->PostPop ? TPopupKind::Lookup
                                                                                      : TPopupKind::Other;
  });
  input.TalkTargets.Add(R::kTalkTargetSailing, [](int32_t manId) {
    if (!SeaState::Of(SeaModule::Get()).qm_CtrlBoat) return false;
    SeaState::Of(SeaModule::Get()).qm_CtrlBoat->SetTalkTarget(manId);
    return true;
  });
  // A cart is clicked while the own character may act (or it moves); else
  // the press goes on.
  input.MapObjectPresses.Add(R::kMapObjectCart, [](TObject* hover, const TInputMouse&) -> std::optional<TMapPressEnd> {
    auto* cart = dynamic_cast<TDrel_Cart*>(hover);
    if (!cart) return std::nullopt;
    Tqm_Man* own = OwnMan();
    if (!own || own->CanAct() || cart->Moving == 1) {
      cart->Click();
      return TMapPressEnd::Close;
    }
    return std::nullopt;
  });
  input.MapObjectPresses.Add(R::kMapObjectBoat, [](TObject* hover, const TInputMouse&) -> std::optional<TMapPressEnd> {
    auto* boat = dynamic_cast<TDrel_Boat*>(hover);
    if (!boat) return std::nullopt;
    boat->Select();
    return TMapPressEnd::Close;
  });
  input.MapObjectPresses.Add(R::kMapObjectSeaZoneEquipment,
                             [](TObject* hover, const TInputMouse&) -> std::optional<TMapPressEnd> {
                               auto* equipment = dynamic_cast<TPelk_SeaZoneEqu*>(hover);
                               if (!equipment) return std::nullopt;
                               equipment->Select();
                               return TMapPressEnd::Close;
                             });
  // On the map (kind 0) the own ship sails (or, on its deck, the character
  // walks aboard); the sea-zone editor (kind 12) places at the press.
  input.GroundPresses.Add(0, [](const TInputMouse& m, int32_t mapX, int32_t mapY) {
    if (m.SceneKind == 12) {
      if (SeaState::Of(SeaModule::Get()).SeaZoneEdit && m.Button == platform::mbLeft) {
        SeaState::Of(SeaModule::Get()).SeaZoneEdit->PressFlag = 1;
        SeaState::Of(SeaModule::Get()).SeaZoneEdit->EditClick(m.X, m.Y);
      }
      return true;
    }
    if (m.SceneKind != 0 || !qm_Role1 || qm_Role1->FShipId == 0) return false;
    if (SeaState::Of(SeaModule::Get()).qm_BoatManager) {
      if (SeaState::Of(SeaModule::Get()).qm_BoatManager->OnDeck) {
        if (ManManager) ManManager->SailTo(mapX, mapY);
        if (ManWalk) ManWalk->WalkAboard(mapX, mapY);
      } else {
        SeaState::Of(SeaModule::Get()).qm_BoatManager->SailTo(mapX, mapY);
      }
    }
    return true;
  });
  input.RightPresses.Add(0, [](const TInputMouse& m) {
    if (m.SceneKind == 12 && SeaState::Of(SeaModule::Get()).SeaBuild) SeaState::Of(SeaModule::Get()).SeaBuild->RightMouseDown(m.Shift, m.X, m.Y);
  });
  // The yard's bottom panel hands its own presses to the yard's pick
  // itself: they do not reach the yard a second time.
  input.ScenePresses.Add(0, [](const TInputMouse& m) {
    if (m.SceneKind != 5 || !SeaState::Of(SeaModule::Get()).BuildShip) return;
    const TDrel_BuildStock* panel = SeaState::Of(SeaModule::Get()).BuildStock.get();
    const Tqm_GrBasic* hover = AsWidget(m.Handler.Hover);
    if (panel && hover && panel->Contains(hover)) return;
    SeaState::Of(SeaModule::Get()).BuildShip->MouseDown(m.X, m.Y);
  });
  input.Releases.Add(0, [](const TInputMouse& m) {
    if (m.SceneKind == 5 && SeaState::Of(SeaModule::Get()).BuildShip) SeaState::Of(SeaModule::Get()).BuildShip->MouseUp(m.X, m.Y);
    if (m.SceneKind == 12 && SeaState::Of(SeaModule::Get()).SeaZoneEdit) SeaState::Of(SeaModule::Get()).SeaZoneEdit->PressFlag = 0;
  });
  input.Moves.Add(0, [](const TInputMouse& m) {
    if (m.SceneKind == 12 && SeaState::Of(SeaModule::Get()).SeaZoneEdit) SeaState::Of(SeaModule::Get()).SeaZoneEdit->FollowMouse(m.X, m.Y);
  });

  // ---- the cursor
  // The ship cannon (46) fires at the point chosen; a cancel frees the gun.
  input.CursorActions.Add(46, TCursorAction{[](Tqm_Cursor& c, int32_t mapX, int32_t mapY) {
                                              c.ChangeCursor(0);
                                              c.SavedCursor = 0;
                                              if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat)
                                                SeaState::Of(SeaModule::Get()).qm_CtrlBoat->AimedShot(mapX, mapY);
                                              return false;
                                            },
                                            [](Tqm_Cursor& c) {
                                              c.SavedCursor = 0;
                                              if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat)
                                                SeaState::Of(SeaModule::Get()).qm_CtrlBoat->GunBusy = 0;
                                            },
                                            nullptr});
  // A cancelled pick of a guest to invite aboard brings the invitation
  // window back.
  input.CursorActions.Add(6, TCursorAction{nullptr,
                                           [](Tqm_Cursor&) {
                                             if (SeaState::Of(SeaModule::Get()).InvitManGetOnShip)
                                               SeaState::Of(SeaModule::Get()).InvitManGetOnShip->SetVisible(true);
                                           },
                                           nullptr});
}
