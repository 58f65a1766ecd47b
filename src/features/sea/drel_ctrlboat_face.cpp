// The sailing panel's face: its controls and pictures, what it paints every
// frame (compass, wind, sails, bars, shell icon, gun fire, numbers), its
// status spots and hover texts, its frame clocks, and its chat line and
// channel controls.
#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/drel_workerpop.h"
#include "features/sea/sea_state.h"
#include "gamedata/const_texts.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_editor.h"
#include "ui/qm_noteform.h"
#include "ui/qm_selecttalkerform.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"

namespace {

struct PanelButtonRow {
  int32_t X, Y, Size;
  const char* Picture;
};
// Rows are in command order, so command i uses row i - 1. Positions are relative to the panel.
// Draw repeats these rectangles for its hover hints, so moving a button means changing both
// places.
constexpr std::array<PanelButtonRow, 8> kPanelButtons = {{{137, 78, 36, "seaf61"},
                                                          {177, 78, 36, "seaf62"},
                                                          {217, 78, 36, "seaf60"},
                                                          {539, 78, 36, "seaf59"},
                                                          {579, 78, 36, "seaf58"},
                                                          {619, 78, 36, "seaf57"},
                                                          {182, 36, 25, "seaf73"},
                                                          {212, 36, 25, "seaf70"}}};

// A frame f (1..16) of 76 x 76 in two rows of eight.
TRect TwoRowFrame(int32_t f) {
  // Frame 9 starts the second row: it gives {0, 76, 76, 152}.
  return f <= 8 ? TRect{(f - 1) * 76, 0, f * 76, 76} : TRect{(f - 9) * 76, 76, (f - 8) * 76, 152};
}

// Frames count from 1. Callers skip frame 0, which would give a cell left of the picture.
TRect RowFrame(int32_t f, int32_t w, int32_t h) { return TRect{(f - 1) * w, 0, f * w, h}; }

void PanelHint(int32_t x, int32_t y, int32_t wrap, const std::string& text) {
  WidgetCanvas().DrawText(0, x, y, 0, 0x0841, 0xFFE0, wrap, 20, text, false);
}

Tqm_Button* PanelButton(Tqm_GrBasic* owner, const char* picture, int32_t x, int32_t y, int32_t w, int32_t h,
                        std::function<void()> press) {
  Tqm_Button* b = NewPictureButton(owner, picture, x, y, w, h);
  b->OnMouseDown = std::move(press);
  return b;
}

}  // namespace

TDrel_CtrlBoat::TDrel_CtrlBoat() {
  // The panel's top is at 442 and its bottom at 600. Several hover rectangles in Draw are written
  // as screen coordinates that rely on this: the status spots at 477 are 35 below the top.
  SetBounds(0, 442, 800, 158);
  // SetAmmunitionIcon reads the shell number, so it has to be set first.
  CurrentShell = 1;
  SetAmmunitionIcon();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const bool simplified = IsSimplifiedMode(false);
  PanelPicture = c.FindPicture("seaf37");
  CompassPicture = c.FindPicture("seaf38");
  ShipPicture = c.FindPicture("seaf39");
  HeadingPicture = c.FindPicture("seaf40");
  PendingPicture = c.FindPicture("seaf41");
  WindPicture = c.FindPicture("seaf42");
  FirePicture = c.FindPicture("seaf43");
  LabelPicture = c.FindPicture(simplified ? "seaf65" : "seaf44");
  BarPicture = c.FindPicture("seaf45");
  SailPicture = c.FindPicture("seaf56");
  IconPicture = c.FindPicture("seaf63");
  MarkPicture = c.FindPicture("seaf69");
  SidePicture = c.FindPicture("seaf77");
  RudderCoverPicture = c.FindPicture("seaf75");
  CourseCoverPicture = c.FindPicture("seaf71");
  for (int32_t i = 1; i <= 8; ++i) {
    const PanelButtonRow& r = kPanelButtons[static_cast<size_t>(i - 1)];
    Tqm_Button* b = PanelButton(this, r.Picture, r.X, r.Y, r.Size, r.Size, [this, i] { CommandPress(i); });
    // Buttons 2 and 3 get hints that change with the state, so they do not come from the table.
    // The first hints fit the anchor and sail flags set after the loop.
    b->SetHint(i == 2 ? "起锚" : i == 3 ? "扬帆" : gamedata::ShipCommandHints[static_cast<size_t>(i)]);
    Buttons[static_cast<size_t>(i)] = b;
  }
  AnchorFlag = 1;
  SailsFurled = 1;
  ChatEditor = new Tqm_Editor(this);
  ChatEditor->SetBounds(232, 137, 336, 20);
  ChatEditor->SetMaxLength(84);
  ChatEditor->OnEnter = [this] { ChatEnter(); };
  ChatEditor->OnPageUp = [this] { ChatHistoryPrev(); };
  ChatEditor->OnPageDown = [this] { ChatHistoryNext(); };
  ChannelButton = new TDrel_DlgButton(this);
  ChannelButton->SetBounds(158, 137, 76, 20);
  ChannelButton->ChatLine = ChatEditor;
  // Takes over the channel already chosen on the control form. From then on SelectChannel sets
  // both buttons together.
  if (qm_ControlForm) {
    ChannelButton->Value = qm_ControlForm->ChannelButton.Value;
    ChannelButton->SetCaption(qm_ControlForm->ChannelButton.Caption);
  }
  PanelButton(this, "btn001", 138, 136, 20, 20, [this] { PopChannels(); });
  CourseButton = PanelButton(this, "seaf52", 284, 109, 19, 19, [this] { ConfirmCourse(); });
  // Read back from the button so that Animate can compare the shown picture with it when blinking.
  CourseNormalPicture = CourseButton->Picture;
  CourseBlinkPicture = c.FindPicture("seaf53");
  PanelButton(this, "seaf54", 489, 112, 19, 19, [this] { CancelCourse(); });
  PanelButton(this, "seaf50", 309, 88, 19, 19, [this] { TurnLeft(); });
  RightButton = PanelButton(this, "seaf51", 463, 89, 19, 19, [this] { TurnRight(); });
  AimButton = PanelButton(this, simplified ? "seaf47s" : "seaf47", 68, 69, 35, 17, [this] { AimCannon(); });
  FireButton = PanelButton(this, "seaf76", 6, 69, 35, 17, [this] { FireBroadside(); });
  PrevShellButton = PanelButton(this, "seaf48", 8, 110, 20, 17, [this] { PrevAmmunition(); });
  NextShellButton = PanelButton(this, "seaf49", 69, 110, 20, 17, [this] { NextAmmunition(); });
  ElevationEdit = new TDrel_Editor(this);
  ElevationEdit->SetBounds(81, 39, 40, 18);
  ElevationEdit->TextColor = 0xFFE0;
  ElevationEdit->SetMaxLength(2);
  ElevationEdit->DigitsOnly = 1;
  ElevationEdit->SetText("45");
  WindSector = 0;
  // All three headings start equal, so there is no difference to confirm when the panel opens.
  Heading = SailFrameOf(0);
  AppliedHeading = Heading;
  EffectiveHeading = Heading;
  // Turns a ship direction of 0 to 7 into a picture frame of 1 to 8 that runs the other way round:
  // 0 gives 1, 1 gives 8 and 7 gives 2. A larger direction would index past the table, so it is
  // left out.
  if (SeaState::Of(SeaModule::Get()).qm_BoatManager && SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShip &&
      SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShip->Direction <= 7)
    ShipDirFrame = std::array<uint8_t, 8>{1, 8, 7, 6, 5, 4, 3, 2}[SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShip->Direction];
  Parts.Load();
  // Entry 0 is a filler, so the status spots 1 to 5 can index the names directly.
  PostNames = {"", "桅杆", "炮台", "修复室", "待命人员", "位置"};
  FirePeriod = 100;
  ChannelPop = new TDrel_ChannelPop(2);
  CrewPop = new TDrel_WorkerPop();
  // Both popups are registered with the menu handler, and the destructor gives them up through
  // FreeManagedForm rather than a plain delete.
  if (qm_MenuHandler) {
    qm_MenuHandler->AddForm(ChannelPop);
    qm_MenuHandler->AddForm(CrewPop);
  }
  AnimTime = qm_NowTime;
  DistributeCrew();
}

TDrel_CtrlBoat::~TDrel_CtrlBoat() {
  // The object is already being destroyed, so the owning pointer must let go without deleting;
  // otherwise it would delete the panel a second time. The comparison leaves the pointer alone
  // when it holds another panel.
  if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat.get() == this) SeaState::Of(SeaModule::Get()).qm_CtrlBoat.release();
  delete ReloadBar;
  ReloadBar = nullptr;
  FreeManagedForm(ChannelPop);
  FreeManagedForm(CrewPop);
}

// Picks the cell in the bar picture for the current shell. It must run after each change of
// CurrentShell, because Paint uses the stored rectangle. An unknown shell number keeps the
// previous one.
void TDrel_CtrlBoat::SetAmmunitionIcon() {
  switch (CurrentShell) {
    case 1: ShellIconRect = {70, 0, 96, 26}; break;
    case 2: ShellIconRect = {96, 26, 122, 52}; break;
    case 3: ShellIconRect = {70, 26, 96, 52}; break;
    case 4: ShellIconRect = {122, 26, 148, 52}; break;
    case 5: ShellIconRect = {122, 0, 148, 26}; break;
    case 6: ShellIconRect = {143, 0, 169, 26}; break;
    default: break;
  }
}

void TDrel_CtrlBoat::Animate() {
  const uint32_t now = qm_NowTime;
  // Unsigned subtraction keeps the elapsed time right even when the clock wraps past its maximum.
  // Compass and wind share this clock but cycle over 3 and 4 frames.
  if (now - AnimTime > 350) {
    CompassFrame = CompassFrame >= 3 ? 1 : CompassFrame + 1;
    WindFrame = WindFrame >= 4 ? 1 : WindFrame + 1;
    AnimTime = now;
  }
  // FirePeriod is how long the current frame stays. Frames 1 and 2 hold for 100, frame 3 for 150
  // and frame 4 for 250. The step after that switches the animation off and restores 100 for the
  // next shot.
  if (FireAnimOn && now - FireTime > FirePeriod) {
    ++FireFrame;
    if (FireFrame == 3) FirePeriod = 150;
    if (FireFrame == 4) FirePeriod = 250;
    if (FireFrame > 4) {
      FireFrame = 0;
      FirePeriod = 100;
      FireAnimOn = 0;
    }
    FireTime = now;
  }
  // The button alternates between its two pictures while a turn waits for ConfirmCourse or
  // CancelCourse.
  if (CoursePending && now - BlinkTime > 200) {
    CourseButton->Picture = CourseButton->Picture == CourseNormalPicture ? CourseBlinkPicture : CourseNormalPicture;
    BlinkTime = now;
  }
}

void TDrel_CtrlBoat::Paint() {
  // The clocks advance only from here, so the panel's animations stand still while it is hidden.
  Animate();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t x0 = Left, y0 = Top;
  c.DrawPicture(PanelPicture, x0, y0, true);
  c.DrawPicture(SidePicture, x0 + 556, y0 + 36, true);
  c.DrawPicture(SidePicture, x0 + 586, y0 + 36, true);
  const int32_t cx = x0 + 358, cy = y0 + 33;
  // At the mast the layers go on in order: compass, ship, applied heading, pending heading, wind.
  // Away from the mast a single cell of the bar picture takes their place.
  if (AtMast) {
    if (CompassFrame >= 1) c.DrawPictureRect(CompassPicture, cx, cy, RowFrame(CompassFrame, 76, 76), true);
    if (ShipDirFrame >= 1) c.DrawPictureRect(ShipPicture, cx, cy, RowFrame(ShipDirFrame, 76, 76), true);
    // Heading marks appear only with the sails set, which is also when SteeringAllowed accepts a
    // turn.
    if (SailsFurled == 0) {
      c.DrawPictureRect(HeadingPicture, cx, cy, TwoRowFrame(AppliedHeading), true);
      if (CoursePending) c.DrawPictureRect(PendingPicture, cx, cy, TwoRowFrame(EffectiveHeading), true);
    }
    // The wind sector picks the row and the frame picks the column: sector 3 with frame 2 gives
    // {76, 228, 152, 304}. Sector 8 draws no wind at all.
    if (WindSector != 8 && WindFrame >= 1)
      c.DrawPictureRect(WindPicture, cx, cy,
                        TRect{(WindFrame - 1) * 76, WindSector * 76, WindFrame * 76, (WindSector + 1) * 76}, true);
  } else {
    c.DrawPictureRect(BarPicture, cx, cy, TRect{0, 92, 75, 169}, true);
  }
  const std::array<std::pair<TRect, TPoint>, 5> labels = {{{{0, 0, 101, 14}, {680, 45}},
                                                           {{0, 16, 101, 30}, {687, 68}},
                                                           {{0, 32, 101, 46}, {695, 91}},
                                                           {{0, 48, 101, 62}, {699, 112}},
                                                           {{0, 64, 102, 78}, {23, 39}}}};
  for (const auto& [cell, at] : labels) c.DrawPictureRect(LabelPicture, x0 + at.X, y0 + at.Y, cell, true);
  const std::array<int32_t, 4> iconX = {245, 267, 291, 480};
  for (int32_t i = 0; i < 4; ++i)
    c.DrawPictureRect(IconPicture, x0 + iconX[static_cast<size_t>(i)], y0 + 35, TRect{0, 18 * i, 18, 18 * i + 18}, true);
  c.DrawPicture(MarkPicture, x0 + 504, y0 + 35, true);
  // Neither bar is held to its full width.
  if (MaxDurability != 0) {
    // The filled part is up to 69 pixels wide and starts at 74 in the picture: durability 50 of
    // 100 gives 74 + 34 = 108. The 69LL makes the product 64-bit, so large values do not overflow.
    const int32_t w = 74 + static_cast<int32_t>(69LL * Durability / MaxDurability);
    c.DrawPictureRect(BarPicture, x0 + 712, y0 + 142, TRect{74, 132, w, 139}, true);
  }
  // Must come before the bar below, which is drawn from Power and MaxPower.
  UpdatePower();
  if (MaxPower != 0) {
    const int32_t w = 74 + static_cast<int32_t>(69LL * Power / MaxPower);
    c.DrawPictureRect(BarPicture, x0 + 592, y0 + 142, TRect{74, 126, w, 133}, true);
  }
  if (ReloadBar) {
    ReloadBar->Update();
    ReloadBar->Draw();
  }
  if (HasAmmunition) c.DrawPictureRect(BarPicture, x0 + 36, y0 + 109, ShellIconRect, true);
  const std::array<int32_t, 5> sailX = {0, 182, 213, 557, 588};
  // For a mast, Post is the sail's picture frame, 1 to 16 in two rows of eight, so 9 gives {0, 23,
  // 22, 46}. An empty mast or a number outside that range draws nothing.
  for (size_t i = 1; i <= 4; ++i) {
    const int32_t f = Masts[i].Post;
    if (Masts[i].Id == 0 || f < 1 || f > 16) continue;
    const TRect cell = f <= 8 ? TRect{22 * (f - 1), 0, 22 * f, 23} : TRect{22 * (f - 9), 23, 22 * (f - 8), 46};
    c.DrawPictureRect(SailPicture, x0 + sailX[i], y0 + 37, cell, true);
  }
  // Uses fixed screen coordinates, since the flash lies above the panel's top at 442.
  if (FireAnimOn && FireFrame >= 1) c.DrawPictureRect(FirePicture, 120, 377, RowFrame(FireFrame, 86, 83), true);
  const std::array<std::pair<int32_t, TPoint>, 4> numbers = {
      {{ShownFood, {723, 45}}, {ShellTotal, {727, 68}}, {ShownSailors, {736, 91}}, {FourthValue, {740, 113}}}};
  for (const auto& [value, at] : numbers)
    c.DrawText(0, x0 + at.X, y0 + at.Y, 0, 0xFFE0, 0, 148, 20, std::to_string(value), true);
}

void TDrel_CtrlBoat::DrawPostLabel(int32_t i) {
  constexpr std::array<int32_t, 6> kLabelX = {0, 244, 267, 291, 480, 504};
  if (i < 1 || i > 5) return;
  PanelHint(Left + kLabelX[static_cast<size_t>(i)], Top + 55, 148, PostNames[static_cast<size_t>(i)]);
}

void TDrel_CtrlBoat::Draw(Tqm_MenuHandler& handler) {
  // Shots belong to the sea view, so they are drawn before the visibility test and still appear
  // with the panel hidden. Scene kinds 2 and 12 leave them out.
  if (SeaState::Of(SeaModule::Get()).qm_BoatManager &&
      !(qm_SceneCtrl && (qm_SceneCtrl->SceneKind == 2 || qm_SceneCtrl->SceneKind == 12)))
    SeaState::Of(SeaModule::Get()).qm_BoatManager->DrawShots(qm_MapCtrl ? qm_MapCtrl->OriginX : 0,
                                               qm_MapCtrl ? qm_MapCtrl->OriginY : 0);
  if (!Visible) return;
  Paint();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  const uint32_t now = qm_NowTime;
  for (int32_t i = 1; i <= 5; ++i) {
    // Spots 1 to 3 start at 245 and spots 4 and 5 at 480, with a step of 22, so spot 3 is at 289
    // and spot 5 at 502.
    const int32_t x = i <= 3 ? 245 + 22 * (i - 1) : 480 + 22 * (i - 4);
    if (!PointInRect(TRect{x, 477, x + 18, 495}, mx, my)) continue;
    if (CrewPop) CrewPop->Mode = static_cast<uint8_t>(i);
    // The first hover records the time, and the crew popup opens once more than 400 has passed.
    // Moving between spots does not restart the wait; it only changes the popup's mode.
    if (CrewPopPending == 0) {
      CrewPopPending = 1;
      CrewPopTime = now;
    }
    if (now - CrewPopTime > 400 && CrewPop && !CrewPop->Visible) CrewPop->Popup(0, 0);
    DrawPostLabel(i);
  }
  // Clears the mark once the wait has run out and no popup is showing, so the next hover starts a
  // new one. Leaving at 100 and returning at 300 still counts towards the first wait.
  if (CrewPopPending == 1 && now - CrewPopTime > 400 && CrewPop && !CrewPop->Visible) CrewPopPending = 0;
  if (PointInRect(TRect{583, 581, 668, 594}, mx, my))
    PanelHint(572, 561, 300, "动力值 " + std::to_string(Power) + "/" + std::to_string(MaxPower));
  if (PointInRect(TRect{703, 581, 787, 594}, mx, my))
    PanelHint(647, 561, 300, "耐久度 " + std::to_string(Durability) + "/" + std::to_string(MaxDurability));
  // Supply names use the same offset of 2 as the stock, so shell 1 is entry 3. The range test
  // guards that index.
  if (PointInRect(TRect{37, 552, 60, 573}, mx, my) && CurrentShell >= 1 && CurrentShell <= 6)
    PanelHint(26, 532, 148, std::string(gamedata::SupplyNames[static_cast<size_t>(CurrentShell + 2)]));
  // The top 30 rows of the panel do not count as hover, so the mouse can still reach what lies
  // behind them.
  HoverIfInside(handler, TRect{Left, Top + 30, Left + Width, Top + Height});
  DrawChildren(handler);
  // Takes rectangles relative to the panel, unlike the status spots above. Each hint shows only
  // while the player holds the post whose key it names.
  const auto keyHint = [&](bool shown, TRect r, TPoint at, const char* text) {
    if (shown && PointInRect(TRect{Left + r.Left, Top + r.Top, Left + r.Right, Top + r.Bottom}, mx, my))
      PanelHint(Left + at.X, Top + at.Y, 148, text);
  };
  keyHint(AtGun, {77, 40, 123, 52}, {126, 40}, "按W→加,按S→减");
  keyHint(AtGun, {7, 69, 40, 84}, {45, 69}, "快键按'C'");
  keyHint(AtGun, {68, 69, 100, 84}, {105, 69}, "快键按空白键");
  keyHint(AtMast, {307, 87, 327, 108}, {332, 87}, "快键按'A'");
  keyHint(AtMast, {462, 89, 482, 110}, {486, 89}, "快键按'D'");
  keyHint(AtMast, {282, 110, 302, 129}, {306, 110}, "快键按Enter");
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // The covers have to be drawn after DrawChildren, or the gun and rudder buttons would show on
  // top of them.
  if (!AtGun) c.DrawPictureRect(BarPicture, Left + 0, Top + 65, TRect{0, 168, 103, 234}, true);
  if (!AtMast) {
    c.DrawPicture(RudderCoverPicture, Left + 309, Top + 88, true);
    c.DrawPicture(RudderCoverPicture, Left + 463, Top + 89, true);
    c.DrawPicture(CourseCoverPicture, Left + 284, Top + 109, true);
    c.DrawPicture(CourseCoverPicture, Left + 489, Top + 112, true);
  }
  for (int32_t i = 1; i <= 8; ++i) {
    const Tqm_Button* b = Buttons[static_cast<size_t>(i)];
    if (!b) continue;
    TRect r;
    TPoint at;
    // Matches the positions in kPanelButtons: button 5 spans 579 to 615 and button 8 spans 212 to
    // 237.
    if (i <= 3) r = {137 + 40 * (i - 1), 78, 173 + 40 * (i - 1), 114}, at = {138 + 40 * (i - 1), 80};
    else if (i <= 6) r = {539 + 40 * (i - 4), 78, 575 + 40 * (i - 4), 114}, at = {540 + 40 * (i - 4), 80};
    else r = {182 + 30 * (i - 7), 36, 207 + 30 * (i - 7), 61}, at = {182 + 30 * (i - 7), 62};
    // The hint is read from the button on every frame, so the texts that CommandPress changes show
    // up at once.
    if (PointInRect(TRect{Left + r.Left, Top + r.Top, Left + r.Right, Top + r.Bottom}, mx, my))
      PanelHint(Left + at.X, Top + at.Y, 148, b->Hint);
  }
}

// ---- chat, channel and talk target ------------------------------------------------------------

void TDrel_CtrlBoat::ChatEnter() { SeaChatSend(*ChatEditor); }

void TDrel_CtrlBoat::ChatHistoryPrev() { SeaChatHistory(*ChatEditor, true); }

void TDrel_CtrlBoat::ChatHistoryNext() { SeaChatHistory(*ChatEditor, false); }

void TDrel_CtrlBoat::PopChannels() {
  if (ChannelPop) ChannelPop->Popup(0, 0);
}

// Sets the choice on this panel and on the control form so the two agree, then returns the focus
// to the chat line. Numbers outside 0 to 8 change nothing.
void TDrel_CtrlBoat::SelectChannel(int32_t n) {
  if (n < 0 || n > 8) return;
  ChannelButton->SetChoice(n);
  if (qm_ControlForm) qm_ControlForm->ChannelButton.SetChoice(n);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(ChatEditor);
}

void TDrel_CtrlBoat::SetChannel(int32_t n) {
  if (n < 0 || n > 8) return;
  SelectChannel(n);
  // Choosing channel 1 by hand also empties the talker form. SetTalkTarget calls SelectChannel
  // directly and so skips this step.
  if (n == 1 && qm_SelectTalkerForm) qm_SelectTalkerForm->ClearInput();
}

void TDrel_CtrlBoat::SetTalkTarget(int32_t playerId) {
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(playerId) : nullptr;
  // An unknown player leaves both the whisper target and the channel as they were.
  if (!player) return;
  if (qm_ControlForm) qm_ControlForm->WhisperTargetId = player->Id;
  AddTalkLine("交谈对象设为 " + player->GetName(), 3, -1, true);
  SelectChannel(1);
}

// Resolves the name to an id and leaves the rest to SetTalkTarget. Unlike that method, it tells
// the player when nobody is found.
void TDrel_CtrlBoat::SetTalkTargetByName(const std::string& name) {
  const Tqm_Player* player = OnlinePlayer(name);
  if (!player) {
    AddNote(name + " 不在游戏中", 0);
    return;
  }
  SetTalkTarget(player->Id);
}
