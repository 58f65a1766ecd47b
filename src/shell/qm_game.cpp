#include "shell/qm_game.h"
#include "assistant/tform3.h"
#include "handlers/handlers.h"
#include "shell/skilldata_setup.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <typeinfo>

#include "assistant/wex_gmform.h"
#include "base/qm_exitreason.h"
#include "base/qm_filelog.h"
#include "base/qm_textutil.h"
#include "base/server_clock.h"
#include "battle/qm_qo.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_fight.h"
#include "features/org/org_module.h"
#include "features/sea/sea_module.h"
#include "gamedata/data_file.h"
#include "gamedata/dirty_word.h"
#include "gamedata/font_order.h"
#include "gamedata/gb_big5.h"
#include "gamedata/qm_displaytext.h"
#include "gamedata/startup_tables.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/kernels.h"
#include "graphics/kits/pya_util.h"
#include "graphics/maskpics.h"
#include "graphics/memsur.h"
#include "graphics/missing_pictures.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/sound_manager.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_framerecorder.h"
#include "graphics/widgets/qo_root.h"
#include "platform/choice_dialog.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/file_write.h"
#include "platform/osversion.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/sysinfo.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_ping.h"
#include "protocol/requests/skill.h"
#include "scene/qm_scenectrl.h"
#include "shell/input_wiring.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_toolkit.h"
#include "ui/stage_view.h"
#include "world/mainrole.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

std::string ProgramVersion;
uint32_t SavedDisplayBits = 16;
uint8_t ServerAllowsChat = 0;
uint8_t ServerAllowsChannelChat = 0;
double GameClock = 0;
uint32_t LastClockStep = 0;

TForm1* Form1 = nullptr;

namespace {

// What the new-role window and the hot keys reach of the main window.
bool SetGameViewHooks() {
  StageViewHooks.ServerMode = [](int m) { return Form1 && Form1->ServerMode[static_cast<size_t>(m - 1)] != 0; };
  StageViewHooks.MarkServerMode = [](int m) {
    if (Form1 && m >= 1 && m <= 4) Form1->ServerMode[static_cast<size_t>(m - 1)] = 1;
  };
  StageViewHooks.ClearGmMonitor = [] {
    if (Form1) Form1->GmReportOn = 0;
  };
  StageViewHooks.StartGmMonitor = [] {
    if (Form1) Form1->GmReportOn = 1;
  };
  StageViewHooks.SwitchGmOverlay = [] {
    if (Form1) Form1->GmOverlay ^= 1;
  };
  return true;
}

// Set before main runs: the new-role window comes before the game.
[[maybe_unused]] const bool kGameViewSet = SetGameViewHooks();

}  // namespace

void StepGameClock() {
  if (GameClock == 0) return;
  const uint32_t s = (qm_NowTime - LastClockStep) / 1000;
  if (s == 0) return;
  LastClockStep = qm_NowTime;
  GameClock += static_cast<double>(s) / 86400.0;
}

void MainUnitInitialize() {
  ClearLauncherValues();
  if (!gamedata::BannedWordList) gamedata::BannedWordList = std::make_unique<gamedata::NJL_DirtyWord>();
  platform::MakeDirectories(platform::ProgramPath("log"));
  OpenProgramLogs();
  if (!Ping) Ping = new TPing();
  ReadTesterSettings();
  ReadServerCheckReply();
  ReadGameSetting();
  // The four pairs of light masks (lanterns, auras, lights on the map) live
  // from the program's start to its end.
  if (!LoadStartupPictures()) AddErrorLog("pic\\mask.mrg: the light masks could not be read");
}

void MainUnitFinalize() {
  FreeStartupPictures();
  delete Ping;
  Ping = nullptr;
  gamedata::BannedWordList.reset();
  CloseProgramLogs();
  WipeLauncherPassword();
}

// ---- TForm1 -----------------------------------------------------------------

TForm1::TForm1(platform::Display* display) : display_(display) {}

namespace {

// The frames of the stages before the game (a background that covers the
// frame under the windows): a tick whose windows draw what they drew the
// tick before draws nothing. Made with the drawing device.
std::unique_ptr<Tqm_FrameRecorder> StageFrames;
// The last frame handed to the display had the visible surface's layer.
bool LastFlipHadTopLayer = false;

}  // namespace

TForm1::~TForm1() {
  if (Form1 == this) {
    Form1 = nullptr;
    StageFrames.reset();
  }
}

void TForm1::Exit(int code) {
  Closing = 1;
  throw EProgramExit{code};
}

// A start-up failure: the box, the reason on the terminal and in the error
// log, and a non-zero exit status.
void TForm1::FailStart(const std::string& text, int code, const std::string& boxLine) {
  platform::ShowMessageDialog(boxLine.empty() ? text : text + "\n" + boxLine);
  ReportFailure(text, code == 0 ? 1 : code);
  Exit(code == 0 ? 1 : code);
}

void TForm1::FormCreate(const std::vector<std::string>& params) {
  Form1 = this;
  // 1. own fields
  ClientBuild = kClientBuild;
  ServerMode = {0, 0, 0, 0};
  VariantFlags = {1, 1, 0, 0};
  // 2. the program's version
  ProgramVersion = platform::ProgramVersionText();
  if (ProgramVersion.empty()) FailStart(ToDisplayText("请仔细查验执行文件的版本信息！"));
  // 3. the version ini
  ReadVersionIni();
  // 4. the launcher's switches
  const LaunchResult launch = ParseLauncherSwitches(params);
  if (launch != LaunchResult::Ok) FailStart(kLauncherRequiredText, 1, kLauncherSwitchesLine);
  // 5. the font with the simplified/traditional setting
  SetChineseTypeReader([] { return static_cast<int>(ChineseType); });
  SetSaveChineseType([](int value) { StoreChineseType(value); });
  try {
    LoadStartupFontSet();
    StoreChineseType(ChineseType);
  } catch (const std::exception& e) {
    // Without the font no text can be drawn: the inputs would stay blank.
    FailStart(std::string("The game font cannot be loaded: ") + e.what() + " (data folder " + DataFolderPath() + ")", 1);
  }
  // 6. the font order tables
  LoadFontOrderTables();
  // 7. the processor
  if (!HasMMX()) FailStart("Playing the game needs MMX CPU !");
  // 8. the expansion archives
  if (!CheckExpansionData()) {
    if (IsSimplifiedMode(false))
      FailStart("版本错误！请先安装资料扩充包「人物扩充包一」后再执行游戏。");
    FailStart("版本错误！请先安装资料扩充包「人物扩充包二」后再执行游戏。");
  }
  // 10. Other.dat
  const OtherDat other = ReadOtherDat();
  // 11. the display mode at start
  SavedDisplayBits = platform::StartDisplayBitsPerPixel();
  // 12. the display mode
  if (FullScreenMode) {
    if (display_) display_->SetFullScreen(true);
  } else {
    if (SavedDisplayBits != 16) {
      if (other.switchWithoutAsking != 1) {
        const platform::DialogResult r = platform::ShowMessageDialog(
            ToDisplayText("显示模式需为高彩(16BIT),要转换请按是，要离开请按否"), platform::DialogButtons::OkCancel,
            ToDisplayText("确定"));
        if (r != platform::DialogResult::Ok) Exit(0);
      }
      SavedDisplayBits = 16;
    }
    if (display_) display_->SetFullScreen(false);
  }
  // 13. timer, caption, first initialisation, random numbers
  GmReportTimer = std::make_unique<WexTime>();
  Caption = CaptionWord1 + " " + CaptionWord2;
  if (display_) display_->SetTitle(Caption);
  FirstInit = 1;
  platform::GlobalRandom().Randomize();
  // 14. the agreement
  if (ContractRequested) ShowContract();
  // 15. the millisecond clock
  SetClockMark();
  // 16. the input method
  try {
    UpdateImeName();
  } catch (const std::exception& e) {
    AddErrorLog(e.what());
  }
  // 17..22. the battle scene object and the start-up tables
  if (!qm_Qo) {
    qm_Qo = new TQo();
    qm_Qo->LoadRandomTab();
    qm_Qo->LoadBattlePicturesAtFirstBattle();
  }
  BattleHooks.OwnIsListedTestId = [] { return qm_StageCtrl && IsListedTestId(qm_StageCtrl->Handlers, 0); };
  BattleHooks.DebugInfoOn = [] { return TesterFlag != 0; };
  try {
    gamedata::LoadStartupTables();
  } catch (const gamedata::GameDataError& e) {
    FailStart(e.what(), 1);
  }
  LinkClosedByExit = 0;
  // 24. the drawing device
  InitializeDevice();
}

bool TForm1::CheckExpansionData() const {
  struct Pack {
    const char* name;
    uintmax_t minimum;
  };
  static constexpr Pack kPacks[] = {{"role\\npc31.mrg", 36000000}, {"role\\npc32.mrg", 30000000}};
  for (const Pack& p : kPacks) {
    const std::string path = platform::ResolvePath(DataFolderPath(), p.name);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size < p.minimum) return false;
  }
  return true;
}

void TForm1::SelfUpdateRename() const {
  try {
    static constexpr const char* kBitmaps[] = {"BISP", "BUpdate", "ConD", "ConU", "FUD", "FUU",
                                               "LGD",  "LGU",     "SGD",  "SGU",  "SUD", "SUU"};
    for (const char* b : kBitmaps) {
      if (!platform::FileExists(platform::ProgramPath(std::string("ftp\\") + b + ".bmp"))) return;
    }
    const std::string package = platform::ProgramPath("Update.b97");
    if (!platform::FileExists(package)) return;
    const std::string updater = platform::ProgramPath("Update.exe");
    std::error_code ec;
    if (platform::FileExists(updater) && !std::filesystem::remove(updater, ec)) return;
    std::filesystem::rename(package, updater, ec);
    if (ec) AddErrorLog("Update.b97 -> Update.exe: " + ec.message());
  } catch (...) {
  }
}

void TForm1::ShowContract() {
  const std::string name = LanguageType == 2 ? "agrees_gat.dat" : "agrees.dat";
  const std::string path = platform::ProgramPath(name);
  if (!platform::FileExists(path)) return;
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    std::string line;
    int c;
    auto flush = [&] {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      text += ToDisplayText(ScrambleFontOrder(line));
      text += '\n';
      line.clear();
    };
    while ((c = std::fgetc(f)) != EOF) {
      if (c == '\n') flush();
      else line.push_back(static_cast<char>(c));
    }
    if (!line.empty()) flush();
    std::fclose(f);
  }
  ContractShowing = 1;
  // The window writes with the game's small font, loaded at start-up before
  // the agreement is asked for; without it the window's own font writes.
  platform::ChoiceTextPen pen;
  if (!SmallFontData.empty()) {
    pen = [](platform::FrameBuffer* frame, int x, int y, const std::string& gbk, uint16_t colour,
             const platform::DialogRect& clip) {
      return ForEachSmallTextInk(gbk, [&](int32_t dx, int32_t dy) {
        if (frame && clip.Contains(x + dx, y + dy) && x + dx >= 0 && x + dx < frame->Width() && y + dy >= 0 &&
            y + dy < frame->Height())
          frame->At(x + dx, y + dy) = colour;
      });
    };
  }
  const int answer = platform::ShowChoiceDialog("Falrenne Contract", text, ToDisplayText("同意"),
                                                ToDisplayText("不同意"), pen);
  if (answer == 2) Exit(0);
  ContractShowing = 0;
}

void TForm1::InitializeDevice() {
  if (DeviceInitialized) return;
  if (!DXDraw1) DXDraw1 = std::make_unique<TDXDraw>(display_);
  DXDraw = DXDraw1.get();
  if (!StageFrames) StageFrames = std::make_unique<Tqm_FrameRecorder>();
  StageFrames->Forget();
  DeviceInitialized = true;
  DXDraw1Initialize();
  DXDraw1InitializeSurface();
}

void TForm1::FinalizeDevice() {
  if (!DeviceInitialized) return;
  if (StageFrames) StageFrames->Forget();
  DXDraw1FinalizeSurface();
  DeviceInitialized = false;
}

void TForm1::DXDraw1Initialize() {
  SelfUpdateRename();
  TimerEnabled = true;
  if (!FirstInit) return;
  if (!qm_GameSet) qm_GameSet = new Tqm_GameSet();
  const uint64_t kb = platform::PhysicalMemoryBytes() / 1024;
  qm_GameSet->MemoryClass = kb > 150000 ? 3 : kb > 80000 ? 2 : kb > 50000 ? 1 : 0;
  if (!MainRole) {
    MainRole = std::make_unique<Tmainrole>();
    MainRole->SetBudgetsForMemoryClass(qm_GameSet->MemoryClass);
  }
  if (!SoundManager) {
    std::array<std::string, 7> names;
    for (size_t i = 0; i < names.size(); ++i) names[i] = kSoundArchiveNames[i];
    SoundManager = std::make_unique<TsoundForm>(
        names, platform::HeadlessRequested() ? platform::AudioBackend::None : platform::AudioBackend::Device);
  }
  ServerAllowsChat = 1;
  ServerAllowsChannelChat = 1;
}

void TForm1::DXDraw1InitializeSurface() {
  const uint64_t kb = platform::FreeVideoMemoryBytes() / 1024;
  const int videoClass = kb > 6300 ? 2 : kb > 2400 ? 1 : 0;
  if (qm_GameSet) qm_GameSet->VideoMemoryClass = static_cast<uint8_t>(videoClass);
  const int memClass = qm_GameSet ? qm_GameSet->MemoryClass : 0;
  SetupGlyphCaches(GlyphCacheTier(kb));
  if (!ChineseFont) ChineseFont = new Tqm_Chinese();
  if (!PyaForTeststr) PyaForTeststr = new TPya_ForTeststr();
  CreateDragSurface();
  PictureBudget = PictureBudgetForMemClass(memClass);
  // The pictures missing from this data folder are counted from here on.
  MissingPictures.Clear();
  PicDB = std::make_unique<Tqm_CachePicDB>("pic\\menu.mrg");
  // A damaged archive is refused at start (a box naming it), not found
  // picture by picture in the game.
  if (FirstInit) PicDB->CheckArchives();
  PicDB->SurfaceLimit = SurfaceLimitForVideoClass(videoClass);
  PicDB->DirectDrawMode = DirectDrawModeForVideoClass(videoClass);
  CreateSkillData(memClass);
  // The second widget set's root goes with the surfaces.
  CreateQoMenu();
  if (FirstInit) {
    // The game's input router first: the toolkit makes the features' shared
    // windows it names.
    WireGameInput();
    InitWidgetToolkit();
    qm_StageCtrl = new Tqm_StageCtrl();
    qm_StageCtrl->Create();
    FirstInit = 0;
  }
  if (qm_StageCtrl) {
    const uint8_t stage = qm_StageCtrl->CurrentStage;
    if (stage == Tqm_StageCtrl::kStageLogin || stage == Tqm_StageCtrl::kStageRoles)
      qm_StageCtrl->LoadStageBackground();
    else if (stage == Tqm_StageCtrl::kStageGame)
      qm_StageCtrl->CreateItemPictureDb();
  }
}

void TForm1::DXDraw1FinalizeSurface() {
  FreeQoMenu();
  if (qm_StageCtrl) {
    const uint8_t stage = qm_StageCtrl->CurrentStage;
    if (stage == Tqm_StageCtrl::kStageLogin || stage == Tqm_StageCtrl::kStageRoles)
      qm_StageCtrl->BackPicture.reset();
    else if (stage == Tqm_StageCtrl::kStageGame)
      ItemPicDB.reset();
  }
  PicDB.reset();
  delete ChineseFont;
  ChineseFont = nullptr;
  DragSurface.reset();
}

void TForm1::FormDestroy() {
  ClientBuild = 0;
  // A save at exit that could not be written is told on the terminal and
  // in the error log, and the program ends with status 1.
  const auto failedSave = [](const std::string& what) {
    ReportFailure("the save at exit could not write " + what + ": " + platform::LastWriteError());
  };
  if (!WriteOtherDat()) failedSave(OtherDatPath());
  if (!Closing) {
    WriteGameSetting();
    // An open friend or refusal list is saved as its close button would.
    OrgModule::Get().SaveAndCloseStopListen();
    try {
      if (!accountfiles::SaveAtShutdown()) failedSave("the account files of the role");
    } catch (const std::exception& e) {
      ReportFailure(std::string("the save at exit failed: ") + e.what());
    }
    if (Commute && Commute->Connected) {
      LinkClosedByExit = 1;
      Commute->Disconnect();
    }
    if (qm_StageCtrl) {
      qm_StageCtrl->Destroy();
      delete qm_StageCtrl;
      qm_StageCtrl = nullptr;
    }
    FinalizeDevice();
    if (TesterFlag) GmReportTimer.reset();
  }
  WipeLauncherPassword();
}

void TForm1::Close() {
  if (CloseRequested) return;
  CloseRequested = true;
  if (OnClose) OnClose();
}

namespace {

// The battle's command bar and command menu, then a scripted battle talk's
// window, over what the back buffer holds.
void DrawBattlePanelsOn(TDXDraw* draw) {
  if (!draw) return;
  {
    TLockedView locked(&draw->Surface);
    if (!locked.Ok()) return;
    try {
      qm_Qo->DrawBattlePanels(locked.View());
    } catch (const std::exception& e) {
      AddErrorLog(std::string("battle panels: ") + e.what());
    }
  }
  try {
    qm_Qo->DrawBattleTalk();
  } catch (const std::exception& e) {
    AddErrorLog(std::string("battle talk: ") + e.what());
  }
}

// Where the last drawn pass found the window manager's Hover.
bool HoverPassDone = false;
int32_t HoverPassX = 0, HoverPassY = 0;

// Whether the main window draws now.
bool FrameDrawable(const TForm1& form) {
  return form.AppActive && form.DeviceInitialized && form.DXDraw1 && qm_StageCtrl &&
         qm_StageCtrl->DrawAllowed;
}

// What the stage controller draws under the windows before the game, as
// the frame recorder's key: the stage and its background picture.
std::string StageBaseKey() {
  const TDirectDrawSurface* back = qm_StageCtrl->BackPicture.get();
  const void* picture = back;
  const void* bits = back ? back->Bits() : nullptr;
  const int32_t width = back ? back->Width() : 0, height = back ? back->Height() : 0;
  const uint16_t key = back ? back->TransparentColor() : uint16_t{0};
  const uint8_t stage = qm_StageCtrl->CurrentStage;
  // Field by field: no padding byte takes part in the key.
  std::string k;
  const auto put = [&k](const auto& v) { k.append(reinterpret_cast<const char*>(&v), sizeof v); };
  put(picture);
  put(bits);
  put(width);
  put(height);
  put(key);
  put(stage);
  return k;
}

// The scene, the windows and the battle panels on the back buffer; the same
// pass finds what lies under the mouse (the window manager's Hover). With a
// recorder the stage's background and the windows are recorded (the
// recorder's End draws them, or finds the frame unchanged).
void DrawScenePass(TDXDraw& draw, Tqm_FrameRecorder* recorder = nullptr) {
  // The game stage's scene picture covers the back buffer: nothing to clear
  // under it. The stages before it clear the frame as their background needs
  // (the stage controller's Draw).
  const bool covered = (qm_StageCtrl->CurrentStage == Tqm_StageCtrl::kStageGame && ScreenPic.Pixels &&
                        ScreenPic.Width >= draw.Surface.Width() && ScreenPic.Height >= draw.Surface.Height()) ||
                       (qm_StageCtrl->CurrentStage <= Tqm_StageCtrl::kStageRoles && DXDraw == &draw);
  if (!covered) draw.Surface.Fill(0);
  if (qm_MenuHandler) qm_MenuHandler->HoverTransition();
  if (!recorder || !recorder->Begin(draw.Surface, [] { qm_StageCtrl->Draw(); }, StageBaseKey()))
    qm_StageCtrl->Draw();
  // The windows, bottom to top; the same pass finds the widget under the mouse.
  if (qm_MenuHandler) qm_MenuHandler->DrawAll();
  // The battle's command bar and menu go over the windows.
  if (qm_Qo && QoFight && qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2) DrawBattlePanelsOn(&draw);
  // The second widget set's panels, on every frame.
  if (QoMenu) QoMenu->Draw();
  HoverPassDone = qm_MenuHandler != nullptr;
  if (qm_MenuHandler) HoverPassX = qm_MenuHandler->MouseX, HoverPassY = qm_MenuHandler->MouseY;
}

// Before a press is routed: when the last drawn pass found Hover at another
// point, the pointer is taken to the press's point and a pass that is not
// shown (the next frame draws the back buffer anew) finds what lies there.
void FindHoverAtPress(const TForm1& form, int32_t x, int32_t y) {
  Tqm_MenuHandler* handler = qm_MenuHandler;
  if (!handler) return;
  if (HoverPassDone && HoverPassX == x && HoverPassY == y && handler->MouseX == x && handler->MouseY == y) return;
  handler->SetMousePos(x, y);
  if (qm_Cursor) qm_Cursor->MouseX = x, qm_Cursor->MouseY = y;
  if (FrameDrawable(form)) DrawScenePass(*form.DXDraw1);
}

}  // namespace

// ---- the frame -----------------------------------------------------------------

void TForm1::DXTimer1Timer() {
  qm_NowTime = MsSinceMark();
  if (Ping) Ping->Tick();
  StepGameClock();
  AdvanceServerDateTime(qm_NowTime);
  if (TesterFlag && GmReportTimer) {
    GmReportTimer->Start();
    const int32_t minutes = GmWindow ? GmWindow->ReportMinutes : 0;
    const bool monitoring = GmReportOn == 1 || (GmWindow && GmWindow->MonitorOn != 0);
    if (monitoring && minutes > 0 &&
        GmReportTimer->Passed(static_cast<uint32_t>(minutes) * 60000u) && qm_MsgSender)
      SendGmCommand(*qm_MsgSender, GmWindow->ReportTarget, 15);
  }
  // The link was closed for a move to another game server: switch to it.
  if (qm_StageCtrl && Commute && Commute->SwitchPending) qm_StageCtrl->SwitchServer();
  // The link was given up for an automatic reconnect: log in again.
  if (qm_StageCtrl && qm_StageCtrl->ReconnectDue) qm_StageCtrl->ResumeAfterLinkLoss();
  if (qm_StageCtrl) qm_StageCtrl->Tick();
  if (Form3) {
    if (qm_StageCtrl && qm_StageCtrl->CurrentStage == Tqm_StageCtrl::kStageGame) Form3->StageTick();
    Form3->FrameTick();
  }
  if (!AppActive || !DeviceInitialized || !qm_StageCtrl || !qm_StageCtrl->DrawAllowed) {
    // The battle goes on undrawn: its actions land and their ends are
    // reported while the window is not active.
    if (qm_Qo && QoFight && qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2) {
      try {
        qm_Qo->UpdateWithoutDrawing();
      } catch (const std::exception& e) {
        AddErrorLog(std::string("battle update: ") + e.what());
      }
    }
    // No frame now (the window is not active): the window keeps showing the
    // last one drawn, also where another window uncovers it (a present
    // without pixels shows the last frame again where the window needs it).
    if (display_) display_->Present(nullptr, 0);
    return;
  }
  // Before the game (no debug lines) the frame is recorded: a tick that
  // would draw the frame on the screen again draws and presents nothing.
  Tqm_FrameRecorder* recorder =
      StageFrames && !TesterFlag && qm_StageCtrl->CurrentStage <= Tqm_StageCtrl::kStageRoles && DXDraw == DXDraw1.get()
          ? StageFrames.get()
          : nullptr;
  bool unchanged = false;
  if (recorder) {
    struct AbandonCut {
      Tqm_FrameRecorder* r;
      ~AbandonCut() { r->Abandon(); }
    } cut{recorder};
    DrawScenePass(*DXDraw1, recorder);
    // The drag picture goes over everything, on the frame about to be shown.
    if (qm_Cursor) qm_Cursor->DrawDragImage();
    unchanged = recorder->End();
    // Nothing drawn: no picture was used, none ages.
    if (!unchanged && PicDB) PicDB->AgePictures();
  } else {
    DrawScenePass(*DXDraw1);
    if (PicDB) PicDB->AgePictures();
    if (TesterFlag) DrawDebugOverlay();
    // The drag picture goes over everything, on the frame about to be shown.
    if (qm_Cursor) qm_Cursor->DrawDragImage();
  }
  if (unchanged && display_ && !LastFlipHadTopLayer && !display_->TopLayerShown()) {
    // The screen shows this frame already (shown again where it must be).
    display_->Present(nullptr, 0);
  } else {
    LastFlipHadTopLayer = display_ && display_->TopLayerShown();
    DXDraw1->Flip();
  }
  // The cursor follows what this frame found under the mouse.
  if (qm_Cursor) {
    qm_Cursor->TakeHover(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
    qm_Cursor->Tick();
  }
  CountFrame();
  // The frames of a battle on a flagged scene take at least 25 ms.
  if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2 && IsFlaggedSceneBattle()) {
    const uint32_t spent = MsSinceMark() - qm_NowTime;
    if (spent < kFlaggedBattleFrameMs) platform::SleepMs(kFlaggedBattleFrameMs - spent);
  }
}

void TForm1::CountFrame() {
  const uint32_t second = qm_NowTime / 1000;
  if (second != frameSecond_) {
    FrameRate = framesThisSecond_;
    framesThisSecond_ = 0;
    frameSecond_ = second;
  }
  ++framesThisSecond_;
}

namespace {

// The class name of a window as its source names it.
std::string DebugClassName(const Tqm_Form& form) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(form).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(form).name();
  std::free(name);
  return out;
}

}  // namespace

void TForm1::DrawDebugOverlay() {
  if (!ChineseFont || !DXDraw1) return;
  TLockedView locked(&DXDraw1->Surface);
  if (!locked.Ok()) return;
  Tqm_MemSur& view = locked.View();
  constexpr int32_t kRed = 0xF800;
  auto text = [&](int32_t x, int32_t y, const std::string& t) {
    ChineseFont->DrawSmallText(x, y, 0, kRed, 0, 800, 16, t, view, true);
  };
  try {
    text(20, 20, std::to_string(FrameRate));
    // The characters and players the managers hold and the items on the ground.
    if (qm_Role1) {
      std::string counts("人数:");
      counts.append(std::to_string(ManManager ? ManManager->GetCount() : 0)).append("/");
      counts.append(std::to_string(qm_PlayerManager ? qm_PlayerManager->GetCount() : 0)).append("   地上物:");
      counts.append(std::to_string(GdItemManager ? GdItemManager->GetCount() : 0));
      text(36, 20, ToDisplayText(counts));
    }
    const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
    if (own) {
      std::string place("(");
      place.append(std::to_string(own->MapNo)).append("  ");
      place.append(std::to_string(own->GetX())).append(",").append(std::to_string(own->GetY())).append(")");
      text(20, 40, place);
    }
    // The battle: the cell under the mouse, and whether this client drives
    // the battle's NPCs.
    if (QoFight && QoFight->SideCapacity > 0) {
      text(20, 60, "CJ:" + std::to_string(QoFight->MouseRow) + " ,CI:" + std::to_string(QoFight->MouseCol));
      if (QoFight->DrivesNpcs) text(20, 80, ToDisplayText("战斗:思考人"));
    }
    // The class of the window under the mouse, right-aligned on x 400.
    if (const auto* form = qm_MenuHandler ? dynamic_cast<const Tqm_Form*>(qm_MenuHandler->Hover) : nullptr) {
      const std::string name = DebugClassName(*form);
      text(400 - 4 * static_cast<int32_t>(name.size()), 20, name);
    }
    // At sea: the zone of the voyage and the own ship's place in it.
    std::string zone;
    int32_t x = 0, y = 0;
    if (SeaModule::Get().VoyageZone(zone, x, y)) {
      const int32_t ox = qm_SceneCtrl ? qm_SceneCtrl->CoordOffsetX : 0, oy = qm_SceneCtrl ? qm_SceneCtrl->CoordOffsetY : 0;
      text(20, 360, "海域：" + zone);
      text(20, 380, "座标：" + std::to_string(x + ox) + "_" + std::to_string(y + oy));
    }
  } catch (const std::exception& e) {
    AddErrorLog(e.what());
  }
}

void TForm1::AppActivate() {
  AppActive = 1;
  if (!DeviceInitialized && !ContractShowing) InitializeDevice();
  // A running battle places its fighters again after the pause.
  if (QoFight) QoFight->RepositionStep = 1;
}

void TForm1::AppDeactivate() {
  AppActive = 0;
  FinalizeDevice();
}

void TForm1::UpdateImeName() {
  const std::string desc = platform::InputMethodDescription();
  if (desc.size() > 255) throw std::length_error("not enough length");
  std::string name = desc.substr(0, 4);
  if (IsSimplifiedMode(false)) name = GbToBig5(name, true);
  if (name.empty()) name = "英数";
  ImeName = name;
}

void TForm1::HandleMessage(const platform::WindowMessage& m) {
  using namespace platform;
  Tqm_StageCtrl* st = qm_StageCtrl;
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      uint16_t key = m.key;
      if (st && st->OnKeyDown) st->OnKeyDown(key, m.shift);
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      uint16_t key = m.key;
      if (st && st->OnKeyUp) st->OnKeyUp(key, m.shift);
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // The press acts on what lies under its own point.
      FindHoverAtPress(*this, m.x, m.y);
      if (st && st->OnMouseDown) st->OnMouseDown(MouseButtonOf(m.message), m.shift, m.x, m.y);
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      FindHoverAtPress(*this, m.x, m.y);
      if (st && st->OnMouseDown) st->OnMouseDown(MouseButtonOf(m.message), m.shift | ssDouble, m.x, m.y);
      if (m.message == WM_LBUTTONDBLCLK && st && st->OnDblClick) st->OnDblClick();
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (st && st->OnMouseUp) st->OnMouseUp(MouseButtonOf(m.message), m.shift, m.x, m.y);
      break;
    case WM_MOUSEMOVE:
      if (st && st->OnMouseMove) st->OnMouseMove(m.shift, m.x, m.y);
      break;
    case WM_MOUSELEAVE:
      if (st && st->OnMouseLeave) st->OnMouseLeave();
      break;
    case WM_CHAR: {
      char key = static_cast<char>(m.key);
      if (st && st->OnKeyPress) st->OnKeyPress(key);
      break;
    }
    case WM_SYSCHAR:
      break;  // consumed: Alt combinations open nothing
    case WM_INPUTLANGCHANGE:
      UpdateImeName();
      break;
    case WM_ACTIVATEAPP:
      // The pause of a deactivation (AppActive 0, the drawing device given
      // up until the next activation) is kept for full screen, whose device
      // loses its surfaces to the other program; a window shown without the
      // focus, or under another program's box, goes on drawing.
      if (m.key) {
        if (!AppActive || !DeviceInitialized) AppActivate();
      } else if (FullScreenMode == 1) {
        AppDeactivate();
      }
      break;
    case WM_CLOSE:
      Close();
      break;
    default:
      break;
  }
}
