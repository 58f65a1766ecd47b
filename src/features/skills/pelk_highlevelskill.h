// The advanced-skill object: automatic advanced-skill work and composing.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TPelk_HighLevelSkill {
 public:
  // The work state: 0 = the tool in hand fits the zone clicked and
  // automatic work may start or runs; 1 = no automatic work; 2 planting and
  // 3 a work item's start (the item uses set them).
  uint8_t AutoWorkIdle = 1;
  // The resource zone being worked: its work kind (1 wood, 2 fish, 3 ore,
  // 4 seeds) and id.
  uint8_t WorkKind = 0;
  uint16_t WorkTarget = 0;
  // The map object the player clicked last (a camp fire whose barbecue was
  // asked for, a zone whose authorised list was asked for).
  uint32_t ClickedTargetId = 0;
  // A target tool's invitation went out: in the repair deal it opens the
  // own side only looks on (it neither pays nor gives items). It picked the
  // own character: the own side repairs with its own life skill. Every end
  // of a repair clears both.
  uint8_t InviteSent = 0;
  uint8_t InvitedSelf = 0;
  // Proficiency doubled by an item (1..4), 0 when not.
  uint8_t ProficiencyBoost = 0;
  // The timed effects of two food items: the bread's satiety and the
  // mineral water's drink effect.
  uint8_t BreadEffect = 0;
  uint8_t WaterEffect = 0;
  // The advanced skill (1-based) whose points changed last, 0 none, and when.
  uint8_t RecentSkill = 0;
  uint32_t RecentTime = 0;
  // The running practice: when its last request went out (0 = none); its
  // mode (0 a practice book, 1 the command practice, 2 a practice item);
  // the book's advanced skill (1-based); the work skill (0..10) and tier
  // of a work-skill practice item; the skill practice item (63182..63511,
  // 0 for a work-skill item).
  uint32_t PracticeAt = 0;
  uint8_t PracticeMode = 0;
  uint8_t BookEntry = 0;
  uint8_t WorkSkillIndex = 0;
  uint8_t PracticeTier = 0;
  uint16_t PracticeItem = 0;
  // The authorisation the portable logistics list was asked for, read by
  // its answer: 1 grants (the friend names are offered), 2 withdraws one of
  // the authorised names, another value shows the list.
  uint8_t ExpressAuthMode = 0;
  // Encounter places may start their fight without the walking distance.
  uint8_t DirectEncounter = 0;
  // The players the own advanced skills are authorised to; "" an empty slot.
  std::array<std::string, 5> GrantedNames;
  // 1 once the player owns a strongbox (the strongbox commands need it).
  uint8_t StrongBoxOwned = 0;
  // The owl's errand last chosen: 1..3 the resource it looks for, 4 called back.
  uint8_t OwlKind = 0;
  // The porter being hired: where it carries (0 none, 1 the bank, 2 the
  // strong box), the three items it carries (item id 0: a free slot) and
  // when the last one was given to it.
  struct PorterItem {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t ItemByte = 0;
  };
  uint8_t PorterKind = 0;
  std::array<PorterItem, 3> PorterItems{};
  uint32_t PorterStartTime = 0;
  // A hired porter also brings the supplies of the work in hand.
  bool PorterSupplies() const { return PorterKind != 0; }

  // The logistics centre and bank vault lists: item id, the item's own word
  // and the count of one stored item.
  struct LogisticsItem {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint16_t Count = 0;
  };
  // The items that can be put into the bank vault (at most 100) with their
  // names, the amount being put and whether a put is under way.
  std::vector<LogisticsItem> PutList;
  std::vector<std::string> PutNames;
  int32_t PutAmount = 0;
  // Another player's logistics centre (at most 500 items) and its owner.
  std::vector<LogisticsItem> OtherList;
  int32_t OtherOwnerId = 0;
  // The players who authorised the own player (at most 20 names).
  std::vector<std::string> GrantorNames;
  // A new bank vault list begins; an item that can go in, with its name.
  void ClearVaultPutList() {
    PutList.clear();
    PutNames.clear();
  }
  void AddVaultPutItem(const LogisticsItem& item, std::string name) {
    PutList.push_back(item);
    PutNames.push_back(std::move(name));
  }
  // A new list of another player's logistics centre begins; one of its items.
  void ClearOtherLogistics() { OtherList.clear(); }
  void AddOtherLogisticsItem(const LogisticsItem& item) { OtherList.push_back(item); }
  // A new list of the players who authorised the own player; one of them.
  void ClearGrantors() { GrantorNames.clear(); }
  void AddGrantor(std::string name) { GrantorNames.push_back(std::move(name)); }

  // ---- life-skill training (code 188) ----------------------------------------
  // A work skill trains as the running practice of a work-skill practice
  // item (PracticeAt, PracticeMode 2); its tier 1 trains levels up to 99
  // instead of 70.
  // The work tool in use: its name and when it was taken or last recalled
  // (qm_NowTime; 0 none).
  std::string ToolName;
  uint32_t ToolStartTime = 0;

  // ---- timed pills (code 188) --------------------------------------------------
  // The four defence pills (sun, moon, star, ice at 0..3): start times (0 =
  // not active). Each start of pills 1..3 adds 200 to its element defence
  // (ElementValues) and each end takes it off; the equipment sums add 200
  // while the start time is set. The ice pill works through its start time
  // alone.
  std::array<uint32_t, 4> DefencePillStart{};
  // How many of the eaten items 1..3 (28219..28221, at 1..3) have been
  // eaten; two is the most. No message tells the client the count.
  std::array<uint8_t, 4> EatenCount{};
  // When the end of each pill's effect was last asked for (0 not yet).
  std::array<uint32_t, 4> PotionEndAskedAt{};
  // The bonus counters of the four work tools 58396, 58397, 58398 and 37147
  // (at 0..3).
  std::array<int32_t, 4> ToolBonus{};
  // The seventeen timed pills and scrolls (1..17 at 0..16); 2..5 are the
  // four hearts, one active at a time. Cleared when the alternate game
  // server is taken into use.
  struct TimedPill {
    uint16_t Value1 = 0;
    uint16_t Value2 = 0;
    uint8_t Flag = 0;
    uint32_t Start = 0;  // 0 = not active
  };
  std::array<TimedPill, 17> TimedPills{};
  // The book list being bound: 1 secret books, 2 treasured books (0 none),
  // and the book value (the item record's value at 130) of each row.
  uint8_t BookKind = 0;
  static constexpr size_t kBookRows = 245;
  std::array<uint16_t, kBookRows> BookValues{};
  // At least 20 slots of container 3 (below its high-water mark) hold
  // secret books (57001..57499).
  static bool HasTwentySecretBooks();
  // Container 3 holds at least 15 (mode 1) or 20 (mode 2) fragments (item
  // id div 1000 = 56); false for another mode.
  static bool HasEnoughFragments(uint8_t mode);
  // The slots of container 3 that hold the item.
  static int32_t CountBagItem(uint16_t itemId);
  // The large study-doubling pill: its expiry (a date-time).
  double StudyPillExpiry = 0;

  // ---- advanced skills, restoring and crafting (code 189) ----------------------
  // The items that may be restored (with the recipe that made each and its
  // name) and the chosen one (0..500).
  struct RestoreEntry {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t ItemByte = 0;
    uint16_t RecipeIndex = 0;
    std::string Name;
  };
  static constexpr int32_t kMaxRestoreIndex = 500;
  std::vector<RestoreEntry> RestoreList;
  int32_t RestoreChoice = 0;
  // The crafting run: steps left, whether a servant is hired (the merchant's
  // hire command sets it, its dismissal for want of money clears it; the
  // hired servant crafts), the grade (1..6).
  int32_t CraftRunCount = 0;
  uint8_t ServantCrafting = 0;
  uint8_t CraftGrade = 0;
  // The alchemy furnace's product of the run (its recipe starts each step).
  uint32_t RefineProductId = 0;

  // ---- repair between players (code 189) ---------------------------------------
  // The deal's two flags are the target tool's invitation (InviteSent,
  // InvitedSelf); every end of a repair clears both.
  void ClearRepairFlags() { InviteSent = InvitedSelf = 0; }

  // ---- automatic work on a resource zone (pelk_highlevelskill_work.cpp) -------
  void SetState(uint8_t value) { AutoWorkIdle = value; }
  // Work request A0 04 with action 1 (start; the work-state byte 2 and, for
  // kinds other than 4, "工作中... 自动做进阶技能启动"), 2 (a step) or 3
  // (stop: the state back to idle, the cursor to the arrow, "工作结束").
  void StartAutoWork(uint8_t kind, uint16_t spot, uint16_t tool, uint16_t word, uint8_t toolByte);
  void SendWorkStep(uint8_t kind, uint16_t spot, uint16_t tool, uint16_t word, uint8_t toolByte);
  void StopAutoWork(uint8_t kind, uint16_t spot, uint16_t tool, uint16_t word, uint8_t toolByte);
  // Stops the running work with the zone and the tool in hand.
  void EndWork();
  // The paced step of the working cursor: a step request while the energy
  // lasts (true), else the work stops with "(精力不足)好..累..喔...." and
  // the cursor's timed action ends (false).
  bool AutoWorkStep();
  // A broken advanced tool: another of the same id in the third container
  // carries the work on (cursor 63, the work timer restarted, a start
  // request); true when it did. Without one the automatic work stops
  // (idle, not running).
  bool ToolBroken(uint16_t toolId);
  // The tool is an advanced pick, rod or axe for that zone kind.
  static bool ToolFitsSpot(uint16_t toolId, uint8_t spotKind);
  // The own character is close enough to the clicked screen point for the
  // tool in hand (always without a tool).
  bool SpotInReach(int32_t x, int32_t y) const;
  // The energy reaches 30 - (arm strength + constitution) / 8.
  bool HasWorkEnergy() const;
  // The first item of that id in the third container: its word and byte
  // become the tool's.
  bool FindSpareTool(uint16_t toolId, uint16_t& word, uint8_t& toolByte) const;
  // The role has the skill entry the advanced tool needs (points aside).
  static bool CanUseAdvancedTool(uint16_t toolId);
  // A third-tier tool (45401..45440): the level of the second work-skill
  // table's entry the tool serves is not 0; false for another id.
  static bool CanUseWorkTool(uint16_t toolId);
  // The skill entry (group, kind) exists, has points and reaches the grade.
  static bool HasSkillGrade(uint16_t minimum, uint8_t kind, uint8_t group);

  // A practice book (58679..58900): the skill kind and group it trains and
  // its level; false for another id.
  static bool PracticeBookOf(uint16_t id, uint8_t& kind, uint8_t& group, uint8_t& level);
  // A book of that level trains an entry of these points: (L-1)*10 < p <= L*10.
  static bool BookFitsPoints(uint8_t level, uint16_t points) {
    return points > (level - 1) * 10 && points <= level * 10;
  }

  // ---- the server's results (pelk_highlevelskill_results.cpp) --------------------
  // A gathering step: the items gained with "得到 " and their name, or
  // without any the tiredness line of the work kind; the skill entry of the
  // group and kind takes its new points and experience and is shown as the
  // one changed last.
  void OnWorkResult(uint16_t item, uint8_t count, uint8_t group, uint8_t kind, uint8_t points, uint32_t experience);
  // A compose or practice step's items (none when count is 0): told and
  // added to the role's items with the item word.
  void OnComposedItems(uint16_t item, uint16_t word, uint8_t count);
  // The skill part of a compose or practice step that has one. Items
  // gained (count above 0) update the entry like a work step; without
  // items the practice of the crafting window tells its progress ("等级上升",
  // "经验值上升", "练习技能") and ends, or the compose failed.
  void OnComposeSkill(uint8_t count, uint8_t group, uint8_t kind, uint8_t points, uint32_t experience);
  // The entry (0-based) takes the points and experience and becomes the one
  // changed last, now.
  void MarkSkillChanged(int entry, uint8_t points, uint32_t experience);

  // ---- practice (pelk_highlevelskill_practice.cpp) -------------------------------
  // The role works at the practice (work step 2).
  static void MarkPracticeWork();
  // The practice cursor (88, "cursor\Cur29_02.ani", custom mode on) made
  // current; the role works at the practice.
  static void ShowPracticeCursor();
  // One attempt each; true when it was accepted and its request sent. A
  // refusal writes its line, sends nothing and clears PracticeAt, so that a
  // running practice ends with it.
  bool UsePracticeBook(uint16_t bookId);
  bool UseWorkPracticeItem(uint16_t itemId);
  bool UseSkillPracticeItem(uint16_t itemId);
  bool PracticeByCommand();
  // The level test of a work-skill practice item (58901..58922): on success
  // WorkSkillIndex and PracticeTier are kept.
  bool CheckWorkPracticeItem(uint16_t itemId);
  // The tests of a skill practice item without sending (a refusal clears
  // PracticeAt and PracticeItem).
  bool CanUseSkillPracticeItem(uint16_t itemId);
  // The entry (0..10) of the second work-skill table a skill practice item
  // trains and the interval of its steps in ms; false outside 63182..63511.
  static bool SkillPracticeItemOf(uint16_t itemId, size_t& entry, uint32_t& interval);
  // The entry's level fits the item's band.
  static bool SkillItemFitsLevel(uint16_t itemId, uint8_t level);
  // The next attempt of the running practice when its interval has passed
  // (every frame while PracticeAt is set); without a practice the practice
  // cursor gives way to the arrow.
  void PracticeStep();

  // ---- porter and authorisation (pelk_highlevelskill_services.cpp) ---------------
  // Every 5,000 ms while the porter works: 50 pieces of each porter item
  // carried free at least 50 times go to the bank (PorterKind 1) or the
  // strong box, with "脚夫正在帮你存放东西".
  void PorterCycle();
  // The pick of a target tool: the character under the mouse is invited
  // with the command panel's pending item; another character in a group is
  // refused.
  void ToolTargetPicked();
  // The pick of the permit list: the character under the mouse may work in
  // the resource zone clicked last, unless it already may or the zone's four
  // places are taken.
  void AuthoriseWorker();
  // The answers of the name prompts: a confirmed name other than the own
  // player's is sent (authorise, withdraw); true when it was.
  bool AuthoriseByName(bool ok, const std::string& name);
  bool WithdrawByName(bool ok, const std::string& name);

  // ---- prospecting, restoring and the bag counters (pelk_highlevelskill_choices.cpp)
  // The resource choice of a prospecting tool for the advanced skill (kind,
  // group): the first `grade` resources of its series in the shared choice
  // window, or "此进阶技能等级不足 无法探勘" without a grade.
  void ChooseProspectResource(uint8_t kind, uint8_t group);
  // The resource numbers of a series start after this base (0 for a kind
  // and group without resources); resource r (1..30) is base + r, the item
  // id of the resource.
  static uint16_t ProspectResourceBase(uint8_t kind, uint8_t group);
  // The base of the series a prospecting tool looks for (0 for another id).
  static uint16_t ProspectBaseOfTool(uint16_t toolId);
  // The restore choice of a restoring tool: the weapons (smithing) or
  // garments (weaving) of the tool's series whose recipe the role's skill
  // reaches, in the shared choice window; the tool becomes the command
  // panel's pending item.
  void ChooseRestoreItem(uint16_t toolId, uint16_t toolWord, uint8_t toolByte);

  // ---- element attack and defence (pelk_highlevelskill_elements.cpp) ---------
  // Sun attack, sun defence, moon attack, moon defence, star attack, star
  // defence, then attack and defence from item effects alone.
  std::array<int32_t, 8> ElementValues{};
  // Ice attack and ice defence.
  std::array<int32_t, 2> IceValues{};
  // The sun, moon, star and ice defence levels the server sends.
  std::array<uint8_t, 4> DefenceLevels{};
  // Recomputes ElementValues from the worn equipment, its gems, the charms
  // carried, the equipment sets, two martial arts, the potion timers and
  // the defence levels. The callers say whether an item was taken off; the
  // sum starts from nothing and counts the gems of the items worn either way.
  void SumEquipElementValues(uint8_t removing);
  // Recomputes IceValues.
  void SumEquipIceValues();
  // Adds (removing 0) or takes away (1) the gems of one item: a weapon's
  // gems raise the attacks, armour's the defences. Taking away never
  // leaves an element value below 0.
  void ApplyGemBonus(uint16_t itemId, uint16_t socketWord, uint8_t removing);
  // The element defences from the two current martial arts, the potion
  // timers and the defence levels.
  void AddSkillAndPotionBonus();
  // Pairs of (code 1..4, level); other codes are skipped, a lone last byte
  // is dropped.
  void SetDefenceLevels(std::string_view payload);
  // The battle bonus of a martial art by the role's level of it.
  static uint16_t MartialArtElementBonus(uint16_t skillId);
  // The battle's stance, which replaces some of the sheet's values.
  struct ElementStance {
    uint8_t Active = 0;
    int32_t Code = 0;  // 412701, 412801 or 413001
    uint8_t Level = 0;
  };
  // The ten texts of the character sheet's element panel, in the order sun,
  // moon, star attack, sun, moon, star defence, attack, defence, ice attack,
  // ice defence.
  std::array<std::string, 10> ElementPanelTexts(const ElementStance& stance) const;
  // Draws them at the sheet's point by its two layout flags.
  void DrawElementPanel(int32_t x, int32_t y, uint8_t flagA, uint8_t flagB, const ElementStance& stance) const;

  // ---- once per frame ---------------------------------------------------------
  // The potion timers ask for their end every frame once 20 minutes passed;
  // the timed effect slots end after their duration (slot 12 by the
  // calendar) with their end request and text.
  void Process();
  // How long effect slot 0..16 lasts in ms (0 for slot 12, which ends by
  // the calendar).
  static uint32_t EffectSlotDuration(size_t slot);
  // The end text of effect slot 0..16 ("" when none is shown).
  static const char* EffectSlotEndText(size_t slot);

  // ---- grades of the advanced life skills (pelk_highlevelskill_grades.cpp) ------
  // The grade (1..30) of the own role's advanced skill of that group and
  // kind, from its points; 0 without the skill or without points.
  static int SkillGrade(uint8_t group, uint8_t kind);
  // The skill of that kind and group has at least the grade.
  static bool GetSkillGrade(int grade, uint8_t kind, uint8_t group) { return SkillGrade(group, kind) >= grade; }
};
