/*
 * Lets the player colour the chat channels and choose which ones are on or off, with both sets of
 * values living in qm_GameSet. The colour window and its chooser work as a pair: a press on a
 * channel opens the chooser for it, and closing the chooser hands focus and the modal state back.
 * Both are held in OrgState slots that they empty themselves as they close, after which the window
 * manager owns them, so an opener has to look at the slot before it builds a window. The switch
 * window works on its own copy of the flags, writes them back on OK, and stays in its slot for the
 * next use.
 */
#include "features/org/drel_channelsettings.h"

#include <algorithm>
#include <charconv>

#include "features/org/org_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_gameset.h"

namespace {

// The index is the channel number used for ChannelColors and kResetChannelColors, so the order of
// the three must stay the same.
constexpr std::array<const char*, 8> kColourChannelNames = {"千里传音", "传音入密", "轻声细语", "门派交谈",
                                                            "组织交谈", "队伍交谈", "好友交谈", "拍卖资讯"};
// Indexed like HotKeyChannels. Only the last name differs from the colour list, so the two tables
// can't be merged.
constexpr std::array<const char*, 8> kSwitchChannelNames = {"千里传音", "传音入密", "轻声细语", "门派交谈",
                                                            "组织交谈", "队伍交谈", "好友交谈", "客服中心"};

// Takes a window out of the window manager; it is freed at the next tick
// (the press that closes it is still running).
void LeaveWindowManager(Tqm_GrBasic* form) {
  form->SetVisible(false);
  Tqm_MenuHandler* h = qm_MenuHandler;
  if (!h) return;
  // Ends the modal state only if this window holds it; another window's modal state must survive.
  if (h->ModalRoot == form) h->SetModal(false, form);
  h->RemoveHideForm(form);
  h->RemoveRestoreForm(form);
  h->RemoveForm(form);
  h->Forget(form);
  // Comes last: by now the manager's lists no longer name the form, and the callers have emptied
  // their OrgState slot, so the form has a single owner.
  h->AddOwnedForm(form);
}

// A part typed into an editor: its number, 0 for an empty or unreadable text.
int32_t TypedPart(const std::string& text) {
  // The whole text must be a number: "12" gives 12, while "5a" stops at the letter and gives 0. A
  // minus sign is accepted, so "-5" gives -5 and the caller has to clamp.
  int32_t v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  return error == std::errc() && end == text.data() + text.size() ? v : 0;
}

// Tells a typed 0 from a text that merely counts as 0, which TypedPart's result can't show.
bool TypedIsNumber(const std::string& text) {
  int32_t v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// ---- the channel colour window ----------------------------------------------------------------

TDrel_SetNoteColor::TDrel_SetNoteColor() {
  SetBounds(290, 110, 260, 350);
  SetBorder(0);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("add011");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(264, 10, 16, 16);
  CloseButton->Picture = c.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { CloseForm(); };
  Enabled = true;
  SetVisible(false);
}

TDrel_SetNoteColor::~TDrel_SetNoteColor() {
  // If the window is deleted by anyone but its slot, the slot must let go of the pointer, or it
  // would delete the same window a second time.
  if (OrgState::Of(OrgModule::Get()).DrelSetNoteColor.get() == this) OrgState::Of(OrgModule::Get()).DrelSetNoteColor.release();
}

void TDrel_SetNoteColor::ShowForm() {
  SetVisible(true);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void TDrel_SetNoteColor::CloseForm() {
  if (closed_) return;
  // Never set back to false, so a closed window can't be shown for use again; OpenSetNoteColor
  // builds a new one. It also makes a second close do nothing.
  closed_ = true;
  // Must precede closing the chooser: the chooser's CloseForm shows the colour window again if
  // this slot is still filled, which would revive a window that is leaving.
  if (OrgState::Of(OrgModule::Get()).DrelSetNoteColor.get() == this) OrgState::Of(OrgModule::Get()).DrelSetNoteColor.release();
  if (OrgState::Of(OrgModule::Get()).DrelSelectColor) OrgState::Of(OrgModule::Get()).DrelSelectColor->CloseForm();
  LeaveWindowManager(this);
}

int32_t TDrel_SetNoteColor::ChannelAt(int32_t x, int32_t y) {
  int32_t found = -1;
  // Rows are 20 pixels high from y 72: y 115 lies in 112..131 and gives channel 2. The rows touch
  // without overlapping, so at most one matches.
  for (int32_t i = 0; i < 8; ++i)
    if (x >= 110 && x < 206 && y >= 72 + 20 * i && y < 92 + 20 * i) found = i;
  return found;
}

bool TDrel_SetNoteColor::OnReset(int32_t x, int32_t y) { return x >= 240 && x < 272 && y >= 55 && y < 70; }

void TDrel_SetNoteColor::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 45, Top + 25, 0, 0xFFE0, 0, 256, 18, "设定频道字型颜色", true);
  const int32_t mx = MenuMouseX() - Left, my = MenuMouseY() - Top;
  const int32_t lit = ChannelAt(mx, my);
  for (int32_t i = 0; i < 8; ++i) {
    // Read from the settings on each paint, so a colour stored by the chooser or by the reset
    // shows without further notice. White stands in when there are no settings.
    const uint16_t colour = qm_GameSet ? qm_GameSet->ChannelColors[static_cast<size_t>(i)] : 0xFFFF;
    const bool on = i == lit;
    // The row under the mouse is drawn with text and background colour swapped.
    c.DrawText(0, Left + 110, Top + 72 + 20 * i, 0, on ? 0 : colour, on ? colour : 0, 256, 18,
               kColourChannelNames[static_cast<size_t>(i)], true);
  }
  const bool reset = OnReset(mx, my);
  c.DrawText(0, Left + 240, Top + 55, 0, reset ? 0 : 0xFFFF, reset ? 0xFFFF : 0, 32, 18, "重设", true);
}

void TDrel_SetNoteColor::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (closed_) return;
  // The manager's mouse position is preferred and the passed point is the fallback; either way
  // Left and Top are taken off, as the hit tests work relative to the window.
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  const int32_t channel = ChannelAt(mx, my);
  if (channel >= 0) {
    // A chooser that already exists is reused and merely switched to the pressed channel; a colour
    // not yet confirmed there is overwritten.
    if (!OrgState::Of(OrgModule::Get()).DrelSelectColor) {
      OrgState::Of(OrgModule::Get()).DrelSelectColor.reset(new TDrel_SelectColor());
      if (qm_MenuHandler) qm_MenuHandler->AddForm(OrgState::Of(OrgModule::Get()).DrelSelectColor.get());
    }
    OrgState::Of(OrgModule::Get()).DrelSelectColor->ShowChannel(channel);
  } else if (OnReset(mx, my) && qm_GameSet) {
    // Written straight into the settings, with no OK step and no way back to the former colours.
    for (size_t i = 0; i < kResetChannelColors.size(); ++i) qm_GameSet->ChannelColors[i] = kResetChannelColors[i];
  }
}

// ---- the colour chooser -------------------------------------------------------------------------

TDrel_SelectColor::TDrel_SelectColor() {
  SetBounds(150, 70, 577, 412);
  SetBorder(0);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("clr001");
  const int32_t caret = c.FindPicture("crt005");
  // Addresses of the members, so one loop can both build the editors and fill the three pointers.
  Tqm_Editor** editors[3] = {&RedEditor, &GreenEditor, &BlueEditor};
  const int32_t tops[3] = {251, 275, 300};
  for (int i = 0; i < 3; ++i) {
    Tqm_Editor* e = new Tqm_Editor(this);
    e->SetBounds(225, tops[i], 65, 18);
    e->TextColor = 0x001F;
    e->CaretPicture = caret;
    // Two characters are enough for the highest part, 63.
    e->SetMaxLength(2);
    *editors[i] = e;
  }
  OkButton = new Tqm_Button(this);
  OkButton->SetBounds(132, 332, 97, 30);
  OkButton->Picture = c.FindPicture("clr002");
  OkButton->OnMouseDown = [this] { Apply(); };
  CancelButton = new Tqm_Button(this);
  CancelButton->SetBounds(347, 332, 97, 30);
  CancelButton->Picture = c.FindPicture("clr003");
  CancelButton->OnMouseDown = [this] { CloseForm(); };
  Enabled = true;
  SetVisible(false);
}

TDrel_SelectColor::~TDrel_SelectColor() {
  if (OrgState::Of(OrgModule::Get()).DrelSelectColor.get() == this) OrgState::Of(OrgModule::Get()).DrelSelectColor.release();
}

// Splits the 5-6-5 bit colour: 0xFE04 gives red 31, green 48, blue 4. The stored parts and the
// editor texts are set together, so the next EditorStep finds no difference and leaves Color
// alone.
void TDrel_SelectColor::ShowParts() {
  Red = static_cast<uint8_t>(Color >> 11);
  Green = static_cast<uint8_t>((Color & 0x07E0) >> 5);
  Blue = static_cast<uint8_t>(Color & 0x001F);
  RedEditor->SetText(std::to_string(Red));
  GreenEditor->SetText(std::to_string(Green));
  BlueEditor->SetText(std::to_string(Blue));
}

void TDrel_SelectColor::ShowChannel(int32_t channel) {
  // A channel outside 0..7 falls back to 0, which keeps the index valid here, in Paint and in
  // Apply.
  Channel = channel < 0 || channel > 7 ? 0 : channel;
  Color = qm_GameSet ? qm_GameSet->ChannelColors[static_cast<size_t>(Channel)] : 0;
  ShowParts();
  SetVisible(true);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void TDrel_SelectColor::EditorStep() {
  Tqm_Editor* editors[3] = {RedEditor, GreenEditor, BlueEditor};
  const int32_t highest[3] = {31, 63, 31};
  const uint8_t stored[3] = {Red, Green, Blue};
  for (int i = 0; i < 3; ++i) {
    Tqm_Editor& e = *editors[i];
    // An emptied editor isn't evaluated until the next frame, where it counts 0 and, if the stored
    // part was not 0, changes the colour.
    if (TypedIsNumber(e.Text) && TypedPart(e.Text) > highest[i]) {
      e.Clear();
    } else if (TypedPart(e.Text) != stored[i]) {
      // An empty editor, or text that is no number, counts 0.
      const int32_t r = std::min(std::max(TypedPart(RedEditor->Text), 0), 31);
      // The clamps matter for editors the loop hasn't reached: if red changes while blue reads 40,
      // blue counts 31 in this frame and is emptied in the next.
      const int32_t g = std::min(std::max(TypedPart(GreenEditor->Text), 0), 63);
      const int32_t b = std::min(std::max(TypedPart(BlueEditor->Text), 0), 31);
      Red = static_cast<uint8_t>(r);
      Green = static_cast<uint8_t>(g);
      Blue = static_cast<uint8_t>(b);
      // Packs the parts back into 5-6-5 bits: 1, 2, 3 gives 2048 + 64 + 3 = 2115. One pass covers
      // all three editors, hence the return.
      Color = static_cast<uint16_t>(r * 2048 + g * 32 + b);
      return;
    }
  }
}

void TDrel_SelectColor::Paint() {
  // Runs before the drawing so that the sample rectangle below already has the typed colour.
  EditorStep();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 135, Top + 30, 0, 0x0841, 0, 150, 15, kColourChannelNames[static_cast<size_t>(Channel)], true);
  c.DrawText(0, Left + 165, Top + 251, 0, 0xF800, 0, 72, 15, "红0-31", true);
  c.DrawText(0, Left + 165, Top + 275, 0, 0x0540, 0, 72, 15, "厚0-63", true);
  c.DrawText(0, Left + 165, Top + 300, 0, 0x001F, 0, 72, 15, "屡0-31", true);
  c.FillRect(TRect{Left + 72, Top + 255, Left + 150, Top + 309}, Color);
}

bool TDrel_SelectColor::PicksColour(int32_t x, int32_t y) {
  if (x >= 75 && x < 277 && y >= 71 && y < 230) return true;
  for (int32_t col = 0; col < 5; ++col)
    for (int32_t row = 0; row < 6; ++row) {
      // Swatches are 33 pixels wide at a distance of 40, so the gaps pick nothing: x 343..349 lies
      // between the first two columns.
      const int32_t sx = 310 + 40 * col, sy = 70 + 40 * row;
      if (x >= sx && x < sx + 33 && y >= sy && y < sy + 33) return true;
    }
  return false;
}

void TDrel_SelectColor::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (closed_) return;
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  // Paint draws the picture at the window's corner, so a window-relative point is also the
  // picture's pixel.
  if (PicksColour(mx, my)) Color = WidgetCanvas().PixelAt(Picture, mx, my);
  // Needed after a pick: with the old numbers left in the editors, EditorStep would turn the
  // colour back to them on the next frame.
  ShowParts();
}

void TDrel_SelectColor::Apply() {
  if (closed_) return;
  if (qm_GameSet) qm_GameSet->ChannelColors[static_cast<size_t>(Channel)] = Color;
  CloseForm();
}

void TDrel_SelectColor::CloseForm() {
  if (closed_) return;
  closed_ = true;
  if (OrgState::Of(OrgModule::Get()).DrelSelectColor.get() == this) OrgState::Of(OrgModule::Get()).DrelSelectColor.release();
  // Gives up the modal state before the colour window takes it in ShowForm. While the colour
  // window itself is closing, its slot is already empty and nothing is shown.
  LeaveWindowManager(this);
  if (OrgState::Of(OrgModule::Get()).DrelSetNoteColor) OrgState::Of(OrgModule::Get()).DrelSetNoteColor->ShowForm();
}

// ---- the channel switch window ------------------------------------------------------------------

TDrel_ChannelHotKey::TDrel_ChannelHotKey() {
  SetBounds(290, 170, 238, 210);
  SetBorder(8);
  LoadBorder3();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("add005");
  OkButton = new Tqm_ModalButton(this);
  OkButton->SetBounds(50, 165, 48, 20);
  OkButton->Picture = c.FindPicture("yes001");
  OkButton->OnMouseDown = [this] { Apply(); };
  CancelButton = new Tqm_ModalButton(this);
  CancelButton->SetBounds(135, 165, 48, 20);
  CancelButton->Picture = c.FindPicture("yes002");
  // Both buttons end the modal state; the window leaves 250 ms after the press.
  CancelButton->OnMouseDown = [this] {
    if (qm_MenuHandler && qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
  };
  Enabled = true;
  SetVisible(false);
}

std::string TDrel_ChannelHotKey::Label(int32_t channel, bool on) {
  if (channel < 0 || channel > 7) return "";
  return std::string(kSwitchChannelNames[static_cast<size_t>(channel)]) + (on ? " 开" : " 关");
}

void TDrel_ChannelHotKey::LoadFlags() {
  // Without settings each channel counts as on.
  for (size_t i = 0; i < Flags.size(); ++i) Flags[i] = qm_GameSet ? qm_GameSet->HotKeyChannels[i] : 1;
}

void TDrel_ChannelHotKey::ShowForm() {
  LoadFlags();
  // The window is reused, so the buttons may still be marked as pressed from the last time.
  OkButton->Pressed = 0;
  CancelButton->Pressed = 0;
  SetVisible(true);
  if (!qm_MenuHandler) return;
  // Drops a hide still pending from an earlier press, which would otherwise take away the window
  // just shown.
  qm_MenuHandler->RemoveHideForm(this);
  qm_MenuHandler->SetActive(OkButton);
  qm_MenuHandler->SetModal(true, this);
}

void TDrel_ChannelHotKey::Apply() {
  // Until here toggles touch only Flags; after Cancel the next ShowForm loads the settings again
  // and the changes are gone.
  if (qm_GameSet)
    for (size_t i = 0; i < Flags.size(); ++i) qm_GameSet->HotKeyChannels[i] = Flags[i];
  if (qm_MenuHandler && qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
}

int32_t TDrel_ChannelHotKey::ChannelAt(int32_t x, int32_t y) {
  for (int32_t i = 0; i < 8; ++i) {
    // Two columns, filled row by row: channel 3 is column 1, row 1, so its area starts at (130,
    // 65).
    const int32_t lx = 20 + 110 * (i % 2), ly = 45 + 20 * (i / 2);
    if (x >= lx && x < lx + 96 && y >= ly && y < ly + 16) return i;
  }
  return -1;
}

void TDrel_ChannelHotKey::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 48, Top + 15, 0, 0x001F, 0x07E0, 192, 18, "设定切换频道", true);
  const int32_t mx = MenuMouseX() - Left, my = MenuMouseY() - Top;
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t lx = 20 + 110 * (i % 2), ly = 50 + 20 * (i / 2);
    // The highlight follows the drawn text, not ChannelAt: the first row lights at y 50..65 and
    // takes presses at 45..60.
    const bool lit = mx >= lx && mx < lx + 96 && my >= ly && my < ly + 16;
    const bool on = Flags[static_cast<size_t>(i)] != 0;
    uint16_t text = on ? 0x0841 : 0xF800, back = 0;
    if (lit) text = 0x001F, back = 0x07E0;
    c.DrawText(0, Left + lx, Top + ly, 0, text, back, 128, 18, Label(i, on), true);
  }
}

void TDrel_ChannelHotKey::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  const int32_t channel = ChannelAt(mx, my);
  // Flips the lowest bit, so 0 and 1 change places; Paint shows the result on the next frame.
  if (channel >= 0) Flags[static_cast<size_t>(channel)] ^= 1;
}

// ---- openers --------------------------------------------------------------------------------------

void OpenSetNoteColor() {
  // The slot is empty before the first use and after each close; a window still open is only
  // brought forward.
  if (!OrgState::Of(OrgModule::Get()).DrelSetNoteColor) {
    OrgState::Of(OrgModule::Get()).DrelSetNoteColor.reset(new TDrel_SetNoteColor());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(OrgState::Of(OrgModule::Get()).DrelSetNoteColor.get());
  }
  OrgState::Of(OrgModule::Get()).DrelSetNoteColor->ShowForm();
}

void OpenChannelHotKey() {
  // Closing doesn't empty this slot in the window's own code, so ShowForm has to reset whatever
  // was left from the last use.
  if (!OrgState::Of(OrgModule::Get()).DrelChannelHotKey) {
    OrgState::Of(OrgModule::Get()).DrelChannelHotKey.reset(new TDrel_ChannelHotKey());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(OrgState::Of(OrgModule::Get()).DrelChannelHotKey.get());
  }
  OrgState::Of(OrgModule::Get()).DrelChannelHotKey->ShowForm();
}
