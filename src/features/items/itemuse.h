// The use of an item from the inventory window (a right press on a grid
// slot): the gates, the early per-item rules, the dispatch on the item id
// to a family handler or to the handling by item kind, and the common
// tails every path ends in. Everything runs on the main thread inside the
// press and returns at once; results come back as server messages.
#pragma once
#include <cstdint>
#include <string>

#include "ui/qm_dialogform.h"

class Tqm_ItemForm;

namespace ItemUse {

// One press: the window, its page (container 1..4), the slot index and the
// slot's item with the low seven bits of its state. The quick-use bar's use
// takes the same paths with no window (Form null: closing it does nothing)
// and the bag record that holds the bar's item (Slot -1 when the bag no
// longer holds it: no tail uses a slot then).
struct Click {
  Tqm_ItemForm* Form = nullptr;
  int Page = 0;
  int32_t Slot = 0;
  uint16_t Id = 0;
  uint16_t Word = 0;
  uint8_t Byte = 0;
  uint8_t State = 0;
  // Set once the press sent the use request of the slot.
  bool Used = false;
  // Set once the press started what the item does next: a work mode or a
  // target pick.
  bool Started = false;
};

// ---- the common tails ---------------------------------------------------------------
// The use request for the slot of container 3 (4 for UseFrom4, which marks
// the slot in use); the window stays.
void UseOnly(Click& c);
void UseAndClose(Click& c);
void UseFrom4(Click& c);
// The inventory window goes on the hide list.
void Close(const Click& c);
// One message-log line in colour 0.
void Refuse(const std::string& text);
void RefuseAndClose(const Click& c, const std::string& text);
// A yes/no question; the answer finishes the use.
void Ask(int32_t tag, const std::string& text, Tqm_DialogForm::IntCallback answer);
// The shared choice window with list kind `kind`.
void List(int32_t kind, const std::string& text);

// The pending item of the command panel := the slot's item.
void KeepPending(const Click& c);

// ---- the state the rules read ----------------------------------------------------------
bool InBattle();
// The battle mode, -1 outside a battle.
int BattleMode();
uint16_t SceneMap();
uint16_t OwnMap();
bool Merchant();         // the own character's face number is a merchant's
bool MerchantFigure();   // the own character's figure number is in the same ranges
bool InGroup();          // the group manager has an own group
// Marks a slot in use: bit 7 kept, the state 17.
void MarkInUse(uint8_t& state);
// Marks a slot busy for work: bit 7 kept, the state 4.
void MarkBusy(uint8_t& state);
// The state byte of a slot of the own role's container (null outside).
uint8_t* SlotState(int container, int32_t slot);

// ---- the chain ---------------------------------------------------------------------------
// The use path of pages 3 and 4: gates, early rules, dispatch.
void UseFromBag(Click& c);
// The gates of the use path; false when the click ends.
bool PassesUseGates(const Click& c);
// The early per-item rules; true when a rule ended the click.
bool EarlyRules(Click& c);
// The dispatch on the item id.
void Dispatch(Click& c);
// The handling by item kind, then the special-use tail.
void ByKind(Click& c);
// The family handlers; each ends the click or passes it on to ByKind.
void BattleWeaponFamily(Click& c);
void WorkStartFamily(Click& c);
void LifeToolFamily(Click& c);
void MapTargetFamily(Click& c);
void OwnRequestFamily(Click& c);
void ManualFamily(Click& c);
void WindowFamily(Click& c);
void PillFamily(Click& c);
void ChoiceWindowFamily(Click& c);
void ServiceFamily(Click& c);

// ---- the pieces the quick-use bar's own handlers share -------------------------------
// The group and skill rules of the advanced tools (45201..45306,
// 45308..45358) and the third-tier tools (45401..45440): false after the
// refusal line; true for any other id.
bool AdvancedToolAllowed(uint16_t id);
// The learning-point and evil-aura stores (58264, 63523, 48026, 58181,
// 58265, 63524, 48027, 58182, 58399, 58400).
bool IsPointStore(uint16_t id);
// Asks the store's question when the role's points allow it (true), else
// writes the refusal line (false). The answer uses the click's slot of
// container 3 and changes the points. From the quick-use bar
// (`fromBar`) an evil aura of exactly 500000 allows both aura items; the
// bag asks for more (58399) or less (58400).
bool AskPointStore(const Click& c, bool fromBar = false);
// The target tools: the tool becomes the command panel's pending item,
// cursor 6 shows and the next click picks the character to invite.
void ArmToolPick(const Click& c);
// The place memory item 58118: false (silently) where items may not be
// used; otherwise its window opens and the item is kept for the travel.
bool OpenPlaceMemory(const Click& c);

// The answers of the word-firework and search prompts.
void FireworkTextAnswer(bool ok, const std::string& text);
void FindPersonAnswer(bool ok, const std::string& text);
// The answer of the violet-oil question: the kept book is found again in
// container 3 and used with the oil (yes) or without it (no).
void VioletOilAnswer(bool yes);
// The learning-point conversion of merchants: asks when the role carries a
// take-out store item; yes sends the conversion request.
void StartLearnPointConversion();

}  // namespace ItemUse
