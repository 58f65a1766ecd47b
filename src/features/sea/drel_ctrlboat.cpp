// The sailing panel's ship state: the tables of wind, heading and sail
// power, the ship's parts, the crew and its posts, the supplies, and the
// ship messages of code 186 that drive them.
#include "features/sea/drel_ctrlboat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "features/sea/drel_allotwork.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_invitman.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/drel_seasupply.h"
#include "features/sea/sea_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/sailing.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "world/drel_childmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// Percent of a sail's power by the angle 0..90 between wind and sail.
constexpr std::array<uint8_t, 91> kSailPercent = {
    0,  2,  3,  5,  7,  9,  10, 12, 14, 16, 17, 19, 21, 22, 24, 26, 28, 29, 31, 33, 34, 36, 37,
    39, 41, 42, 44, 45, 47, 48, 50, 52, 53, 54, 56, 57, 59, 60, 62, 63, 64, 66, 67, 68, 69, 71,
    72, 73, 74, 75, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 87, 88, 89, 90, 91, 91, 92, 93,
    93, 94, 96, 96, 96, 96, 97, 97, 97, 98, 98, 98, 99, 99, 99, 99, 99, 99, 99, 99, 99, 100};

// The first of the eight headings each wind sector turns round (they run
// on, past 16 to 1).
constexpr std::array<uint8_t, 8> kReversedFrom = {6, 4, 1, 16, 13, 11, 9, 7};

// It has one frame for each of eight ship directions: the first takes frame 1 and the rest run
// down from 8 to 2.
constexpr std::array<uint8_t, 8> kShipDirFrames = {1, 8, 7, 6, 5, 4, 3, 2};

// An id of 0 stands for no own character, and OwnIsCaptain tests for it so that two missing ids do
// not count as a match.
uint32_t PanelOwnId() {
  const Tqm_Man* own = OwnMan();
  return own ? static_cast<uint32_t>(own->Id) : 0;
}

// This id is also the captain's character id: ApplyShipItems copies it into Crew[1], and
// OwnIsCaptain compares it with the own id. It is 0 while there is no boat manager.
uint32_t PanelShipId() { return SeaState::Of(SeaModule::Get()).qm_BoatManager ? SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShipId : 0; }

// An unknown player gives an empty name, which ApplyShipItems tests for so as not to overwrite the
// captain's name it already has.
std::string PlayerNameOf(uint32_t id) {
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(id)) : nullptr;
  return p ? p->Name : std::string();
}

// The own ship id lives in two places, the role and the character on the map. Both are set here
// together so that they cannot disagree; 0 means ashore.
void SetOwnShipIds(uint32_t id) {
  if (qm_Role1) qm_Role1->FShipId = id;
  LinkCharacterToShip(PanelOwnId(), id);
}

// Under the default rounding mode nearbyint sends halves to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4. A plain std::round would give 3 for the first and so change the power figures.
int32_t RoundHalfEven(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

uint16_t SceneMap() { return qm_SceneCtrl ? qm_SceneCtrl->MapId : 0; }

// The guest list belongs to the invitation window, so nothing happens while that window is closed.
// Only the first equal name goes, which leaves a second guest of the same name listed.
void RemoveGuestName(const std::string& name) {
  if (!SeaState::Of(SeaModule::Get()).InvitManGetOnShip) return;
  auto& names = SeaState::Of(SeaModule::Get()).InvitManGetOnShip->Names;
  const auto it = std::find(names.begin(), names.end(), name);
  if (it != names.end()) names.erase(it);
}

void AddGuestName(const std::string& name) {
  if (SeaState::Of(SeaModule::Get()).InvitManGetOnShip) SeaState::Of(SeaModule::Get()).InvitManGetOnShip->Names.push_back(name);
}

}  // namespace

// ---- tables -----------------------------------------------------------------------------

uint8_t TDrel_CtrlBoat::WindSectorOf(uint16_t a) {
  // Sectors count down as the angle grows, and sector 0 straddles north: it takes 0..23 and
  // 339..360. An angle of 100 falls in sector 6. The unset wind value 0xFFFF passes every test and
  // ends as 8.
  if (a < 24) return 0;
  if (a <= 68) return 7;
  if (a <= 113) return 6;
  if (a <= 158) return 5;
  if (a <= 203) return 4;
  if (a <= 248) return 3;
  if (a <= 293) return 2;
  if (a <= 338) return 1;
  if (a <= 360) return 0;
  return 8;
}

uint8_t TDrel_CtrlBoat::SailFrameOf(uint8_t sector) {
  constexpr std::array<uint8_t, 8> kFrames = {5, 3, 1, 15, 5, 3, 1, 15};
  return sector < 8 ? kFrames[sector] : 5;
}

uint8_t TDrel_CtrlBoat::WindCorrected(uint8_t sector, uint8_t h) {
  // Without a valid sector or heading there is nothing to turn, so h comes back unchanged. This
  // also keeps the table index below 8.
  if (sector >= 8 || h < 1 || h > 16) return h;
  const int32_t from = kReversedFrom[sector];
  // Adding 16 before the remainder keeps the offset positive when the run wraps past 16. For
  // sector 3 the run starts at 16, so heading 1 gives offset 1 and turns to 9. For sector 0 it
  // starts at 6: heading 8 turns to 16, while 14 has offset 8 and stays.
  const int32_t offset = (h - from + 16) % 16;  // 0..7: inside the reversed run
  if (offset >= 8) return h;
  return static_cast<uint8_t>(h <= 8 ? h + 8 : h - 8);
}

uint8_t TDrel_CtrlBoat::HeadingOfAngle(uint32_t a) {
  if (a > 360) a -= 360;
  // Entries 1..12 of the angle table rise from 90 to 338, so the loop can compare neighbours; 100
  // lies between 90 and 113 and gives 1. The table falls back to 0 at entry 13, which is why the
  // headings from 12 on are tested by hand below.
  for (uint8_t i = 1; i <= 11; ++i)
    if (kHeadingAngles[i] <= a && a < kHeadingAngles[i + 1]) return i;
  if (a >= 338 && a <= 359) return 12;
  if (a <= 22) return 13;
  if (a <= 44) return 14;
  if (a <= 67) return 15;
  return 16;  // 68..89 and 360
}

double TDrel_CtrlBoat::SailFactor(uint32_t d) {
  // The 0..90 table is mirrored into the other three quarters, and the second half circle pushes
  // the ship back. Differences of 30 and 150 both read entry 30 and give 0.5; 210 and 330 read the
  // same entry and give -0.5.
  d %= 360;
  if (d <= 90) return kSailPercent[d] / 100.0;
  if (d <= 180) return kSailPercent[180 - d] / 100.0;
  if (d <= 270) return -kSailPercent[d - 180] / 100.0;
  return -kSailPercent[360 - d] / 100.0;
}

int32_t TDrel_CtrlBoat::BasePower(uint8_t kind) {
  constexpr std::array<int32_t, 9> kBase = {0, 50, 55, 60, 70, 80, 90, 55, 50};
  return kind <= 8 ? kBase[kind] : 0;
}

uint16_t TDrel_CtrlBoat::HarbourExit(uint16_t seaMap) {
  switch (seaMap) {
    case 9801: return 10400;
    case 9804: return 66;
    case 9812: return 10200;
    case 9813: return 10100;
    case 9823: return 10300;
    default: return 0;
  }
}

// ---- crew and parts --------------------------------------------------------------------------

bool TDrel_CtrlBoat::OwnIsCaptain() const { return PanelOwnId() != 0 && PanelOwnId() == PanelShipId(); }

void TDrel_CtrlBoat::Activate() {
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}

// Searching for id 0 finds the first empty row, which FreeCrewIndex relies on. A caller that looks
// up an id from a message must therefore rule out 0 itself where an empty row would be a wrong
// hit. The result 0 means not found, since rows start at 1.
int32_t TDrel_CtrlBoat::CrewIndexOf(uint32_t id) const {
  for (int32_t i = 1; i <= 7; ++i)
    if (Crew[static_cast<size_t>(i)].Id == id) return i;
  return 0;
}

int32_t TDrel_CtrlBoat::FreeCrewIndex() const { return CrewIndexOf(0); }

uint8_t TDrel_CtrlBoat::PartCapacity(uint8_t partId) const {
  for (const ShipItemRec& r : Parts.Items)
    if (r.Id == partId) return r.Capacity;
  return 0;
}

std::string TDrel_CtrlBoat::PartName(uint8_t partId) const {
  for (const ShipItemRec& r : Parts.Items)
    if (r.Id == partId) return r.Name;
  return {};
}

// The tens digit of a part id is its family, which decides what the part adds to; part 21 is of
// family 2, a gun. The entries are read first and added up afterwards, and effects come from the
// part table, with 0 for a part it does not know.
void TDrel_CtrlBoat::ApplyShipItems(const std::string& entries) {
  SailCount = GunCount = RepairRoomCount = 0;
  PowerModifier = 0;
  MastPower = {};
  // Strengthening parts may come before or after the mast they belong to, so their effects wait
  // here until all entries are read. Adding them at once would lose them when the mast's own entry
  // then assigns its power.
  std::array<int32_t, 4> strengthen{};
  uint32_t durability = 0;
  struct Entry {
    uint8_t Slot, Part, Durability;
  };
  std::vector<Entry> list;
  FieldReader r(entries, "ship parts (186/30)");
  while (r.Remaining() >= 3) {
    Entry e{};
    e.Slot = r.NextU8("slot");
    e.Part = r.NextU8("part id");
    e.Durability = r.NextU8("durability");
    list.push_back(e);
  }
  if (r.Remaining() > 0) LogWarning("ship parts (186/30): a cut part entry of " + std::to_string(r.Remaining()) + " bytes");
  for (const Entry& e : list) {
    const int32_t family = e.Part / 10;
    const ShipItemRec* rec = Parts.Find(e.Part);
    const int32_t effect = rec ? rec->Power : 0;
    if (family == 3) FoodCapacity = static_cast<uint16_t>(FoodCapacity + PartCapacity(e.Part));
    if (family == 8) SailorCapacity = static_cast<uint16_t>(SailorCapacity + PartCapacity(e.Part));
    if (family == 9) ShellRoomCapacity = static_cast<uint16_t>(ShellRoomCapacity + PartCapacity(e.Part));
    if (family == 1 || family == 2 || family == 5) PartIds.push_back(std::to_string(e.Part));
    durability += e.Durability;
    if (family == 1) {
      // Mast parts sit in slots 4..6 and become masts 1..3, while the strengthening parts for the
      // same masts use slots 1..3. A mast in slot 5 and a strengthening part in slot 2 thus both
      // end in MastPower[2].
      if (e.Slot >= 4 && e.Slot <= 6) MastPower[static_cast<size_t>(e.Slot - 3)] = effect;
      ++SailCount;
    }
    if (family == 6 && e.Slot >= 1 && e.Slot <= 3) strengthen[e.Slot] = effect;
    if ((family >= 2 && family <= 5) || family == 8 || family == 9) PowerModifier += effect;
    if (family == 2) ++GunCount;
    if (family == 5) ++RepairRoomCount;
  }
  // Only families 1, 2 and 5 are listed, so every id has two digits and text order equals number
  // order. BuildDefaultPosts and the gun list below both read this order.
  std::sort(PartIds.begin(), PartIds.end());
  Crew[1].Id = PanelShipId();
  const std::string captain = PlayerNameOf(Crew[1].Id);
  if (!captain.empty()) Crew[1].Name = captain;
  for (size_t i = 1; i <= 3; ++i) MastPower[i] += strengthen[i];
  // The sum is kept in 32 bits and capped at 65535, so many parts cannot wrap the 16-bit field
  // round to a small durability. The ship starts with its full value.
  Durability = MaxDurability = static_cast<uint16_t>(std::min<uint32_t>(durability, 0xFFFF));
  if (SeaState::Of(SeaModule::Get()).qm_BoatManager && SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShip) {
    SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShip->Durability = Durability;
    SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShip->MaxDurability = MaxDurability;
  }
  // The guns keep the sorted order of PartIds, because DistributeCrew finds the gun of a post by
  // its place in this list: post 10 is entry 0.
  GunParts.clear();
  for (const std::string& id : PartIds) {
    const int32_t part = std::atoi(id.c_str());
    if (part / 10 == 2) GunParts.push_back(static_cast<uint8_t>(part));
  }
  if (!OwnIsCaptain()) DistributeCrew();
}

// Files one crew member other than the captain under the list its post code belongs to, and notes
// the post when the member is the own character. Codes outside the four ranges put the member in
// no list.
void TDrel_CtrlBoat::PlaceMember(const TDrel_Sailor& m, bool own, int32_t& standby) {
  const uint8_t p = m.Post;
  if (p >= 1 && p <= 3) {
    if (own) AtMast = 1, OwnMast = p;
    // The third field here is a sail frame, not the post code: the mast's place in the array
    // already tells the post. Ship message 24 later overwrites the frame with that of the sail's
    // real angle.
    Masts[p] = {m.Id, m.Name, SailFrameOf(WindSector)};
  } else if (p >= 10 && p <= 16) {
    if (own) AtGun = 1, OwnGunPost = p;
    // Gun posts 10..16 become entries 1..7, and repair posts 20..26 do the same below with 19
    // taken off.
    Guns[static_cast<size_t>(p - 9)] = {m.Id, m.Name, p};
  } else if (p >= 20 && p <= 26) {
    if (own) AtRepair = 1, OwnRepairPost = p;
    RepairRooms[static_cast<size_t>(p - 19)] = {m.Id, m.Name, p};
  } else if (p == 0) {
    if (own) OnStandby = 1;
    // standby is the last entry used, shared over the caller's loop, and is raised before the
    // write. The test against 7 keeps that write inside the array.
    if (standby < 7) Standby[static_cast<size_t>(++standby)] = {m.Id, m.Name, 0};
  }
}

// Rebuilds the four post lists from Crew, which is the source; the lists are only copies for
// display. It must run again after posts in Crew change.
void TDrel_CtrlBoat::DistributeCrew() {
  Masts = {};
  Guns = {};
  RepairRooms = {};
  Standby = {};
  const TDrel_Sailor captain{Crew[1].Id, Crew[1].Name, 0};
  if (!OwnIsCaptain()) {
    // For a member who is not the captain these flags are derived again by PlaceMember in the loop
    // below, so old posts must be wiped first. The captain is never passed to PlaceMember; his
    // flags are kept and were set by ship message 20.
    AtMast = AtGun = AtRepair = OnStandby = OwnMast = 0;
    OwnGunPost = OwnRepairPost = 0;
    Standby[1] = captain;
  } else {
    // The captain stays on the standby list even when he holds posts, and he may hold a mast, a
    // gun and a repair room at once, so each is tested on its own.
    OnStandby = 1;
    Standby[1] = captain;
    if (AtMast && OwnMast >= 1 && OwnMast <= 3) Masts[OwnMast] = {captain.Id, captain.Name, SailFrameOf(WindSector)};
    if (AtGun && OwnGunPost >= 10 && OwnGunPost <= 16)
      Guns[static_cast<size_t>(OwnGunPost - 9)] = {captain.Id, captain.Name, OwnGunPost};
    if (AtRepair && OwnRepairPost >= 20 && OwnRepairPost <= 26)
      RepairRooms[static_cast<size_t>(OwnRepairPost - 19)] = {captain.Id, captain.Name, OwnRepairPost};
  }
  // Entry 1 is the captain's, so the first other member on standby goes into entry 2.
  int32_t standby = 1;
  const uint32_t own = PanelOwnId();
  for (size_t i = 2; i <= 7; ++i)
    if (Crew[i].Id != 0) PlaceMember(Crew[i], Crew[i].Id == own, standby);
  PlaceCrewOnDeck();
  const bool gun = AtGun != 0;
  for (Tqm_Button* b : {AimButton, FireButton, PrevShellButton, NextShellButton})
    if (b) b->SetVisible(gun);
  // A gun post without a gun part in the list leaves GunClass as it was. With gun parts 20 and 23,
  // post 11 reads entry 1, part 23, and gives class 1.
  if (gun && OwnGunPost >= 10 && static_cast<size_t>(OwnGunPost - 10) < GunParts.size()) {
    const uint8_t part = GunParts[static_cast<size_t>(OwnGunPost - 10)];
    if (part == 20) GunClass = 3;
    else if (part == 21 || part == 22) GunClass = 2;
    else if (part == 23 || part == 24) GunClass = 1;
  }
}

void TDrel_CtrlBoat::PlaceCrewOnDeck() {
  if (!ManManager) return;
  // The ship on the map decides the deck's layout; the panel's own kind serves only while there is
  // no such ship.
  const uint8_t kind = SeaState::Of(SeaModule::Get()).qm_BoatManager && SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShip
                           ? SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShip->Kind
                           : ShipKind;
  for (size_t i = 1; i <= 7; ++i) {
    Tqm_Man* m = Crew[i].Id ? ManManager->FindMan(static_cast<int32_t>(Crew[i].Id)) : nullptr;
    // Someone who already has a deck position is left there. This runs with each redistribution of
    // posts, and without the test everyone would jump back to the starting point.
    if (!m || (m->DeckX != 0 && m->DeckY != 0)) continue;
    if (kind == 1 || kind == 2 || kind == 7) m->SetDeckPosition(790, 590);
    else if (kind >= 3 && kind <= 6) m->SetDeckPosition(560, 540);
    else continue;
    // A child walking with the crew member stands beside it.
    if (m->HasChild && ChildManager) ChildManager->SetChildDeckPoint(Crew[i].Id, m->DeckX, m->DeckY);
  }
}

void TDrel_CtrlBoat::RemoveFromPosts(uint32_t id) {
  for (auto* list : {&Masts[0], &Guns[0], &RepairRooms[0], &Standby[0]}) {
    // The mast list is shorter than the other three: 4 usable entries against 7. Entry 0 is unused
    // in all of them, so the search starts at 1.
    const size_t n = list == &Masts[0] ? 4 : 7;
    for (size_t i = 1; i <= n; ++i) {
      if (list[i].Id == id) {
        list[i] = {};
        // The search ends at the first hit, taking the lists in the order masts, guns, repair
        // rooms, standby.
        return;
      }
    }
  }
}

void TDrel_CtrlBoat::SetupSails() {
  // From here SailCount means manned masts; ApplyShipItems had set it to the number of mast parts.
  // The power sums below rely on the manned count.
  SailCount = 0;
  for (size_t i = 1; i <= 7; ++i)
    if (Crew[i].Id != 0 && Crew[i].Post >= 1 && Crew[i].Post <= 3) ++SailCount;
  double power = 0;
  for (uint8_t j = 1; j <= SailCount && j <= 5; ++j) {
    for (size_t i = 1; i <= 7; ++i) {
      if (Crew[i].Id == 0 || Crew[i].Post != j) continue;
      // The post number is not always the mast's place on the ship. Kinds 2 and 7 use the middle
      // mast's power for any post, and kinds 4 and 6 have no middle mast: post 2 on a ship of kind
      // 4 takes MastPower[3], filled from part slot 6.
      size_t m = j;
      if (ShipKind == 2 || ShipKind == 7) m = 2;
      else if (ShipKind == 4 || ShipKind == 6) m = j < 2 ? 1 : 3;
      const int32_t p = m <= 3 ? MastPower[m] : 0;
      Sails[j] = {kHeadingAngles[Heading], static_cast<uint16_t>(std::max(p, 0))};
      power += p;
    }
  }
  // A first value that leaves out wind, base power and part effects; UpdatePower replaces it with
  // the full sum. Ten sailors count as one point of power.
  Power = RoundHalfEven(power + Supplies[2] * 0.1);
  UpdateMaxPower();
}

// Counts each sail at its full power, whatever the wind. Two sails of 30 and 40 with 50 sailors on
// a ship of kind 3 and a modifier of 5 give 70 + 5 + 60 + 5 = 140.
void TDrel_CtrlBoat::UpdateMaxPower() {
  int32_t sum = 0;
  for (uint8_t j = 1; j <= SailCount && j <= 5; ++j) sum += Sails[j].Power;
  MaxPower = sum + RoundHalfEven(Supplies[2] * 0.1) + BasePower(ShipKind) + PowerModifier;
}

void TDrel_CtrlBoat::UpdatePower() {
  int32_t s = 0;
  // Sails count only when they are set, the wind is known and a mast is manned. Each share is
  // rounded on its own before adding. Wind 270 against a sail at 180 differs by 90 and gives the
  // sail's full power; other angles can make the share negative.
  if (SailsFurled == 0 && WindAngle != 0xFFFF && SailCount > 0)
    for (uint8_t j = 1; j <= SailCount && j <= 5; ++j)
      s += RoundHalfEven(SailFactor(static_cast<uint32_t>(std::abs(WindAngle - Sails[j].Angle))) * Sails[j].Power);
  const int32_t row = Rowing ? RoundHalfEven(Supplies[2] * 0.1) : 0;
  // Without sailors the ship has half its base power: kind 1 drops from 50 to 25. Sails and part
  // effects still count.
  if (Supplies[2] == 0) Power = RoundHalfEven(BasePower(ShipKind) * 0.5) + s + PowerModifier;
  else Power = s + row + BasePower(ShipKind) + PowerModifier;
  // Sails set against the wind can outweigh the rest, and the result then stops at 0 instead of
  // driving the ship backwards.
  if (Power < 0) Power = 0;
}

// Shell kind k is kept in Supplies[k + 2], since the first two places hold food and sailors. The
// lowest kind in stock wins. With none left CurrentShell keeps its old value, so HasAmmunition has
// to be tested first.
void TDrel_CtrlBoat::SelectFirstAmmunition() {
  for (uint8_t k = 1; k <= 6; ++k) {
    if (Supplies[k + 2] > 0) {
      CurrentShell = k;
      SetAmmunitionIcon();
      HasAmmunition = 1;
      return;
    }
  }
  HasAmmunition = 0;
}

void TDrel_CtrlBoat::UpdateSupplyTotals() {
  ShownFood = Supplies[1];
  ShownSailors = Supplies[2];
  ShellTotal = 0;
  for (size_t k = 3; k <= 8; ++k) ShellTotal += Supplies[k];
  FourthValue = 0;
  SelectFirstAmmunition();
}

void TDrel_CtrlBoat::UseAmmunition(uint8_t kind) {
  if (kind < 1 || kind > 6) return;
  uint16_t& stock = Supplies[kind + 2];
  if (stock > 0) --stock;
  if (ShellTotal > 0) --ShellTotal;
  // The chosen kind changes only when this stock has run out; until then the current choice stays.
  // A call for a kind already at 0 takes nothing off the stock but still chooses again.
  if (stock == 0) SelectFirstAmmunition();
}

void TDrel_CtrlBoat::StartFireAnimation() {
  FireAnimOn = 1;
  FireTime = qm_NowTime;
}

// Run this after each change of WindAngle: the sail frames and the corrected heading read the
// stored sector, not the angle.
void TDrel_CtrlBoat::SetWindSector() {
  WindSector = WindSectorOf(WindAngle);
  EffectiveHeading = WindCorrectedHeading(Heading);
}

void TDrel_CtrlBoat::MarkCrewAboard() {
  for (size_t i = 1; i <= 7; ++i) LinkCharacterToShip(Crew[i].Id, PanelShipId());
}

void TDrel_CtrlBoat::ClearCrewAboard() {
  for (size_t i = 1; i <= 7; ++i) LinkCharacterToShip(Crew[i].Id, 0);
}

void TDrel_CtrlBoat::StartSeaBattle(uint32_t ownId, uint32_t otherId) {
  (void)ownId;
  AnchorFlag = 1;
  if (Buttons[2]) Buttons[2]->SetHint("起锚");
  if (qm_MsgSender) SendAnchor(*qm_MsgSender, 2);
  if (qm_Cursor) qm_Cursor->Reset();
  TDrel_BoatManager* boats = SeaState::Of(SeaModule::Get()).qm_BoatManager.get();
  const TDrel_Boat* own = boats ? boats->OwnShip : nullptr;
  const TDrel_Boat* other = boats ? boats->BoatById(otherId) : nullptr;
  // Ships fall into two size groups that choose the battle field: kinds 3..6 are group 2, kinds up
  // to 2 group 1. Any other kind, or a ship that is not found, is 0. Kind 4 against kind 1 gives
  // field 990100.
  const auto group = [](const TDrel_Boat* b) { return !b ? 0 : b->Kind >= 3 && b->Kind <= 6 ? 2 : b->Kind <= 2 ? 1 : 0; };
  const int32_t a = group(own), b = group(other);
  uint32_t field = 0;
  if (a == 2 && b == 2) field = 100 * 9900;
  else if ((a == 2 && b == 1) || (a == 1 && b == 2)) field = 100 * 9901;
  else if (a == 1 && b == 1) field = 100 * 9904;
  if (!qm_SceneCtrl) return;
  // This is a reference, so the request stays stored in the scene control after it is sent, and
  // FieldId can carry over from an earlier one.
  TFightRequest& r = qm_SceneCtrl->FightRequest;
  r.RequestKind = 1;
  r.OptionB = 1;
  r.OptionA = 1;
  r.FieldKind = 8;
  r.OptionC = 0;
  r.OptionD = 1;
  // Ships of kinds 7 and 8 have no field of their own: the fight is asked
  // for on the field the request last named.
  if (field != 0) r.FieldId = field;
  r.RandomValue = static_cast<uint32_t>(platform::Random(113465536));
  if (qm_MsgSender)
    SendFightRequest(*qm_MsgSender, otherId, r.RequestKind, r.OptionB, r.OptionA, r.FieldKind, r.OptionC, r.OptionD,
                     r.FieldId, r.RandomValue, 0, 0);
}

// ---- the ship messages ---------------------------------------------------------------------

void TDrel_CtrlBoat::EndVoyage(bool loadLand) {
  if (loadLand && qm_SceneCtrl) {
    // The land map is worked out from the sea map before LoadScene changes the current map. On map
    // 9812 it is 10200.
    const uint16_t map = SceneMap();
    const uint16_t land = HarbourExit(map);
    // Only the five harbours have a land map; from any other sea map the
    // own character stays where it is.
    if (land == 0) {
      LogWarning("leaving the ship on sea map " + std::to_string(map) + ": no harbour, the map stays");
    } else {
      qm_SceneCtrl->CancelActions();
      qm_SceneCtrl->LoadScene(land);
    }
    if (qm_MenuHandler) qm_MenuHandler->Dragged = nullptr;
    qm_SceneCtrl->SceneKind = 1;
  }
  // The crew's characters lose their ship id whether or not a land map is loaded. This needs the
  // Crew rows, so it has to come before the panel is freed.
  ClearCrewAboard();
}

void TDrel_CtrlBoat::StoreShipPosition() {
  const TDrel_BoatManager* boats = SeaState::Of(SeaModule::Get()).qm_BoatManager.get();
  if (!boats || !boats->OwnShip) return;
  ShipX = boats->OwnShip->X;
  ShipY = boats->OwnShip->Y;
}

// The payload needs at least its sub-code byte. The fields after it are read from a copy without
// that byte, in the order in which the message carries them. Two branches free the panel and
// return at once, so code placed after the switch would not run for them.
void TDrel_CtrlBoat::ApplyShipMessage(const std::string& payload) {
  const uint8_t sub = FieldReader(payload, "sailing panel (186)").U8(0, "sub-code");
  const std::string rest = payload.substr(1);
  FieldReader r(rest, "sailing panel (186)");
  TDrel_BoatManager* boats = SeaState::Of(SeaModule::Get()).qm_BoatManager.get();
  const uint32_t own = PanelOwnId();
  switch (sub) {
    case 16: {
      const uint32_t id = r.NextU32("id");
      const uint8_t answer = r.NextU8("answer");
      const std::string name = PlayerNameOf(id);
      if (answer == 1) {
        AddGuestName(name);
        AddNote(name + "愿意跟你一起遨游大海", 0);
      } else {
        AddNote(name + "不愿意上你的船", 0);
      }
      break;
    }
    case 18: {
      const uint32_t id = r.NextU32("id");
      // Boarding is only noted before the voyage is under way. The own character is skipped here,
      // and a full crew list drops the newcomer without a note.
      if ((boats && boats->ControlActive != 0) || id == own) break;
      const int32_t slot = FreeCrewIndex();
      if (slot == 0) break;
      const std::string name = PlayerNameOf(id);
      Crew[static_cast<size_t>(slot)] = {id, name, 0};
      LinkCharacterToShip(id, PanelShipId());
      if (OwnIsCaptain()) AddGuestName(name);
      AddNote(name + "已经登上船", 0);
      break;
    }
    case 19: {
      const uint32_t id = r.NextU32("id");
      LinkCharacterToShip(id, 0);
      if (id == own) {
        // The ship id is cleared before the land map is loaded, so the own character no longer
        // belongs to a ship when the scene changes.
        if (boats) boats->ControlActive = 0, boats->OwnShipId = 0;
        EndVoyage(true);
        SetOwnShipIds(0);
        if (boats) boats->ClearOthers();
        AddNote("船长请你下船", 0);
        CloseCtrlBoat();  // frees this panel: nothing after it
        return;
      }
      const std::string name = PlayerNameOf(id);
      RemoveGuestName(name);
      // The post lists hold copies of the crew rows, so the member has to be taken out of both;
      // clearing only Crew would leave the name standing at its post.
      RemoveFromPosts(id);
      if (const int32_t i = CrewIndexOf(id)) Crew[static_cast<size_t>(i)] = {};
      AddNote(name + "已经离开船", 0);
      break;
    }
    case 20: {
      const uint8_t result = r.NextU8("result");
      if (result != 1) {
        AddNote("分配工作失败", 0);
        break;
      }
      // The message lists only members with a post to give, and whoever it leaves out falls back
      // to standby because all posts are cleared first. A refused allotment ends above and leaves
      // the old posts in place.
      for (size_t i = 1; i <= 7; ++i) Crew[i].Post = 0;
      AtMast = AtGun = AtRepair = OwnMast = OwnGunPost = OwnRepairPost = 0;
      const bool captain = OwnIsCaptain();
      uint8_t captainPost = 0;
      while (r.Remaining() > 0) {
        const uint32_t id = r.NextU32("crew id");
        const uint8_t post = r.NextU8("post");
        const int32_t i = CrewIndexOf(id);
        if (i == 0 || id == 0) continue;
        if (captain && id == own) {
          if (post >= 1 && post <= 3) AtMast = 1, OwnMast = post;
          else if (post >= 10 && post <= 16) AtGun = 1, OwnGunPost = post;
          else if (post >= 20 && post <= 26) AtRepair = 1, OwnRepairPost = post;
        }
        // The captain can be listed several times. With posts 1, 10 and 20 for him, his row would
        // end on 20 and SetupSails would miss his sail; the mast post is therefore remembered and
        // put back after the loop.
        if (i == 1 && post >= 1 && post <= 3) captainPost = post;
        Crew[static_cast<size_t>(i)].Post = post;
        // The own character on standby given a post leaves the deck view
        // as the view switch does (the ride buttons go, the map's weather
        // comes back).
        if (OnStandby && boats && boats->OnDeck && id == own) SeaModule::Get().LeaveSpecialView();
      }
      Crew[1].Post = captainPost;
      DistributeCrew();
      SetupSails();
      break;
    }
    case 23: {
      const uint16_t angle = r.NextU16("heading angle");
      const uint16_t x = r.NextU16("x");
      const uint16_t y = r.NextU16("y");
      const uint8_t direction = r.NextU8("direction");
      if (boats && boats->OwnShip) {
        boats->OwnShip->Heading = angle;
        boats->OwnShip->Direction = direction;
        // The heading is taken over by everyone, but the course to the point is only requested on
        // the panels of crew members who are not the captain.
        if (!OwnIsCaptain()) boats->OwnShip->RequestCourse(x, y);
      }
      break;
    }
    case 24: {
      const uint8_t k = r.NextU8("mast");
      const uint16_t angle = r.NextU16("angle");
      // Sails has one more usable entry than Masts, hence the two limits. The frame follows from
      // the angle: 180 gives frame 5. The new angle counts in the power at the next UpdatePower.
      if (k >= 1 && k <= 5) Sails[k].Angle = angle;
      if (k >= 1 && k <= 4) Masts[k].Post = HeadingOfAngle(angle);
      break;
    }
    case 25: {
      // State 1 starts the voyage; any other value ends it and frees the panel.
      const uint8_t state = r.NextU8("state");
      if (state == 1) {
        SendDefaultPosts();
        if (boats) boats->CrewAboard = 1, boats->ControlActive = 1;
        MarkCrewAboard();
        SetOwnShipIds(PanelShipId());
        if (OwnIsCaptain()) {
          RequestSent = 0;
          SetVisible(true);
          if (qm_ControlForm) qm_ControlForm->SetVisible(false);
        }
        if (boats && boats->OwnShip) boats->OwnShip->State = 1;
        StoreShipPosition();
        if (boats) boats->ZoneName = Drel_SeaBoat::SeaZoneName(SceneMap());
        if (qm_Cursor) qm_Cursor->ChangeCursor(11);
        break;
      }
      // Only crew members whose saved scene was of kind 1 are taken to the harbour's land map; for
      // the captain no map is loaded here.
      const bool land = !OwnIsCaptain() && qm_SceneCtrl && qm_SceneCtrl->SavedSceneKind == 1;
      EndVoyage(land);
      SetOwnShipIds(0);
      if (boats) boats->ControlActive = 0, boats->OwnShipId = 0, boats->ClearOthers();
      CloseCtrlBoat();  // frees this panel: nothing after it
      return;
    }
    case 26:
      if (boats) boats->LeaveShip();
      break;
    case 31:
      while (r.Remaining() > 0) {
        const uint32_t id = r.NextU32("crew id");
        // The id is read before a free row is looked for, so entries that find the crew full are
        // still consumed and the loop ends.
        if (const int32_t slot = FreeCrewIndex()) Crew[static_cast<size_t>(slot)] = {id, PlayerNameOf(id), 0};
      }
      break;
    case 32:
      while (r.Remaining() > 0) {
        // Here the post comes before the id, the other way round from message 20. Only Crew
        // changes; the post lists follow at the next DistributeCrew.
        const uint8_t post = r.NextU8("post");
        const uint32_t id = r.NextU32("crew id");
        if (const int32_t i = CrewIndexOf(id); i != 0 && id != 0) {
          Crew[static_cast<size_t>(i)].Name = PlayerNameOf(id);
          Crew[static_cast<size_t>(i)].Post = post;
        }
      }
      break;
    case 33:
    case 41: {
      if (sub == 41) {
        const uint32_t money = r.NextU32("money");
        if (qm_Role1) qm_Role1->SetAttribute(60, money);
      } else if (OwnIsCaptain()) {
        const uint16_t map = SceneMap();
        const uint8_t kind = qm_SceneCtrl ? qm_SceneCtrl->SceneKind : 0;
        // Which window opens depends on the scene: kind 1 and maps 9853..9856 show the supplies.
        // In kind 0 a ship of kind 1 goes straight to the departure question, and other ships get
        // the invitation window unless it is already open.
        if (kind == 1 || (map >= 9853 && map <= 9856)) OpenSeaSupply(1, rest);
        if (kind == 0 && !SeaState::Of(SeaModule::Get()).InvitManGetOnShip && ShipKind != 1) OpenInvitManGetOnShip();
        if (kind == 0 && ShipKind == 1) AskDeparture();
      }
      const size_t start = r.Position();
      std::vector<std::pair<uint8_t, uint16_t>> rows;
      while (r.Remaining() > 0) {
        const uint8_t index = r.NextU8("supply index");
        rows.emplace_back(index, r.NextU16("amount"));
      }
      (void)start;
      // An index outside 1..8 is passed over, which keeps the write inside Supplies. Supplies that
      // the message does not name keep their amounts.
      for (const auto& [index, amount] : rows)
        if (index >= 1 && index <= 8) Supplies[index] = amount;
      UpdateSupplyTotals();
      break;
    }
    case 43: {
      const uint32_t id = r.NextU32("id");
      const uint16_t durability = r.NextU16("durability");
      Durability = durability;
      if (boats && boats->OwnShip) {
        boats->OwnShip->Durability = durability;
        boats->SetDamageLook(*boats->OwnShip, Durability, MaxDurability);
      }
      AddNote(PlayerNameOf(id) + "辛苦修复船只，耐久度为 " + std::to_string(durability), 0);
      break;
    }
    case 50: {
      const uint8_t gun = r.NextU8("gun");
      const uint8_t cls = r.NextU8("class");
      // Only the own gun shows a loading bar; gun 1 is post 10. The test for 0 keeps a member
      // without a gun out.
      if (OwnGunPost != 0 && OwnGunPost == gun + 9) {
        delete ReloadBar;
        ReloadBar = new TDrel_TimeBar();
        // Classes 1..5 load for as many seconds as their number, class 6 for 3, and anything else
        // for 5.
        const uint16_t seconds = cls >= 1 && cls <= 5 ? cls : cls == 6 ? 3 : 5;
        ReloadBar->Start(4, {74, 138, 143, 145}, {19, 142, 87, 149}, 0x0841, 0xF800, seconds);
        GunBusy = 1;
      }
      break;
    }
    case 61:
      WindAngle = r.NextU16("wind angle");
      SetWindSector();
      break;
    case 70:
      if (r.NextU8("state") == 1) {
        if (Buttons[2]) Buttons[2]->SetHint("停泊");
      } else {
        if (Buttons[2]) Buttons[2]->SetHint("起锚");
        StoreShipPosition();
      }
      break;
    case 71:
      // The message says whether the sails are set, while the field says whether they are furled,
      // so the value is turned round.
      SailsFurled = r.NextU8("state") == 1 ? 0 : 1;
      break;
    case 72:
      Rowing = r.NextU8("state") == 1 ? 1 : 0;
      break;
    case 73:
      OpenSeaSupply(3, rest);
      break;
    case 74: {
      const uint16_t food = r.NextU16("food");
      const uint16_t sailors = r.NextU16("sailors");
      const uint8_t value = r.NextU8("value");
      const uint16_t durability = r.NextU16("durability");
      Supplies[1] = food;
      Supplies[2] = sailors;
      FourthValue = value;
      Durability = durability;
      if (boats && boats->OwnShip) {
        boats->OwnShip->Durability = durability;
        // A ship in state 3 keeps its present look; only the numbers are updated.
        if (boats->OwnShip->State != 3) boats->SetDamageLook(*boats->OwnShip, Durability, MaxDurability);
      }
      ShownFood = food;
      ShownSailors = sailors;
      break;
    }
    case 76: {
      // The six counts come without an index, in the order of shell kinds 1..6, and replace the
      // whole stock. The total starts again from 0, and the choice of shell is made anew because
      // the current kind may have run out.
      ShellTotal = 0;
      for (size_t k = 3; k <= 8; ++k) {
        Supplies[k] = r.NextU16("shells");
        ShellTotal += Supplies[k];
      }
      SelectFirstAmmunition();
      break;
    }
    case 81: {
      const uint32_t id = r.NextU32("id");
      const uint16_t x = r.NextU16("x");
      const uint16_t y = r.NextU16("y");
      if (!OnStandby || id == own || !ManManager) break;
      Tqm_Man* m = ManManager->FindMan(static_cast<int32_t>(id));
      if (!m) break;
      // In the deck view the member is seen walking to the point; otherwise only the position is
      // stored, ready for the next time the deck is shown.
      const bool onDeck = boats && boats->OnDeck;
      if (onDeck) m->WalkAboardTo(x, y);
      else m->SetDeckPosition(x, y);
      // A child walking with the crew member goes along.
      if (m->HasChild && ChildManager) ChildManager->MoveChildOnDeck(onDeck ? 1 : 0, id, m->Dir, y, x);
      break;
    }
    default:
      break;
  }
}

// ---- departure ------------------------------------------------------------------------------

std::string TDrel_CtrlBoat::BuildDefaultPosts() const {
  std::string out;
  bool mast = false, gun = false, repair = false;
  const uint32_t ship = PanelShipId();
  // Each family counts once, at its first part. Parts 10, 12, 21 and 50 give posts 1, 10 and 20,
  // 15 bytes in all; a ship with none of these families gives an empty string.
  for (const std::string& id : PartIds) {
    const int32_t family = std::atoi(id.c_str()) / 10;
    uint8_t post = 0;
    if (family == 1 && !mast) mast = true, post = 1;
    else if (family == 2 && !gun) gun = true, post = 10;
    else if (family == 5 && !repair) repair = true, post = 20;
    if (post == 0) continue;
    out += Drel_SeaBoat::PackLong(ship);
    out.push_back(static_cast<char>(post));
  }
  return out;
}

namespace {

std::vector<CrewPost> PostEntries(const std::string& packed) {
  std::vector<CrewPost> posts;
  // An incomplete entry at the end is ignored: 12 bytes give two posts.
  for (size_t at = 0; at + 5 <= packed.size(); at += 5)
    posts.emplace_back(static_cast<uint32_t>(UnpackLong(packed.substr(at, 4))), static_cast<uint8_t>(packed[at + 4]));
  return posts;
}

}  // namespace

void TDrel_CtrlBoat::SendDefaultPosts() {
  // A captain who already has a post in his row keeps the existing allotment.
  if (Crew[1].Post != 0) return;
  const std::string posts = BuildDefaultPosts();
  if (!posts.empty() && qm_MsgSender) SendCrewPosts(*qm_MsgSender, PostEntries(posts));
}

void AnswerDeparture(bool yes) {
  // The invitation window (when it asked) closes with the answer.
  CloseInvitManGetOnShip();
  if (!qm_MsgSender) return;
  if (yes) {
    const std::string posts =
        SeaState::Of(SeaModule::Get()).qm_CtrlBoat ? SeaState::Of(SeaModule::Get()).qm_CtrlBoat->BuildDefaultPosts() : std::string();
    // The posts go out before the order to set out, so that they are already on their way when the
    // voyage starts.
    if (!posts.empty()) SendCrewPosts(*qm_MsgSender, PostEntries(posts));
  }
  SendSetOut(*qm_MsgSender, yes ? 1 : 2);
}

void AskDeparture() {
  // Only answer 1 counts as yes; every other way of closing the question is sent as staying.
  AskOkCancel(927, "确定要出海吗？", [](uint8_t answer, int32_t) { AnswerDeparture(answer == 1); });
}

void CloseCtrlBoat() {
  TDrel_CtrlBoat* panel = SeaState::Of(SeaModule::Get()).qm_CtrlBoat.get();
  // Without a panel nothing is done, so a second call is harmless.
  if (!panel) return;
  // The crew rows are part of the panel and have to be read before FreeManagedForm destroys it.
  // The own ids are cleared separately, as the own character need not be in a row.
  panel->ClearCrewAboard();
  SetOwnShipIds(0);
  FreeManagedForm(SeaState::Of(SeaModule::Get()).qm_CtrlBoat);
  if (qm_ControlForm) qm_ControlForm->SetVisible(true);
}
