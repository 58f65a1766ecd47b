/*
 * Runs a single talk window whose Kind decides its title, lines, speaker and what a click does.
 * OpenNpcTalk creates it, keeps it in OrgState's DrelNpcTalk and lets ShowTalk fill it; then
 * MouseDown handles an answer, while NextClick steps through a story or leaves an encounter's
 * reaction. TalkValue has two meanings: the outcome in an encounter, the current line in a story.
 * Painting also drives the clock, since Paint ends with CheckTimeLimit. CloseAndFree ends the
 * window from a click, whereas GiveUp hands it to the window manager because Draw may still be
 * running on it.
 */
#include "features/org/drel_npctalk.h"

#include <algorithm>
#include <cmath>

#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "features/competitions/competitions_module.h"
#include "features/org/drel_orgfightday.h"
#include "features/org/org_state.h"
#include "features/trade/trade_module.h"
#include "gamedata/const_texts.h"
#include "gamedata/npc_table.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/paths.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/hqtalk.h"
#include "protocol/requests/skill.h"
#include "protocol/requests/stall.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/mainrole.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace {

// Looked up in the NPC table for the portrait of kind 5 only; the name drawn with it is fixed in
// SetSpeaker.
constexpr uint16_t kMerchantNpc = 39014;
constexpr int32_t kMerchantShop = 36;
constexpr uint16_t kMerchantItem = 58204;
// Serves twice: as the FieldId of the encounter's fight request and as the name of its limits
// file, rol\14015.xxx.
constexpr uint16_t kEncounterField = 14015;

// Both ends count, so 71 and 400 are reserved. Without a role the id is 0 and the answer is false.
bool OwnIdIsReserved() {
  const uint32_t id = qm_Role1 ? qm_Role1->FCharacterId : 0;
  return id >= 71 && id <= 400;
}

std::string OwnTalkName() {
  const Tqm_Man* own = OwnMan();
  return own ? own->Name : std::string();
}

// Without an own man this is -1, which makes Paint leave the portrait box empty.
int32_t OwnTalkFigure() {
  const Tqm_Man* own = OwnMan();
  return own ? own->GetFigure() : -1;
}

// The headquarters war scene of the current headquarters, kept as the window
// manager's current map number, which the war's entries read (the scene
// controller's map stays the shown one); false without a current
// headquarters.
bool EnterHqWarScene() {
  // Headquarters 1 to 8 become maps 9606 to 9613, so index 3 gives 9608. Callers set this before
  // calling qm_Qo and skip that call when the index is out of range.
  const uint8_t hq = qm_OrgManager ? qm_OrgManager->HqIndex : 0;
  if (hq < 1 || hq > 8) return false;
  if (qm_MenuHandler) qm_MenuHandler->CurrentMapNumber = 9605 + hq;
  return true;
}

}  // namespace

TDrel_NpcTalk::TDrel_NpcTalk(uint8_t kind) : Kind(kind) {
  SetBounds(130, 70, 591, 375);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Background = c.FindPicture("tlk002");
  // Kinds 1, 2, 3 and 5 are left through their answers and get no arrow, so NextButton stays null
  // for them and must be tested before use.
  if (kind == 4 || kind >= 6) {
    NextButton = NewPictureButton(this, "arr202", 490, 190, 36, 20);
    NextButton->OnMouseDown = [this] { NextClick(); };
    NextButton->Visible = true;
    NextButton->Enabled = true;
  }
  Enabled = true;
  Visible = true;
}

// Normally the holder has let go before this runs. If the window is deleted by another owner while
// the holder still points to it, releasing here prevents a second delete.
TDrel_NpcTalk::~TDrel_NpcTalk() {
  if (OrgState::Of(OrgModule::Get()).DrelNpcTalk.get() == this) OrgState::Of(OrgModule::Get()).DrelNpcTalk.release();
}

// Can run again on an open window, so answers and title are cleared first. For an encounter or a
// story the countdown then starts afresh.
void TDrel_NpcTalk::ShowTalk(std::string_view text, uint8_t value) {
  TalkText = std::string(text);
  TalkValue = value;
  Answers.clear();
  Title.clear();
  switch (Kind) {
    case 1:
      Title = "您好，想查询什么？";
      Answers = {"1.查询攻坛时间", "2.取消"};
      break;
    case 2: {
      const uint8_t hq = qm_OrgManager ? qm_OrgManager->HqIndex : 0;
      // The index is checked against the last name, 8; a larger one leaves the name out of the
      // question.
      Title = std::string(hq <= 8 ? gamedata::HqNames[hq] : std::string_view()) + "总坛攻防战时间已到，欲加入何方？";
      Answers = {"1.加入攻方", "2.加入守方", "3.观战", "4.取消"};
      break;
    }
    case 3:
      Title = "光明顶之战正在进行，阁下是否前往助阵？";
      Answers = {"1.前往光明顶参战", "2.观战", "3.取消"};
      break;
    case 4: Title = "此处乃明教禁地，机关陷阱遍布，切莫乱闯！"; break;
    case 5:
      Title = "旅途还好吗？有什么需要我帮忙的？";
      Answers = {"1.我想休息一下", "2.我想买些必需的物品", "3.我没有什么需要，谢谢你了"};
      break;
    default:
      if (Encounter()) {
        // Scenes count from kind 6 and each owns four consecutive choices: kind 8 gives k = 2 and
        // choices 8 to 11.
        const size_t k = static_cast<size_t>(Kind - 6);
        Title = std::string(gamedata::EncounterScenes[k]);
        for (size_t i = 0; i < 4; ++i)
          Answers.push_back(std::to_string(i + 1) + "." + std::string(gamedata::EncounterChoices[k * 4 + i]));
        Counting = 1;
        CountStart = qm_NowTime;
        Chosen = -1;
      } else if (Story()) {
        Answers = StoryLines(Kind);
        Counting = 1;
        CountStart = qm_NowTime;
      }
      break;
  }
  if (Kind == 5) SetSpeaker(kMerchantNpc);
  else if (Story()) SetSpeaker(StorySpeaker(Kind, TalkValue));
  else SetSpeaker(static_cast<uint16_t>(qm_CommandForm ? qm_CommandForm->TalkNpcId : 0));
  RaiseServiceWindow(this, this);
  // After the raise, which shows the window with its children.
  if (Encounter() && NextButton) NextButton->Visible = false;
}

// Portrait and figure come from the NPC record first, then the kind may override them. An
// encounter keeps the record's portrait but takes the player's figure and name. In a story, an id
// with no record or with a figure below 1 makes the player speak, which is how speaker 0 works.
void TDrel_NpcTalk::SetSpeaker(uint16_t npcId) {
  // Only a position above 0 counts as found; 0 and negative results leave rec null.
  const int16_t at = gamedata::FindNpcRecord(npcId);
  const gamedata::NpcRecord* rec = at > 0 ? &gamedata::NpcTable[static_cast<size_t>(at)] : nullptr;
  FacePicture = rec && rec->Portrait() >= 1 ? WidgetCanvas().FindPicture("s" + std::to_string(rec->Portrait())) : -1;
  Figure = rec ? rec->Figure() : 0;
  if (Encounter()) {
    Figure = OwnTalkFigure();
    SpeakerName = OwnTalkName();
  } else if (Story()) {
    if (npcId == kNobody) {
      // Both must be -1, otherwise Paint would still draw a portrait or a figure beside a line
      // nobody speaks.
      FacePicture = Figure = -1;
      SpeakerName.clear();
    } else if (rec && Figure >= 1) {
      SpeakerName = rec->Name();
    } else {
      Figure = OwnTalkFigure();
      SpeakerName = OwnTalkName();
    }
  } else if (Kind == 5) {
    SpeakerName = "商人";
  } else if (Kind <= 2) {
    SpeakerName = "总坛看守员";
  } else {
    SpeakerName = rec ? rec->Name() : std::string();
  }
}

// Shifts the name left by about half its width, taken as 3.4 pixels a byte: 10 bytes give 102 - 34
// = 68. The length is in bytes, not characters.
int32_t TDrel_NpcTalk::NameX() const {
  return 102 - static_cast<int32_t>(std::lround(static_cast<double>(SpeakerName.size()) * 3.4));
}

// Whole seconds are dropped from the gone time, so after 1.9 seconds a story still shows 179.
int32_t TDrel_NpcTalk::SecondsLeft() const {
  const auto gone = static_cast<int32_t>(MsSince(CountStart) / 1000);
  return Story() ? std::max(0, 180 - gone) : 300 - gone;
}

void TDrel_NpcTalk::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (Background != -1) c.DrawPicture(Background, Left, Top, true);
  if (FacePicture != -1) {
    c.DrawPicture(FacePicture, Left + 50, Top + 58, true);
  } else if (Figure >= 0 && MainRole && DXDraw) {
    const TRect box{Left + 50, Top + 58, Left + 170, Top + 178};
    // The player's own figure goes through the other drawing call: in encounters, and in stories
    // when the figure is below 1000.
    const bool npcStyle = Kind <= 5 || (Story() && Figure >= 1000);
    if (npcStyle) {
      MainRole->DrawRoleInWindow(Left + 110, Top + 158, 0, Figure, 2, 5, 0, *DXDraw, box, 0);
    } else {
      std::array<uint16_t, 3> equipment{};
      MainRole->DrawRoleToBitmap(Left + 110, Top + 158, 0, Figure, 2, 5, 0, equipment, *DXDraw, box, 0, 0);
    }
  }
  c.DrawText(0, Left + NameX(), Top + 211, 0, 0xFFFF, 0, 200, 18, SpeakerName, true);
  c.DrawText(0, Left + 203, Top + 46, 0, 0xFFFF, 0, 348, 18, Title, true);
  if (Story()) {
    // The test is needed because NextClick leaves TalkValue equal to the number of lines once the
    // story is read through; nothing is drawn then.
    if (TalkValue < Answers.size()) c.DrawText(0, Left + 203, Top + 248, 0, 0xFFFF, 0, 348, 18, Answers[TalkValue], true);
  } else {
    for (size_t i = 0; i < Answers.size(); ++i)
      c.DrawText(0, Left + 203, Top + 230 + 18 * static_cast<int32_t>(i), 0, 0xFFFF, 0, 348, 18, Answers[i], true);
  }
  if (Counting && (Encounter() || Story()))
    c.DrawText(0, Left + 503, Top + 46, 0, 0xFFFF, 0, 80, 18, std::to_string(SecondsLeft()) + "秒", true);
  // Stays last, since it may give the window up. A hidden window is not painted, so its limit is
  // not checked until it shows again.
  CheckTimeLimit();
}

void TDrel_NpcTalk::CheckTimeLimit() {
  // The limit itself still counts as in time: a story ends at the first paint later than 180000 ms
  // after CountStart.
  if (!Counting || !(Encounter() || Story()) || MsSince(CountStart) <= LimitMs()) return;
  GiveUp();
}

void TDrel_NpcTalk::EscapeClick() {
  // The questions' way out is their cancel answer; an encounter or a story
  // still waiting ends as when its time runs out; a reaction goes on as its
  // arrow does.
  if (!Encounter() && !Story()) return CloseAndFree();
  // Counting tells the two states of an encounter apart: 1 while it waits for a choice, 0 once its
  // reaction is shown.
  if (Counting) return GiveUp();
  NextClick();
}

// Only a story with an event window reports its time limit. Kind 27 has mode 0, so it leaves
// silently here and sends its byte 5 from NextClick after the last line instead.
void TDrel_NpcTalk::GiveUp() {
  Counting = 0;
  if (Story() && StoryEventMode(Kind) != 0) SendStoryMessage(StoryMessageByte(Kind));
  // Ownership moves from the holder to the window manager; keeping both would delete the window
  // twice. Deleting it right here would pull it from under Draw, which continues after Paint
  // returns.
  if (OrgState::Of(OrgModule::Get()).DrelNpcTalk.get() == this) OrgState::Of(OrgModule::Get()).DrelNpcTalk.release();
  // Freed by the window manager at its next tick.
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, this);
    qm_MenuHandler->AddOwnedForm(this);
  }
}

void TDrel_NpcTalk::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  if (!Story()) {
    // The hover band is 300 pixels wide, narrower than the press band.
    int32_t over = AnswerAt(handler.MouseX, handler.MouseY);
    if (handler.MouseX >= Left + 203 + 300) over = -1;
    if (over >= 0)
      WidgetCanvas().DrawText(0, Left + 203, Top + 230 + 18 * over, 0, 0xF800, 0, 348, 18,
                              Answers[static_cast<size_t>(over)], true);
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

int32_t TDrel_NpcTalk::AnswerAt(int32_t x, int32_t y) const {
  if (Story()) return -1;
  for (size_t i = 0; i < Answers.size(); ++i) {
    // Bands are 16 pixels high at a step of 18, so a point in the gap between two lines hits
    // neither. With Top at 70 the second line starts at 70 + 230 + 18 = 318.
    const int32_t top = Top + 230 + 18 * static_cast<int32_t>(i);
    if (PointInRect(TRect{Left + 203, top, Left + 552, top + 16}, x, y)) return static_cast<int32_t>(i);
  }
  return -1;
}

// Callers do nothing with the window afterwards; AnswerHqGuard copies TalkText first for that
// reason.
void TDrel_NpcTalk::CloseAndFree() { CloseServiceWindow(OrgState::Of(OrgModule::Get()).DrelNpcTalk); }

void TDrel_NpcTalk::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t line = AnswerAt(x, y);
  if (line < 0) return;
  Chosen = line + 1;
  switch (Kind) {
    case 1: return AnswerHqGuard(Chosen);
    case 2: return AnswerHqWar(Chosen);
    case 3: return AnswerSummit(Chosen);
    case 5: return AnswerMerchant(Chosen);
    default: break;
  }
  // A visible arrow means the encounter is already answered, so a click on the reaction line sends
  // nothing more.
  if (!Encounter() || !NextButton || NextButton->Visible) return;
  if (qm_MsgSender) SendEncounterAnswer(*qm_MsgSender, static_cast<uint8_t>(Chosen));
  // The reaction follows the outcome in TalkValue, not the line clicked: kind 7 with outcome 2
  // gives 1 * 4 + 2 - 1 = 5. An index past the table shows an empty line.
  const size_t reaction = static_cast<size_t>((Kind - 6) * 4 + TalkValue - 1);
  Answers = {reaction < gamedata::EncounterReactions.size() ? std::string(gamedata::EncounterReactions[reaction])
                                                            : std::string()};
  NextButton->Visible = true;
  Counting = 0;
}

void TDrel_NpcTalk::AnswerHqGuard(int32_t answer) {
  // The first answer shows the stored siege times while the role's
  // headquarters-war flag (the enter-game message's value for the talk)
  // allows it; the talk closes first and the view becomes the modal window.
  if (answer == 1 && EnterTalkValue > 0) {
    const std::string times = TalkText;
    CloseAndFree();
    OpenViewOrgFightDay(times);
    return;
  }
  if (answer == 1) AddNote("尚未开放", 0);
  CloseAndFree();
}

void TDrel_NpcTalk::AnswerHqWar(int32_t answer) {
  // Reserved ids cannot join either side and get no note, but answer 3 still lets them watch.
  if (OwnIdIsReserved() && answer <= 2) return CloseAndFree();
  switch (answer) {
    case 1: {
      if (cmdrule::InTeam()) {
        AddNote("组队不能进入", 0);
        break;
      }
      const uint8_t hq = qm_OrgManager ? qm_OrgManager->HqIndex : 0;
      // A valid index also proves qm_OrgManager is set, so the holder table is read below without
      // another test.
      if (hq < 1 || hq > 8) break;
      const uint16_t own = qm_Role1 ? qm_Role1->GetOwnOrgId() : 0;
      if (qm_OrgManager->HqHolders[static_cast<size_t>(hq - 1)] == own) {
        AddNote("守方不能加入攻方", 0);
        break;
      }
      EnterHqWarScene();
      if (qm_Qo) qm_Qo->JoinWarAttackers();
      break;
    }
    case 2:
      if (cmdrule::InTeam()) {
        AddNote("组队不能进入", 0);
        break;
      }
      if (EnterHqWarScene() && qm_Qo) qm_Qo->JoinWarDefenders();
      break;
    case 3:
      if (EnterHqWarScene() && qm_Qo) qm_Qo->WatchWar();
      break;
    default: break;
  }
  CloseAndFree();
}

void TDrel_NpcTalk::AnswerSummit(int32_t answer) {
  if (answer == 1) {
    if (cmdrule::InTeam()) AddNote("组队不能进入", 0);
    else SendExitToMap6111();
  } else if (answer == 2 && qm_Qo) {
    qm_Qo->WatchCampaign6111();
  }
  CloseAndFree();
}

void TDrel_NpcTalk::AnswerMerchant(int32_t answer) {
  if (answer == 1) {
    if (qm_MsgSender) SendEnterHeadquarters(*qm_MsgSender);
    if (qm_CommandForm) qm_CommandForm->TalkNpcId = kMerchantItem;
    return CloseAndFree();
  }
  if (answer == 2 && !OwnIdIsReserved()) {
    // The callback looks the window up again instead of capturing it, so an answer that arrives
    // after the talk has gone does nothing.
    AskOkCancel(0, "确定现在要呼叫商人购买物品？", [](uint8_t yes, int32_t) {
      if (OrgState::Of(OrgModule::Get()).DrelNpcTalk) OrgState::Of(OrgModule::Get()).DrelNpcTalk->MerchantAnswer(yes == 1);
    });
    // Hidden rather than closed, because MerchantAnswer runs on this window and closes it for
    // either reply.
    SetVisible(false);
    return;
  }
  CloseAndFree();
}

void TDrel_NpcTalk::MerchantAnswer(bool yes) {
  if (yes) {
    const uint8_t itemByte = qm_CommandForm ? qm_CommandForm->UseItemByte : 0;
    // The character list makes exactly two bytes, even when itemByte is 0.
    if (qm_MsgSender) SendCoupleRequest(*qm_MsgSender, 15, std::string{'\x01', static_cast<char>(itemByte)});
    TradeModule::Get().OpenNpcShop(kMerchantShop);
    if (qm_CommandForm) qm_CommandForm->TalkNpcId = kMerchantItem;
  }
  CloseAndFree();
}

void TDrel_NpcTalk::SendStoryMessage(uint8_t last) {
  if (qm_MsgSender) SendStoryTimeUp(*qm_MsgSender, last);
}

void TDrel_NpcTalk::NextClick() {
  if (Kind == 4) return CloseAndFree();
  if (Encounter()) {
    // Must precede the close, which ends the use of Kind and TalkValue. Other kinds and outcomes
    // simply close.
    if (Kind == 6 && TalkValue == 2) StartEncounterBattle();
    return CloseAndFree();
  }
  if (!Story()) return;
  ++TalkValue;
  if (TalkValue < Answers.size()) return SetSpeaker(StorySpeaker(Kind, TalkValue));
  // Holds the value at the line count, so repeated clicks while a contest window exists reach this
  // point again instead of running the byte over to 0. With 5 lines it goes from 4 to 5 and stays
  // there.
  TalkValue = static_cast<uint8_t>(Answers.size());
  if (CompetitionsModule::Get().HasContestPop()) return;  // shown or not
  if (StoryEventMode(Kind) == 0) {
    SendStoryMessage(StoryMessageByte(Kind));
    return CloseAndFree();
  }
  // The time left counts from the talk's start.
  CompetitionsModule::Get().OpenContestTask(StoryEventMode(Kind), CountStart);
  CloseAndFree();
}

void TDrel_NpcTalk::StartEncounterBattle() {
  Tqm_SceneCtrl* scene = qm_SceneCtrl;
  if (!scene) return;
  scene->PrepareEventBattle(1, 1, 0, 0, 0);
  TFightRequest& r = scene->FightRequest;
  r.FieldKind = 3;
  r.FieldId = kEncounterField;
  scene->LoadFightLimits(platform::ProgramFolder() + "\\rol\\" + std::to_string(kEncounterField) + ".xxx");
  // Read from the table loaded just above, so the load has to come first and the request last.
  r.OptionC = r.Limits[0][16];
  if (qm_MsgSender)
    SendFightRequest(*qm_MsgSender, 0, r.RequestKind, r.OptionB, r.OptionA, r.FieldKind, r.OptionC, r.OptionD,
                     r.FieldId, r.RandomValue, 0, 0);
}

void OpenNpcTalk(uint8_t kind, std::string_view text, uint8_t value) {
  if (kind < 1 || kind > 40) return;
  if (OrgState::Of(OrgModule::Get()).DrelNpcTalk) {
    // An encounter on an open talk fills that talk again with its outcome.
    if (kind >= 6 && kind <= 16) OrgState::Of(OrgModule::Get()).DrelNpcTalk->ShowTalk(text, value);
    return;
  }
  OrgState::Of(OrgModule::Get()).DrelNpcTalk.reset(new TDrel_NpcTalk(kind));
  if (qm_MenuHandler) qm_MenuHandler->AddForm(OrgState::Of(OrgModule::Get()).DrelNpcTalk.get());
  OrgState::Of(OrgModule::Get()).DrelNpcTalk->ShowTalk(text, value);
}
