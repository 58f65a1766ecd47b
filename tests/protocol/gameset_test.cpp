// The settings object: construction, defaults, the two requests it sends,
// the music and effect switches, the discard list and the item tests.
#include "base/qm_frameclock.h"
#include "gamedata/item_table.h"
#include "gameset_fixture.h"

namespace {

// Whole messages as hex: the code byte, then pairs of a number and its state. Thirteen channel
// pairs make 1 + 26 = 27 bytes and twelve option pairs 1 + 24 = 25. The option pairs go out in
// this fixed order, not sorted by number.
const char* kDefaultChannels = "2A 01 01 02 01 03 01 04 01 05 01 06 01 07 01 08 00 09 02 0A 00 0B 01 0C 01 0D 01";
const char* kDefaultOptions = "24 07 01 06 01 03 01 04 01 08 01 0A 01 0B 01 0C 02 0D 01 0E 02 0F 02 10 01";

TEST_F(GameSetTest, ConstructedState) {
  Tqm_GameSet fresh;
  EXPECT_EQ(fresh.TagPage, 1);
  EXPECT_EQ(fresh.ShortcutPage, 1);
  for (const auto& page : fresh.TagPages)
    for (int16_t code : page) EXPECT_EQ(code, -1);
  EXPECT_EQ(fresh.MusicOn, 0);
  for (uint8_t o : fresh.Options) EXPECT_EQ(o, 0);
  for (uint16_t c : fresh.ChannelColors) EXPECT_EQ(c, 0);
  EXPECT_TRUE(fresh.FriendNames.empty());
  EXPECT_TRUE(fresh.DiscardIds.empty());
}

TEST_F(GameSetTest, ResetDefaults) {
  // These four are set before the reset and checked at the end, to show which fields the defaults
  // leave alone.
  set.SpeechBubbles = 1;
  set.TagPage = 4;
  set.KeepFlag(3, 5) = 1;
  set.FriendNames = {"a"};
  set.ResetDefaults();

  // Switches 8 (auction news) and 10 (lottery) start off; the bytes hold
  // the switches in the order 1, 3, 7, 4, 5, 6, 8, 2, 9, 10, 11, 12, 13.
  const std::array<uint8_t, 13> channels = {1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1};
  EXPECT_EQ(set.ChannelSwitchBytes, channels);
  // Switch takes the switch number, not the byte's index. By the order above, switch 8 is byte 6,
  // switch 2 is byte 7 and switch 10 is byte 9, so the two zeros of the array belong to 8 and 10.
  EXPECT_EQ(set.Switch(8), 0);
  EXPECT_EQ(set.Switch(10), 0);
  EXPECT_EQ(set.Switch(2), 1);
  EXPECT_EQ(set.LoginChannels, channels);
  const std::array<uint8_t, 32> options = {1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1,
                                           1, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 1};
  EXPECT_EQ(set.Options, options);
  const std::array<int16_t, 8> page1 = {1000, 2008, 2009, 2002, 2006, 8004, 8007, 8010};
  const std::array<int16_t, 8> page2 = {3002, 2000, 2007, -1, -1, -1, -1, -1};
  EXPECT_EQ(set.TagPages[0], page1);
  EXPECT_EQ(set.TagPages[1], page2);
  for (int p = 2; p < 9; ++p)
    for (int16_t code : set.TagPages[p]) EXPECT_EQ(code, -1);
  for (int s = 0; s < 8; ++s) EXPECT_EQ(panel.TagButtons[s].CommandId, page1[s]);
  EXPECT_EQ(panel.ChannelButton.Value, 2);
  EXPECT_EQ(panel.ChannelButton.Caption, "轻声细语");
  for (uint8_t h : set.HotKeyChannels) EXPECT_EQ(h, 1);
  const std::array<uint16_t, 9> colors = {0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04, 0xF01F, 0xF800, 0xFFE0, 0xF816};
  for (int i = 0; i < 30; ++i) EXPECT_EQ(set.ChannelColors[i], i < 9 ? colors[i] : 0) << i;
  EXPECT_EQ(set.MusicOn, 0);
  EXPECT_EQ(set.EffectsOn, 0);
  // Untouched by the defaults.
  EXPECT_EQ(set.SpeechBubbles, 1);
  EXPECT_EQ(set.TagPage, 4);
  EXPECT_EQ(set.KeepFlag(3, 5), 1);
  EXPECT_EQ(set.FriendNames.size(), 1u);
}

TEST_F(GameSetTest, SendSettingsAfterDefaultsQueuesBothRequests) {
  set.ResetDefaults();
  set.SendSettings();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].size(), 27u);
  EXPECT_EQ(Hex(sent[0]), kDefaultChannels);
  EXPECT_EQ(sent[1].size(), 25u);
  EXPECT_EQ(Hex(sent[1]), kDefaultOptions);
}

TEST_F(GameSetTest, OptionStatesFollowTheirEntries) {
  // Each sent option alone set (the others clear): its state byte is 1, the
  // others 2 (option 14 the other way round).
  const std::pair<uint8_t, int> sentAs[] = {{7, 0},   {6, 1},   {3, 2},   {4, 3},   {8, 8},   {10, 15},
                                            {11, 16}, {12, 18}, {13, 19}, {14, 21}, {15, 25}, {16, 7}};
  // One entry is set at a time, so a pair that reads the wrong entry shows in two places. With
  // entry 1 set, option 6 goes out as 06 01, option 7 as 07 02, and option 14, which is turned
  // round, as 0E 01; with entry 21 set it is 0E 02.
  for (const auto& [number, index] : sentAs) {
    set.Options.fill(0);
    set.Options[index] = 1;
    const std::string payload = set.OptionPayload();
    ASSERT_EQ(payload.size(), 24u);
    for (size_t k = 0; k < 12; ++k) {
      const uint8_t n = static_cast<uint8_t>(payload[2 * k]);
      const uint8_t state = static_cast<uint8_t>(payload[2 * k + 1]);
      EXPECT_EQ(n, sentAs[k].first);
      const bool isSet = n == number;
      const uint8_t expected = n == 14 ? (isSet ? 2 : 1) : (isSet ? 1 : 2);
      EXPECT_EQ(state, expected) << "option " << int(n) << " with entry " << index << " set";
    }
  }
  // Channel 9 is always 2, whatever its switch says.
  set.LoginChannels.fill(0);
  // The two arrays are filled with opposite values. The payload then shows 0 for every pair but 9,
  // so it's read from LoginChannels and not from ChannelSwitchBytes.
  set.ChannelSwitchBytes.fill(1);
  EXPECT_EQ(Hex(set.ChannelPayload()), "01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00 09 02 0A 00 0B 00 0C 00 0D 00");
  // Each pair carries its own switch, read from the switch's place.
  for (int sw = 1; sw <= 13; ++sw) {
    if (sw == 9) continue;
    set.LoginChannels.fill(0);
    set.LoginChannels[static_cast<size_t>(Tqm_GameSet::SwitchPlace(sw))] = 1;
    const std::string payload = set.ChannelPayload();
    // The state of pair n is at byte 2n - 1, since the payload has no code byte in front: pair 1
    // at 1, pair 13 at 25.
    for (int n = 1; n <= 13; ++n)
      if (n != 9) { EXPECT_EQ(payload[static_cast<size_t>(2 * n - 1)], n == sw ? 1 : 0) << "switch " << sw << " pair " << n; }
  }
}

TEST_F(GameSetTest, NothingSentWithoutBuilder) {
  // Without a builder, setting the defaults and sending must both return quietly and queue
  // nothing.
  qm_MsgSender = nullptr;
  set.ResetDefaults();
  set.SendSettings();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GameSetTest, DiscardList) {
  // A flag of 1 keeps the item and a 0 puts it on the discard list, so all ones give an empty list
  // and all zeros give the full 143 items.
  set.KeepFlags.fill(1);
  set.RebuildDiscardList();
  EXPECT_TRUE(set.DiscardIds.empty());

  set.KeepFlags.fill(0);
  set.RebuildDiscardList();
  ASSERT_EQ(set.DiscardIds.size(), 143u);
  // Group boundaries and the out-of-order entries of the tables.
  const std::pair<size_t, uint32_t> at[] = {
      {0, 44151},  {6, 44169},  {7, 44001},  {14, 44023}, {16, 44022}, {17, 44035}, {18, 44206},
      {23, 44212}, {29, 44223}, {32, 44230}, {33, 55701}, {49, 55717}, {50, 44051}, {67, 58249},
      {68, 28197}, {72, 40939}, {73, 61724}, {93, 61744}, {94, 61745}, {114, 61765}, {115, 59601},
      {122, 59634}, {129, 59667}, {135, 59673}, {136, 59501}, {142, 59507}};
  for (const auto& [index, id] : at) EXPECT_EQ(set.DiscardIds[index], id) << index;

  // One flag cleared: only its item.
  const struct {
    int group, flag;
    uint32_t id;
  } single[] = {{1, 7, 44169}, {2, 10, 44022}, {3, 32, 55717}, {4, 23, 40939},
                {5, 21, 61744}, {6, 1, 61745}, {7, 15, 59667}, {8, 7, 59507}};
  // Groups and flags count from 1, and the items follow group by group. Group 7 starts at index
  // 115 of the full list, so its flag 15 is index 115 + 14 = 129, item 59667, the same id as in
  // the table above.
  for (const auto& c : single) {
    set.KeepFlags.fill(1);
    set.KeepFlag(c.group, c.flag) = 0;
    set.RebuildDiscardList();
    EXPECT_EQ(set.DiscardIds, std::vector<uint32_t>{c.id}) << c.group << "/" << c.flag;
  }
  // Flags past the listed items do not count.
  set.KeepFlags.fill(1);
  // Group 1 lists seven items, so its flag 8 is a valid flag without an item. The range depends on
  // the group: flag 51 of group 1 throws, while flag 100 of group 8 is accepted.
  set.KeepFlag(1, 8) = 0;
  set.KeepFlag(8, 100) = 0;
  set.RebuildDiscardList();
  EXPECT_TRUE(set.DiscardIds.empty());
  EXPECT_THROW(set.KeepFlag(1, 51), std::out_of_range);
  EXPECT_THROW(set.KeepFlag(9, 1), std::out_of_range);
  EXPECT_THROW(set.KeepFlag(5, 0), std::out_of_range);
}

// Item records put into the table for one test and taken out again.
class ItemTableGuard {
 public:
  void Add(uint16_t position, uint16_t id, uint8_t itemClass) {
    auto& rec = gamedata::ItemRecords[position];
    // Saves the record and the index entry before they are overwritten; the tables are global and
    // outlive the test.
    saved_.push_back({position, rec, gamedata::ItemIdIndex[id], id});
    rec.SetItemId(id);
    rec.SetU8(176, itemClass);
    gamedata::ItemIdIndex[id] = position;
  }
  ~ItemTableGuard() {
    // Goes backwards, so that if one position or id was added twice, the oldest copy is written
    // last and the table ends as it was before the first Add.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      gamedata::ItemRecords[it->position] = it->rec;
      gamedata::ItemIdIndex[it->id] = it->index;
    }
  }

 private:
  struct Saved {
    uint16_t position;
    gamedata::ItemDataRec rec;
    uint16_t index;
    uint16_t id;
  };
  std::vector<Saved> saved_;
};

TEST_F(GameSetTest, UnstorableItems) {
  ItemTableGuard items;
  items.Add(10, 30001, 4);
  items.Add(11, 30002, 5);
  items.Add(12, 30003, 8);
  items.Add(13, 30004, 12);
  items.Add(14, 30005, 13);
  items.Add(15, 30006, 7);
  items.Add(16, 30007, 3);
  // With checkClass 0 the class of an item doesn't matter: 30001 has class 4 and may be stored.
  // With 1 the classes 4, 5, 8 and 12 are refused as well, while 3, 7 and 13 pass. Item 40943
  // passes here because the belt bag is still empty.
  const struct {
    uint8_t checkClass;
    uint16_t id;
    bool unstorable;
  } cases[] = {
      {0, 28019, true},  {0, 38103, true},  {0, 45027, true},  {0, 48005, true},  {0, 45028, false},
      {0, 38100, false}, {0, 30001, false}, {1, 30001, true},  {1, 30002, true},  {1, 30003, true},
      {1, 30004, true},  {1, 30005, false}, {1, 30006, false}, {1, 30007, false}, {1, 39999, false},
      {0, 40943, false}, {1, 40943, false},
  };
  for (const auto& c : cases) EXPECT_EQ(set.IsUnstorableItem(c.checkClass, c.id), c.unstorable) << c.id;
  EXPECT_TRUE(notes.Notices.empty());

  // Anything in the belt bag: item 40943 is refused, with one note per call.
  role.BeltBag[6].ItemId = 1;
  EXPECT_TRUE(set.IsUnstorableItem(0, 40943));
  ASSERT_EQ(notes.Notices.size(), 1u);
  EXPECT_EQ(notes.Notices[0].text, "请先卸下霹雳腰包上的东西");
  EXPECT_TRUE(set.IsUnstorableItem(1, 40943));
  EXPECT_EQ(notes.Notices.size(), 2u);
  EXPECT_FALSE(set.IsUnstorableItem(0, 40944));
  EXPECT_EQ(notes.Notices.size(), 2u);
}

TEST_F(GameSetTest, CollectSpecialItems) {
  ItemTableGuard items;
  items.Add(20, 55048, 1);  // in the set, class 1
  items.Add(21, 11001, 2);  // in the set, class 2
  items.Add(22, 11009, 1);  // not in the set
  items.Add(23, 44006, 3);  // in the set, other class
  // The highest position at which a matching record must still be found. The results are added
  // behind what the list already holds, in the order of the positions, so 7 stays first and 45295
  // comes last.
  items.Add(30000, 45295, 2);  // the last record counts
  std::vector<uint32_t> list = {7};
  set.CollectSpecialItems(list);
  EXPECT_EQ(list, (std::vector<uint32_t>{7, 55048, 11001, 45295}));
}

TEST_F(GameSetTest, MusicFollowsTheSwitchChoiceAndScene) {
  MakeSoundManager();
  // The scene's music kind follows the own character's map (and, on most
  // maps, the parity of the clock).
  Tqm_ManManager men;
  test_support::ScopedGlobal menGuard(ManManager, &men);
  test_support::ScopedGlobal nowGuard(qm_NowTime);
  Tqm_Man* own = men.CreateOwnMan(1, 0, 0);
  // Map 5000 appears twice to show the clock's part: the odd time 1001 gives kind 1 and the even
  // time 1000 gives kind 4.
  const struct {
    uint16_t map;
    uint32_t now;
    uint8_t kind;
    const char* music;
  } kinds[] = {{5000, 1001, 1, "BAK001"}, {1300, 1000, 2, "SCENE1"}, {9850, 1000, 3, "sea"}, {5000, 1000, 4, "SCENE2"}};
  for (const auto& k : kinds) {
    // Without this, the name left by the previous case could hide a switch that started nothing.
    CurrentMusicName.clear();
    own->SetMapNumber(k.map);
    qm_NowTime = k.now;
    set.SetMusic(1);
    EXPECT_TRUE(SoundManager->MusicOn());
    EXPECT_EQ(scene.MusicKind, k.kind);
    EXPECT_EQ(CurrentMusicName, k.music);
  }
  // A music of the player's own plays whatever the scene.
  MusicChoice.Custom = 1;
  MusicChoice.Name = "mine";
  // Map 1300 gave SCENE1 above, so hearing "mine" here shows that the custom choice comes before
  // the scene.
  own->SetMapNumber(1300);
  set.SetMusic(1);
  EXPECT_EQ(CurrentMusicName, "mine");

  set.SetMusic(0);
  EXPECT_EQ(set.MusicOn, 0);
  EXPECT_FALSE(SoundManager->MusicOn());
  EXPECT_EQ(CurrentMusicName, "");

  set.SetEffects(1);
  EXPECT_TRUE(SoundManager->EffectsOn());
  // Switching on twice must leave the effects on; the call sets a state and doesn't toggle it.
  set.SetEffects(1);
  EXPECT_TRUE(SoundManager->EffectsOn());
  set.SetEffects(0);
  EXPECT_FALSE(SoundManager->EffectsOn());
  EXPECT_EQ(set.EffectsOn, 0);
}

TEST_F(GameSetTest, LineColorsAndChannelCaptions) {
  set.ResetDefaults();
  // The argument is the kind of a chat line, not an index into the colours. Kind 3 takes the
  // second colour, 0x07D2, kinds 9 and 13 share 0xF800, and the kinds without a colour, such as 2,
  // 8 and 0, give 0.
  const std::pair<int, uint16_t> kinds[] = {{1, 0x07FE}, {3, 0x07D2}, {7, 0x07E0}, {4, 0x9FE0}, {5, 0xFE04},
                                            {6, 0xF01F}, {9, 0xF800}, {13, 0xF800}, {15, 0xFFE0}, {2, 0},
                                            {8, 0},      {0, 0}};
  for (const auto& [kind, colour] : kinds) EXPECT_EQ(set.LineColor(kind), colour) << kind;

  const char* captions[] = {"千里传音", "传音入密", "轻声细语", "门派交谈", "组织交谈", "队伍交谈", "好友交谈", "", "dave", ""};
  for (int v = 0; v < 10; ++v) EXPECT_EQ(Tqm_GameSet::ChannelCaption(v), captions[v]) << v;
  EXPECT_EQ(Tqm_GameSet::ChannelCaption(255), "");
}

}  // namespace
