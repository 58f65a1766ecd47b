/*
 * Owns the state behind the item windows and links the item code with the other features. Building
 * the module builds ItemsState, whose constructor subscribes to game events and fills the hooks
 * through which other features reach the items. The module's methods then open, hide or free the
 * windows held in that state, or pass a question on to the item rules and item use functions.
 * Windows may be absent at any time, so most accessors answer false, empty or nothing without
 * them. The rule hooks are filled separately by the Wire methods and emptied by UnwireItemRules.
 */
#include "features/items/items_module.h"

#include "base/game_events.h"
#include "battle/battle_feature_hooks.h"
#include "features/crafting/crafting_module.h"
#include "features/items/drel_itemform.h"
#include "features/items/equip_choice.h"
#include "features/items/item_rules.h"
#include "features/items/items_state.h"
#include "features/items/itemuse.h"
#include "features/items/itemuse_ids.h"
#include "features/items/pelk_gunbulletloaded.h"
#include "features/items/pelk_stonemaker.h"
#include "features/items/pya_inlay.h"
#include "features/items/qm_infoform.h"
#include "features/items/qm_infoform2.h"
#include "features/items/qm_itemform.h"
#include "features/items/qm_iteminfoform.h"
#include "features/items/qm_itemuserules.h"
#include "features/items/tzor_readbeatifycard.h"
#include "features/items/tzor_repairbox.h"
#include "features/items/tzor_weappoweradd.h"
#include "features/items/weapon_records.h"
#include "features/items/wex_transmigration.h"
#include "features/items/zor_rcvunit.h"
#include "features/map/map_module.h"
#include "features/skills/skills_module.h"
#include "graphics/qm_menuhandler.h"
#include "scene/qm_scenectrl.h"
#include "ui/item_info_popup.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

TItemsHooks ItemsHooks;

// Runs while the ItemsModule constructor is still creating state_. The lambdas therefore fetch the
// module when they are called instead of capturing anything now; reading it directly in this body
// would meet an unfinished module.
ItemsState::ItemsState() {
  // The game's end frees the stone maker, the gun loading and the weapon
  // upgrade windows.
  GameEvent<GameLeaving>::Subscribe(kGameLeavingItems, [](const GameLeaving&) {
    // Just these three windows are freed here. The bag and its pop-up go through CloseItemWindows,
    // the attribute sheets through CloseAttributeSheets.
    ItemsState& s = ItemsState::Of(ItemsModule::Get());
    FreeManagedForm(s.StoneMaker);
    FreeManagedForm(s.GunBulletLoaded);
    FreeManagedForm(s.WeapPowerAdd);
  });
  // A login starts the attribute weapons' records afresh.
  GameEvent<LoginAccepted>::Subscribe(kLoginAcceptedAttributeWeapons, [](const LoginAccepted&) {
    // Replaces the whole set, so pointers into the old records then show emptied data;
    // AttributeWeapon hands out copies for that reason.
    ItemsState::Of(ItemsModule::Get()).AncientWeaponRecords = {};
  });
  // What would outlive the own map change stops first; the stall is closed
  // only on entering the stall street.
  GameEvent<MapChanged>::Subscribe(kMapChangedActivities, [](const MapChanged&) { ItemUnit::CancelActivities(false); });
  // A battle the item rules give weather to is fought in snow (kind 1) at
  // that level; the scene's weather switch is given back at the end.
  GameEvent<BattleStarted>::Subscribe(kBattleStartedWeather, [](const BattleStarted& e) {
    // Level 0 means no weather. Battle kind 3 on field 5630 gives level 3 and starts the snow; the
    // same kind on field 5641 gives 0 and leaves the scene alone.
    const uint8_t level = ItemUnit::BattleWeatherLevel(e.Mode, e.Map);
    if (level == 0 || !qm_SceneCtrl) return;
    Tqm_SceneCtrl& scene = *qm_SceneCtrl;
    // Remembers the scene's own switch as 1 for on and 2 for off. It has to be read before
    // StartWeather, or the battle's snow could be remembered as the scene's setting.
    scene.BattleWeather = scene.WeatherOn ? 1 : 2;
    MapModule::Get().StartWeather(1, level);
  });
  // The other features' windows show the item description pop-up.
  ItemInfoPopupHooks.Show = [](uint16_t itemId, uint16_t word, uint8_t itemByte, int32_t x, int32_t y,
                               int32_t price) { ItemsModule::Get().ShowItemInfo(itemId, word, itemByte, x, y, price); };
  ItemInfoPopupHooks.Hide = [] { ItemsModule::Get().HideItemInfo(); };
  ItemInfoPopupHooks.Shown = [] { return ItemsModule::Get().ItemInfoShown(); };
  ItemInfoPopupHooks.Exists = [] { return ItemsModule::Get().HasItemInfo(); };
  // Esc on the card viewer closes it as a press on it would.
  SkillsHooks.PressModalItemWindow = [](const Tqm_GrBasic* modalRoot) {
    // The result tells the caller whether the card viewer was the modal window and took the press.
    return ItemsModule::Get().PressModalCardViewer(modalRoot);
  };
  // The battle's extra commands come with the own weapons' attributes.
  BattleFeatureHooks.WeaponOffersCommand = OwnWeaponOffersCommand;
  // The crafting lists leave out the special items of the exchange event.
  CraftHooks.ProductExcluded = ItemUnit::ItemIdExcluded;
  // The own role's item actions ask the inventory.
  RoleHooks.InventoryToSmallLayout = [] { ItemsModule::Get().SmallInventoryLayout(); };
  // The three outputs are written only when the result is true; on false the caller's values stay
  // as they were.
  RoleHooks.SelectedInventoryItem = [](uint16_t& id, uint16_t& word, uint8_t& itemByte) {
    const std::optional<ItemsModule::PendingItem> pending = ItemsModule::Get().InventoryPending();
    // A bag window without a chosen item still returns a PendingItem, with id 0, so both cases
    // have to be tested.
    if (!pending || pending->Id == 0) return false;
    id = pending->Id;
    word = pending->Word;
    itemByte = pending->Byte;
    return true;
  };
}

// Defaulted here, where ItemsState is a complete type, because destroying the state through its
// owning pointer needs the full definition.
ItemsModule::~ItemsModule() = default;

ItemsModule::ItemsModule() {
  state_ = std::make_unique<ItemsState>();
}

// ---- the item description pop-up ----

void ItemsModule::ShowItemInfo(uint16_t itemId, uint16_t word, uint8_t itemByte, int32_t x, int32_t y,
                               int32_t price) {
  // The pop-up pointer is null until OpenItemWindows has made the window; HasItemInfo tells a
  // caller which case holds.
  BuildItemInfo(ItemsState::Of(ItemsModule::Get()).ItemInfoForm.get(), itemId, word, itemByte, x, y, price);
}

void ItemsModule::HideItemInfo() {
  // Only hides the window. The object stays, so the next ShowItemInfo can fill it again without
  // creating it.
  if (Tqm_ItemInfoForm* info = state_->ItemInfoForm.get()) info->SetVisible(false);
}

bool ItemsModule::HasItemInfo() const { return state_->ItemInfoForm != nullptr; }

bool ItemsModule::ItemInfoShown() const {
  const Tqm_ItemInfoForm* info = state_->ItemInfoForm.get();
  // A pop-up that was never made counts as not shown, so callers need not ask HasItemInfo first.
  return info && info->Visible;
}

// ---- the inventory window and the pop-up ----

void ItemsModule::OpenPoisonPairing() { OpenItemForm(2, ""); }

// Each window is made only if it is missing, so a second call leaves open windows and their
// contents alone. New ones are hidden before the menu handler gets them, so they do not appear
// until something shows them.
void ItemsModule::OpenItemWindows() {
  ItemsState& s = *state_;
  if (!s.ItemForm) {
    s.ItemForm.reset(new Tqm_ItemForm());
    s.ItemForm->SetVisible(false);
    if (qm_MenuHandler) qm_MenuHandler->AddForm(s.ItemForm.get());
  }
  if (!s.ItemInfoForm) {
    s.ItemInfoForm.reset(new Tqm_ItemInfoForm());
    s.ItemInfoForm->SetVisible(false);
    if (qm_MenuHandler) qm_MenuHandler->AddForm(s.ItemInfoForm.get());
  }
}

// Afterwards HasInventory and HasItemInfo answer false and InventoryPending is empty until
// OpenItemWindows runs again.
void ItemsModule::CloseItemWindows() {
  ItemsState& s = *state_;
  FreeManagedForm(s.ItemInfoForm);
  FreeManagedForm(s.ItemForm);
}

bool ItemsModule::HasInventory() const { return state_->ItemForm != nullptr; }

void ItemsModule::OpenInventory() {
  // Does not create the bag window: without an earlier OpenItemWindows the call does nothing.
  if (Tqm_ItemForm* form = state_->ItemForm.get()) form->Open();
}

void ItemsModule::WidenInventory() {
  Tqm_ItemForm* form = state_->ItemForm.get();
  if (!form) return;
  // Picture, slot positions and the Layout number describe one arrangement and have to change
  // together, or the slots would not fit the picture behind them.
  form->Picture = form->LargePicture;  // "Nfrm004"
  form->LayoutSlots(1);
  form->Layout = 1;
}

void ItemsModule::SmallInventoryLayout() {
  if (Tqm_ItemForm* form = state_->ItemForm.get()) form->SmallLayout();
}

// Returns a copy of the pending choice, so later changes in the bag do not reach it. No value
// means there is no bag window; a value with id 0 means the window exists but nothing is chosen.
std::optional<ItemsModule::PendingItem> ItemsModule::InventoryPending() const {
  const Tqm_ItemForm* form = state_->ItemForm.get();
  if (!form) return std::nullopt;
  return PendingItem{form->PendingId, form->PendingWord, form->PendingByte, form->PendingPage, form->PendingCount};
}

void ItemsModule::SetPendingCount(int32_t count) {
  // Changes the count alone; the pending id, word, byte and page keep referring to the same item.
  // SetPendingCount does not check the number against the stack.
  if (Tqm_ItemForm* form = state_->ItemForm.get()) form->PendingCount = count;
}

bool ItemsModule::CanDropMore(int32_t n) const {
  const Tqm_ItemForm* form = state_->ItemForm.get();
  // Without a bag window the answer is false, so nothing can be dropped.
  return form && form->CanDropMore(n);
}

bool ItemsModule::ShortcutChosenItem() const {
  const Tqm_ItemForm* form = state_->ItemForm.get();
  return form && form->ShortcutChosenItem();
}

void ItemsModule::PlaceOnShortcutAnswer(bool ok, int32_t n) {
  if (Tqm_ItemForm* form = state_->ItemForm.get()) form->PlaceOnShortcutAnswer(ok, n);
}

bool ItemsModule::InventoryHasModeItem() const {
  const Tqm_ItemForm* form = state_->ItemForm.get();
  return form && form->HasModeItem;
}

// ---- the attribute sheets ----

void ItemsModule::OpenAttributeSheets() {
  ItemsState& s = *state_;
  // Existing sheets are kept, together with the poison guard texts stored in the first one; a new
  // sheet starts without them.
  if (!s.InfoForm) s.InfoForm.reset(new Tqm_InfoForm());
  if (!s.InfoForm2) s.InfoForm2.reset(new Tqm_InfoForm2());
  if (qm_MenuHandler) {
    qm_MenuHandler->AddForm(s.InfoForm.get());
    qm_MenuHandler->AddForm(s.InfoForm2.get());
  }
}

void ItemsModule::CloseAttributeSheets() {
  ItemsState& s = *state_;
  FreeManagedForm(s.InfoForm);
  FreeManagedForm(s.InfoForm2);
}

void ItemsModule::ShowAttributeSheet(bool merchant) {
  ItemsState& s = *state_;
  // The casts give both branches the common base type that the conditional expression needs;
  // either pointer may be null.
  Tqm_GrBasic* shown = merchant ? static_cast<Tqm_GrBasic*>(s.InfoForm2.get()) : static_cast<Tqm_GrBasic*>(s.InfoForm.get());
  // The other sheet stays as it was: only the inventory hides.
  if (s.ItemForm) s.ItemForm->SetVisible(false);
  // By now the inventory is already hidden, so a missing sheet still closes the bag.
  if (!shown) return;
  if (qm_MenuHandler) qm_MenuHandler->SetActive(shown);
  shown->SetVisible(true);
  // Refresh is called on the concrete form rather than through `shown`, so the choice is made a
  // second time. The null test above covers both branches.
  if (merchant)
    s.InfoForm2->Refresh();
  else
    s.InfoForm->Refresh();
}

// Clears only the visible state and does not involve the menu handler, unlike HideAttributeSheets;
// the windows continue to exist.
void ItemsModule::HideInventoryAndSheets() {
  ItemsState& s = *state_;
  for (Tqm_GrBasic* form : {static_cast<Tqm_GrBasic*>(s.ItemForm.get()), static_cast<Tqm_GrBasic*>(s.InfoForm.get()),
                            static_cast<Tqm_GrBasic*>(s.InfoForm2.get())})
    if (form) form->SetVisible(false);
}

void ItemsModule::HideAttributeSheets() {
  ItemsState& s = *state_;
  for (Tqm_GrBasic* form : {static_cast<Tqm_GrBasic*>(s.InfoForm.get()), static_cast<Tqm_GrBasic*>(s.InfoForm2.get())}) {
    if (!form) continue;
    if (!qm_MenuHandler) {
      form->SetVisible(false);
      continue;
    }
    // With a menu handler the sheet is first taken off its restore forms and then hidden through
    // it, so that a sheet closed here is not left among the forms to bring back.
    qm_MenuHandler->RemoveRestoreForm(form);
    qm_MenuHandler->ShowForm(form, false);
  }
}

std::string ItemsModule::SheetStatusTexts() const {
  const Tqm_InfoForm* sheet = state_->InfoForm.get();
  // The two texts are joined by a space: a sheet with no effect running gives a single space, and
  // only a missing sheet gives an empty string.
  return sheet ? sheet->CommonPoisonGuard + " " + sheet->ItemPoisonGuard : std::string();
}

void ItemsModule::PoisonGuardChanged(uint8_t kind, uint8_t phase) {
  // The texts are the attribute sheet's states; without the sheet there is
  // nothing to keep them in.
  Tqm_InfoForm* sheet = state_->InfoForm.get();
  if (!sheet) return;
  // Kind 0 is the guard against common poison. Any other kind is the grade of the item poison
  // guard, and all grades share one text, so a new grade replaces the former one.
  std::string& text = kind == 0 ? sheet->CommonPoisonGuard : sheet->ItemPoisonGuard;
  // Phase 1 starts or renews an effect and phase 2 ends it; other phases change nothing.
  if (phase == 1) {
    // The note appears only when the effect was off. Going from grade 2 to grade 3 changes the
    // text to 抗3等级物品毒 without a second note.
    if (text.empty()) AddNote(kind == 0 ? "抗一般毒药效状态" : "抗物品毒药效状态", 0);
    text = kind == 0 ? std::string("抗一般毒") : "抗" + std::to_string(kind) + "等级物品毒";
  } else if (phase == 2) {
    // A repeated end finds the text already empty and stays silent.
    if (!text.empty()) AddNote(kind == 0 ? "抗一般毒药效结束" : "抗物品毒药效结束", 0);
    text.clear();
  }
}

// ---- the other windows ----

void ItemsModule::OpenPillWindow(uint8_t mode, const std::array<uint8_t, 7>& values) {
  ItemsState& s = *state_;
  // Remembered before the window is made, so that only a new one is added to the menu handler;
  // reopening reuses the registered window with the new mode and values.
  const bool created = s.WexTransmigration == nullptr;
  if (created) s.WexTransmigration.reset(new TWexTransmigration());
  TWexTransmigration& window = *s.WexTransmigration;
  window.SetVisible(true);  // with its buttons
  window.Open(mode, values);
  if (qm_MenuHandler) {
    if (created) qm_MenuHandler->AddForm(&window);
    // The window has to be added above before it is made active and modal, as both calls refer to
    // a form the handler should already hold.
    qm_MenuHandler->SetActive(&window);
    qm_MenuHandler->SetModal(true, &window);
  }
}

void ItemsModule::ClosePillWindow() {
  ItemsState& s = *state_;
  // The window is marked as hidden before it is freed; the next OpenPillWindow then creates a new
  // one.
  if (s.WexTransmigration) s.WexTransmigration->Visible = false;
  FreeManagedForm(s.WexTransmigration);
}

// The inlay window counts as open for as long as it exists, whether or not it is visible.
bool ItemsModule::IsInlayOpen() const { return state_->PyaInlay != nullptr; }

void ItemsModule::OpenInlay(int32_t kind) { OpenInlayForm(kind); }

void ItemsModule::RestartStoneMaker(uint32_t now) {
  // Both times get the same value, so no time passed before the call counts toward the animation
  // or its current frame.
  if (TPelk_StoneMaker* maker = state_->StoneMaker.get()) maker->AnimStart = maker->FrameTime = now;
}

bool ItemsModule::PressModalCardViewer(const Tqm_GrBasic* modalRoot) {
  TZor_ReadBeatifyCard* card = state_->ReadBeatifyCard.get();
  // The pointer comparison makes sure that only the window holding the modal place is pressed; a
  // viewer behind another modal window ignores the key.
  if (!card || modalRoot != card) return false;
  card->MouseDown(TShiftState{}, 0, 0);
  return true;
}

void ItemsModule::ShowItemStocks(std::string_view stocks) {
  // An open window is updated in place, which keeps it from being built a second time. Otherwise a
  // window of mode 1 is opened with the stocks.
  if (state_->DrelItemForm) return state_->DrelItemForm->UpdateStocks(stocks);
  OpenItemForm(1, stocks);
}

void ItemsModule::CloseItemWindow() { FreeManagedForm(state_->DrelItemForm); }

bool ItemsModule::HasWeapPowerAdd() const { return state_->WeapPowerAdd != nullptr; }

// The leading :: is needed: inside the class the plain name means this method, which would call
// itself without end. The same goes for the other forwards that share their name with a free
// function, such as MayUseIceTalisman and CanUseItem.
void ItemsModule::OpenWeapPowerAdd() { ::OpenWeapPowerAdd(); }

void ItemsModule::OpenItemWindow(uint8_t mode) { OpenItemForm(mode, ""); }

void ItemsModule::ShowEquipmentChoice(TDrel_Form& form, int32_t kind) { ::ShowEquipmentChoice(form, kind); }

bool ItemsModule::HoldsAttributeWeapon(uint16_t itemId, uint16_t word) const { return OwnAttributeWeaponHeld(itemId, word); }

bool ItemsModule::HoldsCultivatedWeapon(uint16_t word) const { return OwnCultivatedWeaponHeld(word); }

uint8_t ItemsModule::BusyReason(int mode) const { return GetBusyReason(mode); }

bool ItemsModule::MayUseIceTalisman() const { return ::MayUseIceTalisman(); }

bool ItemsModule::OpenGreetingCard() { return ::OpenGreetingCard(); }

bool ItemsModule::InBattleSafeZone() const { return ItemUnit::InBattleSafeZone(); }

bool ItemsModule::CanUseItem(uint16_t itemId) const { return ::CanUseItem(itemId); }

bool ItemsModule::IsPlaceLimitedItem(uint16_t itemId) const { return ItemUse::PlaceLimitedItem(itemId); }

bool ItemsModule::IsSpecialBattle() const { return ItemUnit::IsSpecialBattle(); }
// Turns the rule's output parameter into a return value; an empty text means the item may be used
// now.
std::string ItemsModule::BattleItemRefusal(uint16_t itemId) const {
  std::string text;
  ItemUnit::BattleItemRefusal(itemId, text);
  return text;
}

bool ItemsModule::ItemUseBlockedByBattle(int rule) const { return ::ItemUseBlockedByBattle(rule); }

namespace {

// Copies the shortcut bar's item into the form the bag's click handling works on, so both ways of
// using an item run the same code. Fields not named here, Used and Started among them, keep their
// initial values.
ItemUse::Click BarClick(const ItemsModule::BarItem& item) {
  ItemUse::Click c;
  c.Id = item.Id;
  c.Word = item.Word;
  c.Byte = item.Byte;
  c.Page = item.Page;
  c.Slot = item.Slot;
  return c;
}

}  // namespace

// Runs one family of item use for an item clicked on the shortcut bar. The family records its
// outcome in the local click, which is why the result is read from `c` after the switch and not
// from a return value.
ItemsModule::BagPathResult ItemsModule::RunBagPath(BagPath path, const BarItem& item) {
  ItemUse::Click c = BarClick(item);
  switch (path) {
    case BagPath::WorkStart: ItemUse::WorkStartFamily(c); break;
    case BagPath::MapTarget: ItemUse::MapTargetFamily(c); break;
    case BagPath::Manual: ItemUse::ManualFamily(c); break;
    case BagPath::Window: ItemUse::WindowFamily(c); break;
    case BagPath::Service: ItemUse::ServiceFamily(c); break;
  }
  return {.Used = c.Used, .Started = c.Started};
}

bool ItemsModule::AdvancedToolAllowed(uint16_t itemId) const { return ItemUse::AdvancedToolAllowed(itemId); }

bool ItemsModule::IsPointStore(uint16_t itemId) const { return ItemUse::IsPointStore(itemId); }

bool ItemsModule::AskPointStoreFromBar(const BarItem& item) { return ItemUse::AskPointStore(BarClick(item), true); }

void ItemsModule::ArmToolPick(const BarItem& item) { ItemUse::ArmToolPick(BarClick(item)); }

bool ItemsModule::OpenPlaceMemory(const BarItem& item) { return ItemUse::OpenPlaceMemory(BarClick(item)); }

void ItemsModule::FireworkTextAnswer(bool ok, const std::string& text) { ItemUse::FireworkTextAnswer(ok, text); }

void ItemsModule::StartLearnPointConversion() { ItemUse::StartLearnPointConversion(); }

const ItemUse::TimedPillRule* ItemsModule::TimedPillOf(uint16_t itemId) const { return ItemUse::TimedPillOf(itemId); }

ItemUse::ToolFamily ItemsModule::ToolFamilyOf(uint16_t itemId) const { return ItemUse::ToolFamilyOf(itemId); }

bool ItemsModule::ProspectSkillOf(uint16_t itemId, uint8_t& group, uint8_t& kind) const {
  return ItemUse::ProspectSkillOf(itemId, group, kind);
}

bool ItemsModule::CanUseItemNow(uint16_t itemId, uint16_t word, uint8_t itemByte) const {
  return ::CanUseItemNow(itemId, word, itemByte);
}

void ItemsModule::RemoveShortcutEntry(uint16_t itemId) { ItemUnit::RemoveShortcutEntry(itemId); }

void ItemsModule::PurgeShortcutPages() { ItemUnit::PurgeShortcutPages(); }

void ItemsModule::CancelActivities(bool sendStallClose) { ItemUnit::CancelActivities(sendStallClose); }

bool ItemsModule::IsBlockingWindowOpen() const { return ItemUnit::IsBlockingWindowOpen(); }

bool ItemsModule::TradeOffersTaken() const { return ItemUnit::TradeOffersTaken(); }

bool ItemsModule::ItemIdExcluded(uint16_t itemId) const { return ItemUnit::ItemIdExcluded(itemId); }

bool ItemsModule::MeetsThirdTransformSkills() const { return ItemUnit::MeetsThirdTransformSkills(); }

// The hook is empty until WireItemRules sets it and again after UnwireItemRules; the time then
// counts as 0.
int32_t ItemsModule::OnlineTime() const { return ItemRuleHooks.OnlineTime ? ItemRuleHooks.OnlineTime() : 0; }

int32_t ItemsModule::MadeSkillWeight(int32_t madeId, const std::vector<gamedata::MadeSkillRec>& made) const {
  return ZOR_RcvUnit::MadeSkillWeight(madeId, made, static_cast<int32_t>(made.size()));
}

// Hands out a copy, so the caller's record survives the reset of the records at the next login.
// Slots count from 1, and one outside the table gives no value.
std::optional<WeaponRecord> ItemsModule::AttributeWeapon(int slot) const {
  if (const WeaponRecord* r = WeaponRecordAt(WeaponTable::Attribute, slot)) return *r;
  return std::nullopt;
}

// Searches the 40 records in slot order and returns a copy of the first match, so with duplicates
// the lowest slot wins. A record whose word is 0 counts as unused even in a search by item id, so
// looking for word 0 finds nothing.
std::optional<WeaponRecord> ItemsModule::AttributeWeaponOf(uint16_t value, bool byWord) const {
  for (int slot = 1; slot <= 40; ++slot)
    if (const WeaponRecord* r = WeaponRecordAt(WeaponTable::Attribute, slot);
        r->Word != 0 && (byWord ? r->Word : r->ItemId) == value)
      return *r;
  return std::nullopt;
}

std::string ItemsModule::WeaponAttrText(const WeaponRecord& record, uint8_t which) const {
  return ItemUnit::WeaponAttrText(record, which);
}

void ItemsModule::WireCustody(std::function<const TCustodyRec*(int number)> custody) {
  ItemRuleHooks.Custody = std::move(custody);
}

// Has to run again after UnwireItemRules, which empties the WeaponAttr hook set here; the crafting
// hook is not touched by that reset.
void ItemsModule::WireWeaponRecords() {
  // The own attribute weapons (the first 20 records) that name an item.
  CraftHooks.SpecialItemEntries = [] {
    int32_t n = 0;
    // Index 0 to 19 stands for slots 1 to 20, as WeaponRecordAt counts from 1. Slots 21 to 40 are
    // not counted.
    for (size_t i = 0; i < 20; ++i)
      if (WeaponRecordAt(WeaponTable::Attribute, static_cast<int>(i) + 1)->ItemId != 0) ++n;
    return n;
  };
  ItemRuleHooks.WeaponAttr = [](bool slotTable, int number) {
    // With slotTable set, the number is a cultivated weapon's (1 to 4), otherwise an attribute
    // weapon's (1 to 40), so number 3 names a different record in each table.
    return WeaponRecordAt(slotTable ? WeaponTable::Cultivated : WeaponTable::Attribute, number);
  };
}

// Sets four of the rule hooks and leaves WeaponAttr and Custody alone, so it may run before or
// after WireWeaponRecords and WireCustody.
void ItemsModule::WireItemRules(std::function<int32_t()> onlineTime, std::function<bool()> onlineTimeWaived,
                                std::function<double()> gameDateTime) {
  ItemRuleHooks.OnlineTime = std::move(onlineTime);
  ItemRuleHooks.OnlineTimeWaived = std::move(onlineTimeWaived);
  ItemRuleHooks.GameDateTime = std::move(gameDateTime);
  ItemRuleHooks.JadeEffect = [] {
    // The switches are read at each call, so a jade effect that starts or ends later counts
    // without wiring again. One switch at exactly 1 is enough; other values count as off.
    const ItemsState& state = ItemsState::Of(ItemsModule::Get());
    return state.ItemRuleSwitch1 == 1 || state.ItemRuleSwitch2 == 1;
  };
}

// Clears the whole set at once, including the hooks from WireWeaponRecords and WireCustody, so all
// three Wire methods have to run again before the rules see their sources.
void ItemsModule::UnwireItemRules() { ItemRuleHooks = TItemRuleHooks{}; }
