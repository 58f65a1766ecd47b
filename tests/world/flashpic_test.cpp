// Light-shadow pictures: the effect table, loading the pictures, starting,
// drawing and running out, and a character's three slots.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "datawriter/datawriter.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/paths.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "world/flashpic.h"
#include "world/mapview_hooks.h"
#include "world/qm_man.h"

namespace flashpic_test {

using datawriter::Bytes;

// One effect in readable form. The defaults make a usable record, so a test names just the fields
// it cares about. The tests fill it by position, so the order of the fields must stay as it is.
struct Row {
  uint32_t id;
  std::string archive, entry;
  uint8_t kind = 1;
  uint16_t loopFrame = 0, frameTime = 100;
  uint8_t sizeSource = 0;
  int32_t frameW = 0, frameH = 0;
  uint8_t placement = 1;
  int32_t dx = 0, dy = 0;
};

// Writes the lowest byte first, whatever the machine's own order: -7 becomes F9 FF FF FF. The
// value is made unsigned before the shift so that negative offsets shift as plain bits.
void PutI32At(Bytes& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// Lays a row out as the table stores it. Each name is a length byte followed by room for 50
// characters, at 6 to 55 and 57 to 106; a longer name would run into the field after it. Bytes not
// written stay 0.
Bytes Record(const Row& r) {
  Bytes b(FlashPicRec::kSize, 0);
  PutI32At(b, 0, static_cast<int32_t>(r.id));
  b[4] = 1;
  b[5] = static_cast<uint8_t>(r.archive.size());
  std::memcpy(b.data() + 6, r.archive.data(), r.archive.size());
  b[56] = static_cast<uint8_t>(r.entry.size());
  std::memcpy(b.data() + 57, r.entry.data(), r.entry.size());
  b[107] = r.kind;
  // Stores the low byte alone, so a test's loop frame must stay below 256.
  b[114] = static_cast<uint8_t>(r.loopFrame);
  b[116] = static_cast<uint8_t>(r.frameTime);
  b[117] = static_cast<uint8_t>(r.frameTime >> 8);
  b[118] = r.sizeSource;
  PutI32At(b, 119, r.frameW);
  PutI32At(b, 123, r.frameH);
  b[127] = r.placement;
  PutI32At(b, 128, r.dx);
  PutI32At(b, 132, r.dy);
  return b;
}

// The record count comes first, then the records of fixed size with nothing between them.
std::string Table(const std::vector<Row>& rows) {
  Bytes t;
  datawriter::PutI32(t, static_cast<int32_t>(rows.size()));
  for (const Row& r : rows) datawriter::Append(t, Record(r));
  return std::string(t.begin(), t.end());
}

// A picture of solid index 1 (colour 0x0841) with the frame size in its offsets.
Bytes Solid(int32_t w, int32_t h, int32_t frameW, int32_t frameH) {
  return datawriter::RlePicture(w, h, frameW, frameH, {0, 0x0841},
                                std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h), 1));
}

// Points the global manager and message sender at the fixture's own members, which is why TearDown
// must restore the globals while those members still exist.
class FlashPicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = (std::filesystem::temp_directory_path() / ("falrenne_flash_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(folder);
    datawriter::MrgWriter w;
    w.Add("wide", Solid(40, 10, 10, 10));   // four frames side by side
    w.Add("tall", Solid(10, 40, 10, 10));   // four frames one under another
    // A frame height of 0 gives no frame to cut out; GetPicMem is expected to refuse this entry.
    w.Add("nooffset", Solid(10, 10, 10, 0));
    w.WriteFile(platform::ResolvePath(folder, "pic\\fx.mrg"));
    globals.Set(ShareFolder, folder + "/");
    globals.Set(FlashPicManager, &manager);
    globals.Set(qm_MsgSender, &sender);
    globals.Keep(qm_NowTime, MapViewHooks);
    MapViewHooks = Tqm_MapViewHooks{};
    // Set after Keep above, so the real clock value is what comes back.
    qm_NowTime = 50000;
  }
  void TearDown() override {
    globals.Restore();
    std::filesystem::remove_all(folder);
  }

  std::string folder;
  TFlashPicManager manager;
  std::vector<std::string> sent;
  // Collects the messages instead of sending them, and reports the full length as sent.
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  test_support::SavedGlobals globals;
};

TEST_F(FlashPicTest, ADamagedTableIsRefusedWithTheFieldAndAMissingOneHasNoEffects) {
  const std::string good = Table({{1, "pic\\fx.mrg", "wide"}});
  // The first case ends inside the four-byte count, the second lacks the last byte of its record,
  // and the third has a count that reads as -1. The error must name the field, and a refused table
  // leaves no records behind.
  struct Case {
    std::string bytes;
    const char* field;
  } cases[] = {
      {good.substr(0, 2), "record count"},
      {good.substr(0, good.size() - 1), "records"},
      {std::string("\xFF\xFF\xFF\xFF", 4), "record count"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(manager.LoadFromBytes(c.bytes));
    EXPECT_NE(manager.LastError.find(c.field), std::string::npos) << manager.LastError;
    EXPECT_EQ(manager.Count(), 0);
  }
  EXPECT_TRUE(manager.LoadFromBytes(good));
  EXPECT_EQ(manager.Count(), 1);
  EXPECT_EQ(manager.FindRecord(1)->EntryName, "wide");
  // No table file in the folder: no effects, and every start fails.
  EXPECT_TRUE(manager.LoadFromFile());
  EXPECT_EQ(manager.Count(), 0);
  TSingleFlashPicDraw d;
  EXPECT_FALSE(d.Start(1, 0));
}

TEST_F(FlashPicTest, PicturesLoadOnceAndOnlyForUsableRecords) {
  // Eight records make ids 1 to 8 usable, so id 9 has no slot although its record is in the table,
  // and id 7 has a slot but no record.
  ASSERT_TRUE(manager.LoadFromBytes(Table({
      {1, "pic\\fx.mrg", "wide"},
      {2, "pic\\fx.mrg", "tall"},
      {3, "pic\\fx.mrg", "wide", 2},
      {4, "pic\\fx.mrg", "absent"},
      {5, "pic\\missing.mrg", "wide"},
      {6, "pic\\fx.mrg", "nooffset"},
      {9, "pic\\fx.mrg", "wide"},  // past the table's count of slots
      {8, "..\\fx.mrg", "wide"},   // outside the data folder
  })));
  TSingleFlashPicMem* wide = manager.GetPicMem(1);
  ASSERT_NE(wide, nullptr);
  // The direction follows from the picture's shape: 40 x 10 with frames of 10 x 10 runs across, 40
  // / 10 = 4 frames, and the tall picture gives 4 downwards.
  EXPECT_EQ(wide->Direction, 1);
  EXPECT_EQ(wide->FrameCount, 4);
  // The second request returns the same object, so a picture is not loaded again.
  EXPECT_EQ(manager.GetPicMem(1), wide);
  TSingleFlashPicMem* tall = manager.GetPicMem(2);
  ASSERT_NE(tall, nullptr);
  EXPECT_EQ(tall->Direction, 2);
  EXPECT_EQ(tall->FrameCount, 4);
  for (uint32_t id : {3u, 4u, 5u, 6u, 7u, 8u, 9u, 0u, 100u}) EXPECT_EQ(manager.GetPicMem(id), nullptr) << id;
}

TEST_F(FlashPicTest, DrawPlacesTheFrameAndStepsTheAnimation) {
  ASSERT_TRUE(manager.LoadFromBytes(Table({
      {1, "pic\\fx.mrg", "wide", 1, 0, 100, 0, 0, 0, 1, 5, -7},
      {2, "pic\\fx.mrg", "wide", 1, 0, 100, 0, 0, 0, 2, 0, 0},
      {3, "pic\\fx.mrg", "wide", 1, 0, 100, 0, 0, 0, 7, 0, 0},
  })));
  struct Case {
    uint32_t id;
    int32_t left, top;  // of the drawn 10 x 10 frame
  } cases[] = {{1, 105, 93}, {2, 95, 95}, {3, 100, 100}};
  for (const Case& c : cases) {
    Tqm_PlainPic screen(200, 200);
    std::memset(screen.Pixels, 0, static_cast<size_t>(screen.Pitch) * 200);
    TSingleFlashPicDraw d;
    ASSERT_TRUE(d.Start(c.id, 0));
    // The view's top comes before its left here: 1100 - 1000 and 2100 - 2000 put the point at 100,
    // 100 on the screen. Placement 1 adds the record's offsets, giving 105, 93; placement 2
    // centres the 10 x 10 frame, giving 95, 95; placement 7 leaves the point as it is.
    d.Draw(1100, 2100, 2000, 1000, screen);
    EXPECT_EQ(screen.Pixel(c.left, c.top), 0x0841) << c.id;
    // Offset 9 is the frame's last pixel and 10 the first one past it, so the four checks hold the
    // frame to its size.
    EXPECT_EQ(screen.Pixel(c.left + 9, c.top + 9), 0x0841) << c.id;
    EXPECT_EQ(screen.Pixel(c.left - 1, c.top), 0) << c.id;
    EXPECT_EQ(screen.Pixel(c.left + 10, c.top + 10), 0) << c.id;
  }
  // The frame steps once the frame time has passed.
  Tqm_PlainPic screen(200, 200);
  TSingleFlashPicDraw d;
  ASSERT_TRUE(d.Start(1, 0));
  d.Draw(0, 0, 0, 0, screen);
  EXPECT_EQ(d.Frame, 0);
  // One millisecond more than the record's frame time of 100.
  qm_NowTime += 101;
  d.Draw(0, 0, 0, 0, screen);
  EXPECT_EQ(d.Frame, 1);
}

TEST_F(FlashPicTest, ATimedEffectRunsOutAndTellsTheServerOnce) {
  // Effect 0x0102 of a table of 0x0102 records.
  std::vector<Row> rows;
  // An id must lie within the table's count, so effect 0x0102 needs all 258 records.
  for (uint32_t id = 1; id <= 0x0102; ++id) rows.push_back({id, "pic\\fx.mrg", "wide"});
  ASSERT_TRUE(manager.LoadFromBytes(Table(rows)));
  Tqm_PlainPic screen(100, 100);
  TSingleFlashPicDraw d;
  ASSERT_TRUE(d.Start(0x0102, 3));
  // 40 draws of 150 ms cover 6 seconds, twice the effect's 3, and the loop ends at the draw that
  // switches it off.
  for (int i = 0; i < 40 && d.On; ++i) {
    qm_NowTime += 150;
    d.Draw(0, 0, 0, 0, screen);
  }
  EXPECT_EQ(d.On, 0);
  // Running out keeps the id, so the drawing stays taken until Clear.
  EXPECT_EQ(d.GetId(), 0x0102u);
  ASSERT_EQ(sent.size(), 1u);
  // The message ends with the effect's id, low byte first: 02 01 for 0x0102. Its two bytes differ,
  // so a swapped order would be noticed.
  EXPECT_NE(sent[0].find(std::string("\x9F\x3A\x03\x02\x01", 5)), std::string::npos);
  // Switched off, it draws and sends nothing more; another effect is refused
  // until it is cleared.
  qm_NowTime += 5000;
  d.Draw(0, 0, 0, 0, screen);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_FALSE(d.Start(2, 0));
  d.Clear();
  EXPECT_TRUE(d.Start(2, 0));
}

// Shows the largest units and drops the rest: 90061 seconds are 1 day, 1 hour, 1 minute and 1
// second, but only day and hour appear. Hours stand alone, minutes come with seconds, and a part
// that is zero is left out. Zero seconds means an effect without end.
TEST(FlashPicText, RemainingTime) {
  TSingleFlashPicMem mem;
  struct Case {
    int32_t seconds;
    std::string text;
  } cases[] = {{0, "(永久)"},        {90061, "(1天1时)"}, {3661, "(1时)"}, {61, "(1分1秒)"},
               {59, "(59秒)"},       {86400, "(1天)"},    {120, "(2分)"}};
  for (const Case& c : cases) {
    TSingleFlashPicDraw d;
    // The text needs a loaded picture in Slot; a drawing without one reads as expired, as the last
    // check shows.
    d.Slot = &mem;
    d.Seconds = c.seconds;
    EXPECT_EQ(d.RemainingTimeText(), c.text) << c.seconds;
  }
  EXPECT_EQ(TSingleFlashPicDraw().RemainingTimeText(), "失效");
}

TEST_F(FlashPicTest, ACharacterShowsThreeEffectsAtOnce) {
  std::vector<Row> rows;
  for (uint32_t id = 1; id <= 4; ++id) rows.push_back({id, "pic\\fx.mrg", "wide"});
  ASSERT_TRUE(manager.LoadFromBytes(Table(rows)));
  Tqm_Man man;
  EXPECT_TRUE(man.StartFlashPic(1, 0));
  EXPECT_TRUE(man.StartFlashPic(2, 0));
  EXPECT_TRUE(man.StartFlashPic(3, 60));
  EXPECT_FALSE(man.StartFlashPic(4, 0));
  for (uint32_t id = 1; id <= 3; ++id) EXPECT_EQ(man.FlashPics[id - 1].GetId(), id);
  // Starting a shown one again restarts it with the new time.
  EXPECT_TRUE(man.StartFlashPic(3, 90));
  EXPECT_EQ(man.FindFlashPic(3)->Seconds, 90);
  EXPECT_TRUE(man.ClearFlashPic(2));
  // Nothing with this id is left, so the second clearing reports false.
  EXPECT_FALSE(man.ClearFlashPic(2));
  EXPECT_EQ(man.FindFlashPic(2), nullptr);
  EXPECT_TRUE(man.StartFlashPic(4, 0));
  // The new effect takes the freed middle slot; the others do not move up.
  EXPECT_EQ(man.FlashPics[1].GetId(), 4u);
}

}  // namespace flashpic_test
