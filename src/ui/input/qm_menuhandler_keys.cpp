// The keyboard entries of the window manager: the hot keys of the game, then
// the second widget set, the modal window, the mini game, the battle screen,
// the focused editor, the scene's editing modes and the chat line.
#include <cstdio>

#include "base/qm_gmaccounts.h"
#include "assistant/tform3.h"
#include "assistant/wex_gmform.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "features/building/mib_kdraw.h"
#include "features/building/zor_kdraw.h"
#include "features/competitions/zor_showmap.h"
#include "features/competitions/zor_warkind19form.h"
#include "features/map/mib_mapform.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/xut_seazoneedit.h"
#include "features/skills/drel_drillwugon.h"
#include "features/skills/zor_kfdemo.h"
#include "features/services/zor_phcamera.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/drel_memo.h"
#include "graphics/widgets/mib_memo.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_screenshot.h"
#include "graphics/widgets/qo_handle.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/table.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "scene/wex_scenehandle.h"
#include "base/qm_bytes.h"
#include "protocol/qm_comm.h"
#include "shell/qm_game.h"
#include "shell/qm_launcher.h"
#include "shell/qm_stagectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

using namespace platform;

namespace {

// The label of the alternate game server on screenshots.
constexpr const char* kAlternateServer = "DER_UZArizar";

// A null widget gives false here, since dynamic_cast of a null pointer yields null. KeyDown relies
// on that when it tests Active with nothing focused.
bool IsTextWidget(const Tqm_GrBasic* w) {
  return dynamic_cast<const Tqm_Editor*>(w) || dynamic_cast<const TMib_Memo*>(w) ||
         dynamic_cast<const TDrel_Memo*>(w);
}

// The range test works because the four virtual key codes are consecutive: left, up, right, down.
// The direction tables in KeyDown are indexed by key - VK_LEFT in that same order.
bool IsArrow(uint16_t key) { return key >= VK_LEFT && key <= VK_DOWN; }

// The own character's number (its id), or -1 without one.
int64_t OwnNumber() {
  return (ManManager && ManManager->OwnMan) ? ManManager->OwnMan->Id : -1;
}
// The -1 of a missing character is ruled out before the set is asked. RoleIn below tests the id
// held by qm_Role1 instead, so the two need different objects to exist.
bool OwnIn(GmSet set) { return OwnNumber() >= 0 && InGmSet(set, OwnNumber()); }
bool RoleIn(GmSet set) { return qm_Role1 && InGmSet(set, qm_Role1->FCharacterId); }

// This asks whether a fight object exists, whatever the scene kind; callers that need the battle
// screen also test for mode 2.
bool InBattle() { return QoFight != nullptr; }
// With no scene controller the result is -1, which matches no mode. A caller that has found mode 3
// may therefore use qm_SceneCtrl without a null test.
int SceneMode() { return qm_SceneCtrl ? qm_SceneCtrl->SceneKind : -1; }
bool PanelShown() { return qm_ControlForm && qm_ControlForm->Visible; }
bool GameStage() { return qm_StageCtrl && qm_StageCtrl->CurrentStage == Tqm_StageCtrl::kStageGame; }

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
  // Kinds count from 1 and the table from 0, so kind 17 reads kNames[16]. Kind 0 and anything
  // above 21 give null, which RepeatGmCommand takes as nothing to repeat. A new kind needs both a
  // name in the table and a higher limit here.
  return (kind >= 1 && kind <= 21) ? kNames[kind - 1] : nullptr;
}

}  // namespace

// ---- the screenshot ------------------------------------------------------------

std::string Tqm_MenuHandler::SaveScreenshotNow() {
  // The screen as last presented: the drawing control's back buffer (the
  // scene, the windows and the hint), or the scene surface without one.
  const uint16_t* pixels = nullptr;
  int32_t pitch = 0;
  // SaveScreenshot is handed pixels and a pitch but no size, so either source must be at least 800
  // by 600 before its pointer is taken.
  if (DXDraw && DXDraw->Surface.Width() >= 800 && DXDraw->Surface.Height() >= 600) {
    pixels = DXDraw->Surface.Bits();
    pitch = DXDraw->Surface.Pitch();
  } else if (ScreenPic.Width >= 800 && ScreenPic.Height >= 600 && ScreenPic.Pixels) {
    pixels = ScreenPic.Row(0);
    pitch = ScreenPic.Pitch;
  }
  // With neither source large enough nothing is written, and the caller gets an empty name.
  if (!pixels) return std::string();
  // The clock is read once, so the time label, the folder name and the companion's time all
  // describe the same moment.
  const LocalDateTime t = LocalNow();
  char when[40];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  const std::string host = HostLabel();
  // A game master's shots of the battles watched (view mode 6) go to a folder of their own.
  std::string folder;
  if (GmFlag && QoFight && QoFight->ViewMode == 6 && OwnIn(GmSet::Screenshot)) {
    const std::string server =
        (Commute && Commute->AlternateServer) ? std::string(kAlternateServer) : ServerNameOfHost(host);
    // Month and day are not padded: 7 March with battle number 12 gives "3-7-", the server's name,
    // then "-12". Without qm_Qo the number is 0. For other shots the folder string stays empty.
    folder = std::to_string(t.month) + "-" + std::to_string(t.day) + "-" + server + "-" +
             std::to_string(qm_Qo ? qm_Qo->BattleNumber : 0);
  }
  const std::string name = SaveScreenshot(pixels, pitch, ProgramFolder(), when, host, folder);
  // The companion beside the picture; its failure leaves the picture saved.
  WriteSnapshotCompanion(name, QoFight ? 2 : 1, ToDateTime(t));
  return name;
}

// ---- the game-master repeat (Alt+Z) ----------------------------------------------

void Tqm_MenuHandler::RepeatGmCommand() {
  // The command's parts (GmKind, GmTarget, GmValue, GmByte, GmText) are members that outlive a
  // call, so the repeat needs no input of its own.
  const char* name = GmKindName(GmKind);
  if (!name) return;
  // Kinds 12 and 13 belong to the item accounts alone.
  if ((GmKind == 12 || GmKind == 13) && !OwnIn(GmSet::Item)) return;
  // The note is written before the switch, so it appears even if no message sender exists and
  // nothing goes out.
  AddNote(std::string("使用了GM 特异功能 ") + name, 2);
  switch (GmKind) {
    case 10:
      if (qm_MsgSender) SendGmItemCommand(*qm_MsgSender, GmTarget, 10, static_cast<uint16_t>(GmValue));
      return;
    case 17:
      if (qm_SceneCtrl) {
        // PrepareBattle has to run first: the request below is built from the PreparedBattle
        // fields read after it.
        qm_SceneCtrl->PrepareBattle(GmTarget, 1, 6, 2, 1, 0);
        const Tqm_SceneCtrl::BattleField& f = qm_SceneCtrl->PreparedBattle;
        if (qm_MsgSender)
          SendFightRequest(*qm_MsgSender, f.Target, f.Kind, f.Flag1, f.Flag2, f.FieldKind, 0, f.BattleKind, 0, 0, 0,
                           0);
      }
      return;
    case 19:
      // The two account sets are tested separately, so an account in both flips all the switches
      // with one press. Each XOR with 1 turns 0 into 1 and back, so repeating the command undoes
      // it.
      if (OwnIn(GmSet::Repeat)) GmGroundSwitch ^= 1;
      if (OwnIn(GmSet::Scene)) {
        if (SceneHandle) SceneHandle->DisplaySwitch ^= 1;
        HideNpc41 ^= 1;
        // The NPC manager is told to update after HideNpc41 has flipped, so that it works with the
        // new value.
        if (NPCManager) NPCManager->UpdateVisibility();
      }
      return;
    default:
      if (qm_MsgSender)
        SendGmRepeat(*qm_MsgSender, GmKind, static_cast<uint32_t>(GmTarget), static_cast<uint16_t>(GmValue),
                     static_cast<uint8_t>(GmByte), GmText);
      return;
  }
}

// ---- key down --------------------------------------------------------------------

bool Tqm_MenuHandler::HotKeyDown(uint16_t& key, TShiftState shift) {
  // True means the key is used up and KeyDown stops; false lets it continue to the widgets, the
  // battle and the chat line. Some branches act and still fall through, so the order of the tests
  // matters.
  const bool alt = shift & ssAlt;
  const bool ctrl = shift & ssCtrl;
  Tqm_StageCtrl* stage = qm_StageCtrl;
  Tqm_ControlForm* panel = qm_ControlForm;

  // Any key closes the map window and the maze map and does nothing else.
  if (MapFormOpen) {
    MapFormOpen = false;
    if (MapForm) AddHideForm(MapForm);
    return true;
  }
  if (MazeMapOpen) {
    MazeMapOpen = false;
    if (ShowMap) AddHideForm(ShowMap);
    return true;
  }
  if (Form3 && Form3->HotKey(key, shift)) return true;

  // Outside the game stage, or without the control panel, Escape is swallowed with no effect.
  if (key == VK_ESCAPE) {
    if (!GameStage() || !panel) return true;
    panel->ToggleSideButtons();
    panel->ToggleCollapsed();
    panel->ToggleShortcutBar();
    // Log mode 1 is moved to 2 before ApplyLogMode runs, so the mode applied here is not 1.
    if (panel->LogMode == 1) panel->LogMode = 2;
    panel->ApplyLogMode();
    if (QoFight && QoFight->BattleMode == 19 && Warkind19Form) {
      Warkind19Form->ClearOwnSelection();
      Warkind19Form->CancelAbilityPage();
    }
    return true;
  }
  // The stage pointer can be used without a test because KeyDown has already returned if there is
  // none.
  if (alt && key == VK_F4) stage->QuitRequested = 1;  // and the key goes on
  if (alt && key == VK_SPACE) {
    if (qm_NoteForm) qm_NoteForm->StepDisplayMode();
    return true;
  }
  if (ctrl && key == 'M' && !InBattle()) {
    const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
    // Integer division groups the maps by hundreds: 9500 to 9599 all give 95 and are refused,
    // while 9600 gives 96 and is allowed.
    if (own && own->MapNo / 100 == 95) {
      AddNote("农场内无法使用地图", 0);
    } else {
      // This flag makes the next key press close the map through the test at the top of the
      // method.
      MapFormOpen = true;
      if (MapForm) {
        RemoveHideForm(MapForm);
        SetActive(MapForm);
        MapForm->MarkCount = 0;
      }
      if (qm_MsgSender) SendMapRequest(*qm_MsgSender);
    }
    return true;
  }
  if (alt && key == 'P' && qm_SceneCtrl) {
    SaveScreenshotNow();
    return true;
  }
  if (alt && key == 'J') {
    if (SceneMode() != 0 || InBattle()) return true;
    const Tqm_Man* own = ManManager ? ManManager->OwnMan : nullptr;
    // When onFoot is true, both own and qm_Role1 are known to exist, and own came from ManManager.
    // The lines below use all of these without further null tests, so keep the !onFoot test first.
    const bool onFoot = own && !own->Horse && !own->Riding && !own->AboardShip && qm_Role1 && !qm_Role1->FShipId;
    if (!onFoot || qm_Role1->SpecialState != 0 || Modal || (qm_Cursor && qm_Cursor->PickMode)) return true;
    // Either item is enough regardless of force; without them FForce must be at least 5, so 4
    // gives the refusal note.
    if (qm_Role1->Equip[2].ItemId == 45307 || qm_Role1->Equip[8].ItemId == 26099 || qm_Role1->FForce >= 5) {
      // This only arms the leap. The router's GroundClick reads LeapFlag on a ground press in
      // scene kind 0 and calls LeapTo instead of WalkTo.
      ManManager->LeapFlag = 1;
      if (ChatLine) SetActive(ChatLine);
    } else {
      AddNote("内力不足", 0);
    }
    return true;
  }
  if (alt && key == 'T' && GmFlag && qm_SceneCtrl) {
    // A target of 0 counts as none: no command is sent, yet the key is still used up.
    if (GmWindow && GmWindow->LastJumpTarget != 0 && qm_MsgSender)
      SendGmCommand(*qm_MsgSender, GmWindow->LastJumpTarget, 3);
    return true;
  }
  if (alt && key == 'Z' && GmFlag && OwnIn(GmSet::Repeat)) RepeatGmCommand();  // and the key goes on

  // KeyUp does the reverse, turning cursor 2 back into 10 when Control is released, so the pair of
  // numbers must match in both places.
  if (key == VK_CONTROL && qm_Cursor && qm_Cursor->CurrentCursor == 10) {
    qm_Cursor->ChangeCursor(2);
    return true;
  }
  if (key >= VK_F1 && key <= VK_F12 && InBattle()) {
    if (alt) {
      SelectWugonByHotkey(key, 0);
      return true;
    }
    if (ctrl) {
      if (qm_Qo) qm_Qo->BattleHotkeyAssign(key);
      return true;
    }
  }
  // While the sailing panel shows (in the control panel's place) its
  // commands take the function keys.
  if (key >= VK_F1 && key <= VK_F8 && !(qm_CtrlBoat && qm_CtrlBoat->Visible)) {
    if (!panel) return true;
    // F1 gives index 0 and F8 index 7, so TagButtons needs at least eight entries.
    Tqm_TagButton& button = panel->TagButtons[key - VK_F1];
    // Buttons with these two commands work even during a pick, under a modal window or with the
    // panel hidden. The others need a free cursor, no modal window and a visible panel; a refused
    // key is used up all the same.
    const bool always = button.CommandId == 1010 || button.CommandId == 2024;
    const bool free = !(qm_Cursor && (qm_Cursor->PickMode || qm_Cursor->CustomActive || qm_Cursor->CurrentCursor == 22)) &&
                      !Modal && panel->Visible;
    if (always || free) button.MouseDown(0, 0, 0);
    return true;
  }
  if (key == VK_F9 && GmFlag) {
    if (OwnIn(GmSet::Window)) {
      // The window is created on the first F9 and kept in GmWindow, so later presses reuse it.
      if (!GmWindow) {
        GmWindow = new Wex_GMForm;
        AddForm(GmWindow);
      }
      if (Form1) Form1->GmMonitorOn = 0, Form1->GmListShown = 0;
      GmWindow->MonitorOn = 0;
      GmWindow->ShowList();
      return true;
    }
    // Reached by accounts outside the Window set, since those inside it have returned above. The
    // key then goes on.
    if (OwnIn(GmSet::Overlay) && Form1) Form1->GmOverlay ^= 1;
  }
  if (key == VK_F10) {
    if (GmFlag && qm_SceneCtrl && RoleIn(GmSet::Prompt))
      AskTextPlain("场景号码-X-Y", [](bool ok, const std::string& text) {
        // The controller is tested again because this runs when the prompt is answered, not when
        // the key is pressed.
        if (ok && qm_SceneCtrl) qm_SceneCtrl->GmJumpAnswer(text);
      });
    return true;
  }
  if (key == VK_F11) {
    if (GmFlag && qm_SceneCtrl && RoleIn(GmSet::Prompt))
      AskTextPlain("EvtNO:", [](bool ok, const std::string& text) {
        if (ok && Mib_Event) Mib_Event->RunEventByNumber(text);
      });
    // During a battle F11 goes on, so that KeyDown can pass it to BattleKeyDown.
    if (!InBattle()) return true;
  }
  if (key == VK_F12) {
    if (!GameStage()) return true;
    if (GmFlag) ReadTesterSettings();
    if (Form3) Form3->ShowAssistant(true);
    return true;
  }
  if (alt && key >= '1' && key <= '8') {
    // The digit picks the image from 0, so Alt+3 presses ShortcutImages[2] with the right button.
    if (GameStage() && PanelShown()) panel->ShortcutImages[key - '1'].RightMouseDown(0, MouseX, MouseY);
    return true;
  }
  if (ctrl && key >= '1' && key <= '5' && !InBattle() && !DrillWugon && !Modal && panel) {
    panel->SysButtons[key - '1'].MouseDown(0, MouseX, MouseY);
    return true;
  }
  if ((key == VK_END || key == VK_HOME) && GmFlag && OwnIn(GmSet::Hq) && !InBattle()) {  // both go on
    if (key == VK_END)
      AskTextPlain("总坛场景-秒数", [](bool ok, const std::string& text) {
        if (ok && qm_SceneCtrl) qm_SceneCtrl->GmHqSceneAnswer(text);
      });
    else if (qm_MsgSender)
      SendHqBattleTest(*qm_MsgSender);
  }
  return false;
}

// Offers a key to one receiver after another until one keeps it. The order is the priority: a
// modal window shuts out the scene, and a focused text widget shuts out paging, arrows and Delete.
// Moving a block changes who wins a key.
void Tqm_MenuHandler::KeyDown(uint16_t& key, TShiftState shift) {
  Tqm_StageCtrl* stage = qm_StageCtrl;
  if (!stage || stage->InputBlocked) return;
  // On the news pages a key turns the page and does nothing else, hot keys included.
  if (stage->CurrentStage == Tqm_StageCtrl::kStageNews) {
    stage->NextStage();
    return;
  }
  if (HotKeyDown(key, shift)) return;
  const bool ctrl = shift & ssCtrl;
  Tqm_ControlForm* panel = qm_ControlForm;
  const int mode = SceneMode();

  // The second widget set hears every key that gets this far.
  QoHandle.KeyDown(key);
  if (mode == 10 && KFDemo) KFDemo->KeyScroll(key);

  if (Modal) {
    // Normally the focused widget gets the key, provided it lies inside the modal window. While a
    // custom cursor mode other than 3 runs, the chat line gets the key instead and takes the focus
    // if it lacks it.
    if (!qm_Cursor || !qm_Cursor->CustomActive || qm_Cursor->CursorMode == 3) {
      if (Active && ModalRoot && ModalRoot->Contains(Active)) Active->KeyDown(key, shift);
    } else if (ChatLine) {
      if (Active != ChatLine) SetActive(ChatLine);
      ChatLine->KeyDown(key, shift);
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
  // The battle does not keep the key: it goes on to the focused text widget or the steps below.
  // The second argument is 1 for Shift+A and 0 for everything else.
  if (mode == 2 && InBattle() && qm_Qo) qm_Qo->BattleKeyDown(key, ((shift & ssShift) && key == 'A') ? 1 : 0);
  // While this is set, the last step of the method leaves the focus alone; KeyUp clears it.
  if (key == VK_CONTROL && qm_SceneCtrl && panel) panel->CtrlHeld = 1;
  if (qm_CtrlBoat && qm_CtrlBoat->Visible) {
    qm_CtrlBoat->KeyDown(key, shift);
    // The visible sailing panel hears the key even without the focus, but ends its journey only
    // when it is the active widget.
    if (Active == qm_CtrlBoat) return;
  }
  // This must stay ahead of the paging and arrow steps, or moving the caret in an editor would
  // also turn shortcut pages or scroll the map.
  if (Active && IsTextWidget(Active)) {
    Active->KeyDown(key, shift);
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
  if (mode == 5 && IsArrow(key)) {
    if (BuildShip) {
      if (key == VK_UP) BuildShip->KeyUp();
      else if (key == VK_DOWN) BuildShip->KeyDown();
      else if (key == VK_LEFT) BuildShip->KeyLeft();
      else BuildShip->KeyRight();
    }
    return;
  }
  if (IsArrow(key)) {
    // States 1 to 499 block the arrows; 0 and values from 500 up let them through.
    if (qm_Role1 && qm_Role1->SpecialState >= 1 && qm_Role1->SpecialState <= 499) return;
    if (qm_MapCtrl) {
      const bool scroll = qm_GameSet && qm_GameSet->KeyboardScroll;
      static constexpr int32_t kScroll[4] = {4, 3, 2, 1};  // left, up, right, down
      // With keyboard scrolling off the direction is set to 0 rather than left as it was.
      // Otherwise the up arrow, index 1, gives 3, and KeyUp sets 0 again on release.
      qm_MapCtrl->ScrollDir = scroll ? kScroll[key - VK_LEFT] : 0;
    }
    // The numbering differs from kScroll: up is 1 here but 3 there, so the two tables cannot be
    // merged.
    static constexpr int32_t kMove[4] = {3, 1, 4, 2};  // left, up, right, down
    if (mode == 7 && KDraw) KDraw->MoveSelection(kMove[key - VK_LEFT]);
    if (mode == 9 && ZorKDraw) ZorKDraw->MoveSelection(kMove[key - VK_LEFT]);
    if (mode == 12 && SeaZoneEdit) {
      if (key == VK_UP) SeaZoneEdit->KeyUp();
      else if (key == VK_DOWN) SeaZoneEdit->KeyDown();
      else if (key == VK_LEFT) SeaZoneEdit->KeyLeft();
      else SeaZoneEdit->KeyRight();
    }
    return;
  }
  if (key == VK_DELETE && qm_NoteForm) {
    qm_NoteForm->Clear();
    AddNote("荧幕对话清除", 0);
    // Returning here keeps Delete from moving the focus to the chat line below.
    return;
  }
  // Any other key with nothing focused moves the focus to the chat line; the
  // character message that follows types into it.
  if (PanelShown() && ChatLine && !IsTextWidget(Active) && !ctrl && !panel->CtrlHeld && mode != 5)
    SetActive(ChatLine);
}

// ---- key up and characters ---------------------------------------------------------

void Tqm_MenuHandler::KeyUp(uint16_t& key, TShiftState shift) {
  // Unlike KeyDown, this does not test InputBlocked, so a key released during a block still clears
  // CtrlHeld and ScrollDir.
  if (!qm_StageCtrl) return;
  if (key == VK_CONTROL) {
    if (qm_SceneCtrl && qm_ControlForm) qm_ControlForm->CtrlHeld = 0;
    if (qm_Cursor && qm_Cursor->CurrentCursor == 2) qm_Cursor->ChangeCursor(10);
  }
  // Done before the modal test, so scrolling also stops if a modal window opened while the arrow
  // was held.
  if (IsArrow(key) && qm_MapCtrl) qm_MapCtrl->ScrollDir = 0;
  if (Modal) {
    if (Active && ModalRoot && ModalRoot->Contains(Active)) Active->KeyUp(key, shift);
    return;
  }
  if (Active) Active->KeyUp(key, shift);
  const int mode = SceneMode();
  if (mode == 2 && InBattle()) {
    if (qm_Qo) qm_Qo->BattleKeyUp(key);
    return;
  }
  if (mode == 3) qm_SceneCtrl->MiniGameKeyUp(key, shift);
}

// Delivers a character to the focused text widget, which may be the chat line that KeyDown has
// just focused. With no text widget focused, a running battle is told of the press but not of
// which character it was.
void Tqm_MenuHandler::KeyPress(uint16_t ch) {
  if (!qm_StageCtrl) return;
  if (auto* editor = dynamic_cast<Tqm_Editor*>(Active)) {
    // The editor receives the full 16-bit value, whereas the two memo kinds below get its low
    // byte.
    editor->KeyPress(ch);
  } else if (auto* memo = dynamic_cast<TMib_Memo*>(Active)) {
    memo->KeyPress(static_cast<uint8_t>(ch));
  } else if (auto* rows = dynamic_cast<TDrel_Memo*>(Active)) {
    rows->KeyPress(static_cast<uint8_t>(ch));
  } else if (SceneMode() == 2 && InBattle() && qm_Qo) {
    qm_Qo->BattleKeyPress();
  }
}
