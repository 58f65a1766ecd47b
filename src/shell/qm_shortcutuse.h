// One use of a shortcut slot's entry: the refusals common to every item,
// then the handling of the item id (qm_shortcutuse*.cpp), ending in most
// cases in the own role's use of the bag record that holds the item on the
// bar. The entry is read once, when the use begins (the snapshot). The
// item handlers reach the windows and states of many features (items,
// skills, pets, sea, services, crafting, org, trade, amusement), so the use
// lives with the shell, which registers it as the quick-use bar's use
// (ui_registry::RegisterShortcutUse, shell/ui_wiring.cpp).
#pragma once
#include <cstdint>
#include <string>

#include "features/items/items_module.h"
#include "ui/qm_shortcutimage.h"

class Tqm_ShortcutUse {
 public:
  explicit Tqm_ShortcutUse(int index);

  // The whole use: the common refusals, then the item's handling.
  void Run();

  int Index = 0;
  uint16_t Id = 0;
  uint16_t Word = 0;
  uint8_t Byte = 0;

  // ---- the procedures the item handlers share ------------------------------------
  // The bag record of the snapshot in state 20 (container 1..4, slot).
  bool Find(int& container, int& slot) const;
  // Item id, second word, item byte and refreshed flag := 0; the bag slot
  // and its link stay, so that the entry can be restored from the bag.
  void EmptyEntry();
  // The whole entry := 0.
  void WipeEntry();
  void UseFromBar();
  void UseFromBarNoBattle();
  void ReleaseFromBar();
  void ReleaseOrWipe();
  void ReleaseOrEmpty();
  void UseOrWipe();
  void UseFound3();
  void ArmPick();
  void NoBattleThenKind();
  void UseByKind();
  // The item families whose handling is the inventory's: the snapshot as a
  // press of that path on the bag record that holds the item (slot -1 when
  // none does) with no window, and the run of one of its family handlers;
  // a use request the path sent takes the entry off the bar.
  ItemsModule::BarItem BagUse() const;
  ItemsModule::BagPathResult RunBagPath(ItemsModule::BagPath path);

  // ---- the state the rules read ---------------------------------------------------
  static bool InBattle();
  static int BattleKind();
  static uint16_t SceneMap();
  static uint16_t OwnMap();
  static bool MerchantFace();
  static bool MerchantFigure();
  static void Note(const std::string& text);
  // The battle's lead value is at least 43 and its command panel is open.
  static bool BattleCommandReady();

 private:
  // Rules 1..18 of the frame; false when the use ends there.
  bool PassesCommonRules();
  // The handlers by item id; true when the id is theirs.
  bool RunGateItem();
  bool RunEffectItem();
  bool RunToolItem();
  bool RunEventItem();
  // The use by kind's parts.
  void UseConsumable(uint8_t kind);
  void UseThrownWeapon();
  void UseKind30();
  void DirectUse();
  // The timed-effect and point rules around a consumable's use: out of a
  // battle (false when refused), in a battle (false when refused).
  bool ConsumableRulesOutOfBattle();
  bool ConsumableRulesInBattle();
  // The kind-30 battle and event items after the kind-30 use.
  void Kind30Items();
  // Sends the effect-slot request for slot 0..16 and releases the entry.
  void RecordAndSend(int slot);
};
