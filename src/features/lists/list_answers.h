// What a chosen row of the shared choice window, or the answer to the
// question it asks, does. Every entry takes the window (its row lists,
// ListParam and RecordText carry what the list's opener kept) and the row
// counted from 1, the hovered line counted from 0, or the dialog's answer
// with the key the question was asked with. A refusal is a line in the
// message log and sends nothing; a request that went out empties the row
// lists, so the same rows cannot be answered twice.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TDrel_Form;
class Tqm_Form;

// ---- the lists these answers belong to (opened with ShowChoiceList) --------
// Opens the list of the kind when it is one answered here (1, 2, 8, 9, 10,
// 13, 14, 15, 16, 17, 18, 21, 22, 25); false for other kinds.
bool ShowAnsweredChoiceList(int32_t kind, const std::string& text);
// The other lists answered here are opened by their features (the tool
// groups and the headquarters menus by the NPC services, the storage box's
// contents by its message) and install the entries below.

// ---- exchange lists -----------------------------------------------------------
// Rebuilds the rows of the tabbed exchange list for tab 1..4 from RecordText.
void ShowExchangeTab(TDrel_Form& form, int32_t tab);
// The item pop-up of a hovered row of an item list.
void ItemRowHover(TDrel_Form& form, int32_t index);
// The same for a row whose item is written in its row text as the decimal
// id, word and byte joined by "@" (the sect store, the child's purchase list).
void RowItemInfoHover(TDrel_Form& form, int32_t index);
void ExchangeRowAnswer(TDrel_Form& form, int32_t row);
void ExchangePurchaseAnswer(TDrel_Form& form, bool ok, int32_t kind);
void CrystalliseRowAnswer(TDrel_Form& form, int32_t row);
void CrystalliseAnswer(TDrel_Form& form, bool ok, int32_t kind);
// The tool-group exchange of a scene event (27 rows).
void DrawToolGroupItems(TDrel_Form& form, int32_t index);
void ToolGroupRowAnswer(TDrel_Form& form, int32_t row);
void ToolGroupExchangeAnswer(TDrel_Form& form, bool ok, int32_t kind);
// The names of a tool group's items, each followed by "," but the last.
std::string ToolGroupItemNames(int32_t index);

// ---- quantity prompts ------------------------------------------------------
// "物品消除": every carried item once, with the pieces carried, each piece
// removed for five points.
void ShowItemRemovalList();
void ItemRemovalRowAnswer(TDrel_Form& form, int32_t row);
void ItemRemovalQuantityAnswer(TDrel_Form& form, bool ok, int32_t value);
// The fed item is the command panel's UseItemId / UseItemWord / UseItemByte.
void FeedQuantityAnswer(bool ok, int32_t value);
void MaterialBoxMenuAnswer(TDrel_Form& form, int32_t row);
void MaterialDepositRowAnswer(TDrel_Form& form, int32_t row);
void MaterialDepositQuantityAnswer(TDrel_Form& form, bool ok, int32_t value);
// The editor limits of the number prompt: the short prompts take three digits.
inline constexpr int32_t kShortPromptBytes = 3;
inline constexpr int32_t kPromptBytes = 16;

// ---- places and travel ---------------------------------------------------
void RememberPlaceMenuAnswer(int32_t row);
void WalkingForceMenuAnswer(TDrel_Form& form, int32_t row);
void MemoryPointSaveRowAnswer(TDrel_Form& form, int32_t row);
void MemoryPointSaveAnswer(TDrel_Form& form, bool ok, int32_t point);
void MemoryPointGoRowAnswer(TDrel_Form& form, int32_t row);
void IslandRowAnswer(TDrel_Form& form, int32_t row);
void IslandChoiceAnswer(TDrel_Form& form, bool ok, int32_t kind);
// Maps on which the walking force may not open the travel list.
bool IsForceTravelForbiddenMap(int32_t map);
inline constexpr int32_t kWalkingForce = 1305;
extern const std::array<const char*, 4> kIslandNames;

// ---- sparring and training dummies ---------------------------------------
// The sparring command's mode list: row 2 asks for the opponent's name (row
// 1 is the command panel's pick of the opponent on the map).
void SparModeAnswer(int32_t row);
// Invites the named player (also the message log's name menu); refusals
// are lines of the log. The waiting dialog's Cancel withdraws.
void SparNameAnswer(bool ok, const std::string& name);
void DummyRowAnswer(TDrel_Form& form, int32_t row);
void DummyFightAnswer(TDrel_Form& form, bool ok, int32_t kind);

// ---- organisation and school answers -------------------------------------
// "自创门派名单": the player-founded schools of the sect table, each line
// carrying its school's number.
void ShowSchoolMergeList();
inline constexpr uint16_t kFirstFoundedSchool = 99;
void MergeSchoolRowAnswer(TDrel_Form& form, int32_t row);
void MergeInvitationAnswer(bool ok, int32_t kind);
// The sea headquarters' menu and the headquarters war's side list.
void SeaHeadquartersMenuAnswer(TDrel_Form& form, int32_t row);
void HeadquartersWarMenuAnswer(TDrel_Form& form, int32_t row);
void GangMemberRowAnswer(TDrel_Form& form, int32_t row);
void ExpelMemberAnswer(TDrel_Form& form, bool ok, int32_t kind);

// ---- treasure rewards and the poke board ---------------------------------------
void TreasureRowAnswer(TDrel_Form& form, int32_t row);
void TreasureChoiceAnswer(TDrel_Form& form, bool ok, int32_t kind);
void RebirthRewardRowAnswer(TDrel_Form& form, int32_t row);
void RebirthRewardAnswer(TDrel_Form& form, bool ok, int32_t kind);
void PrizeRowAnswer(TDrel_Form& form, int32_t row);
void PrizeChoiceAnswer(TDrel_Form& form, bool ok, int32_t kind);
// Whether the role's skills allow the third rebirth (the skill check of the
// item sheets); without it the rebirth is refused with "条件不足".
extern std::function<bool()> MeetsThirdRebirthSkills;
// Whether the own organisation holds the sea headquarters (the sea
// headquarters' answers ask it); unset, it does not.
extern std::function<bool()> OwnOrgHoldsSeaHeadquarters;

// ---- storage boxes -----------------------------------------------------------
// One stored kind of item of the open box.
struct StoredItemRec {
  uint16_t ItemId = 0;
  uint16_t Word = 0;
  uint8_t ItemByte = 0;
  uint16_t Count = 0;
  std::string Name;  // at most 20 bytes
};
inline constexpr size_t kBoxEntryCount = 100;
// The open box's contents (entries 1..EntryCount at 0..), written by the
// contents message's handler, the entry (1-based) each line of the list
// shows, and the entry chosen last.
struct TStorageBox {
  std::array<StoredItemRec, kBoxEntryCount> BoxContents{};
  int32_t EntryCount = 0;
  std::vector<int32_t> LineEntries;
  int32_t BoxChosenRow = 0;
};
// The entry (1-based) that line `line` (1-based) of the contents list shows; 0
// for none. The line that shows entry `entry`; 0 for none.
int32_t BoxEntryOfLine(int32_t line);
int32_t BoxLineOfEntry(int32_t entry);
inline constexpr uint16_t kFirstBoxItem = 37122;
extern const std::array<const char*, 3> kBoxNames;
void StorageBoxMenuAnswer(TDrel_Form& form, int32_t row);
void BoxTakeOneRowAnswer(TDrel_Form& form, int32_t row);
void BoxTakeRowAnswer(TDrel_Form& form, int32_t row);
void BoxTakeQuantityAnswer(TDrel_Form& form, bool ok, int32_t value);
void StoredItemRowHover(TDrel_Form& form, int32_t index);
// Shows the contents list of box size index box (0..2) from StorageBox:
// one line per entry whose count is not 0; a left click takes one piece, a right click asks how
// many, and the window stays open.
void ShowStorageBoxContents(int32_t box);
// A row of the contents list: the name in 24 places, "x " and the count.
std::string StoredItemText(const StoredItemRec& e);

// ---- server migration --------------------------------------------------------
// The address of the gateway the client is connected to (set by the shell).
extern std::function<std::string()> CurrentServerAddress;
void MigrationRowAnswer(TDrel_Form& form, int32_t row);
void MigrationConfirmAnswer(TDrel_Form& form, bool ok, int32_t kind);
