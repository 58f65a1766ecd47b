/*
 * Connects the pets' windows with the rest of the game. Making the module makes its PetsState,
 * whose constructor subscribes to battle start and game end and fills the hook tables of trade,
 * battle and mercenary car; from then on those callbacks lead back into the module. The methods
 * make windows when needed, keep them in PetsState, and fill, show or hide them, while plain
 * forwards pass to free functions of the window files. Window pointers may be empty between uses,
 * so most queries test them first.
 */
#include "features/pets/pets_module.h"

#include <utility>

#include "base/game_events.h"
#include "base/qm_fieldreader.h"
#include "battle/battle_feature_hooks.h"
#include "battle/qo_fight.h"
#include "features/pets/b_devilform.h"
#include "features/pets/pelk_castrateinfo.h"
#include "features/pets/pelk_cutbbinfoform.h"
#include "features/pets/pelk_petskillform.h"
#include "features/pets/pets_state.h"
#include "features/pets/qm_horseform.h"
#include "features/pets/qm_horsenameform.h"
#include "features/pets/qm_petbag.h"
#include "features/pets/rf_airlightform.h"
#include "features/pets/rf_airlightlist.h"
#include "features/pets/rf_faceoffform.h"
#include "features/pets/rf_giveflowerform.h"
#include "features/pets/rf_itemselectform.h"
#include "features/pets/rf_mercenaryform.h"
#include "features/pets/rf_petform.h"
#include "features/pets/rf_petlistform.h"
#include "features/pets/rf_petstoreform.h"
#include "features/pets/rf_pettradeform.h"
#include "features/pets/rf_purelistform.h"
#include "features/pets/rf_textinputform.h"
#include "features/pets/zor_godangel.h"
#include "features/pets/zor_petbankform.h"
#include "features/pets/zor_petlifeskillform.h"
#include "features/trade/trade_module.h"
#include "gamedata/const_records.h"
#include "gamedata/jail_scenes.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/pet.h"
#include "protocol/requests/sender.h"
#include "protocol/requests/table.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_car.h"
#include "world/qm_npc.h"

namespace {

template <class Form>
void HidePetsFormIfShown(Form* form) {
  // Only a window that exists and is shown is put on the handler's hide list. The owner's pointer
  // is not touched, so the state still holds the window afterwards.
  if (form && form->Visible && qm_MenuHandler) qm_MenuHandler->AddHideForm(form);
}

// The game ends: the feature's windows go.
void FreePetsWindows() {
  // The state is looked up through the module at the time of the call, so the module must still
  // exist when the game's end is announced.
  PetsState& s = PetsState::Of(PetsModule::Get());
  FreeManagedForm(s.GiveFlowerForm);
  FreeManagedForm(s.AirLightForm);
  // The mercenary, pet errand and trade selection windows.
  FreeManagedForm(s.MercenaryListForm);
  FreeManagedForm(s.MercenaryForm);
  FreeManagedForm(s.PetSkillForm);
  FreeManagedForm(s.SelSkillForm);
  FreeManagedForm(s.PetLifeSkillForm);
  FreeManagedForm(s.ItemSelectForm);
  FreeManagedForm(s.PetMoneyForm);
  FreeManagedForm(s.PetBankForm);
  // The Q-pet's and the horses' windows.
  FreeManagedForm(s.PetForm);
  FreeManagedForm(s.PetListForm);
  FreeManagedForm(s.PetStoreForm);
  FreeManagedForm(s.PetTradeForm);
  FreeManagedForm(s.HorseForm);
  FreeManagedForm(s.HorseNameForm);
}

}  // namespace

TPetsHooks PetsHooks;

// Runs inside the module's constructor. The callbacks that need the module call PetsModule::Get()
// when they run, not here, where the module is still being built.
PetsState::PetsState() {
  // A battle's start hides the pet windows shown.
  GameEvent<BattleStarted>::Subscribe(kBattleStartedPetWindows, [](const BattleStarted&) {
    RunGuarded("hiding the windows for the battle", [] { PetsModule::Get().HideShownWindows(); });
  });
  // The ghost's window has its own closing function, which runs before the list of managed windows
  // is freed.
  GameEvent<GameLeaving>::Subscribe(kGameLeavingPets, [](const GameLeaving&) {
    CloseDevilForm();
    FreePetsWindows();
  });
  // The trade's windows: the confirmed trade asks about the little ghost,
  // the stall opens its style window.
  TradeHooks.HasNamedGhost = [] { return PetsModule::Get().HasNamedGhost(); };
  TradeHooks.OpenStallStyleWindow = OpenStallStyleWindow;
  // A double click on the own mercenary in a battle shows its actions.
  BattleFeatureHooks.OfferMercenaryActions = [] { return PetsModule::Get().ShowMercenaryActions(); };
  // A double click on the own mercenary: its window, then the list query.
  CarHooks.OpenMercenaryWindow = [] { PetsModule::Get().OpenOwnMercenaryWindow(); };
}

// Defined here, where PetsState is a complete type, because the owning pointer needs that to
// delete it.
PetsModule::~PetsModule() = default;

PetsModule::PetsModule() {
  // This also subscribes the events and sets the hooks, so none of them work before the module has
  // been made.
  state_ = std::make_unique<PetsState>();
}

// The stable list: 22-byte records in order, at most 4 kept (later ones are
// not stored), each horse's fee from the horse table. The records before a
// short one or one of an unknown kind stay listed; then the error.
void PetsModule::ShowStableHorses(std::string_view list) {
  Tqm_HorseForm& form = EnsureManagedForm(state_->HorseForm);
  std::vector<Tqm_HorseForm::Horse> horses;
  try {
    FieldReader r(list, "stable list");
    while (r.Remaining() > 0 && static_cast<int>(horses.size()) < Tqm_HorseForm::kMaxHorses) {
      // Reading fields moves the position on, so the record's start is kept for the length check
      // and for the error's offset.
      const size_t at = r.Position();
      // The whole record is checked before its first field is read, so a cut-off record adds no
      // half-filled horse.
      r.Span(at, Tqm_HorseForm::kRecordSize, "stable horse");
      Tqm_HorseForm::Horse h;
      h.Number = r.NextU8("horse number");
      h.Kind = r.NextU8("kind");
      // Checked before the table is used: kinds count from 1, the table from 0, so kind 1 reads
      // entry 0 and kind 0 would fall outside it. The offset at + 1 is the kind byte, after the
      // number byte; in the second record that is 22 + 1 = 23.
      if (h.Kind < 1 || h.Kind > gamedata::HorseKinds.size()) r.BadValue(at + 1, h.Kind, "kind");
      h.Name = r.NextShort(Tqm_HorseForm::kNameBytes, nullptr, "name");
      h.Stamina = r.NextU16("stamina");
      h.MaxStamina = r.NextU16("maximum stamina");
      h.Tameness = r.NextU8("tameness");
      h.Fee = gamedata::HorseKinds[h.Kind - 1u].thousand;
      horses.push_back(h);
    }
  } catch (...) {
    // The horses read so far go into the form, but ShowForm is skipped and the error goes on to
    // the caller. Only a list read without error opens the window.
    form.SetHorses(std::move(horses));
    throw;
  }
  form.SetHorses(std::move(horses));
  form.ShowForm();
}

void PetsModule::HideShownWindows() {
  // Covers four windows only; the lantern window has its own method below, and the rest stay as
  // they are when a battle starts.
  PetsState& s = *state_;
  HidePetsFormIfShown(s.GiveFlowerForm.get());
  HidePetsFormIfShown(s.PureListForm.get());
  HidePetsFormIfShown(s.FaceOffForm.get());
  HidePetsFormIfShown(s.MercenaryForm.get());
}

void PetsModule::HideShownLantern() { HidePetsFormIfShown(state_->AirLightForm.get()); }

void PetsModule::RefreshPetItems() {
  if (state_->PetForm) state_->PetForm->RefreshItems();
}

bool PetsModule::GhostNeedsName() const {
  const TB_DevilForm* ghost = state_->B_DevilForm.get();
  // No ghost window counts as needing a name. This reads the Unnamed flag while HasNamedGhost
  // reads the name text, so the two are not strict opposites and one cannot replace the other.
  return !ghost || ghost->Unnamed == 1;
}

void PetsModule::AskGhostName() {
  TB_DevilForm& window = OpenDevilForm();
  // The answer comes after this method may have returned, and the window may be closed by then.
  // The callback therefore compares its address with the current window first and drops the answer
  // if they differ.
  AskTextPlain("请输入小鬼的名称(最大五个中文字或十个英文字)", [&window](bool ok, const std::string& text) {
    if (PetsState::Of(PetsModule::Get()).B_DevilForm.get() == &window) window.GhostNameEntered(ok, text);
  });
}

void PetsModule::UseLittleGhost() { UseLittleGhostItem(); }

void PetsModule::FeedGhost() {
  // Must come first: the next line uses the ghost window without a test and relies on this call to
  // have left one in the state.
  ActivateDevilForm();
  state_->B_DevilForm->FillGhostFood();
}

bool PetsModule::HasNamedGhost() const {
  const TB_DevilForm* ghost = state_->B_DevilForm.get();
  return ghost && !ghost->GhostName.empty();
}

void PetsModule::OpenFlowerWindow(uint16_t itemId, const std::function<void()>& closeItemWindow) {
  PetsState& s = *state_;
  // The window is made and registered with the handler only the first time; later calls reuse it
  // and replace the item id.
  if (!s.GiveFlowerForm) {
    s.GiveFlowerForm.reset(new Trf_GiveFlowerForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(s.GiveFlowerForm.get());
  }
  s.GiveFlowerForm->ItemId = itemId;
  // The item window closes before this one is shown. The callback may be empty, and the item id
  // was copied, so it does not depend on the window being closed.
  if (closeItemWindow) closeItemWindow();
  s.GiveFlowerForm->ShowForm();
}

void PetsModule::OpenLanternWindow(uint16_t itemId, const std::function<void()>& closeItemWindow) {
  PetsState& s = *state_;
  if (!s.AirLightForm) {
    s.AirLightForm.reset(new Trf_AirLightForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(s.AirLightForm.get());
  }
  // The reset comes before the item id is stored, so whatever it clears, the window ends up with
  // the new item.
  s.AirLightForm->Reset();
  s.AirLightForm->ItemId = itemId;
  if (closeItemWindow) closeItemWindow();
  s.AirLightForm->ShowMode(0);
}

// True as soon as the window object exists, even while it is hidden; the face-off query below
// works the same way.
bool PetsModule::HasPetBankWindow() const { return state_->PetBankForm != nullptr; }

bool PetsModule::HasFaceOffWindow() const { return state_->FaceOffForm != nullptr; }

void PetsModule::OpenPetSkillChoice() { EnsureManagedForm(state_->SelSkillForm).ShowForm(); }

void PetsModule::OpenMercenaryClaim() {
  // The window is made if missing and marked as a claim, then put on the hide list instead of
  // being shown here.
  EnsureManagedForm(state_->MercenaryForm).Kind = Trf_MercenaryForm::kClaim;
  if (qm_MenuHandler) qm_MenuHandler->AddHideForm(state_->MercenaryForm.get());
}

bool PetsModule::ShowMercenaryActions() {
  // Both windows must already exist; nothing is made here, and false tells the caller that no
  // actions were shown.
  if (!state_->MercenaryForm || !state_->MercenaryListForm) return false;
  state_->MercenaryListForm->ShowList(0);
  return true;
}

void PetsModule::OpenJailList(uint8_t listMode, const Tqm_NPC* npc) {
  Trf_PureListForm& form = EnsureManagedForm(state_->PureListForm);
  form.Title = "狱中玩家名单";
  // The mode is kept in the window because the list arrives later: ShowJailList reads it to decide
  // what to do with the entries.
  form.ListMode = listMode;
  // Without an NPC the window is prepared, but no request goes out and the earlier scene stays.
  if (!npc) return;
  // A sect without a jail that can be named (-1) asks for nothing.
  const int32_t scene = gamedata::SectJailScene(npc->SchoolCode);
  if (scene < 0) return;
  // Kept so that AskJailListAgain can repeat the request without the NPC. Negative scenes have
  // returned above, so the cast in the request does not see them.
  form.JailScene = scene;
  if (qm_MsgSender) SendJailListRequest(*qm_MsgSender, static_cast<uint16_t>(scene));
}

bool PetsModule::ShowJailList(std::vector<Trf_JailEntry> entries) {
  // A list kept from an earlier window manager joins the current one.
  const bool made = state_->PureListForm == nullptr;
  Trf_PureListForm& form = EnsureManagedForm(state_->PureListForm);
  // Whether the window was missing is noted before it is made, since afterwards it always exists.
  // A window that was already there keeps its title.
  if (made) form.Title = "狱中玩家名单";
  // An empty list hides the window, leaves its old entries in place and returns false.
  if (entries.empty()) {
    if (qm_MenuHandler) qm_MenuHandler->AddHideForm(&form);
    AddNote("目前无任何人在监狱里...", 0);
    return false;
  }
  form.Entries = std::move(entries);
  // Modes 0 to 2 show the list here. Mode 3 only stores the entries and returns true, which leaves
  // the next step to the caller; a higher mode stores them and returns false.
  if (form.ListMode <= 2) {
    form.ShowEntries(form.ListMode);
    return false;
  }
  return form.ListMode == 3;
}

std::string PetsModule::RescuedName() const {
  // An empty name stands for no window as well as for no one rescued.
  return state_->PureListForm ? state_->PureListForm->RescuedName : "";
}

void PetsModule::AskJailListAgain() {
  // Repeats the request for the scene stored last, and does nothing without a window or a sender.
  if (state_->PureListForm && qm_MsgSender)
    SendJailListRequest(*qm_MsgSender, static_cast<uint16_t>(state_->PureListForm->JailScene));
}

void PetsModule::OpenOwnMercenaryWindow() {
  // The first argument tells whether a battle is running. The list query is sent only if the
  // window call returns true and a sender exists.
  if (Trf_MercenaryForm::OpenCurrentMercenary(QoFight != nullptr) && qm_MsgSender) SendMercenaryListQuery(*qm_MsgSender);
}

void PetsModule::OpenMercenaryHireList() { Trf_MercenaryForm::OpenHireList(); }

void PetsModule::OpenHousePurchase(int32_t lot, uint8_t lotByte, uint16_t scene) {
  Trf_MercenaryForm::OpenHousePurchase(lot, lotByte, scene);
}

void PetsModule::OpenPetStore() { ::OpenPetStoreForm(); }

// The leading :: is needed: without it the name would find this method itself and the call would
// never end. The same holds for the forwards below that share their function's name.
void PetsModule::OpenGodAngel(uint8_t slot) { ::OpenGodAngel(slot); }

void PetsModule::ShowOrgMembers(std::string_view list) { ::ShowOrgMembers(list); }

void PetsModule::OpenCostumeList(uint16_t itemId, uint8_t target) { ::OpenCostumeList(itemId, target); }

// Same list as for the own character; only the target differs, and it makes Confirm send the
// child's request and take the item from the child's storage.
void PetsModule::OpenChildCostumeList(uint16_t itemId) { ::OpenCostumeList(itemId, TPelk_CutBBInfoForm::kChildTarget); }

void PetsModule::OpenAirLightForm(int32_t itemId) { ::OpenAirLightForm(itemId); }

void PetsModule::OpenAppearanceWindow(uint8_t kind) { ::OpenAppearanceWindow(kind); }

void PetsModule::OpenChildAppearanceWindow(uint8_t face, uint8_t figure) { ::OpenChildAppearanceWindow(face, figure); }

void PetsModule::OpenGiveFlowerForm(int32_t itemId) { ::OpenGiveFlowerForm(itemId); }

bool PetsModule::PetBagHoldsItems() const { return PetCarriesItems(PetsState::Of(PetsModule::Get()).PetBag); }

void PetsModule::EmptyPetBag(Tqm_MsgSender* sender) {
  // The bag belongs to the state, not to a window, so it can be emptied with no pet window open. A
  // null sender is allowed: then only the bag is cleared and the two kept texts are skipped.
  PetsState::Of(PetsModule::Get()).PetBag.Clear();
  if (sender) {
    sender->PetText28.clear();
    sender->PetText29.clear();
  }
}
