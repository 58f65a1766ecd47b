/*
 * Gives other features one object through which to reach the list window's pages, choice lists and
 * answers. Creating the module creates its ListsState, whose constructor fills the hooks that the
 * sea, pets, rewards, NPC and organisation code call. Many methods only forward to a free
 * function; the deity slots, guardian gods, cultivated weapons and storage box live in the state.
 * The callbacks of WireItemRuleAnswers and WireChildCarePage are not set by construction and need
 * their own calls at start-up.
 */
#include "features/lists/lists_module.h"

#include <array>
#include <cstring>

#include "base/game_events.h"
#include "features/items/items_module.h"
#include "features/lists/choice_lists.h"
#include "features/lists/command_menus.h"
#include "features/lists/list_answers.h"
#include "features/lists/list_pages.h"
#include "features/lists/list_pages_children.h"
#include "features/lists/lists_state.h"
#include "features/lists/prompt_answers.h"
#include "features/pets/pets_module.h"
#include "features/rewards/rewards_module.h"
#include "features/sea/sea_module.h"
#include "ui/drel_form.h"
#include "world/npc_hooks.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

// state_ is still empty while this constructor runs, so the hooks look the module up through Get()
// when they are called, and none of them may be called before construction is complete.
ListsState::ListsState() {
  // A login starts the cultivated weapons' records afresh.
  GameEvent<LoginAccepted>::Subscribe(kLoginAcceptedCultivatedWeapons, [](const LoginAccepted&) {
    ListsState::Of(ListsModule::Get()).CultivatedWeapons = {};
  });
  // The sea's windows show the ship pages of the list window.
  SeaHooks.ShowListPage = ShowReceivedList;
  // The guardian god window reads and picks the god slots and shows their
  // choice lists.
  PetsHooks.DeitySlot = [](size_t slot) -> const DeitySlotRec& { return ListsModule::Get().DeitySlot(slot); };
  PetsHooks.CurrentDeitySlot = [] { return ListsModule::Get().CurrentDeitySlot(); };
  PetsHooks.ChooseDeitySlot = [](uint8_t slot) { ListsModule::Get().ChooseDeitySlot(slot); };
  // The pets hook passes only a kind; mode 0 and an empty text are filled in here.
  PetsHooks.ShowChoiceList = [](int32_t kind) { ShowChoiceList(0, kind, ""); };
  // The reward messages show the choice lists of their kinds.
  RewardsHooks.ShowChoiceList = [](int32_t mode, int32_t kind, const std::string& text) { ShowChoiceList(mode, kind, text); };
  // The NPCs' choice lists.
  NpcHooks.ShowChoiceList = [](int32_t mode, int32_t kind, const std::string& text) {
    // The qualified call picks the member function, which forwards to the free function of the
    // same name.
    ListsModule::Get().ShowChoiceList(mode, kind, text);
  };
  // The organisation answers ask whether the own organisation holds the sea
  // headquarters.
  OwnOrgHoldsSeaHeadquarters = [] {
    // Without the manager or the own role the answer is no.
    return qm_OrgManager && qm_Role1 && qm_OrgManager->HoldsSeaHeadquarters(qm_Role1->GetOwnOrgId());
  };
}

// Defined here and not in the header, where ListsState is only declared: unique_ptr needs the
// complete type to delete it.
ListsModule::~ListsModule() = default;

ListsModule::ListsModule() {
  state_ = std::make_unique<ListsState>();
}

// The slot is handed on unshifted; the table's own at() decides which numbers it takes.
WeaponRecord& ListsModule::CultivatedWeapon(size_t slot) { return state_->CultivatedWeapons.at(slot); }

// Entries beyond the new contents are not cleared. After 5 entries and then 3, elements 3 and 4
// still hold old items, so readers have to stop at EntryCount.
void ListsModule::FillStorageBox(const std::vector<StoredItemRec>& contents) {
  TStorageBox& box = state_->StorageBox;
  box.EntryCount = static_cast<int32_t>(contents.size());
  for (size_t i = 0; i < contents.size(); ++i) box.BoxContents[i] = contents[i];
}

int32_t ListsModule::StorageBoxChosenRow() const { return state_->StorageBox.BoxChosenRow; }

void ListsModule::SetStorageBoxCount(int32_t entry, uint16_t count) {
  TStorageBox& box = state_->StorageBox;
  // Entries count from 1 and the array from 0: entry 4 changes BoxContents[3]. An entry above
  // EntryCount is ignored.
  if (entry <= box.EntryCount) box.BoxContents[static_cast<size_t>(entry - 1)].Count = count;
}

void ListsModule::SetDeitySlots(const DeitySlotRec& first, const DeitySlotRec& second) {
  ListsState::Of(ListsModule::Get()).DeitySlots[0] = first;
  ListsState::Of(ListsModule::Get()).DeitySlots[1] = second;
}

// Slots count from 1, so slot 2 reads element 1. The result refers to the state itself and shows
// later changes by SetDeitySlots.
const DeitySlotRec& ListsModule::DeitySlot(size_t slot) const { return ListsState::Of(ListsModule::Get()).DeitySlots[slot - 1]; }

// Both conditions have to hold: a god whose kind is set but whose end time is 0 gives false. The
// end time is only compared with 0, not with the present time.
bool ListsModule::GuardianDeityHeld(int32_t entry) const {
  if (entry < 1 || entry > 2) return false;
  // The record: its kind at offset 0 (0 = no god), its entrustment end
  // time (a date-time, 0 = not entrusted) at offset 12.
  const auto& god = ListsState::Of(ListsModule::Get()).GuardianGods[static_cast<size_t>(entry - 1)];
  constexpr size_t kEntrustedUntil = 12;
  double until = 0;
  // The record is a row of bytes, so the double is copied out of bytes 12 to 19; reading it
  // through a cast pointer could break alignment and aliasing rules.
  std::memcpy(&until, god.data() + kEntrustedUntil, sizeof until);
  return god[0] != 0 && until > 0;
}

uint8_t ListsModule::CurrentDeitySlot() const { return ListsState::Of(ListsModule::Get()).CurrentDeitySlot; }

void ListsModule::ChooseDeitySlot(uint8_t slot) { state_->CurrentDeitySlot = slot; }

void ListsModule::ShowOwnMenu(uint8_t page, const std::string& rows) { ShowReceivedList(255, page, rows); }

// The leading :: is needed here and in the like-named methods below; without it the method would
// call itself.
void ListsModule::ShowChoiceList(int32_t mode, int32_t kind, const std::string& text) { ::ShowChoiceList(mode, kind, text); }

void ListsModule::OfferBurstArtChoice() { CheckEquipSlot6Choice(); }

void ListsModule::ShowAncientWeaponAttrList() { ::ShowAncientWeaponAttrList(); }

void ListsModule::ShowPrizeExchangeList() { ::ShowPrizeExchangeList(); }

void ListsModule::WireItemRuleAnswers(std::function<std::string()> serverAddress,
                                      std::function<void(const std::string&)> dealEventMessage) {
  // The rules get a pointer, so the records are static and outlive the call. There is one for each
  // number: asking for 2 leaves the record of 1 alone, while asking for 1 again refreshes it in
  // place.
  ItemsModule::Get().WireCustody([](int number) -> const TCustodyRec* {
    static std::array<TCustodyRec, 2> kept;
    // Other numbers get null before DeitySlot turns the number into an index.
    if (number < 1 || number > 2) return nullptr;
    const DeitySlotRec& slot = ListsModule::Get().DeitySlot(static_cast<size_t>(number));
    TCustodyRec& rec = kept[static_cast<size_t>(number - 1)];
    rec.Beast = slot.Kind;
    rec.End = slot.Entrusted;
    return &rec;
  });
  // Both functions are moved into globals, so a second call replaces the earlier ones.
  CurrentServerAddress = std::move(serverAddress);
  choice_lists::DealEventMessage = std::move(dealEventMessage);
  MeetsThirdRebirthSkills = [] { return ItemsModule::Get().MeetsThirdTransformSkills(); };
}

void ListsModule::AnswerStorageMenu(TDrel_Form& form, int32_t row) { SaveStuffMenuSelect(form, row); }

void ListsModule::AnswerSparMode(int32_t row) { SparModeAnswer(row); }


void ListsModule::InviteToSpar(const std::string& name) { SparNameAnswer(true, name); }

// Page 108 takes no payload, hence the empty rows.
void ListsModule::ShowReconnectWarning() { ShowReceivedList(255, 108, ""); }

void ListsModule::ShowDeletionNotice(double deletionTime) { ::ShowDeletionNotice(deletionTime); }

void ListsModule::AnswerEquipChoice(TDrel_Form& form, int32_t row) { EquipChoiceChosen(form, row); }

void ListsModule::HoverEquipChoice(TDrel_Form& form, int32_t line) { EquipChoiceHover(form, line); }

void ListsModule::ShowItemExchangeList(TDrel_Form& form, uint16_t item) {
  TDrel_Form* window = &form;
  // The callback keeps a pointer to the window, which therefore has to outlive it. It is set
  // before the list is shown, so the first choice already finds it.
  form.SetOnSelect([window](int32_t row) { ItemExchangeChosen(*window, row); });
  ::ShowItemExchangeList(form, TDrel_Form::kChoiceList, item);
}

bool ListsModule::IsAncientWeapon(uint16_t itemId) const { return ::IsAncientWeapon(itemId); }

void ListsModule::AskRename() { ::AskRename(); }

void ListsModule::AnswerRememberPlaceMenu(int32_t row) { RememberPlaceMenuAnswer(row); }

void ListsModule::HoverToolGroup(TDrel_Form& form, int32_t index) { DrawToolGroupItems(form, index); }

void ListsModule::AnswerToolGroup(TDrel_Form& form, int32_t row) { ToolGroupRowAnswer(form, row); }

void ListsModule::AnswerHeadquartersWarMenu(TDrel_Form& form, int32_t row) { HeadquartersWarMenuAnswer(form, row); }

void ListsModule::ShowSchoolMergeList() { ::ShowSchoolMergeList(); }

void ListsModule::AnswerMergeInvitation(bool ok, int32_t kind) { MergeInvitationAnswer(ok, kind); }

void ListsModule::WireChildCarePage(std::function<void(uint8_t mode)> open) { OpenChildCarePage = std::move(open); }
