#pragma once

// Pets, horses, mercenaries, the little ghost, the guardian gods.
// Depends on: npctalk, trade

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/module_slot.h"

#include "features/pets/rf_purelistform.h"

class Tqm_NPC;
struct DeitySlotRec;
struct Tqm_InputRegistry;
class Tqm_MsgSender;
struct Tqm_PetBag;

// What the pets ask of the features built after them, which set it when
// they make their state. Unset, the guardian god slots are empty, slot 1 is
// the current one and no choice list shows.
struct TPetsHooks {
  // The guardian god record of slot 1 or 2; the current slot, and its choice.
  std::function<const DeitySlotRec&(size_t slot)> DeitySlot;
  std::function<uint8_t()> CurrentDeitySlot;
  std::function<void(uint8_t slot)> ChooseDeitySlot;
  // The shared window shows the choice list of the kind (the offerings 32,
  // the flowers 33).
  std::function<void(int32_t kind)> ShowChoiceList;
};
extern TPetsHooks PetsHooks;

// What the rest of the game asks of the feature; its windows and records
// are its own (features/pets/pets_state.h). Built by the shell at start-up
// (BuildModules) in the listed order.
class PetsState;
class PetsModule : public ModuleSlot<PetsModule> {
 public:
  // ---- the shell's wiring ----
  // The pets' part in the game's input (horses, the pet text input box).
  // Adds the pets' steps to the input router's lists (WireGameInput).
  void WireInput(Tqm_InputRegistry& input);
  // What the pets feature adds to the shared windows (ui/registries.h): the
  // command panel's pet window, mercenary and self-castration commands and
  // the organisation merge and dissolution prompts (their answers live with
  // the pets' text input window).
  // The shell registers them (WireSharedWindows).
  void AddUiEntries();

  PetsModule();
  ~PetsModule();

  // The stable's horses (the 22-byte records of the stable list) in the
  // horse window, made when missing, then shown. A short record or one of
  // an unknown kind leaves those before it listed and raises, the window
  // not shown.
  void ShowStableHorses(std::string_view list);

  // The flower, prisoner list, face-off and mercenary windows hide when
  // shown (a battle starts, the activities end).
  void HideShownWindows();
  // The lantern window hides when shown.
  void HideShownLantern();

  // The pet window's items are read again from the own pet (when open).
  void RefreshPetItems();

  // The little ghost: whether it still needs a name (no window, or one
  // never named); asking its name (the window made when missing, the
  // answer taken while that window lives); feeding it (its window active
  // and modal, the food list filled).
  bool GhostNeedsName() const;
  void AskGhostName();
  void FeedGhost();
  // A named little ghost goes with the own character.
  bool HasNamedGhost() const;
  // The little-ghost item used outside battle: the first name asked (or the
  // poison art refused), else the window shown with its food.
  void UseLittleGhost();

  // The flower and lantern windows for the item itemId, made when missing
  // and filled; closeItemWindow runs after the filling and before the window
  // shows.
  void OpenFlowerWindow(uint16_t itemId, const std::function<void()>& closeItemWindow);
  void OpenLanternWindow(uint16_t itemId, const std::function<void()>& closeItemWindow);

  // Whether the pet bank window exists.
  bool HasPetBankWindow() const;
  // Whether the face-off window exists.
  bool HasFaceOffWindow() const;

  // The pet skill choice, made when missing, shown.
  void OpenPetSkillChoice();
  // The mercenary window made when missing for the claim list, hidden
  // until the list comes.
  void OpenMercenaryClaim();
  // The mercenary's action list, when the mercenary window and its chooser
  // exist (true then).
  bool ShowMercenaryActions();

  // The prisoner list in the mode listMode (0 the list, 2 a rescue),
  // made when missing; the jail of the NPC's sect is asked for, when the
  // NPC has one that can be named.
  void OpenJailList(uint8_t listMode, const Tqm_NPC* npc);
  // The received prisoners into the list window (made when missing): none
  // hides it with a note; modes up to 2 show them. True when the list
  // answers an escape (mode 3) and holds prisoners.
  bool ShowJailList(std::vector<Trf_JailEntry> entries);
  // The name of the player the list window rescued ("" without the window).
  std::string RescuedName() const;
  // The prisoners of the list window's jail are asked for again (when the
  // window exists).
  void AskJailListAgain();

  // A double click on the own mercenary: its window, then the list query.
  void OpenOwnMercenaryWindow();
  // The mercenary hire list (refused when all slots are taken).
  void OpenMercenaryHireList();
  // The house purchase of a lot at the first style its group takes.
  void OpenHousePurchase(int32_t lot, uint8_t lotByte, uint16_t scene);
  // The pet shop (refused while all pet slots are used or a pet is with the
  // player).
  void OpenPetStore();
  // Slot 1 or 2 becomes the current guardian god and the god window shows.
  void OpenGodAngel(uint8_t slot);
  // The received organisation member list shows in its window.
  void ShowOrgMembers(std::string_view list);

  // The costume list of the item opens for the target.
  void OpenCostumeList(uint16_t itemId, uint8_t target);
  // The costume list of the item opens for the own child.
  void OpenChildCostumeList(uint16_t itemId);

  // The air light window of the item opens.
  void OpenAirLightForm(int32_t itemId);

  // The appearance window of the kind opens.
  void OpenAppearanceWindow(uint8_t kind);
  // The appearance window opens on a child's face and figure.
  void OpenChildAppearanceWindow(uint8_t face, uint8_t figure);

  // The flower giving window of the item opens.
  void OpenGiveFlowerForm(int32_t itemId);

  // The pet's bag holds an item (such a pet cannot be abandoned).
  bool PetBagHoldsItems() const;
  // The own pet was abandoned or traded: its bag and load are emptied, and
  // so are the sender's two pending item lists (with a sender).
  void EmptyPetBag(Tqm_MsgSender* sender);
 private:
  friend class PetsState;
  // The feature's state, made with the module and freed with it.
  std::unique_ptr<PetsState> state_;
};
