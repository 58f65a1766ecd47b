/*
 * Runs the party dice table as a state machine: Draw paints the frame and advances the timed
 * states, while MouseDown turns clicks into requests that fit State. Players, Confirmed and Sums
 * share one slot index, with the group's leader in slot 0 and the members after him. This code
 * itself enters 0 or 1 for a new round, 7 when a throw is sent and 4 when an animation has ended.
 * Leaving frees the object, so whatever is needed afterwards is copied out first.
 */
#include "features/minigames/wex_multidicehandle.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "features/minigames/drel_game.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/pelk_game.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/table.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

constexpr const char* kPartySprites = "pic\\Gamble2.mrg";
constexpr std::array<std::array<int32_t, 2>, 2> kPartyDicePos = {{{332, 207}, {394, 221}}};

// Id 0 means no player; SlotOf and IsLeader both reject it, so a missing role matches no slot.
uint32_t PartyOwnId() {
  const int64_t id = OwnManOrRoleId();
  return id > 0 ? static_cast<uint32_t>(id) : 0;
}

Tqm_Group* PartyOwnGroup() { return qm_GroupManager ? qm_GroupManager->OwnGroup() : nullptr; }

bool PartyOwnLeadsGroup() {
  const Tqm_Man* own = OwnMan();
  return own && own->GroupLeader != 0;
}

std::string PartyPictureName(bool simplified, const char* name, const char* simplifiedName) {
  return simplified ? simplifiedName : name;
}

void SetUpPartyButton(DiceButton& button, int32_t left, const char* archive, const std::string& up,
                      const std::string& down) {
  button.Left = left;
  button.Top = 400;
  button.Right = left + 138;
  button.Bottom = 443;
  DrelLoadSprite(archive, up, button.UpPicture);
  DrelLoadSprite(archive, down, button.DownPicture);
}

}  // namespace

Wex_MultiDiceHandle::Wex_MultiDiceHandle() {
  const bool s = IsSimplifiedMode(false);
  std::vector<uint8_t> buffer;
  DrelLoadJpeg("pic\\GambleB2.mrg", "BG2", 800, 600, Background, buffer);
  SetUpPartyButton(ConfirmButton, 140, kPartySprites, s ? "Con1s" : "Con1", s ? "Con2s" : "Con2");
  SetUpPartyButton(ThrowButton, 340, kPartySprites, s ? "Throw1s" : "Throw1", s ? "Throw2s" : "Throw2");
  SetUpPartyButton(LeaveButton, 540, "pic\\Gamble1.mrg", s ? "Leaveas" : "Leavea", s ? "Leavebs" : "Leaveb");
  // Each caption has a "Space" picture 30 pixels below it; DrawTexts writes stake, pot and money
  // over these at y 90, 190 and 290.
  const std::array<std::string, 6> labelNames = {
      PartyPictureName(s, "Bet", "Bets"),     "Space", PartyPictureName(s, "Total", "Totals"), "Space",
      PartyPictureName(s, "Money", "Moneys"), "Space"};
  const std::array<int32_t, 6> labelY = {50, 80, 150, 180, 250, 280};
  for (size_t i = 0; i < Labels.size(); ++i) {
    Labels[i].X = 640;
    Labels[i].Y = labelY[i];
    DrelLoadSprite(kPartySprites, labelNames[i], Labels[i].Picture);
  }
  for (int n = 1; n <= 6; ++n) DrelLoadSprite(kPartySprites, std::to_string(n), DiceFaces[static_cast<size_t>(n - 1)]);
  // The frames are named "100" to "112": k = 7 gives "10" + "7", k = 12 gives "1" + "12".
  for (int k = 0; k < kAnimFrames; ++k)
    DrelLoadSprite(kPartySprites, (k < 10 ? "10" : "1") + std::to_string(k), AnimFrames[static_cast<size_t>(k)]);
  NewRound();
  const Tqm_Group* group = PartyOwnGroup();
  // The test against 0 matters because PartyOwnId also returns 0 when there is no own role.
  State = group && group->LeaderId != 0 && group->LeaderId == PartyOwnId() ? 0 : 1;
}

void Wex_MultiDiceHandle::NewRound() {
  // The money at the start of the round is the baseline ResultText compares with; it is clamped
  // because the field holds 32 bits.
  StartMoney = static_cast<int32_t>(std::clamp<int64_t>(DiceOwnMoney(), INT32_MIN, INT32_MAX));
  ThrowShownSent = 0;
  AnimFrame = 1;
  CountdownSeconds = 1;
  Confirmed.fill(0);
  Sums.fill(0);
  MoneyAfter = 0;
  Dice = {1, 1};
  Pot = 0;
  Stake = 0;
  Players.fill(0);
  if (const Tqm_Group* group = PartyOwnGroup()) {
    Players[0] = group->LeaderId;
    // Slot 0 belongs to the leader, so at most six members fit, in slots 1 to 6.
    const int n = std::clamp(group->MemberCount, 0, kSlots - 1);
    for (int i = 0; i < n; ++i) Players[static_cast<size_t>(i + 1)] = group->Members[static_cast<size_t>(i)];
  }
}

bool Wex_MultiDiceHandle::IsLeader() const { return Players[0] != 0 && Players[0] == PartyOwnId(); }

bool Wex_MultiDiceHandle::NoMemberConfirmed() const {
  // The search starts at slot 1 because the leader's own mark does not count as a member's
  // confirmation.
  return std::all_of(Confirmed.begin() + 1, Confirmed.end(), [](uint8_t c) { return c == 0; });
}

int Wex_MultiDiceHandle::SlotOf(uint32_t id) const {
  if (id == 0) return -1;
  for (int s = 0; s < kSlots; ++s) {
    if (Players[static_cast<size_t>(s)] == id) return s;
  }
  return -1;
}

// All three arrays shift together so that a slot still means one player: removing slot 2 moves
// 3..6 to 2..5 and clears 6. Slot 0, the leader's, is refused.
void Wex_MultiDiceHandle::RemoveSlot(int slot) {
  if (slot < 1 || slot >= kSlots) return;
  for (int s = slot; s + 1 < kSlots; ++s) {
    Players[static_cast<size_t>(s)] = Players[static_cast<size_t>(s + 1)];
    Confirmed[static_cast<size_t>(s)] = Confirmed[static_cast<size_t>(s + 1)];
    Sums[static_cast<size_t>(s)] = Sums[static_cast<size_t>(s + 1)];
  }
  Players[kSlots - 1] = 0;
  Confirmed[kSlots - 1] = 0;
  Sums[kSlots - 1] = 0;
}

void Wex_MultiDiceHandle::CloseByServer() {
  Wex_MultiDiceHandle* table = MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle.get();
  if (!table) return;
  // The global pointer gives up ownership before the delete, so nobody can reach a half-destroyed
  // table through it.
  MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle.release();
  const uint8_t savedKind = table->SavedSceneKind;
  delete table;
  LeaveDiceTable(savedKind);
}

void Wex_MultiDiceHandle::Leave() {
  LeaveButton.Pressed = 1;
  const uint8_t savedKind = SavedSceneKind;
  if (qm_MsgSender) {
    SendDiceRequest(*qm_MsgSender, 0);
    if (!PartyOwnLeadsGroup()) SendLeaveTeam(*qm_MsgSender);
  }
  // Without the release the owning pointer would free the table a second time. After the delete
  // only the local savedKind may be used.
  if (MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle.get() == this) MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle.release();
  delete this;
  LeaveDiceTable(savedKind);
}

void Wex_MultiDiceHandle::AskStake() {
  // The callback captures no table pointer; it looks the table up again when the answer comes.
  AskText("请输入下注金额", 0, [](bool ok, int32_t amount) {
    // The server may have closed the table while the dialog was open.
    if (MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle) MiniGamesState::Of(MiniGamesModule::Get()).WexMultiDiceHandle->OnStakeAmount(ok, amount);
  });
}

void Wex_MultiDiceHandle::SendThrow() {
  if (qm_MsgSender) SendPartyDiceRequest(*qm_MsgSender, 3);
  // Leaving state 5 at once keeps the next frame's countdown check, or a second click, from
  // sending another throw.
  State = 7;
}

void Wex_MultiDiceHandle::MouseDown(uint8_t, uint32_t, int32_t x, int32_t y) {
  if (LeaveButton.Contains(x, y)) {
    // The leader may leave while the stake is open (0, 3) or the result is shown (8); in other
    // states the click is refused.
    if (PartyOwnLeadsGroup() && State != 0 && State != 3 && State != 8) {
      AddNote("队长于赌局开始后不得离开赌局", 0);
      return;
    }
    Leave();  // frees the table
    return;
  }
  const bool confirm = ConfirmButton.Contains(x, y);
  const bool toss = ThrowButton.Contains(x, y);
  switch (State) {
    case 0:
    case 3:
      if (confirm) {
        ConfirmButton.Pressed = 1;
        if (IsLeader()) {
          if (NoMemberConfirmed()) AskStake();
          else AddNote("队员已确认赌注,不可变更赌注", 0);
        }
      }
      if (toss && State == 0) AddNote("请先设定赌注", 0);
      if (toss && State == 3 && IsLeader()) {
        // The leader can change the stake only while no member has confirmed, and can throw only
        // once one has.
        if (NoMemberConfirmed()) {
          AddNote("需有队员确认赌注", 0);
        } else {
          ThrowButton.Pressed = 1;
          SendThrow();
        }
      }
      break;
    case 1:
      if (confirm || toss) AddNote("等待队长输入赌注", 0);
      break;
    case 2:
      if (confirm) {
        ConfirmButton.Pressed = 1;
        if (Stake > DiceOwnMoney()) AddNote("钱不够", 0);
        else if (qm_MsgSender) SendPartyDiceRequest(*qm_MsgSender, 2);
      }
      if (toss) AddNote("请先确认赌注", 0);
      break;
    case 4:
    case 6:
      if (confirm) {
        ConfirmButton.Pressed = 1;
        AddNote("赌局已开始", 0);
      }
      break;
    case 5:
      if (toss) {
        ThrowButton.Pressed = 1;
        SendThrow();
      }
      break;
    default:
      break;
  }
}

void Wex_MultiDiceHandle::MouseUp(uint8_t, uint32_t, int32_t, int32_t) {
  ConfirmButton.Pressed = 0;
  ThrowButton.Pressed = 0;
  LeaveButton.Pressed = 0;
}

void Wex_MultiDiceHandle::MouseMove(uint32_t, int32_t, int32_t) {}

// State is judged when the answer arrives, not when the dialog opened. In state 3 the present
// stake counts as available again: with 300 money and a stake of 200, up to 500 is accepted, while
// state 0 would stop at 300. Cancelling changes nothing.
void Wex_MultiDiceHandle::OnStakeAmount(bool ok, int32_t amount) {
  if (!ok) return;
  const int64_t money = DiceOwnMoney();
  if (State == 0 && amount > 0 && amount <= money) {
    if (qm_MsgSender) SendPartyDiceStake(*qm_MsgSender, 1, amount);
  } else if (State == 3 && amount > 0 && amount <= money + Stake) {
    if (qm_MsgSender) SendPartyDiceStake(*qm_MsgSender, 5, amount);
  } else {
    AddNote("设定赌注失败", 0);
  }
}

// Another player's throw (own false) runs the animation once and goes to state 4; the own throw
// starts over at frame 0 for as long as its sum is missing.
void Wex_MultiDiceHandle::Animate(Tqm_MemSur& dest, bool own) {
  if (AnimFrame >= 0 && AnimFrame < kAnimFrames) PelkDraw(dest, 265, 0, AnimFrames[static_cast<size_t>(AnimFrame)]);
  AnimTimer.Start();
  if (AnimTimer.Passed(50)) ++AnimFrame;
  if (AnimFrame < 12) return;
  AnimFrame = 0;
  if (!own) {
    State = 4;
    return;
  }
  // The own throw's animation repeats until the server's throw has come.
  const int slot = SlotOf(PartyOwnId());
  // NewRound zeroes the sums, so a positive one shows that the own throw has arrived.
  if (slot >= 0 && Sums[static_cast<size_t>(slot)] > 0) {
    State = 4;
    // The flag limits this request to one per round; NewRound resets it.
    if (ThrowShownSent == 0) {
      ThrowShownSent = 1;
      if (qm_MsgSender) SendPartyDiceRequest(*qm_MsgSender, 4);
    }
  }
}

void Wex_MultiDiceHandle::DrawDice(Tqm_MemSur& dest) {
  for (size_t k = 0; k < Dice.size(); ++k) DrawDiceFace(dest, DiceFaces, Dice[k], kPartyDicePos[k][0], kPartyDicePos[k][1]);
}

void Wex_MultiDiceHandle::Draw(Tqm_MemSur& dest) {
  if (Background.Width > 0) dest.Draw(0, 0, Background, false);
  ConfirmButton.Draw(dest);
  ThrowButton.Draw(dest);
  LeaveButton.Draw(dest);
  for (const Label& label : Labels) PelkDraw(dest, label.X, label.Y, label.Picture);
  switch (State) {
    case 4:
      DrawDice(dest);
      break;
    case 5:
      DrawDice(dest);
      // Each passed second raises the counter, which stops at 15. DrawTexts shows 15 minus it, so
      // the display runs from 14 down to 0 and does not go negative.
      if (CountdownTimer.Passed(static_cast<uint32_t>(CountdownSeconds) * 1000))
        CountdownSeconds = std::min(CountdownSeconds + 1, 15);
      if (CountdownTimer.Passed(kTurnMs)) SendThrow();
      break;
    case 6:
    case 7:
      Animate(dest, State == 7);
      break;
    case 8:
      DrawDice(dest);
      ResultTimer.Start();
      if (ResultTimer.Passed(5000)) {
        // NewRound has to come first: it refills Players, which IsLeader reads, and leaves State
        // to the caller.
        NewRound();
        State = IsLeader() ? 0 : 1;
      }
      break;
    default:
      break;
  }
  DrawTexts(dest);
}

// For states 6 and above x and wrap stay untouched, so the caller must initialise them.
const char* Wex_MultiDiceHandle::StatePrompt(uint8_t state, int32_t& x, int32_t& wrap) {
  struct PromptRow {
    const char* text;
    int32_t x, wrap;
  };
  static constexpr std::array<PromptRow, 6> kPrompts = {{{"确认赌注后请掷骰子", 295, 350},
                                                         {"等待队长输入赌注", 300, 300},
                                                         {"请先确认赌注", 330, 300},
                                                         {"等待赌局开始", 330, 300},
                                                         {"等待他人掷骰子", 325, 300},
                                                         {"请 掷 骰 子", 330, 200}}};
  if (state >= kPrompts.size()) return "";
  x = kPrompts[state].x;
  wrap = kPrompts[state].wrap;
  return kPrompts[state].text;
}

// A gain is the difference in money, 1000 before and 1300 after giving 300, while a loss names the
// stake. The values are widened to 64 bits so that the subtraction cannot overflow. Equal amounts
// give no text.
std::string Wex_MultiDiceHandle::ResultText() const {
  const int slot = SlotOf(PartyOwnId());
  if (slot < 0) return "";
  if (Confirmed[static_cast<size_t>(slot)] == 0) return "此赌局结束";
  if (StartMoney < MoneyAfter) return "你赢了" + std::to_string(static_cast<int64_t>(MoneyAfter) - StartMoney) + "元";
  if (StartMoney > MoneyAfter) return "你输了" + std::to_string(std::abs(static_cast<int64_t>(Stake))) + "元";
  return "";
}

void Wex_MultiDiceHandle::DrawTexts(Tqm_MemSur& dest) {
  const Tqm_Group* group = PartyOwnGroup();
  if (!group) return;
  PelkText(dest, 655, 90, std::to_string(Stake), 0xFFE0, 200);
  PelkText(dest, 655, 190, std::to_string(Pot), 0xFFE0, 200);
  PelkText(dest, 655, 290, std::to_string(static_cast<uint32_t>(DiceOwnMoney())), 0xFFE0, 200);
  const auto sumColour = [this](int slot) { return Confirmed[static_cast<size_t>(slot)] == 1 ? 0xFFE0 : 0xF800; };
  PelkText(dest, 8, 40, std::to_string(Sums[0]) + "点", sumColour(0), 200);
  const int n = std::clamp(group->MemberCount, 0, Tqm_Group::kMaxMembers);
  for (int i = 1; i <= n; ++i) {
    // The column follows the group's order, the sum the table's slot, since RemoveSlot can shift
    // the slots. Member 3 is written at x = 8 + 38 * 3 = 122; a member without a slot leaves his
    // column blank.
    const int slot = SlotOf(group->Members[static_cast<size_t>(i - 1)]);
    if (slot >= 1)
      PelkText(dest, 8 + 38 * i, 40, std::to_string(Sums[static_cast<size_t>(slot)]) + "点", sumColour(slot), 200);
  }
  int32_t x = 0, wrap = 0;
  const std::string prompt = StatePrompt(State, x, wrap);
  if (!prompt.empty() && DicePromptVisible(PromptShownTimer, PromptHiddenTimer))
    PelkBigText(dest, x, 90, prompt, 0xFFE0, wrap);
  if (State == 5) PelkBigText(dest, 330, 130, "剩余时间: " + std::to_string(15 - CountdownSeconds), 0xFFE0, 200);
  if (State == 8) {
    const std::string result = ResultText();
    if (!result.empty()) PelkBigText(dest, 330, 90, result, 0xFFE0, 200);
  }
}
