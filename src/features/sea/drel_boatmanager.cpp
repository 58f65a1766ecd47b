/*
 * Keeps the ships of the sea map in two fixed slot arrays, one for player ships and one for NPC
 * ships, and applies server records to them. Ships are added from parsed records, then found by id
 * for moves, damage, sinking and removal. An id above kNpcIdBase selects the NPC array in moves
 * and sailing changes, while removal, damage and sinking try the player ships first. OwnShip is a
 * borrowed pointer into the player slots, so code that frees a slot must clear it. OwnShipId has
 * to be set before the own ship is added, or OwnShip and the deck damage state are not filled.
 */
#include "features/sea/drel_boatmanager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/drel_workerpop.h"
#include "features/sea/sea_state.h"
#include "gamedata/data_file.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/sea.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

void LinkCharacterToShip(uint32_t id, uint32_t shipId) {
  if (!ManManager || id == 0) return;
  if (Tqm_Man* m = ManManager->FindMan(id)) {
    m->AboardShip = shipId != 0 ? 1 : 0;
    m->RideOwnerId = static_cast<int32_t>(shipId);
  }
}

// Creates the manager on first use and leaves ownership with SeaState, so callers hold the
// reference only as long as that state keeps it.
TDrel_BoatManager& EnsureBoatManager() {
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager) SeaState::Of(SeaModule::Get()).qm_BoatManager.reset(new TDrel_BoatManager(true));
  return *SeaState::Of(SeaModule::Get()).qm_BoatManager;
}

namespace {

uint32_t OwnCharacterId() {
  const Tqm_Man* own = OwnMan();
  return own ? static_cast<uint32_t>(own->Id) : 0;
}

void ClampRect(TDrel_NpcBoat::Rect& r) {
  r = TDrel_NpcBoat::ClampZone(r);
}

}  // namespace

TDrel_BoatManager::TDrel_BoatManager(bool loadFiles) {
  ZoneMark = std::make_unique<TPelk_SeaZoneMark>();
  if (!loadFiles) return;
  if (auto items = gamedata::ReadDataFile(MrgResolveName("dat\\ShipItem.dat"))) {
    try {
      ReadShipItems(*items);
    } catch (const std::exception& e) {
      LogWarning(std::string("dat\\ShipItem.dat: ") + e.what());
    }
  }
  if (auto records = gamedata::ReadDataFile(MrgResolveName("dat\\SerShip.Dat"))) ReadShipRecords(*records);
  LoadPictures();
}

// Does less than LeaveDeck: the aboard flag and the view switch are reset, but the own character
// is not stopped and no map is switched.
TDrel_BoatManager::~TDrel_BoatManager() {
  if (OwnShip && SeaState::Of(SeaModule::Get()).qm_BoatManager.get() == this) OwnShip = nullptr;
  // Off the sea no deck is shown: the characters stand at their places again.
  if (!OnDeck) return;
  if (ManManager) ManManager->Aboard = false;
  if (qm_MenuHandler && SeaState::Of(SeaModule::Get()).RideViewButton) qm_MenuHandler->AddHideForm(SeaState::Of(SeaModule::Get()).RideViewButton.get());
}

// The light pictures and the ship archives load in separate try blocks, so a failure with the
// lights still leaves the ships a chance to load. A light that is missing or unreadable leaves its
// slot null, and the others keep their index in kLightNames.
void TDrel_BoatManager::LoadPictures() {
  static constexpr const char* kLightNames[11] = {"AFire1", "AFire2", "BFire1", "BFire2", "CFire1", "CFire2",
                                                  "DFire1", "DFire2", "DFire3", "DFire4", "DFire5"};
  try {
    Tqm_MrgFile archive("pic\\BWFire.mrg");
    for (size_t i = 0; i < LightPictures.size(); ++i) {
      const int32_t entry = archive.FindEntry(kLightNames[i]);
      if (entry < 0) continue;
      Tqm_Mem8bit picture;
      if (!picture.LoadFromArchive(archive, entry)) continue;
      auto plain = std::make_unique<Tqm_PlainPic>(picture.Width, picture.Height);
      plain->Draw(0, 0, picture, false);
      plain->SetTransparent(true);
      LightPictures[i] = std::move(plain);
    }
  } catch (const std::exception& e) {
    LogWarning(std::string("pic\\BWFire.mrg: ") + e.what());
  }
  try {
    ShipArchive = std::make_unique<Tqm_MrgFile>("pic\\DrelShip.mrg");
    ShipArchive01 = std::make_unique<Tqm_MrgFile>("pic\\DrelShip01.mrg");
  } catch (const std::exception& e) {
    LogWarning(std::string("ship pictures: ") + e.what());
  }
}

// ---- tables ----------------------------------------------------------------------

void TDrel_BoatManager::ReadShipRecords(const std::vector<uint8_t>& bytes) {
  ShipRecords.clear();
  // Caps the input at 31 x 500 = 15500 bytes. Together with the loop condition this also drops a
  // partial record at the end: 70 bytes give two records and the last 8 bytes are ignored.
  const size_t used = std::min<size_t>(bytes.size(), static_cast<size_t>(kShipRecordSize) * kShipRecordMax);
  const std::string_view all(reinterpret_cast<const char*>(bytes.data()), used);
  for (size_t at = 0; at + kShipRecordSize <= used; at += kShipRecordSize) {
    FieldReader r(all.substr(at, kShipRecordSize), "dat\\SerShip.Dat record");
    ShipRecord rec;
    rec.Id = r.NextU32("id");
    // The name takes a fixed 23 bytes, its length byte and 22 more, which makes 4 + 23 + 2 + 2 =
    // 31 bytes a record.
    rec.Name = r.NextShort(22, nullptr, "name");
    rec.HomeX = r.NextU16("home x");
    rec.HomeY = r.NextU16("home y");
    ShipRecords.push_back(std::move(rec));
  }
}

void TDrel_BoatManager::ReadShipItems(const std::vector<uint8_t>& bytes) {
  ShipItems.clear();
  FieldReader r(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "dat\\ShipItem.dat");
  const int32_t count = r.NextI32("count");
  // The sign is checked before the cast to size_t below, where -1 would turn into a huge count.
  if (count < 0) r.BadValue(0, count, "count");
  // A count beyond the file keeps the whole records that are there.
  const size_t whole = r.Remaining() / kShipItemSize;
  // With 10 records stated and 200 bytes left, whole is 200 / 54 = 3, so three records are read
  // and the difference is logged.
  const size_t n = std::min(static_cast<size_t>(count), whole);
  if (n < static_cast<size_t>(count))
    LogWarning("dat\\ShipItem.dat: " + std::to_string(count) + " records stated, " + std::to_string(n) + " present");
  for (size_t i = 0; i < n; ++i) ShipItems.emplace_back(r.NextBytes(kShipItemSize, "record"));
}

int32_t TDrel_BoatManager::FindShipRecord(uint32_t npcId) const {
  for (size_t i = 0; i < ShipRecords.size(); ++i)
    if (ShipRecords[i].Id == npcId) return static_cast<int32_t>(i);
  return -1;
}

// Searches from the back, so when two records share a type the later one wins. The first byte of a
// record is its type, and the cast keeps values above 127 comparable where char is signed.
int32_t TDrel_BoatManager::FindShipItem(uint8_t type) const {
  for (int32_t i = static_cast<int32_t>(ShipItems.size()) - 1; i >= 0; --i)
    if (static_cast<uint8_t>(ShipItems[static_cast<size_t>(i)][0]) == type) return i;
  return -1;
}

// ---- ships ------------------------------------------------------------------------

TDrel_Boat* TDrel_BoatManager::GetBoat(int32_t slot) const {
  return slot >= 0 && slot < kShipSlots ? Ships[static_cast<size_t>(slot)].get() : nullptr;
}

int32_t TDrel_BoatManager::FindBoat(uint32_t id) const {
  for (int32_t i = 0; i < kShipSlots; ++i)
    if (Ships[static_cast<size_t>(i)] && Ships[static_cast<size_t>(i)]->Id == id) return i;
  return -1;
}

int32_t TDrel_BoatManager::FindNpcBoat(uint32_t id) const {
  for (int32_t i = 0; i < kNpcSlots; ++i)
    if (NpcShips[static_cast<size_t>(i)] && NpcShips[static_cast<size_t>(i)]->Id == id) return i;
  return -1;
}

TDrel_NpcBoat* TDrel_BoatManager::NpcById(uint32_t id) const {
  const int32_t slot = FindNpcBoat(id);
  return slot >= 0 ? NpcShips[static_cast<size_t>(slot)].get() : nullptr;
}

// Returns the lowest free slot. AddBoat relies on this: the result is never above ShipHighWater,
// so raising the mark by one is enough when the two are equal.
int32_t TDrel_BoatManager::FirstFreeShip() const {
  for (int32_t i = 0; i < kShipSlots; ++i)
    if (!Ships[static_cast<size_t>(i)]) return i;
  return -1;
}

// Returns the slot of the ship, or -1 when all slots are taken. An id that is already present
// keeps its ship with the old name, kind and position, and only the own ship takes over the new
// durability values.
int32_t TDrel_BoatManager::AddBoat(uint32_t id, uint8_t kind, const std::string& name, int32_t x, int32_t y,
                                   uint16_t durability, uint16_t max) {
  int32_t slot = FindBoat(id);
  if (slot >= 0) {
    TDrel_Boat* ship = Ships[static_cast<size_t>(slot)].get();
    LinkCharacterToShip(id, id);
    if (id == OwnShipId) {
      OwnShip = ship;
      ship->Durability = durability;
      ship->MaxDurability = max;
    }
    return slot;
  }
  slot = FirstFreeShip();
  if (slot < 0) return -1;
  ++ShipCount;
  if (slot == ShipHighWater) ++ShipHighWater;
  auto ship = std::make_unique<TDrel_Boat>(kind);
  ship->Id = id;
  ship->Name = name;
  ship->X = ship->StepX = ship->TargetX = x;
  ship->Y = ship->StepY = ship->TargetY = y;
  ship->Placed = 1;
  ship->Durability = durability;
  ship->MaxDurability = max;
  ship->StepTime = ship->FrameTime = ship->PhaseTime = qm_NowTime;
  // The reference is taken before the move because ship is null afterwards; the object itself
  // stays at the same address inside its slot.
  TDrel_Boat& s = *ship;
  Ships[static_cast<size_t>(slot)] = std::move(ship);
  SetDamageLook(s, durability, max);
  LinkCharacterToShip(id, id);
  if (id == OwnShipId) OwnShip = &s;
  return slot;
}

// Builds an NPC ship from its 14-byte record and returns its slot, or -1 when all 50 are taken.
// Name and home come from the ship table; without a table entry the name stays empty and the
// reported position serves as home.
int32_t TDrel_BoatManager::AddNpcBoat(const std::string& record) {
  FieldReader r(record, "NPC ship record");
  const uint32_t id = r.NextU32("id");
  const uint16_t durability = r.NextU16("durability");
  const int32_t x = r.NextU16("x");
  const int32_t y = r.NextU16("y");
  const uint32_t chased = r.NextU32("chased ship");
  const int32_t rec = FindShipRecord(id);
  int32_t homeX = x, homeY = y;
  std::string name;
  if (rec >= 0) {
    name = ShipRecords[static_cast<size_t>(rec)].Name;
    homeX = ShipRecords[static_cast<size_t>(rec)].HomeX;
    homeY = ShipRecords[static_cast<size_t>(rec)].HomeY;
  }
  // The last decimal digit of the id is the ship kind, which also sets strength and guns. Id
  // 100000013 gives kind 3, so a maximum durability of 500 x 3 = 1500 and (3 + 1) / 2 = 2 guns.
  // Kinds outside 1 to 6 get 0 for both.
  const uint8_t cls = static_cast<uint8_t>(id % 10);
  int32_t slot = -1;
  for (int32_t i = 0; i < kNpcSlots && slot < 0; ++i)
    if (!NpcShips[static_cast<size_t>(i)]) slot = i;
  if (slot < 0) return -1;
  ++NpcCount;
  if (slot == NpcHighWater) ++NpcHighWater;
  auto ship = std::make_unique<TDrel_NpcBoat>(cls);
  ship->Id = id;
  ship->Name = name;
  ship->X = ship->TargetX = x;
  ship->Y = ship->TargetY = y;
  ship->Placed = 1;
  ship->MaxDurability = cls >= 1 && cls <= 6 ? static_cast<uint16_t>(500 * cls) : 0;
  ship->Durability = durability;
  ship->Guns = cls >= 1 && cls <= 6 ? static_cast<uint8_t>((cls + 1) / 2) : 0;
  // Sight is centred on the home point and patrol on the reported position, so the two rectangles
  // can lie apart when the ship is met away from home.
  ship->SightRect = {homeX - 850, homeY - 600, homeX + 850, homeY + 600};
  ship->PatrolRect = {x - 250, y - 200, x + 250, y + 200};
  ClampRect(ship->SightRect);
  ClampRect(ship->PatrolRect);
  ship->BuildZones();
  ship->State = chased ? 1 : 0;
  ship->ChaseId = chased;
  ship->StepTime = ship->FrameTime = ship->PhaseTime = qm_NowTime;
  TDrel_NpcBoat& s = *ship;
  NpcShips[static_cast<size_t>(slot)] = std::move(ship);
  SetNpcDamageLook(s, s.Durability, s.MaxDurability);
  return slot;
}

// Packs a full record in the field order AddNpcBoat reads, with full durability and no chased
// ship, so both ways of adding share one path. An id without a table entry is placed at 0, 0.
int32_t TDrel_BoatManager::AddNpcBoatAtHome(const std::string& record) {
  const uint32_t id = FieldReader(record, "NPC ship id").U32(0, "id");
  const int32_t rec = FindShipRecord(id);
  const uint8_t cls = static_cast<uint8_t>(id % 10);
  const uint16_t max = cls >= 1 && cls <= 6 ? static_cast<uint16_t>(500 * cls) : 0;
  const uint16_t x = rec >= 0 ? ShipRecords[static_cast<size_t>(rec)].HomeX : 0;
  const uint16_t y = rec >= 0 ? ShipRecords[static_cast<size_t>(rec)].HomeY : 0;
  std::string full = Drel_SeaBoat::PackLong(id) + Drel_SeaBoat::PackWord(max) + Drel_SeaBoat::PackWord(x) +
                     Drel_SeaBoat::PackWord(y) + Drel_SeaBoat::PackLong(0);
  return AddNpcBoat(full);
}

// Looks among the player ships first and tries the NPC ships only when none matches; an unknown id
// does nothing.
void TDrel_BoatManager::RemoveBoat(uint32_t id) {
  const int32_t slot = FindBoat(id);
  if (slot >= 0) {
    // OwnShip is compared and cleared before the slot is freed, since it would dangle afterwards.
    if (OwnShip == Ships[static_cast<size_t>(slot)].get()) OwnShip = nullptr;
    Ships[static_cast<size_t>(slot)].reset();
    --ShipCount;
    // The mark is found again from the top, as slots below may be empty. With slots 0, 1 and 4 in
    // use, removing 4 takes it from 5 to 2.
    ShipHighWater = 0;
    for (int32_t i = kShipSlots - 1; i >= 0; --i)
      if (Ships[static_cast<size_t>(i)]) {
        ShipHighWater = i + 1;
        break;
      }
    return;
  }
  const int32_t npc = FindNpcBoat(id);
  if (npc < 0) return;
  NpcShips[static_cast<size_t>(npc)].reset();
  --NpcCount;
  NpcHighWater = 0;
  for (int32_t i = kNpcSlots - 1; i >= 0; --i)
    if (NpcShips[static_cast<size_t>(i)]) {
      NpcHighWater = i + 1;
      break;
    }
}

// Frees the NPC ships and the player ships except the one named by the role's FShipId, and points
// OwnShip at that one. Without a role, or when its ship is not in a slot, OwnShip stays null.
void TDrel_BoatManager::ClearOthers() {
  const uint32_t keep = qm_Role1 ? qm_Role1->FShipId : 0;
  OwnShip = nullptr;
  for (int32_t i = 0; i < ShipHighWater; ++i) {
    auto& s = Ships[static_cast<size_t>(i)];
    if (!s) continue;
    if (s->Id == keep) OwnShip = s.get();
    else s.reset();
  }
  LeaveDeck();
  for (auto& n : NpcShips) n.reset();
  NpcCount = 0;
  NpcHighWater = 0;
}

// Applies a server move: the ship jumps to the given position and sails on from there with the new
// velocity. Unknown and sunk ships ignore it.
void TDrel_BoatManager::ApplyMove(const std::string& record) {
  FieldReader r(record, "ship move record");
  const uint32_t id = r.NextU32("id");
  // Velocities travel as unsigned words with 30000 added, so 30120 means 120 and 29880 means -120.
  // At 120 a ship covers about 15 pixels in a 100 ms step.
  const int32_t vx = r.NextU16("velocity x") - 30000;
  const int32_t vy = r.NextU16("velocity y") - 30000;
  r.Skip(2, "word");
  const int32_t x = r.NextU16("x");
  const int32_t y = r.NextU16("y");
  const int32_t dx = r.NextU16("destination x");
  const int32_t dy = r.NextU16("destination y");
  const uint8_t direction = r.NextU8("direction");
  TDrel_ShipBase* ship = nullptr;
  TDrel_Boat* boat = nullptr;
  if (id > static_cast<uint32_t>(sea::kNpcIdBase)) ship = NpcById(id);
  else ship = boat = BoatById(id);
  if (!ship || ship->State == 3) return;
  ship->VelX = vx;
  ship->VelY = vy;
  ship->X = x;
  ship->Y = y;
  ship->TargetX = dx;
  ship->TargetY = dy;
  // Set directly and not through SetState, so the hull animation carries on from its current frame
  // when a move arrives.
  ship->State = 1;
  ship->StepTime = qm_NowTime;
  ship->Direction = direction;
  if (!boat) return;
  boat->StepX = x;
  boat->StepY = y;
  if (id == OwnShipId && SeaState::Of(SeaModule::Get()).qm_CtrlBoat && direction <= 7) {
    // The panel counts its frames from 1 and in the opposite turning sense: direction 0 gives 1,
    // direction 1 gives 8 and direction 7 gives 2. The check for at most 7 keeps the index inside
    // the table.
    static constexpr uint8_t kCompass[8] = {1, 8, 7, 6, 5, 4, 3, 2};
    SeaState::Of(SeaModule::Get()).qm_CtrlBoat->ShipDirFrame = kCompass[direction];
  }
  // A destination of 0, 0 stands for none, and the ship then keeps its old heading.
  if (dx != 0 || dy != 0) boat->Heading = Drel_SeaBoat::HeadingTo(Drel_SeaBoat::DirectionTo(x, y, dx, dy), x, y, dx, dy);
}

void TDrel_BoatManager::SetSailing(uint32_t id, uint8_t flag) {
  // The cast gives both branches the common base type, which the conditional operator needs
  // because the two ship classes are unrelated to each other.
  TDrel_ShipBase* ship = id > static_cast<uint32_t>(sea::kNpcIdBase) ? static_cast<TDrel_ShipBase*>(NpcById(id))
                                                                      : BoatById(id);
  if (ship) ship->SetState(flag == 1 ? 1 : 0);
}

void TDrel_BoatManager::SetDurability(uint32_t id, uint16_t durability) {
  if (TDrel_Boat* b = BoatById(id)) {
    b->Durability = durability;
    SetDamageLook(*b, durability, b->MaxDurability);
  } else if (TDrel_NpcBoat* n = NpcById(id)) {
    n->Durability = durability;
    SetNpcDamageLook(*n, durability, n->MaxDurability);
  }
}

// Changes the figure of any player ship, but the heavy damage flag and the deck fires only for the
// own ship. The sinking mark 65535 and a maximum of 0 return first, which also keeps the division
// below valid.
void TDrel_BoatManager::SetDamageLook(TDrel_Boat& ship, uint16_t durability, uint16_t max) {
  ship.ApplyDamageLook(durability, max);
  if (ship.Id != OwnShipId || durability == 65535 || max == 0) return;
  // The limit counts as damaged: 450 of 1500 sets the flag, while 451 clears it and puts the deck
  // fires out.
  if (static_cast<double>(durability) / max <= 0.3) {
    HeavyDamage = 1;
  } else {
    HeavyDamage = 0;
    DeckFiresLit = 0;
    ClearDeckFires();
  }
}

void TDrel_BoatManager::SetNpcDamageLook(TDrel_NpcBoat& ship, uint16_t durability, uint16_t max) {
  ship.ApplyDamageLook(durability, max);
}

// Turns a ship into a wreck at the given point, drawn 70 pixels lower. State 3 makes later moves
// and chase orders pass it by, and the single frame stops the hull cycle. The stored Durability is
// not changed; 65535 goes only to the look.
void TDrel_BoatManager::Sink(uint32_t id, int32_t x, int32_t y) {
  TDrel_Boat* boat = BoatById(id);
  TDrel_NpcBoat* npc = boat ? nullptr : NpcById(id);
  TDrel_ShipBase* ship = boat ? static_cast<TDrel_ShipBase*>(boat) : npc;
  if (!ship) return;
  ship->X = x;
  ship->Y = y + 70;
  ship->Frame = 0;
  ship->FrameCount = 1;
  ship->State = 3;
  ship->StepTime = qm_NowTime;
  if (npc) {
    npc->SinkTime = qm_NowTime;
    SetNpcDamageLook(*npc, 65535, npc->MaxDurability);
  } else {
    SetDamageLook(*boat, 65535, boat->MaxDurability);
    // A sunk player ship can no longer be hunted, so its chaser is told to stop.
    StopChaseOf(id);
  }
}

void TDrel_BoatManager::SetChase(uint32_t npcId, uint32_t chasedId) {
  TDrel_NpcBoat* n = NpcById(npcId);
  if (!n || n->State == 3) return;
  n->ChaseId = chasedId;
  n->State = 1;
}

// Releases the first NPC ship found chasing shipId, reports it to the server and ends the search
// there. Pass a real ship id, because 0 would match a ship that chases nobody.
void TDrel_BoatManager::StopChaseOf(uint32_t shipId) {
  for (int32_t i = 0; i < NpcHighWater; ++i) {
    TDrel_NpcBoat* n = NpcShips[static_cast<size_t>(i)].get();
    if (!n || n->ChaseId != shipId) continue;
    if (qm_MsgSender) SendNpcShipChase(*qm_MsgSender, n->Id, 2);
    n->ChaseId = 0;
    return;
  }
}

void TDrel_BoatManager::OnSceneLoaded() {
  const uint32_t shipId = qm_Role1 ? qm_Role1->FShipId : 0;
  if (TDrel_Boat* b = shipId ? BoatById(shipId) : nullptr) {
    b->State = 1;
    if (const Tqm_Man* own = OwnMan()) {
      b->X = own->GetX();
      b->Y = own->GetY();
    }
    // The step position must follow the new place too, as AddBoat and ApplyMove also keep it equal
    // to X and Y.
    b->StepX = b->X;
    b->StepY = b->Y;
    LinkCharacterToShip(OwnCharacterId(), OwnShipId);
    ZoneName = Drel_SeaBoat::SeaZoneName(qm_SceneCtrl ? qm_SceneCtrl->MapId : 0);
  }
  if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat) SeaState::Of(SeaModule::Get()).qm_CtrlBoat->GunBusy = 0;
}

// Takes the player off the ship: the deck view ends, the crew and the own character are unlinked,
// and the ship is removed from the map.
void TDrel_BoatManager::LeaveShip() {
  LeaveDeck();
  ControlActive = 0;
  if (TDrel_CtrlBoat* panel = SeaState::Of(SeaModule::Get()).qm_CtrlBoat.get()) {
    for (const TDrel_Sailor& crew : panel->Crew) LinkCharacterToShip(crew.Id, 0);
    // The crew pop-up goes with the crew.
    if (panel->CrewPop) panel->CrewPop->SetVisible(false);
    panel->CrewPopPending = 0;
  }
  // The ship is removed while OwnShipId still names it; clearing the id first would leave the ship
  // in its slot.
  RemoveBoat(OwnShipId);
  OwnShipId = 0;
  if (qm_Role1) qm_Role1->FShipId = 0;
  LinkCharacterToShip(OwnCharacterId(), 0);
}

void TDrel_BoatManager::EnterOwnDeck() {
  if (OwnShip) OwnShip->EnterDeck();
}

void TDrel_BoatManager::LeaveDeck() {
  if (!OnDeck) return;
  OnDeck = 0;
  if (ManManager) ManManager->Aboard = false;
  Tqm_Man* own = OwnMan();
  // The character is stopped before the scene returns to the map it stands on. Without an own
  // character neither step happens, but the cursor, gun and view switch are still reset.
  if (own) own->StopHere();
  if (qm_SceneCtrl && own) qm_SceneCtrl->SwitchToMap(own->MapNo);
  if (qm_Cursor) qm_Cursor->ChangeCursor(0);
  if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat) SeaState::Of(SeaModule::Get()).qm_CtrlBoat->GunBusy = 0;
  if (qm_MenuHandler && SeaState::Of(SeaModule::Get()).RideViewButton) qm_MenuHandler->AddHideForm(SeaState::Of(SeaModule::Get()).RideViewButton.get());
}

// Judges by velocity alone, not by State, so a ship marked as sailing with zero velocity counts as
// not moving.
bool TDrel_BoatManager::IsOwnShipMoving() const { return OwnShip && (OwnShip->VelX != 0 || OwnShip->VelY != 0); }

// Coordinates are clamped to the 16-bit range of the message, so -5 is sent as 0 and 70000 as
// 65535 instead of wrapping. The leading :: reaches the free function, which this method's own
// name would otherwise hide.
void TDrel_BoatManager::SendStandHere(int32_t x, int32_t y) {
  if (qm_MsgSender)
    ::SendStandHere(*qm_MsgSender, static_cast<uint16_t>(std::clamp(x, 0, 65535)), static_cast<uint16_t>(std::clamp(y, 0, 65535)));
}
