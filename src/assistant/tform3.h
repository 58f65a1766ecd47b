// The auto-play assistant ("内挂"): a native window beside the game window
// with three pages. "自动加药" rests and uses potions in battle by the
// player's thresholds and uses two chosen items at intervals (its values are
// kept per character in mainpic\PlugIn_<id>.ini); "移动地图" lists places to
// travel to; "自动合成" composes one headquarters product at an interval and
// donates materials and money to the organisation. It works only while the
// own role's record allows it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_wextime.h"
#include "platform/input.h"

namespace platform {
class NativeForm;
class NativeControl;
}  // namespace platform
namespace gamedata {
class TPlugIn_Common;
}

// Nonzero while the servers allow the assistant (the own role's record).
int32_t PlugInAllowed();

class TForm3 {
 public:
  // Builds the window (hidden; a real window unless headless) and its
  // lists; reads the place list from the program folder.
  explicit TForm3(bool window = true);
  ~TForm3();
  TForm3(const TForm3&) = delete;
  TForm3& operator=(const TForm3&) = delete;

  platform::NativeForm& Form() { return *form_; }
  platform::NativeControl& Ctl(const std::string& name);

  // True when the assistant acted on the key (it has no hot keys).
  bool HotKey(uint16_t key, platform::TShiftState shift);
  // Reads the settings once the assistant is allowed; with show, toggles
  // the window at the main window's right edge (or says it is not open).
  void ShowAssistant(bool show);
  bool Visible() const;
  // The stage's tick: battle checks, timed uses, the place-list lock and
  // the automatic compose.
  void StageTick();
  // The frame timer: a repaint every 5 s while shown.
  void FrameTick();

  void LoadSettings();
  void SaveSettings();
  std::string SettingsPath() const;

  // Text of an edit as a number, 0 when empty or no number.
  int32_t EditValue(const std::string& edit);
  // "数量:n", red and 0 for a count below 1.
  void ShowCount(const std::string& label, int32_t count);
  // The item id chosen in one of the lists ComboBox1..7, 0 for none.
  uint16_t ItemIdOfList(int list);
  // Row operation of list 1..7 (life, inner power, kill, spirit, god,
  // timed use 1 and 2): counts the item and, with use, uses one.
  void UseRowItem(int list, bool use);
  // "使用物品" of timed use 1 or 2.
  void UseItemNow(int which);
  bool RestAllowed() const;
  void BattleTick();

  // Place list: builds the tree, sends the travel request of the
  // selected node, unlocks the list 3 s after a request.
  void BuildPlaceTree();
  void TreeView1DblClick();
  void UnlockPlaceList();

  // Automatic compose, the result handlers' counters and the donations.
  void ComposeTick();
  void ComposeOnce();
  // A result of code 26 (41, 68, 104, 105, 106) or a failed work (-1).
  void ComposeResult(int result);
  uint16_t MaterialIdOfList();
  void ShowMaterialCount();
  void DonateMaterials();
  void DonateMoney(bool give);
  // Looks up the recipe number and the organisation rank a product needs
  // (0 none); false for a product without a recipe. Set by the crafting
  // table's owner.
  std::function<bool(uint16_t product, int32_t& recipe, int32_t& rank)> RecipeOf;

  // The main window's left, top and width on the desktop (set by the
  // shell; without it the window opens at 0, 0 plus 800).
  std::function<void(int& left, int& top, int& width)> MainWindowFrame;

  WexTime_New RepaintTimer;
  uint8_t SettingsPending = 1;
  WexTime_New BattleCheckTimer, ItemTimer1, ItemTimer2, SpareTimer, RestTimer, MoveLockTimer;
  // 1 while the assistant's rest command runs: its refusals write no line.
  uint8_t RestNotesOff = 0;
  int32_t ComposeProduct = 0;
  int32_t ComposeSuccesses = 0, ComposeFailures = 0;
  WexTime_New ComposeTimer;

 private:
  void Build();
  void BuildPotionPage();
  void BuildPlacePage();
  void BuildComposePage();
  // Keeps the controls every stage tick reads (after Build).
  void FindTickControls();

  // The number an edit's text gives, 0 when empty or no number.
  static int32_t ValueOf(const platform::NativeControl& edit);

  std::unique_ptr<platform::NativeForm> form_;
  std::unique_ptr<gamedata::TPlugIn_Common> places_;
  // The controls every stage tick reads, found once the window is built
  // (the window's controls stay while it lives).
  platform::NativeControl* timedUseEdits_[2] = {};
  platform::NativeControl* composeEdit_ = nullptr;
  platform::NativeControl* placeTree_ = nullptr;
};

// The assistant (null before the shell makes it).
extern TForm3* Form3;

// The products of the compose list, in list order.
const std::vector<uint16_t>& ComposeProducts();

// The rank rule of a compose: own rank -1 (no organisation) may compose
// what needs rank 5 or lower-ranked; otherwise a smaller number is higher.
bool ComposeRankEnough(int32_t ownRank, int32_t needRank);
