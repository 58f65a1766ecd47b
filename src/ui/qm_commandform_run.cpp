// Running a command of the command panel: the common gate, then the
// command's own rules by page.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/home.h"
#include "protocol/requests/stall.h"
#include "protocol/requests/table.h"
#include "protocol/requests/trade.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_inpowerform.h"
#include "ui/qm_newinfoform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/registries.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// Decides whether a panel command may run now and passes it to the code for its page. RunCommand
// asks PassesGate first, then splits the id into page and index; except for emotes, the registry
// gets the command before the form's own functions do. Emotes and the evaluate command only arm
// the cursor, and their target is read from the mouse when the click arrives. The answer functions
// near the end take what a prompt returned, check it and send the matching request.
struct CommandRange {
  int32_t first, last;
};

// Both ends of a range belong to it, so a single id is written as a range such as 2000 to 2000.
bool InCommandRanges(int32_t id, std::initializer_list<CommandRange> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [id](const CommandRange& r) { return id >= r.first && id <= r.last; });
}

bool InMapRanges(int32_t map, std::initializer_list<CommandRange> ranges) { return InCommandRanges(map, ranges); }

bool IsSpecialCommandMap(int32_t map) { return InMapRanges(map, {{1741, 1743}, {6457, 6457}, {15904, 15933}, {15935, 15949}}); }
bool IsQuietCommandMap(int32_t map) { return InMapRanges(map, {{17004, 17004}, {17011, 17090}}); }
// These are the same numbers as in MerchantNumber of the picks file; a change to one must be made
// in the other.
bool IsMerchantPortrait(int32_t face) { return (face >= 11 && face <= 18) || (face >= 138 && face <= 145); }

void CommandNote(const std::string& text) { AddNote(text, 0); }

// A command whose window or service this client does not have yet.
void CommandNotBuilt(int32_t id) { LogWarning("command " + std::to_string(id) + " is not available in this client yet"); }

// Removes spaces only, not tabs or full-width blanks, and keeps those inside the name. Text of
// spaces alone gives an empty string, which callers must test for.
std::string TrimmedName(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Both conditions are needed: a jailed character on the alternate server is not under these
// limits, and neither is anyone while Commute is missing.
bool AlternateLimitsInForce() { return Commute && Commute->AlternateServer == 1 && Commute->Jailed == 0; }

}  // namespace

// The tests run in order and the first that applies decides whether the player sees a reason or
// the command is dropped silently. In the returns that write a note, the comma operator discards
// the call's result and yields false. A new rule's place in this order therefore settles which
// message wins.
bool Tqm_CommandForm::PassesGate(int32_t id) {
  const int32_t map = qm_SceneCtrl ? qm_SceneCtrl->MapId : 0;
  const uint8_t scene = qm_SceneCtrl ? qm_SceneCtrl->SceneKind : 0;
  const Tqm_Man* own = OwnMan();
  Tqm_Role* role = qm_Role1;
  const bool quizWindow = Hooks.QuizWindowOpen && Hooks.QuizWindowOpen();
  if (quizWindow || (role && role->QuizEntered == 1)) return CommandNote("「智力大挑战活动尚未结束」"), false;
  if (ui_registry::WindowExists(ui_registry::FeatureWindow::FamousFight)) return false;
  if (IsSpecialCommandMap(map)) return CommandNote("特殊场景不能使用此指令"), false;
  if (IsQuietCommandMap(map)) return false;
  if (own && own->Action == 4) return CommandNote("轻功跳跃中,不得使用此指令"), false;
  // While a modal window is open, only the channel switch, 1010, gets through.
  if (qm_MenuHandler && qm_MenuHandler->Modal && id != 1010) return false;
  // The casino, and scene kind 3 below, leave the chat channels 1000 to 1007 and the channel
  // switch usable.
  if (Hooks.CasinoOpen && Hooks.CasinoOpen() && !InCommandRanges(id, {{1000, 1007}, {1010, 1010}})) return false;
  if (ui_registry::WindowExists(ui_registry::FeatureWindow::Practice) && id != 1010 && id != 2021) return false;
  if (scene == 10) return false;
  if (scene == 3 && !InCommandRanges(id, {{1000, 1007}, {1010, 1010}})) return false;
  // Commands stopped above never reach the throttle, while those refused further down have already
  // gone through it.
  if (role && !role->ThrottleCommand()) return false;
  if (scene == 2 && !InCommandRanges(id, {{1000, 1007}, {1010, 1010}, {2002, 2003}, {3002, 3002}}))
    return CommandNote("战斗中，不得执行本指令"), false;
  // Fainting starts to block at a count of 71. The chat commands 1000 to 1010 are not listed, so
  // they still work.
  if (role && role->FaintCount() > 70 &&
      InCommandRanges(id, {{1011, 1012}, {2000, 2030}, {3000, 3011}, {4000, 4024}, {8000, 8000}}))
    return CommandNote("昏迷中......"), false;
  if (role && role->FCarriageId != 0 &&
      InCommandRanges(id, {{1011, 1012}, {2000, 2000}, {2002, 2010}, {2013, 2016}, {2018, 2030}, {3000, 3011},
                           {5001, 5028}})) {
    // The hundreds digit of the carriage id picks the wording: 1523 gives 5 and the ferry text,
    // 1423 gives 4 and the carriage text.
    const int hundreds = (role->FCarriageId / 100) % 10;
    return CommandNote(hundreds == 5 || hundreds == 6 ? "在渡轮上，不得执行本指令" : "在马车上，不得执行本指令"), false;
  }
  // Without the control panel or its hook no map counts as a jail here.
  const bool jail = qm_ControlForm && qm_ControlForm->Hooks.IsJailScene &&
                    qm_ControlForm->Hooks.IsJailScene(static_cast<uint16_t>(map));
  // Only these four commands are refused in a jail scene; the others go on to the tests below.
  if (jail) {
    if (id == 2000) return CommandNote("被关在监狱内的玩家，不可使用战斗指令"), false;
    if (id == 2014) return CommandNote("被关在监狱内的玩家，不可使用抓拿公敌指令"), false;
    if (id == 8002) return CommandNote("被关在监狱内的玩家，不可使用拍卖指令"), false;
    if (id == 8004) return CommandNote("被关在监狱内的玩家，不可使用安全交易指令"), false;
  }
  // This looks at the own character's map number, not the scene's, and lets just the four ids
  // named here pass.
  if (own && own->MapNo == 1802 && id != 1008 && id != 2021 && id != 2030 && id != 5003)
    return CommandNote("狱中不能使用任何指令"), false;
  if (own && IsMerchantPortrait(own->GetFace()) &&
      InCommandRanges(id, {{1005, 1005}, {2000, 2016}, {2019, 2020}, {3000, 3011}, {8000, 8000}}))
    return CommandNote("商人,不能使用此指令"), false;
  if (AlternateLimitsInForce()) {
    if (InCommandRanges(id, {{1003, 1004}, {1006, 1006}, {1008, 1009}, {1012, 1012}, {2000, 2000}, {2003, 2006},
                             {2013, 2022}, {2029, 2030}, {3004, 3006}, {3009, 3011}, {5000, 5028}}))
      return false;
    // Commands 2008 to 2012 are allowed under the alternate limits on map 15049 alone; elsewhere
    // they end without a note.
    if (id >= 2008 && id <= 2012 && map != 15049) return false;
  }
  return true;
}

void Tqm_CommandForm::RunCommand(int32_t id) {
  if (!PassesGate(id)) return;
  // For example, 2022 is page 2 with index 22, and 8004 is page 8 with index 4. An index beyond
  // its page's limit does nothing and logs nothing.
  const int32_t page = id / 1000;
  const int32_t index = id % 1000;
  switch (page) {
    case 1:
      if (index <= 15 && !ui_registry::RunCommand(*this, id)) RunChatCommand(id);
      break;
    case 4:
      if (index <= 25) RunEmote(id);
      break;
    case 2:
      // The order of the conditions matters: the registry is asked first, the form's own function
      // only if the registry declines, and the warning is logged only when both do. A function
      // that handles an id must therefore return true, even if it had nothing to send.
      if (index <= 31 && !ui_registry::RunCommand(*this, id) && !RunTeamCommand(id)) CommandNotBuilt(id);
      break;
    case 3:
      if (index <= 20 && !ui_registry::RunCommand(*this, id) && !RunInnerCommand(id)) CommandNotBuilt(id);
      break;
    case 5:
      if (index <= 30 && !ui_registry::RunCommand(*this, id) && !RunOrgCommand(id)) CommandNotBuilt(id);
      break;
    case 8:
      if (index <= 24 && !ui_registry::RunCommand(*this, id) && !RunServiceCommand(id))
        CommandNotBuilt(id);
      break;
    default:
      break;
  }
}

// ---- chat channels -------------------------------------------------------------------

// The window that owns the chat line takes the channel: the sailing panel
// while it shows, the ship yard's panel while it exists, else the control
// panel while it shows.
void Tqm_CommandForm::ChooseChannel(int32_t channel) {
  // A true result means the hook has taken the channel; with no hook, or a false one, the control
  // panel is tried.
  if (Hooks.ShipTakesChannel && Hooks.ShipTakesChannel(channel, true)) return;
  if (qm_ControlForm && qm_ControlForm->Visible) qm_ControlForm->SelectChannel(channel);
}

void Tqm_CommandForm::SwitchChannel() {
  Tqm_ControlForm* panel = qm_ControlForm;
  if (!panel) return;
  if (AlternateLimitsInForce()) {
    // Under the limits the channels go 0, 1, 2 and back to 0, without regard to the hot key flags
    // or to whether the panel is visible. A start of 8 gives 9 and so also returns to 0.
    const int32_t next = panel->Channel() + 1;
    panel->SetChannel(next >= 3 ? 0 : next);
    return;
  }
  // The sailing panel while it shows, else the control panel while it shows.
  const int32_t shipChannel = Hooks.ShipChannel ? Hooks.ShipChannel() : -1;
  // A missing hook counts as -1, so any negative value hands the switch to the control panel.
  const bool ship = shipChannel >= 0;
  if (!ship && !panel->Visible) return;
  const int32_t start = ship ? shipChannel : panel->Channel();
  // Channels 0..7 are tried once each, 7 followed by 0, so a start past
  // them (8, or a settings byte of no channel) keeps its channel when no
  // flag is set. The sailing panel takes channel 7; the control panel's
  // setter turns it into 0.
  int32_t k = start;
  bool flagged = false;
  for (int tries = 0; tries < 8 && !flagged; ++tries) {
    // Steps before testing, so the current channel is not the first one tried: 5 leads to 6, while
    // 7 and 8 both lead to 0.
    k = k + 1 >= 8 ? 0 : k + 1;
    // From 3 the loop tries 4, 5, 6, 7, 0, 1 and 2, then meets 3 again and leaves the channel
    // alone. A start of 8 is never met again, which is why the loop also counts its tries.
    if (k == start) return;
    // The clamp keeps the index valid even if a negative start has not yet climbed to 0. Without
    // settings no channel is flagged and nothing changes.
    flagged = qm_GameSet && qm_GameSet->HotKeyChannels[static_cast<size_t>(std::clamp(k, 0, 29))] != 0;
  }
  if (!flagged) return;
  if (ship) {
    if (Hooks.ShipPanelCycleTo) Hooks.ShipPanelCycleTo(k);
  } else {
    panel->SetChannel(k);
  }
}

void Tqm_CommandForm::RunChatCommand(int32_t id) {
  // Any nonzero AlternateServer counts here, jailed or not, so this is a wider test than
  // AlternateLimitsInForce.
  const bool alternate = Commute && Commute->AlternateServer;
  switch (id) {
    case 1000:
    case 1003:
    case 1004:
    case 1006:
      // The channel is the id less 1000, so 1004 selects channel 4.
      ChooseChannel(id - 1000);
      break;
    case 1001:
    case 1002:
      if (!alternate) ChooseChannel(id - 1000);
      break;
    case 1005:
      // Under the limits this command selects channel 2 instead of 5, directly on the control
      // panel and even while that is hidden.
      if (AlternateLimitsInForce()) {
        if (qm_ControlForm) qm_ControlForm->SelectChannel(2);
      } else {
        ChooseChannel(5);
      }
      break;
    case 1010:
      SwitchChannel();
      break;
    case 1012: {
      const Tqm_Man* own = OwnMan();
      // Channel 8 is closed to own ids from 1100 up; 1099 is the last that may use it. The ship's
      // hook is asked before the control panel.
      if (own && own->Id >= 1100) break;
      if (Hooks.ShipTakesChannel && Hooks.ShipTakesChannel(8, false)) break;
      if (qm_ControlForm && qm_ControlForm->Visible) qm_ControlForm->SelectChannel(8);
      break;
    }
    default:
      break;
  }
}

// ---- emotes ------------------------------------------------------------------------------

void Tqm_CommandForm::ArmPick(int32_t cursor, std::function<void()> answer) {
  if (!qm_Cursor) return;
  qm_Cursor->ChangeCursor(cursor);
  // The click's own arguments are dropped, so the answer has to find its target itself. The
  // answers passed in from this file capture the form, which must therefore outlive an armed pick.
  qm_Cursor->SetPickHandler([answer = std::move(answer)](int, uint32_t, int, int) { answer(); });
}

void Tqm_CommandForm::RunEmote(int32_t id) {
  if (id == 4023) return;
  // Command 4005 stores 5. The number waits in the form until the click, and another emote command
  // before then replaces it.
  PendingEmote = static_cast<uint8_t>(id - 4000);
  ArmPick(7, [this] { PickEmoteTarget(); });
}

void Tqm_CommandForm::PickEmoteTarget() {
  const auto* target = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  // A click on anything but a character still sends the emote, with target id 0.
  const uint32_t targetId = target ? target->Id : 0;
  // The other characters the view shows go with it, so that their clients
  // show the emote too.
  const std::vector<uint32_t> ids = ManManager ? ManManager->GetNearbyManIds(256) : std::vector<uint32_t>{};
  Tqm_Man* own = OwnMan();
  // The own character shows the emote at once, without waiting for a reply. Picking oneself skips
  // this local display, but the request is sent all the same.
  if (own && target != own) own->ShowEmote(PendingEmote, targetId);
  if (qm_MsgSender) SendTargetAction(*qm_MsgSender, targetId, PendingEmote, static_cast<int32_t>(ids.size()), ids);
}

// ---- fights and team, inner power, services ---------------------------------------------

bool Tqm_CommandForm::RunTeamCommand(int32_t id) {
  switch (id) {
    case 2001:
      ArmPick(6, [this] { PickEvaluateTarget(); });
      return true;
    case 2022:
      if (qm_MsgSender) SendCoupleRequest(*qm_MsgSender, 3, "");
      return true;
    case 2030:
      if (qm_MsgSender) SendOwnPlotsRequest(*qm_MsgSender);
      return true;
    default:
      // What the party commands decline comes back as false, and RunCommand then logs the id as
      // unavailable.
      return RunPartyCommand(id);
  }
}

void Tqm_CommandForm::PickEvaluateTarget() {
  TObject* hover = qm_MenuHandler ? qm_MenuHandler->Hover : nullptr;
  if (const auto* man = dynamic_cast<const Tqm_Man*>(hover)) {
    if (man == OwnMan()) return;
    if (const Tqm_Player* player = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(man->Id)) : nullptr)
      EvaluatedName = player->GetName();
    if (qm_MsgSender) SendEvaluateTarget(*qm_MsgSender, man->Id);
  } else if (const auto* npc = dynamic_cast<const Tqm_NPC*>(hover)) {
    EvaluatedName = npc->Name;
    // An NPC goes through the same request as a character, with 100000000 added to its number: 25
    // is sent as 100000025. The sum is made in 64 bits so that it cannot overflow.
    if (qm_MsgSender) SendEvaluateTarget(*qm_MsgSender, static_cast<int64_t>(npc->Number) + 100000000);
  }
}

namespace {

// The id a click on the character under the mouse names: -1 for none, the
// own character, a disguised one, one in a group, or id 0.
int32_t HoveredClickId() {
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  return man ? man->GetClickId() : -1;
}

}  // namespace

// The rapport and safe-trade picks name a character a click may name.
void Tqm_CommandForm::PickRapportTarget() {
  // The id is taken when the click arrives, and -1 ends the pick without a message.
  const int32_t id = HoveredClickId();
  if (id != -1 && qm_MsgSender) SendRapportTarget(*qm_MsgSender, 1, id);
}

void Tqm_CommandForm::PickTradeTarget() {
  const int32_t id = HoveredClickId();
  if (id != -1 && qm_MsgSender) SendTradeInvite(*qm_MsgSender, id);
}

void Tqm_CommandForm::AnswerCancelRapport(uint8_t answer) {
  // Any answer other than 1 leaves the rapport as it is and sends nothing.
  if (answer == 1 && qm_MsgSender) SendRapportRequest(*qm_MsgSender, 4);
}

void Tqm_CommandForm::AnswerNickname(bool ok, const std::string& text) {
  if (!ok) return;
  // Without the control panel the banned word check is skipped, and IsValidName alone decides.
  const bool banned = qm_ControlForm && qm_ControlForm->HasBannedWord(text);
  if (banned || !IsValidName(text)) return CommandNote("不正确的新外号");
  if (qm_MsgSender) SendSecondName(*qm_MsgSender, text);
}

void Tqm_CommandForm::AnswerRemainsPermission(bool ok, const std::string& text) {
  if (!ok) return;
  // The name is trimmed before the look-up, so spaces around it do not make an online player seem
  // absent.
  const std::string name = TrimmedName(text);
  if (name.empty()) return CommandNote("姓名不能空白");
  const Tqm_Player* player = OnlinePlayer(name);
  if (!player) return CommandNote("此人目前不在线上");
  const Tqm_Man* own = OwnMan();
  const bool self = own && player->Id == own->Id;
  // Naming oneself sends 0 in place of the own id.
  if (qm_MsgSender) SendRemainsPermission(*qm_MsgSender, self ? 0 : player->Id);
}
