/*
 * Keeps the characters of the current map in a fixed table of slots, with an index from id to slot
 * beside it, and owns them: they are created in AddMan and deleted in RemoveMan, Clear or the
 * destructor. OwnMan points at the one the player steers and is reset whenever that character is
 * freed. On a map change, Clear saves part of the own character's state, and RecreateOwnMan builds
 * the character again from it and from the role. In each frame Tick steps the characters, while
 * the functions that add to the draw list pick those inside the view. HighWater bounds the loops
 * over the table, so it must stay above the last used slot.
 */
#include "world/qm_manmanager.h"
#include "world/rf_pet.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "base/qm_glyphs.h"
#include "base/qm_textutil.h"
#include "gamedata/gb_big5.h"
#include "protocol/request_hooks.h"
#include "world/drel_childmanager.h"
#include "world/mapview_hooks.h"
#include "world/qm_car.h"
#include "world/qm_horse.h"
#include "world/qm_manwalk.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/qm_walkground.h"

Tqm_ManManager* ManManager = nullptr;
std::function<void()> ManStepHook;

Tqm_Man* OwnMan() { return ManManager ? ManManager->OwnMan : nullptr; }

namespace {
// The requests read the own character through these.
[[maybe_unused]] const bool kManRequestHooksSet = [] {
  // The hooks are installed during static initialisation, before a manager exists, so they look
  // ManManager up at each call instead of capturing it.
  RequestHooks.HasCharacters = [] { return ManManager != nullptr; };
  RequestHooks.OwnCharacter = [] {
    TOwnCharacterView view;
    if (const Tqm_Man* own = OwnMan()) {
      view.Present = true;
      view.Id = own->Id;
      view.X = own->GetX();
      view.Y = own->GetY();
      view.MapNo = own->MapNo;
      view.AboardShip = own->AboardShip;
    }
    return view;
  };
  return true;
}();
}  // namespace

// The id to select for this character, or -1 when it cannot be selected. A group stands in for its
// members: a character 1500 in group 1200 gives 1200.
int32_t Tqm_Man::GetSelectId() const {
  const Tqm_Man* own = OwnMan();
  if ((Id >= 100 && Id <= 300) || Disguised() || this == own) return -1;
  const int32_t id = Group != 0 ? Group : Id;
  // Tested after the replacement by the group, so members of the own group are refused as well as
  // the own id.
  if (own && (id == own->Id || (own->Group != 0 && id == own->Group))) return -1;
  return id;
}

// Unlike GetSelectId this gives the character's own id, never its group, and does not exclude the
// ids 100 to 300.
int32_t Tqm_Man::GetBattleJoinId() const {
  if (Id == 0 || Disguised() || this == OwnMan()) return -1;
  return Id;
}

int64_t OwnManOrRoleId() {
  if (const Tqm_Man* own = OwnMan()) return own->Id;
  if (qm_Role1) return qm_Role1->FCharacterId;
  return -1;
}

// The cast gives null for a null object and for other kinds of object, so a double click on those
// does nothing.
void MapObjectDblClick(TObject* object) {
  if (auto* car = dynamic_cast<Tqm_Car*>(object)) car->OpenMercenaryWindow();
}

// Slots from HighWater on are null, and deleting a null entry inside the range does nothing.
Tqm_ManManager::~Tqm_ManManager() {
  for (int32_t i = 0; i < HighWater; ++i) delete Slots[static_cast<size_t>(i)];
}

// Assigning an id also moves the character in the manager's index. An id without an owner belongs
// to a character outside the table and is just stored.
Tqm_ManId& Tqm_ManId::operator=(int32_t id) {
  if (owner_) owner_->EnterAgain(slot_, static_cast<uint32_t>(id));
  value_ = id;
  return *this;
}

void Tqm_ManManager::EnterAgain(int32_t slot, uint32_t id) {
  const int32_t holder = IndexOfId(id);
  // Checked before the slot is entered under the new id. From then on an id may lead to another
  // character than the one asked about, so FindMan(man) gives up its shortcut; nothing here clears
  // the flag again.
  if (holder >= 0 && holder != slot) sharedIds_ = true;
  // The old entry is found through the id the index holds for the slot, so this does not depend on
  // the character's current value.
  IdIndex.Erase(IdIndex.EnteredId(slot), slot);
  IdIndex.Insert(id, slot);
}

Tqm_Man* Tqm_ManManager::Items(int32_t index) const {
  // The check also takes the -1 of IndexOfId, which is how FindMan gives null for an unknown id.
  if (index < 0 || index >= HighWater) return nullptr;
  return Slots[static_cast<size_t>(index)];
}

std::vector<uint32_t> Tqm_ManManager::GetNearbyManIds(size_t limit) const {
  std::vector<uint32_t> ids;
  // Inside the class OwnMan is the member pointer, which hides the free function of the same name.
  const Tqm_Man* own = OwnMan;
  if (!own) return ids;
  const uint8_t kind = ViewSceneKind();
  if (kind != 2 && kind != 3 && kind != 5) {
    if (!qm_MapCtrl) return ids;
    const size_t most = std::min<size_t>(limit, 251);
    for (int32_t i = 0; i < qm_MapCtrl->GetDrawCount() && ids.size() < most; ++i) {
      // The draw list also holds cars, horses, pets and children; the cast leaves those out.
      const auto* m = dynamic_cast<const Tqm_Man*>(qm_MapCtrl->GetDrawItem(i).Object);
      if (m && m != own && m->RideCartId() == 0) ids.push_back(static_cast<uint32_t>(m->Id));
    }
    return ids;
  }
  const size_t most = std::min<size_t>(limit, 250);
  // Asks for up to HighWater ids, not for most, so that cart riders dropped below do not use up
  // places in the result.
  for (uint32_t id : GetManIdsInBox(HighWater, 400, 300)) {
    if (ids.size() >= most) break;
    const Tqm_Man* m = FindMan(id);
    if (m && m->RideCartId() == 0) ids.push_back(id);
  }
  return ids;
}

std::vector<uint32_t> Tqm_ManManager::GetManIdsInBox(size_t limit, int32_t rangeX, int32_t rangeY) const {
  std::vector<uint32_t> ids;
  const Tqm_Man* own = OwnMan;
  if (!own) return ids;
  for (int32_t i = 0; i < HighWater && ids.size() < limit; ++i) {
    const Tqm_Man* m = Slots[static_cast<size_t>(i)];
    if (!m || m == own || m->MapNo != own->MapNo) continue;
    // Both limits are inclusive and measured separately: with ranges of 400 and 300, a character
    // 400 across and 300 down still counts.
    if (std::abs(m->GetX() - own->GetX()) <= rangeX && std::abs(m->GetY() - own->GetY()) <= rangeY) ids.push_back(m->Id);
  }
  return ids;
}

bool Tqm_ManManager::CanRecruit(const Tqm_Man& man) const {
  const Tqm_Man* own = OwnMan;
  if (!own || &man == own || man.MapNo != own->MapNo) return false;
  return std::abs(man.GetX() - own->GetX()) <= 400 && std::abs(man.GetY() - own->GetY()) <= 300;
}

// The id is looked up over the whole used range first, so that a free slot
// below a character never gets the same id a second time; the free-slot scan
// stops at the capacity.
bool Tqm_ManManager::FindSlot(uint32_t id, int32_t& slot) const {
  // slot is written on every path, so after false the caller can tell an existing character (0 or
  // more) from a full table (-1).
  slot = IndexOfId(id);
  if (slot >= 0) return false;
  for (int32_t i = 0; i < kCapacity; ++i) {
    if (!Slots[static_cast<size_t>(i)]) {
      slot = i;
      return true;
    }
  }
  slot = -1;
  return false;
}

// FindSlot's false covers both the id already present and the full table, and slot is then the
// right answer for either.
int32_t Tqm_ManManager::AddMan(uint32_t id) {
  int32_t slot = -1;
  if (!FindSlot(id, slot)) return slot;
  auto* man = new Tqm_Man;
  // Written directly instead of through the assignment operator, which would enter the slot in the
  // index at once; the index entry is made below, when the character is in the table.
  man->Id.value_ = static_cast<int32_t>(id);
  man->Id.owner_ = this;
  man->Id.slot_ = slot;
  // The man's player record, added when the players table has none (id 0
  // is nobody: an owner 0 must stay unnamed).
  if (qm_PlayerManager && man->Id != 0) qm_PlayerManager->Ensure(man->Id);
  Slots[static_cast<size_t>(slot)] = man;
  IdIndex.Insert(id, slot);
  ++Count;
  // Needed before the character can be reached, since Items refuses slots from HighWater on.
  // Filling a gap changes nothing: with slots 0 to 4 in the range and 2 free, HighWater stays 5.
  if (slot >= HighWater) HighWater = slot + 1;
  // A marked player's mark comes back with his character.
  if (qm_PlayerManager && man->Id != 0) qm_PlayerManager->ApplyMark(man->Id);
  // In test mode the test characters walk at 1000.
  static constexpr uint32_t kFastTestIds[] = {341, 342, 345, 347, 1020, 1050, 1051, 1066, 1069};
  if (TestIdFlag && std::find(std::begin(kFastTestIds), std::end(kFastTestIds), id) != std::end(kFastTestIds))
    man->Speed = 1000;
  return slot;
}

namespace {

// A character other than the own one takes its child figure with it.
void ReleaseManChild(const Tqm_Man& man) {
  if (man.HasChild && ChildManager) ChildManager->RemoveChild(static_cast<uint32_t>(man.Id) + TDrel_ChildMan::kIdOffset);
}

}  // namespace

void Tqm_ManManager::RemoveMan(uint32_t id) {
  const int32_t slot = IndexOfId(id);
  if (slot < 0) return;
  // A reference to the table entry, so that setting it to null below frees the slot itself.
  Tqm_Man*& entry = Slots[static_cast<size_t>(slot)];
  if (entry == OwnMan) OwnMan = nullptr;
  else ReleaseManChild(*entry);
  delete entry;
  entry = nullptr;
  // Works from the slot number and the index alone, since the character is already deleted.
  IdIndex.Erase(IdIndex.EnteredId(slot), slot);
  --Count;
  // Skips the free slots left at the end: with 0, 3 and 5 in use HighWater is 6, and removing 5
  // brings it to 4.
  if (slot == HighWater - 1) {
    --HighWater;
    while (HighWater > 0 && !Slots[static_cast<size_t>(HighWater - 1)]) --HighWater;
  }
}


void Tqm_ManManager::Clear() {
  // The state has to be copied before the loop below deletes the character. Without an own
  // character the values saved earlier stay.
  if (const Tqm_Man* own = OwnMan) {
    SavedSpeed = own->Speed;
    KeptOwnState& k = KeptOwn;
    k.AuraLevel = own->AuraLevel, k.AuraStart = own->AuraStart, k.AuraDuration = own->AuraDuration;
    // The kind is kept only while the follower itself exists; otherwise 0 tells RecreateOwnMan to
    // bring none back. The pet is handled the same way.
    k.BodyguardKind = own->Followers[Tqm_Man::kBodyguardCar] ? own->Bodyguard : 0;
    k.EffectPicture = own->EffectPicture, k.EffectX = own->EffectX, k.EffectY = own->EffectY;
    k.EffectStart = own->EffectStart, k.EffectDuration = own->EffectDuration;
    k.MercenaryKind = own->MercenaryId;
    k.PetKind = own->Pet ? own->PetKind : 0;
  }
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_Man*& entry = Slots[static_cast<size_t>(i)];
    if (entry == OwnMan) OwnMan = nullptr;
    else if (entry) ReleaseManChild(*entry);
    delete entry;
    entry = nullptr;
  }
  IdIndex.Clear();
  Count = 0;
  HighWater = 0;
  OwnMan = nullptr;
}

// An id already in the table returns its slot, so that character becomes the own one. With a full
// table Items(-1) gives null and OwnMan is left as it was.
Tqm_Man* Tqm_ManManager::CreateOwnMan(uint32_t id, uint16_t x, uint16_t y) {
  Tqm_Man* man = Items(AddMan(id));
  if (!man) return nullptr;
  OwnMan = man;
  man->X = x;
  man->Y = y;
  // 0 means that no speed was saved. This comes after AddMan and so replaces the speed set there
  // for test characters.
  if (SavedSpeed != 0) man->Speed = SavedSpeed;
  // Drops a walk of several steps that was still going on, as its points belong to the earlier
  // position.
  WalkState = -1;
  return man;
}

Tqm_Man* Tqm_ManManager::RecreateOwnMan(uint32_t id, uint16_t x, uint16_t y) {
  Tqm_Man* man = CreateOwnMan(id, x, y);
  if (!man) return nullptr;
  Tqm_Role* role = qm_Role1;
  // Comes before the kept state, which is then written over whatever this call leaves.
  if (role) role->FinishRecord(true);
  const KeptOwnState& k = KeptOwn;
  // The start time is restored with the duration, so the aura runs on instead of beginning again.
  if (k.AuraLevel != 0) man->AuraLevel = k.AuraLevel, man->AuraStart = k.AuraStart, man->AuraDuration = k.AuraDuration;
  if (k.BodyguardKind != 0) man->SetBodyguard(k.BodyguardKind);
  // The kept kind only decides whether there is a mercenary; its id and name are read from the
  // role as they are now.
  if (k.MercenaryKind != 0 && role) man->SetMercenary(role->GetMercenaryId(), role->GetMercenaryName());
  // The walking pet comes back with the current pet's name and values.
  if (k.PetKind > 0) {
    man->SetPet(k.PetKind, role ? role->GetPetName() : std::string());
    if (role) role->MirrorPetToOwnMan();
  }
  if (role)
    for (int slot = 1; slot <= Tqm_Man::kWornSlots; ++slot) {
      // Slots count from 1 and the role's array from 0, so slot 1 reads Equip[0]. Empty places are
      // skipped.
      const RoleEquipRec& e = role->Equip[static_cast<size_t>(slot - 1)];
      if (e.ItemId != 0) man->SetWornItem(slot, e.ItemId, e.Word, e.ItemByte);
    }
  // The timed effect goes on where it was (it shows from the next draw on).
  man->EffectPicture = k.EffectPicture, man->EffectX = k.EffectX, man->EffectY = k.EffectY;
  man->EffectStart = k.EffectStart, man->EffectDuration = k.EffectDuration;
  // The horse kept for the new map comes back as it was.
  if (KeptHorse.Parked) {
    const TParkedHorse& h = KeptHorse;
    // Has to come first, because the lines below write through man->Horse.
    man->Mount(h.Kind);
    man->Horse->SetName(h.Name);
    man->Horse->Health = h.Health;
    man->Horse->KeptValue = h.KeptValue;
    if (role) role->FMountKind = h.RoleHorse;
    man->Riding = h.Riding;
    if (man->Riding) man->Horse->SetRidden();
    // The parked horse is used up; left set, it would be mounted again at the next map change.
    KeptHorse.Parked = 0;
  }
  return man;
}

int32_t Tqm_ManManager::OwnWalkDirection() const {
  return (OwnMan && OwnMan->Action == 1) ? OwnMan->Dir : -1;
}

void Tqm_ManManager::Tick() {
  // While the ship manager sails, everyone steps on the deck.
  if (WalkGround.Sailing) Aboard = WalkGround.IsSailing();
  // HighWater and the slot are read afresh in each pass, so a character removed during another's
  // step is simply passed over.
  for (int32_t i = 0; i < HighWater; ++i) {
    Tqm_Man* m = Slots[static_cast<size_t>(i)];
    if (!m) continue;
    try {
      if (Aboard) m->UpdateAboard();
      else m->Update();
    } catch (...) {
      // One character's failing step does not stop the others.
    }
  }
  StepTitleCounters();
  // The own character's planned walk goes on with its next leg.
  if (ManWalk) ManWalk->Continue();
  if (ManStepHook) ManStepHook();
}

namespace {

// The draw-list key of a character standing at y: one in the couple pose is
// sorted by its height above the ground, the ring's holder near the ground
// 30 pixels above its point.
int32_t ManDrawKey(const Tqm_Man& m, int32_t y) {
  if (!m.InCouplePose()) return y;
  // For a character at y = 500, a height of 40 gives 540; the ring's holder at a height of 5 gives
  // 470 and sorts behind those standing at its point.
  return m.RingPictureFlag == 1 && m.PoseHeight < 10 ? y - 30 : y + m.PoseHeight;
}

}  // namespace

void Tqm_ManManager::AddVisibleMen(int32_t originX, int32_t originY) {
  if (!qm_MapCtrl) return;
  const uint8_t kind = MapViewHooks.SceneKind ? MapViewHooks.SceneKind() : 0;
  const bool mapView = kind == 0;
  // The box includes its left and top edges and excludes the others. In the map view an origin of
  // (1000, 500) takes x from 955 to 1844 and y from 500 to 1129.
  const int32_t left = originX - (mapView ? 45 : 60), right = originX + (mapView ? 845 : 860);
  const int32_t top = originY, bottom = originY + (mapView ? 630 : 660);
  const uint16_t map = OwnMan ? OwnMan->MapNo : 0;
  // The test reads a few fields scattered over each character: their lines
  // are asked for some characters ahead, so that the misses overlap.
  constexpr int32_t kAhead = 6;
  for (int32_t i = 0; i < HighWater; ++i) {
    if (i + kAhead < HighWater)
      if (const Tqm_Man* a = Slots[static_cast<size_t>(i + kAhead)]) {
        __builtin_prefetch(&a->X);
        __builtin_prefetch(&a->Shown);
        __builtin_prefetch(&a->Pet);
        __builtin_prefetch(&a->RingPictureFlag);
        __builtin_prefetch(&a->Followers);
      }
    Tqm_Man* m = Slots[static_cast<size_t>(i)];
    // Without an own character there is no map to compare with, and characters of all maps pass.
    if (!m || !m->Shown || (OwnMan && m->MapNo != map)) continue;
    const int32_t x = m->X, y = m->Y;
    if (x < left || x >= right || y < top || y >= bottom) continue;
    // A guest aboard another's ship is drawn with the ship.
    if (m->AboardShip && m->RideOwnerId != static_cast<int32_t>(m->Id)) continue;
    // What belongs to the character is entered along with it and gets no box test of its own, so
    // it also goes missing when its owner is outside the view.
    qm_MapCtrl->AddDrawItem(m, 0, x, ManDrawKey(*m, y));
    // The character's followers and horse stand with it.
    for (Tqm_Car* car : m->Followers)
      if (car) qm_MapCtrl->AddDrawItem(car, 0, car->X, car->Y);
    if (m->Horse) {
      // A ridden horse sorts just before its rider.
      if (m->Riding)
        qm_MapCtrl->AddDrawItem(m->Horse, 0, x - 1, y);
      else
        qm_MapCtrl->AddDrawItem(m->Horse, 0, m->Horse->X, m->Horse->Y);
    }
    if (m->Pet) qm_MapCtrl->AddDrawItem(m->Pet, 0, m->Pet->X, m->Pet->Y);
  }
}

void Tqm_ManManager::AddCartPassengers(int32_t originX, int32_t originY) {
  // Seats are numbered from 1 to 20 and entry 0 is not read; an id of 0 is an empty seat.
  std::array<int32_t, 21> seats{};
  const int32_t cart = qm_Role1 ? qm_Role1->FCarriageId : 0;
  if (!qm_MapCtrl || !MapViewHooks.CartSeats || !MapViewHooks.CartSeats(cart, seats)) return;
  // Passengers of a vehicle above 500 have map positions, so their box moves with the origin; for
  // the others it is fixed to the screen.
  const bool scrolls = cart > 500;
  const int32_t left = scrolls ? originX - 60 : 0, right = scrolls ? originX + 860 : 800;
  const int32_t top = scrolls ? originY : 0, bottom = scrolls ? originY + 660 : 540;
  for (int seat = 1; seat <= 20; ++seat) {
    const int32_t id = seats[static_cast<size_t>(seat)];
    Tqm_Man* m = id != 0 ? FindMan(static_cast<uint32_t>(id)) : nullptr;
    if (!m || !m->Shown || m->X < left || m->X >= right || m->Y < top || m->Y >= bottom) continue;
    qm_MapCtrl->AddDrawItem(m, 0, m->X, m->Y);
    if (!ChildManager) continue;
    // A child is looked up by its parent's id plus a fixed offset, and is added without a box test
    // once the parent has passed.
    if (TDrel_ChildMan* child = ChildManager->FindChild(static_cast<uint32_t>(id) + TDrel_ChildMan::kIdOffset))
      qm_MapCtrl->AddDrawItem(child, 0, child->X, child->Y);
  }
}

void Tqm_ManManager::AddShipCrew(int32_t originX, int32_t originY) {
  std::array<uint32_t, 8> crew{};
  if (!qm_MapCtrl || !MapViewHooks.ShipCrew || !MapViewHooks.ShipCrew(crew)) return;
  for (int place = 1; place <= 7; ++place) {
    const uint32_t id = crew[static_cast<size_t>(place)];
    Tqm_Man* m = id != 0 ? FindMan(id) : nullptr;
    if (!m || !m->Shown) continue;
    // On the deck the box test and the draw position use DeckX and DeckY, not the map position X
    // and Y.
    const int32_t x = m->DeckX, y = m->DeckY;
    if (x < originX - 60 || x >= originX + 860 || y < originY || y >= originY + 660) continue;
    qm_MapCtrl->AddDrawItem(m, 0, x, ManDrawKey(*m, y));
    if (m->HasChild && ChildManager) ChildManager->AddFollowerToDrawList(id);
  }
}

// Steps through the text by whole characters, one byte below 128 and two bytes from 128 on, and
// replaces in place, so the offsets stay right while it runs.
std::string Tqm_ManManager::SanitizeName(std::string_view text) {
  std::string out(text);
  size_t i = 0;
  while (i < out.size()) {
    const auto lead = static_cast<uint8_t>(out[i]);
    if (lead < 128) {
      if (IsBlankChar(1, lead, 0)) {
        // PairMarkers fills two bytes; for a single-byte character the first goes to this dummy
        // and the second replaces the character.
        char unused = 0;
        PairMarkers(0, lead, unused, out[i]);
      }
      ++i;
      continue;
    }
    // A lead byte without its second byte.
    if (i + 1 >= out.size()) return {};
    const auto trail = static_cast<uint8_t>(out[i + 1]);
    const bool keep =
        !IsBlankChar(2, lead, trail) && IsBig5Char(std::string_view(out).substr(i, 2)) && !(lead == 250 && trail >= 30);
    if (!keep) PairMarkers(lead, trail, out[i], out[i + 1]);
    // Steps over both bytes even after a replacement, so a second byte is never mistaken for the
    // start of a character.
    i += 2;
  }
  return out;
}
