#pragma once

// The inventory, item descriptions, item use and its rules, inlaying and strengthening, repairs,
// crystal refining, gun loading, weapon records and upgrades, the rebirth attribute window.
// Depends on: crafting, lottery, map, npctalk, pets, sea, services, skills, trade

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/module_slot.h"
#include "world/weapon_record.h"

class TDrel_Form;
class Tqm_GrBasic;
class Tqm_InputRegistry;
namespace gamedata {
struct MadeSkillRec;
}

namespace ItemUse {
// The work and life-skill tools, as both use paths (the inventory's and
// the quick-use bar's) group them.
enum class ToolFamily {
  None,
  Work,            // started by BeginWork; maps 9122 and 9123 allow a few
  Compose,         // compose mode and the use-tool request
  Choose2,         // 45011, 45024: the recipe window for their own id
  AdvancedChoose,  // recipe tools of the advanced skills
  Choose1,         // category tools of the advanced skills
  Prospect,        // prospecting tools
  Restore,         // restore tools
  PickTool,        // tools aimed at a character
  CursorTool,      // field tools: a tool cursor for a map element
  Fishing,         // fishing rods
  SkillWork,       // third-tier skill items that start work
  Seed,            // seeds (three ranges of 30)
};

// A pill with a timer of the own role (the role's FTimers entry), the
// effect's length in seconds and the lines while it runs and when it
// starts: the rule both use paths (the inventory's and the quick-use
// bar's) read.
struct TimedPillRule {
  uint16_t Id;
  int Timer;
  int32_t Seconds;
  const char* Running;
  const char* Started;
};
}  // namespace ItemUse

// One holy-beast custody record: the beast (1..6, 0 empty) and the end of
// the custody as a date-time (0.0 when the beast is not in custody).
struct TCustodyRec {
  uint8_t Beast = 0;
  double End = 0.0;
};

// What the items ask of the features built after them, which set it when
// they make their state. Unset, nothing opens.
struct TItemsHooks {
  // The contest's show map opens (when it is made).
  std::function<void()> OpenContestMap;
  // The bank's windows: the portable bank of the bag slot, the body guard's
  // and the express delivery's windows.
  std::function<void(int32_t slot)> OpenPortableBank;
  std::function<void()> OpenBodyGuard;
  std::function<void()> OpenExpress;
  // The rewards' windows: the bonus pop-up (its mode and text) and the card
  // system.
  std::function<void(uint8_t mode, const std::string& text)> OpenBonusPopup;
  std::function<void()> OpenCardSystem;
  // The organisations' conversation window: whether it is open; it opens
  // (its kind, text and value).
  std::function<bool()> NpcTalkOpen;
  std::function<void(uint8_t kind, std::string_view text, uint8_t value)> OpenNpcTalk;
  // The activity reset: an open auction house closes, the stage keeping the
  // close pending (its results still due then end the auction's state).
  std::function<void()> CloseAuctionHouse;
};
extern TItemsHooks ItemsHooks;

// What the rest of the game asks of the items feature; its windows and
// records stay inside the feature (items_state.h). One object, built by the
// shell at start-up (BuildModules) in the listed order.
class ItemsState;
class ItemsModule : public ModuleSlot<ItemsModule> {
 public:
  ItemsModule();
  ~ItemsModule();

  // ---- the shell's wiring ----
  // What the items feature adds to the shared windows (ui/registries.h): the
  // command panel's affection command, the item description pop-up of the
  // item slots, the inventory's pending item (a bar entry asked about), and
  // the inventory's slots as a place a quick-use entry is dropped on (it
  // leaves the bar).
  // The shell registers them (WireSharedWindows).
  void AddUiEntries();
  // The items' steps in the game's input: the end of a timed action under
  // the timed cursor (15) hides the bag.
  void WireInput(Tqm_InputRegistry& input);

  // ---- the item description pop-up ----
  // Describes the item instance (id, data word, data byte) at (x, y) (see
  // BuildItemInfo); price -1 shows no price. Nothing without the pop-up.
  void ShowItemInfo(uint16_t itemId, uint16_t word, uint8_t itemByte, int32_t x, int32_t y, int32_t price);
  // Hides the pop-up (while it exists).
  void HideItemInfo();
  // The pop-up exists (the game stage made it).
  bool HasItemInfo() const;
  // The pop-up exists and shows.
  bool ItemInfoShown() const;

  // The item window that pairs two items for a poison opens (nothing while
  // an item window is open).
  void OpenPoisonPairing();

  // ---- the inventory window and the pop-up of the game stage ----
  // Makes both hidden (those not made yet) and registers them.
  void OpenItemWindows();
  // Frees the pop-up and then the inventory window.
  void CloseItemWindows();
  // The inventory window exists.
  bool HasInventory() const;
  // What the control panel's inventory button does to the window.
  void OpenInventory();
  // The belt pouch came into the bag: the window takes its large look.
  void WidenInventory();
  // The belt pouch left the bag: the window's small look.
  void SmallInventoryLayout();
  // The item the inventory's action menu works on (zero before a choice).
  struct PendingItem {
    uint16_t Id = 0, Word = 0;
    uint8_t Byte = 0, Page = 0;
    int32_t Count = 0;
  };
  // Empty without the inventory window.
  std::optional<PendingItem> InventoryPending() const;
  // The count the action menu settled on for the pending item.
  void SetPendingCount(int32_t count);
  // n more items may be dropped on the ground (false without the window).
  bool CanDropMore(int32_t n) const;
  // The quick-use bar's check of the chosen item (false without the window).
  bool ShortcutChosenItem() const;
  // The count prompt's answer of the quick-use bar choice.
  void PlaceOnShortcutAnswer(bool ok, int32_t n);
  // The bag holds the mode item (false without the window).
  bool InventoryHasModeItem() const;

  // ---- the attribute sheets (the own one and the merchant's) ----
  // Makes both (those not made yet) and registers them.
  void OpenAttributeSheets();
  void CloseAttributeSheets();
  // The side column shows the own sheet, or the merchant's; the inventory
  // hides, the other sheet stays as it was.
  void ShowAttributeSheet(bool merchant);
  // The side column shows another window: the inventory and the sheets hide.
  void HideInventoryAndSheets();
  // A map without the sheets: both hide and stay out of the restored windows.
  void HideAttributeSheets();
  // The two poison guards the sheet keeps, for the status hint ("" without
  // the sheet).
  std::string SheetStatusTexts() const;
  // A poison guard begins (phase 1) or ends (2): kind 0 the common poison,
  // k the item poison of level k. Nothing without the sheet.
  void PoisonGuardChanged(uint8_t kind, uint8_t phase);

  // ---- the other windows ----
  // The attribute pill's window opens (or stays) in a mode with the seven
  // values, as the modal window; the mode gives its free points.
  void OpenPillWindow(uint8_t mode, const std::array<uint8_t, 7>& values);
  // Hides, unregisters and frees the pill window.
  void ClosePillWindow();
  // The inlay window is open.
  bool IsInlayOpen() const;
  // An open inlay window closes and one of the kind opens: 1 the attribute
  // inlay, 2 the heaven-work strengthening, 3 the weapon and armour inlay,
  // 4 the stone strengthening.
  void OpenInlay(int32_t kind);
  // The open stone maker starts its animation again at `now`.
  void RestartStoneMaker(uint32_t now);
  // The beauty card viewer is the modal window `modalRoot`: a press closes
  // it; false otherwise.
  bool PressModalCardViewer(const Tqm_GrBasic* modalRoot);

  // The item window of the organisation's donations, the poison pairing,
  // the medicine box and the sect's storage: the stocks into the open one,
  // or a new one (mode 1) showing them; the window goes (the game ends).
  void ShowItemStocks(std::string_view stocks);
  void CloseItemWindow();
  // The weapon upgrade window exists.
  bool HasWeapPowerAdd() const;
  // The weapon upgrade window opens.
  void OpenWeapPowerAdd();

  // The item window of the mode opens with no payload (nothing while one is
  // open).
  void OpenItemWindow(uint8_t mode);

  // The equipment choice of kind `kind` fills and shows the shared text
  // window (a kind it does not know changes nothing).
  void ShowEquipmentChoice(TDrel_Form& form, int32_t kind);

  // The own hand holds the attribute weapon of the item and word.
  bool HoldsAttributeWeapon(uint16_t itemId, uint16_t word) const;

  // The own hand holds the cultivated weapon of the word.
  bool HoldsCultivatedWeapon(uint16_t word) const;

  // Why the own character cannot use an item now (0: it can).
  uint8_t BusyReason(int mode) const;

  // The own character may use the ice talisman.
  bool MayUseIceTalisman() const;

  // The greeting card opens.
  bool OpenGreetingCard();  // false: a card shows already

  // The own fighter stands in the safe rows of battle maps 9606..9613.
  bool InBattleSafeZone() const;

  // The item use rules the quick-use bar asks: the item may be used at all;
  // its use is limited to places; the running battle forbids some items; the
  // battle rule blocks its use; it may be used now.
  bool CanUseItem(uint16_t itemId) const;

  bool IsPlaceLimitedItem(uint16_t itemId) const;

  bool IsSpecialBattle() const;

  // Why a clay figure (58603..58635) may not be used in the running battle
  // (its mode, the inner force, the evil aura, the weapon in hand); empty
  // when it may.
  std::string BattleItemRefusal(uint16_t itemId) const;

  bool ItemUseBlockedByBattle(int rule) const;

  bool CanUseItemNow(uint16_t itemId, uint16_t word, uint8_t itemByte) const;

  // ---- the quick-use bar's use of an item through the inventory's paths ----
  // The bar's item and the bag record that holds it (container 1..4 and
  // slot; slot -1 when the bag no longer holds it: no path uses a slot then).
  struct BarItem {
    uint16_t Id = 0;
    uint16_t Word = 0;
    uint8_t Byte = 0;
    int Page = 0;
    int32_t Slot = 0;
  };
  // The item families whose handling is the inventory's.
  enum class BagPath { WorkStart, MapTarget, Manual, Window, Service };
  // What a path did: it sent the use request of the slot; it started what
  // the item does next (a work mode or a target pick).
  struct BagPathResult {
    bool Used = false;
    bool Started = false;
  };
  // The bar's item as a press of the path on its bag record, with no window.
  BagPathResult RunBagPath(BagPath path, const BarItem& item);
  // The group and skill rules of the advanced and the third-tier tools:
  // false after the refusal line; true for any other id.
  bool AdvancedToolAllowed(uint16_t itemId) const;
  // The learning-point and evil-aura stores.
  bool IsPointStore(uint16_t itemId) const;
  // The store's question from the bar when the role's points allow it
  // (true), else the refusal line (false); the answer uses the item's bag
  // record of container 3.
  bool AskPointStoreFromBar(const BarItem& item);
  // The target tool becomes the command panel's pending item, cursor 6
  // shows and the next click picks the character to invite.
  void ArmToolPick(const BarItem& item);
  // The place memory item: false (silently) where items may not be used;
  // otherwise its window opens and the item is kept for the travel.
  bool OpenPlaceMemory(const BarItem& item);
  // The answer of the word-firework's text prompt.
  void FireworkTextAnswer(bool ok, const std::string& text);
  // The learning-point conversion of merchants: asks when the role carries
  // a take-out store item; yes sends the conversion request.
  void StartLearnPointConversion();
  // The rule of the three pills with a timer of the own role; null for
  // another id.
  const ItemUse::TimedPillRule* TimedPillOf(uint16_t itemId) const;
  // The tool family of an item id (None for an item that is no tool).
  ItemUse::ToolFamily ToolFamilyOf(uint16_t itemId) const;
  // The advanced skill (group and kind) a prospecting tool chooses its
  // resource from; false for an id that is no prospecting tool.
  bool ProspectSkillOf(uint16_t itemId, uint8_t& group, uint8_t& kind) const;

  // The item's entries leave the quick-use bar.
  void RemoveShortcutEntry(uint16_t itemId);

  // Every item leaves the saved shortcut pages through the own role.
  void PurgeShortcutPages();

  // What would outlive a move of the own character stops and its windows
  // close; the stall's close request goes out unless sendStallClose is false.
  void CancelActivities(bool sendStallClose = true);

  // One of the modal windows that keep questions away is open (the
  // martial-art study, the shop or the crafting choice window).
  bool IsBlockingWindowOpen() const;
  // The points and coins offered in a player trade are taken: trading is
  // switched on and none of those windows nor the skill practice is open.
  bool TradeOffersTaken() const;

  // A special item the exchange event takes and the crafting lists leave out.
  bool ItemIdExcluded(uint16_t itemId) const;

  // The martial-skill part of the third transformation's requirements holds.
  bool MeetsThirdTransformSkills() const;

  // The own role's accumulated online time in counts of 75 seconds (0
  // before the stage tells it).
  int32_t OnlineTime() const;

  // The weight of the player-made skill `madeId` in the list of made skills
  // (every entry looked at): 12 for each of its four weighed bytes above 80,
  // else 6; 0 when the list does not hold it.
  int32_t MadeSkillWeight(int32_t madeId, const std::vector<gamedata::MadeSkillRec>& made) const;

  // The record of attribute weapon slot 1..40 (a free slot's Word is 0);
  // none for another slot.
  std::optional<WeaponRecord> AttributeWeapon(int slot) const;

  // The first own or other attribute weapon whose item id (byWord false) or
  // instance word (byWord true) is `value`; none for a free slot.
  std::optional<WeaponRecord> AttributeWeaponOf(uint16_t value, bool byWord) const;

  // The description line of attribute 1 (which = 1) or 2 of a weapon record.
  std::string WeaponAttrText(const WeaponRecord& record, uint8_t which) const;

  // The item rules read holy-beast custody record 1 or 2 through `custody`
  // (null for another number), which the lists keep.
  void WireCustody(std::function<const TCustodyRec*(int number)> custody);

  // Crafting counts the occupied entries among the first 20 special items,
  // and the item rules read the weapon records as the server filled them (their
  // hooks).
  void WireWeaponRecords();

  // The item rules' hooks of the stage: the online time and its waiver, the
  // game clock, and the jade effect of the item rules' switches; and their
  // end.
  void WireItemRules(std::function<int32_t()> onlineTime, std::function<bool()> onlineTimeWaived,
                     std::function<double()> gameDateTime);

  void UnwireItemRules();

 private:
  friend class ItemsState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<ItemsState> state_;
};
