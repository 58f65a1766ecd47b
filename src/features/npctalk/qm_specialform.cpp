/*
 * Shows a modal window of toggles, edits a working copy of the settings in OptionFlags and writes
 * it to qm_GameSet when OK is pressed. Open copies the settings in, MouseDown flips entries of the
 * copy, and Apply stores them, sends a subset through qm_MsgSender and settles the display mode.
 * Cancel just ends the modal state, so toggles left in the copy are overwritten by the next Open.
 * Window options, settings flags and server options are numbered differently; SettingsFlagOf and
 * kSentPairs translate between them. The display mode and the reconnection password pass through
 * SpecialFormHooks.
 */
#include "features/npctalk/qm_specialform.h"

#include "base/qm_textutil.h"
#include "base/qm_wipe.h"
#include "features/npctalk/npctalk_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/chat.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_textinputform.h"

TSpecialFormHooks SpecialFormHooks;

// AddForm runs just on the call that builds the window; later calls reuse the instance held in
// NpcTalkState.
void OpenSpecialForm() {
  if (!NpcTalkState::Of(NpcTalkModule::Get()).SpecialForm) {
    NpcTalkState::Of(NpcTalkModule::Get()).SpecialForm.reset(new Tqm_SpecialForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(NpcTalkState::Of(NpcTalkModule::Get()).SpecialForm.get());
  }
  NpcTalkState::Of(NpcTalkModule::Get()).SpecialForm->Open();
}

namespace {

// Indexed by option number minus one and kept in step with kOptionOff: both tables need the same
// option at the same place. Entry 23 names a display mode instead of an on/off state.
constexpr const char* kOptionOn[Tqm_SpecialForm::kOptionCount] = {
    "切磋叫战 开", "接受参战 开", "加入组织 开", "加入队伍 开", "显示人名 开", "遗物漂浮 开", "情感指令 开",
    "安全交易 开", "技能称号 开", "战斗快捷 开", "建立默契 开", "武功光影 开", "显示天灯 开", "组织合并 开",
    "Q 宝交易 开", "战斗门技 开", "Q 宝邮件 开", "点人密频 开", "Q 宝观摩 开", "师徒关系 开", "自动连线 开",
    "NPC 特技 开", "全萤幕模式",  "自动天书 开", "脚夫合成 开", "原料筛选 开", "讯息开关 开", "门派并派 开",
    "损血显示 开", "人物置中 开", "损益效果 图", "总坛光影 开"};
constexpr const char* kOptionOff[Tqm_SpecialForm::kOptionCount] = {
    "切磋叫战 关", "接受参战 关", "加入组织 关", "加入队伍 关", "显示人名 关", "遗物漂浮 关", "情感指令 关",
    "安全交易 关", "技能称号 关", "战斗快捷 关", "建立默契 关", "武功光影 关", "显示天灯 关", "组织合并 关",
    "Q 宝交易 关", "战斗门技 关", "Q 宝邮件 关", "点人密频 关", "Q 宝观摩 关", "师徒关系 关", "自动连线 关",
    "NPC 特技 关", "视窗模式",    "自动天书 关", "脚夫合成 关", "原料筛选 关", "讯息开关 关", "门派并派 关",
    "损血显示 关", "人物置中 关", "损益效果 字", "总坛光影 关"};

constexpr const char* kFullScreenText = "全萤幕模式";
constexpr const char* kWindowText = "视窗模式";
constexpr const char* kModeChangeText = "您的显示模式将会在下次执行时变更";

// (server option number, window option) in the order they are sent.
constexpr uint8_t kSentPairs[][2] = {{7, 1},   {6, 2},   {3, 3},   {4, 4},   {8, 9},   {10, 16},
                                     {11, 17}, {12, 19}, {13, 20}, {14, 22}, {15, 25}, {16, 8}};
// This server option has the opposite sense of window option 22, which feeds it: switched on in
// the window, it is sent as off.
constexpr uint8_t kInvertedServerOption = 14;

// The game settings flag (1..32) that mirrors window option n; 0: none
// (option 23 is the program's full-screen flag).
int32_t SettingsFlagOf(int32_t n) {
  if (n == Tqm_SpecialForm::kDisplayMode) return 0;
  // Options 24 to 26 sit one flag higher and 27 takes flag 24, so no two options share a flag and
  // flag 23 stays untouched: 25 gives 26, 27 gives 24, 28 gives 28.
  if (n >= 24 && n <= 26) return n + 1;
  if (n == 27) return 24;
  return n;
}

// Without the hook the program counts as windowed.
uint8_t FullScreenNow() { return SpecialFormHooks.FullScreen ? SpecialFormHooks.FullScreen() : 0; }

}  // namespace

Tqm_SpecialForm::Tqm_SpecialForm() {
  Enabled = true;
  SetBorder(8);
  LoadBorder3();
  SetBounds(280, 50, 300, 400);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("ash004");
  OkButton = new Tqm_ModalButton(this);
  OkButton->Enabled = true;
  OkButton->Picture = canvas.FindPicture("yes001");
  OkButton->SetBounds(60, 350, 48, 20);
  OkButton->OnMouseDown = [this] { Apply(); };
  CancelButton = new Tqm_ModalButton(this);
  CancelButton->Enabled = true;
  CancelButton->Picture = canvas.FindPicture("yes002");
  CancelButton->SetBounds(170, 350, 48, 20);
  CancelButton->Tag = 9;  // the close buttons' tag: Esc cancels too
  CancelButton->OnMouseDown = [this] {
    if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  };
  SetVisible(false);
}

// Options run left to right, then down, in two columns. The point (135, 50) lies in column 1 (from
// x 130) and row 1 (from y 45), which is option 4. Cells are 96 by 16 on a 110 by 20 grid, so a
// point in the gaps between them gives 0.
int32_t Tqm_SpecialForm::OptionAt(int32_t x, int32_t y) {
  for (int32_t n = 1; n <= kOptionCount; ++n) {
    const int32_t column = (n - 1) % 2, row = (n - 1) / 2;
    const int32_t left = 20 + 110 * column, top = 25 + 20 * row;
    if (x >= left && x < left + 96 && y >= top && y < top + 16) return n;
  }
  return 0;
}

// Option 30 is stored with the opposite sense of its label, so a stored 0 reads as on. Draw
// applies the same inversion to the colour; change both together.
const char* Tqm_SpecialForm::Label(int32_t n, uint8_t value) {
  if (n < 1 || n > kOptionCount) return "";
  bool on = value != 0;
  if (n == kCentredRole) on = !on;
  return on ? kOptionOn[n - 1] : kOptionOff[n - 1];
}

// Letters are raised before the XOR, so case is lost for good: "a" becomes 0x41, then 0x1B. A
// second XOR with the same key gives back the upper-case text.
std::string Tqm_SpecialForm::ScramblePassword(const std::string& text) {
  std::string s = UpperCaseLetters(text);
  if (s.size() > kPasswordLength) s.resize(kPasswordLength);
  for (char& c : s) c = static_cast<char>(static_cast<uint8_t>(c) ^ kPasswordKey);
  return s;
}

// ---- settings ------------------------------------------------------------------

void Tqm_SpecialForm::LoadOptions() {
  for (int32_t n = 1; n <= kOptionCount; ++n) {
    const int32_t flag = SettingsFlagOf(n);
    if (flag == 0) continue;
    // Without game settings the mirrored options read as off.
    OptionFlags[static_cast<size_t>(n - 1)] = qm_GameSet ? qm_GameSet->Options[static_cast<size_t>(flag - 1)] : 0;
  }
  // Option 23 has no settings flag. Its flag and DisplayModeText are set together here and flipped
  // together in MouseDown; Apply goes by the text.
  const uint8_t full = FullScreenNow();
  OptionFlags[kDisplayMode - 1] = full ? 1 : 0;
  DisplayModeText = full ? kFullScreenText : kWindowText;
}

void Tqm_SpecialForm::StoreOptions() {
  if (!qm_GameSet) return;
  for (int32_t n = 1; n <= kOptionCount; ++n) {
    const int32_t flag = SettingsFlagOf(n);
    if (flag != 0) qm_GameSet->Options[static_cast<size_t>(flag - 1)] = OptionFlags[static_cast<size_t>(n - 1)];
  }
  // Settings flag 21 is the auto-reconnect switch the stage controller reads.
}

// Builds two bytes per pair in table order, 24 in all. Option 1 switched on gives 7, 1 and
// switched off 7, 2; option 22 switched on gives 14, 2 because of the inversion.
std::string Tqm_SpecialForm::OptionsText() const {
  std::string text;
  for (const auto& pair : kSentPairs) {
    bool on = On(pair[1]);
    if (pair[0] == kInvertedServerOption) on = !on;
    text.push_back(static_cast<char>(pair[0]));
    text.push_back(static_cast<char>(on ? 1 : 2));
  }
  return text;
}

void Tqm_SpecialForm::Open() {
  LoadOptions();
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(OkButton);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Tqm_SpecialForm::Apply() {
  const std::string text = OptionsText();
  StoreOptions();
  if (qm_MsgSender) SendOptions(*qm_MsgSender, text);
  // The current mode is read before SetFullScreen is called, since the message depends on the
  // difference between the old mode and the chosen one.
  const uint8_t full = FullScreenNow();
  const bool wantFull = DisplayModeText == kFullScreenText;
  if (wantFull != (full != 0)) ShowMessage(kModeChangeText);
  if (SpecialFormHooks.SetFullScreen) SpecialFormHooks.SetFullScreen(wantFull ? 1 : 0);
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
}

// ---- presses -------------------------------------------------------------------

void Tqm_SpecialForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  // The press arrives in screen coordinates while OptionAt expects them relative to the window.
  const int32_t n = OptionAt(x - Left, y - Top);
  if (n == 0) return;
  uint8_t& flag = OptionFlags[static_cast<size_t>(n - 1)];
  flag = flag ? 0 : 1;
  // The flag is already on while the question is open; ReconnectPasswordAnswer takes it back if
  // the player declines. Switching the option off asks nothing.
  if (n == kAutoReconnect && flag)
    AskTextMasked("请输入密码", [this](bool ok, const std::string& text) { ReconnectPasswordAnswer(ok, text); });
  if (n == kMaterialFilter && flag && SpecialFormHooks.ShowMaterialList) SpecialFormHooks.ShowMaterialList();
  if (n == kDisplayMode) DisplayModeText = DisplayModeText == kFullScreenText ? kWindowText : kFullScreenText;
}

void Tqm_SpecialForm::ReconnectPasswordAnswer(bool ok, const std::string& text) {
  if (!ok) {
    OptionFlags[kAutoReconnect - 1] = 0;
    return;
  }
  std::string kept = ScramblePassword(text);
  // The password is handed over as soon as it is answered, without waiting for OK.
  if (SpecialFormHooks.SetReconnectPassword) SpecialFormHooks.SetReconnectPassword(std::move(kept));
  // The move merely offers the string to the hook, and with no hook set it still holds the
  // scrambled password, so the local copy is wiped in either case.
  WipeText(kept);
  // The warning about the kept account; its close hands the modal state back.
  if (SpecialFormHooks.WarnOfReconnect) SpecialFormHooks.WarnOfReconnect();
}

// ---- drawing -------------------------------------------------------------------

void Tqm_SpecialForm::Paint() { WidgetCanvas().DrawPicture(Picture, Left, Top, true); }

void Tqm_SpecialForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t hovered = OptionAt(handler.MouseX - Left, handler.MouseY - Top);
  for (int32_t n = 1; n <= kOptionCount; ++n) {
    const uint8_t value = OptionFlags[static_cast<size_t>(n - 1)];
    // The inequality of the two tests acts as an exclusive or: option 30 with a stored 0 is shown
    // as on, any other option with 0 as off.
    const bool shownOn = (value != 0) != (n == kCentredRole);
    uint16_t colour = shownOn ? 0x0841 : 0xF800, back = 0;
    // The hover colours replace the on/off colour, so under the pointer the label text alone tells
    // the state.
    if (n == hovered) {
      colour = 0x001F;
      back = 0x07E0;
    }
    const int32_t column = (n - 1) % 2, row = (n - 1) / 2;
    canvas.DrawText(0, Left + 40 + 120 * column, Top + 25 + 20 * row, 0, colour, back, 128, 18, Label(n, value), true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
