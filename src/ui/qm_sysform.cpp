/*
 * Builds the system menu and carries out its ten entries. The constructor pairs a picture table
 * with a handler table by entry number, and a press runs the handler and then AfterCommand. The
 * handlers work on other windows, on qm_GameSet or through Hooks; these may be unset and are
 * tested at the moment of use, so an entry then does less or nothing.
 */
#include "ui/qm_sysform.h"

#include <string>

#include "base/qm_filelog.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_gameset.h"
#include "ui/battle_view.h"
#include "ui/qm_channelform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_newinfoform.h"
#include "ui/qm_noteform.h"
#include "ui/registries.h"

Tqm_SysForm* qm_SysForm = nullptr;

namespace {

struct SysEntryLook {
  const char* simplified;
  const char* other;
};

// Rows stand in entry order, the same order as the handlers in the constructor: row 1 is the
// picture of the password change. Moving a row here moves the picture but not the action.
constexpr SysEntryLook kSysEntryLooks[Tqm_SysForm::kEntries] = {
    {"add031s", "sys002"}, {"add037s", "sys008"}, {"add033s", "sys004"}, {"add039s", "sys010"},
    {"add035s", "sys006"}, {"add036s", "sys007"}, {"add032s", "sys003"}, {"add040s", "sys011"},
    {"add034s", "sys005"}, {"add038s", "sys009"},
};

}  // namespace

Tqm_SysForm::Tqm_SysForm() {
  Enabled = true;
  SetBounds(150, 30, 523, 458);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("sys001");
  // Read once, so the pictures keep the mode that held when the menu was built.
  const bool simplified = IsSimplifiedMode(false);
  const std::function<void()> handlers[kEntries] = {
      [this] { ShowOnlineTime(); },  [this] { OpenPasswordChange(); }, [this] { OpenNews(); },
      [this] { ToggleMusic(); },     [this] { OpenChannels(); },       [this] { ToggleSoundEffects(); },
      [this] { ClearMessageLog(); }, [this] { OpenOptions(); },        [this] { ToggleScreenDialogue(); },
      [this] { AskLeaveGame(); },
  };
  for (int i = 0; i < kEntries; ++i) {
    auto* entry = new Tqm_DoCloseButton(this);
    entry->Tag = i;
    // Even entries go left, odd ones right, and each pair lies 57 pixels lower: entry 5 is in row
    // 2, at x 282 and y 103 + 114 = 217.
    entry->SetBounds(i % 2 == 0 ? 100 : 282, 103 + 57 * (i / 2), 140, 30);
    entry->Picture = canvas.FindPicture(simplified ? kSysEntryLooks[i].simplified : kSysEntryLooks[i].other);
    // The handler is captured by copy because the array is a local that ends with the constructor.
    entry->OnMouseDown = [this, run = handlers[i]] {
      run();
      AfterCommand();
    };
    entry->SetVisible(true);
    Entries[static_cast<size_t>(i)] = entry;
  }
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { AfterCommand(); };
  CloseButton->SetVisible(true);
  Visible = false;
}

Tqm_SysForm::~Tqm_SysForm() {
  // Cleared only when it names this window, so destroying another instance leaves the current one
  // reachable.
  if (qm_SysForm == this) qm_SysForm = nullptr;
}

void Tqm_SysForm::Paint() {
  if (Picture >= 0) WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void Tqm_SysForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, Rect());
  DrawChildren(handler);
}

void Tqm_SysForm::Open() {
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
  SetVisible(true);
}

std::string Tqm_SysForm::OnlineTimeText(uint32_t counter) {
  // Widened before multiplying, since 75 times a counter above 57266230 no longer fits 32 bits. A
  // counter of 100 gives 7500 seconds, shown as 2 hours and 5 minutes; left-over seconds are
  // dropped.
  const uint64_t seconds = static_cast<uint64_t>(counter) * 75;
  return "累计上线时间：" + std::to_string(seconds / 3600) + "小时" + std::to_string((seconds % 3600) / 60) + "分";
}

void Tqm_SysForm::ShowOnlineTime() { ShowMessage(OnlineTimeText(Hooks.OnlineUnits ? Hooks.OnlineUnits() : 0)); }

void Tqm_SysForm::OpenPasswordChange() { ui_registry::OpenWindow(ui_registry::FeatureWindow::PasswordChange); }

void Tqm_SysForm::OpenNews() { OpenNewInfoForm(); }

void Tqm_SysForm::ToggleMusic() {
  if (!qm_GameSet) return;
  qm_GameSet->SetMusic(qm_GameSet->MusicOn ? 0 : 1);
  // The flag is read again after the call, so the note tells the state that resulted.
  AddNote(qm_GameSet->MusicOn ? "音乐打开" : "音乐关闭", 0);
}

void Tqm_SysForm::OpenChannels() {
  // Made on first use and kept in the global; later presses reopen the same window.
  if (!qm_ChannelForm) {
    qm_ChannelForm = new Tqm_ChannelForm();
    if (qm_MenuHandler) qm_MenuHandler->AddForm(qm_ChannelForm);
  }
  qm_ChannelForm->Open();
}

void Tqm_SysForm::ToggleSoundEffects() {
  if (!qm_GameSet) return;
  qm_GameSet->SetEffects(qm_GameSet->EffectsOn ? 0 : 1);
  AddNote(qm_GameSet->EffectsOn ? "音效打开" : "音效关闭", 0);
}

void Tqm_SysForm::ClearMessageLog() {
  if (qm_NoteForm) qm_NoteForm->Clear();
  // Added after the clearing, which would otherwise be able to take this note away too.
  AddNote("荧幕对话清除", 0);
}

void Tqm_SysForm::OpenOptions() {
  if (Hooks.OpenOptions) Hooks.OpenOptions();
  else LogWarning("the client options window is not available in this client yet");
}

void Tqm_SysForm::ToggleScreenDialogue() {
  if (!qm_GameSet) return;
  qm_GameSet->SpeechBubbles = qm_GameSet->SpeechBubbles ? 0 : 1;
  // One value drives the speech bubbles and both parts of the message log, which brings them back
  // in step even if they differed before.
  const uint8_t on = qm_GameSet->SpeechBubbles;
  AddNote(on ? "荧幕对话打开" : "荧幕对话关闭", 0);
  if (qm_NoteForm) {
    qm_NoteForm->PanelShown = on;
    qm_NoteForm->LinesShown = on;
  }
}

void Tqm_SysForm::AskLeaveGame() {
  AskOkCancel(0, "确定要离开游戏？", [this](uint8_t answer, int32_t) { LeaveGameAnswer(answer); });
}

void Tqm_SysForm::LeaveGameAnswer(uint8_t answer) {
  // Every answer other than 1 keeps the game running.
  if (answer != 1) return;
  if (Hooks.LeaveGame) Hooks.LeaveGame();
}

void Tqm_SysForm::AfterCommand() {
  if (BattleRunning() && Hooks.ClearBattleMarks) Hooks.ClearBattleMarks();
}
