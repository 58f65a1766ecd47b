#pragma once

// The inventory, item descriptions, item use and its rules, inlaying and strengthening, repairs,
// crystal refining, gun loading, weapon records and upgrades, the rebirth attribute window.
// Depends on: crafting, lottery, map, npctalk, pets, sea, services, skills, trade

#include "features/items/pelk_gunbulletloaded.h"
#include "features/items/tzor_weappoweradd.h"

class TPelk_StoneMaker;
class TPya_Inlay;
class TWexTransmigration;
class TZor_ReadBeatifyCard;
class Tqm_InfoForm;
class Tqm_InfoForm2;
class Tqm_ItemForm;
class Tqm_ItemInfoForm;
class Tzor_RepairBox;

// The feature's windows and state: one object, built by the shell at start-up
// (BuildModules) in the listed order.
class ItemsModule {
 public:
  static ItemsModule& Get();

  // pelk_gunbulletloaded
  // The own guns (the server's list) and the one worked on (1-based).
  std::vector<RPelk_GunInfo> GunInfos{};
  int32_t CurrentGun = 0;
  // The window while it is open (null otherwise).
  TPelk_GunBulletLoaded* GunBulletLoaded = nullptr;

  // pelk_stonemaker
  // The window while it is open (null otherwise).
  TPelk_StoneMaker* StoneMaker = nullptr;

  // pya_inlay
  // The open inlay window; null when none is open.
  TPya_Inlay* PyaInlay = nullptr;

  // qm_infoform
  // The attribute sheet of the game stage; null outside it.
  Tqm_InfoForm* InfoForm = nullptr;

  // qm_infoform2
  // The merchant's attribute sheet of the game stage; null outside it.
  Tqm_InfoForm2* InfoForm2 = nullptr;

  // qm_itemform
  // The inventory window; null outside the game stage.
  Tqm_ItemForm* ItemForm = nullptr;

  // qm_iteminfoform
  // The pop-up; null while it does not exist.
  Tqm_ItemInfoForm* ItemInfoForm = nullptr;

  // tzor_readbeatifycard
  // The viewer while it is open (null otherwise).
  TZor_ReadBeatifyCard* ReadBeatifyCard = nullptr;

  // tzor_repairbox
  // The window while it is open (null otherwise).
  Tzor_RepairBox* RepairBox = nullptr;

  // tzor_weappoweradd
  std::array<WeaponRecord, 40> AncientWeaponRecords{};
  Tzor_WeapPowerAdd* WeapPowerAdd = nullptr;

  // wex_transmigration
  // The window while a pill keeps it open (null otherwise).
  TWexTransmigration* WexTransmigration = nullptr;
};
