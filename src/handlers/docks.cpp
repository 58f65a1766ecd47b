// Code 186 at the docks: the shipyard's sub-codes (1..13, 40), the ship
// lists of the dock services (the chooser), the supplies, and the ship
// market.
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/lists/list_pages.h"
#include "features/npctalk/drel_form.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_mainselform.h"
#include "features/sea/drel_seasupply.h"
#include "features/sea/drel_selrebuildship.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"
#include "features/npctalk/npctalk_module.h"
#include "features/sea/sea_module.h"

namespace {

// The yard's payload as the model reads it: the sub-code, then the rest.
std::string DockYardPayload(uint8_t sub, const std::string& rest) { return std::string(1, static_cast<char>(sub)) + rest; }

}  // namespace

// Sub-codes 1..13: the shipyard. Sub-codes 1 and 2 make the yard when there
// is none; sub-code 1 reaches it only with the result 1 (a new ship was
// granted), results 2 (the yard is full) and 3 (three ships already) are
// noted here; the others need an open yard (without one: a warning line).
void OnShipYardMessage(HandlerContext&, uint8_t sub, const std::string& rest) {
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
  if (!SeaModule::Get().BuildShip) {
    LogWarning("shipyard (186/" + std::to_string(sub) + "): no shipyard open");
    return;
  }
  SeaModule::Get().BuildShip->HandleMessage(DockYardPayload(sub, rest));
}

// Sub-code 40: the answer to taking a part out of a slot.
void OnShipPartTakenOut(HandlerContext&, const std::string& rest) {
  if (!SeaModule::Get().BuildShip) {
    LogWarning("shipyard (186/40): no shipyard open");
    return;
  }
  SeaModule::Get().BuildShip->HandleMessage(DockYardPayload(40, rest));
}

// Sub-code 14: the ships that can be refitted; an open chooser stays.
void OnRefitShipList(HandlerContext&, const std::string& rest) {
  if (rest.empty()) return AddNote("你没有任何船只", 0);
  if (!SeaModule::Get().SelReBuildShip) OpenSelReBuildShip(1, rest);
}

void OnSailShipList(HandlerContext&, const std::string& rest) { OpenSelReBuildShip(2, rest); }

void OnSupplyShipList(HandlerContext&, const std::string& rest) { OpenSelReBuildShip(3, rest); }

// Sub-code 47: the ships that can be sold, or consigned when the
// consignment page asked (its first row value 156, cleared now).
void OnSellShipList(HandlerContext&, const std::string& rest) {
  const bool consign = NpcTalkModule::Get().TakeChoiceMark(156);
  OpenSelReBuildShip(consign ? 7 : 4, rest);
}

void OnRepairShipList(HandlerContext&, const std::string& rest) { OpenSelReBuildShip(5, rest); }

void OnBombShipList(HandlerContext&, const std::string& rest) { OpenSelReBuildShip(6, rest); }

// Sub-code 45: the supplies of the ship chosen at the harbour.
void OnShipSupplyList(HandlerContext&, const std::string& rest) { OpenSeaSupply(2, rest); }

// Sub-code 46: u32 new carried money, u8 result.
void OnShipSupplyResult(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "supply result (186/46)");
  const uint32_t money = r.U32(0, "money");
  const uint8_t result = r.U8(4, "result");
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
  AddNote(result == 1 ? "补给成功" : "补给失败", 0);
}

// Sub-code 42: the whole ship repaired; the note shows what it cost (the
// money carried before less the money left).
void OnShipRepairPaid(HandlerContext&, const std::string& rest) {
  const int32_t money = FieldReader(rest, "ship repaired (186/42)").NonNegativeI32(0, "money");
  const int64_t before = qm_Role1 ? qm_Role1->FMoney : 0;
  AddNote("整艘船已修复好" + std::to_string(before - money), 0);
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
}

// Sub-code 48: a ship sold; the money left.
void OnShipSold(HandlerContext&, const std::string& rest) {
  const int32_t money = FieldReader(rest, "ship sold (186/48)").NonNegativeI32(0, "money");
  if (qm_Role1) qm_Role1->SetAttribute(60, money);
  AddNote("卖船成功", 0);
}

// Sub-code 103: the result of putting a ship up for consignment.
void OnShipConsigned(HandlerContext&, const std::string& rest) {
  const uint8_t result = FieldReader(rest, "ship consignment (186/103)").U8(0, "result");
  AddNote(result == 1 ? "寄卖成功" : "寄卖失败", 0);
}

// Sub-code 104: the ship market; an open dock menu is closed first.
void OnShipMarket(HandlerContext&, const std::string& rest) { OpenMainSelForm(3, 1, rest); }

// Sub-codes 105 and 106 change an open market; other dock menus ignore them.
void OnShipMarketAdded(HandlerContext&, const std::string& rest) {
  if (SeaModule::Get().MainSelForm) SeaModule::Get().MainSelForm->AddMarketEntry(rest);
}

void OnShipMarketRemoved(HandlerContext&, const std::string& rest) {
  if (SeaModule::Get().MainSelForm) SeaModule::Get().MainSelForm->RemoveMarketEntry(rest);
}

// Sub-code 107: the parts of the ship a market line offers (the details
// page of the list pages).
void OnMarketShipDetails(HandlerContext&, const std::string& rest) { ShowReceivedList(181, 107, rest); }
