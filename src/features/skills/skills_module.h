#pragma once

// Martial and life skills: practice (also offline), study, teaching and masters, advanced life
// skills and the alchemy furnace, skill removal, wishing lights, map objects.
// Depends on: crafting, lottery, minigames, npctalk, sea, services

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/module_slot.h"

#include "features/skills/pelk_highlevelskill.h"
#include "features/skills/wex_teachlists.h"

struct HandlerContext;
class TObject;
class Tqm_GrBasic;
class Tqm_MemSur;
class Tqm_MenuHandler;
class Tqm_MsgSender;
struct Tqm_InputRegistry;

// What the skills ask of the features built after them, which set it when
// they make their state, and of the stage, which sets it with its scene
// hooks. Unset, no other window takes Esc (false), nothing is resumed and a
// stop forgets nothing.
struct TSkillsHooks {
  // Esc on a modal window of the items (the card viewer): it closes as a
  // press on it would; whether the window was one of theirs.
  std::function<bool(const Tqm_GrBasic* modalRoot)> PressModalItemWindow;
  // The new login's list of self-made arts has come (code 182 sub-code 3):
  // the activity a lost link interrupted may be taken up again.
  std::function<void()> MadeArtsListed;
  // The practice window has stopped: a practice a lost link kept is no
  // longer taken up after the new login.
  std::function<void()> PracticeStopped;
};
extern TSkillsHooks SkillsHooks;

// The skill practice a lost link interrupted is taken up once the new
// login's art list has come (code 182 sub-code 3): the activity kept in the
// handlers' context's reconnect record (features/skills/skills_received_resume.cpp).
void ResumePracticeAfterReconnect(HandlerContext& ctx);

// What RestockWorkSupplies looks at: the work supply on the quick bar, the
// posture's tool, or both.
enum class WorkSupplyCheck : uint8_t { Supply, Tool, Both };

// The feature's operations; its state (features/skills/skills_state.h) is
// its own. Built by the shell at start-up (BuildModules) in the listed order.
class SkillsState;
class SkillsModule : public ModuleSlot<SkillsModule> {
 public:
  // ---- the shell's wiring ----
  // The martial skills' part in the game's input (the practice window, the
  // advanced skills' resource work, the lantern builder, the martial demo).
  // Adds the skills' steps to the input router's lists (WireGameInput).
  void WireInput(Tqm_InputRegistry& input);
  // What the skills feature adds to the shared windows (ui/registries.h): the
  // command panel's inner-power and practice commands, the practice window
  // the panel waits for, the skill bonus state, the work status of the
  // advanced skills, the fire spots (a quick-use entry dropped on one is
  // roasted; nothing else is placed on one).
  // The shell registers them (WireSharedWindows).
  void AddUiEntries();

  SkillsModule();
  ~SkillsModule();

  // ---- the game stage
  // The advanced-skill object that serves the game stage: made when the
  // stage starts (unless one is there), freed when it ends (only the one
  // made here).
  void MakeAdvancedSkills();
  void FreeAdvancedSkills();
  bool HasAdvancedSkills() const;
  // The frame's step of the furnace's running batch.
  void FurnaceTick();

  // ---- resuming after a reconnect
  // The advanced skill's practice by book or command repeats from `now`;
  // the role works (also without the advanced-skill object).
  void ResumePractice(uint32_t now, uint8_t mode);
  // The furnace's refining run: its window again and the next portion.
  void ResumeRefining(int32_t runCount, uint32_t productId);
  // The practice item's (isItem) or the work skill's (value) training with
  // its tier, from `now`; the practice cursor shows and the role works
  // (also without the advanced-skill object).
  void ResumeTrainingPractice(uint32_t now, uint32_t value, bool isItem, uint8_t tier, uint8_t mode);
  // Asks for the work skill's practice at its tier (nothing without the
  // advanced-skill object).
  void RequestWorkSkillPractice(Tqm_MsgSender& sender) const;

  // ---- the porter and the owl
  // The porter is hired to carry to the bank (1) or the strong box (2).
  void HirePorter(uint8_t kind);
  void GivePorterItem(size_t slot, uint16_t itemId, uint16_t word, uint8_t itemByte);
  void StartPorter(uint32_t now);
  // The owl's errand chosen: 1..3 the resource it looks for, 4 called back.
  void ChooseOwlErrand(uint8_t kind);

  // ---- the battle
  // The own-art creation window closes (a battle other than mode 9 starts).
  void CloseMadeArtWindow();
  // The own art's light board and its builder (scene kind 11) close
  // (nothing while the board is not open).
  void CloseArtsBoard();
  // The battle's moving picture starts at the field's point, or stops.
  void StartBattleMovingPic(int32_t x, int32_t y);
  void StopBattleMovingPic();
  void DrawBattleMovingPic(int32_t viewX, int32_t viewY, Tqm_MemSur& screen) const;
  // The martial-skill panel's skills of a category: how many it lists and
  // the skill at a slot (0 for none, or without the panel).
  size_t PanelSkillCount(int category) const;
  uint16_t PanelSkill(int category, size_t slot) const;

  // ---- the logistics centre and the bank vault (the advanced-skill object's lists)
  using LogisticsItem = TPelk_HighLevelSkill::LogisticsItem;
  // What is left of a put list's row after a put: its name and count.
  struct PutRowLeft {
    std::string Name;
    uint16_t Count = 0;
  };
  // The amount the player chose to put (the store question follows).
  void SetPutAmount(int32_t amount);
  // The put from the list's row (1-based) went through: the row's count
  // drops by the amount put. Nothing without the row.
  std::optional<PutRowLeft> TakePutFromRow(int32_t row);
  void ClearVaultPutList();
  void AddVaultPutItem(const LogisticsItem& item, const std::string& name);
  // Each item of the put list with its name, in order.
  void ForEachPutItem(const std::function<void(const LogisticsItem&, const std::string&)>& each) const;
  // The players who authorised the own player; the name of the n-th
  // (1-based), "" for none.
  void ClearGrantors();
  void AddGrantor(const std::string& name);
  std::string GrantorName(int32_t n) const;
  // Another player's logistics centre: its owner and items.
  void ClearOtherLogistics();
  void SetOtherLogisticsOwner(int32_t owner);
  void AddOtherLogisticsItem(const LogisticsItem& item);
  int32_t OtherLogisticsOwner() const;
  // The authorised names arrived: kept. The authorisation question's mode
  // (1 grants, 2 withdraws, else the list shows); nothing without the
  // advanced-skill object.
  std::optional<uint8_t> KeepGrantedNames(const std::array<std::string, 5>& names);
  // The name typed for the question of that mode: the request goes out
  // (true) or not.
  bool AnswerGrantingQuestion(uint8_t mode, bool ok, const std::string& name);
  uint8_t GrantingMode() const;
  // The authorised names (the empty places left out).
  std::vector<std::string> GrantedNames() const;

  // ---- the timed effects of items (pills, scrolls, food)
  // A timed effect (0..16) runs.
  bool IsTimedEffectRunning(int slot) const;
  // The item of a timed effect is noted (its start kept), or the effect
  // starts at `now` with its item.
  void NoteTimedEffectItem(int slot, uint16_t id, uint16_t word, uint8_t flag);
  void StartTimedEffect(int slot, uint16_t id, uint16_t word, uint8_t flag, uint32_t now);
  // The server starts (at `now`) or ends a timed pill or scroll (1..17);
  // only one of the four hearts (2..5) runs at a time.
  void ServerTimedPill(uint8_t number, bool start, uint32_t now);
  // Every timed effect ends (another game server).
  void ClearTimedEffects();
  // The defence pills (1..4): one runs; the server starts one at `now` with
  // its defence bonus, or ends it and takes the bonus back.
  bool IsGuardPillRunning(int pill) const;
  // How many of eaten item n (1..3) have been eaten.
  int EatenItemCount(int n) const;
  void ServerGuardPill(int pill, bool start, uint32_t now, int32_t bonus);
  // The proficiency boost (1..4) of an item; it ends.
  bool IsProficiencyBoosted() const;
  void BoostProficiency(uint8_t kind);
  // The bread's satiety and the mineral water's drink effect start or end.
  void SetBreadEffect(bool on);
  void SetWaterEffect(bool on);
  // The large study-doubling pill lasts until `expiry`.
  void SetStudyPillExpiry(double expiry);

  // ---- item work and practice
  // The work a shortcut or bag item started, as the advanced skills' work
  // state: 1 work, 2 planting, 3 a work item's start.
  void SetItemWork(uint8_t state);
  // A practice book (advanced: an advanced skill's book) or a work practice
  // item starts its practice at `now`.
  void StartItemPractice(uint16_t itemId, bool advanced, uint32_t now);

  // ---- the own-art creation
  // The creation's windows close: the creation window, the light window,
  // the light builder and the preview.
  void CloseArtCreation();
  // The self-challenge was won: the creation goes on.
  void ArtChallengeWon();
  // The joint technique's partner is gone (0).
  void DropArtPartner();
  // The creation window shows the partner choice of the message.
  void ShowArtPartnerChoice(std::string_view payload);

  // ---- the advanced skills' training and work tools
  // Training stops: the running practice ends (no practice time, mode 0).
  void StopTraining();
  // The training is advanced training (a tier-1 practice item: levels up
  // to 100).
  bool IsAdvancedTraining() const;
  // A practice by book or item runs (mode 0 or 2): a battle ends it.
  bool TrainingWaits() const;
  // The work tool in use (its name, since `now`), or none.
  void UseWorkTool(const std::string& name, uint32_t now);
  void PutWorkToolAway();
  // The furnace servant was dismissed: it crafts no more.
  void DismissFurnaceServant();

  // ---- the wishing lights
  // A wish (1..36) arrived: who wished (the own player: the own-wish mark)
  // and what. Nothing while the wishes are not lit.
  void StoreWish(uint8_t number, const std::string& name, const std::string& text, bool own);
  // The wish editor opens, modal, in the mode given.
  void OpenWishEditor(uint8_t mode);
  // The wishes are lit (mode 1 keeps those lit, others light them anew).
  void LightWishes(uint8_t mode);

  // ---- the scene's self-made art screens
  // The light builder (scene kind 11): its frame step and its drawing; the
  // light preview (10): drawn, then stepped (nothing while it does not
  // exist).
  void StepLightBuilder();
  void DrawLightBuilder(Tqm_MemSur& dest);
  void DrawLightPreview(Tqm_MemSur& dest);
  // The weapon class of the art being made (its tier).
  int MadeArtWeaponClass() const;
  // Encounter places may start their fight without the walking distance.
  bool EncountersDirectly() const;

  // ---- a merchant's hired servant, who also crafts for him
  bool ServantHired() const;
  // Hires (true) or dismisses (false) the servant; nothing without the
  // advanced skills.
  void SetServantHired(bool hired);

  // ---- the porter of the composing
  // A porter is hired (its destination is set).
  bool PorterCarries() const;
  // The porter stops carrying (no destination, no time): true when one
  // carried (the caller tells the server).
  bool DropPorter();
  // The porter is dismissed: it stops carrying and its items and time go;
  // true when one carried.
  bool DismissPorter();
  // The furnace's composing is broken off by the cursor (true) or nothing
  // happens without the furnace (false): a hired porter is let go (no
  // destination, no time; the server told), the pending item goes.
  bool BreakOffComposing(bool interrupted, Tqm_MsgSender* sender);

  // ---- hiring the porter (the bank's and the strong box's storage window)
  // Where the porter being hired carries: 1 the bank, 2 the strong box (0
  // no porter is being hired).
  uint8_t PorterDestination() const;
  // The porter's three items are chosen (full) or its first one is.
  bool PorterLoadFull() const;
  bool PorterHasItems() const;
  // The porter gives the next free place to the item, from `now`.
  void LoadPorter(uint16_t itemId, uint16_t word, uint8_t itemByte, uint32_t now);
  // The hire ends (its time and destination go; `dropItems`: its items too).
  void EndPorterHire(bool dropItems);

  // ---- the bag's and the quick-use bar's tools
  // A target tool picked its target.
  void PickToolTarget();
  // A prospecting tool chose what it looks for (its skill's kind and series).
  void ChooseProspectResource(uint8_t skillKind, uint8_t series);
  // A restoring tool chose the item to restore.
  void ChooseRestoreItem(uint16_t id, uint16_t word, uint8_t itemByte);
  // The restore list's row (1-based) is chosen: its entry, or nothing
  // outside the list.
  std::optional<TPelk_HighLevelSkill::RestoreEntry> PickRestoreRow(int32_t row);
  // The book binding lists: a kind (1 secret books, 2 treasured books) is
  // chosen and the rows' book values are cleared (false without the
  // advanced-skill object); a row's value is set; a row's value (1-based, 0
  // outside) and the kind are read.
  bool ChooseBookKind(int32_t kind);
  void ClearBookValues();
  void SetBookValue(size_t at, uint16_t value);
  uint16_t BookValue(int32_t row) const;
  uint8_t BookKind() const;
  // The timed tool at work since its start: its name, or nothing.
  std::optional<std::string> TimedToolAtWork() const;
  // A scroll's timed effect starts: false (and its note) while it runs.
  bool StartScrollEffect(size_t entry, uint16_t id, uint16_t word, uint8_t itemByte, uint32_t now);
  // What would outlive a move stops: a practice by book or item ends.
  void StopAutoWorkAction();
  // The element values over the item sheet, placed by its layout flags.
  void DrawElementPanel(int32_t x, int32_t y, uint8_t layout, uint8_t bagShown) const;
  // The equipment changed (`removing`: an item comes off): the element and
  // ice values are summed again.
  void SumEquipmentValues(uint8_t removing);

  // ---- the map objects
  // The own map object of a kind is on the map.
  bool HasOwnMapObject(uint32_t ownNumber, uint8_t kind) const;
  // A map object (of the kind given) blocks the point: nothing is dropped
  // there.
  bool MapObjectBlocks(int32_t x, int32_t y, uint8_t kind) const;

  // ---- small steps of other features
  // The martial-skill panel shows the role's skills again.
  void RefreshSkillPanel();
  // The authorisation the portable logistics list is asked for (1..3).
  void SetExpressAuthorisation(uint8_t mode);
  // The map's trap picture over a raising NPC (one at a time) and the
  // arrows' picture.
  bool IsTrapPictureRunning() const;
  void StartTrapPicture(uint8_t kind, int32_t x, int32_t y, uint16_t npcId);
  void StartArrowPicture(int32_t originX, int32_t originY);
  // The stall object of a placed stall with its sign (made with the map
  // objects when there are none); a map object of a kind goes.
  // A character's stall: the stall object (style 0, no sign: the sign is
  // drawn over the character) at the character's place.
  void PlaceCharacterStallObject(uint32_t owner, uint16_t x, uint16_t y);
  void PlaceStallObject(uint32_t owner, uint16_t x, uint16_t y, uint8_t style, uint16_t colour,
                        const std::array<std::string, 5>& sentences, uint8_t count, const std::string& ownerName,
                        uint32_t now);
  void RemoveMapObject(uint32_t id, uint8_t kind);
  // The owner's stall goes from the map with its goods and the owner's
  // stall mark (the own stall-set-up flag with the own mark); false, with
  // nothing done, while there are no map objects.
  bool RemoveStall(uint32_t owner);
  // Where the stall of that style at (x, y) shows its goods record k (0..9)
  // as a ground item; false when k is past the ten places or the place lies
  // off the map's 16-bit coordinates.
  bool StallGoodsPlace(uint8_t style, size_t k, int32_t x, int32_t y, uint16_t& gx, uint16_t& gy) const;
  // A resource zone's cell is closed to walking.
  bool ResourceCellBlocked(int32_t column, int32_t row) const;
  // The resource spots keep the ground items they placed over a clear of
  // the ground item list.
  bool KeepsPlacedGroundItems() const;
  // The furnace is open; it shows again.
  bool HasFurnace() const;
  void ShowFurnace();
  // The defence levels (sun, moon, star, ice) from pairs of a grade 1..4
  // and its value; other grades are skipped.
  void SetDefenceLevels(std::string_view pairs);
  // The player owns a strong box (from now on).
  void OwnStrongBox();
  bool OwnsStrongBox() const;
  // A bonus tool (0..3) was used up: its bonus drops.
  void LowerToolBonus(size_t tool, int32_t by);
  // The bonus of a bonus tool's item (58396, 58397, 58398, 37147) moves by
  // `by`; any other item changes nothing.
  void MoveToolBonusOf(uint16_t itemId, int32_t by);
  // A hired porter also brings the supplies of the work in hand.
  bool PorterBringsSupplies() const;
  // While a hired porter keeps the work supplied, the own postures 3
  // (chopping), 4 (fishing) and 5 (digging) keep item 28007 on the quick bar
  // (Supply: put one there when two are carried, else ask the porter) and
  // ask the porter for the posture's tool when fewer than two are carried
  // (Tool). Other postures, or no porter: nothing. The requests go out
  // through the sender (none without one).
  void RestockWorkSupplies(uint8_t state, WorkSupplyCheck check, Tqm_MsgSender* sender) const;
  // A prospecting tool broke: another of it carries the work on (true).
  bool WorkToolBroke(uint16_t toolId);
  // The martial-art records window is open.
  bool IsArtRecordsOpen() const;

  // The furnace's work ends: its window goes and the cursor is the plain
  // one again (nothing while it is closed).
  void CloseFurnace();

  // ---- the side column's martial-skill panel
  // Made at the game stage's start (unless there is one), given to the
  // window manager, freed at its end.
  void MakeSkillPanel();
  void AddSkillPanel(Tqm_MenuHandler& handler);
  void FreeSkillPanel();
  // The panel opens (active, shown, its rows filled again), or hides.
  void ShowSkillPanel();
  void HideSkillPanel();
  // An advanced skill's practice runs.
  bool IsPracticing() const;

  // ---- the skill windows other steps open
  // The martial practice window is shown; it opens (made when missing)
  // holding the practice item its request carries, its skills listed.
  bool IsPracticeShown() const;
  void OpenPracticeForItem(uint16_t itemId);
  // The off-line study window opens (made when missing).
  void OpenLogoutStudy();
  // The confirm window asks about the control panel's two battle options
  // (nothing while a confirm window is up).
  void OpenBattleOptionsConfirm();
  // The special-skill window opens when none is open.
  void OpenExchangePoint();
  // The furnace item's explanation opens.
  void OpenFurnaceExplanation();
  // The point window opens for a point item's kind (when none is open),
  // filled.
  void OpenPointAllocation(uint8_t kind);
  // The skill deletion window of the NPC service opens.
  void OpenSkillDeletion();

  // ---- the logistics lists as the storage lists show them
  // The row-th (1-based) item with pieces of the put list or of the other
  // player's list, and in the put list its name; nothing without it.
  struct LogisticsRow {
    LogisticsItem Item;
    std::optional<std::string> Name;
  };
  std::optional<LogisticsRow> LogisticsRowOf(bool otherList, int32_t row) const;

  // ---- the point window's caps
  struct SkillCap {
    uint16_t SkillId = 0;
    uint16_t LevelCap = 0;
    uint32_t ProficiencyCap = 0;
  };
  bool IsSkillPointWindowOpen() const;
  void SetSkillPointCaps(const std::vector<SkillCap>& caps);

  // ---- the master's information window
  // Shows the master's information of an offer (with its answer buttons)
  // or of a look-up (made when there is none), with the offering master;
  // sect traits received (traitsPresent) go to the window, which keeps them
  // until it closes. Its introduction is filled; the traits may arrive
  // later: false when no window took them.
  void ShowMasterInfo(bool offer, int32_t masterId, const std::string& masterName, bool traitsPresent,
                      const std::array<int16_t, 10>& traits);
  void FillMasterInfo(const std::string& introduction, int32_t masterId);
  bool SetMasterInfoTraits(const std::array<int16_t, 10>& traits);

  // ---- what a reconnect takes along
  // The advanced skills' work in hand when the link went (nothing without
  // the advanced-skill object): the map object clicked last, the practice
  // running, the furnace's refining run (its product: the run's, else the
  // furnace's pending item), the porter, the furnace servant and the owl.
  struct PracticeInHand {
    uint8_t Assist = 0;
    int32_t Top = 0;
    int32_t X = 0, Y = 0;
  };
  struct WorkInHand {
    uint32_t ClickedTargetId = 0;
    uint32_t PracticeAt = 0;
    uint8_t PracticeMode = 0;
    uint16_t PracticeItem = 0;
    uint8_t WorkSkillIndex = 0;
    uint8_t PracticeTier = 0;
    int32_t CraftRunCount = 0;
    uint32_t RefineProduct = 0;
    uint8_t PorterKind = 0;
    std::array<TPelk_HighLevelSkill::PorterItem, 3> PorterItems{};
    uint8_t ServantCrafting = 0;
    uint8_t OwlKind = 0;
  };
  std::optional<WorkInHand> WorkToResume() const;

  // ---- the teaching lists of the running game
  // A special art (id) is known above level 31.
  bool KnowsSpecialLevelAbove31(uint16_t id) const;
  // The k-th entry of the teaching list (teachable) or of the study list.
  void KeepTeachEntry(int k, const Wex_TeachLists::SkillEntry& entry, bool teachable);
  // The teaching column (or the apprentice's list) counts n rows: the pairs
  // of the list just received, none for an empty one.
  void CountTeachList(int n);
  // The teaching list (or its rules' text) arrived.
  void TeachListArrived();
  void KeepTeachRules(const std::string& text);
  // The study list's first k entries, up to the first empty one.
  std::vector<Wex_TeachLists::SkillEntry> StudyEntries(int k) const;
  // The learning conditions of an art take the first free record (its
  // index, -1 with every record taken); a condition value of the record.
  int ClaimTeachConditions(uint16_t skillId);
  void SetTeachCondition(int record, uint8_t index, uint32_t value);
  // The special arts' levels: how many places, and the k-th.
  size_t SpecialLevelPlaces() const;
  void SetSpecialLevel(size_t k, uint16_t id, uint8_t level);

  // After the characters' step: the own character greets its master near by.
  void GreetMasterNearBy();

  // The NPCs of the item skills join the map view and, with the advanced
  // skills, the scene's frame (their hooks).
  void WireItemNpcs();
  // The label of the hovered object when it is a resource spot, camp fire
  // or wishing tree (its information) or a wishing light (its wisher's
  // name); false for any other object.
  bool DrawHoverLabel(TObject* hovered, int32_t originX, int32_t originY, Tqm_MemSur& dest);

  // The scene's skill study with a teacher NPC: whether the study window is
  // open, opening it with the lines the scene offers, the NPC's lines (the
  // scene sends the state flag); and the practice window's practice going
  // on under a mini game.
  void WireStudyWindow();

  // The practice window is open.
  bool IsPracticeWindowOpen() const;
  // The practice window's practice stops (a battle begins); nothing while
  // it is closed.
  void StopPractice();
  // The practice window opens again and takes up the practice where it was:
  // its assist, its top row and the point clicked.
  void ReopenPractice(uint8_t assist, int32_t topRow, int32_t x, int32_t y);
  // The study servant is hired again (the hire request through the sender,
  // when there is one), or "金钱不足 无法雇用书僮" with less than 1000 money
  // carried.
  void RehireStudyServant(Tqm_MsgSender* sender);
  // The open practice window takes a practice step's result (call it only
  // while the window is open): true while it practises (it is not idle).
  bool TakePracticeResult(uint16_t skill, uint16_t level, uint32_t proficiency);
  // The study window is open.
  bool IsStudyWindowOpen() const;
  // The study window, while it is open, takes a book's study result (true).
  bool TakeStudyResult(const std::string& text);

  // The study window: opened, when none is open, with the master of that
  // name teaching the first k skills of the study list; closed (false when
  // none was open).
  void OpenStudyWithMaster(int k, const std::string& masterName);
  bool CloseStudyWindow();

  // The skill practice that runs on by itself (a reconnect takes it along):
  // its assist, its place in the list and the row it clicks again; none while
  // no practice runs.
  std::optional<PracticeInHand> PracticeToResume() const;
  // The practice window, when it is open and not stopped, is kept running
  // for the new login of a reconnect: its place in the list and the row it
  // clicks again; none without such a window.
  std::optional<PracticeInHand> KeepPracticeForReconnect();
 private:
  friend class SkillsState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<SkillsState> state_;
};
