/*
 * Shows a scrolling list of game-master commands and turns a picked row into prompts and network
 * requests. A click goes through MouseDown and OnPick to RunCommand, which checks the rights,
 * stores an internal code in Command and usually asks a question. The answer handlers read Command
 * to decide what the answer means, then ask again or send. LastTargetId, GmItemId and the window's
 * Text carry earlier answers between those steps, so Command has to be set before a prompt opens.
 * The list base class keeps the scroll position, the thumb and the visible rows in step.
 */
#include "assistant/wex_gmform.h"

#include <algorithm>
#include <array>

#include "assistant/wex_showatrform.h"
#include "base/qm_gmaccounts.h"
#include "base/qm_sharedutil.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_scroll.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/skill.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/stage_view.h"
#include "world/qm_manmanager.h"
#include "world/qm_npcmanager.h"

Wex_GMForm* GmWindow = nullptr;
int32_t LastTargetId = 0;
uint16_t GmItemId = 0;

namespace {
// The game master's commands carry the window's free text through this.
[[maybe_unused]] const bool kGmRequestHooksSet = [] {
  // GmWindow is looked up at each call, not when the hook is installed, so the hook follows a
  // window made or dropped later and gives an empty text without one.
  RequestHooks.GmWindowText = [] { return GmWindow ? GmWindow->Text : std::string(); };
  return true;
}();
}  // namespace

namespace {

// Gives -1 while no own character exists, so callers can look the id up in the sets without a null
// check.
int64_t GmOwnId() { return (ManManager && ManManager->OwnMan) ? ManManager->OwnMan->Id : -1; }

// The three command lists, by entry; texts the lists share are the same.
std::vector<std::string> GmListOf(char list) {
  // A letter other than A or B yields the C captions. The suffix added by mark is only text;
  // GmEntryAllowed decides what runs. Position matters: the caption at index 0 is entry 1, so
  // inserting a line here would shift the cases in RunCommand.
  const bool a = list == 'A', b = list == 'B';
  const char* const none = "(无此权限)";
  const auto mark = [none](const char* text, bool allowed) { return std::string(text) + (allowed ? "" : none); };
  return {mark("禁言", !(list == 'C')),
          mark("解言", !(list == 'C')),
          "跳到身边",
          "断线",
          mark("锁帐号", !(list == 'C')),
          "查询同场景玩家ID",
          "查玩家IP",
          "抓某人到身边",
          mark("帮玩家改名字", a),
          mark("查询玩家被锁状况", a || b),
          mark("关人", a || b),
          mark("放人", a || b),
          b ? "要物品" : "无",
          b ? "删组织" : "无",
          "查玩家ID",
          "查玩家属性",
          "查玩家被关状况",
          "观战",
          mark("解鎖", a || b),
          "地表透明",
          "戰鬥插槽",
          "查询实战经验"};
}

}  // namespace

std::vector<std::string> GmCommandList(int64_t ownId) {
  // The first match wins: an id in both sets gets the A captions.
  if (InGmSet(GmSet::ListA, ownId)) return GmListOf('A');
  if (InGmSet(GmSet::ListB, ownId)) return GmListOf('B');
  return GmListOf('C');
}

bool GmEntryAllowed(int64_t ownId, int32_t entry, bool& silent) {
  silent = false;
  // Tested before the other sets, so a limited id keeps just these four entries even if it is also
  // in list A. Its refusals are silent.
  if (InGmSet(GmSet::Limited, ownId)) {
    silent = true;
    return entry == 3 || entry == 6 || entry == 7 || entry == 16;
  }
  static constexpr std::array kLocks{1, 2, 5, 10, 11, 12, 19};
  const bool lock = std::find(kLocks.begin(), kLocks.end(), entry) != kLocks.end();
  if (InGmSet(GmSet::ListA, ownId)) return !lock;
  // Lists B and C lose entry 9 on top of the locked ones. Entry 9 thus runs for an id in list A
  // and is refused for one in list B, while entry 10 is refused for both.
  if (InGmSet(GmSet::ListB, ownId) || InGmSet(GmSet::ListC, ownId)) return !lock && entry != 9;
  // An id in no list (outside the game masters' 70..400) runs everything.
  return true;
}

// Without a window manager the form is deleted before this returns, so a caller, above all a
// method of that same form, must not touch its members afterwards.
void DropGmForm(Tqm_GrBasic* form) {
  if (!form) return;
  form->SetVisible(false);
  if (!qm_MenuHandler) {
    delete form;
    return;
  }
  // The modal state is given up before the form is handed over for freeing, so the handler does
  // not keep a dropped form as its modal root.
  if (qm_MenuHandler->ModalRoot == form) qm_MenuHandler->SetModal(false, form);
  qm_MenuHandler->AddOwnedForm(form);
}

// ---- the list family -------------------------------------------------------------

Wex_GmList::Wex_GmList(int32_t closeLeft) {
  SetBorder(8);
  LoadBorder2();
  // The bounds come before the buttons because their places use Height: at 368 the down button
  // sits at 336 and the thumb's lowest reach, ThumbHighest, is 318.
  SetBounds(300, 64, 280, 368);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture("add015");
  TrackPicture = c.FindPicture("scr004");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(closeLeft, 5, 16, 16);
  CloseButton->Picture = c.FindPicture("cls002");
  UpButton = NewPictureButton(this, "scr007", 230, 60, 12, 12);
  UpButton->OnMouseDown = [this] { ScrollUp(); };
  DownButton = NewPictureButton(this, "scr008", 230, Height - 32, 12, 12);
  DownButton->OnMouseDown = [this] { ScrollDown(); };
  Thumb = new Tqm_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(231, ThumbLowest(), 10, 10);
  Thumb->Picture = c.FindPicture("scr005");
  Thumb->SetMinPos(ThumbLowest());
  Thumb->SetMaxPos(ThumbHighest());
  // Dragging turns the thumb's pixel position into a TopIndex. Releasing does the reverse and
  // snaps the thumb to the exact place of that index.
  Thumb->OnMove = [this] { ThumbMoved(Thumb->Top); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  for (Tqm_GrBasic* b : {static_cast<Tqm_GrBasic*>(CloseButton), static_cast<Tqm_GrBasic*>(UpButton),
                         static_cast<Tqm_GrBasic*>(DownButton), static_cast<Tqm_GrBasic*>(Thumb)}) {
    b->Enabled = true;
    b->SetVisible(true);
  }
  SetVisible(false);
}

void Wex_GmList::ShowList() {
  ItemCount = LineCount;
  // A list that has shrunk since the last showing pulls TopIndex back. With 22 lines the largest
  // start is 10; with 12 or fewer it is 0.
  TopIndex = std::clamp(TopIndex, 0, std::max(0, ItemCount - kRows));
  VisibleRows = std::min(kRows, std::max(0, ItemCount - TopIndex));
  PlaceThumb();
  SetVisible(true);
  if (!qm_MenuHandler) return;
  qm_MenuHandler->RemoveHideForm(this);
  qm_MenuHandler->SetActive(this);
  qm_MenuHandler->SetModal(true, this);
}

void Wex_GmList::ScrollUp() {
  if (TopIndex > 0) --TopIndex;
  PlaceThumb();
}

void Wex_GmList::ScrollDown() {
  if (TopIndex < ItemCount - kRows) ++TopIndex;
  PlaceThumb();
}

void Wex_GmList::PlaceThumb() {
  VisibleRows = std::min(kRows, std::max(0, ItemCount - TopIndex));
  // Spreads the possible start lines over the thumb's travel. With 22 lines and TopIndex 5 the top
  // is 78 + 240 * 5 / 10 = 198. The test for short lists also keeps the divisor above zero.
  ThumbTop = ItemCount <= kRows ? ThumbLowest()
                                : ThumbLowest() + (ThumbHighest() - ThumbLowest()) * TopIndex / (ItemCount - kRows);
  if (Thumb) Thumb->Top = ThumbTop;
}

void Wex_GmList::ThumbMoved(int32_t thumbTop) {
  if (ItemCount <= kRows) {
    PlaceThumb();
    return;
  }
  ThumbTop = std::clamp(thumbTop, ThumbLowest(), ThumbHighest());
  TopIndex = (ThumbTop - ThumbLowest()) * (ItemCount - kRows) / (ThumbHighest() - ThumbLowest());
  TopIndex = std::clamp(TopIndex, 0, std::max(0, ItemCount - kRows));
  VisibleRows = std::min(kRows, ItemCount - TopIndex);
}

int32_t Wex_GmList::RowAt(int32_t x, int32_t y) const {
  if (x < Left + 10 || x >= Left + 224) return -1;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    // Rows are 21 pixels apart but only the upper 16 react. With the window at top 64, row 0
    // covers y 144 to 159, and 160 to 164 hit nothing.
    const int32_t top = Top + 80 + 21 * i;
    if (y >= top && y < top + 16) return i;
  }
  return -1;
}

void Wex_GmList::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawPictureRect(TrackPicture, Left + 239, Top + 85, TRect{0, 0, 10, 40}, true);
  // Continues exactly where the first piece ends (85 + 40 = 125) and skips part of the picture,
  // which shortens the track to the window.
  c.DrawPictureRect(TrackPicture, Left + 239, Top + 125, TRect{0, 100, 10, 296}, true);
  PaintHeading();
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t index = TopIndex + i;
    const int32_t y = Top + 80 + 21 * i;
    const bool hover = RowAt(MenuMouseX(), MenuMouseY()) == i;
    c.DrawText(0, Left + 10, y, 0, hover ? 0xFFE0 : 0xFFFF, hover ? 0xF800 : 0, 300, 20, RowText(index), true);
    // The picked row is drawn a second time over the first pass, so its own colour shows on top.
    if (index == SelectedIndex) c.DrawText(0, Left + 10, y, 0, 0xFFE0, 0, 300, 20, RowText(index), true);
  }
}

void Wex_GmList::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_Form::Draw(handler);
}

void Wex_GmList::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0) return;
  // Stored before OnPick, because a pick may drop this window; nothing here may use the object
  // after that call.
  SelectedIndex = TopIndex + row;
  OnPick(SelectedIndex);
}

// ---- the command window ------------------------------------------------------------

Wex_GMForm::Wex_GMForm() : Wex_GmList(223) {
  const int64_t own = GmOwnId();
  Commands = GmCommandList(own);
  LineCount = static_cast<int32_t>(Commands.size());
  MonitorRights = InGmSet(GmSet::Monitor, own);
  LocalAddress = GetLocalIPList();
}

Wex_GMForm::~Wex_GMForm() {
  // A newer window may already be in GmWindow, so only the window's own entry is cleared.
  if (GmWindow == this) GmWindow = nullptr;
}

std::string Wex_GMForm::RowText(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(Commands.size()) ? Commands[static_cast<size_t>(index)] : "";
}

void Wex_GMForm::PaintHeading() {
  WidgetCanvas().DrawText(2, Left + 35, Top + 15, 0, 0x07FF, 0, 300, 20, "玄穹GM特异功能", true);
}

void Wex_GMForm::RunCommand(int32_t index) {
  const int32_t n = index + 1;
  if (n < 1 || n > 22) return;
  const int64_t own = GmOwnId();
  bool silent = false;
  if (LocalAddress != kGmLanAddress && !GmEntryAllowed(own, n, silent)) {
    if (!silent) AddNote("无此权限", 0);
    return;
  }
  // Entries 1 to 5 keep their number, 6 becomes 22 and the later ones move down by one: entry 9
  // gives 8, entry 16 gives 15. The answer handlers compare Command with these codes, not with the
  // entry numbers.
  const uint8_t c = static_cast<uint8_t>(n <= 5 ? n : n == 6 ? 22 : n - 1);
  Command = c;
  const auto askId = [this](const char* prompt) {
    // The callback holds this, so the window has to live until the prompt is answered.
    AskText(prompt, 0, [this](bool ok, int32_t id) { OnTargetId(ok, id); });
  };
  switch (n) {
    case 1: case 2: case 3: case 4: case 5: case 7: case 8: case 9: case 11: case 12: case 19: case 22:
      askId("请输入玩家ID");
      return;
    case 6:
      if (InGmSet(GmSet::Monitor, own)) ShowScenePlayers();
      return;
    case 10:
    case 17:
      // The target field carries the list's own number.
      if (qm_MsgSender) SendGmCommand(*qm_MsgSender, n - 1, c);
      // Only the global is written after the drop, since the window may already be gone.
      DropGmForm(this);
      GmWindow = nullptr;
      return;
    case 13:
      AskText("请输入ID", 0, [this](bool ok, int32_t v) { OnItemOrDays(ok, v); });
      return;
    case 14:
      AskTextPlain("请输入组织名称", [this](bool ok, const std::string& t) { OnOrganisationName(ok, t); });
      return;
    case 15:
      AskTextPlain("请输入玩家姓名", [this](bool ok, const std::string& t) { OnTextAnswer(ok, t); });
      return;
    case 16:
      // With monitor rights the minutes are asked first and OnItemOrMinutes then asks for the id;
      // otherwise ReportMinutes stays as it was.
      if (MonitorRights) AskText("请输入监控时间(分钟)", 0, [this](bool ok, int32_t v) { OnItemOrMinutes(ok, v); });
      else askId("请输入玩家ID");
      return;
    case 18:
      AskText("请输入玩家ID", 0, [this](bool ok, int32_t id) { OnWatchTarget(ok, id); });
      return;
    case 20:
      if (qm_MenuHandler) qm_MenuHandler->GmKind = 19;
      // Entry 20 only flips local switches and sends no request. UpdateVisibility comes after the
      // flip so that it sees the new HideNpc41.
      if (InGmSet(GmSet::Senior, own)) GmGroundSwitch ^= 1;
      if (InGmSet(GmSet::Monitor, own)) {
        if (SceneHandle) SceneHandle->ListSorted = !SceneHandle->ListSorted;
        HideNpc41 ^= 1;
        if (NPCManager) NPCManager->UpdateVisibility();
      }
      return;
    case 21:
      if (InGmSet(GmSet::Senior, own)) AskText("请输入场次号码", 0, [this](bool ok, int32_t id) { OnTargetId(ok, id); });
      return;
    default: return;
  }
}

// Codes 5, 8 and 10 need a second answer, so they park the id in LastTargetId and return; the
// others fall out of the switch and are sent at once.
void Wex_GMForm::OnTargetId(bool ok, int32_t id) {
  if (ok) {
    switch (Command) {
      case 8:
        LastTargetId = id;
        AskTextPlain("请输入新名字", [this](bool k, const std::string& t) { OnTextAnswer(k, t); });
        return;
      case 10:
        LastTargetId = id;
        AskText("请输入天数(3 or 7)", 255, [this](bool k, int32_t v) { OnItemOrDays(k, v); });
        return;
      case 5:
        LastTargetId = id;
        AskText("请输入锁帐号时间(分钟)", 65535, [this](bool k, int32_t v) { OnLockMinutes(k, v); });
        return;
      case 15:
        MonitorOn = 1;
        ReportTarget = id;
        if (StageViewHooks.StartGmMonitor) StageViewHooks.StartGmMonitor();
        break;
      case 18: Command = 17; break;
      case 3: LastJumpTarget = id; break;
      default: break;
    }
    // Code 21 goes out as 20 while Command stays 21, which keeps entry 22 apart from entry 21 in
    // the test for the value query below.
    if (qm_MsgSender) SendGmCommand(*qm_MsgSender, id, Command == 21 ? 20 : Command);
  }
  if (Command == 20 && qm_MsgSender) SendPlayerValueQuery(*qm_MsgSender, 3, id);
}

void Wex_GMForm::OnTextAnswer(bool ok, const std::string& text) {
  if (!ok) return;
  // Text is stored before the send because the request hook reads it from the window.
  Text = text;
  if (qm_MsgSender) SendGmCommand(*qm_MsgSender, LastTargetId, Command);
}

void Wex_GMForm::OnLockMinutes(bool ok, int32_t minutes) {
  // The range check keeps the cast exact; 70000 would otherwise wrap to 4464.
  if (!ok || minutes < 0 || minutes > 65535) return;
  if (qm_MsgSender) SendGmItemCommand(*qm_MsgSender, LastTargetId, 5, static_cast<uint16_t>(minutes));
}

void Wex_GMForm::OnItemOrDays(bool ok, int32_t n) {
  if (!ok) return;
  // Two dialogues share this handler: under code 10 the number is days, under code 12 it is the
  // receiver's id.
  if (Command == 10) {
    if (n < 0 || n > 255) return;
    if (qm_MsgSender) SendGmJail(*qm_MsgSender, LastTargetId, 10, static_cast<uint8_t>(n));
  } else if (Command == 12) {
    // The receiver goes out at once, with the target of the last command;
    // the count question completes the dialogue.
    ItemTarget = n;
    AskText("请输入物品名称", 65535, [this](bool k, int32_t v) { OnItemOrMinutes(k, v); });
    if (qm_MsgSender) SendGmItemCommand(*qm_MsgSender, LastTargetId, 12, static_cast<uint16_t>(n));
  }
}

void Wex_GMForm::OnItemOrMinutes(bool ok, int32_t n) {
  if (!ok) return;
  if (Command == 15) {
    // A negative answer becomes 0, which means no timed report.
    ReportMinutes = std::max(0, n);
    AskText("    请输入玩家ID        （Monitor）", 0, [this](bool k, int32_t id) { OnTargetId(k, id); });
    return;
  }
  if (n < 0 || n > 65535) return;
  GmItemId = static_cast<uint16_t>(n);
  AskText("请选择数量", 255, [this](bool k, int32_t v) { OnItemCount(k, v); });
}

void Wex_GMForm::OnItemCount(bool ok, int32_t count) {
  if (!ok || count < 0 || count > 255) return;
  // Uses ItemTarget, the receiver given in this dialogue, rather than LastTargetId.
  if (qm_MsgSender) SendGmItemCount(*qm_MsgSender, ItemTarget, 12, GmItemId, static_cast<uint8_t>(count));
}

void Wex_GMForm::OnOrganisationName(bool ok, const std::string& name) {
  if (!ok) return;
  // The name travels as an argument, so Text keeps its earlier value. The literal 13 is the code
  // RunCommand derives for entry 14.
  if (qm_MsgSender) SendGmCommandText(*qm_MsgSender, LastTargetId, 13, name);
}

// Reached from entry 18 and also straight from the chooser, so it sets GmKind itself and does not
// rely on Command.
void Wex_GMForm::OnWatchTarget(bool ok, int32_t id) {
  if (!ok) return;
  if (qm_MenuHandler) {
    qm_MenuHandler->GmTarget = id;
    qm_MenuHandler->GmKind = 17;
  }
  if (!qm_SceneCtrl) return;
  int64_t target = id;
  qm_SceneCtrl->PrepareBattle(target, 1, 0, 1, 2, 6);
  // Read only after PrepareBattle, which gets the options this request is built from.
  const TFightRequest& r = qm_SceneCtrl->FightRequest;
  if (qm_MsgSender)
    SendFightRequest(*qm_MsgSender, target, r.RequestKind, r.OptionB, r.OptionA, r.FieldKind, r.OptionC, r.OptionD,
                     r.FieldId, r.RandomValue, 0, 0);
}
