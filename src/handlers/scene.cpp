// The handlers of the map change and the scene: the own character moved to
// a map (0x08), the game clock (0x33) and the answer to a scene event's
// question (0x81).
#include "base/game_events.h"
#include "base/qm_fieldreader.h"
#include "features/auction/auction_module.h"
#include "handlers/event_steps.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "handlers/transform_map.h"
#include "scene/qm_scenectrl.h"
#include "world/own_map_change.h"
#include "world/qm_hunter.h"
#include "world/qm_manmanager.h"

// The transformation map's mark on the new map.
void SubscribeMapEnteredSteps() {
  GameEvent<MapEntered>::Subscribe(kMapEnteredTransform,
                                   [](const MapEntered& e) { MarkTransformMap(OwnMan(), e.To); });
}

void OnOwnMapChange(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "own map change (0x08)");
  const uint16_t map = r.U16(0, "map");
  const uint16_t x = r.U16(2, "x");
  const uint16_t y = r.U16(4, "y");
  const uint8_t dir = r.U8(6, "direction");
  Tqm_SceneCtrl* scene = qm_SceneCtrl;
  const uint16_t old = scene ? scene->MapId : 0;
  ctx.Stage.GroupsDirty = 1;
  GameEvent<MapChanged>::Raise({old, map});
  // A tournament's waiting room re-checks what the role may keep open: an
  // open auction closes, marked until the next sale result 4 to 7.
  if (map >= 17011 && map <= 17090) AuctionModule::Get().InterruptAuction();
  // The own man is made again on the new map.
  RemakeOwnMan(ctx.Stage.LoginId, x, y, dir, map);
  if (scene) scene->LoadScene(map);
  // The own child goes along, on a free point next to the own character
  // (looked for on the new map).
  BringOwnChildAlong(x, y, dir, map);
  GameEvent<MapEntered>::Raise({map});
}

void OnGameClock(HandlerContext& ctx, const std::string& p) {
  const FieldReader r(p, "game clock (0x33)");
  const uint32_t clock = r.U32(0, "game clock");
  // The clock is set, and the monsters that keep to certain hours follow it
  // (the calendar brought up to it first), before the server value is
  // checked: a negative value ends the handling with the clock already set.
  if (qm_SceneCtrl) {
    qm_SceneCtrl->SetGameClockExact(clock);
    qm_SceneCtrl->UpdateCalendar();
  }
  if (HunterManager) HunterManager->ResyncAll();
  ctx.Records.ServerValue = static_cast<uint32_t>(r.NonNegativeI32(4, "server value"));
}

void OnEventAnswer(const std::string& p) {
  const uint8_t answer = FieldReader(p, "event answer (0x81)").U8(0, "answer");
  if (!qm_SceneCtrl) return;
  if (answer == 1) qm_SceneCtrl->OnEventConfirm(true);
  else if (answer == 2 || answer == 3) qm_SceneCtrl->OnEventConfirm(false);
}
