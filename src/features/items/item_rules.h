// The item unit's rules that other features consult: which secret manuals
// the own role may read, the weapon attribute texts, the battle technique
// items' refusals, the special battles, the
// special items, the alternate server's uniform equipment, the third
// transformation's martial skills, the shuffled number texts, the saved
// shortcut pages, the reset of every running activity before the own
// character is moved and the windows that keep questions and trade offers
// away. Everything runs on the main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "base/shuffled_numbers.h"
#include "features/items/items_module.h"
#include "features/items/weapon_records.h"
#include "world/saved_shortcuts.h"


// What the rules read of the layers above the features (the stage
// controller and the main window): set at the game stage's start and by
// tests. Unset, the online time is 0, nothing waives it, no jade effect
// works and no weapon attribute record exists.
struct TItemRuleHooks {
  // The own role's accumulated online time in counts of 75 seconds.
  std::function<int32_t()> OnlineTime;
  // One of the main window's first three variant flags is 1.
  std::function<bool()> OnlineTimeWaived;
  // A jade effect is on (battle technique items cost a tenth).
  std::function<bool()> JadeEffect;
  // The game clock (days since 30 December 1899, the time as the fraction);
  // unset, the local time.
  std::function<double()> GameDateTime;
  // Weapon record `number` of the cultivated weapons (slotTable, 1..4) or
  // of the attribute weapons (1..40); null for another number.
  std::function<const WeaponRecord*(bool slotTable, int number)> WeaponAttr;
  // Holy-beast custody record 1 or 2; null for another number.
  std::function<const TCustodyRec*(int number)> Custody;
};
extern TItemRuleHooks ItemRuleHooks;

namespace ItemUnit {

// ---- secret manuals ------------------------------------------------------------
// The level reading the manual gives (200, 180, 150; manual 33852 gives 1),
// 0 when the own role does not qualify or the id is no manual.
uint16_t ItemUsableByRules(uint16_t itemId);
// The school and prior-skill requirements of manual skill 5500..5532 for
// tier 1 or 3.
bool ManualPrerequisiteMet(uint16_t skillId, uint8_t tier);

// ---- weapon attributes and battle items ------------------------------------------
// The description line of attribute 1 (which = 1) or 2 (any other value) of
// a record; "尚未设定武器属性" when it names no attribute.
std::string WeaponAttrText(const WeaponRecord& record, uint8_t which);
// The same for record `slot` (1..4) of the slot table and record `index`
// (1..40) of the item table; a missing record has no attribute.
void WeaponAttrSlotText(uint8_t slot, uint8_t which, std::string& text);
void WeaponAttrItemText(uint8_t index, uint8_t which, std::string& text);
// Battle technique items 58603..58635: the inner power they cost and the
// killing aura they need (0 for another id).
int32_t BattleItemCost(uint16_t itemId);
int32_t BattleItemAuraNeed(uint16_t itemId);
// Empty when the battle technique item may be used now, else the refusal.
void BattleItemRefusal(uint16_t itemId, std::string& text);
// The running battle forbids some items (only asked during a battle).
bool IsSpecialBattle();
// The own fighter stands in the safe rows of battle maps 9606..9613.
bool InBattleSafeZone();
// The weather level of a battle being started: 3 for kind 3 on fields
// 5625..5640, else 0.
uint8_t BattleWeatherLevel(uint8_t battleKind, int32_t battleFieldId);

// ---- item and skill checks -----------------------------------------------------------
// A special item the exchange event takes and the crafting lists leave out.
bool ItemIdExcluded(uint16_t itemId);
// The alternate server's uniform equipment; id 0 asks whether the own role
// wears any.
bool IsUniformEquipment(uint16_t itemId);
// The martial-skill part of the third transformation's requirements.
bool MeetsThirdTransformSkills();
// The shuffled number texts (base/shuffled_numbers.h).
using ::ShuffledNumbers;

// ---- saved shortcut pages and the activity reset -------------------------------------
// The saved entries of an item (world/saved_shortcuts.h).
using ::AddShortcutEntry;
using ::RemoveShortcutEntry;
// Clears every item of the saved pages through the own role.
void PurgeShortcutPages();
// Stops what would outlive a move of the own character and closes its windows.
// The stall's close request goes out unless sendStallClose is false (the own
// map change sends it only on entering the stall street).
void CancelActivities(bool sendStallClose = true);

// ---- the windows that keep questions and offers away --------------------------------
// One of the modal feature windows that keep questions away is open: the
// martial-art study window, the shop window or the crafting choice window.
bool IsBlockingWindowOpen();
// The points and coins offered in a player trade are taken: trading is
// switched on and none of those windows nor the skill practice is open.
bool TradeOffersTaken();

}  // namespace ItemUnit
