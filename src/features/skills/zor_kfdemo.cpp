/*
 * Plays four light effects as one overlapping sequence in a scene of its own and puts the
 * interface back when it ends. The open functions build the engine, whose constructor switches the
 * scene mode, makes the button window and hides the panels, and then call Setup to fill in the
 * sequence. Update advances that sequence through Step, and Render draws whatever Step left in the
 * layer and figure fields. Engine and window are held separately in SkillsState and find each
 * other through it. ClosePreview undoes the opening and has to read the engine's fields before it
 * frees the engine.
 */
#include "features/skills/zor_kfdemo.h"

#include <algorithm>
#include <cstdio>

#include "features/services/services_module.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/drel_lightform.h"
#include "features/skills/drel_mainwugon.h"
#include "features/skills/skills_state.h"
#include "graphics/cachepicdb.h"
#include "graphics/game_pictures.h"
#include "graphics/mem8bit.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/sound_manager.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/input.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"
#include "world/figure_canvas.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// Gives 0 when there is no own character. A partner id of 0 means no partner, so callers test for
// 0 before they take two equal ids as a match.
int32_t PreviewOwnId() { return qm_Role1 ? static_cast<int32_t>(qm_Role1->FCharacterId) : 0; }

// The name of a character on the map ("" when it is not there).
std::string PreviewNameOf(int32_t id) {
  if (id == 0) return {};
  if (qm_PlayerManager)
    if (const Tqm_Player* p = qm_PlayerManager->Find(id)) return p->GetName();
  return {};
}

// An effect picture is a vertical strip of square frames, so frame 2 covers rows 700 to 1050.
TRect EffectFrameRect(uint8_t frame) {
  const int32_t size = TZOR_EditLight::kEffectSize;
  return TRect{0, size * frame, size, size * frame + size};
}

void PlayPreviewSound(const std::string& entry) {
  if (!entry.empty()) PlaySound(entry, true);
}

// The panel windows the preview covers: the six side buttons and the
// important messages, hidden while it shows and restored when it closes.
void ListPreviewPanels(void (Tqm_MenuHandler::*list)(Tqm_GrBasic*)) {
  // The handler method is passed in so that hiding and restoring run over the same set of windows.
  // A window added here is covered by both.
  if (!qm_MenuHandler) return;
  if (qm_ControlForm)
    for (Tqm_SysButton& b : qm_ControlForm->SysButtons) (qm_MenuHandler->*list)(&b);
  ServicesModule::Get().ListImportantMessages(list);
}

// The life (green) and force (blue) strips of the bars' picture.
constexpr TRect kLifeStrip{799, 11, 834, 14};
constexpr TRect kForceStrip{799, 15, 834, 18};

}  // namespace

// ---- the engine -----------------------------------------------------------------------------

TZOR_EditLight::TZOR_EditLight() {
  DrelLoadJpeg("pic\\SceneBG.mrg", "g10002", 1200, 600, Background, BackgroundBgr);
  // The old mode has to be saved before it is overwritten, since ClosePreview gives it back on the
  // partner's side.
  if (qm_SceneCtrl) {
    SavedSceneKind = qm_SceneCtrl->SceneKind;
    qm_SceneCtrl->SceneKind = 10;
  }
  if (!SkillsState::Of(SkillsModule::Get()).KFDemo) EnsureManagedForm(SkillsState::Of(SkillsModule::Get()).KFDemo).SetVisible(true);
  ListPreviewPanels(&Tqm_MenuHandler::AddHideForm);
  Chip = std::make_unique<Tqm_Mem8bit>();
  try {
    Tqm_MrgFile archive("FightPic\\FightPic.mrg");
    TDrel_ItemNpcManager::LoadPicture(archive, *Chip, "chip2");
  } catch (const std::exception&) {
    // Without the archive the bars stay undrawn.
  }
}

// Defined here because the header only forward-declares Tqm_Mem8bit, and the unique_ptr members
// need the complete type to delete it.
TZOR_EditLight::~TZOR_EditLight() = default;

// The limit itself is still short: light 80 lasts 6 frames, light 81 lasts 12.
uint8_t TZOR_EditLight::FrameCount(int32_t light) { return light > 80 ? 12 : 6; }

std::string TZOR_EditLight::EffectEntry(int32_t light) {
  char name[16];
  std::snprintf(name, sizeof name, "1%03d", light);
  return name;
}

// FrameEnds holds running totals: lights of 6, 12, 6 and 6 frames give 6, 18, 24 and 30. The
// largest total is 48, so a byte is enough.
void TZOR_EditLight::Setup(int32_t creatorId, int32_t partnerId, const std::array<uint8_t, 4>& lights,
                           const std::string& soundEntry, uint8_t mode) {
  Lights = lights;
  uint8_t end = 0;
  for (size_t i = 0; i < lights.size(); ++i) {
    end = static_cast<uint8_t>(end + FrameCount(lights[i]));
    FrameEnds[i] = end;
  }
  // Mode 2 skips the loading and goes on with the pictures already in Effects, while the lights,
  // totals, ids and sound are replaced in either mode.
  if (mode == 1) {
    // Each light's picture from the first archive that holds it.
    std::unique_ptr<Tqm_MrgFile> first, second;
    try {
      first = std::make_unique<Tqm_MrgFile>("pic\\KongFu6.mrg");
    } catch (const std::exception&) {
    }
    // Each archive has its own try block, so failing to open the first one still leaves the second
    // to search.
    try {
      second = std::make_unique<Tqm_MrgFile>("pic\\KongFu7.mrg");
    } catch (const std::exception&) {
    }
    for (size_t i = 0; i < lights.size(); ++i) {
      Effects[i] = std::make_unique<Tqm_Mem8bit>();
      const std::string entry = EffectEntry(lights[i]);
      // The second archive is asked when the first did not open or did not yield the entry. If
      // neither has it, the picture stays without pixels and Render passes over it.
      if (!(first && TDrel_ItemNpcManager::LoadPicture(*first, *Effects[i], entry)) && second)
        TDrel_ItemNpcManager::LoadPicture(*second, *Effects[i], entry);
    }
  }
  CreatorId = creatorId;
  PartnerId = partnerId;
  SoundEntry = soundEntry;
  PlayPreviewSound(SoundEntry);
  StepIndex = 0;
}

// The period tested is the one the previous Step chose. The first test uses the initial 50.
void TZOR_EditLight::Update() {
  Timer.Start();
  Step(Timer.Passed(Period));
}

// Neighbouring lights share one step, so four lights take three steps fewer than their frames add
// up to. With totals 6, 12, 18 and 24 the lights run over steps 0-5, 5-10, 10-15 and 15-20, and
// the sequence is over at 21. Lights 0 and 2 use layer A, lights 1 and 3 layer B, which lets one
// light start while the one before it shows its last frame.
void TZOR_EditLight::Step(bool due) {
  // The rectangles are taken before the frames advance below, so an advanced frame becomes visible
  // with the next call.
  LayerARect = EffectFrameRect(LayerAFrame);
  LayerBRect = EffectFrameRect(LayerBFrame);
  FrameCounter = FrameCounter + 1 >= 36 ? 0 : FrameCounter + 1;
  const int32_t e1 = FrameEnds[0], e2 = FrameEnds[1], e3 = FrameEnds[2], e4 = FrameEnds[3];
  // A total above 24 means that at least one light has 12 frames; the shorter period then keeps
  // the longer sequence from dragging.
  Period = e4 > 24 ? 10 : 50;
  FigureAction = 5;
  FigureDirection = 2;
  // The figures keep cycling through their eight frames after the effects have ended, because this
  // does not depend on StepIndex.
  if (due) FigureFrame = (FigureFrame + 1) % 8;
  const int32_t s = StepIndex;
  if (due && s < e4 - 3) {
    // The values are indexes into the four loaded effects, not light numbers. The last step, e4 -
    // 4, matches no case below and keeps the layers of the step before.
    const auto layers = [this](uint8_t a, uint8_t b) {
      LayerALight = a;
      LayerBLight = b;
    };
    if (s >= 0 && s <= e1 - 2) layers(0, kNothing);
    else if (s == e1 - 1) layers(0, 1);
    else if (s >= e1 && s <= e2 - 3) layers(kNothing, 1);
    else if (s == e2 - 2) layers(2, 1);
    else if (s >= e2 - 1 && s <= e3 - 4) layers(2, kNothing);
    else if (s == e3 - 3) layers(2, 3);
    else if (s >= e3 - 2 && s <= e4 - 5) layers(kNothing, 3);
    const auto advance = [](uint8_t& frame, int32_t count) {
      frame = static_cast<uint8_t>(frame + 1 >= count ? 0 : frame + 1);
    };
    // These ranges include the shared steps, so each light advances exactly as often as it has
    // frames and its counter wraps to 0. That leaves the layer at frame 0 for its next light: with
    // 6-frame lights, layer A wraps at step 5 and starts light 2 at step 10.
    if (s >= 0 && s <= e1 - 1) advance(LayerAFrame, e1);
    if (s >= e1 - 1 && s <= e2 - 2) advance(LayerBFrame, e2 - e1);
    if (s >= e2 - 2 && s <= e3 - 3) advance(LayerAFrame, e3 - e2);
    if (s >= e3 - 3 && s <= e4 - 4) advance(LayerBFrame, e4 - e3);
    StepIndex = s + 1;
  }
  // Tested on calls that are not due as well, because the action is set back to 5 at the top of
  // each call. Before Setup the totals are 0, which also counts as finished.
  if (StepIndex >= e4 - 3) {
    FigureAction = 7;
    LayerALight = LayerBLight = kNothing;
  }
}

// A character that is not on the map, or id 0, draws nothing, bars included.
void TZOR_EditLight::DrawMaker(int32_t id, int32_t x, int32_t y, Tqm_MemSur& screen) {
  const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr;
  if (!man) return;
  ManFigureCanvas().Composite(false, x, y, man->Figure, FigureAction, FigureDirection, FigureFrame,
                              man->VisibleItems(), 0, screen);
  if (Chip && Chip->Pixels) {
    screen.DrawRect(x - 18, y - 116, *Chip, kLifeStrip, true);
    screen.DrawRect(x - 18, y - 112, *Chip, kForceStrip, true);
  }
}

void TZOR_EditLight::Render(Tqm_MemSur& screen) {
  if (Background.Pixels) screen.Draw(BackgroundX, kBackgroundTop, Background, false);
  const int32_t own = PreviewOwnId();
  // The creator stands at (600, 400) on both sides of a joint preview. The partner's place is
  // (570, 280) as the creator sees it and (600, 280) on the partner's own screen.
  if (PartnerId == 0 || own != PartnerId) {
    DrawMaker(own, 600, 400, screen);
    if (PartnerId != 0) DrawMaker(PartnerId, 570, 280, screen);
  } else {
    DrawMaker(own, 600, 280, screen);
    DrawMaker(CreatorId, 600, 400, screen);
  }
  for (const auto& [x, y] : {std::pair{280, 160}, std::pair{180, 200}, std::pair{80, 240}})
    ManFigureCanvas().Role(false, x, y, kTargetModel, 5, 1, FigureFrame, 0, screen);
  const auto layer = [&](uint8_t light, const TRect& rect) {
    // Turns away kNothing, which is 5 and therefore past the four effects.
    if (light >= Effects.size()) return;
    const auto& picture = Effects[light];
    if (picture && picture->Pixels) screen.DrawAdditiveRect(EffectX, EffectY, *picture, rect, true);
  };
  layer(LayerALight, LayerARect);
  layer(LayerBLight, LayerBRect);
}

void TZOR_EditLight::Replay() {
  StepIndex = 0;
  // A replay may interrupt a running sequence. After three steps layer A stands at frame 3, and
  // the first light would start there without this reset.
  LayerAFrame = LayerBFrame = 0;
  PlayPreviewSound(SoundEntry);
}

// ---- the window ---------------------------------------------------------------------------

TZOR_KFDemo::TZOR_KFDemo() {
  Enabled = true;
  SetBounds(0, 0, 0, 0);
  Picture = WidgetCanvas().FindPicture("cwugon5");
  ReplayButton = NewPictureButton(this, "cwugon10", 595, 40, 90, 25);
  CloseButton = NewPictureButton(this, IsSimplifiedMode(false) ? "cwugon20" : "cwugon19", 700, 40, 50, 25);
  for (Tqm_Button* b : {ReplayButton, CloseButton}) {
    b->Enabled = true;
    b->SetVisible(true);
  }
  ReplayButton->OnMouseDown = [this] { ReplayClick(); };
  CloseButton->OnMouseDown = [this] { CloseClick(); };
}

void TZOR_KFDemo::SceneClick(int32_t x, int32_t y, uint8_t button) {
  if (button != platform::mbLeft || !SkillsState::Of(SkillsModule::Get()).EditLight) return;
  // The borders themselves belong to the area. A press outside it neither moves the effects nor
  // replays.
  if (x < 17 || x > 780 || y < 95 || y > 440) return;
  // Centres the effect on the press: with half of 350 being 175, a press at (400, 300) puts the
  // top left corner at (225, 125).
  SkillsState::Of(SkillsModule::Get()).EditLight->EffectX = x - TZOR_EditLight::kEffectSize / 2;
  SkillsState::Of(SkillsModule::Get()).EditLight->EffectY = y - TZOR_EditLight::kEffectSize / 2;
  ReplayClick();
}

void TZOR_KFDemo::KeyScroll(uint16_t key) {
  // The clamp shortens the last step: from -300 the left key gives -250, -200, -150, -100, -50 and
  // then -40.
  if (key == 37) HorizontalOffset = std::min(HorizontalOffset + 50, -40);
  else if (key == 39) HorizontalOffset = std::max(HorizontalOffset - 50, -400);
}

void TZOR_KFDemo::ReplayClick() {
  if (SkillsState::Of(SkillsModule::Get()).EditLight) SkillsState::Of(SkillsModule::Get()).EditLight->Replay();
}

void TZOR_KFDemo::CloseClick() {
  // The test for 0 keeps a local preview closable even when the own id is 0 too.
  if (SkillsState::Of(SkillsModule::Get()).EditLight && SkillsState::Of(SkillsModule::Get()).EditLight->PartnerId != 0 &&
      SkillsState::Of(SkillsModule::Get()).EditLight->PartnerId == PreviewOwnId())
    return;
  ClosePreview();
}

void TZOR_KFDemo::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, 565, 10, true);
  if (!SkillsState::Of(SkillsModule::Get()).EditLight) return;
  const auto name = [&](int32_t x, int32_t y, const std::string& text) {
    c.DrawText(0, x, y, 0, 0xFFE0, 0, 200, 15, text, true);
  };
  // Names follow the places used in Render, 15 to the left of the figure and 134 above it: (600,
  // 400) gives (585, 266) and (570, 280) gives (555, 146).
  const int32_t own = PreviewOwnId();
  if (own != SkillsState::Of(SkillsModule::Get()).EditLight->PartnerId || own == 0) {
    name(585, 266, PreviewNameOf(own));
    name(555, 146, PreviewNameOf(SkillsState::Of(SkillsModule::Get()).EditLight->PartnerId));
  } else {
    name(585, 146, PreviewNameOf(own));
    name(585, 266, PreviewNameOf(SkillsState::Of(SkillsModule::Get()).EditLight->CreatorId));
  }
}

void TZOR_KFDemo::Draw(Tqm_MenuHandler& handler) {
  // After ClosePreview the window lives on until the next tick but is no longer the registered
  // one, so it must not draw.
  if (SkillsState::Of(SkillsModule::Get()).KFDemo.get() != this || !Visible) return;
  Paint();
  DrawChildren(handler);
}

// ---- opening and closing ----------------------------------------------------------------------

void ClosePreview() {
  if (SkillsState::Of(SkillsModule::Get()).KFDemo) {
    TZOR_KFDemo* window = SkillsState::Of(SkillsModule::Get()).KFDemo.get();
    // Ownership is given up before the handler takes the window over; otherwise both would delete
    // it.
    SkillsState::Of(SkillsModule::Get()).KFDemo.release();
    if (qm_MenuHandler) {
      qm_MenuHandler->SetModal(false, window);
      // Freed at the next tick: its own button may be closing it.
      qm_MenuHandler->AddOwnedForm(window);
    } else {
      delete window;
    }
  }
  const int32_t own = PreviewOwnId();
  // The partner returns to the saved mode. On other clients an existing light form is shown again
  // with its own mode, 11.
  if (SkillsState::Of(SkillsModule::Get()).EditLight && SkillsState::Of(SkillsModule::Get()).EditLight->PartnerId != 0 &&
      own == SkillsState::Of(SkillsModule::Get()).EditLight->PartnerId) {
    if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = SkillsState::Of(SkillsModule::Get()).EditLight->SavedSceneKind;
  } else if (SkillsState::Of(SkillsModule::Get()).LightForm) {
    if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 11;
    SkillsState::Of(SkillsModule::Get()).LightForm->SetVisible(true);
  }
  // Comes after the branches above, which still read the partner id and the saved mode from the
  // engine.
  SkillsState::Of(SkillsModule::Get()).EditLight.reset();
  ListPreviewPanels(&Tqm_MenuHandler::AddRestoreForm);
}

void OpenLocalPreview(const std::array<uint8_t, 4>& lights, const std::string& soundEntry) {
  if (SkillsState::Of(SkillsModule::Get()).LightForm) SkillsState::Of(SkillsModule::Get()).LightForm->SetVisible(false);
  // A running preview is left as it is; the new lights and sound are dropped.
  if (SkillsState::Of(SkillsModule::Get()).EditLight) return;
  SkillsState::Of(SkillsModule::Get()).EditLight.reset(new TZOR_EditLight());
  // Partner id 0 is what marks the preview as local for Render, Paint and closing.
  SkillsState::Of(SkillsModule::Get()).EditLight->Setup(PreviewOwnId(), 0, lights, soundEntry, 1);
}

void OpenJointPreview(int32_t creatorId, int32_t partnerId, const std::array<uint8_t, 4>& lights, uint8_t soundNumber) {
  const std::string entry = TDrel_LightForm::SoundEntryOf(soundNumber);
  // The creator comes from the light form and ignores the call while a preview is running. Any
  // other client takes the partner's path below, where a running preview is set up again.
  if (creatorId == PreviewOwnId()) {
    if (SkillsState::Of(SkillsModule::Get()).LightForm) {
      SkillsState::Of(SkillsModule::Get()).LightForm->SetVisible(false);
      if (qm_MenuHandler) qm_MenuHandler->SetModal(false, SkillsState::Of(SkillsModule::Get()).LightForm.get());
    }
    if (SkillsState::Of(SkillsModule::Get()).EditLight) return;
    SkillsState::Of(SkillsModule::Get()).EditLight.reset(new TZOR_EditLight());
    SkillsState::Of(SkillsModule::Get()).EditLight->Setup(creatorId, partnerId, lights, entry, 1);
    return;
  }
  if (SkillsState::Of(SkillsModule::Get()).MainWugon) {
    SkillsState::Of(SkillsModule::Get()).MainWugon->SetVisible(false);
    if (qm_MenuHandler) qm_MenuHandler->SetModal(false, SkillsState::Of(SkillsModule::Get()).MainWugon.get());
  }
  if (!SkillsState::Of(SkillsModule::Get()).EditLight) {
    SkillsState::Of(SkillsModule::Get()).EditLight.reset(new TZOR_EditLight());
    SkillsState::Of(SkillsModule::Get()).EditLight->Setup(creatorId, partnerId, lights, entry, 1);
  } else {
    // The engine already exists, so its constructor does not run again and the saved scene mode
    // stays the one from before the preview.
    SkillsState::Of(SkillsModule::Get()).EditLight->Setup(creatorId, partnerId, lights, entry, 2);
  }
}
