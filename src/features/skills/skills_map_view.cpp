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
#include "world/mapview_hooks.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace {

struct ItemNpcAddObjects {
  std::function<void(uint8_t, int32_t, int32_t)> Next;
  void operator()(uint8_t kind, int32_t ox, int32_t oy) const {
    if (Next) Next(kind, ox, oy);
    if (SkillsState::Get().ItemNpcManager) SkillsState::Get().ItemNpcManager->AddToDrawList(ox, oy);
    if (SkillsState::Get().WhishLightHandler && MapViewHooks.MapNumber)
      SkillsState::Get().WhishLightHandler->AddVisible(MapViewHooks.MapNumber(), ox, oy);
  }
};

struct ItemNpcDrawObject {
  std::function<void(TObject*, int32_t, int32_t, Tqm_MemSur&)> Next;
  void operator()(TObject* object, int32_t ox, int32_t oy, Tqm_MemSur& dest) const {
    if (auto* o = dynamic_cast<TDrel_ItemNpc*>(object)) o->Draw(ox, oy, dest);
    else if (auto* light = dynamic_cast<TPelk_WishLight*>(object)) light->DrawAndHit(ox, oy, dest);
    else if (Next) Next(object, ox, oy, dest);
  }
};

// After the layers above every object: the objects' second pass in draw
// order, then the label of the one under the mouse.
struct ItemNpcDrawTop {
  std::function<void(uint8_t, int32_t, int32_t, Tqm_MemSur&)> Next;
  void operator()(uint8_t kind, int32_t ox, int32_t oy, Tqm_MemSur& dest) const {
    if (Next) Next(kind, ox, oy, dest);
    DrawMapMovingPics(ox, oy, dest);
    if (SkillsState::Get().WhishLightHandler && MapViewHooks.MapNumber &&
        MapViewHooks.MapNumber() == TPelk_WishLight::kWishScene)
      for (const auto& light : SkillsState::Get().WhishLightHandler->Lights) light->DrawName(ox, oy, dest);
    if (!SkillsState::Get().ItemNpcManager || !qm_MapCtrl) return;
    for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount(); ++i)
      if (auto* o = dynamic_cast<TDrel_ItemNpc*>(qm_MapCtrl->GetDrawItem(i).Object)) o->DrawOverlay(ox, oy, dest);
    if (qm_MenuHandler)
      if (auto* o = dynamic_cast<TDrel_ItemNpc*>(qm_MenuHandler->Hover)) o->DrawInfo(ox, oy, dest);
  }
};

}  // namespace

void InstallItemNpcHooks() {
  Tqm_MapViewHooks& h = MapViewHooks;
  if (!h.AddObjects.target<ItemNpcAddObjects>()) h.AddObjects = ItemNpcAddObjects{h.AddObjects};
  if (!h.DrawForeignObject.target<ItemNpcDrawObject>()) h.DrawForeignObject = ItemNpcDrawObject{h.DrawForeignObject};
  if (!h.DrawKindTopLayers.target<ItemNpcDrawTop>()) h.DrawKindTopLayers = ItemNpcDrawTop{h.DrawKindTopLayers};
  RoleHooks.EquipmentChanged = [](uint8_t removing) {
    if (!SkillsState::Get().HighLevelSkill) return;
    SkillsState::Get().HighLevelSkill->SumEquipElementValues(removing);
    SkillsState::Get().HighLevelSkill->SumEquipIceValues();
  };
  RoleHooks.SatietyKept = [] {
    return SkillsState::Get().HighLevelSkill && SkillsState::Get().HighLevelSkill->BreadEffect == 1;
  };
  RoleHooks.WaterKept = [] {
    return SkillsState::Get().HighLevelSkill && SkillsState::Get().HighLevelSkill->WaterEffect == 1;
  };
  RoleHooks.AdvancedWorkState = [] {
    return SkillsState::Get().HighLevelSkill ? int{SkillsState::Get().HighLevelSkill->AutoWorkIdle} : -1;
  };
  RoleHooks.SetAdvancedWorkState = [](uint8_t state) {
    if (SkillsState::Get().HighLevelSkill) SkillsState::Get().HighLevelSkill->SetState(state);
  };
}

void ItemNpcFrameTick() {
  if (SkillsState::Get().HighLevelSkill) SkillsState::Get().HighLevelSkill->Process();
  if (SkillsState::Get().ItemNpcManager)
    SkillsState::Get().ItemNpcManager->Tick();
  else if (SkillsState::Get().Barbecue)
    SkillsState::Get().Barbecue->Close();  // the map changed under the window
}
