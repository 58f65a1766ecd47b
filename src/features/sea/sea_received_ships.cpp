// The sea's received codes of the ships at sea (code 186): moves, boarding,
// shots and impacts, the list of ships, sinkings, the NPC ships and the
// sailing panel's messages. Messages for the sea arrive before the frame's
// own update of the ships.
#include <string>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "battle/qo_fight.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/port_positions.h"
#include "features/sea/sea_module.h"
#include "features/sea/sea_received.h"
#include "features/sea/sea_received_shared.h"
#include "features/sea/sea_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/sound_manager.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/sea.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "world/drel_childmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

uint32_t SeaOwnManId() {
  const Tqm_Man* own = OwnMan();
  return own ? static_cast<uint32_t>(own->Id) : 0;
}

uint16_t SeaMap() { return qm_SceneCtrl ? qm_SceneCtrl->MapId : 0; }

bool IsDockMap(uint16_t map) { return map >= 9853 && map <= 9856; }

// A ship id field: not negative.
uint32_t NextShipId(FieldReader& r, const char* field = "ship id") {
  const size_t at = r.Position();
  const int32_t id = r.NextI32(field);
  if (id < 0) r.BadValue(at, id, field);
  return static_cast<uint32_t>(id);
}

// The invitation aboard a ship: 0x9C 14 with the captain and 1 yes / 2 no.
void AnswerBoardInvite(HandlerContext& ctx, bool yes, int32_t captain) {
  if (captain < 0 || !ctx.Sender()) return;
  SendBoatRequest(*ctx.Sender(), 14, PackLong(static_cast<uint32_t>(captain)) + std::string(1, yes ? '\x01' : '\x02'));
}

}  // namespace

// Sub-code 27: one move record (19 bytes).
void OnShipMoves(const std::string& rest) {
  if (SeaState::Of(SeaModule::Get()).qm_BoatManager) SeaState::Of(SeaModule::Get()).qm_BoatManager->ApplyMove(rest);
}

// Sub-code 30: ship id, kind, name (length byte), then the sailing panel's data.
void OnShipBoarding(const std::string& rest) {
  FieldReader r(rest, "boarding (186/30)");
  const uint32_t id = NextShipId(r);
  const uint8_t kind = r.NextU8("kind");
  const uint8_t n = r.NextU8("name length");
  const std::string name(r.NextBytes(n, "name"));
  const uint16_t map = SeaMap();
  const uint32_t own = SeaOwnManId();
  int32_t x = 0, y = 0, target = map;
  if (IsDockMap(map)) {
    PortPosition(map, x, y, target);
  } else if (id == own && qm_SceneCtrl && qm_SceneCtrl->SceneKind == 0) {
    // The own ship is put where the sailing panel last put or sent it.
    if (const TDrel_CtrlBoat* panel = SeaState::Of(SeaModule::Get()).qm_CtrlBoat.get()) {
      x = panel->ShipX;
      y = panel->ShipY;
    }
  } else {
    PortPosition(map, x, y, target);
  }
  if (id != own && qm_SceneCtrl) {
    qm_SceneCtrl->SavedSceneKind = qm_SceneCtrl->SceneKind;
    if (qm_SceneCtrl->SceneKind == 1 || IsDockMap(map)) {
      qm_SceneCtrl->CancelActions();
      // A dock is its own sea map; a map the port table does not know is
      // loaded again.
      qm_SceneCtrl->LoadScene(static_cast<uint16_t>(target));
      // A widget held by a drag is let go across the new scene.
      if (qm_MenuHandler) qm_MenuHandler->Dragged = nullptr;
      if (qm_MapCtrl) {
        qm_MapCtrl->OriginX = x - 403;
        qm_MapCtrl->OriginY = y - 246;
      }
      LinkCharacterToShip(own, id);
      qm_SceneCtrl->SceneKind = 0;
    }
  }
  TDrel_BoatManager& boats = EnsureBoatManager();
  boats.OwnShipId = id;
  if (x == 0 && y == 0) {
    if (const Tqm_Man* m = OwnMan()) {
      x = m->GetX();
      y = m->GetY();
    }
  }
  boats.AddBoat(id, kind, name, x, y, 0, 0);
  if (qm_Role1) qm_Role1->FShipId = id;
  if (!SeaState::Of(SeaModule::Get()).qm_CtrlBoat) {
    EnsureManagedForm(SeaState::Of(SeaModule::Get()).qm_CtrlBoat);
    SeaState::Of(SeaModule::Get()).qm_CtrlBoat->Activate();
  }
  TDrel_CtrlBoat& panel = *SeaState::Of(SeaModule::Get()).qm_CtrlBoat;
  panel.ApplyShipItems(std::string(r.Rest(r.Position(), "ship parts")));
  panel.ShipKind = kind;
  if (id != own) {
    if (qm_ControlForm) qm_ControlForm->SetVisible(false);
    boats.CrewAboard = 1;
    panel.SetVisible(true);
  } else {
    panel.SetVisible(false);
  }
  // The captain is known from the players list, in view or not.
  const Tqm_Player* captain = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(boats.OwnShipId)) : nullptr;
  if (captain) boats.CaptainName = captain->Name;
}

// Sub-code 51: shooter id, gun slot, shot id, target x, y, elevation,
// projectile kind, gun class.
void OnShipShot(const std::string& rest) {
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager) return;
  FieldReader r(rest, "ship shot (186/51)");
  const uint32_t shooter = NextShipId(r, "shooter id");
  const uint8_t gun = r.NextU8("gun slot");
  const uint16_t shotId = r.NextU16("shot id");
  const int32_t x = r.NextU16("target x");
  const int32_t y = r.NextU16("target y");
  const uint8_t elevation = r.NextU8("elevation");
  const uint8_t kind = r.NextU8("projectile kind");
  const uint8_t gunClass = r.NextU8("gun class");
  uint8_t reports = 0;
  if (shooter == SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShipId && SeaState::Of(SeaModule::Get()).qm_CtrlBoat) {
    SeaState::Of(SeaModule::Get()).qm_CtrlBoat->UseAmmunition(kind);
    if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat->OwnGunPost != 0 && SeaState::Of(SeaModule::Get()).qm_CtrlBoat->OwnGunPost == gun + 9) {
      reports = 1;
      SeaState::Of(SeaModule::Get()).qm_CtrlBoat->StartFireAnimation();
    }
  }
  SeaState::Of(SeaModule::Get()).qm_BoatManager->FireShot(shooter, x, y, shotId, kind, elevation, reports, gunClass);
  if (SeaState::Of(SeaModule::Get()).qm_BoatManager->IsNearView(x, y)) PlaySound("Ammu09", true);
}

// Sub-code 52: shot id, x + 30000, y + 30000, hit ship id, hull size, hit type.
void OnShipImpact(const std::string& rest) {
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager) return;
  FieldReader r(rest, "ship impact (186/52)");
  const uint16_t shotId = r.NextU16("shot id");
  const int32_t x = r.NextU16("x") - 30000;
  const int32_t y = r.NextU16("y") - 30000;
  const uint32_t hit = NextShipId(r, "hit ship id");
  const uint8_t hull = r.NextU8("hull size");
  const uint8_t type = r.NextU8("hit type");
  SeaState::Of(SeaModule::Get()).qm_BoatManager->Impact(shotId, x, y, hit, hull, type);
}

// Sub-code 53: ship id, durability.
void OnShipDurability(const std::string& rest) {
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager) return;
  FieldReader r(rest, "ship durability (186/53)");
  const uint32_t id = NextShipId(r);
  SeaState::Of(SeaModule::Get()).qm_BoatManager->SetDurability(id, r.NextU16("durability"));
}

// Sub-code 60: records until the end: ship id, kind, name (length byte),
// max durability, durability, x, y.
void OnShipsAtSea(HandlerContext& ctx, const std::string& rest) {
  TDrel_BoatManager& boats = EnsureBoatManager();
  FieldReader r(rest, "ships at sea (186/60)");
  const uint16_t map = SeaMap();
  const uint32_t own = SeaOwnManId();
  uint32_t last = 0;
  while (r.Remaining() > 0) {
    const uint32_t id = NextShipId(r);
    const uint8_t kind = r.NextU8("kind");
    const uint8_t n = r.NextU8("name length");
    const std::string name(r.NextBytes(n, "name"));
    const uint16_t max = r.NextU16("max durability");
    const uint16_t durability = r.NextU16("durability");
    const int32_t x = r.NextU16("x");
    const int32_t y = r.NextU16("y");
    last = id;
    // The ship shown docked at the quay is the dock's own picture.
    if (((map == 9853 || map == 9854) && x == 980 && y == 1127) || ((map == 9855 || map == 9856) && x == 1056 && y == 1104))
      continue;
    if (TDrel_Boat* b = boats.BoatById(id)) boats.SetDamageLook(*b, durability, max);
    if (id != boats.OwnShipId) {
      boats.AddBoat(id, kind, name, x, y, durability, max);
    } else if (TDrel_Boat* b = boats.BoatById(id)) {
      b->Durability = durability;
      b->MaxDurability = max;
    }
  }
  if (!SeaState::Of(SeaModule::Get()).qm_CtrlBoat) {
    boats.ControlActive = 0;
    TDrel_CtrlBoat& panel = EnsureManagedForm(SeaState::Of(SeaModule::Get()).qm_CtrlBoat);
    panel.Activate();
    if (last == own || (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 0)) panel.SetVisible(false);
  }
  // In the sea headquarters the list ending with the own ship reads the
  // kept equipment of the sea zone again.
  if (map == 9857 && last == own && qm_CommandForm && !qm_CommandForm->SeaZoneEquipment.empty())
    ReadSeaZoneEquipment(ctx, qm_CommandForm->SeaZoneEquipment);
}

// Sub-code 62: ship id; the own ship stays.
void OnShipLeftSea(const std::string& rest) {
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager) return;
  const uint32_t id = static_cast<uint32_t>(FieldReader(rest, "ship left (186/62)").NonNegativeI32(0, "ship id"));
  if (id != SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShipId) SeaState::Of(SeaModule::Get()).qm_BoatManager->RemoveBoat(id);
}

// Sub-code 75: ship id, flag (1 sailing).
void OnShipSailing(const std::string& rest) {
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager) return;
  const FieldReader r(rest, "ship sailing (186/75)");
  const uint32_t id = static_cast<uint32_t>(r.NonNegativeI32(0, "ship id"));
  const uint8_t flag = r.U8(4, "flag");
  if (id != SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShipId) SeaState::Of(SeaModule::Get()).qm_BoatManager->SetSailing(id, flag);
}

// Sub-code 77: records until the end: ship id, a byte, name (length byte),
// x, y, a byte.
void OnShipsSunk(const std::string& rest) {
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager) return;
  TDrel_BoatManager& boats = *SeaState::Of(SeaModule::Get()).qm_BoatManager;
  FieldReader r(rest, "ships sunk (186/77)");
  while (r.Remaining() > 0) {
    const uint32_t id = NextShipId(r);
    r.Skip(1, "byte");
    const uint8_t n = r.NextU8("name length");
    r.Skip(n, "name");
    const int32_t x = r.NextU16("x");
    const int32_t y = r.NextU16("y");
    r.Skip(1, "byte");
    const bool own = id == boats.OwnShipId;
    if (own) boats.LeaveDeck();
    boats.Sink(id, x, y);
    if (own && qm_Role1) qm_Role1->FShipId = 0;
  }
}

// Sub-code 100: 14-byte NPC ship records.
void OnNpcShips(const std::string& rest) {
  TDrel_BoatManager& boats = EnsureBoatManager();
  FieldReader r(rest, "NPC ships (186/100)");
  while (r.Remaining() > 0) boats.AddNpcBoat(std::string(r.NextBytes(14, "NPC ship record")));
}

// Sub-code 101: 4-byte NPC ship ids, each at its home point.
void OnNpcShipsAtHome(const std::string& rest) {
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager) return;
  FieldReader r(rest, "NPC ships at home (186/101)");
  while (r.Remaining() > 0)
    SeaState::Of(SeaModule::Get()).qm_BoatManager->AddNpcBoatAtHome(std::string(r.NextBytes(4, "NPC ship id")));
}

// Sub-code 102: NPC ship id, chased ship id (neither negative).
void OnNpcShipChase(const std::string& rest) {
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager) return;
  const FieldReader r(rest, "NPC ship chase (186/102)");
  const auto npc = static_cast<uint32_t>(r.NonNegativeI32(0, "NPC ship id"));
  const auto chased = static_cast<uint32_t>(r.NonNegativeI32(4, "chased ship id"));
  SeaState::Of(SeaModule::Get()).qm_BoatManager->SetChase(npc, chased);
}


// Sub-code 16: an invited player's answer.
void OnShipInviteAnswer(const std::string& rest) { SeaModule::Get().PassToSailingPanel(16, rest); }
// Sub-codes 31..33: the crew list, the crew's posts, the supplies at departure.
void OnShipCrewList(uint8_t sub, const std::string& rest) { SeaModule::Get().PassToSailingPanel(sub, rest); }
// Sub-code 41: money and supplies.
void OnShipMoneySupplies(const std::string& rest) { SeaModule::Get().PassToSailingPanel(41, rest); }
// Sub-code 43: a crew member repaired the ship.
void OnShipRepaired(const std::string& rest) { SeaModule::Get().PassToSailingPanel(43, rest); }
// Sub-code 50: the gun's loading notice.
void OnShipGunLoading(const std::string& rest) { SeaModule::Get().PassToSailingPanel(50, rest); }
// Sub-code 54: read and ignored.
void OnShipNotice54(const std::string& rest) { SeaModule::Get().PassToSailingPanel(54, rest); }
// Sub-code 61: the wind.
void OnSeaWind(const std::string& rest) { SeaModule::Get().PassToSailingPanel(61, rest); }
// Sub-codes 70..74: anchor, sails, rowing, the aid supplies, the stores.
void OnShipSwitches(uint8_t sub, const std::string& rest) { SeaModule::Get().PassToSailingPanel(sub, rest); }
// Sub-code 76: the six shell stocks.
void OnShipShells(const std::string& rest) { SeaModule::Get().PassToSailingPanel(76, rest); }
// Sub-code 81: a crew member walks on the deck.
void OnDeckWalk(const std::string& rest) { SeaModule::Get().PassToSailingPanel(81, rest); }

// Sub-code 80: own id, the other ship's id (neither negative): the own
// character's sea battle.
void OnSeaBattleStart(const std::string& rest) {
  const FieldReader r(rest, "sea battle (186/80)");
  const auto id = static_cast<uint32_t>(r.NonNegativeI32(0, "id"));
  const auto other = static_cast<uint32_t>(r.NonNegativeI32(4, "other ship id"));
  if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat && id == SeaOwnManId()) SeaState::Of(SeaModule::Get()).qm_CtrlBoat->StartSeaBattle(id, other);
}

// Sub-code 17: a captain invites the own character aboard his ship. In a
// battle the invitation is refused at once; otherwise the player is asked.
void OnShipInvitation(HandlerContext& ctx, const std::string& rest) {
  FieldReader r(rest, "ship invitation (186/17)");
  const int32_t captain = static_cast<int32_t>(NextShipId(r, "captain id"));
  const std::string ship(r.Rest(r.Position(), "ship name"));
  if (QoFight) {
    if (ctx.Sender()) SendBoatRequest(*ctx.Sender(), 14, PackLong(static_cast<uint32_t>(captain)) + "\x02");
    return;
  }
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(captain) : nullptr;
  const std::string name = player ? player->GetName() : std::string();
  AskOkCancel(captain, name + "邀请你上「" + ship + "」号，你是否愿意跟他(她)一起冒险？",
              [&ctx](uint8_t answer, int32_t key) { AnswerBoardInvite(ctx, answer == 1, key); });
}

// Sub-code 82: records of a character id and its at-sea flag (1 at sea);
// a child walking with the character goes to sea with it.
void OnAtSeaFlags(const std::string& rest) {
  FieldReader r(rest, "at-sea flags (186/82)");
  while (r.Remaining() > 0) {
    const uint32_t id = NextShipId(r, "character id");
    const uint8_t atSea = r.NextU8("flag") == 1 ? 1 : 0;
    Tqm_Man* man = ManManager ? ManManager->FindMan(id) : nullptr;
    if (!man) continue;
    man->AboardShip = atSea;
    if (man->HasChild && ChildManager) ChildManager->SetChildAtSea(id, atSea);
  }
}
