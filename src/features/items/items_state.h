// The items feature's windows and records, kept to the feature: its own
// files reach them through ItemsState::Of(ItemsModule::Get()); everyone else calls the
// operations of ItemsModule (items_module.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "features/items/items_module.h"
#include "features/items/pelk_gunbulletloaded.h"
#include "features/items/tzor_weappoweradd.h"
#include "graphics/qm_menuhandler.h"

class TDrel_ItemForm;
class TPelk_StoneMaker;
class TPya_Inlay;
class TWexTransmigration;
class TZor_ReadBeatifyCard;
class Tqm_InfoForm;
class Tqm_InfoForm2;
class Tqm_ItemForm;
class Tqm_ItemInfoForm;
class Tzor_RepairBox;

// One object, made with the module at start-up (BuildModules).
class ItemsState {
 public:
  // The state of the module in use (the one the program built, or a
  // test's fresh one), which owns it: only the feature's files reach it.
  ItemsState(const ItemsState&) = delete;
  ItemsState& operator=(const ItemsState&) = delete;

  static ItemsState& Of(ItemsModule& module) { return *module.state_; }

  ItemsState();

  // drel_itemform
  // The open item window (null while none is open).
  OwnedForm<TDrel_ItemForm> DrelItemForm;

  // pelk_gunbulletloaded
  // The own guns (the server's list) and the one worked on (1-based).
  std::vector<RPelk_GunInfo> GunInfos{};
  int32_t CurrentGun = 0;
  // The window while it is open (null otherwise).
  OwnedForm<TPelk_GunBulletLoaded> GunBulletLoaded;

  // pelk_stonemaker
  // The window while it is open (null otherwise).
  OwnedForm<TPelk_StoneMaker> StoneMaker;

  // pya_inlay
  // The open inlay window; null when none is open.
  OwnedForm<TPya_Inlay> PyaInlay;

  // qm_infoform
  // The attribute sheet of the game stage; null outside it.
  OwnedForm<Tqm_InfoForm> InfoForm;

  // qm_infoform2
  // The merchant's attribute sheet of the game stage; null outside it.
  OwnedForm<Tqm_InfoForm2> InfoForm2;

  // qm_itemform
  // The inventory window; null outside the game stage.
  OwnedForm<Tqm_ItemForm> ItemForm;

  // qm_iteminfoform
  // The pop-up; null while it does not exist.
  OwnedForm<Tqm_ItemInfoForm> ItemInfoForm;

  // tzor_readbeatifycard
  // The viewer while it is open (null otherwise).
  OwnedForm<TZor_ReadBeatifyCard> ReadBeatifyCard;

  // tzor_repairbox
  // The window while it is open (null otherwise).
  OwnedForm<Tzor_RepairBox> RepairBox;

  // tzor_weappoweradd
  std::array<WeaponRecord, 40> AncientWeaponRecords{};
  OwnedForm<Tzor_WeapPowerAdd> WeapPowerAdd;

  // wex_transmigration
  // The window while a pill keeps it open (null otherwise).
  OwnedForm<TWexTransmigration> WexTransmigration;

  // The item-use rules' two switches (code 169 sub-code 47), the effects of
  // the two kinds of jade: while one is 1 the battle technique items and
  // the special skills cost a tenth of their inner power, and no other jade
  // may be used.
  uint8_t ItemRuleSwitch1 = 0;
  uint8_t ItemRuleSwitch2 = 0;
};
