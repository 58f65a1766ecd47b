// The program from the launcher's switches to the login stage and back out:
// start-up refusals, the stages reached, what quitting writes.
#include <filesystem>

#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "gamedata/qm_displaytext.h"
#include "graphics/dxsurface.h"
#include "graphics/jpgtobmp.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/input.h"
#include "platform/sysinfo.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "shell_fixture.h"
#include "support/global_guard.h"

namespace shelltest {
namespace {

using StartupTest = ShellTest;

// Compares whole texts, so a box with the wanted words and anything more does not count. The boxes
// are taken from the platform here; a test that needs several checks on them takes the list once
// and keeps it, as the contract test does.
bool ShownDialog(const std::string& text) {
  for (const std::string& t : platform::TakeShownDialogs())
    if (t == text) return true;
  return false;
}

// Joins the contents of the files in the log folder whose names begin with the prefix. The folder
// is walked in no set order, so the result suits a search for a piece of text, not a check of what
// came first. A missing log folder makes the iterator throw.
std::string LogText(const std::string& root, const char* prefix) {
  std::string all;
  // Searching backwards from position 0 can match at the very start of the name and nowhere else,
  // which makes this a prefix test.
  for (const auto& e : std::filesystem::directory_iterator(root + "/log"))
    if (e.path().filename().string().rfind(prefix, 0) == 0) all += ReadAll(e.path().string());
  return all;
}

TEST_F(StartupTest, WithoutSwitchesShowsTheLauncherTextAndEnds) {
  EXPECT_FALSE(Start({}));
  EXPECT_TRUE(ShownDialog(std::string(kLauncherRequiredText) + "\n" + kLauncherSwitchesLine));
  EXPECT_TRUE(program->Ended());
  EXPECT_EQ(program->Form()->Closing, 1);
  EXPECT_EQ(qm_StageCtrl, nullptr);
  EXPECT_EQ(program->Shutdown(), 1);  // a failure: not 0
  // Nothing but the display file is saved; without a settings object its
  // second byte repeats the first.
  EXPECT_EQ(ReadAll(Path("Other.dat")), std::string(2, '\0'));
  EXPECT_FALSE(std::filesystem::exists(Path("prlfile")));
}

// The port switch is absent while the other two are there; the program shows the same text as with
// no switches at all.
TEST_F(StartupTest, IncompleteSwitchesEndTheProgram) {
  EXPECT_FALSE(Start({"-r", "vxhs", "-gwsip", "127.0.0.1"}));
  EXPECT_TRUE(ShownDialog(std::string(kLauncherRequiredText) + "\n" + kLauncherSwitchesLine));
}

TEST_F(StartupTest, WithSwitchesShowsTheNewsPageThenTheLogin) {
  ASSERT_TRUE(Start());
  ASSERT_NE(qm_StageCtrl, nullptr);
  EXPECT_EQ(qm_StageCtrl->CurrentStage, Tqm_StageCtrl::kStageNews);
  EXPECT_NE(qm_StageCtrl->BackPicture, nullptr);
  EXPECT_EQ(program->Display().Title(), "Falrenne Server");
  // RunTicks returns how many ticks really ran, so this also shows that the loop did not end
  // early; the one tick presents one frame.
  EXPECT_EQ(program->RunTicks(1), 1u);
  EXPECT_EQ(program->Display().PresentCount(), 1u);
  EXPECT_NE(program->Display().LastPixel(400, 300), 0);  // the news picture

  // Any key leaves the news page; a second one in the same frame does not
  // move further (Tab: Enter would log in, and nothing listens on the
  // launcher's port).
  program->Input().InjectKey(SDLK_SPACE, true);
  program->Input().InjectKey(SDLK_TAB, true);
  program->RunTicks(1);
  EXPECT_EQ(qm_StageCtrl->CurrentStage, Tqm_StageCtrl::kStageLogin);
  EXPECT_EQ(qm_StageCtrl->FollowingStage, Tqm_StageCtrl::kStageRoles);
  EXPECT_NE(qm_MsgSender, nullptr);
  EXPECT_NE(qm_StageCtrl->BackPicture, nullptr);  // backpic.jpg
  // The stage changed within the tick before, so another one runs before the pixel is read from
  // the login picture.
  program->RunTicks(1);
  EXPECT_NE(program->Display().LastPixel(400, 300), 0);
  EXPECT_FALSE(program->Ended());
}

// The news page's picture holds every pixel of the archive's JPEG entry as
// its B, G, R bytes give it in RGB565 (each channel cut to its high bits).
TEST_F(StartupTest, TheNewsPictureHoldsTheEntrysPixelsInRgb565) {
  ASSERT_TRUE(Start());
  ASSERT_NE(qm_StageCtrl->BackPicture, nullptr);
  const TDirectDrawSurface& shown = *qm_StageCtrl->BackPicture;
  Tqm_MrgFile archive("pic\\newinfo.mrg");
  // The entry has to be chosen by the same language mode as the page's own, or the two pictures
  // compared would differ.
  const int32_t entry = archive.FindEntry(IsSimplifiedMode(false) ? "ver001s" : "ver001");
  ASSERT_GE(entry, 0);
  TIJL_JpgToBmp jpeg;
  jpeg.LoadFromMrg(entry, archive);
  ASSERT_TRUE(jpeg.Loaded);
  ASSERT_EQ(shown.Width(), jpeg.Width);
  ASSERT_EQ(shown.Height(), jpeg.Height);
  const TRect all{0, 0, jpeg.Width, jpeg.Height};
  std::vector<uint8_t> bgr(static_cast<size_t>(TIJL_JpgToBmp::OutputBytes(all)));
  ASSERT_TRUE(jpeg.DecodeRect(bgr.data(), bgr.size(), all));
  // The row stride comes from the decoder and not from width times 3, so that any padding at the
  // end of a row is stepped over.
  const size_t rowBytes = static_cast<size_t>(TIJL_JpgToBmp::RowBytes(jpeg.Width));
  // Counted and checked once after the loops, so a wrong picture gives one failure with a total
  // and not one for each pixel.
  int differing = 0;
  for (int32_t y = 0; y < jpeg.Height; ++y)
    for (int32_t x = 0; x < jpeg.Width; ++x) {
      const uint8_t* p = bgr.data() + static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x) * 3;
      // Red takes the top five bits, green the middle six, blue the low five. The bytes B 8, G 4,
      // R 8 give 1, 1 and 1, that is 2048 + 32 + 1 = 2081.
      const auto expected = static_cast<uint16_t>(((p[2] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[0] >> 3));
      // Pitch counts bytes while Bits is indexed in 16-bit pixels, hence the halving.
      if (shown.Bits()[static_cast<size_t>(y) * static_cast<size_t>(shown.Pitch() / 2) + static_cast<size_t>(x)] != expected)
        ++differing;
    }
  EXPECT_EQ(differing, 0);
}

// Five ticks are asked for and one runs: the switch lets the first frame be presented and then
// ends the loop. This is an orderly end, so Shutdown returns 0, unlike after a refused start.
TEST_F(StartupTest, TheExitAfterFirstFrameSwitchEndsTheLoopOnceAFrameIsShown) {
  std::vector<std::string> params = LauncherParams();
  params.push_back(shell::kExitAfterFirstFrameSwitch);
  ASSERT_TRUE(Start(params));
  EXPECT_EQ(program->RunTicks(5), 1u);  // the loop ends after the frame's tick
  EXPECT_TRUE(program->Ended());
  EXPECT_EQ(program->Display().PresentCount(), 1u);
  EXPECT_EQ(program->Shutdown(), 0);
}

// The press alone is enough; no release is injected before the stage is checked.
TEST_F(StartupTest, AClickAlsoLeavesTheNewsPage) {
  ASSERT_TRUE(Start());
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, 100, 100);
  program->RunTicks(1);
  EXPECT_EQ(qm_StageCtrl->CurrentStage, Tqm_StageCtrl::kStageLogin);
}

TEST_F(StartupTest, QuittingWritesOtherDatAndGameSetting) {
  ASSERT_TRUE(Start());
  ASSERT_NE(qm_GameSet, nullptr);
  // This option becomes the second byte of Other.dat. Setting it to 1 while the window mode keeps
  // the first byte at 0 makes the two bytes differ, so a swap or a repeated first byte would show.
  qm_GameSet->Options[20] = 1;
  ChineseType = 1;
  program->RunTicks(2);
  program->Close();
  program->Run();  // returns at once: the window is closing
  EXPECT_TRUE(program->Ended());
  EXPECT_EQ(program->Shutdown(), 0);
  // The length is given because the text begins with a zero byte, at which a plain C string would
  // end.
  EXPECT_EQ(ReadAll(Path("Other.dat")), std::string("\x00\x01", 2));
  EXPECT_NE(ReadAll(Path("GameSetting.ini")).find("ChineseType=1"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(Path("prlfile")));
  EXPECT_EQ(qm_StageCtrl, nullptr);
  EXPECT_EQ(Commute, nullptr);
}

TEST_F(StartupTest, TheLaunchersPasswordIsNeverWrittenAndIsWipedAtExit) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(LauncherPassword, "secret");
  // A few frames run, and the program is closed and shut down before the search, so that files
  // written while running and those written at exit are both looked at.
  program->RunTicks(3);
  program->Close();
  program->Shutdown();
  EXPECT_TRUE(LauncherPassword.empty());
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    // Folders and files above 1 MiB (1 << 20 bytes) are passed over, which keeps the large data
    // files out of the search.
    if (!e.is_regular_file() || e.file_size() > (1 << 20)) continue;
    EXPECT_EQ(ReadAll(e.path().string()).find("secret"), std::string::npos) << e.path();
  }
}

TEST_F(StartupTest, RefusedContractEndsWithoutSaving) {
  std::vector<std::string> params = LauncherParams();
  params.push_back("-showcontract");
  // The answer has to be waiting before Start, because the agreement's box is put up and answered
  // within that call.
  platform::ScriptDialogAnswer(platform::DialogResult::No);
  EXPECT_FALSE(Start(params));
  const auto shown = platform::TakeShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Falrenne"), std::string::npos);  // the unscrambled agreement
  // Changed after the refusal, so that a save of the settings during Shutdown would leave its mark
  // in GameSetting.ini.
  ChineseType = 1;
  program->Shutdown();
  EXPECT_EQ(ReadAll(Path("GameSetting.ini")).find("ChineseType=1"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(Path("Other.dat")));
}

// The switch is given in capitals here and in small letters in the refusal test; both bring up the
// box, as switches are matched without case.
TEST_F(StartupTest, AcceptedContractGoesOn) {
  std::vector<std::string> params = LauncherParams();
  params.push_back("-SHOWCONTRACT");
  platform::ScriptDialogAnswer(platform::DialogResult::Yes);
  EXPECT_TRUE(Start(params));
  EXPECT_EQ(program->Form()->ContractShowing, 0);
}

// The archive is cut to 29,999,999 bytes, one short of 30,000,000. Start then refuses with a
// single box and exit code 1, and no stage controller is left.
TEST_F(StartupTest, ShortExpansionArchiveEndsTheProgram) {
  test_support::Unshare(Path("role\\npc32.mrg"));
  std::filesystem::resize_file(Path("role\\npc32.mrg"), 30000000 - 1);
  EXPECT_FALSE(Start());
  const auto shown = platform::TakeShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(program->ExitCode(), 1);
  EXPECT_EQ(qm_StageCtrl, nullptr);
}

// The locale is read as the program starts: on a traditional-Chinese system
// the first box already shows its text in BIG5, on a simplified one as it is.
TEST_F(StartupTest, StartUpBoxesFollowTheSystemLocale) {
  test_support::SavedGlobals globals(SimplifiedChineseSystem);
  const std::string gb = "请仔细查验执行文件的版本信息！";
  for (const bool simplified : {false, true}) {
    // The flag starts out opposite to the wanted value in each round, so the check at the end
    // passes only if Start itself read the locale.
    SimplifiedChineseSystem = !simplified;  // what an earlier start left
    platform::SystemFactOverrides().locale =
        simplified ? platform::kLocaleSimplifiedChinese : platform::kLocaleTraditionalChinese;
    platform::SystemFactOverrides().version = "";
    EXPECT_FALSE(Start());
    // The overrides are undone before the first ASSERT, since a failing one returns from the test
    // at once and would leave them to later tests.
    platform::ResetSystemFacts();
    const auto shown = platform::TakeShownDialogs();
    ASSERT_EQ(shown.size(), 1u);
    // Checks both ways: on the simplified system the text must equal the GB one, on the
    // traditional one it must differ, and the next check converts it back to show that just the
    // encoding changed.
    EXPECT_EQ(shown[0] == gb, simplified);
    EXPECT_EQ(simplified ? shown[0] : BIG5ToGBText(shown[0]), gb);
    EXPECT_EQ(SimplifiedChineseSystem, simplified);
  }
}

TEST_F(StartupTest, MissingEffectTableEndsWithCodeOne) {
  std::filesystem::remove(Path("dat\\Effect.dat"));
  EXPECT_FALSE(Start());
  EXPECT_TRUE(ShownDialog("do not find <dat\\Effect.dat>"));
  EXPECT_EQ(program->ExitCode(), 1);
}

TEST_F(StartupTest, ExceptionsReachingTheLoopAreLoggedAndContained) {
  ASSERT_TRUE(Start());
  // The exception is thrown from inside the handling of a key, so it travels up through the tick
  // to the loop, which has to catch it.
  qm_StageCtrl->OnKeyDown = [](uint16_t&, uint16_t) { throw std::runtime_error("key handler failed"); };
  program->Input().InjectKey(SDLK_a, true);
  program->RunTicks(2);
  EXPECT_FALSE(program->Ended());
  // Two ticks and two frames: the tick in which the handler threw still presented its own.
  EXPECT_EQ(program->Display().PresentCount(), 2u);
  EXPECT_NE(LogText(root, "ErrorLog").find("key handler failed"), std::string::npos);
}

// The package replaces the updater when all twelve bitmaps stand in the ftp folder. Their two-byte
// contents show that start-up looks for the files and does not need real pictures.
TEST_F(StartupTest, UpdatePackageBecomesTheUpdater) {
  for (const char* b : {"BISP", "BUpdate", "ConD", "ConU", "FUD", "FUU", "LGD", "LGU", "SGD", "SGU", "SUD", "SUU"})
    WriteAll(root + "/ftp/" + b + ".bmp", "BM");
  WriteAll(Path("Update.b97"), "new updater");
  WriteAll(Path("Update.exe"), "old updater");
  ASSERT_TRUE(Start());
  EXPECT_EQ(ReadAll(Path("Update.exe")), "new updater");
  EXPECT_FALSE(std::filesystem::exists(Path("Update.b97")));
}

// With three of the twelve bitmaps there the package is left untouched and no Update.exe is made
// from it.
TEST_F(StartupTest, UpdatePackageStaysWhenABitmapIsMissing) {
  for (const char* b : {"BISP", "BUpdate", "ConD"}) WriteAll(root + "/ftp/" + b + ".bmp", "BM");
  WriteAll(Path("Update.b97"), "new updater");
  ASSERT_TRUE(Start());
  EXPECT_TRUE(std::filesystem::exists(Path("Update.b97")));
  EXPECT_FALSE(std::filesystem::exists(Path("Update.exe")));
}

// In a window the game goes on drawing while another program has the
// focus (or covers it with a box); the pause of a lost focus is full
// screen's.
TEST_F(StartupTest, AWindowWithoutTheFocusGoesOnDrawing) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(FullScreenMode, 0);
  program->RunTicks(1);
  const uint64_t presented = program->Display().PresentCount();
  program->Input().InjectFocus(false);
  program->RunTicks(3);
  EXPECT_TRUE(program->Form()->DeviceInitialized);
  EXPECT_EQ(program->Form()->AppActive, 1);
  EXPECT_GT(program->Display().PresentCount(), presented) << "frames are drawn without the focus";
}

TEST_F(StartupTest, FocusLossInFullScreenFreesTheSurfacesAndFocusBringsThemBack) {
  ASSERT_TRUE(Start());
  // Set after Start, so the program comes up in window mode and just the focus handling sees full
  // screen; the guard puts the old value back.
  test_support::ScopedGlobal<uint8_t> fullScreen{FullScreenMode, 1};
  program->RunTicks(1);
  const uint64_t shown = program->Display().ShownCount();
  program->Input().InjectFocus(false);
  program->RunTicks(1);
  EXPECT_FALSE(program->Form()->DeviceInitialized);
  // Nothing drawn while inactive: the window keeps showing the last frame.
  EXPECT_EQ(program->Display().ShownCount(), shown);
  // Counted anew after the inactive tick, so the one frame expected below belongs to the tick in
  // which the focus returns.
  const uint64_t presented = program->Display().PresentCount();
  program->Input().InjectFocus(true);
  program->RunTicks(1);
  EXPECT_TRUE(program->Form()->DeviceInitialized);
  EXPECT_EQ(program->Display().PresentCount(), presented + 1);
  EXPECT_EQ(qm_StageCtrl->CurrentStage, Tqm_StageCtrl::kStageNews);  // the controller survives
}

}  // namespace
}  // namespace shelltest
