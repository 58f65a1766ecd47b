// The keyboard entries of the input router: the hot keys of the game, then
// the second widget set, the modal window, the mini game, the battle screen,
// the focused editor, the scene's editing modes and the chat line. The
// features' keys are steps of the router's Registry, run at their points.
#include <cstdio>

#include "base/qm_bytes.h"
#include "base/qm_exitreason.h"
#include "base/qm_gmaccounts.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/mib_memo.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_screenshot.h"
#include "graphics/widgets/qo_handle.h"
#include "platform/clock.h"
#include "platform/file_write.h"
#include "platform/paths.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/table.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_minigamehub.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "ui/assistant_view.h"
#include "ui/battle_view.h"
#include "ui/input/qm_inputrouter.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_serverwait.h"
#include "ui/qm_textinputform.h"
#include "ui/stage_view.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

using namespace platform;

namespace {

// The label of the alternate game server on screenshots.
constexpr const char* kAlternateServer = "DER_UZArizar";

bool IsTextWidget(const Tqm_GrBasic* w) {
  return dynamic_cast<const Tqm_Editor*>(w) || dynamic_cast<const TMib_Memo*>(w) ||
         dynamic_cast<const TDrel_Memo*>(w);
}

bool IsArrow(uint16_t key) { return key >= VK_LEFT && key <= VK_DOWN; }

// The close button of a window (or of one of its parts), shown and
// enabled: a button tagged 9 (the close buttons' tag), a closing button or a
// window's close box; null when it has none.
Tqm_Button* ModalCloseButton(Tqm_GrBasic& form) {
  for (int32_t i = 0; i < form.ChildCount; ++i) {
    Tqm_GrBasic* child = form.Child(i);
    if (!child || !child->Visible) continue;
    if (auto* button = dynamic_cast<Tqm_Button*>(child)) {
      if (button->Enabled &&
          (button->Tag == 9 || dynamic_cast<Tqm_DoCloseButton*>(button) || dynamic_cast<Tqm_CloseButton*>(button)))
        return button;
      continue;
    }
    if (Tqm_Button* inner = ModalCloseButton(*child)) return inner;
  }
  return nullptr;
}

// The own character's number (its id), or -1 without one.
int64_t OwnNumber() {
  return (ManManager && ManManager->OwnMan) ? ManManager->OwnMan->Id : -1;
}
bool OwnIn(GmSet set) { return OwnNumber() >= 0 && InGmSet(set, OwnNumber()); }
bool RoleIn(GmSet set) { return qm_Role1 && InGmSet(set, qm_Role1->FCharacterId); }

bool InBattle() { return BattleRunning(); }
int SceneKindOrNone() { return qm_SceneCtrl ? qm_SceneCtrl->SceneKind : -1; }
bool PanelShown() { return qm_ControlForm && qm_ControlForm->Visible; }
bool GameStage() { return StageViewHooks.InGame && StageViewHooks.InGame(); }
bool StagePresent() { return StageViewHooks.StagePresent && StageViewHooks.StagePresent(); }

std::string HostLabel() {
  if (Commute && Commute->AlternateServer) return kAlternateServer;
  return Commute ? Commute->GetServerAddress() : std::string();
}

// The names of the game-master command kinds 1..21, shown when Alt+Z repeats one.
const char* GmKindName(uint8_t kind) {
  static const char* const kNames[] = {
      "禁言",         "解言",     "跳到玩家身边", "断线",           "锁帐号",   "查玩家IP",
      "抓某人到身边", "帮玩家改名字", "查询玩家被锁状况", "关人",   "放人",     "要物品",
      "删组织",       "查玩家ID", "查玩家属性",   "查玩家被关状况", "观战",     "解锁",
      "地表透明",     "战斗插槽", "查询实战经验"};
  return (kind >= 1 && kind <= 21) ? kNames[kind - 1] : nullptr;
}

}  // namespace

// ---- the screenshot ------------------------------------------------------------

std::string Tqm_InputRouter::SaveScreenshotNow() {
  // The screen as last presented: the drawing control's back buffer (the
  // scene, the windows and the hint), or the scene surface without one.
  const uint16_t* pixels = nullptr;
  int32_t pitch = 0;
  if (DXDraw && DXDraw->Surface.Width() >= 800 && DXDraw->Surface.Height() >= 600) {
    pixels = DXDraw->Surface.Bits();
    pitch = DXDraw->Surface.Pitch();
  } else if (ScreenPic.Width >= 800 && ScreenPic.Height >= 600 && ScreenPic.Pixels) {
    pixels = ScreenPic.Row(0);
    pitch = ScreenPic.Pitch;
  }
  if (!pixels) return std::string();
  const LocalDateTime t = LocalNow();
  char when[40];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  const std::string host = HostLabel();
  // A game master's shots of the battles watched (view mode 6) go to a folder of their own.
  std::string folder;
  TBattleFigures battle;
  if (GmFlag && ReadBattleFigures(battle) && battle.ViewMode == 6 && OwnIn(GmSet::Screenshot)) {
    const std::string server =
        (Commute && Commute->AlternateServer) ? std::string(kAlternateServer) : ServerNameOfHost(host);
    folder = std::to_string(t.month) + "-" + std::to_string(t.day) + "-" + server + "-" +
             std::to_string(BattleViewHooks.ScreenNumber());
  }
  std::string failed;
  const std::string name = SaveScreenshot(pixels, pitch, ProgramFolder(), when, host, folder, &failed);
  if (name.empty()) {
    // A picture that could not be written (a full disk, a folder that
    // cannot be written) is told; no companion file stands for it.
    if (!failed.empty()) {
      AddNote("截图无法保存：" + WriteFailureWords(platform::LastWriteErrno()), 0);
      ReportWriteFailure("the screenshot " + failed + " could not be written: " + platform::LastWriteError());
    }
    return name;
  }
  // What follows a shot (the camera's companion file beside the picture;
  // its failure leaves the picture saved).
  Registry.Screenshots.Each(name, static_cast<uint8_t>(InBattle() ? 2 : 1), ToDateTime(t));
  return name;
}

// ---- the game-master repeat (Alt+Z) ----------------------------------------------

void Tqm_InputRouter::RepeatGmCommand(Tqm_MenuHandler& h) {
  const char* name = GmKindName(h.GmKind);
  if (!name) return;
  // Kinds 12 and 13 belong to the item accounts alone.
  if ((h.GmKind == 12 || h.GmKind == 13) && !OwnIn(GmSet::Item)) return;
  AddNote(std::string("使用了GM 特异功能 ") + name, 2);
  switch (h.GmKind) {
    case 10:
      if (qm_MsgSender) SendGmItemCommand(*qm_MsgSender, h.GmTarget, 10, static_cast<uint16_t>(h.GmValue));
      return;
    case 17:
      if (qm_SceneCtrl) {
        int64_t target = h.GmTarget;
        qm_SceneCtrl->PrepareBattle(target, 1, 0, 1, 2, 6);
        const TFightRequest& r = qm_SceneCtrl->FightRequest;
        if (qm_MsgSender)
          SendFightRequest(*qm_MsgSender, target, r.RequestKind, r.OptionB, r.OptionA, r.FieldKind, r.OptionC,
                           r.OptionD, r.FieldId, r.RandomValue, 0, 0);
      }
      return;
    case 19:
      if (OwnIn(GmSet::Repeat)) GmGroundSwitch ^= 1;
      if (OwnIn(GmSet::Scene)) {
        if (SceneHandle) SceneHandle->ListSorted = !SceneHandle->ListSorted;
        HideNpc41 ^= 1;
        if (NPCManager) NPCManager->UpdateVisibility();
      }
      return;
    default:
      if (qm_MsgSender)
        SendGmRepeat(*qm_MsgSender, h.GmKind, static_cast<uint32_t>(h.GmTarget), static_cast<uint16_t>(h.GmValue),
                     static_cast<uint8_t>(h.GmByte), h.GmText);
      return;
  }
}

// ---- the hot keys ------------------------------------------------------------------

// The router's own hot keys, each a step of Registry.HotKeys at its place;
// a step answers true when the key stops there.
void Tqm_InputRouter::AddOwnHotKeys() {
  using R = Tqm_InputRegistry;
  TInputSteps<R::HotKey>& keys = Registry.HotKeys;
  keys.Add(R::kHotKeyAssistant, [](Tqm_MenuHandler&, uint16_t& key, TShiftState shift) {
    return AssistantViewHooks.HotKey && AssistantViewHooks.HotKey(key, shift);
  });
  keys.Add(R::kHotKeyEscape, [this](Tqm_MenuHandler& h, uint16_t& key, TShiftState shift) {
    if (key != VK_ESCAPE) return false;
    // A running mini game that plays with Esc hears it instead.
    if (!h.Modal && qm_SceneCtrl && MiniGameHub && MiniGameHub->TakesKey(*qm_SceneCtrl, key)) return false;
    // A wait on the server without a window (the role-name check, the own
    // teleport) is given up.
    if (qm_ServerWait.GiveUp()) return true;
    // The shared input dialog hands Esc in its editor to the editor, which
    // empties it: the question stays until OK or Cancel.
    if (h.Modal && TextInputForm && h.ModalRoot == TextInputForm && IsTextWidget(h.Active) &&
        TextInputForm->Contains(h.Active)) {
      h.Active->KeyDown(key, shift);
      return true;
    }
    // Another modal box that asks for a text and holds the focus answers Esc
    // with its cancel.
    if (h.Modal && h.ModalRoot && IsTextWidget(h.Active) && h.ModalRoot->Contains(h.Active)) {
      for (const Tqm_MenuHandler::ModalDialog& d : h.ModalDialogs) {
        if (d.Form != h.ModalRoot || !d.Cancel) continue;
        if (d.HideOnReplace) h.AddHideForm(h.ModalRoot);
        // The cancel may change the list; a copy runs.
        const std::function<void()> cancel = d.Cancel;
        cancel();
        return true;
      }
    }
    // A yes/no question whose button holds the focus answers Esc with its
    // Cancel button.
    if (auto* dialog = dynamic_cast<Tqm_DialogForm*>(h.ModalRoot);
        h.Modal && dialog && dialog->Contains(h.Active) && dialog->AnswerKey(key))
      return true;
    // Any other modal window answers Esc as a press on its close button.
    if (h.Modal && h.ModalRoot) {
      if (Tqm_Button* close = ModalCloseButton(*h.ModalRoot)) {
        const Tqm_GrBasic* root = h.ModalRoot;
        const bool listed = h.ZOrder.IndexOf(root) >= 0;
        close->MouseDown(TShiftState{}, 0, 0);
        // A press that took its window out of the manager (and may have
        // freed it with the button) leaves nothing to release.
        if (!listed || h.ZOrder.IndexOf(root) >= 0) close->MouseUp(TShiftState{}, 0, 0);
        return true;
      }
      if (Registry.ModalEscapes.First(h.ModalRoot)) return true;
    }
    Tqm_ControlForm* panel = qm_ControlForm;
    if (!GameStage() || !panel) return true;
    // No window is modal: the side buttons and the control panel fold or
    // unfold, whatever plain windows are shown (they close with their own
    // close boxes).
    panel->ToggleSideButtons();
    panel->ToggleCollapsed();
    panel->ToggleShortcutBar();
    if (panel->LogMode == 1) panel->LogMode = 2;
    panel->ApplyLogMode();
    Registry.EscapeSteps.Each();
    return true;
  });
  keys.Add(R::kHotKeyAltF4, [](Tqm_MenuHandler&, uint16_t& key, TShiftState shift) {
    if ((shift & ssAlt) && key == VK_F4 && StageViewHooks.RequestQuit) StageViewHooks.RequestQuit();
    return false;
  });
  keys.Add(R::kHotKeyAltSpace, [](Tqm_MenuHandler&, uint16_t& key, TShiftState shift) {
    if (!(shift & ssAlt) || key != VK_SPACE) return false;
    if (qm_NoteForm) qm_NoteForm->StepDisplayMode();
    return true;
  });
  keys.Add(R::kHotKeyScreenshot, [this](Tqm_MenuHandler&, uint16_t& key, TShiftState shift) {
    if (!(shift & ssAlt) || key != 'P' || !qm_SceneCtrl) return false;
    SaveScreenshotNow();
    return true;
  });
  keys.Add(R::kHotKeyLeap, [](Tqm_MenuHandler& h, uint16_t& key, TShiftState shift) {
    if (!(shift & ssAlt) || key != 'J') return false;
    if (SceneKindOrNone() != 0 || InBattle()) return true;
    const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
    const bool onFoot = own && !own->Horse && !own->Riding && !own->AboardShip && qm_Role1 && !qm_Role1->FShipId;
    if (!onFoot || qm_Role1->SpecialState != 0 || qm_Role1->FCarriageId != 0 || h.Modal || (qm_Cursor && qm_Cursor->PickMode)) return true;
    if (qm_Role1->Equip[2].ItemId == 45307 || qm_Role1->Equip[8].ItemId == 26099 || qm_Role1->FForce >= 5) {
      ManManager->LeapFlag = 1;
      if (h.ChatLine) h.SetActive(h.ChatLine);
    } else {
      AddNote("内力不足", 0);
    }
    return true;
  });
  keys.Add(R::kHotKeyGmJump, [](Tqm_MenuHandler&, uint16_t& key, TShiftState shift) {
    if (!(shift & ssAlt) || key != 'T' || !GmFlag || !qm_SceneCtrl) return false;
    const int32_t jumpTarget = AssistantViewHooks.GmJumpTarget ? AssistantViewHooks.GmJumpTarget() : 0;
    if (jumpTarget != 0 && qm_MsgSender) SendGmCommand(*qm_MsgSender, jumpTarget, 3);
    return true;
  });
  keys.Add(R::kHotKeyGmRepeat, [this](Tqm_MenuHandler& h, uint16_t& key, TShiftState shift) {
    if ((shift & ssAlt) && key == 'Z' && GmFlag && OwnIn(GmSet::Repeat)) RepeatGmCommand(h);  // and the key goes on
    return false;
  });
  keys.Add(R::kHotKeyControl, [](Tqm_MenuHandler&, uint16_t& key, TShiftState) {
    if (key != VK_CONTROL || !qm_Cursor || qm_Cursor->CurrentCursor != 10) return false;
    qm_Cursor->ChangeCursor(2);
    return true;
  });
  keys.Add(R::kHotKeyBattleFunction, [](Tqm_MenuHandler&, uint16_t& key, TShiftState shift) {
    if (key < VK_F1 || key > VK_F12 || !InBattle()) return false;
    if (shift & ssAlt) {
      BattleViewHooks.SelectSchoolSkill(key);
      return true;
    }
    if (shift & ssCtrl) {
      BattleViewHooks.HotkeyAssign(key);
      return true;
    }
    return false;
  });
  // While a panel shows in the control panel's place (the sailing panel)
  // its six commands take F1..F6; F7 and F8 stay with the command buttons.
  keys.Add(R::kHotKeyTagBar, [this](Tqm_MenuHandler& h, uint16_t& key, TShiftState) {
    if (key < VK_F1 || key > VK_F8) return false;
    if (key <= VK_F6 && Registry.KeyPanels.First()) return false;
    Tqm_ControlForm* panel = qm_ControlForm;
    if (!panel) return true;
    Tqm_TagButton& button = panel->TagButtons[key - VK_F1];
    const bool always = button.CommandId == 1010 || button.CommandId == 2024;
    const bool free = !(qm_Cursor && (qm_Cursor->PickMode || qm_Cursor->CustomActive || qm_Cursor->CurrentCursor == 22)) &&
                      !h.Modal && panel->Visible;
    if (always || free) button.MouseDown(0, 0, 0);
    return true;
  });
  keys.Add(R::kHotKeyF9, [](Tqm_MenuHandler& h, uint16_t& key, TShiftState) {
    if (key != VK_F9 || !GmFlag) return false;
    if (OwnIn(GmSet::Window)) {
      if (AssistantViewHooks.MakeGmWindow) AssistantViewHooks.MakeGmWindow(h);
      if (StageViewHooks.ClearGmMonitor) StageViewHooks.ClearGmMonitor();
      if (AssistantViewHooks.ShowGmList) AssistantViewHooks.ShowGmList();
      return true;
    }
    if (OwnIn(GmSet::Overlay) && StageViewHooks.SwitchGmOverlay) StageViewHooks.SwitchGmOverlay();
    return false;
  });
  keys.Add(R::kHotKeyF10, [](Tqm_MenuHandler&, uint16_t& key, TShiftState) {
    if (key != VK_F10) return false;
    if (GmFlag && qm_SceneCtrl && RoleIn(GmSet::Prompt))
      AskTextPlain("场景号码-X-Y", [](bool ok, const std::string& text) {
        if (ok && qm_SceneCtrl) qm_SceneCtrl->GmJumpAnswer(text);
      });
    return true;
  });
  keys.Add(R::kHotKeyF11, [](Tqm_MenuHandler&, uint16_t& key, TShiftState) {
    if (key != VK_F11) return false;
    if (GmFlag && qm_SceneCtrl && RoleIn(GmSet::Prompt))
      AskTextPlain("EvtNO:", [](bool ok, const std::string& text) {
        if (ok && Mib_Event) Mib_Event->RunEventByNumber(text);
      });
    return !InBattle();
  });
  keys.Add(R::kHotKeyF12, [](Tqm_MenuHandler&, uint16_t& key, TShiftState) {
    if (key != VK_F12) return false;
    if (!GameStage()) return true;
    if (GmFlag && StageViewHooks.RereadTesterSettings) StageViewHooks.RereadTesterSettings();
    if (AssistantViewHooks.Show) AssistantViewHooks.Show();
    return true;
  });
  keys.Add(R::kHotKeyShortcuts, [](Tqm_MenuHandler& h, uint16_t& key, TShiftState shift) {
    if (!(shift & ssAlt) || key < '1' || key > '8') return false;
    if (GameStage() && PanelShown()) qm_ControlForm->ShortcutImages[key - '1'].RightMouseDown(0, h.MouseX, h.MouseY);
    return true;
  });
  // The side-button keys are off while a window says so (the practice window).
  keys.Add(R::kHotKeySideButtons, [this](Tqm_MenuHandler& h, uint16_t& key, TShiftState shift) {
    Tqm_ControlForm* panel = qm_ControlForm;
    if (!(shift & ssCtrl) || key < '1' || key > '5' || InBattle() || Registry.SideKeysOff.First() || h.Modal ||
        !panel)
      return false;
    panel->SysButtons[key - '1'].MouseDown(0, h.MouseX, h.MouseY);
    return true;
  });
  keys.Add(R::kHotKeyHeadquarters, [](Tqm_MenuHandler&, uint16_t& key, TShiftState) {
    if ((key == VK_END || key == VK_HOME) && GmFlag && OwnIn(GmSet::Hq) && !InBattle()) {  // both go on
      if (key == VK_END)
        AskTextPlain("总坛场景-秒数", [](bool ok, const std::string& text) {
          if (ok && qm_SceneCtrl) qm_SceneCtrl->GmHqSceneAnswer(text);
        });
      else if (qm_MsgSender)
        SendHqBattleTest(*qm_MsgSender);
    }
    return false;
  });
}

bool Tqm_InputRouter::HotKeyDown(Tqm_MenuHandler& h, uint16_t& key, TShiftState shift) {
  return Registry.HotKeys.First(h, key, shift);
}

// ---- key down --------------------------------------------------------------------

void Tqm_InputRouter::KeyDown(Tqm_MenuHandler& h, uint16_t& key, TShiftState shift) {
  if (!StageViewHooks.StagePresent || !StageViewHooks.StagePresent()) return;
  if (StageViewHooks.InputBlocked && StageViewHooks.InputBlocked()) return;
  if (StageViewHooks.PassNewsPage()) return;
  if (HotKeyDown(h, key, shift)) return;
  const bool ctrl = shift & ssCtrl;
  Tqm_ControlForm* panel = qm_ControlForm;
  const int mode = SceneKindOrNone();

  // The second widget set hears every key that gets this far, then the
  // scene kinds' own keys (the martial demo's scrolling).
  QoHandle.KeyDown(key);
  Registry.SceneKeys.Each(mode, key);

  if (h.Modal) {
    if (!qm_Cursor || !qm_Cursor->CustomActive || qm_Cursor->CursorMode == 3) {
      if (h.Active && h.ModalRoot && h.ModalRoot->Contains(h.Active)) h.Active->KeyDown(key, shift);
    } else if (h.ChatLine) {
      if (h.Active != h.ChatLine) h.SetActive(h.ChatLine);
      h.ChatLine->KeyDown(key, shift);
    }
    return;
  }
  if (mode == 3) {
    qm_SceneCtrl->MiniGameKeyDown(key, shift);
    if (key == VK_DELETE && qm_NoteForm) {
      qm_NoteForm->Clear();
      AddNote("荧幕对话清除", 0);
    }
    return;
  }
  if (mode == 2 && InBattle()) BattleViewHooks.KeyDown(key, ((shift & ssShift) && key == 'A') ? 1 : 0);
  if (key == VK_CONTROL && qm_SceneCtrl && panel) panel->CtrlHeld = 1;
  // A panel in the control panel's place (the sailing panel) hears the key;
  // focused, it keeps it.
  const bool kept = Registry.KeyPanels.Visit([&](const std::function<Tqm_GrBasic*()>& shown) {
    Tqm_GrBasic* keyPanel = shown();
    if (!keyPanel) return false;
    keyPanel->KeyDown(key, shift);
    return h.Active == keyPanel;
  });
  if (kept) return;
  if (h.Active && IsTextWidget(h.Active)) {
    h.Active->KeyDown(key, shift);
    return;
  }
  if (ctrl && (key == VK_PRIOR || key == VK_NEXT || IsArrow(key))) {
    if (!PanelShown()) return;
    switch (key) {
      case VK_PRIOR: panel->FirstShortcutPage(); break;
      case VK_NEXT: panel->LastShortcutPage(); break;
      case VK_LEFT: panel->PrevShortcutPage(); break;
      case VK_RIGHT: panel->NextShortcutPage(); break;
      case VK_UP: panel->PrevTagPage(); break;
      case VK_DOWN: panel->NextTagPage(); break;
      default: break;
    }
    return;
  }
  // The scene kinds that take the arrows for themselves (the ship builder).
  if (IsArrow(key) && Registry.ArrowKeysFirst.First(mode, key)) return;
  if (IsArrow(key)) {
    // Every special state (1..12) lies in the range 1..499 that keeps the arrows;
    // so does a cart (ids below 500; a ferry's are 500 and above), whose
    // inside view stands still.
    if (qm_Role1 && qm_Role1->SpecialState != 0) return;
    if (qm_Role1 && qm_Role1->FCarriageId != 0 && qm_Role1->FCarriageId < 500) return;
    if (qm_MapCtrl) {
      const bool scroll = qm_GameSet && qm_GameSet->MarginScrolling();
      static constexpr int32_t kScroll[4] = {4, 3, 2, 1};  // left, up, right, down
      qm_MapCtrl->ScrollDir = scroll ? kScroll[key - VK_LEFT] : 0;
    }
    // The scene kinds' editors move their selection.
    Registry.ArrowKeys.Each(mode, key);
    return;
  }
  if (key == VK_DELETE && qm_NoteForm) {
    qm_NoteForm->Clear();
    AddNote("荧幕对话清除", 0);
    return;
  }
  // Any other key with nothing focused moves the focus to the chat line; the
  // character message that follows types into it.
  if (PanelShown() && h.ChatLine && !IsTextWidget(h.Active) && !ctrl && !panel->CtrlHeld && mode != 5)
    h.SetActive(h.ChatLine);
}

// ---- key up and characters ---------------------------------------------------------

void Tqm_InputRouter::KeyUp(Tqm_MenuHandler& h, uint16_t& key, TShiftState shift) {
  if (!StagePresent()) return;
  if (key == VK_CONTROL) {
    if (qm_SceneCtrl && qm_ControlForm) qm_ControlForm->CtrlHeld = 0;
    if (qm_Cursor && qm_Cursor->CurrentCursor == 2) qm_Cursor->ChangeCursor(10);
  }
  if (IsArrow(key) && qm_MapCtrl) qm_MapCtrl->ScrollDir = 0;
  if (h.Modal) {
    if (h.Active && h.ModalRoot && h.ModalRoot->Contains(h.Active)) h.Active->KeyUp(key, shift);
    return;
  }
  if (h.Active) h.Active->KeyUp(key, shift);
  const int mode = SceneKindOrNone();
  if (mode == 2 && InBattle()) {
    BattleViewHooks.KeyUp(key);
    return;
  }
  if (mode == 3) qm_SceneCtrl->MiniGameKeyUp(key, shift);
}

void Tqm_InputRouter::KeyPress(Tqm_MenuHandler& h, uint16_t ch) {
  if (!StagePresent()) return;
  if (auto* editor = dynamic_cast<Tqm_Editor*>(h.Active)) {
    editor->KeyPress(ch);
  } else if (auto* memo = dynamic_cast<TMib_Memo*>(h.Active)) {
    memo->KeyPress(static_cast<uint8_t>(ch));
  } else if (auto* rows = dynamic_cast<TDrel_Memo*>(h.Active)) {
    rows->KeyPress(static_cast<uint8_t>(ch));
  } else if (SceneKindOrNone() == 2 && InBattle()) {
    BattleViewHooks.KeyPress();
  }
}
