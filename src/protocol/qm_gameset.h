// The per-account settings object: music and effect switches, chat-channel
// switches, the system options of the settings window, the shortcut pages of
// the control panel, the message-log colours, the friend and refuse-to-hear
// lists, the death and killer notes and the resource keep flags of automatic
// work. One instance (qm_GameSet), made with the display and filled from the
// account's files when the game starts (see protocol/qm_accountfiles.h for
// the files).
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/shortcut_entry.h"

class Tqm_GameSet {
 public:
  static constexpr int kChannelCount = 13;
  static constexpr int kHotKeyChannelCount = 30;
  static constexpr int kOptionCount = 32;
  static constexpr int kTagPageCount = 9;
  static constexpr int kTagSlotCount = 8;
  static constexpr int kColorCount = 30;
  static constexpr int kKeepGroupCount = 8;
  static constexpr size_t kKeepFlagBytes = 600;  // 4 x 50, then 4 x 100
  static constexpr size_t kRecordSize = 492;      // the settings record
  static constexpr size_t kSettingsFileSize = kRecordSize + kKeepFlagBytes;

  // Every field zero except: TagPage and ShortcutPage 1, all shortcut
  // entries -1, the lists empty.
  Tqm_GameSet();

  // ---- fields ----------------------------------------------------------------
  uint8_t MusicOn = 0;
  uint8_t EffectsOn = 0;
  // The channel switches as last loaded from the settings file, in the
  // order of ChannelSwitchBytes; what SendSettings sends.
  std::array<uint8_t, kChannelCount> LoginChannels{};
  uint8_t VideoMemoryClass = 0;  // 0..2, set by the shell
  uint8_t MemoryClass = 0;       // 0..3, set by the shell
  // The live chat-channel switches (1 = receive): switches 1, 3, 7, 4, 5, 6,
  // 8, 2, 9, 10, 11, 12 and 13 in this order (SwitchPlace gives a switch's
  // index); the second, switch 3, is the whisper switch.
  std::array<uint8_t, kChannelCount> ChannelSwitchBytes{};
  // Index in ChannelSwitchBytes of switch 1..13 (-1 outside).
  static int SwitchPlace(int sw);
  // The live switch 1..13 (0 outside).
  uint8_t Switch(int sw) const;
  uint8_t WhisperOpen() const { return ChannelSwitchBytes[1]; }
  // Channels the channel hot key steps through.
  std::array<uint8_t, kHotKeyChannelCount> HotKeyChannels{};
  // The screen dialogue: the message log shows its lines and panel (the
  // system menu switches it; off at creation, not saved).
  uint8_t SpeechBubbles = 0;
  // Partner invitations are asked (0: ignored). Not saved.
  uint8_t PartnerInvites = 1;
  // System options of the settings window (Options[20] is the auto-reconnect
  // option).
  std::array<uint8_t, kOptionCount> Options{};
  // The trading option (Options[7]) and the option that admits Q-pet trade
  // windows (Options[14]).
  bool TradingOn() const { return Options[7] != 0; }
  bool PetTradeWindows() const { return Options[14] != 0; }
  // Sect merge invitations are asked (the settings window's "门派并派",
  // Options[27]; 0 after every load, so off until the player turns it on).
  bool SectMergeInvitesAsked() const { return Options[27] != 0; }
  // Flag 23 (Options[22], no item of the settings window; on by default and
  // saved with the options): a lotto draw is announced with the draw machine;
  // off, only with its two message-log lines.
  bool DrawAnimation() const { return Options[22] != 0; }
  // Option 17: a press on another player makes him the talk target.
  bool ClickToTalk() const { return Options[17] != 0; }
  // Option "遗物漂浮" (flag 6): the bodies lying on the map are drawn over
  // everything standing there instead of in its order.
  bool BodiesOnTop() const { return Options[5] != 0; }
  // Option "武功光影" (flag 12): every frame of the skill effects is shown;
  // off, only their frames of picture "160".
  bool ShowAllSkillEffects() const { return Options[11] != 0; }
  // Option "显示天灯" (flag 13): the sky lanterns are drawn (they keep
  // rising while it is off).
  bool LanternsShown() const { return Options[12] != 0; }
  // Option "显示人名" (flag 5): the characters' name blocks in the map view
  // and the stall owners' names.
  bool ShowNames() const { return Options[4] != 0; }
  // Option "技能称号" (flag 9): the work titles in the name blocks.
  bool ShowWorkTitles() const { return Options[8] != 0; }
  // Option "战斗快捷" (flag 10): the own battle command that ends a turn is
  // kept and carried out again when the own fighter can next act.
  bool AutoRepeatCommand() const { return Options[9] != 0; }
  // Flag 30, the options window's "人物置中" shown inverted (1 is "人物置中
  // 关"): margin scrolling of the map view. The own character walks freely
  // inside an inner band of the screen, the view jumps when it leaves the
  // band, and the pointer resting at a screen edge or a held arrow key
  // scrolls it; off, the view keeps the own character at the screen's centre.
  bool MarginScrolling() const { return Options[29] != 0; }
  // Option "讯息开关" (flag 24, the options window's 27th): off hides the
  // message log's notice ticker and its lines of kind 12.
  bool ShowNotices() const { return Options[23] != 0; }
  // Option "损血显示" (flag 29): the battle's damage, heal and miss numbers
  // are drawn.
  bool ShowBattleNumbers() const { return Options[28] != 0; }
  // Option "损益效果 图" (flag 31; "损益效果 字" off): the battle numbers are
  // drawn with the digit pictures instead of the font.
  bool PictureDigits() const { return Options[30] != 0; }
  // Option "总坛光影" (flag 32): the battle glow over the headquarters'
  // buildings is drawn.
  bool ShowHeadquartersGlow() const { return Options[31] != 0; }
  // Decimal ids of the players whose chat is refused.
  std::vector<std::string> StopListenIds;
  // The friend list: names and, at the same index, their tags ("__" when
  // none) and decimal ids ("0" when unknown).
  std::vector<std::string> FriendNames;
  std::vector<std::string> FriendTags;
  std::vector<std::string> FriendIds;
  // The items the child's purchase list offers (ids of the item table).
  std::vector<uint16_t> ChildShopItemIds;
  // Shortcut codes: [page - 1][slot - 1]; -1 empty.
  std::array<std::array<int16_t, kTagSlotCount>, kTagPageCount> TagPages{};
  // RGB565 colours of the message-log line kinds (first nine used).
  std::array<uint16_t, kColorCount> ChannelColors{};
  uint16_t TagPage = 1;  // 1..9
  uint16_t ShortcutPage = 1;  // 1..50, not saved
  // The fifty pages of the shortcut bar ([page - 1][slot]); the own role's
  // bar is the working copy of page ShortcutPage. Not saved.
  static constexpr int kShortcutPageCount = 50;
  std::array<std::array<ShortcutEntry, 8>, kShortcutPageCount> ShortcutPages{};
  // The death and killer notes, oldest first: the newest kNotesKept, as
  // their files keep them (AddNote drops the oldest).
  static constexpr size_t kNotesKept = 50;
  std::vector<std::string> DeathNotes;
  std::vector<std::string> KillerNotes;
  std::string LastWorldLine;
  uint8_t WorldRepeatCount = 0;
  // Resource keep flags (1 = keep): groups 1..4 of 50 bytes, then groups
  // 5..8 of 100 bytes, in file order. Use KeepFlag to address one.
  std::array<uint8_t, kKeepFlagBytes> KeepFlags{};
  // Resource item ids that are not kept (RebuildDiscardList).
  std::vector<uint32_t> DiscardIds;
  // Option 26: a resource received during automatic work whose id is in
  // DiscardIds (not kept) is handed back at once instead of entering the bag.
  bool HandsBackResource(uint16_t itemId) const {
    return Options[26] != 0 && std::find(DiscardIds.begin(), DiscardIds.end(), itemId) != DiscardIds.end();
  }
  // The account's plain text list, loaded at game start and saved back
  // unchanged.
  std::vector<std::string> TextList;

  // ---- operations ------------------------------------------------------------
  // Defaults of a new account (no settings file, or one whose record does
  // not apply). SpeechBubbles, TagPage, the lists and the keep flags
  // stay as they are.
  void ResetDefaults();
  // Sends the channel switches (0x2A, 26 bytes) and the server-side options
  // (0x24, 24 bytes) through the message builder (nothing without one).
  void SendSettings();
  // The channel request's payload: (channel, state) for channels 1..13.
  std::string ChannelPayload() const;
  // The option request's payload: (option number, state) pairs.
  std::string OptionPayload() const;
  // Music switch: follows it with the sound manager and plays the chosen or
  // the scene's music.
  void SetMusic(uint8_t on);
  // Sound-effects switch, followed by the sound manager.
  void SetEffects(uint8_t on);
  // DiscardIds := the resource ids whose keep flag is 0, group by group.
  void RebuildDiscardList();
  // Keep flag `flag` (from 1) of group 1..8; "invalid index" outside.
  uint8_t& KeepFlag(int group, int flag);
  uint8_t KeepFlag(int group, int flag) const;
  // Whether an item may not be put into storage or handed over. May log why.
  bool IsUnstorableItem(uint8_t checkClass, uint16_t itemId) const;
  // Appends the special items of the item table (records 0..30000) to list.
  void CollectSpecialItems(std::vector<uint32_t>& list) const;
  // The colour of a message-log line kind (0 for kinds without a colour).
  uint16_t LineColor(int kind) const;
  // Caption of the chat-channel button for a channel value.
  static std::string ChannelCaption(int32_t value);

  // ---- the settings file -----------------------------------------------------
  // The 492-byte record of the current values.
  std::array<uint8_t, kRecordSize> BuildSettingsRecord() const;
  // Applies a record (music, effects, channels, options, hot keys, shortcut
  // pages, chat channel, colours) and sends the settings. False when a value
  // does not fit (shortcut value outside 16 bits, page outside 1..9); what
  // was applied before stays.
  bool ApplySettingsRecord(std::span<const uint8_t, kRecordSize> record);
  // The settings file: the record, then the 600 keep-flag bytes.
  std::string SettingsFileBytes() const;

  enum class SettingsResult {
    Missing,   // no file: defaults, sent
    Damaged,   // not a whole record, or cut inside a keep-flag block: nothing used, nothing sent
    Applied,   // record applied, sent
    Defaults,  // record did not apply: defaults, sent
  };
  // Loads the settings file's contents: the record, then the 200 keep-flag
  // bytes of groups 1..4 unless the file ends, then the 400 of groups 5..8
  // unless it ends. Rebuilds the discard list after a record was read; a
  // damaged file leaves every setting and the discard list as they are.
  SettingsResult LoadSettingsBytes(std::string_view bytes);

  // ---- the per-account files (protocol/qm_accountfiles.cpp) -----------------
  // Reads every per-account file of the own role; settingsName is the full
  // name of the settings file.
  void LoadAccountFiles(const std::string& settingsName);
  // Writes the per-account files; false when a write failed (the files after
  // it are not written).
  bool SaveAccountFiles(const std::string& settingsName);
  // Adds the note as the newest of the list (DeathNotes or KillerNotes); the
  // oldest goes once the list holds kNotesKept.
  static void AddNote(std::vector<std::string>& notes, std::string note);
  // Reads the refuse-to-hear list into StopListenIds.
  void LoadStopListenList();
  // Reads the friend list into FriendNames, FriendTags and FriendIds.
  void LoadFriendList();
  // The control panel's command buttons show the commands of the page (1..9).
  void SetPanelSlots(int page);
};

// The settings object (null before the display is initialised).
extern Tqm_GameSet* qm_GameSet;
