// The settings file: its record layout, round trips, and the short, long and
// damaged files.
#include "gameset_fixture.h"

namespace {

// A state far from the defaults in every saved field.
void FillOddState(Tqm_GameSet& s, Tqm_ControlForm& panel) {
  // Each field gets a pattern that a fresh object doesn't have and that changes from one place to
  // the next, so a value saved one place off, or left out, shows up in the round trip. The
  // switches run 0, 1, 0, 1; the hot keys and the options start with 1 and run 1, 0, 1, 0.
  s.MusicOn = 1;
  s.EffectsOn = 1;
  for (int i = 0; i < 13; ++i) s.ChannelSwitchBytes[i] = static_cast<uint8_t>(i % 2);
  for (int i = 0; i < 30; ++i) s.HotKeyChannels[i] = static_cast<uint8_t>((i + 1) % 2);
  for (int i = 0; i < 32; ++i) s.Options[i] = static_cast<uint8_t>((i * 7 + 3) % 2);
  s.TagPage = 7;
  // The shortcuts run from -4000 on page 1 to about 4000 on page 9, each one different, so both
  // signs pass through the file. Page 7 (p = 6) holds 2000 to 2007, the values the panel must show
  // after the load.
  for (int p = 0; p < 9; ++p)
    for (int q = 0; q < 8; ++q) s.TagPages[p][q] = static_cast<int16_t>(p * 1000 + q - 4000);
  // The two ends of the int16 range, since the file keeps a shortcut in four bytes and the load
  // narrows it back.
  s.TagPages[8][7] = -32768;
  s.TagPages[8][6] = 32767;
  // The largest result, at c = 29, is 0x1111 * 14 + 29 = 0xEF0B, so nothing overflows 16 bits. The
  // ninth colour is 0x8890 and not 0, because a black ninth colour would be replaced on loading.
  for (int c = 0; c < 30; ++c) s.ChannelColors[c] = static_cast<uint16_t>(0x1111 * (c % 15) + c);
  for (size_t k = 0; k < s.KeepFlags.size(); ++k) s.KeepFlags[k] = static_cast<uint8_t>(k % 3 == 0);
  panel.ChannelButton.Value = 5;
}

TEST_F(GameSetTest, RecordLayout) {
  set.ResetDefaults();
  // The entries are picked so that the flipped bytes differ: 18 and 24 are set and must be stored
  // as 0, while 25 keeps its default 0 and must be stored as 1. Each sits at 53 plus its index: 53
  // + 18 = 71, 53 + 24 = 77, 53 + 25 = 78.
  set.Options[18] = 1;
  set.Options[24] = 1;
  set.Options[27] = 1;
  set.TagPage = 3;
  set.TagPages[8][7] = -2;
  panel.ChannelButton.Value = 4;
  const auto r = set.BuildSettingsRecord();
  EXPECT_EQ(r[2], 4);
  for (int i = 16; i < 53; ++i) EXPECT_EQ(r[i], 1) << i;
  for (int i = 87; i < 103; ++i) EXPECT_EQ(r[i], 1) << i;
  EXPECT_EQ(r[71], 0);  // Options[18] xor 1
  EXPECT_EQ(r[73], 1);
  EXPECT_EQ(r[76], 0);
  EXPECT_EQ(r[77], 0);  // Options[24] xor 1
  EXPECT_EQ(r[78], 1);  // Options[25] xor 1
  EXPECT_EQ(r[80], 1);
  EXPECT_EQ(r[81], 0);  // Options[27] is never saved
  EXPECT_EQ(r[86], set.Options[23]);
  EXPECT_EQ(r[133], 3);
  EXPECT_EQ(r[134], 0);
  EXPECT_EQ(r[135], 0);
  // page 1 slot 1 = 1000; page 9 slot 8 = -2 as a 32-bit value
  EXPECT_EQ(r[136] | r[137] << 8, 1000);
  EXPECT_EQ(r[138], 0);
  // A shortcut lies at 136 + page * 32 + slot * 4, both counted from 0, low byte first. Page 9
  // slot 8 is at 136 + 256 + 28 = 420, and -2 fills it as FE FF FF FF. The block ends at 423, so
  // the colours start at 424.
  EXPECT_EQ(r[136 + 8 * 32 + 7 * 4], 0xFE);
  EXPECT_EQ(r[136 + 8 * 32 + 7 * 4 + 3], 0xFF);
  EXPECT_EQ(r[424] | r[425] << 8, 0x07FE);
  // Thirty colours of two bytes fill 424 to 483. These bytes and the 0 at 491 end the record,
  // which makes it 492 bytes long; with the 600 keep flags behind it the file has 1092.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(r[484 + i], i + 1);
  EXPECT_EQ(r[491], 0);
  EXPECT_EQ(set.SettingsFileBytes().size(), 1092u);
}

TEST_F(GameSetTest, DefaultsRoundTrip) {
  set.ResetDefaults();
  // Saved as 1 but expected back as 0: the load sets this entry from whether a reconnect password
  // is stored, not from the file.
  set.Options[20] = 1;
  const std::string file = set.SettingsFileBytes();
  // Empties the captured messages, so that the count further down covers the load alone.
  Sent();

  Tqm_GameSet loaded;
  EXPECT_EQ(loaded.LoadSettingsBytes(file), Tqm_GameSet::SettingsResult::Applied);
  EXPECT_EQ(loaded.MusicOn, set.MusicOn);
  EXPECT_EQ(loaded.EffectsOn, set.EffectsOn);
  EXPECT_EQ(loaded.ChannelSwitchBytes, set.ChannelSwitchBytes);
  EXPECT_EQ(loaded.LoginChannels, set.ChannelSwitchBytes);
  EXPECT_EQ(loaded.HotKeyChannels, set.HotKeyChannels);
  EXPECT_EQ(loaded.TagPages, set.TagPages);
  EXPECT_EQ(loaded.TagPage, set.TagPage);
  EXPECT_EQ(loaded.ChannelColors, set.ChannelColors);
  EXPECT_EQ(loaded.KeepFlags, set.KeepFlags);
  for (int i = 0; i < 32; ++i) {
    if (i == 20 || i == 27) continue;
    EXPECT_EQ(loaded.Options[i], set.Options[i]) << i;
  }
  EXPECT_EQ(loaded.Options[20], 0);  // no reconnect password stored
  EXPECT_EQ(loaded.Options[27], 0);
  // The load sends the settings it applied.
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::string(1, '\x2A') + set.ChannelPayload());
  EXPECT_EQ(sent[1], std::string(1, '\x24') + set.OptionPayload());
}

TEST_F(GameSetTest, OddStateRoundTrip) {
  FillOddState(set, panel);
  const std::string file = set.SettingsFileBytes();
  // Clears the panel, so that the page and the channel checked below can come from the load and
  // not from FillOddState.
  panel.ClearPanelState();
  stage.ReconnectPassword = "X";

  Tqm_GameSet loaded;
  EXPECT_EQ(loaded.LoadSettingsBytes(file), Tqm_GameSet::SettingsResult::Applied);
  EXPECT_EQ(loaded.MusicOn, 1);
  EXPECT_EQ(loaded.EffectsOn, 1);
  EXPECT_EQ(loaded.ChannelSwitchBytes, set.ChannelSwitchBytes);
  EXPECT_EQ(loaded.LoginChannels, set.ChannelSwitchBytes);
  EXPECT_EQ(loaded.HotKeyChannels, set.HotKeyChannels);
  EXPECT_EQ(loaded.TagPages, set.TagPages);
  EXPECT_EQ(loaded.TagPage, 7);
  EXPECT_EQ(loaded.ChannelColors, set.ChannelColors);
  EXPECT_EQ(loaded.KeepFlags, set.KeepFlags);
  for (int i = 0; i < 32; ++i) {
    if (i == 20 || i == 27) continue;
    EXPECT_EQ(loaded.Options[i], set.Options[i]) << i;
  }
  EXPECT_EQ(loaded.Options[20], 1);  // a reconnect password is stored
  EXPECT_EQ(loaded.Options[27], 0);
  // The panel shows page 7 and the chat channel.
  for (int s = 0; s < 8; ++s) EXPECT_EQ(panel.TagButtons[s].CommandId, set.TagPages[6][s]);
  EXPECT_EQ(panel.ChannelButton.Value, 5);
  EXPECT_EQ(panel.ChannelButton.Caption, "队伍交谈");
  // The discard list follows the loaded keep flags.
  loaded.RebuildDiscardList();
  const auto discard = loaded.DiscardIds;
  EXPECT_FALSE(discard.empty());
}

TEST_F(GameSetTest, TheChatChannelByteIsThePanelsChannel) {
  set.ResetDefaults();
  const std::string good = set.SettingsFileBytes();
  const struct {
    uint8_t stored;
    const char* caption;
  } cases[] = {{0, "千里传音"}, {3, "门派交谈"}, {6, "好友交谈"}, {7, ""}, {8, "dave"}, {9, ""}, {200, ""}};
  for (const auto& c : cases) {
    std::string file = good;
    file[2] = static_cast<char>(c.stored);
    // Puts the panel on another channel before each load, so a value left by the previous case
    // can't pass for a loaded one. Channels without a caption, such as 200, still count as applied
    // and only blank the button.
    panel.ChannelButton.SetChoice(4);
    Tqm_GameSet loaded;
    EXPECT_EQ(loaded.LoadSettingsBytes(file), Tqm_GameSet::SettingsResult::Applied) << int(c.stored);
    EXPECT_EQ(panel.ChannelButton.Value, c.stored);
    EXPECT_EQ(panel.ChannelButton.Caption, c.caption) << int(c.stored);
  }
}

TEST_F(GameSetTest, NinthColourIsNeverBlack) {
  set.ResetDefaults();
  // Black is replaced by 0xF816 for this colour; the unused colours from the tenth on stay 0, as
  // the defaults round trip shows.
  set.ChannelColors[8] = 0;
  Tqm_GameSet loaded;
  loaded.LoadSettingsBytes(set.SettingsFileBytes());
  EXPECT_EQ(loaded.ChannelColors[8], 0xF816);
}

TEST_F(GameSetTest, FileSizes) {
  set.ResetDefaults();
  for (size_t k = 0; k < 600; ++k) set.KeepFlags[k] = 1;
  const std::string full = set.SettingsFileBytes();

  // Three lengths are accepted up to the full size: the bare record of 492, the record with 200
  // flags (692) and with 600 flags (1092). One byte more or less than the shorter two, or one less
  // than the full size, is damaged. Since the file's flags are all 1, counting the ones tells how
  // many were read.
  const struct {
    size_t size;
    Tqm_GameSet::SettingsResult result;
    size_t keptFlags;  // how many keep flags come from the file
  } cases[] = {
      {492, Tqm_GameSet::SettingsResult::Applied, 0},
      {692, Tqm_GameSet::SettingsResult::Applied, 200},
      {1092, Tqm_GameSet::SettingsResult::Applied, 600},
      {0, Tqm_GameSet::SettingsResult::Damaged, 0},
      {491, Tqm_GameSet::SettingsResult::Damaged, 0},
      {493, Tqm_GameSet::SettingsResult::Damaged, 0},
      {691, Tqm_GameSet::SettingsResult::Damaged, 0},
      {693, Tqm_GameSet::SettingsResult::Damaged, 0},
      {1091, Tqm_GameSet::SettingsResult::Damaged, 0},
  };
  for (const auto& c : cases) {
    Tqm_GameSet loaded;
    loaded.Options[5] = 7;  // shows whether the file's values were set
    panel.ChannelButton.SetChoice(4);
    Sent();
    EXPECT_EQ(loaded.LoadSettingsBytes(std::string_view(full).substr(0, c.size)), c.result) << c.size;
    for (size_t k = 0; k < 600; ++k) ASSERT_EQ(loaded.KeepFlags[k], k < c.keptFlags ? 1 : 0) << c.size << " " << k;
    // A damaged file leaves every setting as it was and sends nothing.
    const bool damaged = c.result == Tqm_GameSet::SettingsResult::Damaged;
    EXPECT_EQ(loaded.Options[5], damaged ? 7 : 0) << c.size;
    EXPECT_EQ(loaded.ChannelColors[0], damaged ? 0 : 0x07FE) << c.size;
    EXPECT_EQ(panel.ChannelButton.Value, damaged ? 4 : 2) << c.size;
    EXPECT_EQ(Sent().size(), damaged ? 0u : 2u) << c.size;
  }
  // Bytes past the keep flags are ignored.
  Tqm_GameSet loaded;
  EXPECT_EQ(loaded.LoadSettingsBytes(full + std::string(100, '\x55')), Tqm_GameSet::SettingsResult::Applied);
  EXPECT_EQ(loaded.KeepFlags, set.KeepFlags);
}

TEST_F(GameSetTest, RecordThatDoesNotApplyGivesDefaults) {
  set.ResetDefaults();
  // The file holds 1 here, so finding 0 after the load proves that the defaults replaced the
  // file's own values, even those that were fine.
  set.Options[5] = 1;  // not a default
  const std::string good = set.SettingsFileBytes();
  const auto patched = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    std::string f = good;
    for (uint8_t b : bytes) f[at++] = static_cast<char>(b);
    return f;
  };
  // These files have the right length but hold a value out of range, which gives defaults, unlike
  // a wrong length, which changes nothing. Offset 136 + 5 * 4 is page 1 slot 6, and 00 80 00 00 is
  // 32768, one above int16. Offset 136 + 8 * 32 is page 9 slot 1, and FF 7F FF FF is -32769, one
  // below.
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"page 0", patched(133, {0})},
      {"page 10", patched(133, {10})},
      {"shortcut 32768", patched(136 + 5 * 4, {0x00, 0x80, 0x00, 0x00})},
      {"shortcut -32769", patched(136 + 8 * 32, {0xFF, 0x7F, 0xFF, 0xFF})},
  };
  for (const auto& c : cases) {
    Tqm_GameSet loaded;
    loaded.TagPage = 1;
    EXPECT_EQ(loaded.LoadSettingsBytes(c.file), Tqm_GameSet::SettingsResult::Defaults) << c.what;
    EXPECT_EQ(loaded.Options[5], 0) << c.what;
    EXPECT_EQ(loaded.TagPage, 1) << c.what;  // a page outside 1..9 is never taken
    EXPECT_EQ(loaded.TagPages[0][0], 1000) << c.what;
    EXPECT_EQ(loaded.TagPages[2][0], -1) << c.what;
  }
  // -32768 and 32767 fit.
  Tqm_GameSet loaded;
  EXPECT_EQ(loaded.LoadSettingsBytes(patched(136, {0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00})),
            Tqm_GameSet::SettingsResult::Applied);
  EXPECT_EQ(loaded.TagPages[0][0], -32768);
  EXPECT_EQ(loaded.TagPages[0][1], 32767);
}

}  // namespace
