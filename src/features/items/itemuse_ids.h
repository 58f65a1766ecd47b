// The item-id tables that both use paths share: the inventory's right press
// (Tqm_ItemImage::UseItem) and the quick-use bar (Tqm_ShortcutUse). Each id
// belongs to one family of handlers; the tables are plain functions of the
// 16-bit id.
#pragma once
#include <cstdint>

#include "features/items/items_module.h"

namespace ItemUse {

// The handler family a used item goes to after the early rules; every id
// not listed elsewhere is handled by its item kind.
enum class UseFamily {
  ByKind,         // the handling by item kind
  BattleWeapon,   // battle, weapon and keepsake items
  WorkStart,      // work start, seeds, rods and compose tools
  MapTarget,      // items used on a picked map target
  OwnRequest,     // items that send their own requests
  Manual,         // manuals, skill books and items used after their own checks
  Window,         // items that open windows
  LifeTool,       // life-skill tools by tool kind
  Pill,           // pills, elixirs and practice books
  ChoiceWindow,   // items that open the shared choice window
  Service,        // learning-point stores, practice items and service items
  Nothing,        // the click ends
};
UseFamily UseFamilyOf(uint16_t id);
// A readable name of the family (for warnings and test output).
const char* UseFamilyName(UseFamily family);

// The work and life-skill tools' family (ToolFamily, items_module.h).
ToolFamily ToolFamilyOf(uint16_t id);

// The advanced skill (group and kind) a prospecting tool chooses its
// resource from; false for an id that is no prospecting tool.
bool ProspectSkillOf(uint16_t id, uint8_t& group, uint8_t& kind);

// The items whose use is limited on the special maps 1744 and 1755 and in
// the special battles.
bool PlaceLimitedItem(uint16_t id);

// The three pills with a timer of the own role (TimedPillRule,
// items_module.h); null for another id.
const TimedPillRule* TimedPillOf(uint16_t id);

}  // namespace ItemUse
