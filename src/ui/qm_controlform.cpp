/*
 * Builds the control panel at the foot of the screen and handles its chat line, channel choice,
 * tag buttons and shortcut slots. The constructor creates or adopts the widgets and binds their
 * events to the form's methods. Tag and shortcut slots show one page out of those kept in
 * qm_GameSet: tag changes are written to the page at once, while shortcuts are worked on in
 * qm_Role1 and copied back. The role's shortcuts must therefore be saved before another page is
 * loaded over them. Other code reaches the panel through RequestHooks, which tolerate a missing
 * panel.
 */
#include "ui/qm_controlform.h"

#include <cstdio>
#include <utility>

#include "base/qm_frameclock.h"
#include "base/qm_sharedutil.h"
#include "gamedata/dirty_word.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/request_hooks.h"
#include "ui/qm_birdbutton.h"
#include "ui/qm_channelpop.h"
#include "ui/qm_noteform.h"
#include "ui/qm_noteform2.h"
#include "ui/qm_selecttalkerform.h"
#include "ui/registries.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

// Null until a panel is assigned; the constructor below does not set it, so the hooks test it on
// each call.
Tqm_ControlForm* qm_ControlForm = nullptr;

// The position is the channel number used by the channel button: 1 is the whisper channel that
// WhisperTo selects. The last entry is offered only when ExtraChannelEnabled is set.
const std::array<std::string, 9> ChatChannelNames = {"千里传音", "传音入密", "轻声细语", "门派交谈", "组织交谈",
                                                     "队伍交谈", "好友交谈", "客服中心", "dave"};
// Pressing the button steps through the first three; WhisperTo selects the fourth, index 3,
// itself.
const std::array<std::string, 4> AlternateChannelNames = {"千里传音", "桌频交谈", "队伍交谈", "点人密频"};

namespace {

// The layout kept in the account's panel file, brought back through the
// panel's own toggles.
void RestoreControlPanelLayout(const TPanelLayout& layout) {
  if (!qm_ControlForm) return;
  Tqm_ControlForm& panel = *qm_ControlForm;
  // The toggle flips the flag and moves the widgets with it, so the flag is first set to the
  // opposite of the saved value: saved 1 becomes 0 here and 1 again after the toggle. Writing the
  // saved value directly would leave the widgets where they were. The bar and the side buttons are
  // brought back in the same way.
  panel.Collapsed = layout.Collapsed ? 0 : 1;
  panel.ToggleCollapsed();
  panel.BarHidden = layout.BarHidden ? 0 : 1;
  panel.ToggleShortcutBar();
  for (auto& button : panel.SysButtons) {
    button.Retracted = layout.SideButtonsRetracted ? 0 : 1;
    button.Toggle();
  }
  // ApplyLogMode advances the mode by one: a saved 0 comes back as 0 (the
  // second log shown), a saved 1 or 2 as 1 (hidden); any other byte leaves
  // the mode to be advanced from where it stands.
  if (layout.LogMode == 0) panel.LogMode = 2;
  else if (layout.LogMode <= 2) panel.LogMode = 0;
  panel.ApplyLogMode();
}

// The settings and the account files read and set the panel through these.
[[maybe_unused]] const bool kControlPanelRequestHooksSet = [] {
  RequestHooks.ControlPanel = [] {
    if (!qm_ControlForm) return TControlPanelView{};
    const Tqm_ControlForm& panel = *qm_ControlForm;
    // The first side button speaks for the whole column, since restoring, clearing and toggling
    // treat the buttons alike.
    return TControlPanelView{true, panel.ChannelButton.Value,
                             TPanelLayout{panel.Collapsed, panel.BarHidden, panel.SysButtons[0].Retracted, panel.LogMode}};
  };
  RequestHooks.SetPanelTagCommand = [](int slot, int32_t command) {
    // The slot is used as an index without adjustment, so it counts from 0 and must lie within
    // TagButtons.
    if (qm_ControlForm) qm_ControlForm->TagButtons[static_cast<size_t>(slot)].SetCommand(command);
  };
  RequestHooks.SetPanelChatChannel = [](int32_t channel, const std::string& caption) {
    if (!qm_ControlForm) return;
    // Value and caption are set directly instead of through SetChoice, so the caption handed in
    // stands even where Choices holds another text.
    qm_ControlForm->ChannelButton.Value = channel;
    qm_ControlForm->ChannelButton.Caption = caption;
  };
  RequestHooks.RestorePanelLayout = RestoreControlPanelLayout;
  return true;
}();

}  // namespace

// ---- the small widgets ------------------------------------------------------------

void Tqm_DlgButton::SetChoice(int32_t index) {
  // An index outside Choices is still stored as the value, but the caption becomes empty.
  Value = index;
  Tqm_Button::SetCaption(index >= 0 && index < static_cast<int32_t>(Choices.size()) ? Choices[static_cast<size_t>(index)]
                                                                                     : std::string());
}

void Tqm_DlgButton::Draw(Tqm_MenuHandler& handler) {
  // A hidden button returns before the hover test too, so it cannot become the hovered widget
  // here.
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
}

void Tqm_DlgButton::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  // Every press steps, however soon after the last.
  Tqm_Button::MouseDown(shift, x, y);
  // The cycle is bounded by StepCount, not by the number of names. With 7 steps, 6 goes to 0, and
  // so do 7 and 8, which SelectChannel can set. A negative value also restarts at 0, and a
  // StepCount of 0 or less counts as 1.
  const int32_t count = StepCount > 0 ? StepCount : 1;
  SetChoice(Value + 1 >= count || Value < 0 ? 0 : Value + 1);
  // Called after the new choice is stored, so the handler sees the new value.
  if (OnStep) OnStep();
}

// ---- construction -------------------------------------------------------------------

namespace {

// Makes a button that is enabled and visible from the start. The handler is bound to the mouse
// press, so the action does not wait for the release.
Tqm_Button* PanelButton(Tqm_ControlForm* panel, int32_t x, int32_t y, int32_t w, int32_t h, const char* picture,
                        std::function<void()> onPress) {
  auto* b = new Tqm_Button(panel);
  b->SetBounds(x, y, w, h);
  b->Picture = WidgetCanvas().FindPicture(picture);
  b->OnMouseDown = std::move(onPress);
  b->SetEnabled(true);
  b->SetVisible(true);
  return b;
}

}  // namespace

// ChannelButton is a reference member and has to be bound in the initialiser list, before the body
// can set its bounds and events.
Tqm_ControlForm::Tqm_ControlForm() : ChannelButton(*new Tqm_DlgButton(this)) {
  SetBounds(0, 600, 800, 170);
  SetBorder(0);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("yu003");
  CollapseButton = PanelButton(this, 20, -166, 19, 19, "yu011", [this] { ToggleCollapsed(); });
  BarButton = PanelButton(this, 344, -139, 21, 31, "yu004", [this] { ToggleShortcutBar(); });
  LogModeButton = PanelButton(this, 761, -165, 19, 19, "yu007", [this] { ApplyLogMode(); });
  BirdModeButton = PanelButton(this, 743, -160, 18, 19, "yu006", [this] { CycleBirdMode(); });
  ChatEdit = new Tqm_Editor(this);
  ChatEdit->SetBounds(259, -20, 277, 20);
  ChatEdit->SetMaxLength(84);
  ChatEdit->SetEnabled(true);
  ChatEdit->SetVisible(true);
  ChatEdit->OnEnter = [this] { SendChatLine(); };
  ChatEdit->OnPageUp = [this] { ChatHistoryPrev(); };
  ChatEdit->OnPageDown = [this] { ChatHistoryNext(); };
  ChannelPopButton = PanelButton(this, 164, -20, 18, 18, "yu026", [this] { PopupChannels(); });
  ChannelButton.SetBounds(182, -20, 76, 20);
  ChannelButton.Picture = -1;
  ChannelButton.SetTextColor(0xFFE0);
  ChannelButton.SetEnabled(true);
  ChannelButton.SetVisible(true);
  // After a step the chat line becomes active again, so typing can go on without another click.
  ChannelButton.OnStep = [this] {
    if (qm_MenuHandler) qm_MenuHandler->SetActive(ChatEdit);
  };
  ChannelWidget = &ChannelButton;
  LoadChannelNames();
  PrevTagPageButton = PanelButton(this, 528, -105, 17, 18, "yu024", [this] { PrevTagPage(); });
  NextTagPageButton = PanelButton(this, 528, -85, 17, 18, "yu025", [this] { NextTagPage(); });
  PrevPageButton = PanelButton(this, 530, -60, 13, 11, "yu027", [this] { PrevShortcutPage(); });
  NextPageButton = PanelButton(this, 530, -38, 13, 11, "yu028", [this] { NextShortcutPage(); });
  for (int i = 0; i < kSlotCount; ++i) {
    Tqm_TagButton& tag = TagButtons[static_cast<size_t>(i)];
    AddChild(&tag);
    // Slots are 36 wide and start 42 apart: slot 3 begins at 190 + 126 = 316. The shortcut slots
    // below use the same formula, so the two rows line up.
    tag.SetBounds(190 + 42 * i, -102, 36, 36);
    // TagDrop finds the stored entry through this value, so it must remain the slot's position on
    // the page.
    tag.Value = i;
    tag.OnUse = [this](int32_t id) { RunTagCommand(id); };
    tag.OnDrop = [this](Tqm_TagButton& dragged, Tqm_GrBasic* under) {
      // A drop on something that is not a tag button gives a null target just like a drop on
      // nothing. The last argument keeps the two apart, because only a drop on nothing clears the
      // tag.
      TagDrop(dragged, dynamic_cast<Tqm_TagButton*>(under), under != nullptr);
    };
    Tqm_ShortCutImage& slot = ShortcutImages[static_cast<size_t>(i)];
    AddChild(&slot);
    slot.SetBounds(190 + 42 * i, -62, 36, 36);
    // Index ties the widget to its entry in the role's Shortcuts; ShortcutDrop clears and swaps by
    // it.
    slot.Index = i;
    slot.Value = i;
    slot.DragLocked = 1;
    slot.SetEnabled(true);
    slot.SetVisible(true);
    slot.OnDrop = [this](Tqm_ShortCutImage& dragged, TObject* under) { ShortcutDrop(dragged, under); };
  }
  for (int i = 0; i < kSysButtonCount; ++i) {
    SysButtons[static_cast<size_t>(i)].Place(i);
    // A press on one side button is passed to the panel, which toggles the whole column.
    SysButtons[static_cast<size_t>(i)].OnToggleColumn = [this] { ToggleSideButtons(); };
  }
  // Pictures are stored under the number in their name, so index 7 holds yu007. This loop and the
  // next leave indexes 24 to 40 unfilled.
  for (int n = 1; n <= 23; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "yu%.3d", n);
    YuPictures[static_cast<size_t>(n)] = canvas.FindPicture(name);
  }
  for (int n = 41; n <= 47; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "yu%.3d", n);
    YuPictures[static_cast<size_t>(n)] = canvas.FindPicture(name);
  }
  for (int i = 1; i <= 10; ++i) {
    char name[16];
    // Index 1 holds yu048 and index 10 holds yu057; index 0 is not filled.
    std::snprintf(name, sizeof name, "yu%.3d", 47 + i);
    NumberedPictures[static_cast<size_t>(i)] = canvas.FindPicture(name);
  }
  BirdButton = new Tqm_BirdButton(this);
  BirdButton->SetVisible(true);
  BirdButton->SetEnabled(true);
  BirdButton->Unmuted = [this] { return ChatAllowedNow() && PublicChatAllowedNow(); };
  BirdButton->OpenMailEditor = [this] { return Hooks.OpenMailEditor && Hooks.OpenMailEditor(); };
  LastChatTime = qm_NowTime;
  LoadTagButtons();
  SetVisible(true);
}

void Tqm_ControlForm::ToggleSideButtons() {
  // Each button flips from its own state, so the column stays together only while its buttons
  // start out alike.
  for (Tqm_SysButton& b : SysButtons) b.Toggle();
}

void Tqm_ControlForm::LoadChannelNames() {
  // The alternate server offers its three table-game channels until its
  // limits are lifted.
  const bool alternate = Commute && Commute->AlternateServer && !Commute->Jailed;
  // Emptied first, so that changing from the longer list to the four alternate names leaves no old
  // captions behind them.
  ChannelButton.Choices = {};
  if (alternate) {
    for (size_t i = 0; i < AlternateChannelNames.size(); ++i) ChannelButton.Choices[i] = AlternateChannelNames[i];
    // Stepping covers indexes 0 to 2. The fourth name is left out of the cycle because it needs a
    // chosen person, which WhisperTo supplies.
    ChannelButton.StepCount = 3;
  } else {
    for (size_t i = 0; i < 8; ++i) ChannelButton.Choices[i] = ChatChannelNames[i];
    if (ExtraChannelEnabled) ChannelButton.Choices[8] = ChatChannelNames[8];
    // Stepping covers 0 to 6, although names up to 7, and 8 when enabled, are filled in. Those are
    // reached through SelectChannel.
    ChannelButton.StepCount = 7;
  }
}

void Tqm_ControlForm::ClearPanelState() {
  Collapsed = 0;
  BarHidden = 0;
  LogMode = 0;
  for (Tqm_TagButton& b : TagButtons) b.SetCommand(-1);
  for (Tqm_SysButton& b : SysButtons) {
    b.Retracted = 0;
    b.SlideOffset = 0;
  }
  ChannelButton.Value = 0;
  ChannelButton.Caption.clear();
  CtrlHeld = 0;
  WhisperTargetId = 0;
  // Called after BarHidden is reset, because it works out the place and visibility of the bar's
  // widgets from that flag.
  PlaceBarWidgets();
}

// ---- toggles --------------------------------------------------------------------------

void Tqm_ControlForm::ToggleCollapsed() {
  Collapsed = Collapsed ? 0 : 1;
  CollapseButton->SetBounds(20, Collapsed ? -58 : -166, 19, 19);
}

// Derives everything from BarHidden and flips nothing, so it can be called again without harm.
// Both the toggle and the clearing use it.
void Tqm_ControlForm::PlaceBarWidgets() {
  BarButton->SetBounds(344, BarHidden ? -53 : -139, 21, 31);
  for (Tqm_Button* b : {PrevTagPageButton, NextTagPageButton, PrevPageButton, NextPageButton}) b->SetVisible(!BarHidden);
  for (Tqm_TagButton& b : TagButtons) b.SetVisible(!BarHidden);
  for (Tqm_ShortCutImage& slot : ShortcutImages) slot.SetVisible(!BarHidden);
}

void Tqm_ControlForm::ToggleShortcutBar() {
  BarHidden = BarHidden ? 0 : 1;
  PlaceBarWidgets();
}

void Tqm_ControlForm::ApplyLogMode() {
  // The mode advances before it is applied: 0 becomes 1 and 1 becomes 2, both with the log hidden;
  // 2 becomes 3, which shows the log and wraps to 0 at the end.
  ++LogMode;
  Tqm_NoteForm2* log = qm_NoteForm2;
  if (LogMode == 1 || LogMode == 2) {
    LogModeButton->SetBounds(761, -57, 19, 19);
    BirdModeButton->SetBounds(743, -52, 18, 19);
    if (log) log->SetVisible(false);
  } else {
    // The two buttons follow the top of the second log. With the fallback of 492 they land at 492
    // - 657 = -165 and 492 - 652 = -160, the same places the constructor gives them.
    const int32_t top = log ? log->Top : 492;
    LogModeButton->SetBounds(761, top - 657, 19, 19);
    BirdModeButton->SetBounds(743, top - 652, 18, 19);
    if (log) log->SetVisible(true);
  }
  if (LogMode > 2) LogMode = 0;
}

void Tqm_ControlForm::CycleBirdMode() { BirdButton->CycleMode(); }

void Tqm_ControlForm::PopupChannels() {
  if (qm_ChannelPop) qm_ChannelPop->Popup(0, 0);
}

// ---- chat history ---------------------------------------------------------------------

void Tqm_ControlForm::ChatHistoryPrev() {
  // The history is a ring: from entry 0 the step back goes to the last one. The index moves before
  // the text is shown, and the text replaces what stood in the chat line.
  ChatHistoryIndex = ChatHistoryIndex <= 0 ? kHistorySize - 1 : ChatHistoryIndex - 1;
  ChatEdit->SetText(ChatHistory[static_cast<size_t>(ChatHistoryIndex)]);
}

void Tqm_ControlForm::ChatHistoryNext() {
  // Mirrors the step back: after the last entry comes entry 0.
  ChatHistoryIndex = ChatHistoryIndex >= kHistorySize - 1 ? 0 : ChatHistoryIndex + 1;
  ChatEdit->SetText(ChatHistory[static_cast<size_t>(ChatHistoryIndex)]);
}

// ---- tag pages ------------------------------------------------------------------------

void Tqm_ControlForm::LoadTagButtons() {
  if (!qm_GameSet) return;
  const int page = qm_GameSet->TagPage;
  // Pages count from 1 and the array from 0, hence page - 1 below. A page number out of range
  // leaves the buttons as they are.
  if (page < 1 || page > kMaxTagPage) return;
  for (int i = 0; i < kSlotCount; ++i) {
    // The old picture is dropped before the new command is set.
    TagButtons[i].Picture = -1;
    TagButtons[i].SetCommand(qm_GameSet->TagPages[page - 1][i]);
  }
}

void Tqm_ControlForm::PrevTagPage() {
  // Tag pages stop at both ends, unlike the shortcut pages, which wrap. Nothing needs saving
  // first, since tag changes are already in the stored page.
  if (!qm_GameSet || qm_GameSet->TagPage <= 1) return;
  --qm_GameSet->TagPage;
  LoadTagButtons();
}

void Tqm_ControlForm::NextTagPage() {
  if (!qm_GameSet || qm_GameSet->TagPage >= kMaxTagPage) return;
  ++qm_GameSet->TagPage;
  LoadTagButtons();
}

void Tqm_ControlForm::AddCommandToTagBar(int32_t id) {
  if (!qm_GameSet) return;
  // Looks for a free slot from the current page onwards; earlier pages are not searched.
  // NextTagPage moves the visible page along with p, so the buttons on show belong to the page
  // being searched. If the current page is full and the next has its first slot free, the panel
  // ends on that next page with the command in slot 0. When no slot is free, it stays on the last
  // page and the command is not added.
  for (int p = qm_GameSet->TagPage; p >= 1 && p <= kMaxTagPage; ++p) {
    auto& page = qm_GameSet->TagPages[static_cast<size_t>(p - 1)];
    for (int i = 0; i < kSlotCount; ++i) {
      if (page[static_cast<size_t>(i)] != -1) continue;
      // The page entry and the visible button are both written, with the same narrowing, so they
      // agree without a reload.
      page[static_cast<size_t>(i)] = static_cast<int16_t>(id);
      TagButtons[static_cast<size_t>(i)].SetCommand(static_cast<int16_t>(id));
      return;
    }
    if (p == kMaxTagPage) return;
    NextTagPage();
  }
}

void Tqm_ControlForm::RunTagCommand(int32_t id) {
  // While the race is shown, pressing a tag does nothing.
  if (Hooks.SharkRaceShown && Hooks.SharkRaceShown()) return;
  if (Hooks.RunCommand) Hooks.RunCommand(id);
}

void Tqm_ControlForm::TagDrop(Tqm_TagButton& dragged, Tqm_TagButton* target, bool onOtherWidget) {
  if (!qm_GameSet) return;
  const int page = qm_GameSet->TagPage;
  if (page < 1 || page > kMaxTagPage) return;
  auto& entries = qm_GameSet->TagPages[static_cast<size_t>(page - 1)];
  // The mask keeps the index within 0 to 7.
  const auto slot = [](const Tqm_TagButton& b) { return static_cast<size_t>(b.Value & 7); };
  if (!target) {
    // Released over some other widget, the tag stays. Released over nothing, it is cleared on the
    // button and in the page.
    if (onOtherWidget) return;
    dragged.SetCommand(-1);
    entries[slot(dragged)] = -1;
    return;
  }
  if (target == &dragged) return;
  // The fields are exchanged directly, so the pictures travel with their commands. Both page
  // entries are then rewritten from the result: dragging command 5000 onto an empty slot stores -1
  // for the source and 5000 for the target.
  std::swap(dragged.CommandId, target->CommandId);
  std::swap(dragged.Empty, target->Empty);
  std::swap(dragged.Picture, target->Picture);
  entries[slot(dragged)] = static_cast<int16_t>(dragged.Empty ? -1 : dragged.CommandId);
  entries[slot(*target)] = static_cast<int16_t>(target->Empty ? -1 : target->CommandId);
}

void Tqm_ControlForm::ShortcutDrop(Tqm_ShortCutImage& dragged, TObject* under) {
  if (Hooks.SharkRaceShown && Hooks.SharkRaceShown()) return;
  Tqm_Role* role = qm_Role1;
  if (!role || dragged.Index < 0 || dragged.Index >= kSlotCount) return;
  // Emptying an entry gives its bag item back to the bag and keeps the page.
  const auto clearEntry = [&] {
    dragged.DragLocked = true;
    // The role's entry is cleared before saving, because SaveShortcutPage copies the role's
    // shortcuts into the page. In the other order the page would keep the old entry.
    role->ClearShortcut(dragged.Index);
    SaveShortcutPage();
  };
  if (!under) {
    clearEntry();
    return;
  }
  if (auto* target = dynamic_cast<Tqm_ShortCutImage*>(under)) {
    if (target == &dragged || target->Index < 0 || target->Index >= kSlotCount) return;
    // The entries change places in the role, and the lock and picture change with them because the
    // widgets keep their Index. Saving comes last so that the page receives the swapped order.
    role->SwapShortcutEntries(dragged.Index, target->Index);
    std::swap(dragged.DragLocked, target->DragLocked);
    std::swap(dragged.Picture, target->Picture);
    SaveShortcutPage();
    return;
  }
  // A feature's map object or slot under the mouse (ui/registries.h).
  const ShortcutEntry e = role->Shortcuts[static_cast<size_t>(dragged.Index)];
  // The registry decides what a drop on another object means: Keep leaves the entry and locks the
  // slot again, Clear empties it, and NotHere changes nothing.
  switch (ui_registry::DropShortcut(under, e)) {
    case ui_registry::ShortcutDrop::Keep:
      dragged.DragLocked = true;
      return;
    case ui_registry::ShortcutDrop::Clear:
      clearEntry();
      return;
    case ui_registry::ShortcutDrop::NotHere:
      return;
  }
}

// ---- shortcut pages -----------------------------------------------------------------------

namespace {

// Answers 0 for a page out of range and also when qm_GameSet is missing, so callers that stop on 0
// can use qm_GameSet afterwards without a test.
int CurrentShortcutPage() {
  if (!qm_GameSet) return 0;
  const int page = qm_GameSet->ShortcutPage;
  return page >= 1 && page <= Tqm_ControlForm::kMaxShortcutPage ? page : 0;
}

// Direction 1: the first page holding an entry; 2: the last; 1 when none.
int FindUsedShortcutPage(int direction) {
  // Without settings, or with another direction, the answer is page 1.
  if (!qm_GameSet || (direction != 1 && direction != 2)) return 1;
  const auto used = [](int p) {
    // One entry with an ItemId other than 0 is enough to make a page count as used.
    for (const ShortcutEntry& e : qm_GameSet->ShortcutPages[static_cast<size_t>(p - 1)])
      if (e.ItemId != 0) return true;
    return false;
  };
  if (direction == 1) {
    for (int p = 1; p <= Tqm_ControlForm::kMaxShortcutPage; ++p)
      if (used(p)) return p;
  } else {
    for (int p = Tqm_ControlForm::kMaxShortcutPage; p >= 1; --p)
      if (used(p)) return p;
  }
  return 1;
}

// Expects qm_GameSet to exist and the old page to be saved already, since loading overwrites the
// role's shortcuts. The page number is stored before the load because LoadShortcutPage reads it
// from there.
void EndPageChange(Tqm_ControlForm& panel, int page) {
  qm_GameSet->ShortcutPage = static_cast<uint16_t>(page);
  panel.LoadShortcutPage();
  if (qm_Cursor) qm_Cursor->ShortcutSlot = -1;  // the pick result: none
}

}  // namespace

void Tqm_ControlForm::SaveShortcutPage() {
  const int page = CurrentShortcutPage();
  if (!page || !qm_Role1) return;
  // Copies the role's whole set of shortcuts over the current page, replacing what was stored
  // there.
  qm_GameSet->ShortcutPages[static_cast<size_t>(page - 1)] = qm_Role1->Shortcuts;
}

void Tqm_ControlForm::LoadShortcutPage() {
  const int page = CurrentShortcutPage();
  if (!page || !qm_Role1) return;
  // Replaces the role's shortcuts as a whole; changes not yet saved to a page are lost.
  qm_Role1->Shortcuts = qm_GameSet->ShortcutPages[static_cast<size_t>(page - 1)];
}

void Tqm_ControlForm::NextShortcutPage() {
  if (!qm_GameSet) return;
  SaveShortcutPage();
  const int page = qm_GameSet->ShortcutPage;
  // Wraps from the last page to 1. A number out of range also leads to page 1.
  EndPageChange(*this, page >= 1 && page < kMaxShortcutPage ? page + 1 : 1);
}

void Tqm_ControlForm::PrevShortcutPage() {
  if (!qm_GameSet) return;
  SaveShortcutPage();
  const int page = qm_GameSet->ShortcutPage;
  // Page 1 and any number out of range lead to the last page.
  EndPageChange(*this, page > 1 && page <= kMaxShortcutPage ? page - 1 : kMaxShortcutPage);
}

void Tqm_ControlForm::FirstShortcutPage() {
  if (!qm_GameSet) return;
  SaveShortcutPage();
  // From another page this goes to page 1. From page 1 it jumps to the first page that holds an
  // entry: if that is page 3, a second press lands there. The save above comes first so that the
  // search sees the current page's latest entries.
  EndPageChange(*this, qm_GameSet->ShortcutPage == 1 ? FindUsedShortcutPage(1) : 1);
}

void Tqm_ControlForm::LastShortcutPage() {
  if (!qm_GameSet) return;
  SaveShortcutPage();
  // The counterpart at the other end: first the last page, then from there the highest page that
  // holds an entry, or page 1 when none does.
  EndPageChange(*this, qm_GameSet->ShortcutPage == kMaxShortcutPage ? FindUsedShortcutPage(2) : kMaxShortcutPage);
}

// ---- channels and whisper targets --------------------------------------------------------

int32_t Tqm_ControlForm::Channel() const { return ChannelButton.Value; }

void Tqm_ControlForm::SelectChannel(int32_t channel) {
  // A channel outside 0 to 8 is ignored and the current one stays, whereas SetChannel turns such a
  // number into 0.
  if (channel < 0 || channel > 8) return;
  ChannelButton.SetChoice(channel);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(ChatEdit);
  // Only the whisper channel away from the alternate server goes on to empty the talker form's
  // input.
  if (channel != 1 || (Commute && Commute->AlternateServer)) return;
  if (qm_SelectTalkerForm) qm_SelectTalkerForm->ClearInput();
}

void Tqm_ControlForm::SetChannel(int32_t channel) {
  // Numbers from 7 upwards fall back to 0 as well, so channels 7 and 8 can be chosen through
  // SelectChannel but not here.
  if (channel >= 7 || channel < 0) channel = 0;
  ChannelButton.SetChoice(channel);
  if (qm_MenuHandler) qm_MenuHandler->SetActive(ChatEdit);
}

void Tqm_ControlForm::WhisperTo(int32_t playerId) {
  const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Items(qm_PlayerManager->IndexOfId(playerId)) : nullptr;
  if (!player) return;
  // When the ship hook takes the player as its own target, the whisper target and the channel stay
  // unchanged.
  if (Hooks.ShipTakesWhisperTarget && Hooks.ShipTakesWhisperTarget(playerId)) return;
  WhisperTargetId = playerId;
  AddTalkLine("交谈对象设为 " + player->GetName(), 3, -1, true);
  const Tqm_Man* own = OwnMan();
  // Without an own character the map counts as 0, which lies outside 17334 to 17336, so on the
  // alternate server the person channel is chosen.
  const uint16_t map = own ? own->MapNo : 0;
  if (Commute && Commute->AlternateServer && (map < 17334 || map > 17336)) {
    SetChannel(3);
    // Must follow SetChannel, which writes the caption from Choices. When Jailed is set, Choices
    // holds the ordinary names and index 3 would show the sect channel.
    ChannelButton.SetCaption("点人密频");
  } else {
    SetChannel(1);
  }
}

void Tqm_ControlForm::WhisperToName(bool enabled, const std::string& name) {
  if (!enabled) return;
  // The name is looked up among the players on line; if it is not found, a note says so and the
  // target and channel stay as they were.
  const Tqm_Player* player = OnlinePlayer(name);
  if (!player) {
    AddNote(name + " 不在游戏中", 0);
    return;
  }
  if (Hooks.ShipTakesWhisperName && Hooks.ShipTakesWhisperName(name)) return;
  WhisperTargetId = player->Id;
  AddTalkLine("交谈对象设为 " + name, 2, -1, true);
  // Selects the whisper channel without the server and map test that WhisperTo makes.
  SetChannel(1);
}

bool Tqm_ControlForm::InSpecialScene() const {
  // Both conditions are needed: hunt kind 4 and a map from 3301 to 3307 other than 3306. Without
  // an own character the answer is false.
  if (HuntKind != 4) return false;
  const Tqm_Man* own = OwnMan();
  if (!own) return false;
  const uint16_t map = own->MapNo;
  return map >= 3301 && map <= 3307 && map != 3306;
}
