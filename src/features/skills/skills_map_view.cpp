/*
 * Brings the skills' map objects and wishing lights into the map view's frame, and answers the
 * role's and scene's hooks from the advanced skills. Three functors wrap whatever hook was there
 * before: one adds objects to the draw list, one draws those the view hands over, one draws a
 * second pass above them. They look up SkillsState again at every call, because the managers come
 * and go while the hooks stay. The role and scene hooks are plain lambdas that test for the object
 * they need before using it.
 */
#include "features/skills/skills_map_view.h"

#include <functional>

#include "features/skills/drel_barbecue.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_movingpics.h"
#include "features/skills/pelk_wishlight.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "features/skills/skills_state.h"
#include "graphics/qm_menuhandler.h"
#include "scene/qm_scenectrl.h"
#include "world/mapview_hooks.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

// The wrapped hook runs first, so the objects it adds come before these in the list.
struct ItemNpcAddObjects {
  std::function<void(uint8_t, int32_t, int32_t)> Next;
  void operator()(uint8_t kind, int32_t ox, int32_t oy) const {
    if (Next) Next(kind, ox, oy);
    if (SkillsState::Of(SkillsModule::Get()).ItemNpcManager) SkillsState::Of(SkillsModule::Get()).ItemNpcManager->AddToDrawList(ox, oy);
    // MapNumber is itself a hook and may be unset; the lights are added only when it can be asked
    // for the current map.
    if (SkillsState::Of(SkillsModule::Get()).WhishLightHandler && MapViewHooks.MapNumber)
      SkillsState::Of(SkillsModule::Get()).WhishLightHandler->AddVisible(MapViewHooks.MapNumber(), ox, oy);
  }
};

struct ItemNpcDrawObject {
  std::function<void(TObject*, int32_t, int32_t, Tqm_MemSur&)> Next;
  void operator()(TObject* object, int32_t ox, int32_t oy, Tqm_MemSur& dest) const {
    // The object's type picks the drawer; one that is neither an item NPC nor a light goes on to
    // the wrapped hook.
    if (auto* o = dynamic_cast<TDrel_ItemNpc*>(object)) o->Draw(ox, oy, dest);
    else if (auto* light = dynamic_cast<TPelk_WishLight*>(object)) light->DrawAndHit(ox, oy, dest);
    else if (Next) Next(object, ox, oy, dest);
  }
};

// After the layers above every object: the objects' second pass in draw
// order.
struct ItemNpcDrawTop {
  std::function<void(uint8_t, int32_t, int32_t, Tqm_MemSur&)> Next;
  void operator()(uint8_t kind, int32_t ox, int32_t oy, Tqm_MemSur& dest) const {
    if (Next) Next(kind, ox, oy, dest);
    if (!SkillsState::Of(SkillsModule::Get()).ItemNpcManager || !qm_MapCtrl) return;
    for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i)
      if (auto* o = dynamic_cast<TDrel_ItemNpc*>(qm_MapCtrl->GetDrawItem(i).Object)) o->DrawOverlay(ox, oy, dest);
  }
};

}  // namespace

void InstallItemNpcHooks() {
  Tqm_MapViewHooks& h = MapViewHooks;
  // The target test makes a repeated installation harmless: without it a second call would wrap
  // the wrapper, and every object would be added and drawn twice.
  if (!h.AddObjects.target<ItemNpcAddObjects>()) h.AddObjects = ItemNpcAddObjects{h.AddObjects};
  if (!h.DrawForeignObject.target<ItemNpcDrawObject>()) h.DrawForeignObject = ItemNpcDrawObject{h.DrawForeignObject};
  if (!h.DrawKindTopLayers.target<ItemNpcDrawTop>()) h.DrawKindTopLayers = ItemNpcDrawTop{h.DrawKindTopLayers};
  RoleHooks.EquipmentChanged = [](uint8_t removing) {
    if (!SkillsState::Of(SkillsModule::Get()).HighLevelSkill) return;
    SkillsState::Of(SkillsModule::Get()).HighLevelSkill->SumEquipElementValues(removing);
    SkillsState::Of(SkillsModule::Get()).HighLevelSkill->SumEquipIceValues();
  };
  RoleHooks.SatietyKept = [] {
    return SkillsState::Of(SkillsModule::Get()).HighLevelSkill && SkillsState::Of(SkillsModule::Get()).HighLevelSkill->BreadEffect == 1;
  };
  RoleHooks.WaterKept = [] {
    return SkillsState::Of(SkillsModule::Get()).HighLevelSkill && SkillsState::Of(SkillsModule::Get()).HighLevelSkill->WaterEffect == 1;
  };
  // -1 means there are no advanced skills, which keeps that case apart from an AutoWorkIdle of 0.
  RoleHooks.AdvancedWorkState = [] {
    return SkillsState::Of(SkillsModule::Get()).HighLevelSkill ? int{SkillsState::Of(SkillsModule::Get()).HighLevelSkill->AutoWorkIdle} : -1;
  };
  RoleHooks.SetAdvancedWorkState = [](uint8_t state) {
    if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) SkillsState::Of(SkillsModule::Get()).HighLevelSkill->SetState(state);
  };
}

void InstallItemNpcFrameHooks() {
  SceneHooks.AdvancedSkillsFrame = [] {
    if (SkillsState::Of(SkillsModule::Get()).HighLevelSkill) SkillsState::Of(SkillsModule::Get()).HighLevelSkill->Process();
  };
  SceneHooks.ResourceSpotsFrame = [] {
    if (SkillsState::Of(SkillsModule::Get()).ItemNpcManager)
      SkillsState::Of(SkillsModule::Get()).ItemNpcManager->Tick();
    else if (SkillsState::Of(SkillsModule::Get()).Barbecue)
      SkillsState::Of(SkillsModule::Get()).Barbecue->Close();  // the map changed under the window
  };
  SceneHooks.DrawMapEffects = [](Tqm_MemSur& dest, int32_t viewX, int32_t viewY) {
    DrawMapMovingPics(viewX, viewY, dest);
  };
}

// True means the label has been drawn here. A null or foreign object fails both casts and gives
// false.
bool SkillsModule::DrawHoverLabel(TObject* hovered, int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (auto* spot = dynamic_cast<TDrel_ItemNpc*>(hovered)) {
    spot->DrawInfo(originX, originY, dest);
    return true;
  }
  if (const auto* light = dynamic_cast<const TPelk_WishLight*>(hovered)) {
    light->DrawName(originX, originY, dest);
    return true;
  }
  return false;
}
