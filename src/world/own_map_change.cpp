#include "world/own_map_change.h"

#include "base/game_events.h"
#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "world/drel_cashgift.h"
#include "world/drel_childmanager.h"
#include "world/drel_kidmanager.h"
#include "world/map_geometry.h"
#include "world/npc_hooks.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_parkedhorse.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kMapChangeHorseStableMap = 8119;
constexpr uint16_t kMapChangeBlinkingNpcMap = 2496;
// The child goes to a free point within this distance of the own character.
constexpr int32_t kOwnChildFollowReach = 90;

}  // namespace

void SubscribeWorldMapChangeSteps() {
  // Riding into or out of the horse stable parks the horse.
  GameEvent<MapChanged>::Subscribe(kMapChangedHorseStable, [](const MapChanged& e) {
    if (e.From == kMapChangeHorseStableMap || e.To == kMapChangeHorseStableMap)
      if (const Tqm_Man* own = OwnMan()) ParkOwnHorse(*own, qm_Role1 ? qm_Role1->FMountKind : 0);
  });
  GameEvent<MapChanged>::Subscribe(kMapChangedMapSwitches, [](const MapChanged& e) {
    NpcSwitches.EventStamp = e.To == kMapChangeBlinkingNpcMap ? qm_NowTime : 0;
  });
  // The cash gifts still flying on the old map go with it.
  GameEvent<MapChanged>::Subscribe(kMapChangedCashGifts, [](const MapChanged&) { FreeCashGifts(); });
  // The windows and objects bound to the old scene.
  GameEvent<MapChanged>::Subscribe(kMapChangedChildren, [](const MapChanged&) {
    if (ChildManager) ChildManager->KeepOwnChildOnly();
  });
  GameEvent<MapChanged>::Subscribe(kMapChangedGroups, [](const MapChanged&) {
    if (qm_GroupManager) qm_GroupManager->Clear();
  });
  GameEvent<MapChanged>::Subscribe(kMapChangedMen, [](const MapChanged&) {
    if (ManManager) ManManager->Clear();
  });

  // On the new map, once its scene loaded.
  GameEvent<MapEntered>::Subscribe(kMapEnteredHover, [](const MapEntered&) {
    if (qm_MenuHandler) {
      qm_MenuHandler->Hover = nullptr;
      qm_MenuHandler->LastMoveTime = qm_NowTime;
    }
  });
  // The children walking in the new map's town are placed where their walks
  // have got to.
  GameEvent<MapEntered>::Subscribe(kMapEnteredTownKids, [](const MapEntered&) {
    if (KidManager) KidManager->PlaceAllInTown();
  });
}

void RemakeOwnMan(int32_t loginId, uint16_t x, uint16_t y, uint8_t dir, uint16_t map) {
  if (!ManManager) return;
  ManManager->ActiveIndex = -1;
  // The player's own character id: the role's, else the login's.
  const uint32_t id =
      qm_Role1 && qm_Role1->FCharacterId != 0 ? qm_Role1->FCharacterId : static_cast<uint32_t>(loginId);
  if (Tqm_Man* own = ManManager->RecreateOwnMan(id, x, y)) {
    own->PlaceAt(x, y, dir);
    own->SetMapNumber(map);
    if (qm_Role1 && qm_Role1->PregnantSince != 0) ManManager->ShowGlowMark(own->Id);
  }
}

void BringOwnChildAlong(uint16_t x, uint16_t y, uint8_t dir, uint16_t map) {
  if (!ChildManager) return;
  TDrel_ChildMan* child = ChildManager->OwnChild;
  if (!child || !child->Shown) return;
  int32_t cx = x, cy = y;
  if (!FindFreeCellNear(x, y, kOwnChildFollowReach, dir, cx, cy)) cx = x, cy = y;
  child->PlaceAt(cx, cy, dir);
  child->SetNowMap(map);
  if (Tqm_Man* own = OwnMan()) {
    child->Speed = own->Speed;
    own->HasChild = 1;
  }
}
