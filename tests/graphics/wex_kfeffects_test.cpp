// The skill data manager over the sample skill data: lookups, the learning
// check through the role hook, effect entries (sound and damaged), the key
// table, made skills, the picture cache and headless renders of every
// sample effect kind compared with stored checksums.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "datawriter/datawriter.h"
#include "gamedata/const_texts.h"
#include "gendata/generator.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/wex_cachepictures.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/zor_cooperatelight.h"
#include "platform/dialog.h"
#include "platform/paths.h"
#include "support/file_bytes.h"
#include "support/global_guard.h"
#include "support/sample_families.h"

namespace wex_kfeffects_test {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  return test_support::FileData(path);
}

// Hashes the visible pixels low byte first, xoring in each byte and then multiplying. Rows are
// read through Row() for Width pixels, so padding at the end of a row never enters the sum.
// Passing an earlier result as h chains several frames into one sum. The stored checksums depend
// on this byte order and these constants, so changing either invalidates them all.
uint64_t SurfaceSum(const Tqm_MemSur& s, uint64_t h = 1469598103934665603ull) {
  for (int32_t y = 0; y < s.Height; ++y) {
    const uint16_t* row = s.Row(y);
    for (int32_t x = 0; x < s.Width; ++x) {
      h = (h ^ (row[x] & 0xFF)) * 1099511628211ull;
      h = (h ^ (row[x] >> 8)) * 1099511628211ull;
    }
  }
  return h;
}

// An entry of the given start-up frame, kind and frame count, one layer of
// the picture ("501" unless given) a frame.
datawriter::Bytes Entry(int loopStart, int kind, int frames, const std::string& picture = "501") {
  // The head is six bytes: the start-up frame in byte 3, the kind in byte 4 and the last frame's
  // index, not the count, in byte 5. An entry of 6 frames therefore stores 5, and one byte limits
  // an entry to 256 frames.
  datawriter::Bytes e = {0, 0, 0, static_cast<uint8_t>(loopStart), static_cast<uint8_t>(kind),
                         static_cast<uint8_t>(frames - 1)};
  for (int f = 0; f < frames; ++f) {
    e.push_back(1);
    e.push_back(0);
    datawriter::PutU16(e, 0);
    datawriter::PutU16(e, 0);
    e.push_back(1);
    e.push_back(static_cast<uint8_t>(picture.size()));
    for (char c : picture) e.push_back(static_cast<uint8_t>(c));
    // The name sits in a fixed field of 50 bytes, padded with zeros: "501" is followed by 47 of
    // them. A name over 50 characters would make this resize cut bytes off instead.
    e.resize(e.size() + 50 - picture.size(), 0);
    datawriter::PutU16(e, 0);
    e.push_back(0);
    // The source cell is 64 by 64 and moves 64 on with each frame, wrapping after eight: frame 1
    // covers 64 to 128 and frame 9 the same again.
    for (int32_t v : {0, (f % 8) * 64, 64, (f % 8) * 64 + 64}) datawriter::PutI32(e, v);
  }
  datawriter::PutU16(e, 20);
  e.resize(e.size() + 128, 0);
  return e;
}

class KFTest : public ::testing::Test {
 protected:
  // The sample data is set up once and shared by the whole suite, so a test that needs to change
  // files must work on a copy, as MissingTables does. The process id in the name keeps test
  // processes running side by side apart, and the removal first clears what an earlier run with
  // the same id left behind.
  static void SetUpTestSuite() {
    data_ = (std::filesystem::temp_directory_path() / ("falrenne_kf_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(data_);
    test_support::LinkAllFamilies(data_);
    // Damaged and unusual entries in dat\KKF2.dat.
    datawriter::MrgWriter kkf2;
    datawriter::Bytes good = Entry(2, 0, 6);
    // The head takes 6 bytes and each frame 77, so 100 bytes hold the whole first frame and 17
    // bytes of the second, ending inside its picture name.
    kkf2.Add("800001", datawriter::Bytes(good.begin(), good.begin() + 100));  // cut in the first layer
    kkf2.Add("800002", Entry(200, 0, 6));                                      // start-up past the last frame
    kkf2.Add("800003", Entry(2, 0, 120));                                      // more frames than are shown
    kkf2.Add("800004", datawriter::Bytes{1, 2, 3});                            // cut in the head
    kkf2.Add("800005", Entry(2, 0, 6, "160"));                                 // the frames of picture 160
    kkf2.WriteFile(platform::ResolvePath(data_, "dat\\KKF2.dat"));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(data_); }

  // The manager is made last because its constructor reads the tables from ShareFolder and reports
  // missing ones, so the folder, the logs and the headless dialogs must be in place by then.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("falrenne_kflog_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    log_.SetFileName((dir_ / "err").string(), false, "log");
    log_.Open();
    platform::SetDialogsHeadless(true);
    // Drops dialogs recorded before this test, so that a test counting them sees just its own.
    platform::TakeShownDialogs();
    globals.Set(ShareFolder, data_ + "/");
    globals.Set(ErrorLog, &log_);
    globals.Set(WarningLog, &log_);
    globals.Set(CachePictures, &cache);
    // JointAttackLight assigns this global directly. Registering it here lets Restore put the
    // earlier value back.
    globals.Keep(CooperateLight);
    manager = std::make_unique<Wex_KFManager>();
    manager->SpeedGrade = 0;
  }
  // Undoes SetUp in reverse: the manager goes while the globals it was built with still stand, and
  // the log is closed before its folder is deleted.
  void TearDown() override {
    manager.reset();
    globals.Restore();
    log_.Close();
    std::filesystem::remove_all(dir_);
  }
  std::string Log() {
    // Lines still in the stdio buffer are not yet in the file, and the file is read back through a
    // separate stream, so it must be flushed first.
    std::fflush(log_.LogFile);
    std::ifstream in(log_.FilePath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The player of the effect.
  Wex_KFHandle& Load(int32_t id, int32_t* kind = nullptr) {
    // Asking again for the same id, variant and owner finds the existing player, so tests can hold
    // this reference and play the effect through an index from a second NewEffect call.
    int32_t k = 0;
    const int32_t index = manager->NewEffect(id, k, 0, 0);
    if (kind) *kind = k;
    return *manager->Player(index);
  }

  static inline std::string data_;
  std::filesystem::path dir_;
  TFileLog log_{false};
  Tqm_CachePictures cache;
  std::unique_ptr<Wex_KFManager> manager;
  test_support::SavedGlobals globals;
};

// Ids are sorted into classes by their size and range: four-digit skills, the same with two more
// digits, named moves from 550001, and made skills of five or seven digits. Each class has its own
// source for names and values.
TEST_F(KFTest, LookupsByIdClass) {
  Wex_KFManager& m = *manager;
  EXPECT_EQ(m.GetSkillName(1001, 0), "太祖长拳");
  // The last two digits are dropped before the lookup: 100105 becomes 1001.
  EXPECT_EQ(m.GetSkillName(100105, 0), "太祖长拳");
  // Named moves count from 1 while the table counts from 0: 550003 gives 3, less 1 is entry 2. An
  // id past the names, such as 550016, yields an empty string.
  EXPECT_EQ(m.GetSkillName(550003, 0), std::string(gamedata::NamedMoveNames[2]));
  EXPECT_EQ(m.GetSkillName(550016, 0), "");
  EXPECT_EQ(m.GetSkillName(123, 0), "");
  // An id too short to be a skill gets fallback values, 3 and 7 here, which differ from the 0 that
  // an unknown four-digit id such as 9999 gets below.
  EXPECT_EQ(m.GetTeachClass(123), 3);
  EXPECT_EQ(m.GetAttributeFlag(123), 7);
  EXPECT_EQ(m.GetSkillKind(123), 0);
  EXPECT_EQ(m.IndexOfSkill(123), -1);
  EXPECT_EQ(m.GetTeachClass(9999), 0);
  EXPECT_EQ(m.GetTeachClass(120601), 4);
  EXPECT_EQ(m.GetAttributeFlag(1206), 1);
  EXPECT_EQ(m.GetSkillKind(2618), 8);
  EXPECT_EQ(m.IndexOfSkill(102701), 2);
  EXPECT_DOUBLE_EQ(m.AttributeCurve(1001, 10), 30.0);
  EXPECT_DOUBLE_EQ(m.AttributeCurve(123, 10), -1.0);

  gamedata::MadeSkillRec made;
  made.Id = 12345;
  made.Base = 0;
  // These are offsets from 1000: 81 stands for picture "1081", as the check on
  // GetMadeSkillPictures shows.
  made.Pictures = {1, 81, 2, 82};
  made.Name = "自创";
  m.MadeSkills.push_back(made);
  std::vector<gamedata::MadeSkillRec> owner5 = {made};
  owner5[0].Name = "五号";
  // The hook returns a pointer to a local list, or null for an owner without one. Both the list
  // and the captured reference must outlive the last lookup in this test.
  m.OwnerMadeSkills = [&](int32_t owner) { return owner == 5 ? &owner5 : nullptr; };
  EXPECT_EQ(m.IndexOfSkill(12345), 0);  // the base byte, not a position
  // A base byte of 0 is reported as 1, which leaves 0 free to mean that no such made skill exists,
  // as for 54321.
  EXPECT_EQ(m.GetMadeSkillBase(1234500), 1);
  EXPECT_EQ(m.GetMadeSkillBase(54321), 0);
  // The same id carries two names: owner 5 is answered from the hook's list, owner 0 from the
  // manager's own MadeSkills.
  EXPECT_EQ(m.GetSkillName(12345, 5), "五号");
  EXPECT_EQ(m.GetSkillName(1234501, 0), "自创");
  EXPECT_EQ(m.GetMadeSkillPictures(12345, 0), (std::array<std::string, 4>{"1001", "1081", "1002", "1082"}));
  EXPECT_EQ(m.GetMadeSkillPictures(12345, 201)[0], "");
  EXPECT_TRUE(m.SkillNameExists("自创"));
  EXPECT_TRUE(m.SkillNameExists("罗汉拳"));
  // The whole name has to match, so the first two characters of an existing name do not count as
  // taken.
  EXPECT_FALSE(m.SkillNameExists("罗汉"));
}

// CheckLearn answers with the text of an unmet requirement, and with an empty string when there is
// nothing to object to. The role reaches the manager through the OwnLearner hook, so the first
// checks run before it is set to show the answers without a role.
TEST_F(KFTest, GradesAndLearningThroughTheOwnRole) {
  Wex_KFManager& m = *manager;
  gamedata::KFLearnerView role;
  role.School = 3;
  role.Skills[4] = {1001, 20};
  role.Skills[5] = {1206, 95};
  role.Attributes[30] = 25;
  role.Attributes[32] = 30;
  EXPECT_EQ(m.GetEffectGrade(1206), 1);  // no role: step 1
  EXPECT_EQ(m.CheckLearn(1003), "");
  // The hook copies role anew at each query, so the later edits to the local role take effect in
  // the next check without setting the hook again.
  m.OwnLearner = [&](gamedata::KFLearnerView& v) {
    v = role;
    return true;
  };
  EXPECT_EQ(m.GetOwnSkillLevel(1206), 95);
  EXPECT_EQ(m.GetEffectGrade(1206), 5);     // step 10
  EXPECT_EQ(m.GetEffectGrade(1027), 1);     // not learnt
  EXPECT_EQ(m.GetEffectGradeForLevel(120601, 95), 5);  // step 9
  EXPECT_EQ(m.CheckLearn(1003), "太祖长拳等级需要30级");
  // The rule asks for level 30, and reaching exactly 30 is enough; at 20 it was refused above.
  role.Skills[4].Level = 30;
  EXPECT_EQ(m.CheckLearn(1003), "");
  EXPECT_EQ(m.CheckLearn(1206), "悟性等级需要40级");
  EXPECT_EQ(m.CheckLearn(100300), "");  // six digits match no rule
  // With a learning request pending the check gives no message, though the attribute is still too
  // low for 1206.
  role.LearnPending = true;
  EXPECT_EQ(m.CheckLearn(1206), "");
}

TEST_F(KFTest, MissingTables) {
  // The tables are removed from a private copy because the other tests share data_. The copy lies
  // under dir_, so TearDown deletes it with the log.
  const std::string copy = (dir_ / "copy").string();
  std::filesystem::copy(data_, copy, std::filesystem::copy_options::recursive);
  std::filesystem::remove(platform::ResolvePath(copy, "dat\\KFAtr.dat"));
  std::filesystem::remove(platform::ResolvePath(copy, "dat\\KFLearn.dat"));
  // Assigned directly, after SetUp has registered the global, so Restore still brings back the
  // original value. The fixture's manager has loaded its tables already, hence the second one
  // below.
  ShareFolder = copy + "/";
  Wex_KFManager m;
  EXPECT_TRUE(m.Attributes.empty());
  EXPECT_TRUE(m.LearnRules.empty());
  EXPECT_FALSE(m.Names.empty());
  EXPECT_EQ(m.GetTeachClass(1001), 0);
  // The two missing tables are reported in different ways: KFAtr.dat by a line in the log,
  // KFLearn.dat by a dialog. Neither stops the other tables from loading.
  EXPECT_NE(Log().find("KFAtr.dat is missing"), std::string::npos);
  const auto dialogs = platform::TakeShownDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0], "no KFLearn.dat");
}

TEST_F(KFTest, EntryParserRefusesEveryCut) {
  Tqm_MrgFile kkf("dat\\KKF10.dat");
  for (const char* name : {"700009", "700010"}) {
    // The uncut entry is parsed first, which proves that the exceptions below come from the cut
    // and not from the entry. These two entries also hold extras and a second layer, so the cuts
    // fall in those fields too.
    const std::vector<uint8_t> whole = kkf.ReadEntryBytes(kkf.FindEntry(name));
    const std::string bytes(whole.begin(), whole.end());
    const KFEffectEntry e = ParseKFEffect(bytes);
    EXPECT_EQ(e.Speed, 20);
    EXPECT_EQ(e.Frames[1].Extras.size(), 1u);
    EXPECT_EQ(e.Frames[1].Extras[0].Name, "spark");
    EXPECT_EQ(e.Frames[1].Layers[1].Name, "502");
    // Runs through each proper prefix, from the empty one to the entry less its last byte. No part
    // of the format is optional, so even one missing byte at the end must throw.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
      EXPECT_THROW(ParseKFEffect(std::string_view(bytes).substr(0, cut)), TFieldError) << cut;
  }
}

// A damaged entry must not stop the game: it becomes a player without frames whose first
// PlayEffect already reports the end. Values out of range are brought back into range instead of
// being refused.
TEST_F(KFTest, DamagedAndUnusualEntries) {
  for (int32_t id : {800001, 800004}) {
    int32_t kind = -1;
    Wex_KFHandle& h = Load(id, &kind);
    EXPECT_TRUE(h.Frames.empty()) << id;
    Tqm_PlainPic screen;
    screen.SetSize(800, 600);
    EXPECT_TRUE(manager->PlayEffect(100, 100, 300, 300, manager->NewEffect(id, kind, 0, 0), &screen));
  }
  EXPECT_NE(Log().find("skill effect 800001"), std::string::npos);
  Wex_KFHandle& late = Load(800002);
  // The entry says 200 but has 6 frames, so the start-up frame is limited to the last index, 5.
  EXPECT_EQ(late.LoopStart, 5);
  int32_t lateKind = 0;
  const int32_t lateIndex = manager->NewEffect(800002, lateKind, 0, 0);
  // The limit turns a run that never ends into a failed check instead of a hanging test.
  int plays = 0;
  while (!manager->PlayEffect(100, 100, 300, 300, lateIndex, nullptr) && plays < 100) ++plays;
  EXPECT_LT(plays, 100);
  Wex_KFHandle& longer = Load(800003);
  // The entry holds 120 frames, of which the first 80 are kept.
  EXPECT_EQ(longer.Frames.size(), 80u);
  int32_t k = 0;
  const int32_t index = manager->NewEffect(800003, k, 0, 0);
  bool ended = false;
  for (int i = 0; i < 200 && !ended; ++i) ended = manager->PlayEffect(100, 100, 100, 100, index, nullptr);
  EXPECT_TRUE(ended);
  // An id no archive holds plays entry 0 of dat\KKF.dat.
  EXPECT_EQ(Load(123456).Frames.size(), Load(700000).Frames.size());
}

// With the show-all-skill-effects setting off, a player's pictures are
// resolved and its frames drawn only when its first layer shows picture
// "160"; the setting is read when each player is made and at each frame.
TEST_F(KFTest, WithoutAllEffectsOnlyTheFramesOfPicture160AreShown) {
  // Captured by reference, so the setting can change between making a player and playing it, which
  // is what the last case relies on.
  bool all = false;
  manager->ShowsAllEffects = [&all] { return all; };
  struct Case {
    const char* what;
    bool made, played;  // the setting when the player is made and played
    int32_t id;
    bool resolved, drawn;
  } cases[] = {
      {"off, a sample effect", false, false, 700001, false, false},
      {"off, picture 160 (not in the sample pictures)", false, false, 800005, true, false},
      {"on, a sample effect", true, true, 700001, true, true},
      {"made on, played off", true, false, 700001, true, false},
  };
  // A new variant for each case forces a new player. Three cases use 700001, and a shared player
  // would bring the descriptors resolved in an earlier case into the next one.
  int32_t variant = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    all = c.made;
    int32_t kind = 0;
    const int32_t index = manager->NewEffect(c.id, kind, ++variant, 0);
    EXPECT_EQ(!manager->Player(index)->Descriptors.empty(), c.resolved);
    all = c.played;
    Tqm_PlainPic screen;
    screen.SetSize(800, 600);
    // Drawing is detected by comparison with the untouched surface, so the check does not depend
    // on what the effect looks like.
    const uint64_t blank = SurfaceSum(screen);
    bool ended = false;
    for (int i = 0; i < 40 && !ended; ++i) ended = manager->PlayEffect(400, 300, 400, 300, index, &screen);
    EXPECT_EQ(SurfaceSum(screen) != blank, c.drawn);
  }
}

TEST_F(KFTest, KeysAndPlayersStayMatchedPastTheWrap) {
  int32_t kind = 0;
  // The table has 2000 places and starts again at the front when full: the effects 2000 to 2004
  // replace those in places 0 to 4, so place 4 ends up with 600000 + 2004.
  for (int32_t i = 0; i < 2005; ++i) manager->NewEffect(600000 + i, kind, 0, 0);
  EXPECT_EQ(manager->KeyCount(), 2000);
  EXPECT_EQ(manager->PlayerCount(), 2000);
  // NewEffect returns one index that serves both tables, so a key and its player must be replaced
  // together. If they drifted apart, a hit on a key would play another effect.
  for (int32_t k = 0; k < manager->KeyCount(); ++k)
    ASSERT_EQ(manager->Key(k).Id, manager->Player(k)->EffectId) << k;
  EXPECT_EQ(manager->Key(4).Id, 602004);
  // Past 250 keys an id matches whatever its owner; 801401 still needs both.
  EXPECT_EQ(manager->NewEffect(601500, kind, 7, 9), 1500);
  manager->ClearEffects();
  EXPECT_EQ(manager->KeyCount(), 0);
  EXPECT_EQ(cache.Count(), 0);
}

TEST_F(KFTest, KindsAndIdMapping) {
  int32_t kind = -1;
  Load(700000, &kind);
  EXPECT_EQ(kind, 4);
  Load(700010, &kind);
  EXPECT_EQ(kind, 9);
  EXPECT_EQ(Wex_KFManager::MapEffectId(110805), 110705);
  EXPECT_EQ(Wex_KFManager::MapEffectId(190511), 190511);
  EXPECT_EQ(Wex_KFManager::MapEffectId(190510), 801001);
  EXPECT_EQ(manager->AdjustEffectKind(272701, 3), 10);
  EXPECT_EQ(manager->AdjustEffectKind(552701, 3), 3);  // the role lacks the skill
  // The horizontal margin is 200 pixels to the left, with -200 itself still counted as near, while
  // 801 is already too far to the right.
  EXPECT_TRUE(Wex_KFManager::IsNearScreen(-200, 600));
  EXPECT_FALSE(Wex_KFManager::IsNearScreen(801, 0));
  manager->CurrentFighter = 7;
  // A record is fighter, skill and level. The first matches only the skill and the second only the
  // current fighter; the third matches both, and it is the one whose level is raised below.
  manager->PeerSkills = {{8, 3004, 500}, {7, 3003, 500}, {7, 3004, 45}};
  manager->SetSpeedGrade(7);
  EXPECT_EQ(manager->SpeedGrade, 8);
  manager->PeerSkills[2].Level = 700;
  manager->SetSpeedGrade(7);
  EXPECT_EQ(manager->SpeedGrade, 8);  // above 600 leaves it
  // The grade 8 becomes 10 although the level is still 700, unlike the grade 7 just before.
  manager->SetSpeedGrade(8);
  EXPECT_EQ(manager->SpeedGrade, 10);
}

// A made skill has no entry in an archive. Its frames are put together from the four pictures of
// its record, 36 in all, with the second picture taking over by frame 6 and the third by frame 18.
TEST_F(KFTest, MadeSkillFrames) {
  gamedata::MadeSkillRec made;
  made.Id = 12345;
  made.Pictures = {1, 81, 40, 82};
  manager->MadeSkills.push_back(made);
  int32_t kind = 0;
  Wex_KFHandle& h = Load(1234500, &kind);
  // The player keeps 98 as its own kind, while the caller is told 5. The two must not be mixed up.
  EXPECT_EQ(h.Kind, 98);
  EXPECT_EQ(kind, 5);
  ASSERT_EQ(h.Frames.size(), 36u);
  EXPECT_EQ(h.LoopStart, 36);  // the start-up phase runs to the frame total
  EXPECT_EQ(h.Frames[6].Layers[0].Name, "1081");
  EXPECT_EQ(h.Frames[6].Layers[0].Top, 0);
  // The picture is cut into cells 350 high, so the next frame starts 350 further down.
  EXPECT_EQ(h.Frames[7].Layers[0].Top, 350);
  EXPECT_EQ(h.Frames[18].Layers[0].Name, "1040");
  // Every light of the grid has its preview picture in the archives.
  EXPECT_NE(h.Descriptors[h.Frames[18].Layers[0].Descriptor].Key, 0);
  EXPECT_EQ(h.Descriptors[h.Frames[6].Layers[0].Descriptor].Width, 350);
  // Frames 0..34 are shown, then the run ends.
  const int32_t index = manager->NewEffect(1234500, kind, 0, 0);
  // Starts at 1 because the call that reports the end leaves the loop without being counted: 34
  // calls return false and the 35th ends the run.
  int draws = 1;
  while (!manager->PlayEffect(100, 100, 300, 300, index, nullptr)) ++draws;
  EXPECT_EQ(draws, 35);
  // With no pictures set there is nothing to build, so the player has no frames and ends at its
  // first draw, like a damaged entry.
  made.Pictures = {0, 0, 0, 0};
  made.Id = 22222;
  manager->MadeSkills.push_back(made);
  EXPECT_TRUE(Load(2222200).Frames.empty());
  EXPECT_TRUE(manager->PlayEffect(0, 0, 0, 0, manager->NewEffect(2222200, kind, 0, 0), nullptr));
}

TEST_F(KFTest, FanOverFewPointsAndTheSounds) {
  // Kind 9 over 100 pixels: one path point, no fan.
  int32_t kind = 0;
  const int32_t index = manager->NewEffect(700009, kind, 0, 0);
  Tqm_PlainPic screen;
  screen.SetSize(800, 600);
  bool ended = false;
  for (int i = 0; i < 100 && !ended; ++i) ended = manager->PlayEffect(100, 100, 200, 100, index, &screen);
  EXPECT_TRUE(ended);
  // Kind 1 over 350 pixels: 5 steps of 70, 7 points.
  Wex_KFHandle& h = Load(700001);
  std::vector<std::string> sounds;
  manager->PlaySound = [&](const std::string& s) { sounds.push_back(s); };
  const int32_t i1 = manager->NewEffect(700001, kind, 0, 0);
  for (int i = 0; i < 6; ++i) manager->PlayEffect(0, 0, 350, 0, i1, nullptr);
  // The points are 70, 140, 210, 280 and 350, followed by two more at 350. The loaded handle sees
  // them because index i1 refers to the same player.
  EXPECT_EQ(h.PathX.size(), 7u);
  EXPECT_EQ(h.PathX[0], 70);  // the first step is taken before the points
  EXPECT_EQ(h.PathX[6], 350);  // steps at the target stay there
  // Neither sound has a name: "801201" once per cycle, the frame before.
  EXPECT_FALSE(sounds.empty());
  for (const std::string& s : sounds) EXPECT_EQ(s, "801201");
}

TEST_F(KFTest, AFannedEffectGetsNoPathWhileTheBattlesMoveIdSaysSo) {
  // The range 552300 to 552699 includes both ends, so each end is tested together with its outer
  // neighbour.
  struct Case {
    const char* name;
    int32_t moveId;
    bool path;
  } cases[] = {{"no battle move", 0, true}, {"below the moves", 552299, true}, {"first move", 552300, false},
               {"last move", 552699, false}, {"past the moves", 552700, true}};
  int32_t variant = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the player is made and left alone while it plays, so the result covers both
    // making and drawing it.
    manager->BattleMoveId = c.moveId;
    int32_t kind = 0;
    const int32_t index = manager->NewEffect(700009, kind, ++variant, 0);
    Wex_KFHandle& h = *manager->Player(index);
    // Kind 9 over 700 pixels: ten steps when the path is made; without
    // points every moving draw ends the run at once and the path stays empty.
    for (int i = 0; i < 100 && h.Setup; ++i) manager->PlayEffect(0, 0, 700, 0, index, nullptr);
    EXPECT_EQ(!h.PathX.empty(), c.path);
  }
}

TEST_F(KFTest, JointAttackLight) {
  TZOR_CooperateLight bad;
  // Kinds run from 0 to 2; any other leaves the light inactive.
  bad.Load(3);
  EXPECT_FALSE(bad.Active);
  Tqm_PlainPic screen;
  screen.SetSize(800, 600);
  for (int kind : {0, 1, 2}) {
    CooperateLight = new TZOR_CooperateLight;
    CooperateLight->Load(kind);
    EXPECT_GT(CooperateLight->Picture.Height, 0) << kind;
    int draws = 0;
    // DrawCooperateLight clears the global when the light has run out, which ends the loop. The
    // limit of 40 stops a light that does not run out by then.
    while (CooperateLight && draws < 40) {
      CooperateLight->Timer.Idle = false;
      // Moves the timer's mark 100 ms into the past, so each draw finds its time elapsed without
      // the test having to sleep.
      CooperateLight->Timer.Mark = CooperateLight->Timer.ElapsedMs() - 100;
      DrawCooperateLight(&screen);
      ++draws;
    }
    // Kinds 0 and 1 end by themselves after 17 and 8 draws. Kind 2 is still alive at the limit, so
    // the delete below is needed for it and has no effect on the null pointer of the others.
    EXPECT_EQ(draws, kind == 0 ? 17 : kind == 1 ? 8 : 40) << kind;
    delete CooperateLight;
    CooperateLight = nullptr;
  }
}

TEST_F(KFTest, RendersOfEverySampleKind) {
  struct Case {
    int kind;
    uint64_t sum;
  } cases[] = {
#include "wex_kfeffects_sums.inc"
  };
  Tqm_PlainPic screen;
  screen.SetSize(800, 600);
  for (const Case& c : cases) {
    int32_t kind = 0;
    const int32_t index = manager->NewEffect(700000 + c.kind, kind, 0, 0);
    // The same start value as SurfaceSum's default. Each frame's sum is fed into the next, so a
    // change in one frame or in their order alters the result.
    uint64_t sum = 1469598103934665603ull;
    for (int f = 0; f < 40; ++f) {
      // Clears by Pitch and not by Width, so the whole buffer is blank and each frame is summed
      // without remains of the one before.
      std::memset(screen.Pixels, 0, static_cast<size_t>(screen.Pitch) * screen.Height);
      const bool ended = manager->PlayEffect(150, 400, 620, 180, index, &screen);
      // The end of the run is mixed in as well, so an effect that ends a frame earlier or later
      // fails even when the pixels are the same.
      sum = SurfaceSum(screen, sum) ^ (ended ? 0x9E3779B97F4A7C15ull : 0);
    }
    // On a mismatch the message prints the case in the form of an initializer for the table, with
    // the sum just computed.
    EXPECT_EQ(sum, c.sum) << "{" << c.kind << ", 0x" << std::hex << sum << "ull},";
  }
}

// ---- the picture cache -----------------------------------------------------------

class KFCacheTest : public ::testing::Test {
 protected:
  // The cache has 300 slots, so 310 pictures are enough to overflow it. An ordinary one takes 10 *
  // 10 pixels of 2 bytes, 200 bytes, the unit in which the totals below are counted.
  void SetUp() override {
    datawriter::MrgWriter w;
    for (int i = 1; i <= 310; ++i) {
      const int side = i == 310 ? 100 : 10;  // picture 310: 20,000 bytes
      w.Add(std::to_string(i), datawriter::RlePicture(side, side, 0, 0, {0, 0xFFFF},
                                                      std::vector<uint8_t>(side * side, 1)));
    }
    archive = Tqm_MrgFile::FromBytes(w.Build());
    path_ = (std::filesystem::temp_directory_path() / ("falrenne_kfcache_" + std::to_string(getpid()))).string();
    log_.SetFileName(path_, false, "log");
    log_.Open();
    globals.Set(ErrorLog, &log_);
  }
  void TearDown() override {
    globals.Restore();
    log_.Close();
    std::filesystem::remove(log_.FilePath());
  }
  // Lines of the error log holding text.
  int LogLines(const std::string& text) {
    std::fflush(log_.LogFile);
    std::ifstream in(log_.FilePath());
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
    return n;
  }
  // The hint starts at 0, which means no slot yet. GetPicture writes the slot it used into it, so
  // the descriptor passed in is changed.
  PictureDescriptor Desc(int n) { return PictureDescriptor{n, archive.get(), archive->FindEntry(std::to_string(n)), 0, 10}; }

  std::unique_ptr<Tqm_MrgFile> archive;
  Tqm_CachePictures cache;
  std::string path_;
  TFileLog log_{false};
  test_support::SavedGlobals globals;
};

TEST_F(KFCacheTest, HitsShareASlotAndMoveToTheFront) {
  PictureDescriptor a = Desc(1), a2 = Desc(1), b = Desc(2);
  Tqm_Mem8bit* pa = cache.GetPicture(a);
  ASSERT_NE(pa, nullptr);
  EXPECT_EQ(pa->Width, 10);
  cache.GetPicture(b);
  EXPECT_EQ(cache.Head(), b.Hint);
  // The second descriptor has no hint, so the picture is found by its key. It must get the same
  // slot and pointer, and the total stays at two pictures, 2 * 200 bytes.
  EXPECT_EQ(cache.GetPicture(a2), pa);
  EXPECT_EQ(a2.Hint, a.Hint);
  EXPECT_EQ(cache.Head(), a.Hint);
  EXPECT_EQ(cache.Tail(), b.Hint);
  EXPECT_EQ(cache.Total(), 400);
  // A stale hint is corrected by the walk.
  PictureDescriptor stale = Desc(2);
  // The hint now names a slot holding another key. A hint is therefore no proof of a hit: the key
  // in the slot has to be compared, or picture 1 would be returned for 2.
  stale.Hint = a.Hint;
  cache.GetPicture(stale);
  EXPECT_EQ(stale.Hint, b.Hint);
}

TEST_F(KFCacheTest, FullSlotsReuseTheLeastRecentlyUsed) {
  std::vector<PictureDescriptor> d;
  for (int i = 1; i <= 301; ++i) d.push_back(Desc(i));
  for (int i = 0; i < 300; ++i) cache.GetPicture(d[i]);
  EXPECT_EQ(cache.Count(), 300);
  cache.GetPicture(d[0]);       // 1 is used again: 2 is now the oldest
  cache.GetPicture(d[300]);     // a miss with every slot in use
  EXPECT_EQ(cache.Count(), 300);
  EXPECT_EQ(d[300].Hint, d[1].Hint);  // 2's slot reused
  EXPECT_EQ(cache.KeyAt(d[300].Hint), 301);
  EXPECT_EQ(cache.Total(), 300 * 200);
}

TEST_F(KFCacheTest, TrimAndBudget) {
  std::vector<PictureDescriptor> d;
  for (int i = 1; i <= 5; ++i) d.push_back(Desc(i));
  for (auto& x : d) cache.GetPicture(x);
  // Five pictures make 1000 bytes. The oldest are dropped until the total fits, which leaves 4 and
  // 5 with 400 bytes.
  cache.SetBudget(450);  // two pictures fit
  EXPECT_EQ(cache.Count(), 2);
  EXPECT_EQ(cache.Total(), 400);
  EXPECT_EQ(cache.KeyAt(cache.Head()), 5);
  EXPECT_EQ(cache.KeyAt(cache.Tail()), 4);
  // A picture over the whole budget is returned whole and kept until the next call.
  PictureDescriptor big = Desc(310);
  Tqm_Mem8bit* p = cache.GetPicture(big);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->Pixels, nullptr);
  EXPECT_EQ(p->Width, 100);
  EXPECT_EQ(cache.Count(), 1);
  // 100 * 100 pixels of 2 bytes are far over the budget of 450, so the others have all been
  // dropped and this one stays alone.
  EXPECT_EQ(cache.Total(), 20000);
  EXPECT_EQ(cache.GetPicture(big), p);
  PictureDescriptor big2 = big;
  big2.Key = 311;  // the same entry under another key: a second picture over the budget
  big2.Hint = 0;
  cache.GetPicture(big2);
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_EQ(LogLines("effect picture cache"), 1);  // noted once
  // The next ordinary picture pushes the oversized one out, and the cache is back within its
  // budget.
  cache.GetPicture(d[0]);
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_EQ(cache.KeyAt(cache.Head()), 1);
  cache.Clear();
  EXPECT_EQ(cache.Total(), 0);
  EXPECT_EQ(cache.Head(), 0);
  // These are 30 and 8 times 1,048,576 bytes; the higher level gets the smaller budget.
  EXPECT_EQ(Tqm_CachePictures::BudgetForLevel(3), 31457280);
  EXPECT_EQ(Tqm_CachePictures::BudgetForLevel(7), 8388608);
}

}  // namespace wex_kfeffects_test
