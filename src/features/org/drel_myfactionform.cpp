/*
 * Shows the sect command window with its three tabs and carries out the chosen command; helpers
 * read the sect status record, check the founding conditions and find the own player's sect. A
 * click passes through TabAt or CommandAt, which yields page * 100 + item, and DoCommand checks
 * the player's rights before it sends a request or asks a question. Some questions are answered
 * later through callbacks that find the window again in OrgState and call its answer method, which
 * closes it. The current page is kept in qm_CommandForm so that it outlives the window.
 */
#include "features/org/drel_myfactionform.h"

#include <algorithm>

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "features/lists/lists_module.h"
#include "features/org/mib_editmailform.h"
#include "features/org/org_state.h"
#include "features/org/org_windows.h"
#include "gamedata/jail_scenes.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/group.h"
#include "protocol/requests/home.h"
#include "protocol/requests/travel.h"
#include "ui/drel_okcancelform.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

// While this is null, OwnFoundingValues takes the online time as 0, which FoundingRefusal turns
// down.
uint32_t (*SectOnlineCounter)() = nullptr;

// Numbers are read from a copy padded to kSize, so fields missing from a short block come out as
// 0. The offsets are fixed by the record layout; bytes between the fields, such as 93 and 98 to
// 99, are skipped.
SectStatusRec SectStatusRec::Read(std::string_view block) {
  const std::string padded = sect_windows::Padded(block, kSize);
  const FieldReader r(padded, "sect status record");
  SectStatusRec s;
  // The texts are read from the bytes that really arrived, not from the padded copy, so a cut-off
  // name ends early instead of being filled up with zero characters.
  const std::string_view present = block.substr(0, std::min(block.size(), kSize));
  s.Head = sect_windows::ShortText(present, 4, 16);
  s.Founder = sect_windows::ShortText(present, 21, 16);
  s.Name = sect_windows::ShortText(present, 40, 8);
  s.Money = r.U32(49, "sect money");
  s.Expense = r.U32(53, "sect expense");
  s.PaymentDay = r.U32(57, "payment day");
  s.FoundingDate = r.U32(61, "founding date");
  s.Members = r.U16(65, "members");
  s.FreePoints = r.U8(67, "free points");
  s.SkillValue = r.U8(68, "skill value");
  s.SkillCount = r.U32(69, "skill count");
  for (size_t i = 0; i < s.Features.size(); ++i) s.Features[i] = static_cast<int16_t>(r.U16(73 + 2 * i, "feature"));
  s.RecallVotes = r.U16(94, "recall votes");
  s.MergeVotes = r.U16(96, "merger votes");
  s.MergeState = r.U16(100, "merger state");
  return s;
}

namespace sect_windows {

// Reads a length byte at position at and the text after it. The length is limited first by
// capacity and then by the end of the block: a length of 20 with capacity 16 gives 16 characters,
// or 5 if only 5 bytes follow. A position past the end gives an empty string.
std::string ShortText(std::string_view block, size_t at, size_t capacity) {
  if (at >= block.size()) return std::string();
  const size_t n = std::min<size_t>(static_cast<uint8_t>(block[at]), capacity);
  return std::string(block.substr(at + 1, std::min(n, block.size() - at - 1)));
}

// The result has exactly size bytes: a longer block is cut, a shorter one filled with zeros.
std::string Padded(std::string_view block, size_t size) {
  std::string out(block.substr(0, std::min(block.size(), size)));
  out.resize(size, '\0');
  return out;
}

std::string Trimmed(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return std::string(text.substr(b, e - b));
}

int64_t OwnPlayerId() { return OwnManOrRoleId(); }

// Returns 0 when there is no own player, no player manager or no entry for the player; DoCommand
// treats that like having no sect.
uint16_t OwnSectId() {
  const int64_t id = OwnPlayerId();
  const Tqm_Player* p = qm_PlayerManager && id >= 0 ? qm_PlayerManager->Find(static_cast<int32_t>(id)) : nullptr;
  return p ? p->Sect : 0;
}

bool OwnIsHead() {
  const int64_t id = OwnPlayerId();
  return FactionManager && id >= 0 && FactionManager->IsLeader(OwnSectId(), static_cast<uint32_t>(id));
}

// Index 0 and numbers above 33 give an empty string. The window uses 1 to 28 through
// kSectPageNameBase, so the order of these names must match the command codes.
const char* SectCommandName(int32_t index) {
  static constexpr std::array<const char*, 34> kNames{
      "",         "开山立派", "门派规范", "清理门户", "掌门让位", "权责分配", "门派点数", "门派成员", "寄警告函",
      "取消警告", "门派记事", "门人师承", "开除见习", "确定并派", "位阶封号", "门派发信", "门派特赦", "物品管理",
      "门派状况", "门派规范", "门派捐款", "门派物品", "掌门罢免", "掌门推举", "门派记事", "查推举票", "正式入派",
      "警告名单", "并派投票", "PK 值",    "同门相残", "不准吃荤", "煞气",     "善恶值"};
  return index >= 1 && index <= 33 ? kNames[static_cast<size_t>(index)] : "";
}

bool IsJailMap(uint16_t map) { return gamedata::IsJailScene(map); }

// Returns the message for the first condition that fails, so the order decides what the player
// reads; an empty string means founding may go on. Limits are inclusive: exactly 3000 fame or 10
// disciples is enough.
std::string FoundingRefusal(const FoundingValues& v) {
  if (v.FoundedBefore != 0) return "你已经开创过门派了喔";
  // Widened to 64 bits so that the product cannot overflow. The division rounds down: a counter of
  // 24000 gives 500 and passes, 23999 gives 499 and is refused.
  if (static_cast<uint64_t>(v.OnlineCounter) * 75 / 3600 < 500) return "你在线时间还不够喔！";
  if (v.OwnSect != 0) return "你已经有门派或师承了！";
  if (v.Fame < 3000) return "名声不足";
  if (v.WorldExp < 3000) return "江湖历练不足";
  if (v.CombatExp < 8000000) return "实战经验不足";
  if (v.InnerLevel < 80) return "基本内功等级不足";
  if (v.DodgeLevel < 80) return "闪躲踪跃等级不足";
  if (v.ParryLevel < 80) return "拆招卸力等级不足";
  if (v.SelfMadeArts == 0) return "创立门派至少需自创一套武功";
  if (v.Money < 5000000) return "门派设立金需500万";
  if (v.Disciples < 10) return "徒弟人数不足";
  return {};
}

// Without a role, the fields taken from it keep their defaults from FoundingValues.
FoundingValues OwnFoundingValues() {
  FoundingValues v;
  v.FoundedBefore = FactionManager ? FactionManager->FoundedBefore : 0;
  v.OnlineCounter = SectOnlineCounter ? SectOnlineCounter() : 0;
  v.OwnSect = OwnSectId();
  if (const Tqm_Role* r = qm_Role1) {
    v.Fame = r->FFame;
    v.WorldExp = r->FWorldExp;
    v.CombatExp = r->FCombatExp;
    v.InnerLevel = r->FSecondSkills[5].Level;
    v.DodgeLevel = r->FSecondSkills[12].Level;
    v.ParryLevel = r->FSecondSkills[13].Level;
    v.SelfMadeArts = r->CountSelfMadeArts(0);
    v.Money = r->FMoney;
    v.Disciples = r->CountDisciples();
  }
  return v;
}

}  // namespace sect_windows

namespace {

using sect_windows::OwnPlayerId;
using sect_windows::OwnSectId;

void SectNote(const std::string& text) { AddNote(text, 0); }

void SendSect(uint8_t sub, std::string_view payload = {}) {
  if (qm_MsgSender) SendFactionRequest(*qm_MsgSender, sub, payload);
}

constexpr int32_t kFoundingWaitSeconds = 60;

// The end of the founding wait: the server is told (sub-code 33) and the
// dialog hides, its buttons shown again for the next question.
void FoundSectTimeUp() {
  // Sent before the dialog is looked at, so the server hears of the end even if the dialog no
  // longer exists.
  SendSect(33);
  TDrel_OKCancelForm* dialog = DrelOKCancelForm;
  if (!dialog) return;
  dialog->SetVisible(false);
  if (dialog->OkButton) dialog->OkButton->SetVisible(true);
  if (dialog->CancelButton) dialog->CancelButton->SetVisible(true);
}

// The founding wait while the disciples are asked: the dialog has no
// buttons and only counts its 60 seconds down; at the end it answers itself.
void AwaitFoundingConsent() {
  TDrel_OKCancelForm* dialog = DrelOKCancelForm;
  if (!dialog) return;
  // The callback ignores its arguments: whatever answer arrives ends the wait in the same way.
  dialog->Ask(0, "系统已经通知你的徒弟群们，请耐心等候它们的同意权", kFoundingWaitSeconds,
              [](uint8_t, int32_t) { FoundSectTimeUp(); });
  dialog->CountdownShown = 1;
  if (dialog->OkButton) dialog->OkButton->SetVisible(false);
  if (dialog->CancelButton) dialog->CancelButton->SetVisible(false);
}

// The first command code of page 1..3 and the number of items.
constexpr std::array<int32_t, 4> kSectPageItems{0, 13, 4, 11};
// The first command name of each page in the name table.
constexpr std::array<int32_t, 4> kSectPageNameBase{0, 1, 14, 18};

// The trainee flag of the own player.
bool OwnIsTrainee() { return FactionManager && FactionManager->ApprenticeFlag == 1; }

void StorePurpose(int32_t purpose) {
  if (qm_CommandForm) qm_CommandForm->PendingSectAction = purpose;
}

}  // namespace

TDrel_MyFactionForm::TDrel_MyFactionForm() {
  Enabled = true;
  SetBorder(0);
  SetBounds(275, 65, 300, 400);
  BackPicture = WidgetCanvas().FindPicture("ash004");
  FramePicture = WidgetCanvas().FindPicture("myteam06");
  TabPicture = WidgetCanvas().FindPicture("Life01");
  CloseButton = org_windows::PlacedButton<Tqm_CloseButton>(this, "cls002", 270, 10, 16, 16);
  CloseButton->OnMouseDown = [this] { CloseForm(); };
}

// Reopens on the page last stored in qm_CommandForm; a stored value outside 1 to 3 is ignored and
// Page stays as it is.
void TDrel_MyFactionForm::ShowForm() {
  if (qm_CommandForm && qm_CommandForm->SectPage >= 1 && qm_CommandForm->SectPage <= 3)
    Page = qm_CommandForm->SectPage;
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

// Stores the page before leaving, since the window may not exist afterwards. A form that is not
// the one held by OrgState only gives up its modal state.
void TDrel_MyFactionForm::CloseForm() {
  if (qm_CommandForm) qm_CommandForm->SectPage = Page;
  if (OrgState::Of(OrgModule::Get()).MyFactionForm.get() == this) {
    org_windows::LeaveWindow(OrgState::Of(OrgModule::Get()).MyFactionForm);
  } else {
    if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  }
}

// Unlike CloseForm this leaves the window in OrgState, so that the callback of a pending question
// can still find it.
void TDrel_MyFactionForm::Hide() {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  SetVisible(false);
}

// Returns tab 1 to 3 under a screen point, or 0. Ranges include their start but not their end:
// with the window at 275, 65 the point 400, 135 is 125, 70 inside it and hits tab 2.
int32_t TDrel_MyFactionForm::TabAt(int32_t x, int32_t y) const {
  static constexpr std::array<std::pair<int32_t, int32_t>, 3> kTabs{{{45, 77}, {115, 163}, {192, 256}}};
  const int32_t rx = x - Left, ry = y - Top;
  if (ry < 65 || ry >= 81) return 0;
  for (size_t i = 0; i < kTabs.size(); ++i)
    if (rx >= kTabs[i].first && rx < kTabs[i].second) return static_cast<int32_t>(i) + 1;
  return 0;
}

// Items run left to right in two columns. On page 2, item 3 is in row 1, column 0, so its text
// area starts at 58, 135 and the code is 203. Only the 64 by 16 text area reacts, not the larger
// frame around it. The frame position is written only on a hit.
int32_t TDrel_MyFactionForm::CommandAt(int32_t x, int32_t y, TPoint* frame) const {
  if (Page < 1 || Page > 3) return 0;
  const int32_t rx = x - Left, ry = y - Top;
  for (int32_t k = 1; k <= kSectPageItems[Page]; ++k) {
    const int32_t r = (k - 1) / 2, c = (k - 1) % 2;
    const int32_t ix = 58 + 111 * c, iy = 100 + 35 * r;
    if (rx >= ix && rx < ix + 64 && ry >= iy && ry < iy + 16) {
      if (frame) *frame = TPoint{Left + 46 + 111 * c, Top + 95 + 35 * r};
      return Page * 100 + k;
    }
  }
  return 0;
}

void TDrel_MyFactionForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (const int32_t tab = TabAt(x, y)) {
    Page = static_cast<uint8_t>(tab);
    return;
  }
  // Saved before the command runs because Hide, unlike CloseForm, does not store the page.
  if (qm_CommandForm) qm_CommandForm->SectPage = Page;
  if (const int32_t code = CommandAt(x, y)) DoCommand(code);
}

void TDrel_MyFactionForm::DoCommand(int32_t code) {
  const int64_t own = OwnPlayerId();
  const uint32_t ownId = own >= 0 ? static_cast<uint32_t>(own) : 0;
  const uint16_t sect = OwnSectId();
  const bool head = FactionManager && FactionManager->IsLeader(sect, ownId);
  const Tqm_Man* man = OwnMan();
  // In jail every command is refused except 104, and that one only for the head.
  if (man && sect_windows::IsJailMap(man->MapNo) && !(head && code == 104)) return SectNote("在狱中无法执行指令");
  // A sect number below 99 does not count as player-founded here. Founding, 101, is the one
  // command open to players without such a sect.
  if (code != 101 && sect < 99) return SectNote("你不是任何自创门派的弟子");
  if (code >= 102 && code <= 113 && !head) return SectNote("你不是掌门人");
  // Each command of page 2 belongs to one post, numbered by the item: 203 needs post 3. The head
  // may use all four.
  if (code >= 201 && code <= 204 && !head && !(FactionManager && FactionManager->HoldsPost(sect, ownId, code - 200)))
    return SectNote("无权使用此指令");
  if ((code == 305 || code == 306 || code == 308) && OwnIsTrainee()) return SectNote("见习生无法使用此指令");

  // The plain requests: purpose (0 none) and sub-code.
  struct Plain {
    int32_t code;
    int32_t purpose;
    uint8_t sub;
  };
  // Commands 104, 108, 109 and 201 share sub-code 36, so the stored purpose is what tells them
  // apart. Entries with sub-code 0, 111 and 112, go out through SendMentorRaw instead.
  static constexpr std::array<Plain, 17> kPlain{{{102, 0, 8},
                                                 {103, 0, 37},
                                                 {104, 4, 36},
                                                 {106, 0, 22},
                                                 {107, 0, 10},
                                                 {108, 1, 36},
                                                 {109, 2, 36},
                                                 {110, 0, 24},
                                                 {111, 111, 0},
                                                 {112, 112, 0},
                                                 {201, 3, 36},
                                                 {203, 0, 23},
                                                 {302, 0, 8},
                                                 {305, 0, 21},
                                                 {307, 0, 24},
                                                 {310, 0, 34},
                                                 {0, 0, 0}}};
  for (const Plain& p : kPlain) {
    if (p.code != code || code == 0) continue;
    // The window may be gone after this call, so from here on only locals and the table entry are
    // used, no members.
    CloseForm();
    if (p.purpose) StorePurpose(p.purpose);
    if (p.sub) SendSect(p.sub);
    else if (qm_MsgSender) SendMentorRaw(*qm_MsgSender, ")");
    return;
  }
  switch (code) {
    case 101: {
      const std::string refusal = sect_windows::FoundingRefusal(sect_windows::OwnFoundingValues());
      // The refusal leaves the window open; only a player who meets all conditions gets as far as
      // the request and the wait for consent.
      if (!refusal.empty()) return SectNote(refusal);
      CloseForm();
      SendSect(31);
      AwaitFoundingConsent();
      return;
    }
    case 105: case 301:
      return SendSect(9);
    case 113:
      // The request is the same as for 105 and 301; this flag is the only difference and has to be
      // set before sending.
      MergeConfirm = 1;
      return SendSect(9);
    case 202:
      CloseForm();
      AskOkCancel(0, "寄信给全门派人员，每人每封信需花费门派的钱一百两，确定要寄给全门派人员吗？",
                  [](uint8_t answer, int32_t) {
                    if (answer == 1) OpenSectMail();
                  });
      return;
    case 204: case 304:
      CloseForm();
      ListsModule::Get().ShowOwnMenu(106);
      return;
    case 303:
      // Hidden rather than closed, because DonateAnswer is called on this window and closes it
      // afterwards. The callback looks the window up again instead of capturing this, in case it
      // has gone in the meantime.
      Hide();
      AskText("请输入要捐钱的数目", 0, [](bool ok, int32_t amount) {
        if (OrgState::Of(OrgModule::Get()).MyFactionForm) OrgState::Of(OrgModule::Get()).MyFactionForm->DonateAnswer(ok, amount);
      });
      return;
    case 306: case 308: {
      const Tqm_Faction* f = FactionManager ? FactionManager->FindSect(sect) : nullptr;
      if (!f) return;
      // Nominating a new head (306) and viewing the votes (308) are open only while the sect has
      // no head, which is stored as 0.
      if (f->Head != 0) {
        SectNote("掌门尚在，勿轻举妄动");
        return CloseForm();
      }
      if (code == 308) {
        CloseForm();
        return SendSect(28);
      }
      Hide();
      if (DrelTextInputForm) return;
      OpenDrelTextInput(2)->AskText("请输入门派弟子的姓名", [](bool ok, const std::string& name) {
        if (OrgState::Of(OrgModule::Get()).MyFactionForm) OrgState::Of(OrgModule::Get()).MyFactionForm->NominateAnswer(ok, name);
      });
      return;
    }
    case 309:
      // The reverse of the trainee check above: joining formally makes sense only for a trainee.
      if (!OwnIsTrainee()) return SectNote("你已经是正式门派人员了");
      Hide();
      AskOkCancel(0, "正式入门派乃大事一件，请考虑清楚，你确定现在要正式入门派吗？", [](uint8_t answer, int32_t) {
        if (OrgState::Of(OrgModule::Get()).MyFactionForm) OrgState::Of(OrgModule::Get()).MyFactionForm->JoinAnswer(answer);
      });
      return;
    case 311:
      if (!qm_Role1 || qm_Role1->MergeVote == 0) return SectNote("无并派状态 无法投票");
      AskOkCancel(0, "确定要并派吗?", [](uint8_t answer, int32_t) {
        if (OrgState::Of(OrgModule::Get()).MyFactionForm) OrgState::Of(OrgModule::Get()).MyFactionForm->MergeVoteAnswer(answer);
      });
      return;
    default:
      return;
  }
}

void TDrel_MyFactionForm::DonateAnswer(bool answered, int32_t amount) {
  if (answered && amount >= 1) {
    // The amount is already known to be at least 1, so the cast to unsigned cannot turn a negative
    // number into a huge one. Without a role the player gets the same note as for too little
    // money.
    if (qm_Role1 && static_cast<uint32_t>(amount) <= qm_Role1->FMoney) SendSect(16, PackLong(static_cast<uint32_t>(amount)));
    else SectNote("金钱不足");
  }
  CloseForm();
}

// The name must belong to a player who is online and in the same sect, because the request carries
// the player's number and not the name. The window closes whatever the outcome.
void TDrel_MyFactionForm::NominateAnswer(bool answered, const std::string& name) {
  if (answered && !name.empty()) {
    const Tqm_Player* p = OnlinePlayer(name);
    if (!p) SectNote("此人不在线上");
    else if (p->Sect != OwnSectId()) SectNote("此人非本门派");
    else SendSect(27, PackLong(static_cast<uint32_t>(p->Id)));
  }
  CloseForm();
}

void TDrel_MyFactionForm::JoinAnswer(uint8_t answer) {
  if (answer == 1) SendSect(29);
  CloseForm();
}

void TDrel_MyFactionForm::MergeVoteAnswer(uint8_t answer) {
  // Every answer casts a vote: 1 is sent as 1, anything else as 2. JoinAnswer differs in that it
  // sends nothing unless the answer is 1.
  if (qm_MsgSender) SendSectMergeVote(*qm_MsgSender, std::string(1, static_cast<char>(answer == 1 ? 1 : 2)));
  CloseForm();
}

// Returns false and leaves the window open when no merger is under way; otherwise it returns true
// and closes the window, even if the votes fall short. Exactly half is enough: 5 votes of 10
// members pass, 7 of 15 do not.
bool TDrel_MyFactionForm::MergeCheck(std::string_view payload) {
  Status = SectStatusRec::Read(payload);
  if (Status.MergeState == 0) {
    SectNote("无并派状态");
    return false;
  }
  // No members is below half: the votes are never divided by zero.
  const bool half = Status.Members > 0 && static_cast<double>(Status.MergeVotes) / Status.Members >= 0.5;
  if (half) {
    if (qm_MsgSender) SendSectMergeConfirm(*qm_MsgSender);
    SectNote("并派审核中...");
  } else {
    SectNote("同意票未达半数 无法并派");
  }
  CloseForm();
  return true;
}

// Page must be 1 to 3, as it indexes the tables unchecked; Paint tests it first. The positions
// must match those in CommandAt, or clicks would miss the drawn items.
void TDrel_MyFactionForm::DrawPage() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  for (int32_t k = 1; k <= kSectPageItems[Page]; ++k) {
    const int32_t r = (k - 1) / 2, col = (k - 1) % 2;
    c.DrawPictureRect(FramePicture, Left + 46 + 111 * col, Top + 95 + 35 * r, TRect{0, 0, 88, 24}, true);
    c.DrawText(0, Left + 58 + 111 * col, Top + 100 + 35 * r, 0, 0x0841, 0, 144, 20,
               sect_windows::SectCommandName(kSectPageNameBase[Page] + k - 1), true);
  }
}

namespace {
constexpr std::array<const char*, 4> kSectTabTitles{"", "掌门", "师兄姊", "门派人员"};
constexpr std::array<int32_t, 4> kSectTabX{0, 45, 115, 192};
}  // namespace

void TDrel_MyFactionForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(BackPicture, Left, Top, true);
  c.DrawText(2, Left + 118, Top + 24, 0, 0xF800, 0, 300, 24, "门派", true);
  c.DrawPictureRect(TabPicture, Left + 5, Top + 55, TRect{0, 0, 265, 34}, true);
  c.DrawPictureRect(TabPicture, Left + 270, Top + 55, TRect{300, 0, 323, 34}, true);
  for (size_t t = 1; t <= 3; ++t) c.DrawText(0, Left + kSectTabX[t], Top + 65, 0, 0x0841, 0, 144, 20, kSectTabTitles[t], true);
  // The active tab's title is drawn a second time in other colours over the plain one.
  if (Page >= 1 && Page <= 3) {
    DrawPage();
    c.DrawText(0, Left + kSectTabX[Page], Top + 65, 0, 0xFFFF, 0xF800, 144, 20, kSectTabTitles[Page], false);
  }
}

void TDrel_MyFactionForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  const int32_t tab = TabAt(mx, my);
  // The active tab is left out so that hovering does not replace its own highlight.
  if (tab != 0 && tab != Page)
    c.DrawText(0, Left + kSectTabX[static_cast<size_t>(tab)], Top + 65, 0, 0x0841, 0xF800, 144, 20,
               kSectTabTitles[static_cast<size_t>(tab)], false);
  TPoint frame{};
  // CommandAt returns 0 for a page outside 1 to 3, so the name table is indexed only with a valid
  // page. Code 302 gives 18 + 2 - 1 = 19, the same name DrawPage used, and the offsets 12 and 5
  // put it exactly over the plain text.
  if (const int32_t code = CommandAt(mx, my, &frame)) {
    c.DrawPictureRect(FramePicture, frame.X, frame.Y, TRect{89, 0, 177, 24}, true);
    c.DrawText(0, frame.X + 12, frame.Y + 5, 0, 0xFFFF, 0x0841, 144, 20,
               sect_windows::SectCommandName(kSectPageNameBase[Page] + code % 100 - 1), false);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
