/*
 * Holds one account's settings and moves them between the live fields, a 492-byte record with keep
 * flags behind it, and two request payloads. Loading goes from LoadSettingsBytes to
 * ApplySettingsRecord, which fills the fields, drives the sound manager and control panel and ends
 * by sending; a record that fails leads to ResetDefaults and a separate send. Saving runs the
 * other way through BuildSettingsRecord, so the two record methods must agree on each byte
 * position. DiscardIds is derived from the keep flags and is stale after a flag changes until
 * RebuildDiscardList runs. The id ranges at the top also decide which items are unstorable or
 * special.
 */
#include "protocol/qm_gameset.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "gamedata/byte_field.h"
#include "gamedata/const_texts.h"
#include "gamedata/item_table.h"
#include "graphics/sound_manager.h"
#include "protocol/qm_musicchoice.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/chat.h"

Tqm_GameSet* qm_GameSet = nullptr;

namespace {

// An inclusive range of item ids.
struct IdRange {
  uint16_t first, last;
};

// Resource ids of the keep groups 1..8, in flag order.
const std::vector<IdRange> kKeepGroupIds[Tqm_GameSet::kKeepGroupCount] = {
    {{44151, 44156}, {44169, 44169}},
    {{44001, 44007}, {44023, 44023}, {44026, 44026}, {44022, 44022}, {44035, 44035}},
    {{44206, 44210}, {44212, 44217}, {44223, 44225}, {44230, 44230}, {55701, 55717}},
    {{44051, 44067}, {58249, 58249}, {28197, 28198}, {40937, 40939}},
    {{61724, 61744}},
    {{61745, 61765}},
    {{59601, 59607}, {59634, 59640}, {59667, 59673}},
    {{59501, 59507}},
};

// Items that are never stored or handed over.
constexpr IdRange kUnstorable[] = {
    {28019, 28019}, {28032, 28032}, {28041, 28041}, {28062, 28062}, {35053, 35053}, {38101, 38105},
    {40322, 40322}, {40781, 40781}, {40840, 40840}, {40916, 40916}, {43086, 43086}, {45018, 45027},
    {48005, 48009},
};

// The special items of the received-list window.
constexpr IdRange kSpecialItems[] = {
    {11001, 11008}, {11026, 11026}, {11035, 11035}, {12001, 12006}, {12035, 12035}, {12041, 12041},
    {13015, 13016}, {14003, 14004}, {15012, 15015}, {16001, 16004}, {16006, 16006}, {16024, 16024},
    {18001, 18004}, {22002, 22004}, {22008, 22009}, {22016, 22016}, {22020, 22020}, {23001, 23001},
    {23022, 23022}, {24001, 24001}, {25001, 25001}, {25007, 25007}, {25012, 25012}, {25017, 25019},
    {26001, 26005}, {27001, 27001}, {27007, 27007}, {27010, 27010}, {27024, 27024}, {27036, 27036},
    {27048, 27048}, {28005, 28005}, {28007, 28008}, {28021, 28021}, {28024, 28024}, {28026, 28027},
    {28043, 28043}, {28047, 28048}, {29001, 29001}, {29003, 29004}, {31001, 31003}, {31007, 31010},
    {31031, 31031}, {31061, 31061}, {31063, 31063}, {31070, 31072}, {32001, 32011}, {33001, 33002},
    {34001, 34003}, {37001, 37012}, {40295, 40295}, {40304, 40306}, {40717, 40718}, {44006, 44007},
    {44013, 44014}, {44020, 44021}, {44051, 44054}, {44101, 44106}, {44154, 44158}, {44201, 44209},
    {44211, 44212}, {44218, 44220}, {44226, 44226}, {44228, 44228}, {44231, 44231}, {44252, 44267},
    {44301, 44302}, {44313, 44314}, {44317, 44318}, {44327, 44328}, {44330, 44330}, {45001, 45007},
    {45009, 45017}, {45295, 45295}, {54001, 54010}, {54012, 54017}, {55001, 55003}, {55028, 55048},
};

template <size_t N>
bool InRanges(const IdRange (&ranges)[N], uint32_t id) {
  for (const IdRange& r : ranges)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

// Option index and the server option number it is sent as, in sending order.
struct SentOption {
  uint8_t number;
  uint8_t index;
};
// Twelve pairs give the 24-byte option payload. {16, 7}, for example, sends Options[7] as option
// number 16.
constexpr SentOption kSentOptions[] = {{7, 0},   {6, 1},   {3, 2},   {4, 3},   {8, 8},   {10, 15},
                                       {11, 16}, {12, 18}, {13, 19}, {14, 21}, {15, 25}, {16, 7}};

// The entry at index 20 is only a placeholder: ResetDefaults overwrites it with the reconnect
// state of this run.
constexpr uint8_t kDefaultOptions[Tqm_GameSet::kOptionCount] = {1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1,
                                                                1, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 1};
constexpr int16_t kDefaultPage1[8] = {1000, 2008, 2009, 2002, 2006, 8004, 8007, 8010};
constexpr int16_t kDefaultPage2[3] = {3002, 2000, 2007};
constexpr uint16_t kDefaultColors[9] = {0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04, 0xF01F, 0xF800, 0xFFE0, 0xF816};
constexpr uint16_t kNinthColor = 0xF816;
constexpr int32_t kDefaultChatChannel = 2;

// Positions in the settings record.
constexpr size_t kRecChannels = 3;
// Options own bytes 53..102, though just part of that span carries live values. The later blocks
// follow from their sizes: 30 hot keys end at 133, 9 x 8 x 4 shortcut bytes run from 136 to 424,
// and 30 two-byte colours end at 484.
constexpr size_t kRecOptions = 53;
constexpr size_t kRecHotKeys = 103;
constexpr size_t kRecPage = 133;
constexpr size_t kRecShortcuts = 136;
constexpr size_t kRecColors = 424;
constexpr size_t kRecTail = 484;

// Groups 1..4 take 50 bytes each and groups 5..8 take 100. Group 3 starts at 100, group 6 at 300,
// and group 8 at 500, ending exactly at 600.
size_t KeepGroupOffset(int group) { return group <= 4 ? (group - 1) * 50u : 200u + (group - 5) * 100u; }
size_t KeepGroupSize(int group) { return group <= 4 ? 50u : 100u; }

uint8_t Bit(uint8_t value) { return value != 0 ? 1 : 0; }

// The record's fields, bounds-checked.
using gamedata::GetI32;
using gamedata::GetU16;
using gamedata::PutI32;
using gamedata::PutU16;

}  // namespace

// Shortcut entries need -1 because zero initialisation would not mark them as empty.
Tqm_GameSet::Tqm_GameSet() {
  for (auto& page : TagPages) page.fill(-1);
}

// The table is a permutation of 0..12, so no two switches share a byte; entry 0 only pads it for
// numbering from 1. Switch 2, for example, lives at index 7.
int Tqm_GameSet::SwitchPlace(int sw) {
  static constexpr int kPlace[14] = {-1, 0, 7, 1, 3, 4, 5, 2, 6, 8, 9, 10, 11, 12};
  return sw >= 1 && sw <= kChannelCount ? kPlace[sw] : -1;
}

uint8_t Tqm_GameSet::Switch(int sw) const {
  const int place = SwitchPlace(sw);
  return place < 0 ? 0 : ChannelSwitchBytes[static_cast<size_t>(place)];
}

void Tqm_GameSet::SetPanelSlots(int page) {
  if (page < 1 || page > kTagPageCount) return;
  for (int s = 0; s < kTagSlotCount; ++s) requesthooks::SetPanelTagCommand(s, TagPages[page - 1][s]);
}

namespace {

// The auto-reconnect option as loading sets it: on while the client options
// window has kept a reconnect password during this run.
uint8_t ReconnectPasswordKept() { return requesthooks::ReconnectPasswordKept() ? 1 : 0; }

}  // namespace

// Changes the fields, sound and panel but sends nothing; LoadSettingsBytes calls SendSettings
// after it.
void Tqm_GameSet::ResetDefaults() {
  SetMusic(0);
  SetEffects(0);
  for (int n = 1; n <= kChannelCount; ++n) {
    const uint8_t on = (n == 8 || n == 10) ? 0 : 1;
    // Both arrays get the same value, because ChannelPayload reads LoginChannels while Switch
    // reads the live bytes. n stays within 1..13, so SwitchPlace cannot return -1 here.
    ChannelSwitchBytes[static_cast<size_t>(SwitchPlace(n))] = on;
    LoginChannels[static_cast<size_t>(SwitchPlace(n))] = on;
  }
  for (auto& page : TagPages) page.fill(-1);
  for (int s = 0; s < kTagSlotCount; ++s) {
    TagPages[0][s] = kDefaultPage1[s];
    requesthooks::SetPanelTagCommand(s, kDefaultPage1[s]);
  }
  // Slots 4..8 of page 2 keep the -1 from the fill above.
  for (int s = 0; s < 3; ++s) TagPages[1][s] = kDefaultPage2[s];
  std::copy(std::begin(kDefaultOptions), std::end(kDefaultOptions), Options.begin());
  Options[20] = ReconnectPasswordKept();
  requesthooks::SetPanelChatChannel(kDefaultChatChannel, ChannelCaption(kDefaultChatChannel));
  HotKeyChannels.fill(1);
  ChannelColors.fill(0);
  std::copy(std::begin(kDefaultColors), std::end(kDefaultColors), ChannelColors.begin());
}

// Built from LoginChannels, so a live switch changed after loading does not alter what is sent.
std::string Tqm_GameSet::ChannelPayload() const {
  std::string payload;
  for (int n = 1; n <= kChannelCount; ++n) {
    payload.push_back(static_cast<char>(n));
    // Channel 9 goes out as state 2 whatever its stored byte; the others are reduced to 0 or 1.
    const uint8_t state = n == 9 ? 2 : Bit(LoginChannels[static_cast<size_t>(SwitchPlace(n))]);
    payload.push_back(static_cast<char>(state));
  }
  return payload;
}

std::string Tqm_GameSet::OptionPayload() const {
  std::string payload;
  for (const SentOption& o : kSentOptions) {
    const bool set = Options[o.index] != 0;
    uint8_t state = set ? 1 : 2;
    // Option 14 is sent with its states swapped: Options[21] set gives the bytes 14, 2, whereas
    // Options[0] set gives 7, 1.
    if (o.number == 14) state = set ? 2 : 1;
    payload.push_back(static_cast<char>(o.number));
    payload.push_back(static_cast<char>(state));
  }
  return payload;
}

void Tqm_GameSet::SendSettings() {
  if (!qm_MsgSender) return;
  SendChannels(*qm_MsgSender, ChannelPayload());
  SendOptions(*qm_MsgSender, OptionPayload());
}

void Tqm_GameSet::SetMusic(uint8_t on) {
  MusicOn = Bit(on);
  // The sound manager offers a toggle here, not a set, so the states are compared first; toggling
  // when they already agree would reverse the switch.
  if (SoundManager && SoundManager->MusicOn() != (MusicOn != 0)) SoundManager->ToggleMusic();
  const uint8_t kind = requesthooks::TakeSceneMusicKind();
  // A custom choice overrides the scene's music. The scene kind has been taken by then, so that
  // call happens on both paths.
  if (MusicChoice.Custom != 0) {
    PlayMusic(MusicChoice.Name);
    return;
  }
  switch (kind) {
    case 1: PlayMusic("BAK001"); break;
    case 2: PlayMusic("SCENE1"); break;
    case 3: PlayMusic("sea"); break;
    case 4: PlayMusic("SCENE2"); break;
    default: break;
  }
}

void Tqm_GameSet::SetEffects(uint8_t on) {
  EffectsOn = Bit(on);
  if (SoundManager && SoundManager->EffectsOn() != (EffectsOn != 0)) SoundManager->ToggleEffects();
}

// Group and flag both count from 1: group 5, flag 3 is byte 200 + 2 = 202. The result is a
// reference into KeepFlags, so callers can write through it.
uint8_t& Tqm_GameSet::KeepFlag(int group, int flag) {
  if (group < 1 || group > kKeepGroupCount || flag < 1 || static_cast<size_t>(flag) > KeepGroupSize(group))
    throw std::out_of_range("invalid index");
  return KeepFlags[KeepGroupOffset(group) + static_cast<size_t>(flag - 1)];
}

// Shares the bounds check of the writable overload; returning by value keeps a const object from
// being changed.
uint8_t Tqm_GameSet::KeepFlag(int group, int flag) const { return const_cast<Tqm_GameSet*>(this)->KeepFlag(group, flag); }

void Tqm_GameSet::RebuildDiscardList() {
  DiscardIds.clear();
  for (int g = 1; g <= kKeepGroupCount; ++g) {
    // Numbering runs on across the ranges of a group: in group 1, ids 44151..44156 are flags 1..6
    // and 44169 is flag 7. Inserting or reordering ranges would therefore give saved flags to
    // different items.
    int flag = 1;
    for (const IdRange& r : kKeepGroupIds[g - 1]) {
      for (uint32_t id = r.first; id <= r.last; ++id, ++flag)
        if (KeepFlag(g, flag) == 0) DiscardIds.push_back(id);
    }
  }
}

bool Tqm_GameSet::IsUnstorableItem(uint8_t checkClass, uint16_t itemId) const {
  if (InRanges(kUnstorable, itemId)) return true;
  // This item is refused only while the belt holds something, and it is the one refusal that
  // leaves a note.
  if (itemId == 40943 && requesthooks::HasBeltItems()) {
    requesthooks::AddNote("请先卸下霹雳腰包上的东西", 0);
    return true;
  }
  // With checkClass 0 only the id rules above apply, and the item table is not consulted.
  if (checkClass == 0) return false;
  const uint16_t index = gamedata::ItemIndexOfId(itemId);
  // Index 0 counts as no record, and the upper bound guards the array access below.
  if (index == 0 || index > gamedata::kItemCapacity) return false;
  const uint8_t itemClass = gamedata::ItemRecords[index].U8(176);
  return itemClass == 4 || itemClass == 5 || (itemClass >= 8 && itemClass <= 12);
}

// Appends in item-table order without clearing the list. An id in the ranges is still left out
// unless its record's class is 1 or 2.
void Tqm_GameSet::CollectSpecialItems(std::vector<uint32_t>& list) const {
  for (size_t i = 0; i <= gamedata::kItemCapacity; ++i) {
    const gamedata::ItemDataRec& rec = gamedata::ItemRecords[i];
    const uint16_t id = rec.ItemId();
    if (id == 0 || !InRanges(kSpecialItems, id)) continue;
    const uint8_t itemClass = rec.U8(176);
    if (itemClass == 1 || itemClass == 2) list.push_back(id);
  }
}

uint16_t Tqm_GameSet::LineColor(int kind) const {
  switch (kind) {
    case 1: return ChannelColors[0];
    case 3: return ChannelColors[1];
    case 7: return ChannelColors[2];
    case 4: return ChannelColors[3];
    case 5: return ChannelColors[4];
    case 6: return ChannelColors[5];
    // Kinds 9 and 13 share one colour.
    case 9:
    case 13: return ChannelColors[6];
    case 15: return ChannelColors[7];
    default: return 0;
  }
}

std::string Tqm_GameSet::ChannelCaption(int32_t value) {
  if (value >= 0 && value <= 6) return std::string(gamedata::ChatChannelNames[static_cast<size_t>(value)]);
  if (value == 8) return "dave";
  return "";
}

// ---- the settings record -----------------------------------------------------

std::array<uint8_t, Tqm_GameSet::kRecordSize> Tqm_GameSet::BuildSettingsRecord() const {
  // Starts zeroed, so bytes no step writes, such as 134 and 135 after the page, are saved as 0.
  std::array<uint8_t, kRecordSize> r{};
  r[0] = MusicOn;
  r[1] = EffectsOn;
  const TControlPanelView panel = requesthooks::ControlPanel();
  // The selected chat channel is held by the control panel, not by this object, so the default
  // stands in when there is no panel.
  int32_t chat = panel.Present ? panel.ChatChannel : kDefaultChatChannel;
  r[2] = static_cast<uint8_t>(chat);
  std::copy(ChannelSwitchBytes.begin(), ChannelSwitchBytes.end(), r.begin() + kRecChannels);
  // Bytes 16..52 follow the 13 channel bytes as constant ones; ApplySettingsRecord does not read
  // them.
  std::fill(r.begin() + 16, r.begin() + 53, 1);
  std::copy(Options.begin(), Options.begin() + 18, r.begin() + kRecOptions);
  // Stored inverted, as are Options[24..26] below; loading applies the same XOR, which restores
  // the value. Options[20] has no byte in the record.
  r[71] = Options[18] ^ 1;
  r[72] = Options[19];
  r[73] = 1;
  r[74] = Options[21];
  r[75] = Options[22];
  r[76] = 0;
  for (int i = 0; i < 3; ++i) r[77 + i] = Options[24 + i] ^ 1;
  r[80] = 1;
  // Written as 0 whatever Options[27] holds, and loading takes Options[27] from this byte.
  r[81] = 0;
  for (int i = 0; i < 4; ++i) r[82 + i] = Options[28 + i];
  // Options[23] sits out of sequence, behind Options[28..31] in bytes 82..85.
  r[86] = Options[23];
  std::fill(r.begin() + 87, r.begin() + 103, 1);
  std::copy(HotKeyChannels.begin(), HotKeyChannels.end(), r.begin() + kRecHotKeys);
  r[kRecPage] = static_cast<uint8_t>(TagPage);
  // Each 16-bit code is widened to four bytes, so -1 stays -1. Page 2, slot 3 lies at 136 + 32 + 8
  // = 176.
  for (int p = 0; p < kTagPageCount; ++p)
    for (int s = 0; s < kTagSlotCount; ++s) PutI32(r, kRecShortcuts + p * 32 + s * 4, TagPages[p][s]);
  for (int c = 0; c < kColorCount; ++c) PutU16(r, kRecColors + c * 2, ChannelColors[c]);
  for (int i = 0; i < 7; ++i) r[kRecTail + i] = static_cast<uint8_t>(i + 1);
  r[491] = 0;
  return r;
}

// Fields are overwritten while the record is still being checked, so after false the object is a
// mixture and nothing has been sent. The caller has to put it right, as LoadSettingsBytes does
// with ResetDefaults.
bool Tqm_GameSet::ApplySettingsRecord(std::span<const uint8_t, kRecordSize> r) {
  // a. the switches
  SetMusic(r[0]);
  SetEffects(r[1]);
  // b. channels, options, hot keys
  for (int i = 0; i < kChannelCount; ++i) {
    ChannelSwitchBytes[i] = r[kRecChannels + i];
    // Refreshing LoginChannels here makes the SendSettings at the end report the loaded switches.
    LoginChannels[i] = r[kRecChannels + i];
  }
  for (int i = 0; i < 18; ++i) Options[i] = r[kRecOptions + i];
  Options[18] = r[71] ^ 1;
  Options[19] = r[72];
  Options[21] = r[74];
  Options[22] = r[75];
  for (int i = 0; i < 3; ++i) Options[24 + i] = r[77 + i] ^ 1;
  Options[27] = r[81];
  for (int i = 0; i < 4; ++i) Options[28 + i] = r[82 + i];
  Options[23] = r[86];
  Options[20] = ReconnectPasswordKept();
  for (int i = 0; i < kHotKeyChannelCount; ++i) HotKeyChannels[i] = r[kRecHotKeys + i];
  // c. shortcut pages; the page is taken only when it is one of the nine
  const uint8_t page = r[kRecPage];
  if (page < 1 || page > kTagPageCount) return false;
  TagPage = page;
  for (int p = 0; p < kTagPageCount; ++p) {
    for (int s = 0; s < kTagSlotCount; ++s) {
      const int32_t v = GetI32(r, kRecShortcuts + p * 32 + s * 4);
      // Tested before narrowing, since 40000 would otherwise turn into the shortcut code -25536.
      if (v < INT16_MIN || v > INT16_MAX) return false;
      TagPages[p][s] = static_cast<int16_t>(v);
    }
  }
  // Must follow the loop, because it reads the page's codes from TagPages.
  SetPanelSlots(TagPage);
  // d. chat channel (a byte of no channel gets an empty caption)
  requesthooks::SetPanelChatChannel(r[2], ChannelCaption(r[2]));
  // e. colours
  for (int c = 0; c < kColorCount; ++c) ChannelColors[c] = GetU16(r, kRecColors + c * 2);
  // A record with no ninth colour gets the default one; zeros in other places are kept.
  if (ChannelColors[8] == 0) ChannelColors[8] = kNinthColor;
  // f.
  SendSettings();
  return true;
}

std::string Tqm_GameSet::SettingsFileBytes() const {
  const auto record = BuildSettingsRecord();
  std::string out(record.size() + KeepFlags.size(), '\0');
  std::memcpy(out.data(), record.data(), record.size());
  std::memcpy(out.data() + record.size(), KeepFlags.data(), KeepFlags.size());
  return out;
}

Tqm_GameSet::SettingsResult Tqm_GameSet::LoadSettingsBytes(std::string_view bytes) {
  constexpr size_t kFirstBlock = 200;
  const size_t size = bytes.size();
  // Accepted sizes are 492, 692, and 1092 or more; bytes past 1092 are ignored.
  const bool whole = size == kRecordSize || size == kRecordSize + kFirstBlock || size >= kSettingsFileSize;
  // Not a record followed by whole keep-flag blocks: nothing of it is used and
  // nothing is sent, so the settings the server keeps stay as they are.
  if (!whole) return SettingsResult::Damaged;
  std::array<uint8_t, kRecordSize> record;
  std::copy_n(reinterpret_cast<const uint8_t*>(bytes.data()), kRecordSize, record.begin());
  // Gives 0, 200 or 600 flag bytes. Flags the file does not reach keep their present values.
  const size_t flags = std::min(size, kSettingsFileSize) - kRecordSize;
  std::copy_n(reinterpret_cast<const uint8_t*>(bytes.data()) + kRecordSize, flags, KeepFlags.begin());

  SettingsResult result = SettingsResult::Applied;
  // A successful apply has already sent the settings, so only the fallback sends here. The keep
  // flags just copied survive the fallback, as ResetDefaults leaves them alone.
  if (!ApplySettingsRecord(record)) {
    ResetDefaults();
    SendSettings();
    result = SettingsResult::Defaults;
  }
  // Needed on both outcomes, because the keep flags may have changed even when the record was
  // rejected.
  RebuildDiscardList();
  return result;
}
