// The control panel at the foot of the game screen: the chat line with its
// channel button, the tag bar of eight command buttons in nine pages, the
// shortcut bar of eight slots in fifty pages, the small buttons that collapse
// the panel, hide the bars and hide the second log, and the status display
// (gauges, clock, calendar, position). Values of other features that last as
// long as the game stage are kept here too.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "platform/input.h"
#include "ui/qm_shortcutimage.h"
#include "ui/qm_sysbutton.h"
#include "ui/qm_tagbutton.h"

class Tqm_Editor;
class Tqm_DlgButton;
class Tqm_BirdButton;

// The chat channel button: a button with up to nine choice names; its Value
// is the choice index (the chat channel) and its caption the choice's name.
// A click steps the choice through the first StepCount names and focuses
// the chat line.
class Tqm_DlgButton : public Tqm_Button {
 public:
  using Tqm_Button::Tqm_Button;
  std::array<std::string, 9> Choices;
  int32_t StepCount = 7;
  // Choice index := index, caption := its name ("" outside 0..8).
  void SetChoice(int32_t index);
  // Drawn as its caption; hit over its whole rectangle.
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  std::function<void()> OnStep;
};

// What the panel asks of the program around it (set by the stage
// controller; unset ones answer as a fresh game does).
struct Tqm_ControlHooks {
  // The two mute states (message 140): all chat, and the public channels.
  std::function<bool()> ChatAllowed;
  std::function<bool()> PublicChatAllowed;
  // The banned-word test of the stage (the list's own test when unset).
  std::function<bool(std::string_view text)> HasBannedWord;
  // Whether a map is a jail scene.
  std::function<bool(uint16_t map)> IsJailScene;
  // Runs a command of the command panel.
  std::function<void(int32_t id)> RunCommand;
  // The shark race entry window (or its sub-window) is visible.
  std::function<bool()> SharkRaceShown;
  // Server-mode flag 0..3 of the main window (unset: clear).
  std::function<bool(int flag)> ServerModeFlag;
  // The ship control window, when it is visible, takes a whisper target
  // (true when it took it).
  std::function<bool(int32_t playerId)> ShipTakesWhisperTarget;
  std::function<bool(const std::string& name)> ShipTakesWhisperName;
  // Opens the mail-writing window with empty editors (false: none).
  std::function<bool()> OpenMailEditor;
  // The own role's food, water, money, good-and-evil value, learning points
  // and combat points, and the attribute sheet's two status texts, for the
  // status icon hints (unset: read from the own role, no sheet texts).
  std::function<int64_t()> CombatPoints;
  std::function<std::string()> ItemStatusTexts;
  // The stage's ranking of battle mode 28: place 1..3 (false when the place
  // is vacant) and the own value (unset: every place vacant, own value 0).
  std::function<bool(int place, std::string& name, int64_t& value)> RankingPlace;
  std::function<int64_t()> OwnRankingValue;
  // The name of the keyboard's input method, drawn beside the clock while
  // the second log shows (unset: none).
  std::function<std::string()> ImeName;
};

// A text the panel shows every frame, made again only when the values it
// shows change (it is made of them alone).
template <size_t N>
class KeptText {
 public:
  template <class Make>
  const std::string& For(const std::array<int32_t, N>& values, Make make) {
    if (!made_ || values != values_) {
      text_ = make();
      values_ = values;
      made_ = true;
    }
    return text_;
  }

 private:
  bool made_ = false;
  std::array<int32_t, N> values_{};
  std::string text_;
};

class Tqm_ControlForm : public Tqm_Form {
 public:
  static constexpr int kSlotCount = 8;
  static constexpr int kSysButtonCount = 6;
  static constexpr uint8_t kLogModeCount = 3;
  static constexpr int kHistorySize = 20;
  static constexpr uint32_t kChatInterval = 2000;  // ms between two accepted lines
  static constexpr int kMaxShortcutPage = 50;
  static constexpr int kMaxTagPage = 9;

  Tqm_ControlForm();

  // ---- the widgets --------------------------------------------------------------
  Tqm_Button* CollapseButton = nullptr;
  Tqm_Button* BarButton = nullptr;
  Tqm_Button* LogModeButton = nullptr;
  Tqm_Button* BirdModeButton = nullptr;
  Tqm_Editor* ChatEdit = nullptr;
  Tqm_Button* ChannelPopButton = nullptr;
  Tqm_DlgButton& ChannelButton;
  Tqm_Button* PrevTagPageButton = nullptr;
  Tqm_Button* NextTagPageButton = nullptr;
  Tqm_Button* PrevPageButton = nullptr;
  Tqm_Button* NextPageButton = nullptr;
  // The side button that opens the inventory window (SysButtons entry 2).
  static constexpr int kInventorySysButton = 2;
  Tqm_BirdButton* BirdButton = nullptr;
  std::array<Tqm_TagButton, kSlotCount> TagButtons;
  std::array<Tqm_ShortCutImage, kSlotCount> ShortcutImages;
  // The side-button column (windows of their own; the game stage registers
  // them).
  std::array<Tqm_SysButton, kSysButtonCount> SysButtons;
  // Toggles the six side buttons (the retract button, Esc).
  void ToggleSideButtons();
  // The channel button as the mouse dispatch sees it.
  Tqm_GrBasic* ChannelWidget = nullptr;
  Tqm_ControlHooks Hooks;

  // ---- the panel's own state --------------------------------------------------------
  uint32_t LastChatTime = 0;
  // The four lotto exchange values the lotto exchange window shows.
  std::array<int32_t, 4> ExchangeQuantities{};
  std::array<std::string, kHistorySize> ChatHistory;
  int32_t ChatHistoryIndex = 0;
  int32_t WhisperTargetId = 0;
  uint8_t Collapsed = 0;   // the compact form
  uint8_t BarHidden = 0;   // the tag and shortcut bars are hidden
  uint8_t LogMode = 0;     // 0: the second log shows; 1, 2: hidden
  uint8_t CtrlHeld = 0;    // Ctrl is held (its key-down sets it, its key-up clears it)
  std::string SceneName;
  uint16_t PendingShortcutItem = 0, PendingShortcutMax = 0;
  // Pictures looked up once: "yu001" .. "yu023", "yu041" .. "yu047" by
  // number (0 unused), and NumberedPictures[i] = "yu" + (47 + i).
  std::array<int32_t, 48> YuPictures{};
  std::array<int32_t, 11> NumberedPictures{};

  // ---- values other features keep here ------------------------------------------------
  // Set by code 169 sub-code 117: the cycle value (1..7) of the crafting's
  // cycle-bound lists.
  uint8_t PanelEventByte = 0;
  // The placed portable stall: the money in it, its two periods (seconds,
  // each with its start in qm_NowTime ms) and their states, and whether the
  // stall is set up on the map.
  int32_t StallMoney = 0;
  uint32_t StallFirstPeriod = 0, StallFirstStart = 0;
  uint32_t StallSecondPeriod = 0, StallSecondStart = 0;
  uint8_t StallFirstState = 0, StallSecondState = 0;
  uint8_t StallSetUp = 0;
  // ---- the event battles' indicators (code 169; the battle start clears them) ----
  // The counters the panel draws are those of the battle events below; these
  // are the character-collecting game's other values and pair tables
  // (entries 1..15, entry 0 unused; mark 1 = mark 2 = 0 is free).
  int32_t HudPuzzleValue = 0;
  // The battle flag (the lock byte): while it is set, no battle command
  // runs on battle map 211400 and every command button there is disabled.
  uint8_t BattleFlag = 0;
  // Ten (owner id, value) pairs (entries 1..10, entry 0 unused) kept for the
  // battle fighters of kinds 60236 and 60237: the value is the maximum life
  // of the one whose owner has that id.
  struct OwnerPair {
    int32_t OwnerId = 0, Value = 0;
  };
  std::array<OwnerPair, 11> OwnerPairs{};
  // Two marks and a flag: a collected character of the phrase.
  struct PhraseSlot {
    uint8_t Mark1 = 0, Mark2 = 0, Flag = 0;
  };
  using HudPairTable = std::array<PhraseSlot, 16>;
  HudPairTable HudPairs1{}, HudPairs3{};
  // The fourth table's kind (1 or 2, as its state) and time of its filling.
  uint8_t HudPairs4Kind = 0;
  uint32_t HudPairs4Time = 0;
  // The two battle options and the values sent with them.
  uint8_t ReinforceOption = 0, ActiveOption = 0;
  std::array<int32_t, 3> OptionValues{};
  uint8_t OptionByte = 0;
  // The maze areas 1..18 (at 0..17) the server opened (code 169 sub-code
  // 98); the maze map view and the map events read them.
  std::array<uint8_t, 18> MazeAreas{};
  // The kind of the mail being written: 3 for a mail to the whole
  // organisation (code 152), 0 otherwise.
  uint8_t MailKind = 0;
  uint8_t HuntActive = 0;
  uint8_t HuntKind = 0;        // 1..4
  uint16_t HuntRemaining = 0;
  // The three parameters of the current event mini game; the game sends
  // them back with its result.
  std::array<int32_t, 3> MiniGameParams{};
  // The festival event's 80-byte block, as the server sent it.
  std::array<uint8_t, 80> FestivalBlock{};
  uint16_t MaxSkills = 16;
  // The plots shown on the plot maps (1..22; 0 unused): the marks the
  // seven-stage event of map 2806 sets (code 169 sub-code 173), cleared by
  // every scene load.
  std::array<uint8_t, 23> PlotFlags{};

  // ---- battle events (set by the server's event messages, reset at battle start)
  // The running skills of battle mode 26 (the server's 169/194): the
  // skill id, its level and proficiency and its name; key 0 a free entry.
  struct ProgressEntry {
    int32_t Key = 0;
    uint16_t Level = 0;
    int32_t Proficiency = 0;
    std::string Name;
  };
  std::string EventText;  // shown until EventTextStart + 1000 x EventTextSeconds
  int32_t EventTextSeconds = 0;
  uint32_t EventTextStart = 0;
  std::array<ProgressEntry, 3> ProgressEntries;
  uint8_t NpcKills = 0;
  uint8_t ScoreLevel = 0;   // 0..3: the threshold shown
  uint8_t ShowPhrase = 0;   // 1: the collected characters are shown
  uint16_t Score = 0;
  uint8_t PhraseKind = 0;   // 1..20, 0 none
  uint32_t CountdownStart = 0;
  uint8_t CountdownOff = 0;
  uint8_t FinishState = 0;  // 2: the finishing countdown runs
  uint32_t FinishStart = 0;
  HudPairTable PhraseSlots{};  // 1..15; the lit ones pick the characters shown
  HudPairTable FinishSlots{};  // 1..15
  // Writes the counters of the running battle's event across the top of
  // the screen (qm_controlform_counters.cpp); the expiry of the event text
  // and the end of the finishing countdown happen here.
  void DrawBattleCounters();
  // Back to zero at the start of a battle: the kills, the score and its
  // level, the phrase, both countdowns' start and the slot tables (the event
  // text and the progress lines keep theirs).
  void ResetBattleEvent();

  // ---- toggles ------------------------------------------------------------------
  void ToggleCollapsed();
  void ToggleShortcutBar();
  // LogMode steps 0 -> 1 -> 2 -> 0; 1 and 2 hide the second log.
  void ApplyLogMode();
  // The messaging button's mode: 0 -> 1 -> 2 -> 1.
  void CycleBirdMode();
  // Pops up the channel choice at its own place.
  void PopupChannels();
  // Back to the panel's first state (the widgets stay).
  void ClearPanelState();

  // ---- chat history ----------------------------------------------------------------
  void ChatHistoryPrev();
  void ChatHistoryNext();

  // ---- tag pages (the settings' TagPage and TagPages) -----------------------------
  // No wrap: page 1 and page 9 are the ends.
  void PrevTagPage();
  void NextTagPage();
  // Stores the command in the first free slot from the current page on.
  void AddCommandToTagBar(int32_t id);
  void RunTagCommand(int32_t id);
  // A tag button dropped: on none (target null, onWidget false) it empties;
  // on another tag button both exchange; on anything else nothing.
  void TagDrop(Tqm_TagButton& dragged, Tqm_TagButton* target, bool onOtherWidget);
  // A shortcut slot dropped on what lies under the mouse: on nothing it
  // empties its entry; on another slot the two entries exchange; on a camp
  // fire an item of kind 34 or 45 is roasted there and leaves the bar (others
  // stay); on an item window's item it leaves the bar; on anything else
  // nothing.
  void ShortcutDrop(Tqm_ShortCutImage& dragged, TObject* under);
  // The answer of a slot's quantity prompt: accepted with n >= 1 takes up to
  // n (at most PendingShortcutMax) entries of PendingShortcutItem off the
  // saved pages; anything else changes nothing.
  void ShortcutQuantityAnswer(bool accepted, int32_t n);

  // ---- shortcut pages (the settings' ShortcutPage and ShortcutPages) ----------------
  void SaveShortcutPage();
  void LoadShortcutPage();
  void NextShortcutPage();
  void PrevShortcutPage();
  void FirstShortcutPage();
  void LastShortcutPage();

  // ---- chat -------------------------------------------------------------------------
  // Sends the chat line on the current channel (see qm_controlform_chat.cpp).
  void SendChatLine();
  // Text with every banned word cut out, the words being found in search
  // (the text, its upper-case form, or empty for no cut) at character starts.
  std::string FilterBannedWords(const std::string& text, const std::string& search) const;
  // A received chat text with its banned words cut out (looked for in its
  // upper-case form).
  std::string FilterReceivedChat(const std::string& text) const { return FilterBannedWords(text, UpperCaseText(text)); }
  // The text with its single-byte letters in upper case (same length).
  static std::string UpperCaseText(const std::string& text);
  bool HasBannedWord(std::string_view text) const;
  // The current channel (the channel button's choice).
  int32_t Channel() const;
  // Channel 0..8: chooses it, focuses the chat line; channel 1 on the main
  // server opens the whisper-target window.
  void SelectChannel(int32_t channel);
  // As SelectChannel without the whisper-target window; 7 and above become 0.
  void SetChannel(int32_t channel);
  // Makes an on-line player the whisper target.
  void WhisperTo(int32_t playerId);
  void WhisperToName(bool enabled, const std::string& name);
  // Fills the channel button's names for the server the link works on.
  void LoadChannelNames();

  // ---- status display (qm_controlform_paint.cpp) ----------------------------------------
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  // The gauge fill: v x width / m (64-bit) limited to 0..width; full when
  // v >= m > 0 or v > 0 with m 0.
  static int32_t GaugeFill(int64_t value, int64_t maximum, int32_t width);
  // The fill of gauge 1..4 (精, 气, 神, 内力) as drawn: the own role's values,
  // or in battle modes 11, 13 and 15 the battle's own.
  static int32_t ShownGaugeFill(int gauge, int32_t width);
  // The text of gauge 1..4 ("精 " value "/" maximum) from the same sources.
  static std::string GaugeValueText(int gauge);
  // The clock's hint: today's date and the game calendar's year.
  static std::string ClockHintText();
  // "x,y" with the blanks the info line puts before each number.
  static std::string PositionText(int32_t x, int32_t y);
  // The calendar of the info line ("" for values outside the calendar).
  static std::string CalendarText(int month, int day, int hour, int quarter);
  std::string StatusText() const;
  // The hint of status icon 0..6 ("饮食 " and the food value, ...).
  std::string IconHint(int icon) const;
  bool HasAnyStatus() const;
  bool InSpecialScene() const;

  // ---- the panel's NPCs (qm_controlform_npcs.cpp) ----
  // A click on a resource NPC of the region event: its number, map point
  // and mode (0, or 5 for one that fights). Asks for the NPC's event battle
  // on the battle field of its kind and the player's side in the event
  // (nothing for a kind or side without one); the mode goes with it.
  void ClickResourceNpc(uint16_t number, int32_t x, int32_t y, uint8_t mode);
  // The request the panel keeps for a click on its NPCs of the special scene.
  std::string PendingRequest;
  // The guide's NPCs of the map change places: mode 1 the first four
  // numbered 41231, mode 2 the first five numbered 41073 or 41074; the k-th
  // of them takes, as its place and its home, the place of the one the k-th
  // number of a random order names.
  void CollectGuideNpcs(int32_t mode);

 private:
  bool ChatAllowedNow() const;
  bool PublicChatAllowedNow() const;
  // The repeat guard of the world channel: false when the line must not go.
  bool PassesRepeatGuard(const std::string& line);
  void FinishChatLine();
  void LoadTagButtons();
  void PlaceBarWidgets();

  // The two page numbers, the clock, the position and the calendar of the
  // last paint.
  KeptText<1> tagPageText_;
  KeptText<1> shortcutPageText_;
  KeptText<2> clockText_;
  KeptText<2> positionText_;
  KeptText<4> calendarText_;
};

// The control panel of the game stage (null outside it).
extern Tqm_ControlForm* qm_ControlForm;

// Names of the chat channels of the main server (index 8 while the extra
// channel is enabled) and of the alternate server.
extern const std::array<std::string, 9> ChatChannelNames;
extern const std::array<std::string, 4> AlternateChannelNames;
