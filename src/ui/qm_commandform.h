// The command panel: six pages of command pictures in a grid of 8 columns
// and 4 rows. A press closes the panel and runs the command (RunCommand);
// a right-button drag puts it on a tag slot of the control panel. The one
// instance also keeps the state of pending questions, target picks and item
// uses that other features hand to it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/qm_wextime.h"
#include "graphics/widgets/qm_button.h"

class Tqm_TabButton;
class Tqm_ScrollBar;
class Tqm_CloseButton;
class Tqm_CommandForm;

// One picture of the command grid: shows the command of its place on the
// current page (Value, Picture set on every frame; -1: an empty place that
// is neither drawn nor hit).
class Tqm_CommandButton : public Tqm_Button {
 public:
  Tqm_CommandButton(Tqm_CommandForm* form, int32_t column, int32_t row);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void DrawHint() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The right button drags the command; its release drops it on the widget
  // under the mouse.
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightMouseUp(TShiftState shift, int32_t x, int32_t y) override;
  void AbandonDrag(TShiftState shift, int32_t x, int32_t y) override;

  int32_t Column = 0, Row = 0;
  int32_t PressFrames = 0;
  uint8_t Dragging = 0;

 private:
  Tqm_CommandForm& Form;
};

// What the panel's commands ask of the program around it (set by the game
// stage; unset ones answer as nothing being open).
struct Tqm_CommandHooks {
  // The quiz contest window exists.
  std::function<bool()> QuizWindowOpen;
  // The game-table window exists.
  std::function<bool()> CasinoOpen;
  // Closes the main window the normal way (the program then ends).
  std::function<void()> CloseProgram;
  // A contest runs (the stage controller's contest flag).
  std::function<bool()> ContestRunning;
  // A safe trade is pending (the stage controller's trade-pending byte).
  std::function<bool()> TradePending;
  // The account's time on line in units of 75 seconds (the stage
  // controller's counter; 0 while unset).
  std::function<uint32_t()> OnlineUnits;
  // The own team has members besides the captain.
  std::function<bool()> OwnGroupHasMembers;
  // A battle object exists.
  std::function<bool()> BattleObjectExists;
  // The pet's bag holds an item.
  std::function<bool()> PetHoldsItems;
  // Open the daily login window and the item exchange window.
  std::function<void()> ShowDailyLogin;
  std::function<void()> OpenItemExchange;
  // Opens the background music window.
  std::function<void()> OpenMusicChoice;
  // The sailing panel while it shows, else (with yard) the ship yard's
  // panel while it exists, takes a chosen chat channel: true when one did.
  std::function<bool(int32_t channel, bool yard)> ShipTakesChannel;
  // The sailing panel's chat channel while it shows (-1 otherwise), and its
  // step to another channel when the channels are cycled.
  std::function<int32_t()> ShipChannel;
  std::function<void(int32_t channel)> ShipPanelCycleTo;
};

class Tqm_CommandForm : public Tqm_Form {
 public:
  static constexpr int kPages = 6;
  static constexpr int kColumns = 8;
  static constexpr int kRows = 4;
  static constexpr int kRunDelay = 6;

  Tqm_CommandForm();
  ~Tqm_CommandForm() override;

  // ---- the command table ------------------------------------------------------
  // Page base (1000, 2000, 3000, 4000, 5000, 8000) for pages 1..6, -1 else.
  static int32_t PageBase(int page);
  // Page base plus index while the place holds a command, else -1.
  int32_t GetCommandId(int page, int32_t index) const;
  // The picture of a command place, -1 where GetCommandId gives -1.
  int32_t GetCommandPicture(int page, int32_t index) const;
  // The hint of a command place ("" where there is none).
  std::string GetCommandHint(int page, int32_t index) const;
  // The picture of a command id (-1 for no command): the tag bar shows it.
  int32_t PictureOfCommand(int32_t id) const;
  // Not empty, no single-byte character below 33 (double-byte pairs are
  // skipped whole).
  static bool IsValidName(std::string_view text);

  // ---- the window ---------------------------------------------------------------
  int32_t Page() const { return Value; }
  // The command id of a grid place on the current page.
  int32_t SlotCommand(int32_t column, int32_t row) const;
  void SelectPage();
  void ScrollChanged();
  void PressCommand(int32_t column, int32_t row);
  // A command dropped on a widget: a tag button takes it; anything else
  // (or nothing) puts it in the first free tag slot.
  void DropCommand(Tqm_CommandButton& button, TObject* target);
  // Shows the panel and makes it the active window.
  void Open();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // ---- running commands (qm_commandform_run.cpp) ----------------------------------
  // The common gate, then the command registered for the id
  // (ui/registries.h), then the panel's own commands.
  void RunCommand(int32_t id);
  // Arms a target pick: cursor n, then the answer on the next click.
  void ArmPick(int32_t cursor, std::function<void()> answer);
  // The answers of the picks and questions the commands arm (the character
  // or NPC under the mouse at the click, or the dialog's answer).
  void PickEmoteTarget();
  void PickEvaluateTarget();
  void PickRapportTarget();
  void PickTradeTarget();
  void PickRecruitTarget();
  void PickExpelTarget();
  void PickPkTarget();
  void PickChallengeTarget();
  void PickBattleTarget();
  void PickIntimidateTarget();
  // The server refused the intimidation: the NPC intimidated last is
  // fought (a fighting NPC, number 10000 or more), as a fight pick on it.
  void FightIntimidatedNpc();
  void PickBegTarget();
  void PickAlmsTarget();
  // The pet trade's pick: a player on the map (not the own character, not
  // one with a walking pet) gets the trade request and the pick ends; a
  // fixed NPC only gets a note.
  void PickPetTradePartner();
  // Removes a talisman from the picked character (0x94 with the talisman's
  // sub-code, 0x0C or 0x17, and the character's id).
  void PickRemoveTalisman(uint8_t subCode);
  void AnswerTeamName(bool ok, const std::string& text);
  // War (1), help (2) and peace (3) with the organisation typed.
  void AnswerOrgRelation(uint8_t kind, bool ok, const std::string& text);
  void AnswerCancelRapport(uint8_t answer);
  void AnswerAlliance(bool ok, const std::string& text);
  void AnswerEndAlliance(bool ok, const std::string& text);
  void AnswerRecall(uint8_t answer);
  void AnswerMailAll(uint8_t answer);

  // ---- picks other features arm (qm_commandform_picks.cpp) -----------------------
  // The character under the mouse at the click: the marriage proposal (not
  // to a merchant figure; only to a player on line), the wedding's target,
  // the spouse's love message (opposite sex, within 110 pixels and inside
  // the 85 x 40 ring; every failure releases the pick), the ring question
  // (the ring on the cursor and one worn in the eighth place; the cursor
  // resets after every outcome) and the sparring invitation (cursor 105:
  // the sparring card; a group's captain: the group; on the duel ground
  // the life-and-death ticket is needed).
  void PickMarriagePartner();
  void PickWeddingTarget();
  void PickSpouseForLoveMessage();
  void PickRingTarget();
  void PickSparringTarget();
  // Ends a pending pick: the own character's couple pose ends, the server
  // hears of it (0xA3 11) and the cursor resets.
  void ReleaseTargetMan();
  // A firework item used at the click: 37007..37011 at the mouse (sent only
  // inside the map), 37012 the text in FireworkText at the own character
  // (nothing while ten texts run), 37013..37015 a launcher show.
  void UseFireworkItem(uint16_t itemId, uint16_t slotValue, uint8_t slotByte);

  // ---- map-point and target picks (qm_commandform_places.cpp) ---------------------
  // The character under the mouse as an enemy of the own sect: the server
  // is asked (0x8B 3) whether it is one; its yes calls AttackSectEnemy,
  // which finds the character again by its id (nothing when it has gone)
  // and starts the fight when it can be reached.
  void PickSectEnemy();
  void AttackSectEnemy();
  // Putting out to sea at the map point: within 300 pixels on both axes,
  // on water that ships sail (0x9C 54 with the point).
  void PickSeaPoint();
  // A camp fire at the map point: the six cells from two above to three
  // below free, no placed object there, not more than 100 pixels away on
  // both axes at once (0x98 16). The cursor resets after every outcome.
  void PickFirePlace();
  // The roasting cursors act through the cursor's own handling.
  void PickNothing();
  // A pumpkin, a tree, a snowman or a sand castle at the map point: the
  // camp fire's ground test, no placed object there, not more than 100
  // pixels away on either axis (0x98 90); after sending, the quick-use bar
  // entry it came from is emptied.
  void PlacePumpkin();
  void PlaceTree();
  void PlaceSnowman();
  void PlaceSandCastle();

  // ---- answers to prompts (qm_commandform_prompts.cpp) ---------------------------
  // The item name asked for: "0" (blanks aside) cancels the last look-up;
  // an auctionable item is asked for and its name goes on top of the list
  // of names asked before ("prlfile\LookUpItem.txt" in the data folder,
  // written whole through a temporary file).
  void AuctionLookUpAnswer(bool ok, const std::string& text);
  // The number of the first item-table record of that name (exact bytes), -1 none.
  static int32_t FindItemByName(const std::string& text);
  void SaveLookUpName();
  // The player to hunt with the hunting item the role keeps.
  void HuntNameAnswer(bool ok, const std::string& text);
  // The wish's text, then its cursor; the prompt's limit goes back to 16.
  void WishTextAnswer(bool ok, const std::string& text);
  void RecordArtAnswer(bool ok);
  // Item 40386 among the counted entries of the container of item kinds
  // 18..39 (but 34), 44, 46 and 47.
  static bool HasWeddingCard();
  void AnswerNickname(bool ok, const std::string& text);
  void AnswerRemainsPermission(bool ok, const std::string& text);

  // ---- answers to other features' questions (qm_commandform_answers.cpp) ---------
  // The free-fight notice: a no leaves the game through the main window's
  // normal close (Hooks.CloseProgram), so that the settings and the
  // per-account files are written.
  void AnswerPkNotice(uint8_t answer);
  // The answer (1 yes) to the diplomacy question of key 1 war, 2 help, 3
  // peace, 4 alliance; the organisation is ProposingOrgName, which the
  // diplomacy message stores before it asks.
  void AnswerOrgProposal(uint8_t answer, int32_t key);
  void AnswerDivorce(uint8_t answer);
  void AnswerPaidDivorce(uint8_t answer);
  void AnswerDivorceRequest(uint8_t answer, int32_t requesterId);
  void AnswerJointPractice(uint8_t answer, int32_t inviterId);
  void AnswerBuyBlastBoat(uint8_t answer);
  void AnswerDollCart(uint8_t answer);
  void SubmitNewName(bool ok, const std::string& text);

  std::array<Tqm_TabButton*, kPages + 1> PageTabs{};  // 1..6
  std::array<std::array<Tqm_CommandButton*, kRows>, kColumns> CommandButtons{};
  Tqm_ScrollBar* CommandScrollBar = nullptr;
  Tqm_CloseButton* PanelCloseButton = nullptr;
  std::array<int32_t, kPages + 1> PageRow{};
  std::array<int32_t, kPages + 1> PageRowMax{0, 0, 1, 0, 0, 0, 0};
  int32_t PendingCommand = 0;
  // The sect list a sect command asked the server for (111 the members, 112
  // the apprentices; 1..4 the name inputs); the list's answer reads it and
  // sets it back to 0.
  int32_t PendingSectAction = 0;
  // The page (1..3) the sect command window showed when it was last left.
  uint8_t SectPage = 1;
  // A value an NPC service or a menu choice leaves for the window the
  // server's answer opens (the game-table lobby reads its game kind here).
  uint32_t ServiceParam = 0;
  int32_t RunDelay = 0;
  std::array<std::array<int32_t, 32>, kPages + 1> CommandPictures{};
  Tqm_CommandHooks Hooks;

  // ---- state of the commands ------------------------------------------------------
  uint8_t PendingEmote = 0;
  // The organisation of the proposal waiting for its answer.
  std::string ProposingOrgName;
  // The spouse's name the divorce answer looks up (set by the asker).
  std::string SpouseName;
  // An item use waiting for a target or an answer.
  uint16_t UseItemId = 0;
  uint16_t UseItemWord = 0;
  uint8_t UseItemByte = 0;
  // The bag slot (container 3) that the graduation question uses on yes.
  int32_t UseSlot = 0;
  // The text of a firework-text show, kept by its prompt's answer.
  std::string FireworkText;
  // Set when an item started the mini game.
  uint8_t ItemMiniGame = 0;
  // The name of the last evaluated character or NPC, named in the
  // opponent-strength line that answers the evaluation.
  std::string EvaluatedName;
  uint32_t HelpCallTime = 0;
  uint32_t ListTime = 0;
  // 0 from the opening of the escort agency's window until its dialogs
  // close: the inventory does not open meanwhile.
  uint8_t CommandsReady = 1;

  // The arts of the automatic practice, one per kind (ultimate art, ultimate
  // internal force, parry art; 0 none): confirmed in the third-turn practice
  // choice or given by code 169 sub-code 116. The choice shows them selected,
  // the practice window marks their names.
  std::array<uint16_t, 3> PracticeSkills{};
  // The own character's pose as the server last gave it.
  uint16_t OwnPoseCode = 0;
  // The last sea-zone equipment list of the sea headquarters (code 194
  // sub-code 1, without its sub-code), read again when the own ship's state
  // changes; and set once a list made the zone's installations.
  std::string SeaZoneEquipment;
  uint8_t SeaZoneFlag = 0;
  uint8_t HqWarBlocked = 0;   // entering the headquarters war is not open
  // The NPC the player talks to (the speaker of the headquarters and
  // encounter talks). The travel merchant's answers set it to 58204: the
  // remote shop or the rest it called is then in use, and the shop's close
  // or the confirmed rest prompt tells the server and clears it.
  int32_t TalkNpcId = 0;
  uint8_t HouseItemUsed = 0;  // an item asked for the own houses
  // Where a received skill list goes: the study command runs (study), the
  // player picks a partner for master and apprentice (partner choice), or
  // a teaching partner was named (apprentice; cleared by the training
  // information window).
  uint8_t StudyFlag = 0;
  uint8_t PartnerChoiceFlag = 0;
  uint8_t ApprenticeFlag = 0;
  int32_t PendingValue = 0;   // value of the command waiting for its timed action
  // The item whose use waits for a later answer, pick or reply.
  int32_t PendingItemId = 0;
  // The quick point reset (quick point spending) is on: the study window
  // then sends many points at once; its reminder comes once a minute.
  uint8_t QuickResetActive = 0;
  WexTime QuickResetTimer;
  // When the quick reset of item 63555 began (qm_NowTime; 0 for the other
  // items, whose state the server ends), and its rate in points per second
  // (2500 for that item, 250 for the others).
  uint32_t QuickResetStart = 0;
  uint16_t QuickResetPeriod = 0;
  // The last request of item 40386 (qm_NowTime); another waits 5000 ms.
  uint32_t LastItemRequestTime = 0;
  // The pick tool in use is one of the two special ones (45416, 45436): a
  // repair by the own life skill first checks that skill; the repair
  // window's close clears it.
  uint8_t SpecialPickTool = 0;
  // The spar invitation waiting for its answer: its kind (0 single, 1
  // party) and the flag the battle start reads and clears.
  int32_t SparringKey = 0;
  uint8_t SparringPending = 0;
  // The event battle's mode (0 peace, 1 service, 2 all), set by the server.
  uint8_t BattleModeByte = 0;
  // The refuse-mail name last sent for adding and the list index last sent
  // for removal (the lists window's mode 3 reads them when the server
  // answers; cleared when that window closes).
  std::string RefuseMailName;
  int32_t RefuseMailIndex = 0;
  // 1 while the own player holds a wedding booking (set by the booking
  // window when it finds the own name; a booking's success then opens no
  // gift window).
  uint8_t WeddingBooked = 0;
  // Set once a war, help or peace request went out (1); 2 after the next
  // diplomacy message.
  uint8_t DiplomacyFlag = 0;
  // The number of the last intimidated NPC.
  int32_t IntimidatedNumber = 0;
  int32_t IntimidatedWord = 0;  // the NPC's id word, the fight request's second word
  // The character last asked about as an enemy of the own sect: its id
  // (the server's answer looks it up again).
  int32_t SectEnemyId = -1;
  // The name of the last auction item asked for, and the last wish.
  std::string LookUpText;
  std::string TargetText;
  // When the server made a quick-spend request ready (qm_NowTime; 0 none).
  uint32_t QuickSpendReady = 0;
  // Masters and disciples: the player asked to be the master, what the
  // disciple list does (1 expel, 2 warn, 3 withdraw a warning), a learning
  // request on its way, the master greeted.
  int32_t MasterCandidateId = 0;
  // The player last picked to learn from (0 none): the master the study
  // window's learning-from-master requests name.
  int32_t LearnTargetId = 0;
  uint8_t DiscipleListMode = 0;
  uint8_t LearnPending = 0;
  uint8_t MasterGreeted = 0;

  // The command that waits for the sect guide: the step (1..3) it goes on
  // from and what it does then. ContinueCommand, called when the guide's
  // final message closes, runs it once with the step and clears both.
  uint8_t GuideStep = 0;
  std::function<void(uint8_t step)> GuideContinuation;
  void ContinueCommand();
  // Opens the sect guide for a command (a run of the panel or the yes of
  // one of its questions): `step` and `then` wait for the guide's final
  // message; step 0 (or no `then`) continues nothing.
  void WaitForSectGuide(uint8_t step, std::function<void(uint8_t step)> then);
  // The guide closed without its final message: the waiting command is
  // dropped, so that nothing goes on later.
  void DropGuideCommand();

 private:
  // The gate every command passes first; false when it refused.
  bool PassesGate(int32_t id);
  void RunChatCommand(int32_t id);
  void RunEmote(int32_t id);
  // Pages 2, 3 and 6; false for a command not built in this client.
  bool RunTeamCommand(int32_t id);
  bool RunInnerCommand(int32_t id);
  bool RunServiceCommand(int32_t id);
  // The team commands of page 2 and the organisation commands of page 5
  // (qm_commandform_team.cpp); false for a command not built in this client.
  bool RunPartyCommand(int32_t id);
  bool RunOrgCommand(int32_t id);
  // The rest of page 5 (qm_commandform_org.cpp).
  bool RunOrgCommand2(int32_t id);
  // The rest of page 2 (qm_commandform_fight.cpp).
  bool RunFightCommand(int32_t id);
  void ChooseChannel(int32_t channel);
  void SwitchChannel();
};

extern Tqm_CommandForm* qm_CommandForm;
