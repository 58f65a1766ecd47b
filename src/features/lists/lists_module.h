#pragma once

// The pages, choice lists and row answers of the shared list window.
// Depends on: bank, crafting, items, npctalk, pets, rewards, sea, services, skills, trade

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/module_slot.h"

#include "features/lists/list_answers.h"
#include "features/lists/prompt_answers.h"
#include "world/weapon_record.h"

class TDrel_Form;

// The rename item: its use asks for the character's new name.
inline constexpr uint16_t kRenameItem = 37750;

// The feature's operations: one object, built by the shell at start-up
// (BuildModules) in the listed order; its records are its own
// (lists_state.h).
class ListsState;
class ListsModule : public ModuleSlot<ListsModule> {
 public:
  ListsModule();
  ~ListsModule();

  // The received list that warns of the automatic reconnection (family 255,
  // page 108).
  void ShowReconnectWarning();

  // ---- the shell's wiring ----
  // What the list pages feature: the command panel's list pages (friends, received lists, tips,
  // light and shadow, effects, the prize exchange) and the commands that choose in the shared
  // choice window (sparring, the porter, the inlay) adds to the shared windows (ui/registries.h).
  // The shell registers them (WireSharedWindows).
  void AddUiEntries();

  // The cultivated weapon of slot 1..4 (the table's range check for others).
  WeaponRecord& CultivatedWeapon(size_t slot);
  // The open storage box holds these entries (1.. at 0..).
  void FillStorageBox(const std::vector<StoredItemRec>& contents);
  // The row of the storage box the answers chose.
  int32_t StorageBoxChosenRow() const;
  // An entry of the storage box (1..) keeps a new count; nothing past the
  // box's entries.
  void SetStorageBoxCount(int32_t entry, uint16_t count);
  // The deity slots written by the deity messages; the god of slot 1 or 2.
  void SetDeitySlots(const DeitySlotRec& first, const DeitySlotRec& second);
  const DeitySlotRec& DeitySlot(size_t slot) const;
  // The slot whose deity window was opened last (1 or 2), and its choice.
  uint8_t CurrentDeitySlot() const;
  void ChooseDeitySlot(uint8_t slot);
  // The guardian god of entry 1 or 2 is held: its received record's value
  // (a double, first) is above 0 and its flag byte (after it) is set. False
  // for another entry.
  bool GuardianDeityHeld(int32_t entry) const;

  // The child care entry of the list pages opens the child care window
  // through `open` (its mode); unset, nothing opens.
  void WireChildCarePage(std::function<void(uint8_t mode)> open);

  // The client's own menu `page` of the shared list window (family 255 of
  // the received lists: the bag, the ship trade, the sect items, the child
  // pages...) shows, its rows read from `rows` where the page has any.
  void ShowOwnMenu(uint8_t page, const std::string& rows = std::string());

  // The choice list of the mode and kind opens with the text.
  void ShowChoiceList(int32_t mode, int32_t kind, const std::string& text);
  // After the own character's worn items: when the weapon in hand is one of
  // the attribute weapons the server keeps, with the burst attribute and no
  // paired art yet, the list of arts for its burst opens.
  void OfferBurstArtChoice();

  // The ancient weapons' attribute list shows.
  void ShowAncientWeaponAttrList();

  // The amusement coins' prize exchange list (the role's exchange list as
  // the server sent it) shows in the shared text window.
  void ShowPrizeExchangeList();

  // The lists' part of the item rules (their hooks): the two guardian records
  // the server sends (169/186), the deity and the end of its stay with a temple
  // keeper, read afresh on each call; the third rebirth of the treasure list asks
  // the role's martial skills; the gateway in use and the dealing of an event
  // message come from the caller.
  void WireItemRuleAnswers(std::function<std::string()> serverAddress,
                           std::function<void(const std::string&)> dealEventMessage);

  // The commands' small lists answer: the storage choice of the porter
  // command and the spar's mode.
  void AnswerStorageMenu(TDrel_Form& form, int32_t row);

  void AnswerSparMode(int32_t row);

  // Invites the named player to spar (the message log's name menu);
  // refusals are lines of the log.
  void InviteToSpar(const std::string& name);


  // ---- what other features' windows and steps hand to the lists ----
  // The role deletion notice (a deletion time of 0 shows nothing).
  void ShowDeletionNotice(double deletionTime);
  // The equipment choice of a filled socket: a row chosen, a line hovered.
  void AnswerEquipChoice(TDrel_Form& form, int32_t row);
  void HoverEquipChoice(TDrel_Form& form, int32_t line);
  // The item exchange list of `item` fills the window and shows it; a row
  // chosen in it answers.
  void ShowItemExchangeList(TDrel_Form& form, uint16_t item);
  // The equipped weapon `itemId` is an ancient weapon (its attribute list
  // may open).
  bool IsAncientWeapon(uint16_t itemId) const;
  // The rename item (kRenameItem) asks for the new name.
  void AskRename();
  // The remember-place menu of the memory scroll answers its row.
  void AnswerRememberPlaceMenu(int32_t row);
  // The NPC's tool group list: a line hovered, a row chosen; the
  // headquarters war's side menu: a row chosen.
  void HoverToolGroup(TDrel_Form& form, int32_t index);
  void AnswerToolGroup(TDrel_Form& form, int32_t row);
  void AnswerHeadquartersWarMenu(TDrel_Form& form, int32_t row);
  // The sect head's merge list shows; an invitation to merge is answered.
  void ShowSchoolMergeList();
  void AnswerMergeInvitation(bool ok, int32_t kind);

 private:
  friend class ListsState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<ListsState> state_;
};
