// The building's steps in the game's input: the building mode (scene kinds
// 6 and 7) and the furnishing mode (8 and 9) follow the mouse, place on a
// press, turn the piece on a right press and scroll with the arrows; a press in a home goes to
// the home first; the NPC modules on the map; the work window stops when
// the work cursor's work is cancelled.
#include "features/building/building_module.h"

#include "features/building/building_state.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_npcmodule.h"
#include "features/building/mib_work.h"
#include "features/building/mib_zoneworkform.h"
#include "features/building/pelk_homehandle.h"
#include "features/building/zor_homeworkform.h"
#include "features/building/zor_kdraw.h"
#include "features/building/zor_npcmodule.h"
#include "graphics/qm_menuhandler.h"
#include "platform/input.h"
#include "scene/qm_scenectrl.h"
#include "ui/input/qm_inputregistry.h"

void BuildingModule::WireInput(Tqm_InputRegistry& input) {
  using R = Tqm_InputRegistry;
  // ---- keys: the arrows scroll the editing view (left, up, right, down).
  input.ArrowKeys.Add(0, [](int sceneKind, uint16_t key) {
    static constexpr int32_t kScroll[4] = {3, 1, 4, 2};
    if (sceneKind == 7 && KDraw) KDraw->KeyScroll(kScroll[key - platform::VK_LEFT]);
    if (sceneKind == 9 && BuildingState::Of(BuildingModule::Get()).ZorKDraw)
      BuildingState::Of(BuildingModule::Get()).ZorKDraw->KeyScroll(kScroll[key - platform::VK_LEFT]);
  });

  // ---- the mouse
  input.WorkCancelSteps.Add(R::kWorkCancelWorkWindow, [] {
    if (BuildingState::Of(BuildingModule::Get()).MibWork) BuildingState::Of(BuildingModule::Get()).MibWork->StopWork();
  });
  input.MapObjectPresses.Add(R::kMapObjectBuildingModule,
                             [](TObject* hover, const TInputMouse&) -> std::optional<TMapPressEnd> {
                               auto* module = dynamic_cast<TMib_NPCModule*>(hover);
                               if (!module) return std::nullopt;
                               module->Select();
                               return TMapPressEnd::Close;
                             });
  // A home's module is pressed in the furnishing view (kind 8) only.
  input.MapObjectPresses.Add(R::kMapObjectHomeModule,
                             [](TObject* hover, const TInputMouse& m) -> std::optional<TMapPressEnd> {
                               auto* module = dynamic_cast<TZOR_NPCModule*>(hover);
                               if (!module || m.SceneKind != 8) return std::nullopt;
                               module->Select();
                               return TMapPressEnd::Close;
                             });
  input.MapObjectRightPresses.Add(R::kRightObjectHomeModule, [](TObject* hover, const TInputMouse&) {
    auto* module = dynamic_cast<TZOR_NPCModule*>(hover);
    if (module) module->RightSelect();
    return module != nullptr;
  });
  input.GroundPresses.Add(0, [](const TInputMouse& m, int32_t mapX, int32_t mapY) {
    switch (m.SceneKind) {
      case 1: {
        // In a home the home takes the press first; one it takes is no walk.
        const uint16_t s = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
        const bool home = (s >= 21000 && s <= 21009) || (s >= 22000 && s <= 22006);
        if (!home || !BuildingState::Of(BuildingModule::Get()).HomeHandle) return false;
        BuildingState::Of(BuildingModule::Get()).HomeHandle->HomeClick(m.Shift, mapX, mapY);
        if (!BuildingState::Of(BuildingModule::Get()).HomeHandle->Consumed) return false;
        BuildingState::Of(BuildingModule::Get()).HomeHandle->Consumed = 0;
        return true;
      }
      case 7:
        if (KDraw && KDraw->Placing && m.Button == platform::mbLeft) {
          KDraw->PlaceBuilding();
          KDraw->DropFlag = 1;
        }
        return true;
      case 9:
        if (BuildingState::Of(BuildingModule::Get()).ZorKDraw && BuildingState::Of(BuildingModule::Get()).ZorKDraw->Furnishing &&
            m.Button == platform::mbLeft) {
          SaveHomeLayoutCopy();
          BuildingState::Of(BuildingModule::Get()).ZorKDraw->DropFlag = 1;
        }
        return true;
      default:
        return false;
    }
  });
  // A right press while editing turns the piece to its group's next kind.
  input.RightPresses.Add(0, [](const TInputMouse& m) {
    if (m.SceneKind == 7 && KDraw && KDraw->Placing) KDraw->RotateKind();
    if (m.SceneKind == 9 && BuildingState::Of(BuildingModule::Get()).ZorKDraw && BuildingState::Of(BuildingModule::Get()).ZorKDraw->Furnishing)
      BuildingState::Of(BuildingModule::Get()).ZorKDraw->RotateKind();
  });
  input.Releases.Add(0, [](const TInputMouse& m) {
    if (m.SceneKind == 7 && KDraw) {
      KDraw->DropFlag = 0;
      KDraw->ReleaseFlag = 1;
    }
    if (m.SceneKind == 9 && BuildingState::Of(BuildingModule::Get()).ZorKDraw) {
      BuildingState::Of(BuildingModule::Get()).ZorKDraw->DropFlag = 0;
      BuildingState::Of(BuildingModule::Get()).ZorKDraw->ReleaseFlag = 1;
    }
  });
  input.Moves.Add(0, [](const TInputMouse& m) {
    if ((m.SceneKind == 6 || m.SceneKind == 7) && KDraw) KDraw->FollowMouse(m.X, m.Y);
    if ((m.SceneKind == 8 || m.SceneKind == 9) && BuildingState::Of(BuildingModule::Get()).ZorKDraw)
      BuildingState::Of(BuildingModule::Get()).ZorKDraw->FollowMouse(m.X, m.Y);
  });
}
