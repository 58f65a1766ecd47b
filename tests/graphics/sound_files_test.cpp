/*
 * Checks the sample sound archives end to end: the generator writes them to a scratch folder, the
 * sound manager is built from their paths, and the sound rendered by the recording device must be
 * loud enough. The fixture points ShareFolder at that folder, so Names() gives the right paths
 * only after SetUp has run. The second test leaves the folder empty and expects no device command
 * at all.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "gendata/generator.h"
#include "graphics/mrgfile.h"
#include "graphics/sound_manager.h"

namespace fs = std::filesystem;

namespace {

class SoundFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes that run side by side out of one another's
    // folders.
    dir_ = fs::temp_directory_path() / ("falrenne_sound_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    saved_ = ShareFolder;
    // Names() appends the archive names directly, so the closing slash is needed.
    ShareFolder = dir_.string() + "/";
  }
  void TearDown() override {
    // These globals outlive the test. A music name left in place would make the next PlayMusic of
    // that name do nothing.
    SoundManager.reset();
    LastSoundName.clear();
    LastMusicName.clear();
    CurrentMusicName.clear();
    ShareFolder = saved_;
    fs::remove_all(dir_);
  }
  static void WriteSampleSounds(const std::string& root) {
    for (const auto& f : gendata::Families())
      if (f.name == "sounds") return f.write(root);
    FAIL() << "no sounds family";
  }
  static std::array<std::string, 7> Names() {
    std::array<std::string, 7> names;
    for (size_t i = 0; i < names.size(); ++i) names[i] = ShareFolder + kSoundArchiveNames[i];
    return names;
  }
  int Peak(size_t frames) {
    // A frame holds two samples, one for each output channel.
    std::vector<int16_t> out(frames * 2);
    SoundManager->Audio()->Render(out.data(), frames);
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(int{s}));
    return peak;
  }
  fs::path dir_;
  std::string saved_;
};

TEST_F(SoundFiles, SampleArchivesHoldTheNamesTheGamePlays) {
  WriteSampleSounds(dir_.string());
  SoundManager = std::make_unique<TsoundForm>(Names(), platform::AudioBackend::Recording);
  SoundManager->ToggleEffects();
  SoundManager->ToggleMusic();
  const size_t rate = SoundManager->Audio()->OutputRate();
  for (const char* name : {"radars1", "labarun", "Ammu01", "sg04", "lighten", "sound004", "E016", "N_N_N_NO"}) {
    SCOPED_TRACE(name);
    PlaySound(name, false);
    const int32_t i = SoundManager->IndexOfWave(name);
    ASSERT_GE(i, 0);
    EXPECT_NE(SoundManager->WaveVoice(i), 0u);
    // rate / 20 frames are 50 ms, so the sound has to start promptly.
    EXPECT_GT(Peak(rate / 20), 5000);
    Peak(rate);  // let it end
  }
  for (const char* music : {"BAK001", "SCENE1", "sea", "SCENE2", "Fight", "Fight3"}) {
    SCOPED_TRACE(music);
    PlayMusic(music);
    ASSERT_NE(SoundManager->MusicStream(), nullptr);
    EXPECT_GT(Peak(rate / 50), 3000);
    SoundManager->UpdateMusic();
  }
}

TEST_F(SoundFiles, MissingArchivesPlayNothing) {
  SoundManager = std::make_unique<TsoundForm>(Names(), platform::AudioBackend::Recording);
  SoundManager->ToggleEffects();
  SoundManager->ToggleMusic();
  PlaySound("sg04", true);
  PlayMusic("BAK001");
  EXPECT_EQ(SoundManager->MusicStream(), nullptr);
  EXPECT_TRUE(SoundManager->Audio()->Commands().empty());
}

}  // namespace
