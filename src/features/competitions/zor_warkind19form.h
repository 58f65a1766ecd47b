// The command panel of battle mode 19: on the maps of the mode it replaces
// the control panel with one full-width strip (the hero's bars, attributes,
// status icons, items, the command and skill block and a chat line). It
// keeps no game state of its own beyond what it shows: the heroes are the
// team slots (Warkind19SlotTable), the hero types Dota.dat.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Editor;
class Tqm_Button;
class Tqm_DlgButton;
class TQo_Fight;

// A member of the own group on the mini-map: its player id (non-zero: the
// marker is drawn), cell, map and screen place.
struct Warkind19Marker {
  int32_t PlayerId = 0;
  int32_t Row = 0, Column = 0, Map = 0;
  int32_t ScreenY = 0, ScreenX = 0;
};

// One skill of the shown hero, copied from the hero type's skill data.
struct Warkind19SkillSlot {
  uint32_t SkillId = 0;
  std::string Name;
  uint8_t Kind = 0;  // 1 passive, 2 active
  uint16_t InnerCost = 0;
  uint8_t SlotByte = 0;
  uint8_t Range = 0;
  uint16_t Cooldown = 0;  // seconds
  uint8_t NeedLevel = 0;
  uint8_t AreaShape = 0;
  uint8_t LevelShown = 0;
  int32_t Picture = -1;
  uint32_t LastUse = 0;  // frame clock ms, 0 never
};

// The map groups of the mode (0: a map of none).
enum class Warkind19Group : uint8_t { None, A, B, C, D };
Warkind19Group Warkind19GroupOf(int32_t map);
// The skill id base of a group (0 for none).
int32_t Warkind19GroupBase(Warkind19Group g);
// The own character's map (0 without one).
int32_t Warkind19OwnMap();

class Tzor_Warkind_19_Form : public Tqm_Form {
 public:
  Tzor_Warkind_19_Form();
  ~Tzor_Warkind_19_Form() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The right mouse button on the panel.
  void Click(TShiftState shift, int32_t x, int32_t y);
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override { Click(shift, x, y); }

  // ---- input -----------------------------------------------------------------------
  // Keys A, B, D, F, G, I, O, S and W of the battle while the mode is 19.
  void HotKey(uint16_t key);
  // Esc: the ability page closes.
  void CancelAbilityPage();
  // The answer of the drop question (1 OK); kind is the item id.
  void DropItemAnswer(int32_t answer, int32_t itemId);
  bool CanPayInnerForce(uint8_t slot);
  bool IsSkillReady(uint8_t slot) const;
  void ClearCellMarks();

  // ---- operations of the battle-mode messages ---------------------------------------
  void RefreshStatusIcons(uint8_t hero);
  // A hero picked on the battle field becomes the shown hero: the own hero's
  // four skills at its levels (1 for a level 0), then its status icons.
  void ShowHero(uint8_t hero);
  void LoadHeroSkills();
  void LoadSkillLevel(uint8_t slot, uint8_t level);
  void SkillUsed(uint16_t skillId);
  void UpdateStructurePictures(int32_t index, int32_t life, int32_t code);
  void PlaceGroupMarker(int32_t marker);
  void ShowItemInfo(int32_t slot);

  // The shown hero is the player's own (its owner id is the own man's id).
  bool ShowsOwnHero() const;
  // The tooltip text under the mouse (empty none): what Draw shows, its
  // lines joined by "\n".
  std::string TooltipAt(int32_t x, int32_t y) const;
  // The parts of a tooltip of the own hero's command block.
  struct CommandTip {
    enum class Kind : uint8_t { None, Command, Skill, Learning, AllAbilities, Cancel };
    Kind Of = Kind::None;
    std::string Title;  // ends in its brackets, the key drawn over the blank
    std::string Name;   // a command's name: the key stands after it
    std::string Key;
    std::string Cost;   // a skill's inner force and level line
    int32_t NeedLevel = 0;  // a learning tip's unmet hero level, 0 none
    std::string Description;
  };
  CommandTip CommandTipAt(int32_t x, int32_t y) const;

  // ---- the chat line (zor_warkind19form_chat.cpp) ----------------------------------
  static constexpr int32_t kChatHistorySize = 20;
  static constexpr uint32_t kChatInterval = 2000;  // ms between two lines sent
  // Enter in the chat input: the line on the current channel.
  void SendChatLine();
  // PgUp and PgDn in the chat input: the history line before or after.
  void HistoryBack();
  void HistoryForward();
  // The channel pop-up's choice: as SetChannel, and channel 1 opens the
  // whisper-partner window empty (not in the table mode of the link).
  void ChooseChannel(int32_t channel);
  // Channel 0..8 on the channel button, the chat input focused.
  void SetChannel(int32_t channel);
  int32_t ChatChannel() const;
  // The whisper-partner window's answer, and a player picked by id: an
  // on-line player becomes the whisper partner (channel 1).
  void SetTalkerByName(bool ok, const std::string& name);
  void SetTalkerById(int32_t playerId);
  // The text with every banned word found in search (the text's upper-case
  // form) cut out at the same place, at most 101 times a word.
  static std::string CutBannedWords(const std::string& text, const std::string& search);
  // The channel names of the control panel's channel button.
  void LoadChannelNames();
  // The whisper partner (player id, 0 none).
  int32_t TalkTarget = 0;
  uint32_t ChatSendTime = 0;
  int32_t ChatHistoryIndex = 0;
  std::array<std::string, kChatHistorySize> ChatHistory{};

  // ---- state -----------------------------------------------------------------------
  uint8_t Page = 0;          // 0 commands, 1 ability page
  int16_t LastInfoSlot = -1;
  uint8_t DropItemByte = 0;
  // 0 attack armed, 1 attack chosen, 2 idle, 3 skill chosen.
  uint8_t CommandState = 2;
  // The shown hero and the own hero (team slots 1..14, 0 none).
  uint8_t ShownHero = 0, OwnHero = 0;
  // The chosen skill (1..4) and the item slot (1..6, 0 none) that waits
  // for a click on the mini-map.
  uint8_t ChosenSkill = 0, PendingMapSlot = 0;
  std::array<int32_t, 13> SkillStatus{}, ItemStatus{};  // 1..12
  uint8_t SkillStatusCount = 0, ItemStatusCount = 0;
  std::array<Warkind19SkillSlot, 6> SkillSlots{};  // 1..5, 1..4 used
  // The mini-map's group members 1..7 (entries 0..6).
  std::array<Warkind19Marker, 7> MiniMap{};

  Tqm_Editor* ChatInput = nullptr;
  Tqm_Button* ChannelPopButton = nullptr;
  Tqm_DlgButton* ChannelButton = nullptr;

  // Picture indexes looked up at construction.
  std::array<int32_t, 18> FramePics{};
  std::array<int32_t, 12> LocatorPics{};
  std::array<int32_t, 49> StatusPicsA{};
  std::array<int32_t, 13> StatusPicsB{};
  std::array<int32_t, 101> StatusPicsC{};
  std::array<int32_t, 45> StatusPicsD{};
  std::array<int32_t, 78> ItemStatusPics{};
  int32_t GroupPicture = -1;

 private:
  void DrawPage0(uint32_t now);
  void DrawPage1();
  void RearmCommand();
  // Arms the attack (command state 1) with the hero type's attack range.
  void ArmAttack(TQo_Fight& f, int32_t x, int32_t y);
  void ChooseSkill(uint8_t n, int32_t x, int32_t y);
  void OpenAbilityPage();
  void LearnSkill(uint8_t n);
  void LearnAllAbilities(bool refuseLowLevelOnB);
  void UseItemSlot(int32_t k);
  const Warkind19SkillSlot& Slot(uint8_t n) const { return SkillSlots[n <= 5 ? n : 0]; }
  int32_t SkillPicture(uint32_t id) const;
};

// Shows the panel, made and handed to the window manager when there is none.
void ShowWarkind19Form();
