// The world map's steps in the game's input: Ctrl+M opens the world map over
// the whole screen (not on a farm, not in a battle) and asks the server for
// its marks; while it shows, any key closes it and does nothing else, and a
// press on it (or on the region map in its place) hides it.
#include "features/map/map_module.h"

#include "battle/qo_fight.h"
#include "features/map/map_state.h"
#include "features/map/mib_mapform.h"
#include "features/map/pya_mapform.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/table.h"
#include "ui/input/qm_inputregistry.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"

void MapModule::WireInput(Tqm_InputRegistry& input) {
  using R = Tqm_InputRegistry;
  input.HotKeys.Add(R::kHotKeyMapWindowOpen, [](Tqm_MenuHandler& h, uint16_t&, platform::TShiftState) {
    if (!h.MapFormOpen) return false;
    h.MapFormOpen = false;
    if (MapState::Of(MapModule::Get()).MapForm) h.AddHideForm(MapState::Of(MapModule::Get()).MapForm.get());
    return true;
  });
  input.HotKeys.Add(R::kHotKeyWorldMap, [](Tqm_MenuHandler& h, uint16_t& key, platform::TShiftState shift) {
    if (!(shift & platform::ssCtrl) || key != 'M' || QoFight != nullptr) return false;
    const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
    if (own && own->MapNo / 100 == 95) {
      AddNote("农场内无法使用地图", 0);
    } else {
      h.MapFormOpen = true;
      if (MapState::Of(MapModule::Get()).MapForm) {
        h.RemoveHideForm(MapState::Of(MapModule::Get()).MapForm.get());
        h.SetActive(MapState::Of(MapModule::Get()).MapForm.get());
        MapState::Of(MapModule::Get()).MapForm->MarkCount = 0;
      }
      if (qm_MsgSender) SendMapRequest(*qm_MsgSender);
    }
    return true;
  });
  // A press on the shown world map (or the region map in its place) hides
  // it and does nothing else; a press on one of its arrows (a child under
  // the mouse) leaves it open.
  input.CloseSteps.Add(R::kCloseMapWindow, [](const TInputMouse& m) {
    Tqm_MenuHandler& h = m.Handler;
    if (!h.MapFormOpen || !(dynamic_cast<TMib_MapForm*>(h.Hover) || dynamic_cast<TPya_MapForm*>(h.Hover)))
      return false;
    h.MapFormOpen = false;
    MapModule::Get().HideWorldMap(h);
    return true;
  });
}
