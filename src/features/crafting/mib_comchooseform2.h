// The crafting recipe window: pages of 14 products that the opener (a tool,
// an equipment kind, a practice block or an NPC's number) allows, the
// chosen product's materials and skills, and the craft, automatic and close
// buttons (one instance while it is open, modal).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/crafting/crafting_module.h"
#include "features/crafting/mib_compos.h"
#include "features/crafting/mib_listboxes.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;

class TMib_ComChooseForm2 : public Tqm_Form {
 public:
  static constexpr int32_t kPageSize = 14;
  static constexpr size_t kProductCapacity = 256;

  // A carried piece of equipment the upgrade recipes offer.
  struct EquipmentChoice {
    uint16_t ItemId = 0;
    uint16_t Word = 0;
    uint8_t Byte = 0;
    std::string Name;
  };

  TMib_ComChooseForm2();
  ~TMib_ComChooseForm2() override;

  void Draw(Tqm_MenuHandler& handler) override;

  // Shows a page of the recipe list; the list's selection is dropped.
  void TurnPage(int32_t page);
  // Selects the product and fills the information list: its level, its
  // materials, its skills and its organisation rank.
  void ShowRecipe(uint16_t productId);
  // Opens the window on the recipes of a crafting NPC or tool (its number):
  // the list filled for it, the first page, nothing chosen.
  void OpenForItem(uint16_t itemId);
  uint16_t OpenItem = 0;  // the NPC or tool the window was opened for

  // ---- the list by opener (mib_recipelists.cpp) ---------------------------------
  // Replaces the rows by those the opener allows; sets the work cursor's
  // file and, for the gathering openers, the role's work kind.
  void FillRecipeList(uint16_t opener);
  // The grade byte of each row's product.
  void FillRowGrades();
  // Adds a row (at most kProductCapacity; more rows are left out and the
  // fill writes one warning line).
  bool AddRow(const std::string& text, uint16_t productId);
  // A row of the item's name from the item table (nothing for an unknown id).
  void AddItemRow(uint16_t productId);
  int32_t RowCount() const;
  // The tier of the record's first skill code: 0, 1, 2 (21, 22, 23 for sun,
  // moon and star) or 3.
  static uint8_t RecipeTier(const ComPosRecipe& recipe);
  static bool ProductMatchesOpener(uint16_t opener, uint16_t product);
  static bool RecipeFitsOpener(uint16_t opener, const ComPosRecipe& recipe);

  // ---- crafting once (mib_craft.cpp) --------------------------------------------
  void CraftClick();
  void TalismanAnswer(bool yes);
  void CollectGarmentPieces(uint16_t itemId);
  void CollectWeaponPieces(uint16_t itemId);
  void ShowEquipmentList();
  void EquipmentChosen(int32_t row);

  // ---- crafting repeatedly (mib_autocraft.cpp) -----------------------------------
  void AutoCraftClick();
  void AutoCraftAnswer(bool yes);
  void AutoTalismanAnswer(bool yes);
  // One repetition; the work cursor's end calls the next while AutoMode.
  void AutoCraftStep();

  void PageUpClick();
  void PageDownClick();
  void CloseClick();

  int32_t Page = 0;
  std::array<uint16_t, kProductCapacity> ProductIds{};  // 0 ends the list
  std::array<uint8_t, kProductCapacity> ProductBytes{};
  int32_t SelectedId = 0;
  // -1 until a product is chosen, so that choosing the first one shows it.
  int32_t SelectedIndex = -1;
  // The list is a plain scan: the material checks are relaxed.
  uint8_t ScanMode = 0;
  // The selected recipe and its record number (0 none).
  ComPosRecipe Recipe{};
  uint16_t RecordNo = 0;
  // The work cursor of the automatic repetitions (a data-folder name).
  std::string CursorFile;
  uint8_t AutoMode = 0;
  uint8_t UseTalisman = 0;
  std::vector<EquipmentChoice> EquipmentChoices;
  TMib_ListBox3* RecipeList = nullptr;
  TMib_ListBox4* MaterialList = nullptr;
  Tqm_Button* CraftButton = nullptr;
  Tqm_Button* AutoButton = nullptr;
  Tqm_Button* CloseButton = nullptr;
  Tqm_Button* PageUpButton = nullptr;
  Tqm_Button* PageDownButton = nullptr;

 private:
  // Ends a sent craft: the table freed, the time kept, the window closed.
  void FinishCraft();
  // The checks both craft paths share up to the materials; true to go on.
  bool PassesRankCheck(const ComPosRecipe& recipe);
  bool overflowLogged_ = false;
};

// The equipment list's hover: the description of the hovered piece.
void RecipeRowHover(int32_t index);
// The work cursor's timed state ended: the next repetition while the recipe
// window is open in automatic mode.
void RunAutoCraftRepeat();

// The shared rules of crafting (mib_craftrules.cpp).
namespace craft_rules {
// The current product is a practice product (set by the craft paths).
extern uint8_t PracticeFlag;
inline constexpr uint16_t kGhostTalisman = 58419;
inline constexpr uint16_t kPouchPass = 58099;
inline constexpr uint16_t kPoisonBowl = 58098;
bool IsPracticeProduct(uint16_t product);
// The practice block's life skill (kind) and group; false for other products.
bool PracticeSkillOf(uint16_t product, uint8_t& kind, uint8_t& group);
bool IsLoadCheckedProduct(uint16_t product);
bool IsMerchantFigure(int figure);
// Garment upgrades (set A), weapon upgrades (set W), sun-moon-star
// upgrades (set S).
bool InGarmentUpgrades(uint16_t product);
bool InWeaponUpgrades(uint16_t product);
bool InStarUpgrades(uint16_t product);
// Restores the spirit when low; true when it suffices for crafting.
bool HasEnoughSpirit();
// The count of the item in the pouch (the medicine chest); -1 when it holds none.
int32_t PouchCount(uint16_t itemId);
// Whether the pouch may stand in for the record's materials.
bool PouchRecord(uint16_t recordNo);
bool PouchCovers(const ComPosRecipe& recipe);
// A recipe of the star series (codes 210000..240000).
inline bool IsStarRecipe(const ComPosRecipe& c) { return c.SeriesCode >= 210000 && c.SeriesCode <= 240000; }
// The skill test of a requirement: martial skills by level, basic life
// skills by their attribute; other codes are the server's to decide.
enum class SkillCheck { Pass, MartialShort, AttributeShort };
SkillCheck CheckSkill(int32_t code, uint16_t level);
// The role has the advanced skill (groups 20 and 24 match any group, 21..23
// match 1..3) with at least level points.
bool HasAdvancedSkill(int32_t group, int32_t kind, int32_t level);
// The advanced-skill test of a recipe's first requirement.
bool RecipeAdvancedTest(const ComPosRecipe& recipe);
// The skill's name and separator as the recipe information shows them.
std::string SkillText(int32_t code);
}  // namespace craft_rules
