/*
 * Offers the skills feature to the rest of the game: SkillsModule's methods read or change the
 * windows and work state kept in SkillsState. Many go through HighLevelSkill, a plain pointer that
 * may be null, and then do nothing or answer with a neutral value. The SkillsState constructor
 * fills the hooks of other features and subscribes to map, battle and leaving events; those
 * lambdas fetch the module again when they run. The battle screen's hooks are set earlier, during
 * static initialisation. The practice and study windows, DrillWugon and StudyWugon, live outside
 * the state object.
 */
#include "features/skills/skills_module.h"

#include <algorithm>

#include "base/game_events.h"
#include "base/qm_frameclock.h"
#include "battle/battle_skill_hooks.h"
#include "battle/qo_fight.h"
#include "features/minigames/minigames_module.h"
#include "features/skills/b_practiceskillform.h"
#include "features/skills/drel_barbecue.h"
#include "features/skills/drel_buildlight.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/drel_itemnpc.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/drel_lightform.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/drel_recordwugon.h"
#include "features/skills/drel_studywugon.h"
#include "features/skills/drel_useforce.h"
#include "features/skills/master_menus.h"
#include "features/skills/pelk_goldstoveform.h"
#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/pelk_highlevelskillrepair.h"
#include "features/skills/pelk_learnrestriction.h"
#include "features/skills/pelk_movingpics.h"
#include "features/skills/pelk_permitworkerform.h"
#include "features/skills/pelk_radar.h"
#include "features/skills/pelk_wishlighthandler.h"
#include "features/skills/pelk_wugontrain.h"
#include "features/skills/pelk_wugontraininfo.h"
#include "features/skills/pya_logoutstudy.h"
#include "features/skills/qm_wugonform.h"
#include "features/skills/skills_map_view.h"
#include "features/skills/skills_state.h"
#include "features/skills/wex_delskillform.h"
#include "features/skills/zor_drillwugon.h"
#include "features/skills/zor_exchangepoint.h"
#include "features/skills/zor_kfdemo.h"
#include "features/skills/zor_threeturnrolewugon.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_gameset.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/home.h"
#include "protocol/requests/skillobj.h"
#include "protocol/requests/stall.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_noteform.h"
#include "ui/shortcut_placement.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

namespace {

// The stall street's map: entering it ends the furnace's work.
constexpr uint16_t kSkillsStallStreetMap = 66;

// The game's end: the feature's windows and objects go, in the order the
// shell freed them.
void LeaveSkillsGame() {
  // Windows go through FreeManagedForm and plain objects through reset. The furnace, the skill
  // panel and the art windows are not on this list; CloseFurnace, FreeSkillPanel and
  // CloseArtCreation deal with those.
  SkillsState& s = SkillsState::Of(SkillsModule::Get());
  FreeManagedForm(s.EditWishMsg);
  s.WhishLightHandler.reset();
  CloseHighLevelSkillRepair();
  FreeManagedForm(s.PelkRadar);
  FreeManagedForm(s.PermitWorkerForm);
  s.ItemNpcManager.reset();
  FreeManagedForm(s.WuGonTrain);
  FreeManagedForm(s.WuGonTrainInfo);
  FreeManagedForm(s.ExplainForm);
  FreeManagedForm(s.ReadWishMsg);
  FreeManagedForm(s.LearnRestriction);
}

// A category asked for by one constant is used as an index into the form's rows. Should the two
// drift apart, the wrong rows would be read, so the build stops instead.
static_assert(kPanelUniqueCategory == Tqm_WugonForm::kUniqueCategory);

// What the battle screen takes from the panel and the moving picture.
bool SetBattleSkillHooks() {
  // The lambdas capture nothing and call SkillsModule::Get() only when they are invoked, so
  // filling the hooks this early does not yet create the module.
  TBattleSkillHooks& h = BattleSkillHooks;
  h.PanelSkillCount = [](int category) { return SkillsModule::Get().PanelSkillCount(category); };
  h.PanelSkill = [](int category, size_t slot) { return SkillsModule::Get().PanelSkill(category, slot); };
  h.StartMovingPic = [](int32_t x, int32_t y) { SkillsModule::Get().StartBattleMovingPic(x, y); };
  h.StopMovingPic = [] { SkillsModule::Get().StopBattleMovingPic(); };
  h.DrawMovingPic = [](int32_t viewX, int32_t viewY, Tqm_MemSur& screen) {
    SkillsModule::Get().DrawBattleMovingPic(viewX, viewY, screen);
  };
  return true;
}

// Set before main runs: the battle screen asks from its first battle on.
[[maybe_unused]] const bool kBattleSkillsSet = SetBattleSkillHooks();

}  // namespace

// Defined here because destroying the state needs the complete SkillsState type, which this source
// includes.
SkillsModule::~SkillsModule() = default;

// Making the state runs the SkillsState constructor, which registers hooks and event handlers.
// These reach the module through Get(), so none of them may run before this constructor has
// returned.
SkillsModule::SkillsModule() {
  state_ = std::make_unique<SkillsState>();
}

TSkillsHooks SkillsHooks;

SkillsState::SkillsState() {
  // The mini games hide the practice window and show it again, and show the
  // furnace again.
  MiniGameHooks.HidePractice = [] {
    if (DrillWugon) DrillWugon->SetVisible(false);
  };
  // Running means shown and not stopped, so a window that HidePractice has hidden no longer
  // counts. A caller that needs the answer has to ask before hiding.
  MiniGameHooks.PracticeRunning = [] { return DrillWugon && DrillWugon->Visible && !DrillWugon->Stopped; };
  MiniGameHooks.ReshowPractice = [] {
    // False covers both no window and one already on screen. True comes only after this call has
    // shown the window and its practice had not been stopped, which tells the caller that there is
    // practice to take up again.
    if (!DrillWugon || DrillWugon->Visible) return false;
    DrillWugon->SetVisible(true);
    return !DrillWugon->Stopped;
  };
  MiniGameHooks.HasFurnace = [] { return SkillsModule::Get().HasFurnace(); };
  MiniGameHooks.ShowFurnace = [] { SkillsModule::Get().ShowFurnace(); };
  // The text input window's authorisation list: the friends of the settings
  // or the granted names, as the advanced skills' granting mode says.
  TextInputHooks.AuthorisationNames = []() -> std::vector<std::string> {
    if (!SkillsModule::Get().HasAdvancedSkills()) return {};
    // Mode 1 offers the friends from the settings, or an empty list without settings; every other
    // mode offers the granted names with the blanks left out.
    if (SkillsModule::Get().GrantingMode() == 1) return qm_GameSet ? qm_GameSet->FriendNames : std::vector<std::string>{};
    return SkillsModule::Get().GrantedNames();
  };
  // The work timer of the advanced skills stops.
  GameEvent<MapChanged>::Subscribe(kMapChangedAdvancedSkillWork, [](const MapChanged&) {
    // PracticeAt is both the start time and the sign that work is in hand, 0 meaning none. The
    // mode is cleared together with it; without work in hand neither is touched.
    if (TPelk_HighLevelSkill* skill = SkillsState::Of(SkillsModule::Get()).HighLevelSkill; skill && skill->PracticeAt != 0) {
      skill->PracticeAt = 0;
      skill->PracticeMode = 0;
    }
  });
  // Every map starts without map objects (fires, castles, zones, stalls).
  GameEvent<MapChanged>::Subscribe(kMapChangedMapObjects, [](const MapChanged&) {
    // The hover pointer is dropped before the manager goes, since it may point at one of the
    // objects about to be lost with it. A hovered object of another type is left alone.
    if (qm_MenuHandler && dynamic_cast<TDrel_ItemNpc*>(qm_MenuHandler->Hover)) qm_MenuHandler->Hover = nullptr;
    SkillsState::Of(SkillsModule::Get()).ItemNpcManager.reset();
    FreeMapMovingPics();
  });
  // Entering the stall street ends the furnace.
  GameEvent<MapEntered>::Subscribe(kMapEnteredStallStreetFurnace, [](const MapEntered& e) {
    if (e.To == kSkillsStallStreetMap) SkillsModule::Get().CloseFurnace();
  });
  // A battle's start: a waiting training stops, the practice stops with the
  // windows the battle covers, and outside mode 9 the own-skill creation
  // window closes, with the light board of an art being made.
  GameEvent<BattleStarted>::Subscribe(kBattleStartedTraining, [](const BattleStarted&) {
    RunGuarded("ending the work for the battle", [] {
      // TrainingWaits is true only for modes 0 and 2, so a training in mode 1 is not ended by this
      // step.
      if (SkillsModule::Get().TrainingWaits()) SkillsModule::Get().StopTraining();
    });
  });
  GameEvent<BattleStarted>::Subscribe(kBattleStartedPractice, [](const BattleStarted&) {
    RunGuarded("hiding the windows for the battle", [] { SkillsModule::Get().StopPractice(); });
  });
  GameEvent<BattleStarted>::Subscribe(kBattleStartedMadeArts, [](const BattleStarted& e) {
    // Mode 9 leaves before both closings, so window and board stay. In other modes the window
    // closes in any scene, the board only while SceneKind is 11.
    if (e.Mode == 9) return;
    SkillsModule::Get().CloseMadeArtWindow();
    if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 11) SkillsModule::Get().CloseArtsBoard();
  });
  // The skill panel's rows carry their battle hot keys from the battle's start.
  GameEvent<BattleEntered>::Subscribe(kBattleEnteredSkillPanel, [](const BattleEntered&) {
    if (SkillsState::Of(SkillsModule::Get()).WugonForm) SkillsState::Of(SkillsModule::Get()).WugonForm->Refresh();
  });
  // Ends a moving picture still in flight when the battle does, so that the next battle does not
  // begin by drawing it.
  GameEvent<BattleEnded>::Subscribe(kBattleEndedMovingPic, [](const BattleEnded&) {
    SkillsState::Of(SkillsModule::Get()).MovingPic.reset();
  });
  GameEvent<GameLeaving>::Subscribe(kGameLeavingSkills, [](const GameLeaving&) { LeaveSkillsGame(); });
  // The study requests go out only from the study window; the practice
  // request reads the practice window and closes one a practice item opened.
  RequestHooks.StudyWindowOpen = [] { return StudyWugon != nullptr; };
  RequestHooks.PracticeWindow = [] {
    // Without a window the view is a default one; the leading true below is what tells the reader
    // that a window exists.
    if (!DrillWugon) return TPracticeWindowView{};
    return TPracticeWindowView{true, DrillWugon->OfflineFlag, DrillWugon->PracticeItemId};
  };
  RequestHooks.ClosePracticeWindow = [] { FreeManagedForm(DrillWugon); };
}

// ---- the game stage

void SkillsModule::MakeAdvancedSkills() {
  // MadeHighLevelSkill owns the object, while HighLevelSkill is the pointer the rest of the code
  // reads. If that pointer is already set, nothing is made and it is kept.
  SkillsState& s = *state_;
  if (!s.HighLevelSkill) {
    s.MadeHighLevelSkill.reset(new TPelk_HighLevelSkill());
    s.HighLevelSkill = s.MadeHighLevelSkill.get();
  }
}

void SkillsModule::FreeAdvancedSkills() {
  SkillsState& s = *state_;
  // The shared pointer is cleared before its object is freed, and only if it points at the object
  // owned here; one set from elsewhere survives this call.
  if (s.HighLevelSkill == s.MadeHighLevelSkill.get()) s.HighLevelSkill = nullptr;
  s.MadeHighLevelSkill.reset();
}

bool SkillsModule::HasAdvancedSkills() const { return state_->HighLevelSkill != nullptr; }

void SkillsModule::FurnaceTick() {
  if (state_->GoldStoveForm) state_->GoldStoveForm->Tick();
}

// ---- resuming after a reconnect

void SkillsModule::ResumePractice(uint32_t now, uint8_t mode) {
  // The work is marked even without advanced skills; only the start time and the mode depend on
  // them.
  TPelk_HighLevelSkill::MarkPracticeWork();
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) {
    skill->PracticeAt = now;
    skill->PracticeMode = mode;
  }
}

// The order matters: the furnace window must exist before its PendingItem can be set, and the
// portion is sent last, once run count, product and pending item are back in place.
void SkillsModule::ResumeRefining(int32_t runCount, uint32_t productId) {
  OpenGoldStoveForm();
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) {
    skill->CraftRunCount = runCount;
    skill->RefineProductId = productId;
  }
  if (state_->GoldStoveForm) state_->GoldStoveForm->PendingItem = productId;
  SendRefiningPortion();
}

// The value is an item number or a work skill's index, as isItem says. With isItem false, 7 sets
// WorkSkillIndex to 7 and clears PracticeItem; 300 does not fit the index's byte, so both fields
// keep what they had. Time, tier and mode are set in every case once the advanced skills exist.
void SkillsModule::ResumeTrainingPractice(uint32_t now, uint32_t value, bool isItem, uint8_t tier, uint8_t mode) {
  TPelk_HighLevelSkill::ShowPracticeCursor();
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill) return;
  skill->PracticeAt = now;
  if (isItem) {
    skill->PracticeItem = static_cast<uint16_t>(value);
  } else if (value <= 0xFF) {
    skill->WorkSkillIndex = static_cast<uint8_t>(value);
    skill->PracticeItem = 0;
  }
  skill->PracticeTier = tier;
  skill->PracticeMode = mode;
}

void SkillsModule::RequestWorkSkillPractice(Tqm_MsgSender& sender) const {
  if (const TPelk_HighLevelSkill* skill = state_->HighLevelSkill)
    SendWorkSkillPractice(sender, skill->WorkSkillIndex, skill->PracticeTier);
}

// ---- the porter and the owl

void SkillsModule::HirePorter(uint8_t kind) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->PorterKind = kind;
}

// Puts the item into the slot named, over whatever it held, which suits restoring a known load.
// LoadPorter looks for a free slot instead. A slot past the end is ignored.
void SkillsModule::GivePorterItem(size_t slot, uint16_t itemId, uint16_t word, uint8_t itemByte) {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (skill && slot < skill->PorterItems.size()) skill->PorterItems[slot] = {itemId, word, itemByte};
}

void SkillsModule::StartPorter(uint32_t now) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->PorterStartTime = now;
}

void SkillsModule::ChooseOwlErrand(uint8_t kind) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->OwlKind = kind;
}

// ---- the battle

void SkillsModule::CloseMadeArtWindow() {
  if (state_->MainWugon) state_->MainWugon->Close();
}

void SkillsModule::CloseArtsBoard() {
  if (state_->LightForm) state_->LightForm->Close();
}

// One picture exists at a time: a new one replaces the one still flying, unlike the map's trap and
// arrow, where the running picture wins.
void SkillsModule::StartBattleMovingPic(int32_t x, int32_t y) {
  StopBattleMovingPic();
  state_->MovingPic.reset(new TPelk_MovingPic(x, y));
}

void SkillsModule::StopBattleMovingPic() {
  state_->MovingPic.reset();
}

void SkillsModule::DrawBattleMovingPic(int32_t viewX, int32_t viewY, Tqm_MemSur& screen) const {
  if (state_->MovingPic) state_->MovingPic->Draw(viewX, viewY, screen);
}

// Answers 0 for a missing panel and for a category outside RowCounts, negative ones included.
// PanelSkill relies on this.
size_t SkillsModule::PanelSkillCount(int category) const {
  const Tqm_WugonForm* panel = state_->WugonForm.get();
  if (!panel || category < 0 || static_cast<size_t>(category) >= panel->RowCounts.size()) return 0;
  return panel->RowCounts[static_cast<size_t>(category)];
}

uint16_t SkillsModule::PanelSkill(int category, size_t slot) const {
  // With no panel or an unknown category the count is 0, so every slot is refused here and the
  // lines below never meet a null panel. A count of 3 lets slots 0 to 2 through.
  if (slot >= PanelSkillCount(category)) return 0;
  return SkillsState::Of(SkillsModule::Get()).WugonForm->Rows[static_cast<size_t>(category)][slot];
}

// ---- the logistics centre and the bank vault

void SkillsModule::SetPutAmount(int32_t amount) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->PutAmount = amount;
}

std::optional<SkillsModule::PutRowLeft> SkillsModule::TakePutFromRow(int32_t row) {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  // Rows count from 1, so row 1 is PutList[0], and the last valid row equals the list's size.
  if (!skill || row < 1 || row > static_cast<int32_t>(skill->PutList.size())) return std::nullopt;
  LogisticsItem& item = skill->PutList[static_cast<size_t>(row - 1)];
  // The subtraction is signed so that an overdraw can be seen before the result goes back into 16
  // bits. With 10 held, a PutAmount of 4 leaves 6; a PutAmount of 15 gives -5, which is stored as
  // 0. The emptied entry stays in the list, which keeps PutList and PutNames in step.
  const int32_t left = item.Count - skill->PutAmount;
  item.Count = static_cast<uint16_t>(left < 0 ? 0 : left);
  return PutRowLeft{skill->PutNames[static_cast<size_t>(row - 1)], item.Count};
}

void SkillsModule::ClearVaultPutList() {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->ClearVaultPutList();
}

void SkillsModule::AddVaultPutItem(const LogisticsItem& item, const std::string& name) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->AddVaultPutItem(item, name);
}

// Item and name are paired by index, so the two lists must keep the same order and length. Entries
// whose count has dropped to 0 are passed along too. The callback must not change the lists while
// the loop runs.
void SkillsModule::ForEachPutItem(const std::function<void(const LogisticsItem&, const std::string&)>& each) const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill) return;
  for (size_t i = 0; i < skill->PutList.size(); ++i) each(skill->PutList[i], skill->PutNames[i]);
}

void SkillsModule::ClearGrantors() {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->ClearGrantors();
}

void SkillsModule::AddGrantor(const std::string& name) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->AddGrantor(name);
}

// Names count from 1: with three grantors, 3 gives the last one, while 0 and 4 give an empty
// string.
std::string SkillsModule::GrantorName(int32_t n) const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill || n < 1 || n > static_cast<int32_t>(skill->GrantorNames.size())) return {};
  return skill->GrantorNames[static_cast<size_t>(n - 1)];
}

void SkillsModule::ClearOtherLogistics() {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->ClearOtherLogistics();
}

void SkillsModule::SetOtherLogisticsOwner(int32_t owner) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->OtherOwnerId = owner;
}

void SkillsModule::AddOtherLogisticsItem(const LogisticsItem& item) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->AddOtherLogisticsItem(item);
}

int32_t SkillsModule::OtherLogisticsOwner() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill ? skill->OtherOwnerId : 0;
}

// Replaces all five names at once and returns the granting mode in force, so the caller can act on
// it without a second question. No value means that nothing was kept.
std::optional<uint8_t> SkillsModule::KeepGrantedNames(const std::array<std::string, 5>& names) {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill) return std::nullopt;
  skill->GrantedNames = names;
  return skill->ExpressAuthMode;
}

bool SkillsModule::AnswerGrantingQuestion(uint8_t mode, bool ok, const std::string& name) {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill) return false;
  // Mode 1 grants and every other value withdraws. The result is that of the step chosen; false
  // also stands for missing advanced skills.
  return mode == 1 ? skill->AuthoriseByName(ok, name) : skill->WithdrawByName(ok, name);
}

uint8_t SkillsModule::GrantingMode() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill ? skill->ExpressAuthMode : 0;
}

// Empty places are skipped, so the result may hold fewer than five names and a name's position in
// it need not be its place in the stored array.
std::vector<std::string> SkillsModule::GrantedNames() const {
  std::vector<std::string> out;
  if (const TPelk_HighLevelSkill* skill = state_->HighLevelSkill)
    for (const std::string& name : skill->GrantedNames)
      if (!name.empty()) out.push_back(name);
  return out;
}

// ---- the timed effects of items

bool SkillsModule::IsTimedEffectRunning(int slot) const {
  // A Start of 0 means not running. The slot indexes TimedPills directly, so it has to be within
  // that array; the same holds for the two methods below.
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill && skill->TimedPills[static_cast<size_t>(slot)].Start != 0;
}

// Records which item belongs to the slot but leaves Start alone: an idle effect stays idle and a
// running one keeps its time. StartTimedEffect is the one that writes all four values.
void SkillsModule::NoteTimedEffectItem(int slot, uint16_t id, uint16_t word, uint8_t flag) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) {
    TPelk_HighLevelSkill::TimedPill& p = skill->TimedPills[static_cast<size_t>(slot)];
    p.Value1 = id;
    p.Value2 = word;
    p.Flag = flag;
  }
}

void SkillsModule::StartTimedEffect(int slot, uint16_t id, uint16_t word, uint8_t flag, uint32_t now) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill)
    skill->TimedPills[static_cast<size_t>(slot)] = {id, word, flag, now};
}

void SkillsModule::ServerTimedPill(uint8_t number, bool start, uint32_t now) {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill) return;
  auto& pills = skill->TimedPills;
  // Pills are numbered from 1, so number 3 is index 2. The number must be at least 1, as 0 has no
  // place in the array.
  const size_t i = number - 1u;
  if (start) {
    // Numbers 2 to 5 exclude one another: starting 3 first clears the Start of indexes 1 to 4,
    // then sets index 2. The clearing has to come first because its loop covers the pill's own
    // index. Number 1, or one above 5, leaves the others running.
    if (number >= 2 && number <= 5)
      for (size_t heart = 1; heart <= 4; ++heart) pills[heart].Start = 0;
    pills[i].Start = now;
  } else {
    // Stopping wipes the item's values along with the time, whereas a pill pushed out by another
    // above loses only its time.
    pills[i] = TPelk_HighLevelSkill::TimedPill{};
  }
}

void SkillsModule::ClearTimedEffects() {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->TimedPills = {};
}

// The count is indexed by n itself, not n - 1, so 1 to 3 read elements 1 to 3. Any other n gives
// 0.
int SkillsModule::EatenItemCount(int n) const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill && n >= 1 && n <= 3 ? skill->EatenCount[static_cast<size_t>(n)] : 0;
}

// Pills count from 1 and their start times from 0, so pill 1 is read at index 0.
bool SkillsModule::IsGuardPillRunning(int pill) const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill && skill->DefencePillStart[static_cast<size_t>(pill - 1)] != 0;
}

void SkillsModule::ServerGuardPill(int pill, bool start, uint32_t now, int32_t bonus) {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill) return;
  const size_t i = static_cast<size_t>(pill - 1);
  skill->DefencePillStart[i] = start ? now : 0;
  // The sun, moon and star pills change the defences the character sheet
  // shows at once; the ice pill works through its start time alone.
  if (i < 3) skill->ElementValues[i * 2 + 1] += start ? bonus : -bonus;
}

bool SkillsModule::IsProficiencyBoosted() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill && skill->ProficiencyBoost != 0;
}

void SkillsModule::BoostProficiency(uint8_t kind) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->ProficiencyBoost = kind;
}

void SkillsModule::SetBreadEffect(bool on) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->BreadEffect = on ? 1 : 0;
}

void SkillsModule::SetWaterEffect(bool on) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->WaterEffect = on ? 1 : 0;
}

void SkillsModule::SetStudyPillExpiry(double expiry) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->StudyPillExpiry = expiry;
}

// ---- item work and practice

void SkillsModule::SetItemWork(uint8_t state) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->SetState(state);
}

// The start time is noted before the item is handed over, for either kind; advanced only decides
// whether it is used as a practice book or as a work practice item.
void SkillsModule::StartItemPractice(uint16_t itemId, bool advanced, uint32_t now) {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill) return;
  skill->PracticeAt = now;
  if (advanced)
    skill->UsePracticeBook(itemId);
  else
    skill->UseWorkPracticeItem(itemId);
}

// ---- the own-art creation

void SkillsModule::CloseArtCreation() {
  // The two windows close before the light builder is freed. The preview comes last and is closed
  // if either of its two parts, the edited light or the demo, is there.
  SkillsState& s = *state_;
  if (s.MainWugon) s.MainWugon->Close();
  if (s.LightForm) s.LightForm->Close();
  s.BuildLight.reset();
  if (s.EditLight || s.KFDemo) ClosePreview();
}

void SkillsModule::ArtChallengeWon() {
  if (state_->MainWugon) state_->MainWugon->ChallengeWon();
}

void SkillsModule::DropArtPartner() { state_->MadeArtPartnerId = 0; }

void SkillsModule::ShowArtPartnerChoice(std::string_view payload) {
  if (state_->MainWugon) state_->MainWugon->SetPartnerChoice(payload);
}

// ---- the advanced skills' training and work tools

void SkillsModule::StopTraining() {
  // A PracticeAt of 0 is what IsPracticing and TrainingWaits read as no work. PracticeTier is left
  // as it was, so IsAdvancedTraining does not change through this call.
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) {
    skill->PracticeAt = 0;
    skill->PracticeMode = 0;
  }
}

bool SkillsModule::IsAdvancedTraining() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill && skill->PracticeTier != 0;
}

bool SkillsModule::TrainingWaits() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  // Work counts as waiting in modes 0 and 2 alone. With a start time set and mode 1, IsPracticing
  // says true while this says false, so the two must not be swapped for each other.
  return skill && skill->PracticeAt != 0 && (skill->PracticeMode == 0 || skill->PracticeMode == 2);
}

// Name and start time belong together, and TimedToolAtWork judges by the time alone; a now of 0
// would read as no tool at work.
void SkillsModule::UseWorkTool(const std::string& name, uint32_t now) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) {
    skill->ToolName = name;
    skill->ToolStartTime = now;
  }
}

void SkillsModule::PutWorkToolAway() {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) {
    skill->ToolName.clear();
    skill->ToolStartTime = 0;
  }
}

void SkillsModule::DismissFurnaceServant() {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->ServantCrafting = 0;
}

// ---- the wishing lights

void SkillsModule::StoreWish(uint8_t number, const std::string& name, const std::string& text, bool own) {
  TPelk_WhishLightHandler* handler = state_->WhishLightHandler.get();
  if (!handler) return;
  // Wishes are numbered from 1, so number must be at least 1 and no higher than the handler has
  // places.
  TPelk_WhishLightHandler::Wish& wish = handler->Wishes[number - 1];
  wish.Name = name;
  wish.Text = text;
  wish.Shown = 1;
  // The mark is only ever set here: storing somebody else's wish afterwards does not take it away.
  if (own) handler->OwnWish = 1;
}

// An editor already open is used again. It becomes visible even without a menu handler, which is
// needed only for putting the input on the text field and making the window modal.
void SkillsModule::OpenWishEditor(uint8_t mode) {
  SkillsState& s = *state_;
  if (s.WhishLightHandler) s.WhishLightHandler->Mode = mode;
  TPelk_EditWishMsg& editor = EnsureManagedForm(s.EditWishMsg);
  editor.Visible = true;
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(editor.Memo);
  qm_MenuHandler->SetModal(true, &editor);
}

void SkillsModule::LightWishes(uint8_t mode) {
  SkillsState& s = *state_;
  // Mode 1 keeps the lights already there; any other mode clears them and starts with a fresh
  // handler. Either way a handler exists afterwards, as StoreWish needs.
  if (mode != 1 && s.WhishLightHandler) {
    s.WhishLightHandler->Clear();
    s.WhishLightHandler.reset();
  }
  if (!s.WhishLightHandler) s.WhishLightHandler.reset(new TPelk_WhishLightHandler());
}

// ---- the scene's self-made art screens

void SkillsModule::StepLightBuilder() {
  if (state_->BuildLight) state_->BuildLight->Tick(qm_NowTime);
}

void SkillsModule::DrawLightBuilder(Tqm_MemSur& dest) {
  if (state_->BuildLight) state_->BuildLight->Render(dest);
}

// The light is drawn before it is advanced, so the frame shows the step reached so far and the
// first step is seen as well.
void SkillsModule::DrawLightPreview(Tqm_MemSur& dest) {
  if (!state_->EditLight) return;
  state_->EditLight->Render(dest);
  state_->EditLight->Update();
}

int SkillsModule::MadeArtWeaponClass() const { return int{state_->MadeArtTier}; }

bool SkillsModule::EncountersDirectly() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill && skill->DirectEncounter != 0;
}

// ---- the porter of the composing

bool SkillsModule::ServantHired() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill && skill->ServantCrafting != 0;
}

void SkillsModule::SetServantHired(bool hired) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->ServantCrafting = hired ? 1 : 0;
}

bool SkillsModule::PorterCarries() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill && skill->PorterKind != 0;
}

// Ends the hire but keeps PorterItems; DismissPorter below empties them too. Both return true only
// if a porter was there, which lets the caller tell the server just once.
bool SkillsModule::DropPorter() {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill || skill->PorterKind == 0) return false;
  skill->PorterKind = 0;
  skill->PorterStartTime = 0;
  return true;
}

bool SkillsModule::DismissPorter() {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill || skill->PorterKind == 0) return false;
  skill->PorterKind = 0;
  skill->PorterStartTime = 0;
  skill->PorterItems = {};
  return true;
}

// The result says whether a furnace is open, not whether anything was interrupted. The window
// itself stays; only its pending item is cleared, in both cases.
bool SkillsModule::BreakOffComposing(bool interrupted, Tqm_MsgSender* sender) {
  SkillsState& s = *state_;
  if (!s.GoldStoveForm) return false;
  if (interrupted) {
    // A hired porter is let go: it neither carries on nor stores anything.
    if (DropPorter() && sender) SendCancelPorter(*sender);
    if (sender) SendCombineInterrupted(*sender);
    AddNote("合成中断", 0);
  }
  s.GoldStoveForm->PendingItem = 0;
  return true;
}

// ---- hiring the porter

uint8_t SkillsModule::PorterDestination() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill ? skill->PorterKind : 0;
}

// Full means every place holds an item number other than 0; a single empty place makes it false.
bool SkillsModule::PorterLoadFull() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill && std::all_of(skill->PorterItems.begin(), skill->PorterItems.end(),
                              [](const TPelk_HighLevelSkill::PorterItem& p) { return p.ItemId != 0; });
}

bool SkillsModule::PorterHasItems() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  // LoadPorter fills the places from the front, so the first one is enough to tell whether
  // anything is carried.
  return skill && skill->PorterItems[0].ItemId != 0;
}

void SkillsModule::LoadPorter(uint16_t itemId, uint16_t word, uint8_t itemByte, uint32_t now) {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill) return;
  skill->PorterStartTime = now;
  // The item takes the first free place: with item numbers 5, 0, 0 it becomes the second entry,
  // and the break keeps it from filling the third as well. When no place is free the item is not
  // stored, though the start time above has been renewed.
  for (TPelk_HighLevelSkill::PorterItem& p : skill->PorterItems) {
    if (p.ItemId != 0) continue;
    p = {itemId, word, itemByte};
    break;
  }
}

// Unlike DropPorter and DismissPorter, this does not ask whether a porter is hired; dropItems
// decides if the load goes with him.
void SkillsModule::EndPorterHire(bool dropItems) {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill) return;
  skill->PorterStartTime = 0;
  skill->PorterKind = 0;
  if (dropItems) skill->PorterItems = {};
}

// ---- the bag's and the quick-use bar's tools

void SkillsModule::PickToolTarget() {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->ToolTargetPicked();
}

void SkillsModule::ChooseProspectResource(uint8_t skillKind, uint8_t series) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->ChooseProspectResource(skillKind, series);
}

void SkillsModule::ChooseRestoreItem(uint16_t id, uint16_t word, uint8_t itemByte) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->ChooseRestoreItem(id, word, itemByte);
}

std::optional<TPelk_HighLevelSkill::RestoreEntry> SkillsModule::PickRestoreRow(int32_t row) {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  // Rows count from 1. A row outside the list leaves the earlier RestoreChoice standing; a valid
  // one, say 3, stores 2 and returns a copy of that entry.
  if (!skill || row < 1 || static_cast<size_t>(row) > skill->RestoreList.size()) return std::nullopt;
  skill->RestoreChoice = row - 1;
  return skill->RestoreList[static_cast<size_t>(row - 1)];
}

bool SkillsModule::ChooseBookKind(int32_t kind) {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill) return false;
  // The values belong to the kind chosen before, so they are zeroed with every choice, even when
  // the same kind is chosen again.
  skill->BookValues.fill(0);
  skill->BookKind = static_cast<uint8_t>(kind);
  return true;
}

void SkillsModule::ClearBookValues() {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->BookValues.fill(0);
}

// The position counts from 0 here, while BookValue takes a row from 1: what is stored at 0 is read
// back as row 1. It must be below kBookRows.
void SkillsModule::SetBookValue(size_t at, uint16_t value) {
  if (TPelk_HighLevelSkill* skill = SkillsState::Of(SkillsModule::Get()).HighLevelSkill) skill->BookValues[at] = value;
}

uint16_t SkillsModule::BookValue(int32_t row) const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill || row < 1 || static_cast<size_t>(row) > TPelk_HighLevelSkill::kBookRows) return 0;
  return skill->BookValues[static_cast<size_t>(row - 1)];
}

uint8_t SkillsModule::BookKind() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill ? skill->BookKind : 0;
}

std::optional<std::string> SkillsModule::TimedToolAtWork() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  // The start time decides, not the name, so a tool with an empty name is still told apart from no
  // tool.
  if (!skill || skill->ToolStartTime == 0) return std::nullopt;
  return skill->ToolName;
}

// False means one thing only: the entry's effect is still running and was left untouched. Without
// advanced skills the answer is true although nothing is stored.
bool SkillsModule::StartScrollEffect(size_t entry, uint16_t id, uint16_t word, uint8_t itemByte, uint32_t now) {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (skill && skill->TimedPills[entry].Start != 0) return false;
  if (skill) skill->TimedPills[entry] = {id, word, itemByte, now};
  return true;
}

void SkillsModule::StopAutoWorkAction() {
  if (TrainingWaits()) StopTraining();
}

void SkillsModule::DrawElementPanel(int32_t x, int32_t y, uint8_t layout, uint8_t bagShown) const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill) return;
  // While a battle runs, the own fighter's complete formation is the stance
  // whose code and level raise the values shown.
  TPelk_HighLevelSkill::ElementStance stance;
  if (QoFight) {
    const Human& own = QoFight->Players[0];
    stance = {own.FormationComplete, own.FormationId, own.FormationExtra};
  }
  skill->DrawElementPanel(x, y, layout, bagShown, stance);
}

// Takes the same two steps as the role's EquipmentChanged hook. The removing value reaches only
// the element sum; the ice sum is taken without it.
void SkillsModule::SumEquipmentValues(uint8_t removing) {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill) return;
  skill->SumEquipElementValues(removing);
  skill->SumEquipIceValues();
}

// ---- the map objects

bool SkillsModule::HasOwnMapObject(uint32_t ownNumber, uint8_t kind) const {
  // The search answers -1 when no object with this number and kind exists.
  const TDrel_ItemNpcManager* manager = state_->ItemNpcManager.get();
  return manager && manager->FindItemNpc(ownNumber, kind) != -1;
}

bool SkillsModule::MapObjectBlocks(int32_t x, int32_t y, uint8_t kind) const {
  const TDrel_ItemNpcManager* manager = state_->ItemNpcManager.get();
  return manager && manager->ItemNpcBlocks(x, y, kind);
}

// ---- small steps of other features

void SkillsModule::RefreshSkillPanel() {
  if (state_->WugonForm) state_->WugonForm->Refresh();
}

void SkillsModule::SetExpressAuthorisation(uint8_t mode) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->ExpressAuthMode = mode;
}

bool SkillsModule::IsTrapPictureRunning() const { return state_->MovinGjiguan != nullptr; }

// A trap already running is kept and the new request ignored; IsTrapPictureRunning tells a caller
// beforehand. The arrow below follows the same rule.
void SkillsModule::StartTrapPicture(uint8_t kind, int32_t x, int32_t y, uint16_t npcId) {
  if (!state_->MovinGjiguan) state_->MovinGjiguan.reset(new TPelk_MovinGjiguan(kind, x, y, npcId));
}

void SkillsModule::StartArrowPicture(int32_t originX, int32_t originY) {
  if (!state_->MovingArrow) state_->MovingArrow.reset(new TPelk_MovingArrow(originX, originY));
}

void SkillsModule::PlaceStallObject(uint32_t owner, uint16_t x, uint16_t y, uint8_t style, uint16_t colour,
                                    const std::array<std::string, 5>& sentences, uint8_t count,
                                    const std::string& ownerName, uint32_t now) {
  // The manager is dropped at every map change, so the first object placed on a map has to make it
  // again.
  if (!SkillsState::Of(SkillsModule::Get()).ItemNpcManager) SkillsState::Of(SkillsModule::Get()).ItemNpcManager.reset(new TDrel_ItemNpcManager());
  TDrel_ItemNpcManager& objects = *SkillsState::Of(SkillsModule::Get()).ItemNpcManager;
  // The sign is filled completely before the stall is added, so the stall never enters beside the
  // text of an earlier one.
  objects.Sign.Lines = sentences;
  objects.Sign.LineCount = count;
  objects.Sign.At = now;
  objects.Sign.Colour = colour;
  objects.Sign.OwnerName = ownerName;
  objects.AddStallNpc(owner, x, y, style, true);
}

// Places a stall of style 0 and leaves the manager's Sign untouched, unlike PlaceStallObject.
void SkillsModule::PlaceCharacterStallObject(uint32_t owner, uint16_t x, uint16_t y) {
  if (!state_->ItemNpcManager) state_->ItemNpcManager.reset(new TDrel_ItemNpcManager());
  // A repeated list moves the stall rather than standing a second one.
  state_->ItemNpcManager->RemoveItemNpc(owner, TDrel_ItemNpc::kStall);
  state_->ItemNpcManager->AddStallNpc(owner, x, y, 0, false);
}

void SkillsModule::RemoveMapObject(uint32_t id, uint8_t kind) {
  if (state_->ItemNpcManager) state_->ItemNpcManager->RemoveItemNpc(id, kind);
}

// True means only that there was a manager to ask; it does not say that the owner had a stall.
bool SkillsModule::RemoveStall(uint32_t owner) {
  if (!state_->ItemNpcManager) return false;
  state_->ItemNpcManager->RemoveStall(owner);
  return true;
}

bool SkillsModule::StallGoodsPlace(uint8_t style, size_t k, int32_t x, int32_t y, uint16_t& gx, uint16_t& gy) const {
  // The leading colons pick the free function of the same name. Without them the method would call
  // itself without end; the window openers further down need them for the same reason.
  return ::StallGoodsPlace(style, k, x, y, gx, gy);
}

bool SkillsModule::ResourceCellBlocked(int32_t column, int32_t row) const {
  const TDrel_ItemNpcManager* manager = state_->ItemNpcManager.get();
  return manager && manager->ResourceCellBlocked(column, row);
}

bool SkillsModule::KeepsPlacedGroundItems() const {
  const TDrel_ItemNpcManager* manager = state_->ItemNpcManager.get();
  return manager && manager->KeepPlacedItems != 0;
}

bool SkillsModule::HasFurnace() const { return state_->GoldStoveForm != nullptr; }

void SkillsModule::ShowFurnace() {
  if (state_->GoldStoveForm) state_->GoldStoveForm->SetVisible(true);
}

void SkillsModule::SetDefenceLevels(std::string_view pairs) {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->SetDefenceLevels(pairs);
}

void SkillsModule::OwnStrongBox() {
  if (TPelk_HighLevelSkill* skill = state_->HighLevelSkill) skill->StrongBoxOwned = 1;
}

bool SkillsModule::OwnsStrongBox() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill && skill->StrongBoxOwned;
}

// Subtracts, so a negative amount raises the bonus. The tool indexes ToolBonus directly and must
// be within it.
void SkillsModule::LowerToolBonus(size_t tool, int32_t by) {
  if (TPelk_HighLevelSkill* skill = SkillsState::Of(SkillsModule::Get()).HighLevelSkill) skill->ToolBonus[tool] -= by;
}

// An item's place in the table is its index in ToolBonus. Item 58397 is at 1, so moving it by 5
// calls LowerToolBonus(1, -5), which adds 5. Items not in the table change nothing.
void SkillsModule::MoveToolBonusOf(uint16_t itemId, int32_t by) {
  static constexpr std::array<uint16_t, 4> kBonusToolItems{58396, 58397, 58398, 37147};
  const auto tool = std::find(kBonusToolItems.begin(), kBonusToolItems.end(), itemId);
  if (tool != kBonusToolItems.end()) LowerToolBonus(static_cast<size_t>(tool - kBonusToolItems.begin()), -by);
}

bool SkillsModule::PorterBringsSupplies() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill && skill->PorterSupplies();
}

void SkillsModule::RestockWorkSupplies(uint8_t state, WorkSupplyCheck check, Tqm_MsgSender* sender) const {
  Tqm_Role* role = qm_Role1;
  // Only states 3 to 5 go on, which also keeps the index into the three-row tool table below in
  // range. The porter must be one who brings supplies.
  if (state < 3 || state > 5 || !PorterBringsSupplies() || !role) return;
  constexpr uint16_t kSupply = 28007;
  // The supply is looked after only once the shortcut bar has run out of it. If the comparison
  // finds stock, that is put on the bar; otherwise the porter is asked for kind 4, provided there
  // is a sender.
  if (check != WorkSupplyCheck::Tool && role->CountShortcutItems(kSupply) == 0) {
    if (role->CompareItemCount(kSupply, 0, 2)) {
      PutItemsOnShortcutBar(kSupply, 400);
    } else if (sender) {
      SendWorkSupplyRequest(*sender, 4);
    }
  }
  if (check == WorkSupplyCheck::Supply) return;
  // The tool of each posture and the kind of the porter's delivery.
  static constexpr struct {
    uint16_t tool;
    uint8_t kind;
  } kPostureTools[] = {{45010, 2}, {45001, 3}, {45007, 1}};
  // State 3 reads the first row and state 5 the last: state 4 gives tool 45001, asked for as kind
  // 3.
  const auto& t = kPostureTools[state - 3];
  if (role->CompareItemCount(t.tool, 1, 2) && sender) SendWorkSupplyRequest(*sender, t.kind);
}

bool SkillsModule::WorkToolBroke(uint16_t toolId) {
  TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill && skill->ToolBroken(toolId);
}

bool SkillsModule::IsArtRecordsOpen() const { return state_->RecordWugon != nullptr; }

void SkillsModule::CloseFurnace() {
  // Leaving early matters for the cursor: it goes back to 0 only when a furnace was really closed,
  // so a call without one, as on entering the stall street, does not disturb it.
  if (!state_->GoldStoveForm) return;
  FreeManagedForm(state_->GoldStoveForm);
  if (qm_Cursor) {
    qm_Cursor->ChangeCursor(0);
    qm_Cursor->SetCustomActive(false);
  }
}

// ---- the side column's martial-skill panel

void SkillsModule::MakeSkillPanel() {
  if (!state_->WugonForm) state_->WugonForm.reset(new Tqm_WugonForm());
}

// Hands over the panel MakeSkillPanel made, so that one has to be called first. The state keeps
// the ownership, and FreeSkillPanel ends the panel.
void SkillsModule::AddSkillPanel(Tqm_MenuHandler& handler) { handler.AddForm(state_->WugonForm.get()); }

void SkillsModule::FreeSkillPanel() { FreeManagedForm(state_->WugonForm); }

void SkillsModule::ShowSkillPanel() {
  Tqm_WugonForm* panel = state_->WugonForm.get();
  if (!panel) return;
  // The panel becomes the active window before it is shown, and its rows are refreshed last.
  // Without a menu handler it is still shown and refreshed.
  if (qm_MenuHandler) qm_MenuHandler->SetActive(panel);
  panel->SetVisible(true);
  panel->Refresh();
}

void SkillsModule::HideSkillPanel() {
  if (state_->WugonForm) state_->WugonForm->SetVisible(false);
}

bool SkillsModule::IsPracticing() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  return skill && skill->PracticeAt != 0;
}

// ---- the skill windows other steps open

bool SkillsModule::IsPracticeShown() const { return DrillWugon && DrillWugon->Visible; }

void SkillsModule::OpenPracticeForItem(uint16_t itemId) {
  // A window already open is used again: it gets the new item number and its list is filled anew.
  TDrel_DrillWugon& window = EnsureManagedForm(DrillWugon);
  window.PracticeItemId = itemId;
  window.FillSkillList();
}

void SkillsModule::OpenLogoutStudy() { ::OpenLogoutStudy(); }

void SkillsModule::OpenBattleOptionsConfirm() { ::OpenBattleOptionsConfirm(); }

void SkillsModule::OpenExchangePoint() { ::OpenExchangePoint(); }

void SkillsModule::OpenFurnaceExplanation() { ::OpenExplainForm(); }

void SkillsModule::OpenPointAllocation(uint8_t kind) { ::OpenPointAllocation(kind); }

void SkillsModule::OpenSkillDeletion() { ::OpenDelSkillForm(); }

// ---- the logistics lists as the storage lists show them

std::optional<SkillsModule::LogisticsRow> SkillsModule::LogisticsRowOf(bool otherList, int32_t row) const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill) return std::nullopt;
  const std::vector<LogisticsItem>& items = otherList ? skill->OtherList : skill->PutList;
  int32_t seen = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    // Only entries with something left count as rows, from 1. With counts 5, 0, 3, row 2 is the
    // third entry. The zero test has to stand first, because it keeps ++seen from counting an
    // empty entry.
    if (items[i].Count == 0 || ++seen != row) continue;
    LogisticsRow out{items[i], std::nullopt};
    // Names are known for the own list alone; a row of the other list comes back without one.
    if (!otherList && i < skill->PutNames.size()) out.Name = skill->PutNames[i];
    return out;
  }
  return std::nullopt;
}

// ---- the point window's caps

bool SkillsModule::IsSkillPointWindowOpen() const { return state_->ZorDrillWugon != nullptr; }

void SkillsModule::SetSkillPointCaps(const std::vector<SkillCap>& caps) {
  // Caps that arrive while the point window is closed are dropped, not kept for its next opening.
  if (!state_->ZorDrillWugon) return;
  std::vector<Tzor_DrillWugon::CapEntry> entries;
  for (const SkillCap& c : caps) {
    Tzor_DrillWugon::CapEntry& e = entries.emplace_back();
    e.SkillId = c.SkillId;
    e.LevelCap = c.LevelCap;
    e.ProficiencyCap = c.ProficiencyCap;
  }
  state_->ZorDrillWugon->SetCaps(entries);
}

// ---- the master's information window

void SkillsModule::ShowMasterInfo(bool offer, int32_t masterId, const std::string& masterName, bool traitsPresent,
                                  const std::array<int16_t, 10>& traits) {
  SkillsState& s = SkillsState::Of(SkillsModule::Get());
  // The offer flag matters only when the window is made; one already open keeps the form it was
  // made with and gets just the new master's number and name.
  if (!s.WuGonTrainInfo) {
    s.WuGonTrainInfo.reset(new TPelk_WuGonTrainInfo(offer));
    if (qm_MenuHandler) qm_MenuHandler->AddForm(s.WuGonTrainInfo.get());
  }
  TPelk_WuGonTrainInfo& window = *s.WuGonTrainInfo;
  window.OfferMasterId = masterId;
  window.OfferMasterName = masterName;
  // Without traits in the message, those shown from an earlier one remain.
  if (!traitsPresent) return;
  window.FeaturesPresent = true;
  window.Features = traits;
}

void SkillsModule::FillMasterInfo(const std::string& introduction, int32_t masterId) {
  if (state_->WuGonTrainInfo) state_->WuGonTrainInfo->Fill(introduction, masterId);
}

// Sets the traits of an open window and never makes one; false tells the caller that there was
// none.
bool SkillsModule::SetMasterInfoTraits(const std::array<int16_t, 10>& traits) {
  TPelk_WuGonTrainInfo* window = state_->WuGonTrainInfo.get();
  if (!window) return false;
  window->FeaturesPresent = true;
  window->Features = traits;
  return true;
}

// ---- what a reconnect takes along

std::optional<SkillsModule::WorkInHand> SkillsModule::WorkToResume() const {
  const TPelk_HighLevelSkill* skill = state_->HighLevelSkill;
  if (!skill) return std::nullopt;
  const TPelk_GoldStoveForm* stove = state_->GoldStoveForm.get();
  WorkInHand w;
  w.ClickedTargetId = skill->ClickedTargetId;
  w.PracticeAt = skill->PracticeAt;
  w.PracticeMode = skill->PracticeMode;
  w.PracticeItem = skill->PracticeItem;
  w.WorkSkillIndex = skill->WorkSkillIndex;
  w.PracticeTier = skill->PracticeTier;
  w.CraftRunCount = skill->CraftRunCount;
  // The advanced skills' own product comes first. If it is 0, the open furnace's pending item
  // stands in, and without a furnace the result is 0. ResumeRefining puts the number back into
  // both places.
  w.RefineProduct = skill->RefineProductId != 0 ? skill->RefineProductId : (stove ? stove->PendingItem : 0);
  w.PorterKind = skill->PorterKind;
  w.PorterItems = skill->PorterItems;
  w.ServantCrafting = skill->ServantCrafting;
  w.OwlKind = skill->OwlKind;
  return w;
}

// ---- the teaching lists of the running game

bool SkillsModule::KnowsSpecialLevelAbove31(uint16_t id) const {
  return state_->KFTeachLists.HasSpecialLevelAbove31(id);
}

// The place k is used in one of two separate lists, so the same k may hold a teachable entry and a
// study entry side by side.
void SkillsModule::KeepTeachEntry(int k, const Wex_TeachLists::SkillEntry& entry, bool teachable) {
  Wex_TeachLists& lists = state_->KFTeachLists;
  if (teachable) lists.SetTeachable(k, entry);
  else lists.SetStudy(k, entry);
}

void SkillsModule::CountTeachList(int n) { state_->KFTeachLists.ListCount = static_cast<uint8_t>(n); }

void SkillsModule::TeachListArrived() { state_->KFTeachLists.ListArrived = 1; }

void SkillsModule::KeepTeachRules(const std::string& text) {
  // Longer text is cut at kRulesMax and shorter text kept whole. Rules alone also count as the
  // list's arrival.
  state_->KFTeachLists.RulesText = text.substr(0, Wex_TeachLists::kRulesMax);
  state_->KFTeachLists.ListArrived = 1;
}

std::vector<Wex_TeachLists::SkillEntry> SkillsModule::StudyEntries(int k) const {
  std::vector<Wex_TeachLists::SkillEntry> out;
  const Wex_TeachLists& lists = state_->KFTeachLists;
  // Three things end the list: k entries read, the array's size, or the first entry with skill
  // number 0. Entries behind such a gap are not returned.
  for (int i = 0; i < k && i < Wex_TeachLists::kListSize; ++i) {
    const Wex_TeachLists::SkillEntry& e = lists.Study[static_cast<size_t>(i)];
    if (e.SkillId == 0) break;
    out.push_back(e);
  }
  return out;
}

int SkillsModule::ClaimTeachConditions(uint16_t skillId) {
  auto& rows = state_->KFTeachLists.Conditions;
  for (size_t i = 0; i < rows.size(); ++i) {
    // A skill number of 0 marks a free record. The index returned is the one SetTeachCondition
    // expects; -1 means all are taken.
    if (rows[i].SkillId != 0) continue;
    rows[i].SkillId = skillId;
    return static_cast<int>(i);
  }
  return -1;
}

void SkillsModule::SetTeachCondition(int record, uint8_t index, uint32_t value) {
  auto& rows = state_->KFTeachLists.Conditions;
  // A record of -1 from a full table is turned away here, so the caller may pass
  // ClaimTeachConditions' result on without testing it.
  if (record < 0 || static_cast<size_t>(record) >= rows.size() || index >= Wex_TeachLists::kConditionValues) return;
  rows[static_cast<size_t>(record)].Values[index] = value;
}

size_t SkillsModule::SpecialLevelPlaces() const { return state_->KFTeachLists.SpecialLevels.size(); }

// The place must be below SpecialLevelPlaces(), which callers can use as the bound of their loop.
void SkillsModule::SetSpecialLevel(size_t k, uint16_t id, uint8_t level) {
  SkillsState::Of(SkillsModule::Get()).KFTeachLists.SpecialLevels[k] = {id, level};
}

void SkillsModule::GreetMasterNearBy() { GreetMasterWhenNear(); }

void SkillsModule::WireItemNpcs() {
  InstallItemNpcHooks();
  InstallItemNpcFrameHooks();
}

void SkillsModule::WireStudyWindow() {
  TSceneHooks& h = SceneHooks;
  h.StudyWindowOpen = [] { return StudyWugon != nullptr; };
  // The line's price goes into the record field that OpenStudyWithMaster fills with an entry's
  // level, so that field's meaning depends on who opened the window.
  h.MasterOffersStudy = [](uint16_t npcId, const std::string& master, const std::vector<TSceneHooks::StudyLine>& lines) {
    std::vector<PracticeSkillRecord> offered;
    for (const TSceneHooks::StudyLine& line : lines)
      offered.push_back({static_cast<uint16_t>(line.SkillId), line.Price, 0, line.Name});
    ::OpenStudyWindow(0, npcId, master, offered, false);
  };
  h.NpcStudyLines = [](TObject* source) {
    std::vector<TSceneHooks::StudyLine> lines;
    // Only an NPC has a teaching list; any other object, or none, gives an empty one.
    if (const auto* npc = dynamic_cast<const Tqm_NPC*>(source))
      for (const PracticeSkillRecord& r : NpcTeachingList(static_cast<uint16_t>(npc->Number)))
        lines.push_back({r.Name, r.Id, static_cast<uint16_t>(r.Level)});
    return lines;
  };
  // Under a mini game that took the cursor from a running practice, the
  // window clicks its row again (its own 5000 ms guard paces the requests).
  h.PracticeFrame = [] {
    // An Idle of 0 means practice is going on. The click is repeated at the point stored from the
    // last one, the same point a reconnect carries along.
    if (DrillWugon && !DrillWugon->Idle) DrillWugon->MouseDown(0, DrillWugon->ClickX, DrillWugon->ClickY);
  };
}

bool SkillsModule::IsPracticeWindowOpen() const { return DrillWugon != nullptr; }

void SkillsModule::StopPractice() {
  if (DrillWugon) DrillWugon->Stop();
}

// The four values are those of PracticeInHand, in the same order: what PracticeToResume or
// KeepPracticeForReconnect returned before the break is given back here.
void SkillsModule::ReopenPractice(uint8_t assist, int32_t topRow, int32_t x, int32_t y) {
  if (TDrel_DrillWugon* window = OpenPracticeWindow()) window->ResumePractice(assist, topRow, x, y);
}

bool SkillsModule::TakePracticeResult(uint16_t skill, uint16_t level, uint32_t proficiency) {
  // The practice window must be open, which IsPracticeWindowOpen tells. The answer is read after
  // the result has been applied, since that may end the practice; true means it goes on.
  DrillWugon->ApplyResult(skill, level, proficiency);
  return !DrillWugon->Idle;
}

bool SkillsModule::IsStudyWindowOpen() const { return StudyWugon != nullptr; }

bool SkillsModule::TakeStudyResult(const std::string& text) {
  if (!StudyWugon) return false;
  StudyWugon->ApplyResult(text);
  return true;
}

void SkillsModule::OpenStudyWithMaster(int k, const std::string& masterName) {
  std::vector<PracticeSkillRecord> offered;
  for (const Wex_TeachLists::SkillEntry& e : StudyEntries(k)) offered.push_back({e.SkillId, e.Level, 0, e.Name});
  // The leading 1 with NPC number 0 marks a study with a master from the teaching list; the NPC's
  // offer in WireStudyWindow passes 0 and the NPC's number.
  OpenStudyWindow(1, 0, masterName, offered);
}

bool SkillsModule::CloseStudyWindow() {
  if (!StudyWugon) return false;
  // The modal hold is released while the window still exists, because the handler is given its
  // pointer; after the freeing that pointer would be stale.
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, StudyWugon);
  FreeManagedForm(StudyWugon);
  return true;
}

// Answers only for practice really going on, neither idle nor stopped, and changes nothing. The
// assist setting is handed over as it stands.
std::optional<SkillsModule::PracticeInHand> SkillsModule::PracticeToResume() const {
  if (!DrillWugon || DrillWugon->Idle != 0 || DrillWugon->Stopped != 0) return std::nullopt;
  return PracticeInHand{DrillWugon->AutoRestore, DrillWugon->TopRow, DrillWugon->ClickX, DrillWugon->ClickY};
}

std::optional<SkillsModule::PracticeInHand> SkillsModule::KeepPracticeForReconnect() {
  if (!DrillWugon || DrillWugon->Stopped != 0) return std::nullopt;
  // An idle window is accepted here and marked as practising, so a later PracticeToResume answers
  // for it too. A stopped one is still refused. The assist value returned is 1 whatever
  // AutoRestore holds.
  DrillWugon->Idle = 0;
  return PracticeInHand{1, DrillWugon->TopRow, DrillWugon->ClickX, DrillWugon->ClickY};
}
