// Code 188: the installations of an organisation's sea zone, the shots
// and blasts around them and the states of the ships; the equipment list
// also comes with the sea headquarters (code 194) and the ship messages.
#include <memory>
#include <string>

#include "base/qm_fieldreader.h"
#include "features/sea/c_sbuild.h"
#include "features/sea/drel_ammumanager.h"
#include "features/sea/drel_boatmanager.h"
#include "graphics/sound_manager.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "features/sea/sea_module.h"

namespace {

constexpr int32_t kBannerShot = 10000;
constexpr int32_t kBannerX = 7368, kBannerY = 3912;

// A water gate's fortress cells: blocked (2) for ships of state below 2,
// else 1.
uint8_t GateBlockMode() {
  const uint8_t state = SeaModule::Get().qm_BoatManager ? SeaModule::Get().qm_BoatManager->OwnShipState : 0;
  return state < 2 ? 2 : 1;
}

// Reads an installation number 1..1000 at the reader's position.
int32_t NextEquipmentNumber(FieldReader& r) {
  const size_t at = r.Position();
  const uint16_t e = r.NextU16("equipment number");
  if (e < 1 || e > TDrel_BoatManager::kEquipmentMax) r.BadValue(at, e, "equipment number");
  return e;
}

}  // namespace

// u16 count n, then n 9-byte records {u8 kind, u16 x, u16 y, i32 strength}.
// A list that ends early keeps the records read and makes no zone mark.
void ReadSeaZoneEquipment(HandlerContext&, const std::string& payload) {
  FieldReader r(payload, "sea-zone equipment");
  const uint16_t n = r.NextU16("count");
  if (n == 0 || !SeaModule::Get().qm_BoatManager) return;
  TDrel_BoatManager& boats = *SeaModule::Get().qm_BoatManager;
  boats.ClearEquipment();
  while (boats.EquipmentCount < n && boats.EquipmentCount < TDrel_BoatManager::kEquipmentMax && r.Has(9)) {
    auto e = std::make_unique<TPelk_SeaZoneEqu>();
    const uint8_t kind = r.NextU8("kind");
    e->X = r.NextU16("x");
    e->Y = r.NextU16("y");
    e->Strength = r.NextI32("strength");
    e->SetKind(kind);
    e->Number = boats.EquipmentCount + 1;
    if (kind == TPelk_SeaZoneEqu::kWaterGate && (e->X == 5344 || e->X == 4816)) {
      e->HitArea = e->X == 5344 ? 1 : 2;
      e->FortressMode = GateBlockMode();
      C_SBuild::SetWaterGateState(e->FortressMode, e->X, e->Y);
    }
    boats.Equipment[static_cast<size_t>(boats.EquipmentCount)] = std::move(e);
    ++boats.EquipmentCount;
  }
  if (n > TDrel_BoatManager::kEquipmentMax || boats.EquipmentCount < n) return;
  boats.ZoneMark = std::make_unique<TPelk_SeaZoneMark>();
  if (qm_CommandForm) qm_CommandForm->SeaZoneFlag = 1;
}

// Sub-code 82: 6-byte records {u16 equipment, u16 x, u16 y}: a shot at the
// banner (10000) or an installation firing at the point.
void OnSeaZoneShots(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "sea-zone shots (188/82)");
  while (r.Remaining() > 0) {
    const size_t at = r.Position();
    const uint16_t e = r.NextU16("equipment number");
    const uint16_t x = r.NextU16("x");
    const uint16_t y = r.NextU16("y");
    if (e == kBannerShot) {
      TDrel_AmmuManager& ammu = EnsureAmmuManager();
      ammu.AddArcShot(1, 13, 5, 1, 0, 45, kBannerX, kBannerY, x, y);
      ammu.AddFire(1, 1, kBannerX, kBannerY);
      PlaySound("Ammu09", true);
      continue;
    }
    if (e < 1 || e > TDrel_BoatManager::kEquipmentMax) r.BadValue(at, e, "equipment number");
    if (SeaModule::Get().qm_BoatManager) SeaModule::Get().qm_BoatManager->StructureShootAt(e - 1, x, y);
  }
}

// Sub-code 83: 7-byte records {u16 equipment, u16 x, u16 y, u8 hit kind}:
// a blast at the banner or on an installation.
void OnSeaZoneHits(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "sea-zone hits (188/83)");
  while (r.Remaining() > 0) {
    const size_t at = r.Position();
    const uint16_t e = r.NextU16("equipment number");
    const int32_t x = r.NextU16("x");
    const int32_t y = r.NextU16("y");
    const uint8_t h = r.NextU8("hit kind");
    const bool heavy = h == 1 || h == 2;
    const int32_t picture = heavy ? 2 : 15;
    if (e == kBannerShot) {
      EnsureAmmuManager().AddFire(e, static_cast<uint8_t>(picture), heavy ? x - 110 : x - 55, heavy ? y - 160 : y - 80);
    } else {
      if (e < 1 || e > TDrel_BoatManager::kEquipmentMax) r.BadValue(at, e, "equipment number");
      TPelk_SeaZoneEqu* equ =
          SeaModule::Get().qm_BoatManager ? SeaModule::Get().qm_BoatManager->EquipmentOf(e) : nullptr;
      if (!equ) continue;
      SeaModule::Get().qm_BoatManager->AddStructureEffect(e - 1, static_cast<uint8_t>(picture), 1,
                                                          equ->ShotX + (heavy ? -130 : -30),
                                                          equ->ShotY + (heavy ? -155 : -65));
    }
    PlaySound(heavy ? "Ammu01" : "Ammu02", true);
  }
}

// Sub-code 84: 6-byte records {u16 equipment, i32 strength (not negative)}.
void OnSeaZoneStrength(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "sea-zone strength (188/84)");
  while (r.Remaining() > 0) {
    const int32_t e = NextEquipmentNumber(r);
    const size_t at = r.Position();
    const int32_t s = r.NextI32("strength");
    if (s < 0) r.BadValue(at, s, "strength");
    TPelk_SeaZoneEqu* equ = SeaModule::Get().qm_BoatManager ? SeaModule::Get().qm_BoatManager->EquipmentOf(e) : nullptr;
    if (!equ) continue;
    equ->Strength = s;
    if (equ->Kind == TPelk_SeaZoneEqu::kWaterGate && s == 0) {
      equ->FortressMode = 0;
      C_SBuild::SetWaterGateState(0, equ->X, equ->Y);
    }
    if (equ->ShowsHits()) {
      equ->JumpNumber = s;
      if (equ->Popup) equ->Popup->Show(s, equ->X, equ->Y);
    }
    equ->UpdatePicture();
  }
}

// Sub-code 85: u16 equipment destroyed.
void OnSeaZoneDestroyed(HandlerContext&, const std::string& rest) {
  FieldReader r(rest, "sea-zone destroyed (188/85)");
  const int32_t e = NextEquipmentNumber(r);
  TPelk_SeaZoneEqu* equ = SeaModule::Get().qm_BoatManager ? SeaModule::Get().qm_BoatManager->EquipmentOf(e) : nullptr;
  if (!equ) return;
  const int32_t strength = equ->Strength;
  equ->Strength = 0;
  equ->UpdatePicture();
  equ->Strength = strength;
  EnsureAmmuManager().AddFire(static_cast<uint32_t>(e), 16, equ->X - 66, equ->Y - 130);
  PlaySound("Ammu02", true);
}

// Sub-code 86: 5-byte records {i32 ship id (not negative), u8 state}. The
// own ship's change reads the headquarters' equipment list again.
void OnSeaZoneShipStates(HandlerContext& ctx, const std::string& rest) {
  if (!SeaModule::Get().qm_BoatManager) return;
  FieldReader r(rest, "ship states (188/86)");
  while (r.Remaining() > 0) {
    const size_t at = r.Position();
    const int32_t id = r.NextI32("ship id");
    const uint8_t state = r.NextU8("state");
    if (id < 0) r.BadValue(at, id, "ship id");
    if (TDrel_Boat* boat = SeaModule::Get().qm_BoatManager->BoatById(static_cast<uint32_t>(id))) boat->Camp = state;
    if (id == OwnManOrRoleId()) {
      SeaModule::Get().qm_BoatManager->OwnShipState = state;
      if (qm_CommandForm && !qm_CommandForm->SeaZoneEquipment.empty()) ReadSeaZoneEquipment(ctx, qm_CommandForm->SeaZoneEquipment);
    }
  }
}

// Sub-code 87: u8 result; 2 refuses entering the fortress.
void OnFortressEntryResult(HandlerContext&, const std::string& rest) {
  if (FieldReader(rest, "fortress entry (188/87)").U8(0, "result") != 2) return;
  AddNote("距离太远或碉堡空间已满无法进入", 0);
}

// Sub-code 88: 5-byte records {i32 ship id (not negative), u8 1 set / 2
// clear the ship's flag}.
void OnSeaZoneShipFlags(HandlerContext&, const std::string& rest) {
  if (!SeaModule::Get().qm_BoatManager) return;
  FieldReader r(rest, "ship flags (188/88)");
  while (r.Remaining() > 0) {
    const size_t at = r.Position();
    const int32_t id = r.NextI32("ship id");
    const uint8_t flag = r.NextU8("flag");
    if (id < 0) r.BadValue(at, id, "ship id");
    TDrel_Boat* boat = SeaModule::Get().qm_BoatManager->BoatById(static_cast<uint32_t>(id));
    if (boat && flag == 1) boat->Hidden = 1;
    if (boat && flag == 2) boat->Hidden = 0;
  }
}

// Sub-code 89: u16 x, u16 y of an explosion.
void OnSeaZoneExplosion(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "sea-zone explosion (188/89)");
  const int32_t x = r.U16(0, "x");
  const int32_t y = r.U16(2, "y");
  TDrel_AmmuManager& ammu = EnsureAmmuManager();
  ammu.AddFire(0, 2, x - 100, y - 160);
  PlaySound("Ammu01", true);
  ammu.AddFire(0, 16, x - 60, y - 120);
  PlaySound("Ammu02", true);
}

// Sub-code 90: i32 value (not negative) jumping over the zone mark.
void OnSeaZoneMarkHit(HandlerContext&, const std::string& rest) {
  const int32_t value = FieldReader(rest, "sea-zone mark (188/90)").NonNegativeI32(0, "value");
  if (SeaModule::Get().qm_BoatManager && SeaModule::Get().qm_BoatManager->ZoneMark)
    SeaModule::Get().qm_BoatManager->ZoneMark->ShowNumber(value, 7312, 3814);
}
