// The sea's received codes: the installations of an organisation's sea zone
// (code 188) with the shots and blasts around them and the ships' states;
// the sea headquarters (code 194): its equipment list, the building
// materials, the layout mode and the contribution; the docks
// (code 186): the shipyard, the ship lists of the dock menus, supplies,
// repairs, sales and the ship market; and the scheduled carts and ferries
// (code 185).
#include <memory>
#include <string>
#include <vector>

#include "features/sea/sea_received.h"
#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/npctalk/npctalk_module.h"
#include "features/sea/c_sbuild.h"
#include "features/sea/drel_ammumanager.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_cartmanager.h"
#include "features/sea/drel_mainselform.h"
#include "features/sea/drel_seasupply.h"
#include "features/sea/drel_selrebuildship.h"
#include "features/sea/sea_build.h"
#include "features/sea/sea_module.h"
#include "features/sea/sea_received_shared.h"
#include "features/sea/sea_state.h"
#include "features/sea/xut_feedstbeast.h"
#include "features/sea/xut_inquiredepotform.h"
#include "features/sea/xut_seazoneedit.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/sound_manager.h"
#include "ui/drel_form.h"
#include "ui/qm_commandform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"


namespace {

constexpr int32_t kBannerShot = 10000;
constexpr int32_t kBannerX = 7368, kBannerY = 3912;

// A water gate's fortress cells: blocked (2) while the own ship's camp is
// below 2, else 1. The own ship is the one the player sails or serves on, so
// a crew member's gate follows the captain's ship; without one, the state
// of the own character's ship record.
uint8_t GateBlockMode() {
  const TDrel_BoatManager* boats = SeaState::Of(SeaModule::Get()).qm_BoatManager.get();
  const uint8_t state = !boats ? 0 : boats->OwnShip ? boats->OwnShip->Camp : boats->OwnShipState;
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
  if (n == 0 || !SeaState::Of(SeaModule::Get()).qm_BoatManager) return;
  TDrel_BoatManager& boats = *SeaState::Of(SeaModule::Get()).qm_BoatManager;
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
void OnSeaZoneShots(const std::string& rest) {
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
    if (SeaState::Of(SeaModule::Get()).qm_BoatManager) SeaState::Of(SeaModule::Get()).qm_BoatManager->StructureShootAt(e - 1, x, y);
  }
}

// Sub-code 83: 7-byte records {u16 equipment, u16 x, u16 y, u8 hit kind}:
// a blast at the banner or on an installation.
void OnSeaZoneHits(const std::string& rest) {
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
          SeaState::Of(SeaModule::Get()).qm_BoatManager ? SeaState::Of(SeaModule::Get()).qm_BoatManager->EquipmentOf(e) : nullptr;
      if (!equ) continue;
      SeaState::Of(SeaModule::Get()).qm_BoatManager->AddStructureEffect(e - 1, static_cast<uint8_t>(picture), 1,
                                                          equ->ShotX + (heavy ? -130 : -30),
                                                          equ->ShotY + (heavy ? -155 : -65));
    }
    PlaySound(heavy ? "Ammu01" : "Ammu02", true);
  }
}

// Sub-code 84: 6-byte records {u16 equipment, i32 strength (not
// negative)}; a negative strength ends the message, the records before it
// kept.
void OnSeaZoneStrength(const std::string& rest) {
  FieldReader r(rest, "sea-zone strength (188/84)");
  while (r.Remaining() > 0) {
    const int32_t e = NextEquipmentNumber(r);
    const size_t strengthAt = r.Position();
    const int32_t s = r.NextI32("strength");
    if (s < 0) r.BadValue(strengthAt, s, "strength");
    TPelk_SeaZoneEqu* equ = SeaState::Of(SeaModule::Get()).qm_BoatManager ? SeaState::Of(SeaModule::Get()).qm_BoatManager->EquipmentOf(e) : nullptr;
    if (!equ) continue;
    equ->Strength = s;
    if (equ->Kind == TPelk_SeaZoneEqu::kWaterGate && s == 0) {
      equ->FortressMode = 0;
      C_SBuild::SetWaterGateState(0, equ->X, equ->Y);
    }
    if (equ->ShowsHits() && equ->Popup) equ->Popup->Show(s, equ->X, equ->Y);
    equ->UpdatePicture();
  }
}

// Sub-code 85: u16 equipment destroyed.
void OnSeaZoneDestroyed(const std::string& rest) {
  FieldReader r(rest, "sea-zone destroyed (188/85)");
  const int32_t e = NextEquipmentNumber(r);
  TPelk_SeaZoneEqu* equ = SeaState::Of(SeaModule::Get()).qm_BoatManager ? SeaState::Of(SeaModule::Get()).qm_BoatManager->EquipmentOf(e) : nullptr;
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
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager) return;
  FieldReader r(rest, "ship states (188/86)");
  while (r.Remaining() > 0) {
    const size_t at = r.Position();
    const int32_t id = r.NextI32("ship id");
    const uint8_t state = r.NextU8("state");
    if (id < 0) r.BadValue(at, id, "ship id");
    if (TDrel_Boat* boat = SeaState::Of(SeaModule::Get()).qm_BoatManager->BoatById(static_cast<uint32_t>(id))) boat->Camp = state;
    if (id == OwnManOrRoleId()) {
      SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShipState = state;
      if (qm_CommandForm && !qm_CommandForm->SeaZoneEquipment.empty()) ReadSeaZoneEquipment(ctx, qm_CommandForm->SeaZoneEquipment);
    }
  }
}

// Sub-code 87: u8 result; 2 refuses entering the fortress. The own ship
// forgets the touch it reported, so that its next touch asks again.
void OnFortressEntryResult(const std::string& rest) {
  if (FieldReader(rest, "fortress entry (188/87)").U8(0, "result") != 2) return;
  AddNote("距离太远或碉堡空间已满无法进入", 0);
  const TDrel_BoatManager* boats = SeaState::Of(SeaModule::Get()).qm_BoatManager.get();
  if (boats && boats->OwnShip) boats->OwnShip->ContactDone = 0;
}

// Sub-code 88: 5-byte records {i32 ship id (not negative), u8 1 set / 2
// clear the ship's flag}.
void OnSeaZoneShipFlags(const std::string& rest) {
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager) return;
  FieldReader r(rest, "ship flags (188/88)");
  while (r.Remaining() > 0) {
    const size_t at = r.Position();
    const int32_t id = r.NextI32("ship id");
    const uint8_t flag = r.NextU8("flag");
    if (id < 0) r.BadValue(at, id, "ship id");
    TDrel_Boat* boat = SeaState::Of(SeaModule::Get()).qm_BoatManager->BoatById(static_cast<uint32_t>(id));
    if (boat && flag == 1) boat->Hidden = 1;
    if (boat && flag == 2) boat->Hidden = 0;
  }
}

// Sub-code 89: u16 x, u16 y of an explosion.
void OnSeaZoneExplosion(const std::string& rest) {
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
void OnSeaZoneMarkHit(const std::string& rest) {
  const int32_t value = FieldReader(rest, "sea-zone mark (188/90)").NonNegativeI32(0, "value");
  if (SeaState::Of(SeaModule::Get()).qm_BoatManager && SeaState::Of(SeaModule::Get()).qm_BoatManager->ZoneMark)
    SeaState::Of(SeaModule::Get()).qm_BoatManager->ZoneMark->ShowNumber(value, 7312, 3814);
}

// Code 194: the sea headquarters of an organisation: its equipment list,
// the building materials, the layout mode and the contribution (the
// sacred beast's feeding follows at the end of this file; the advanced
// skills' grades are the skills' own, features/skills/skills_received.cpp).

namespace {

// The building window, made and registered when there is none.
TSea_Build& EnsureSeaBuild() {
  EnsureManagedForm(SeaState::Of(SeaModule::Get()).SeaBuild);
  return *SeaState::Of(SeaModule::Get()).SeaBuild;
}

}  // namespace

// Sub-code 1: the equipment list, kept by the command panel.
void OnSeaHqEquipment(HandlerContext& ctx, const std::string& rest) {
  if (qm_CommandForm) qm_CommandForm->SeaZoneEquipment = rest;
  ReadSeaZoneEquipment(ctx, rest);
}

// Sub-code 2: 7-byte records {u16 item, 3 bytes, u16 amount} to the end;
// the amounts of items 49053..49057 go to the stock window when it is open
// (which then turns modal), else to the building window, where a kind
// without a record keeps its count. A record cut short ends the list.
void OnSeaHqMaterials(const std::string& rest) {
  if (SeaState::Of(SeaModule::Get()).InquireDepotForm) {
    FieldReader r(rest, "sea headquarters stock (194/2)");
    std::vector<TXut_InquireDepotForm::StockEntry> stock;
    while (r.Has(7)) {
      TXut_InquireDepotForm::StockEntry& e = stock.emplace_back();
      e.Item = r.NextU16("item id");
      r.Skip(3);
      e.Count = r.NextU16("count");
    }
    SeaState::Of(SeaModule::Get()).InquireDepotForm->SetStock(stock);
    SeaState::Of(SeaModule::Get()).InquireDepotForm->ShowModal();
    return;
  }
  FieldReader r(rest, "sea headquarters materials (194/2)");
  TSea_Build& build = EnsureSeaBuild();
  while (r.Has(7)) {
    const uint16_t item = r.NextU16("item id");
    r.Skip(3);
    build.SetDeviceCount(item, r.NextU16("amount"));
  }
}

// Sub-code 3: u8 action. 1 begins the layout on the headquarters map; 2
// (with a 32-bit number whose low 16 bits show) says a layout runs; 3 and 4
// say it failed or succeeded.
void OnSeaHqLayout(const std::string& rest) {
  const FieldReader r(rest, "sea headquarters layout (194/3)");
  switch (r.U8(0, "action")) {
    case 1:
      StartSeaZoneEdit(qm_CommandForm ? qm_CommandForm->SeaZoneEquipment : std::string());
      break;
    case 2:
      ShowMessage(std::to_string(r.U32(1, "number") & 0xFFFF) + "正在布置中!");
      break;
    case 3: ShowMessage("布置总坛失败"); break;
    case 4: ShowMessage("布置总坛成功"); break;
    default: break;
  }
}

// Sub-code 5: i32 contribution (not negative).
void OnSeaHqContribution(const std::string& rest) {
  const int32_t value = FieldReader(rest, "sea headquarters contribution (194/5)").NonNegativeI32(0, "contribution");
  AddNote("此次贡献喂养值:" + std::to_string(value), 2);
}

// Code 186 at the docks: the shipyard's sub-codes (1..13, 40), the ship
// lists of the dock services (the chooser), the supplies, and the ship
// market.

namespace {

// The yard's payload as the model reads it: the sub-code, then the rest.
std::string DockYardPayload(uint8_t sub, const std::string& rest) { return std::string(1, static_cast<char>(sub)) + rest; }

}  // namespace

// Sub-codes 1..13: the shipyard. Sub-codes 1 and 2 make the yard when there
// is none; sub-code 1 reaches it only with the result 1 (a new ship was
// granted), results 2 (the yard is full) and 3 (three ships already) are
// noted here; the others need an open yard (without one: a warning line).
void OnShipYardMessage(uint8_t sub, const std::string& rest) {
  if (sub == 1) {
    const uint8_t result = FieldReader(rest, "new ship (186/1)").U8(0, "result");
    if (result == 2) return AddNote("造船厂已客满，请稍待！", 0);
    if (result == 3) return AddNote("每人最多只能拥有三艘船", 0);
    if (result != 1) {
      LogWarning("new ship (186/1): result " + std::to_string(result));
      return;
    }
  }
  if (sub == 1 || sub == 2) EnsureBuildShip();
  if (!SeaState::Of(SeaModule::Get()).BuildShip) {
    LogWarning("shipyard (186/" + std::to_string(sub) + "): no shipyard open");
    return;
  }
  SeaState::Of(SeaModule::Get()).BuildShip->HandleMessage(DockYardPayload(sub, rest));
}

// Sub-code 40: the answer to taking a part out of a slot.
void OnShipPartTakenOut(const std::string& rest) {
  if (!SeaState::Of(SeaModule::Get()).BuildShip) {
    LogWarning("shipyard (186/40): no shipyard open");
    return;
  }
  SeaState::Of(SeaModule::Get()).BuildShip->HandleMessage(DockYardPayload(40, rest));
}

// Sub-code 14: the ships that can be refitted; an open chooser stays.
void OnRefitShipList(const std::string& rest) {
  if (rest.empty()) return AddNote("你没有任何船只", 0);
  if (!SeaState::Of(SeaModule::Get()).SelReBuildShip) OpenSelReBuildShip(1, rest);
}

void OnSailShipList(const std::string& rest) { OpenSelReBuildShip(2, rest); }

void OnSupplyShipList(const std::string& rest) { OpenSelReBuildShip(3, rest); }

// Sub-code 47: the ships that can be sold, or consigned when the
// consignment page asked (its first row value 156, cleared now).
void OnSellShipList(const std::string& rest) {
  const bool consign = NpcTalkModule::Get().TakeChoiceMark(156);
  OpenSelReBuildShip(consign ? 7 : 4, rest);
}

void OnRepairShipList(const std::string& rest) { OpenSelReBuildShip(5, rest); }

void OnBombShipList(const std::string& rest) { OpenSelReBuildShip(6, rest); }

// Sub-code 45: the supplies of the ship chosen at the harbour.
void OnShipSupplyList(const std::string& rest) { OpenSeaSupply(2, rest); }

// Sub-code 46: the new carried money (not negative), u8 result.
void OnShipSupplyResult(const std::string& rest) {
  const FieldReader r(rest, "supply result (186/46)");
  const int32_t money = r.NonNegativeI32(0, "money");
  const uint8_t result = r.U8(4, "result");
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
  AddNote(result == 1 ? "补给成功" : "补给失败", 0);
}

// Sub-code 42: the whole ship repaired; the note shows what it cost (the
// money carried before less the money left).
void OnShipRepairPaid(const std::string& rest) {
  const int32_t money = FieldReader(rest, "ship repaired (186/42)").NonNegativeI32(0, "money");
  const int64_t before = qm_Role1 ? qm_Role1->FMoney : 0;
  AddNote("整艘船已修复好" + std::to_string(before - money), 0);
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
}

// Sub-code 48: a ship sold; the money left.
void OnShipSold(const std::string& rest) {
  const int32_t money = FieldReader(rest, "ship sold (186/48)").NonNegativeI32(0, "money");
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
  AddNote("卖船成功", 0);
}

// Sub-code 103: the result of putting a ship up for consignment.
void OnShipConsigned(const std::string& rest) {
  const uint8_t result = FieldReader(rest, "ship consignment (186/103)").U8(0, "result");
  AddNote(result == 1 ? "寄卖成功" : "寄卖失败", 0);
}

// Sub-code 104: the ship market; an open dock menu is closed first.
void OnShipMarket(const std::string& rest) { OpenMainSelForm(3, 1, rest); }

// Sub-codes 105 and 106 change an open market; other dock menus ignore them.
void OnShipMarketAdded(const std::string& rest) {
  if (SeaState::Of(SeaModule::Get()).MainSelForm) SeaState::Of(SeaModule::Get()).MainSelForm->AddMarketEntry(rest);
}

void OnShipMarketRemoved(const std::string& rest) {
  if (SeaState::Of(SeaModule::Get()).MainSelForm) SeaState::Of(SeaModule::Get()).MainSelForm->RemoveMarketEntry(rest);
}

// Sub-code 107: the parts of the ship a market line offers (the details
// page of the list pages).
void OnMarketShipDetails(const std::string& rest) {
  if (SeaHooks.ShowListPage) SeaHooks.ShowListPage(181, 107, rest);
}

// Code 185, sub-codes 0..11: the scheduled carts and ferries (vehicles,
// arrivals, departures, boarding, passengers leaving and the results of the
// boarding and ticket requests). The cart manager reads each rest with the
// checked reader; a short one ends at the missing field with the vehicles
// before it kept.

void OnCartMessage(uint8_t sub, const std::string& rest) {
  if (!SeaState::Of(SeaModule::Get()).CartManager) return;
  SeaState::Of(SeaModule::Get()).CartManager->HandleMessage(sub, rest);
}

// Code 194, the sea headquarters: the sacred beast's feeding.
// Sub-code 4: u8 level, u32 fed, i32 further value (not negative), kept
// by the sea; an open sacred-beast panel shows them.
void OnSeaHqFeeding(const std::string& rest) {
  const FieldReader r(rest, "sea headquarters feeding (194/4)");
  const uint8_t kind = r.U8(0, "kind");
  r.I32(1, "shown value");
  const int32_t feeding = r.NonNegativeI32(5, "feeding value");
  SeaModule::Get().KeepSeaBeast(kind, feeding);
  SeaModule::Get().ShowBeastFeeding(kind, r.U32(1, "fed"));
}
