// The world map's steps in the game's input: Ctrl+M opens the world map over
// the whole screen (not on a farm, not in a battle) and asks the server for
// its marks; while it shows, any key closes it and does nothing else. (A
// press on it closes it too: a shell step, for the region map's sake.)
#include "features/map/map_input.h"

#include "battle/qo_fight.h"
#include "features/map/mib_mapform.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/table.h"
#include "ui/input/qm_inputregistry.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "features/map/map_state.h"

void RegisterMapInput(Tqm_InputRegistry& input) {
  using R = Tqm_InputRegistry;
  input.HotKeys.Add(R::kHotKeyMapWindowOpen, [](Tqm_MenuHandler& h, uint16_t&, platform::TShiftState) {
    if (!h.MapFormOpen) return false;
    h.MapFormOpen = false;
    if (MapState::Get().MapForm) h.AddHideForm(MapState::Get().MapForm);
    return true;
  });
  input.HotKeys.Add(R::kHotKeyWorldMap, [](Tqm_MenuHandler& h, uint16_t& key, platform::TShiftState shift) {
    if (!(shift & platform::ssCtrl) || key != 'M' || QoFight != nullptr) return false;
    const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
    if (own && own->MapNo / 100 == 95) {
      AddNote("农场内无法使用地图", 0);
    } else {
      h.MapFormOpen = true;
      if (MapState::Get().MapForm) {
        h.RemoveHideForm(MapState::Get().MapForm);
        h.SetActive(MapState::Get().MapForm);
        MapState::Get().MapForm->MarkCount = 0;
      }
      if (qm_MsgSender) SendMapRequest(*qm_MsgSender);
    }
    return true;
  });
}
