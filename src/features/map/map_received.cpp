// The map's received codes: code 169 sub-code 211, a batch of items gushes
// out of a spot on the map; code 188 sub-code 64, the announced weather;
// code 184 sub-code 164, the scenes' own weather switched on; code 0x95,
// the world map's marks.
#include <algorithm>
#include <string>

#include "features/map/map_received.h"
#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/map/b_weather.h"
#include "features/map/map_state.h"
#include "features/map/mib_mapform.h"
#include "features/map/pya_gushitem.h"
#include "features/map/pya_mapform.h"
#include "graphics/sound_manager.h"
#include "scene/qm_scenectrl.h"

namespace {

// The map the scene shows (0 without a scene).
uint16_t WeatherSceneMap() { return qm_SceneCtrl ? qm_SceneCtrl->MapId : 0; }

}  // namespace

// u8 kind (1: out of the special NPC), u16 start x, u16 start y, then 9-byte
// item records (u16 item id, u16 count, u8 item kind, u16 target x, u16
// target y).
void OnGushItems(const std::string& rest) {
  if (!MapState::Of(MapModule::Get()).GushItems) MapState::Of(MapModule::Get()).GushItems.reset(new TPya_GushItemMrg());
  MapState::Of(MapModule::Get()).GushItems->LoadFromText(rest);
}

// Sub-code 64: u8 weather code, u8 level code. Level codes 1..3 are levels
// 3..1. Codes 0..5 and 7 set the kind (0 clears the weather and the
// lightning) and hand it to the weather manager where the map shows it;
// code 6 is lightning; higher codes change only the level.
void OnWeather(const std::string& rest) {
  const FieldReader r(rest, "weather (188/64)");
  const uint8_t code = r.U8(0, "weather code");
  const uint8_t levelCode = r.U8(1, "level code");
  if (levelCode >= 1 && levelCode <= 3) MapState::Of(MapModule::Get()).ServerWeather.Level = static_cast<uint8_t>(4 - levelCode);
  static constexpr uint8_t kKindOfCode[] = {0, 2, 3, 5, 4, 6, 0, 2};
  if (code > 7) return;
  if (code == 6) {
    if (!WeatherAllowedInScene(MapState::Of(MapModule::Get()).ServerWeather.Kind, WeatherSceneMap())) return;
    PlaySound("lighten", true);
    if (qm_SceneCtrl) {
      qm_SceneCtrl->Thunder = 1;
      qm_SceneCtrl->ThunderTime = qm_NowTime;
    }
    return;
  }
  MapState::Of(MapModule::Get()).ServerWeather.Kind = kKindOfCode[code];
  if (code == 0) {
    MapState::Of(MapModule::Get()).ServerWeather.Level = 0;
    if (qm_SceneCtrl) {
      qm_SceneCtrl->Thunder = 0;
      qm_SceneCtrl->ThunderTime = 0;
    }
  } else if (code == 7) {
    MapState::Of(MapModule::Get()).ServerWeather.Level = 3;
  }
  TB_WeatherManager& weather = EnsureWeatherMgr();
  if (WeatherAllowedInScene(MapState::Of(MapModule::Get()).ServerWeather.Kind, WeatherSceneMap())) {
    weather.SetWeather(MapState::Of(MapModule::Get()).ServerWeather.Kind, MapState::Of(MapModule::Get()).ServerWeather.Level);
  }
}

// Code 184, sub-code 164 (no fields used): the scenes' own snow is switched
// on; the next frame starts it where the scene and the day period allow.
void OnWeatherRestart(const std::string&) { SceneWeatherOn(); }

void OnMapMarks(const std::string& p) {
  if (!MapState::Of(MapModule::Get()).MapForm) return;  // the map window keeps the marks
  const size_t count = std::min<size_t>(p.size() / 6, TMib_MapForm::kMarkCount);
  const FieldReader r(p, "map marks (0x95)");
  MapState::Of(MapModule::Get()).MapForm->MarkCount = static_cast<uint8_t>(count);
  for (size_t i = 0; i < count; ++i)
    MapState::Of(MapModule::Get()).MapForm->Marks[i] =
        TMib_MapForm::Mark{r.U16(6 * i, "mark id"), r.U16(6 * i + 2, "a"), r.U16(6 * i + 4, "b")};
  // The region map shows the members where the new positions put them.
  if (MapState::Of(MapModule::Get()).PyaMapForm) MapState::Of(MapModule::Get()).PyaMapForm->RefreshMembers();
}
