/*
 * Runs an 800 by 158 panel at the bottom of the screen that takes the place of the control form
 * while it is open. OpenBoatMenuTemp hides that form and registers the panel with the menu
 * handler; CloseBoatMenuTemp frees the panel and shows the form again. The single instance lives
 * in SeaState, where the channel button also looks it up. A channel change is written to both the
 * panel and the control form, so the chat channel carries over. Draw paints the background,
 * advances the info popup's timer, and then draws the child widgets and the hints on top.
 */
#include "features/sea/drel_boatmenutemp.h"

#include "base/qm_frameclock.h"
#include "features/sea/drel_cartmanager.h"
#include "features/sea/drel_channelpop.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/drel_workerpop.h"
#include "features/sea/sea_state.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_selecttalkerform.h"
#include "world/qm_role.h"

namespace {

// X and Y count from the panel's corner; Size is both width and height.
struct FerryShipButtonRow {
  int32_t X, Y, Size;
  const char* Picture;
};
// The order matters: row i - 1 gets tag i, which selects the hint text, and Draw places the hints
// by the groups 1 to 3, 4 to 6 and 7 to 8.
constexpr FerryShipButtonRow kFerryShipButtons[TDrel_BoatMenuTemp::kShipButtons] = {
    {137, 78, 36, "seaf61"}, {177, 78, 36, "seaf62"}, {217, 78, 36, "seaf60"}, {539, 78, 36, "seaf59"},
    {579, 78, 36, "seaf58"}, {619, 78, 36, "seaf57"}, {182, 36, 25, "seaf73"}, {212, 36, 25, "seaf70"}};

// The channel's name as the chat line shows it.
std::string FerryChannelName(int32_t n) {
  // A number outside the list gives an empty caption instead of reading past the names.
  return n >= 0 && n < static_cast<int32_t>(ChatChannelNames.size()) ? ChatChannelNames[static_cast<size_t>(n)] : "";
}

// The control panel's channel button takes the same channel.
void FerryPanelChannel(int32_t n) {
  if (!qm_ControlForm) return;
  qm_ControlForm->ChannelButton.Value = n;
  qm_ControlForm->ChannelButton.SetCaption(FerryChannelName(n));
}

}  // namespace

// Each press moves one channel on and wraps to 0. With the extra channel off, 5 goes to 6 and 6 to
// 0; a 7 left from when it was on also goes to 0.
void TDrel_TempDlgButton::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Button::MouseDown(shift, x, y);
  const int32_t last = ExtraChannelEnabled ? 7 : 6;
  Value = Value >= last || Value < 0 ? 0 : Value + 1;
  SetCaption(FerryChannelName(Value));
  FerryPanelChannel(Value);
  // Hands the input focus to the chat line, so the player can type right after choosing a channel.
  if (SeaState::Of(SeaModule::Get()).BoatMenuTemp && SeaState::Of(SeaModule::Get()).BoatMenuTemp->ChatEditor && qm_MenuHandler)
    qm_MenuHandler->SetActive(SeaState::Of(SeaModule::Get()).BoatMenuTemp->ChatEditor);
}

TDrel_BoatMenuTemp::TDrel_BoatMenuTemp() {
  SetBounds(0, 442, 800, 158);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  PanelPicture = c.FindPicture("seaf37");
  BarPicture = c.FindPicture("seaf45");
  LabelPicture = c.FindPicture(IsSimplifiedMode(false) ? "seaf65" : "seaf44");
  IconPicture = c.FindPicture("seaf63");
  MarkPicture = c.FindPicture("seaf69");
  // Counts from 1 so that index, tag and hint number agree; slot 0 of ShipButtons is not filled
  // here.
  for (int32_t i = 1; i <= kShipButtons; ++i) {
    const FerryShipButtonRow& r = kFerryShipButtons[i - 1];
    Tqm_Button* b = NewPictureButton(this, r.Picture, r.X, r.Y, r.Size, r.Size);
    b->SetTag(i);
    b->SetHint(ShipButtonHint(i));
    b->SetShowHint(true);
    ShipButtons[static_cast<size_t>(i)] = b;
  }
  ChatEditor = new Tqm_Editor(this);
  ChatEditor->SetBounds(232, 137, 336, 20);
  ChatEditor->SetMaxLength(84);
  ChatEditor->OnEnter = [this] { SendChat(); };
  ChatEditor->OnPageUp = [this] { HistoryPrev(); };
  ChatEditor->OnPageDown = [this] { HistoryNext(); };
  ChannelListButton = NewPictureButton(this, "btn001", 138, 136, 20, 20);
  ChannelListButton->OnMouseDown = [this] { ShowChannelPop(); };
  ChannelButton = new TDrel_TempDlgButton(this);
  ChannelButton->SetBounds(158, 137, 76, 20);
  // Starts on the control form's channel, so opening the panel does not change where chat goes.
  if (qm_ControlForm) {
    ChannelButton->Value = qm_ControlForm->ChannelButton.Value;
    ChannelButton->SetCaption(qm_ControlForm->ChannelButton.Caption);
  }
  ChannelPop = new TDrel_ChannelPop(3);
  InfoPop = new TDrel_WorkerPop();
  InfoPop->Mode = 7;
  // Both popups are forms of their own with the menu handler, which is why the destructor frees
  // them separately.
  if (qm_MenuHandler) {
    qm_MenuHandler->AddForm(ChannelPop);
    qm_MenuHandler->AddForm(InfoPop);
  }
}

TDrel_BoatMenuTemp::~TDrel_BoatMenuTemp() {
  // If the form is deleted other than through the SeaState pointer, that pointer still holds it.
  // Letting go here keeps it from deleting the form a second time.
  if (SeaState::Of(SeaModule::Get()).BoatMenuTemp.get() == this) SeaState::Of(SeaModule::Get()).BoatMenuTemp.release();
  FreeManagedForm(ChannelPop);
  FreeManagedForm(InfoPop);
}

void TDrel_BoatMenuTemp::ShowChannelPop() {
  if (ChannelPop) ChannelPop->Popup(0, 0);
}

std::string TDrel_BoatMenuTemp::ShipButtonHint(int32_t i) {
  // Tags 2 and 3 have texts of their own that go before the table; a number outside the buttons
  // gives an empty hint.
  if (i == 2) return "起锚";
  if (i == 3) return "扬帆";
  if (i >= 1 && i <= kShipButtons) return std::string(gamedata::ShipCommandHints[static_cast<size_t>(i)]);
  return {};
}

// Does the same as a press on the channel button, but for a given channel. Nothing limits n: an
// unknown number is stored and gets an empty caption.
void TDrel_BoatMenuTemp::SetChannel(int32_t n) {
  ChannelButton->Value = n;
  ChannelButton->SetCaption(FerryChannelName(n));
  FerryPanelChannel(n);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(ChatEditor);
  if (n == 1 && qm_SelectTalkerForm) qm_SelectTalkerForm->ClearInput();
}

void TDrel_BoatMenuTemp::SendChat() { SeaChatSend(*ChatEditor); }

void TDrel_BoatMenuTemp::HistoryPrev() { SeaChatHistory(*ChatEditor, true); }

void TDrel_BoatMenuTemp::HistoryNext() { SeaChatHistory(*ChatEditor, false); }

void TDrel_BoatMenuTemp::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(PanelPicture, Left, Top, true);
  const TRect labels[] = {{0, 0, 101, 14}, {0, 16, 101, 30}, {0, 32, 101, 46}, {0, 48, 101, 62}};
  const TPoint labelAt[] = {{680, 45}, {687, 68}, {695, 91}, {699, 112}};
  for (int i = 0; i < 4; ++i) c.DrawPictureRect(LabelPicture, Left + labelAt[i].X, Top + labelAt[i].Y, labels[i], true);
  c.DrawPictureRect(BarPicture, Left + 358, Top + 33, TRect{0, 92, 75, 169}, true);
  c.DrawPictureRect(BarPicture, Left + 712, Top + 142, TRect{74, 132, 143, 139}, true);
  c.DrawPictureRect(BarPicture, Left + 592, Top + 142, TRect{74, 126, 143, 133}, true);
  const int32_t iconX[] = {245, 267, 291, 480};
  // The icons are 18 by 18 and stacked in one picture: i = 2 cuts rows 36 to 54.
  for (int i = 0; i < 4; ++i)
    c.DrawPictureRect(IconPicture, Left + iconX[i], Top + 35, TRect{0, 18 * i, 18, 18 * i + 18}, true);
  c.DrawPicture(MarkPicture, Left + 504, Top + 35, true);
  // The figures are fixed texts and do not follow the state of any ship.
  const struct {
    const char* Text;
    int32_t X, Y;
  } numbers[] = {{"100000", 723, 45}, {"1000", 727, 68}, {"5000", 736, 91}, {"0", 740, 113}};
  for (const auto& n : numbers) c.DrawText(0, Left + n.X, Top + n.Y, 0, 0xFFE0, 0, 148, 20, n.Text, true);
}

// Draw calls this each time, as the popup opens only after the mouse has rested longer than
// kInfoRest. Leaving early does not stop the count: InfoHover stays 1 until that time is over, so
// a quick return continues the old rest.
void TDrel_BoatMenuTemp::StatusSpotStep(int32_t x, int32_t y) {
  if (PointInRect(kStatusSpot, x, y)) {
    if (InfoHover == 0) {
      InfoHover = 1;
      InfoHoverStart = qm_NowTime;
    }
    if (qm_NowTime - InfoHoverStart > kInfoRest && InfoPop && !InfoShown()) {
      PlaceText = Drel_SeaBoat::SeaZoneName(qm_SceneCtrl ? qm_SceneCtrl->MapId : 0);
      InfoPop->PlaceText = PlaceText;
      InfoPop->Popup(0, 0);
    }
  }
  // Once the popup has closed, this ends the hover, and a mouse still on the spot must rest again
  // before it reopens.
  if (InfoHover == 1 && qm_NowTime - InfoHoverStart > kInfoRest && !InfoShown()) InfoHover = 0;
}

bool TDrel_BoatMenuTemp::InfoShown() const {
  return InfoPop && (InfoPop->Visible || (qm_MenuHandler && qm_MenuHandler->Popup == InfoPop));
}

void TDrel_BoatMenuTemp::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  StatusSpotStep(MenuMouseX(), MenuMouseY());
  // The top 30 rows are left out of the hover area; with the panel at 442 it begins at 472.
  const TRect lower{Left, Top + 30, Left + Width, Top + Height};
  HoverIfInside(handler, lower);
  DrawChildren(handler);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  // This spot and the next are screen coordinates, unlike the buttons below, so they fit the bars
  // only while the panel stands at (0, 442).
  if (PointInRect(TRect{583, 581, 668, 594}, mx, my))
    c.DrawText(0, 572, 561, 0, 0x0841, 0xFFE0, 148, 20, "动力值 3000/3000", false);
  if (PointInRect(TRect{703, 581, 787, 594}, mx, my))
    c.DrawText(0, 647, 561, 0, 0x0841, 0xFFE0, 300, 20, "耐久度 25000/25000", false);
  // The hint of the ship button under the mouse, above its row.
  for (int32_t i = 1; i <= kShipButtons; ++i) {
    const Tqm_Button* b = ShipButtons[static_cast<size_t>(i)];
    if (!b || !PointInRect(TRect{Left + b->Left, Top + b->Top, Left + b->Left + b->Width, Top + b->Top + b->Height}, mx, my))
      continue;
    // One formula per button group: i = 5 gives 540 + 40 = 580, one pixel right of that button's
    // left edge.
    const int32_t hx = i <= 3 ? 138 + 40 * (i - 1) : i <= 6 ? 540 + 40 * (i - 4) : 182 + 30 * (i - 7);
    const int32_t hy = i <= 6 ? 80 : 62;
    c.DrawText(0, Left + hx, Top + hy, 0, 0x0841, 0xFFE0, 148, 20, ShipButtonHint(i), false);
  }
}

// Does nothing if the panel is already open, so a second call neither rebuilds it nor loses typed
// chat.
void OpenBoatMenuTemp() {
  if (SeaState::Of(SeaModule::Get()).BoatMenuTemp) return;
  if (qm_ControlForm) qm_ControlForm->SetVisible(false);
  SeaState::Of(SeaModule::Get()).BoatMenuTemp.reset(new TDrel_BoatMenuTemp());
  SeaState::Of(SeaModule::Get()).BoatMenuTemp->SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).BoatMenuTemp.get());
    qm_MenuHandler->SetActive(SeaState::Of(SeaModule::Get()).BoatMenuTemp.get());
  }
}

void CloseBoatMenuTemp() {
  // Without an open panel the control form's visibility is left as it is.
  if (!SeaState::Of(SeaModule::Get()).BoatMenuTemp) return;
  FreeManagedForm(SeaState::Of(SeaModule::Get()).BoatMenuTemp);
  if (qm_ControlForm) qm_ControlForm->SetVisible(true);
}
