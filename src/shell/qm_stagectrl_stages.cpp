// The stage controller's stages: entering and leaving them, the frame tick
// and the stage's drawing.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "assistant/effect_manager.h"
#include "base/game_events.h"
#include "base/qm_filelog.h"
#include "features/building/building_module.h"
#include "features/minigames/minigames_module.h"
#include "graphics/cachepicdb.h"
#include "graphics/dxsurface.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/jpgtobmp.h"
#include "graphics/kernels.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/sound_manager.h"
#include "handlers/handlers.h"
#include "platform/dialog.h"
#include "platform/input.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/chat.h"
#include "scene/qm_minigamehub.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_weather.h"
#include "shell/children_setup.h"
#include "shell/effects_setup.h"
#include "shell/game_modules.h"
#include "shell/item_windows_setup.h"
#include "shell/money_buttons_setup.h"
#include "shell/panel_setup.h"
#include "shell/qm_game.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "shell/qm_walks.h"
#include "shell/rewards_setup.h"
#include "shell/scene_particles_setup.h"
#include "shell/seasonal_setup.h"
#include "shell/sidebuttons_setup.h"
#include "shell/talk_setup.h"
#include "shell/ui_wiring.h"

#include "base/qm_exitreason.h"
#include "base/qm_wipe.h"
#include "features/competitions/competitions_module.h"
#include "features/map/map_module.h"
#include "features/org/org_module.h"
#include "features/sea/sea_module.h"
#include "features/services/services_module.h"
#include "features/skills/skills_module.h"
#include "ui/drel_notepop.h"
#include "ui/qm_channelpop.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_darkcodeform.h"
#include "ui/qm_loginform.h"
#include "ui/qm_newinfoform.h"
#include "ui/qm_newroleform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_noteform2.h"
#include "ui/qm_selecttalkerform.h"
#include "ui/qm_serverwait.h"
#include "ui/qm_talkerpop.h"
#include "ui/qm_toolkit.h"
#include "world/mapview_hooks.h"
#include "world/qm_role.h"

namespace {


// A JPEG picture as a display surface; null when it cannot be decoded. The
// rows go straight from the decoder into the surface (its pages mapped in at
// once): every pixel is written once, with no picture-sized buffer between.
struct JpegRowsToSurface {
  TDDSurfaceDesc desc;
  int32_t width = 0;
  // The row comes four bytes a pixel (B, G, R, unused).
  static void Row(void* context, int32_t y, const uint8_t* src) {
    const auto* self = static_cast<const JpegRowsToSurface*>(context);
    uint16_t* dst =
        reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(self->desc.Bits) + static_cast<size_t>(y) * self->desc.Pitch);
    BgrxRowTo565(src, dst, self->width);
  }
};

std::unique_ptr<TDirectDrawSurface> SurfaceFromJpeg(std::vector<uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  TIJL_JpgToBmp jpeg;
  jpeg.LoadFromBytes(std::move(bytes));
  if (!jpeg.Loaded || jpeg.Width <= 0 || jpeg.Height <= 0) return nullptr;
  auto surface = std::make_unique<TDirectDrawSurface>(jpeg.Width, jpeg.Height);
  surface->Prefault();
  JpegRowsToSurface rows;
  rows.width = jpeg.Width;
  if (!surface->Lock(rows.desc)) return nullptr;
  const bool decoded = jpeg.DecodeRows(TRect{0, 0, jpeg.Width, jpeg.Height}, &JpegRowsToSurface::Row, &rows,
                                       TIJL_JpgToBmp::RowPixels::Bgrx);
  surface->Unlock();
  if (!decoded) return nullptr;
  return surface;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::ifstream in(path, std::ios::binary);
  if (!in) return bytes;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0 || size > (64 << 20)) return bytes;
  in.seekg(0);
  bytes.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  if (in.gcount() != size) bytes.clear();
  return bytes;
}

std::unique_ptr<TDirectDrawSurface> LoadNewsPicture() {
  try {
    Tqm_MrgFile archive("pic\\newinfo.mrg");
    const int32_t entry = archive.FindEntry(IsSimplifiedMode(false) ? "ver001s" : "ver001");
    if (entry < 0) return nullptr;
    return SurfaceFromJpeg(archive.ReadEntryBytes(entry));
  } catch (const std::exception& e) {
    AddErrorLog(e.what());
    return nullptr;
  }
}

std::unique_ptr<TDirectDrawSurface> LoadLoginPicture() {
  const char* name = LanguageType == 2 ? "backpic_gat.jpg" : "backpic.jpg";
  return SurfaceFromJpeg(ReadWholeFile(platform::ProgramPath(name)));
}

const char* const kReminderTexts[6] = {
    "系统讯息: 坐在电脑前已一个小时了，该起来活动活动吧！",
    "系统讯息: 你已经玩了两个钟头的游戏罗！记得让眼睛休息个十分钟吧",
    "系统讯息: 已经玩了三个小时，肚子有点饿，好想吃东西喔.....",
    "系统讯息: 暂停一下，不跟你玩了，盯著电脑已四个小时了",
    "系统讯息: 厉害厉害，已经玩五个小时没休息了，玩游戏不用这么拼吧",
    "系统讯息: 明天再继续玩吧，我好想睡觉喔.....",
};

// Frees an object a stage made, clearing the global that still points to it.
template <class T>
void FreeMade(T*& global, T*& made) {
  if (!made) return;
  if (global == made) global = nullptr;
  delete made;
  made = nullptr;
}

}  // namespace

void Tqm_StageCtrl::FreeGameObjects() {
  // A question or prompt of the game screen goes with it, unanswered: its
  // answer would run on the windows freed below, and the login window takes
  // the input next.
  WithdrawSharedQuestions();
  if (qm_MenuHandler && MadeNoteForm) qm_MenuHandler->OnFrameStep = nullptr;
  FreeMade(qm_NoteForm, MadeNoteForm);
  FreeMade(qm_NoteForm2, MadeNoteForm2);
  if (qm_MenuHandler && MadeTalkerPop) qm_MenuHandler->Forget(MadeTalkerPop);
  FreeMade(qm_TalkerPop, MadeTalkerPop);
  delete qm_NewInfoForm;  // the guide window, made on first use
  qm_NewInfoForm = nullptr;
  // The talk, item and reward windows the stage set up, the seasonal
  // events, then each feature, free their own windows and drop the ending
  // game's state; the sea's rides and the children's objects go last.
  GameEvent<GameLeaving>::Raise({});
  TakeDownSideButtons(MadeControlForm);
  TakeDownMoneyButtons();
  if (MadeControlForm) TakeDownControlForm(*MadeControlForm);
  FreeMade(qm_ControlForm, MadeControlForm);
  FreeMade(qm_SelectTalkerForm, MadeSelectTalkerForm);
  FreeMade(qm_ChannelPop, MadeChannelPop);
  FreeMade(qm_CommandForm, MadeCommandForm);
  EndWalks();
  BuildingModule::Get().FreeHomeObjects();
  // A game still running goes with the stage.
  if (MadeSceneCtrl && MadeSceneCtrl->SceneKind == 3) MiniGamesModule::Get().EndGame(MadeSceneCtrl->MiniGameKind);
  MiniGameHub = nullptr;
  if (MadeSceneCtrl) MadeSceneCtrl->FreeSceneSingletons();
  FreeSceneParticles();
  SceneWeatherHooks = TSceneWeatherHooks{};
  // The features' objects in the map view's list (the item NPCs, the ships,
  // the flying items, the lanterns) are entered again by the next game
  // stage, which wraps these two anew.
  MapViewHooks.AddObjects = nullptr;
  MapViewHooks.DrawForeignObject = nullptr;
  FreeEffectManager();
  SkillsModule::Get().FreeAdvancedSkills();
  FreeMade(qm_SceneCtrl, MadeSceneCtrl);
  if (Sender == MadeSender) Sender = nullptr;
  FreeMade(qm_MsgSender, MadeSender);
  ItemPicDB.reset();
}

void Tqm_StageCtrl::FreeLoginForms() {
  if (qm_MenuHandler) {
    if (MadeLoginForm) qm_MenuHandler->RemoveForm(MadeLoginForm);
    if (MadeDarkCodeForm) qm_MenuHandler->RemoveForm(MadeDarkCodeForm);
  }
  FreeMade(qm_LoginForm, MadeLoginForm);
  FreeMade(qm_DarkCodeForm, MadeDarkCodeForm);
}

void Tqm_StageCtrl::Create() {
  // The news pages leave on any key or click; every later stage hands its
  // input to the window manager.
  OnKeyDown = [this](uint16_t& key, uint16_t shift) { KeyDownEntry(key, shift); };
  OnKeyUp = [this](uint16_t& key, uint16_t shift) {
    if (NewsLeaveKey != 0 && key == NewsLeaveKey) {
      NewsLeaveKey = 0;  // the key that left the news page is up
      return;
    }
    if (CurrentStage != kStageNews && qm_MenuHandler) qm_MenuHandler->KeyUp(key, shift);
  };
  OnMouseDown = [this](uint8_t button, uint16_t shift, int x, int y) { MouseDownEntry(button, shift, x, y); };
  OnMouseUp = [this](uint8_t button, uint16_t shift, int x, int y) {
    if (CurrentStage != kStageNews && qm_MenuHandler)
      qm_MenuHandler->MouseUp(static_cast<platform::TMouseButton>(button), shift, x, y);
  };
  OnMouseMove = [this](uint16_t shift, int x, int y) {
    if (!qm_MenuHandler) return;
    // The news page routes no move, but the pointer's place is kept: the
    // pointer that entered the window over the news page is where it rests
    // when the game begins (the map view scrolls while it rests at an edge).
    if (CurrentStage == kStageNews) qm_MenuHandler->SetMousePos(x, y);
    else qm_MenuHandler->MouseMove(shift, x, y);
  };
  OnMouseLeave = [] {
    if (qm_MenuHandler) qm_MenuHandler->MouseLeave();
  };
  OnDblClick = [this]() {
    if (CurrentStage != kStageNews && qm_MenuHandler) qm_MenuHandler->DblClick();
  };
  OnKeyPress = [this](char& key) {
    // The characters of the key that left the news page are not typed into
    // the login window.
    if (NewsLeaveKey != 0) return;
    if (CurrentStage != kStageNews && qm_MenuHandler) qm_MenuHandler->KeyPress(static_cast<uint8_t>(key));
  };
  Link = std::make_unique<Tqm_Commute>();
  Commute = Link.get();
  // The launcher's password is wiped with the login texts.
  RegisterSecretText(&LauncherPassword);
  FollowingStage = kStageNews;
  EnterStage();
}

void Tqm_StageCtrl::Destroy() {
  UnregisterSecretText(&LauncherPassword);
  // The auto-reconnect password lives in memory for this run only.
  WipeText(ReconnectPassword);
  FreeLoginForms();
  FreeGameObjects();
  TakeDownModules();
  FreeRoleCreationWindows();
  if (Commute == Link.get()) Commute = nullptr;
  Link.reset();
  BackPicture.reset();
}

void Tqm_StageCtrl::KeyDownEntry(uint16_t& key, uint16_t shift) {
  if (CurrentStage == kStageNews) {
    NewsLeaveKey = key;
    NextStage();
  } else if (qm_MenuHandler) {
    qm_MenuHandler->KeyDown(key, shift);
  }
}

void Tqm_StageCtrl::MouseDownEntry(uint8_t button, uint16_t shift, int x, int y) {
  // The window manager's press leaves the news page itself.
  if (qm_MenuHandler) qm_MenuHandler->MouseDown(static_cast<platform::TMouseButton>(button), shift, x, y);
  else if (CurrentStage == kStageNews) NextStage();
}

void Tqm_StageCtrl::LoadStageBackground() {
  if (CurrentStage == kStageNews) BackPicture = LoadNewsPicture();
  else if (CurrentStage == kStageLogin || CurrentStage == kStageRoles) BackPicture = LoadLoginPicture();
}

void Tqm_StageCtrl::CreateItemPictureDb() {
  const int videoClass = qm_GameSet ? qm_GameSet->VideoMemoryClass : 0;
  SetItemSlotCountsForVideoClass(videoClass);
  ItemPicDB = std::make_unique<Tqm_DXSurItemDB>(UseAtlasForVideoClass(videoClass));
  ItemPicDB->OpenArchives("pic\\items.mrg");
}

void Tqm_StageCtrl::EnterStage() {
  CurrentStage = FollowingStage;
  switch (CurrentStage) {
    case kStageNews:
      FollowingStage = kStageLogin;
      BackPicture = LoadNewsPicture();
      break;
    case kStageLogin:
      FollowingStage = kStageRoles;
      if (Link && !MadeSender) {
        MadeSender = new Tqm_MsgSender(*Link);
        MadeSender->ClientVersion = ProgramVersion;
        MadeSender->AccountPrefix = LauncherAccount;
        qm_MsgSender = MadeSender;
      }
      Sender = qm_MsgSender;
      BackPicture = LoadLoginPicture();
      // The login window is shown with its account input focused, or its
      // password input when the launcher gave the account; the first-password
      // window waits hidden until the login result asks for it.
      if (!qm_LoginForm) qm_LoginForm = MadeLoginForm = new Tqm_LoginForm();
      if (!qm_DarkCodeForm) qm_DarkCodeForm = MadeDarkCodeForm = new Tqm_DarkCodeForm();
      if (qm_MenuHandler) {
        qm_MenuHandler->AddForm(qm_LoginForm);
        qm_MenuHandler->AddForm(qm_DarkCodeForm);
        qm_MenuHandler->ShowForm(qm_LoginForm, true);
        qm_MenuHandler->SetActive(qm_LoginForm->AccountEditor->Text.empty() ? qm_LoginForm->AccountEditor
                                                                              : qm_LoginForm->PasswordEditor);
      }
      break;
    case kStageRoles:
      FollowingStage = kStageGame;
      CreateRoleCreationWindows();
      break;
    case kStageGame: {
      // Back in the game after an automatic reconnect: a later loss of the
      // link may reconnect again.
      ReconnectPending = 0;
      GameStartTime = qm_NowTime;
      ReminderCount = 0;
      AddressReportDue = qm_NowTime + 100000 + static_cast<uint32_t>(platform::Random(100000));
      AddressReportSent = 0;
      CreateItemPictureDb();
      FollowingStage = kStageQuit;
      if (!qm_NoteForm) qm_NoteForm = MadeNoteForm = new Tqm_NoteForm();
      if (!qm_NoteForm2) qm_NoteForm2 = MadeNoteForm2 = new Tqm_NoteForm2();
      if (!qm_TalkerPop) qm_TalkerPop = MadeTalkerPop = new Tqm_TalkerPop();
      // The two logs are windows of the game stage; the message log's ticker
      // lies above every window while the log is not a panel.
      if (qm_MenuHandler && MadeNoteForm) {
        qm_MenuHandler->AddForm(MadeNoteForm);
        qm_MenuHandler->ShowForm(MadeNoteForm, true);
        if (MadeNoteForm2) {
          qm_MenuHandler->AddForm(MadeNoteForm2);
          qm_MenuHandler->ShowForm(MadeNoteForm2, true);
        }
        // The line menu waits hidden until a click on a line pops it up.
        if (MadeNoteForm->LineMenu) qm_MenuHandler->AddForm(MadeNoteForm->LineMenu.get());
        qm_MenuHandler->OnFrameStep = [] {
          if (qm_NoteForm) qm_NoteForm->DrawNoticesOverlay();
        };
      }
      if (!qm_ChannelPop) qm_ChannelPop = MadeChannelPop = new Tqm_ChannelPop();
      if (!qm_SelectTalkerForm) qm_SelectTalkerForm = MadeSelectTalkerForm = new Tqm_SelectTalkerForm();
      if (!qm_ControlForm) qm_ControlForm = MadeControlForm = new Tqm_ControlForm();
      if (MadeControlForm) SetUpControlForm(*MadeControlForm);
      if (!qm_CommandForm) qm_CommandForm = MadeCommandForm = new Tqm_CommandForm();
      // What the features add to the shared windows (commands, the quick-use
      // bar, the feature windows they ask about).
      WireSharedWindows();
      if (!qm_SceneCtrl) qm_SceneCtrl = MadeSceneCtrl = new Tqm_SceneCtrl();
      if (MadeSceneCtrl) MadeSceneCtrl->CreateSceneSingletons(static_cast<uint32_t>(LoginId));
      MakeSceneParticles();
      MapModule::Get().WireSceneWeather();
      MakeEffectManager();
      // The advanced-skill state serves the whole game stage.
      SkillsModule::Get().MakeAdvancedSkills();
      BuildingModule::Get().MakeHomeObjects(qm_MsgSender);
      StartWalks();
      InstallSceneHooks();
      OrgModule::Get().CountSectOnlineBy([] { return qm_StageCtrl ? qm_StageCtrl->Records.ServerValue : 0u; });
      SeaModule::Get().SetUpRides();
      SetUpChildren();
      OrgModule::Get().SetUpGroupStrip();
      SetUpTalkWindows();
      SetUpItemWindows(MadeControlForm);
      SetUpRewardWindows();
      SetUpSeasonalEvents();
      SetUpSideButtons(MadeControlForm);
      SetUpMoneyButtons();
      // The maze map overlay waits hidden (not on the alternate server).
      if (!(Commute && Commute->AlternateServer)) CompetitionsModule::Get().MakeShowMap();
      // The important messages' ticker, shown for the whole game.
      ServicesModule::Get().MakeImportantMessages();
      accountfiles::LoadAtGameStart();
      // Last of the entry, on the main game server only.
      if (!(Commute && Commute->AlternateServer)) CheckServerIni(Handlers);
      break;
    }
    default:
      break;
  }
}

void Tqm_StageCtrl::NextStage() {
  switch (CurrentStage) {
    case kStageNews:
      BackPicture.reset();
      break;
    case kStageLogin:
      FreeLoginForms();
      if (SkipRoleChoice) BackPicture.reset();
      break;
    case kStageRoles:
      FreeRoleCreationWindows();
      BackPicture.reset();
      break;
    case kStageGame:
      StopMusic();
      FreeGameObjects();
      break;
    case kStageQuit:
      if (Form1) Form1->Close();
      break;
    default:
      break;
  }
  DrawAllowed = 0;
  EnterStage();
}

void Tqm_StageCtrl::ReminderTick() {
  const uint32_t e = qm_NowTime - GameStartTime;
  if (e <= static_cast<uint64_t>(ReminderCount) * 3600000u + 3000000u) return;
  ++ReminderCount;
  const uint32_t i = ReminderCount < 6 ? ReminderCount - 1 : 5;
  AddTalkLine(kReminderTexts[i], 12, -1, false);
}

void Tqm_StageCtrl::Tick() {
  DrawAllowed = 1;
  // The characters of the key that left the news page came with it, in the
  // messages before this tick.
  NewsLeaveKey = 0;
  DrainReceived();
  ReceiveFailureTick();
  if (Link) {
    Link->FlushSendQueue();
    Link->SendPending();
  }
  // Windows handed to the hide, restore and free lists change state between frames.
  if (qm_MenuHandler) qm_MenuHandler->ResetForms();
  // A wait on the server that has lasted too long is given up.
  qm_ServerWait.Tick();
  switch (CurrentStage) {
    case kStageLogin:
      ConnectTimeoutTick();
      break;
    case kStageGame:
      ReminderTick();
      SilenceTick();
      if (!AddressReportSent && AddressReportDue < qm_NowTime) {
        AddressReportSent = 1;
        if (Sender) SendServerAddress(*Sender);
      }
      MoveTick();
      // The alchemy furnace's continuation of a running batch.
      SkillsModule::Get().FurnaceTick();
      // The scene's share of the frame; a failure is logged and the frame
      // goes on.
      if (qm_SceneCtrl) {
        try {
          qm_SceneCtrl->Tick();
          // The timed effects' countdown.
          if (EffectManager) EffectManager->Tick();
          // The items gushing over the map.
          MapModule::Get().StepGushItems();
        } catch (const std::exception& e) {
          AddErrorLog(std::string("scene tick: ") + e.what());
        }
      }
      if (SoundManager) SoundManager->UpdateMusic();
      break;
    case kStageQuit:
      NextStage();
      break;
    default:
      break;
  }
}

void Tqm_StageCtrl::ReceiveFailureTick() {
  if (!Link || MainWindowClosed) return;
  if (!WaitingLogin && Link->Connected && Link->BlockHeldLongerThan(qm_NowTime, kConnectTimeout)) {
    const std::string why = "link to " + GatewayHost + ":" + std::to_string(GatewayPort) +
                            " given up: a block begun " + std::to_string(Link->RawInput.size()) +
                            " bytes ago has not come whole within " + std::to_string(kConnectTimeout / 1000) + " s";
    // The held bytes go with the link: the box is shown once.
    Link->RawInput.clear();
    Link->BlockHeld = false;
    CloseLink();
    // A reconnect takes the link up again: the error log still has it.
    if (ReconnectTest(false)) ReportLinkEvent(why);
    else ShowQuitBoxFor("网路传输中断，游戏即将结束", why);
    return;
  }
  if (!Link->ReceiveFailed) return;
  const std::string why = "link to " + GatewayHost + ":" + std::to_string(GatewayPort) + " given up: " +
                          std::to_string(Link->ReceiveErrorRun) + " receive errors in a row";
  WaitingLogin = 0;
  // Closed by the client itself: no box of a lost link besides this one.
  CloseLink();
  if (ReconnectTest(false)) ReportLinkEvent(why);
  else ShowQuitBoxFor("网路传输错误，游戏即将结束", why);
}

void Tqm_StageCtrl::SilenceTick() {
  if (!Link || !Link->Connected) return;
  const uint32_t silent = qm_NowTime - Link->LastMessageTime;
  if (silent <= kSilenceNoted) {
    SilenceNoted = 0;
    return;
  }
  if (SilenceNoted) return;
  SilenceNoted = 1;
  ReportLinkEvent("the game server " + GatewayHost + ":" + std::to_string(GatewayPort) + " has sent nothing for " +
                  std::to_string(silent / 1000) + " s");
}

void Tqm_StageCtrl::ConnectTimeoutTick() {
  if (WaitingLogin && Link && Link->Connected && qm_NowTime - ConnectStart > kConnectTimeout) {
    // Connected, but the login answer (or the rest of the greeting) never
    // came, or came unreadable, or the game did not follow it.
    WaitingLogin = 0;
    CloseLink();
    ShowQuitBoxFor("网路传输中断，游戏即将结束", "the login at the game server " + GatewayHost + ":" +
                                                 std::to_string(GatewayPort) + " did not reach the game within " +
                                                 std::to_string(kConnectTimeout / 1000) + " s of the connect");
    return;
  }
  if (WaitingLogin && qm_NowTime - ConnectStart > kConnectTimeout) {
    WaitingLogin = 0;
    std::string why = "no answer from the game server at " + GatewayHost + ":" + std::to_string(GatewayPort) +
                      " within " + std::to_string(kConnectTimeout / 1000) + " s";
    if (!LastLinkEvent.empty()) why += " (" + LastLinkEvent + ")";
    ReportLinkEvent(why);
    // Shown over the login window before the program ends.
    ReportFailure(why);
    platform::ShowMessageDialog(why);
    QuitFromLogin();
  }
}

namespace {

// ScreenPic views other pixels (the back buffer's) while this lives, or until
// Release; then its own pixels come back, unless it was given new ones
// meanwhile. Without pixels to view it changes nothing.
class TScreenPicOnBack {
 public:
  explicit TScreenPicOnBack(uint16_t* bits) : bits_(bits), own_(ScreenPic.Pixels) {
    if (bits_) ScreenPic.Pixels = bits_;
  }
  ~TScreenPicOnBack() { Release(); }
  TScreenPicOnBack(const TScreenPicOnBack&) = delete;
  TScreenPicOnBack& operator=(const TScreenPicOnBack&) = delete;
  bool On() const { return bits_ != nullptr; }
  void Release() {
    if (bits_ && ScreenPic.Pixels == bits_) ScreenPic.Pixels = own_;
    bits_ = nullptr;
  }

 private:
  uint16_t* bits_;
  uint16_t* own_;
};

}  // namespace

void Tqm_StageCtrl::Draw() {
  TDXDraw* dx = DXDraw;
  if (!dx) return;
  if (CurrentStage <= kStageRoles) {
    // A background that fills the frame and whose see-through colour is
    // black is laid as it is: that is what its keyed draw over a cleared
    // frame gives, without the clearing pass. Any other is drawn keyed over
    // a cleared frame.
    const TDirectDrawSurface& target = dx->Surface;
    const bool covers = BackPicture && BackPicture->TransparentColor() == 0 &&
                        BackPicture->Width() >= target.Width() && BackPicture->Height() >= target.Height();
    if (!covers) dx->Surface.Fill(0);
    if (BackPicture) dx->Surface.Draw(0, 0, *BackPicture, !covers);
    return;
  }
  if (CurrentStage == kStageGame && ScreenPic.Pixels) {
    // ScreenPic is cleared, the scene draws into it and fills the light
    // buffer, and the light blend gives the lit frame in the back buffer
    // (what the scene leaves undrawn is black). The scene clears the picture
    // itself, before it draws, unless its ground covers every pixel. The
    // NPCs' and the ships' labels go over it there, then the characters'
    // labels.
    const bool whole = ScreenPic.Width == kScreenWidth && ScreenPic.Height == kScreenHeight;
    // A whole frame is drawn straight into the back buffer and lit there,
    // with no second frame to blend from (nothing at all to do under a level
    // that keeps every pixel). Its own pixels come back to ScreenPic after
    // the light: what is drawn into it later (a window's paint) stays out of
    // the frame, as the next frame's clearing kept it out before.
    TDDSurfaceDesc backBits;
    const bool direct = whole && LightPic.Whole() && dx->Surface.Width() == kScreenWidth &&
                        dx->Surface.Height() == kScreenHeight && dx->Surface.Lock(backBits);
    if (direct) dx->Surface.Unlock();
    TScreenPicOnBack onBack(direct ? backBits.Bits : nullptr);
    if (whole) {
      if (qm_SceneCtrl) qm_SceneCtrl->ScreenClearOwed = true;
      else FillRows(ScreenPic.Pixels, 0, kScreenHeight);
    }
    if (qm_SceneCtrl) {
      try {
        qm_SceneCtrl->DrawScene();
        SeaModule::Get().DrawPass();
      } catch (const std::exception& e) {
        AddErrorLog(std::string("scene drawing: ") + e.what());
      }
      // A scene that failed before it drew leaves a cleared picture.
      qm_SceneCtrl->PayScreenClear();
    }
    {
      TLockedView back(&dx->Surface);
      if (!back.Ok()) return;
      Tqm_MemSur& frame = back.View();
      if (whole && LightPic.Whole() && frame.Width == kScreenWidth && frame.Height == kScreenHeight) {
        // The picture drawn, in the back buffer already or beside it.
        const uint16_t* screen = onBack.On() ? frame.Pixels : ScreenPic.Pixels;
        // A light map that no light was drawn into is its one level.
        const uint16_t ambient = qm_SceneCtrl ? static_cast<uint16_t>(qm_SceneCtrl->Tint) : 0;
        uint16_t level = 0;
        if (LightPic.HeldLevel(level)) {
          if (!onBack.On() || !LitLevelKeepsPixels(level, ambient))
            ComposeLitLevel(screen, frame.Pixels, level, ambient, kScreenHeight, frame.Pitch);
        } else {
          const uint16_t* light = LightPic.Pic().Pixels;
          ComposeLit(screen, frame.Pixels, light, ambient, kScreenHeight, frame.Pitch);
        }
      } else {
        const TPixelView source{ScreenPic.Pixels, ScreenPic.Pitch, ScreenPic.Width, ScreenPic.Height};
        CopyPixels(ViewOfMem(frame), 0, 0, source, TRect{0, 0, ScreenPic.Width, ScreenPic.Height}, false, 0, false);
      }
      onBack.Release();
      if (qm_SceneCtrl) {
        try {
          qm_SceneCtrl->DrawMapLabels(frame);
          SeaModule::Get().NamePass(frame);
        } catch (const std::exception& e) {
          AddErrorLog(std::string("scene drawing: ") + e.what());
        }
      }
    }
    // A mini game's lines and bars go onto the composed frame.
    if (qm_SceneCtrl && qm_SceneCtrl->SceneKind == 3) MiniGamesModule::Get().DrawOnFrame(*qm_SceneCtrl, dx->Surface);
    // The labels (names, bubbles, emotes) go over the lit frame, through the
    // widget canvas onto the back buffer.
    if (qm_SceneCtrl) {
      try {
        qm_SceneCtrl->DrawHoverInfo();
      } catch (const std::exception& e) {
        AddErrorLog(std::string("scene drawing: ") + e.what());
      }
    }
  }
}
