// What the battle screen asks of the features that take part in a battle,
// without knowing them: hooks the sea, the competitions, the pets and the
// items set when their state is made (sea_module.cpp, competitions_module.cpp,
// pets_module.cpp, items_module.cpp). Unset, the ship's panel stays as it
// is, no window opens, no key or map item reaches the war panel, the war bag
// has no room, every war skill target is allowed and no weapon offers an
// extra command. Function pointers, so that the table
// holds them from before any initialiser runs.
#pragma once
#include <cstdint>
#include <optional>

#include "world/weapon_record.h"

// A bag entry of the war panel's shown hero chosen for a minimap click.
struct WarPanelMapItem {
  uint8_t Slot;     // the bag entry, 1..6
  uint16_t ItemId;  // its item; 0 with no hero shown
};

struct TBattleFeatureHooks {
  // The sea: while the own ship is steered, its control panel gives way to
  // the control panel for the battle (false) and comes back after it (true).
  void (*ShipControl)(bool shipView);
  // The competitions: the contest pop-up's page in a mode.
  void (*ShowContestPop)(uint8_t page, uint8_t mode);
  // The war panel of battle mode 19: a hot key, whether a team slot of the
  // character has a free bag entry, whether a war skill may go to the target
  // cell (the own cell or another) with the own fighter's action skill, and
  // the bag entry it waits to use on a minimap click, taken.
  void (*WarPanelKey)(uint16_t key);
  bool (*WarBagHasRoom)(int32_t id);
  bool (*WarSkillAllowedAt)(bool ownCell, int32_t skill);
  std::optional<WarPanelMapItem> (*TakeMinimapItem)();
  // A fighter owned by a character was picked on the field: the war panel
  // shows that character's hero.
  void (*ShowHeroOfOwner)(int32_t ownerId);
  // The right button's cancel: the war panel goes back to watching (no
  // walk, attack or skill chosen); false when it watched already or there
  // is no war panel.
  bool (*WarPanelBackToWatching)();
  // The own war-mode action sets the war panel's command state: 0 (the
  // attack armed again) when it drops the command, 1 (the attack chosen)
  // when the continuous action goes on.
  void (*SetWarPanelCommandState)(uint8_t state);
  // The war panel is in the middle of a choice (an attack, a skill or a
  // stop chosen rather than the walk): the walk's reach frame waits.
  bool (*WarPanelChoosing)();
  // The war panel's own hero aims a chosen skill (the skill chosen, the own
  // hero shown): only then does the war skill's target check apply.
  bool (*WarPanelAimsOwnSkill)();
  // The pets: the mercenary window's list of actions shows, when the window
  // and its list exist (true then).
  bool (*OfferMercenaryActions)();
  // The items: whether one of the own weapons of the table with the word
  // offers extra command n (1..4).
  bool (*WeaponOffersCommand)(WeaponTable table, uint16_t word, uint8_t n);
};
extern TBattleFeatureHooks BattleFeatureHooks;
