// What a test looks at of the items module in use (the one the test's fresh
// modules built), and what it puts in place that no message reaches in a
// unit test.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "features/items/drel_itemform.h"
#include "features/items/items_module.h"
#include "features/items/items_state.h"
#include "features/items/pelk_gunbulletloaded.h"
#include "features/items/pelk_stonemaker.h"
#include "features/items/pya_inlay.h"
#include "features/items/qm_infoform.h"
#include "features/items/qm_infoform2.h"
#include "features/items/qm_itemform.h"
#include "features/items/qm_iteminfoform.h"
#include "features/items/tzor_readbeatifycard.h"
#include "features/items/tzor_repairbox.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/items/wex_transmigration.h"
#include "graphics/qm_menuhandler.h"
#include "support/views/hand_over.h"
#include "world/weapon_record.h"

class ItemsView {
 public:
  explicit ItemsView(ItemsModule& module = ItemsModule::Get()) : state_(ItemsState::Of(module)) {}

  // ---- what a test looks at ----
  // The item window (donations, storage, pairing ...) while it is open, else null.
  TDrel_ItemForm* ItemWindow() const { return state_.DrelItemForm.get(); }
  // The own guns as the server listed them, and the one worked on (1-based, 0 none).
  const std::vector<RPelk_GunInfo>& Guns() const { return state_.GunInfos; }
  int32_t CurrentGun() const { return state_.CurrentGun; }
  // The gun loading window while it is open, else null.
  TPelk_GunBulletLoaded* GunLoadingWindow() const { return state_.GunBulletLoaded.get(); }
  // The stone maker while it is open, else null.
  TPelk_StoneMaker* StoneMaker() const { return state_.StoneMaker.get(); }
  // The inlay window while it is open, else null.
  TPya_Inlay* InlayWindow() const { return state_.PyaInlay.get(); }
  // The own attribute sheet of the game stage, else null.
  Tqm_InfoForm* AttributeSheet() const { return state_.InfoForm.get(); }
  // The merchant's attribute sheet of the game stage, else null.
  Tqm_InfoForm2* MerchantSheet() const { return state_.InfoForm2.get(); }
  // The inventory window of the game stage, else null.
  Tqm_ItemForm* Inventory() const { return state_.ItemForm.get(); }
  // The item description pop-up while it exists, else null.
  Tqm_ItemInfoForm* ItemInfoPopup() const { return state_.ItemInfoForm.get(); }
  // The beauty card viewer while it is open, else null.
  TZor_ReadBeatifyCard* CardViewer() const { return state_.ReadBeatifyCard.get(); }
  // The repair window while it is open, else null.
  Tzor_RepairBox* RepairBox() const { return state_.RepairBox.get(); }
  // The attribute weapons' records as the server filled them.
  const std::array<WeaponRecord, 40>& WeaponRecords() const { return state_.AncientWeaponRecords; }
  // The weapon upgrade window while it exists, else null.
  Tzor_WeapPowerAdd* WeaponUpgradeWindow() const { return state_.WeapPowerAdd.get(); }
  // The attribute pill's window while a pill keeps it open, else null.
  TWexTransmigration* PillWindow() const { return state_.WexTransmigration.get(); }
  // The second of the item-use rules' switches (the second jade's effect).
  uint8_t ItemRuleSwitch2() const { return state_.ItemRuleSwitch2; }

  // ---- what a test puts in place ----
  // (a window handed over is the module's from then on)
  TPya_Inlay& PlaceInlayWindow(std::unique_ptr<TPya_Inlay> window) {
    return test_views::HandOver(state_.PyaInlay, std::move(window));
  }
  Tqm_InfoForm& PlaceAttributeSheet(std::unique_ptr<Tqm_InfoForm> window) {
    return test_views::HandOver(state_.InfoForm, std::move(window));
  }
  Tqm_ItemForm& PlaceInventory(std::unique_ptr<Tqm_ItemForm> window) {
    return test_views::HandOver(state_.ItemForm, std::move(window));
  }
  Tqm_ItemInfoForm& PlaceItemInfoPopup(std::unique_ptr<Tqm_ItemInfoForm> window) {
    return test_views::HandOver(state_.ItemInfoForm, std::move(window));
  }
  TWexTransmigration& PlacePillWindow(std::unique_ptr<TWexTransmigration> window) {
    return test_views::HandOver(state_.WexTransmigration, std::move(window));
  }
  // The weapon upgrade window, made (and registered) when there is none.
  Tzor_WeapPowerAdd& EnsureWeaponUpgradeWindow() { return EnsureManagedForm(state_.WeapPowerAdd); }
  // The windows go (out of the window manager first), as when they close.
  void FreeItemWindow() { state_.DrelItemForm.reset(); }
  void FreeInventory() { state_.ItemForm.reset(); }
  void FreeGunLoadingWindow() { state_.GunBulletLoaded.reset(); }
  void FreeStoneMaker() { state_.StoneMaker.reset(); }
  void FreeInlayWindow() { state_.PyaInlay.reset(); }
  void FreeCardViewer() { state_.ReadBeatifyCard.reset(); }
  void FreeRepairBox() { state_.RepairBox.reset(); }
  void FreeWeaponUpgradeWindow() { state_.WeapPowerAdd.reset(); }
  void FreePillWindow() { state_.WexTransmigration.reset(); }
  // The server's list of the own guns is `guns`; the gun worked on is `gun`
  // (1-based, 0 none).
  void SetGuns(std::vector<RPelk_GunInfo> guns) { state_.GunInfos = std::move(guns); }
  void SetCurrentGun(int32_t gun) { state_.CurrentGun = gun; }
  // The listed gun at `index` holds `loaded` bullets, or has room for `free` more.
  void SetGunLoaded(size_t index, uint8_t loaded) { state_.GunInfos.at(index).Loaded = loaded; }
  void SetGunFree(size_t index, uint8_t free) { state_.GunInfos.at(index).Free = free; }
  // The weapon records are all free slots; slot `index` (0-based) holds `record`.
  void ClearWeaponRecords() { state_.AncientWeaponRecords = {}; }
  void SetWeaponRecord(size_t index, const WeaponRecord& record) { state_.AncientWeaponRecords.at(index) = record; }

 private:
  ItemsState& state_;
};
