/*
 * Shows the draws, the player's purchases and the winnings of a lottery issue as lines in one
 * list, and starts the claim of prizes. The constructor asks for the recent draws, which
 * SetIssueDraws stores; QueryClick then asks about one issue, and the replies add their lines as
 * they come in. AddPurchaseRecords sums the player's winning groups in OwnWinCounts and ShowPrizes
 * multiplies by them, so the purchase records have to arrive before the prizes. The window is held
 * in LotteryState, and the free functions at the end open, show and free it.
 */
#include "features/lottery/b_numgiftform.h"

#include "base/qm_fieldreader.h"
#include "features/lottery/b_lottorecords.h"
#include "features/lottery/b_selectnumform.h"
#include "features/lottery/lottery_state.h"
#include "features/lottery/zor_lotto2.h"
#include "graphics/kits/b_chooseform.h"
#include "graphics/kits/b_combobox.h"
#include "graphics/kits/b_listbox.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_label.h"
#include "protocol/requests/lottery.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"

namespace {

// The prize tiers in the order they are shown, by match class.
constexpr uint8_t kGiftTierClasses[4] = {6, 7, 5, 4};
// Runs parallel to kGiftTierClasses: entry 0 names class 6, entry 1 class 7, and so on. Class 3 is
// left out of both because its prize is a fixed sum that ShowPrizes works out itself.
const char* const kGiftTierNames[4] = {"头奖", "二奖", "三奖", "四奖"};

std::string GiftInt(int64_t v) { return std::to_string(v); }

}  // namespace

TB_Num_Gift_Form::TB_Num_Gift_Form() {
  Enabled = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const bool simplified = IsSimplifiedMode(false);
  SetBounds(300, 50, 317, 449);
  Picture = canvas.FindPicture("lote04");
  QueryButton = NewPictureButton(this, simplified ? "lote12s" : "lote12", 40, 63, 86, 30);
  QueryButton->Enabled = true;
  QueryButton->OnMouseDown = [this] { QueryClick(); };
  ClaimButton = NewPictureButton(this, simplified ? "lote11s" : "lote11", 190, 63, 86, 30);
  ClaimButton->Enabled = true;
  ClaimButton->OnMouseDown = [this] { ClaimClick(); };
  CloseButton = NewCloseButton(this, 292, 9, 16, 16);
  CloseButton->Enabled = true;
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  IssueLabel = new Tqm_Label(this);
  IssueLabel->SetBounds(55, 25, 40, 20);
  IssueLabel->SetTextColor(0x0841);
  IssueLabel->SetBackColor(0);
  IssueLabel->SetCaption("期数");
  ResultList = new TB_ListBox(this);
  ResultList->SetPosition(29, 103);
  IssueCombo = new TB_ComboBox(this);
  IssueCombo->MoveBy(100, 20);

  // The issue number and the sales state are read from this form on the next lines without a null
  // check, so it has to be opened first.
  OpenSelectNumForm();
  const uint16_t cur = LotteryState::Of(LotteryModule::Get()).SelectNumForm->CurrentIssue;
  const bool closed = LotteryState::Of(LotteryModule::Get()).SelectNumForm->SalesClosed;
  // Offers up to four issues: 7 to 10 when the current one is 10, and 1 to 2 when it is 2.
  const uint16_t first = cur > 3 ? static_cast<uint16_t>(cur - 3) : 1;
  // True just for a current issue of 0: the list gets a lone "1", no draws are asked for and
  // IssueDraws stays empty.
  if (cur < first) {
    IssueCombo->AddItem("1");
    return;
  }
  // The counter is wider than the issue number; a 16-bit one would wrap at issue 65535 and the
  // loop would not end.
  for (uint32_t i = first; i <= cur; ++i) IssueCombo->AddItem(std::to_string(i));
  // Drawn issues only: the current one while its sales are still open is not.
  // The draws are asked for even when that leaves none (issue 1 on sale asks
  // for 1 to 0).
  const uint16_t last = closed ? cur : static_cast<uint16_t>(cur - 1);
  // Both tables start at the same issue as the drop-down, so one index serves all three. With
  // issue 10 on sale the drop-down has four rows (7 to 10) but the tables three (7 to 9).
  const size_t entries = static_cast<size_t>(last + 1 - first);
  IssueDraws.assign(entries, {});
  IssueWinCounts.assign(entries, {});
  if (qm_MsgSender) SendLottoDrawsQuery(*qm_MsgSender, first, last);
}

void TB_Num_Gift_Form::Paint() {
  WidgetCanvas().DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, Height}, true);
}

void TB_Num_Gift_Form::Draw(Tqm_MenuHandler& handler) { Tqm_Form::Draw(handler); }

void TB_Num_Gift_Form::AddLine(const std::string& text) { ResultList->AddItem(text); }

std::vector<std::string> TB_Num_Gift_Form::Lines() const {
  std::vector<std::string> out;
  for (int64_t i = 0; i < ResultList->Count; ++i) out.push_back(ResultList->GetRow(i).Text);
  return out;
}

void TB_Num_Gift_Form::QueryClick() {
  const std::string text = IssueCombo->GetText();
  const int32_t index = IssueCombo->IndexOf(text);
  // Text that is not a row of the drop-down stops here. The rows are plain numbers, so std::stoul
  // below cannot throw.
  if (index < 0) {
    AddNote("请选择期数", 0);
    return;
  }
  // AddPurchaseRecords adds to these counts, so without the reset a second query would also count
  // the groups of the first.
  OwnWinCounts = {};
  SelectedIssueIndex = index;
  const uint16_t issue = static_cast<uint16_t>(std::stoul(text));
  ResultList->Clear();
  if (!qm_MsgSender) return;
  SendLottoIssueQuery(*qm_MsgSender, issue);
  const bool undrawn = LotteryState::Of(LotteryModule::Get()).SelectNumForm && issue > LotteryState::Of(LotteryModule::Get()).SelectNumForm->CurrentIssue &&
                       !LotteryState::Of(LotteryModule::Get()).SelectNumForm->SalesClosed;
  if (!undrawn) SendLottoPrizeQuery(*qm_MsgSender, issue);
}

void TB_Num_Gift_Form::ClaimClick() {
  const std::string text = IssueCombo->GetText();
  if (IssueCombo->IndexOf(text) < 0) {
    AddNote("请选择期数", 0);
    return;
  }
  // The prizes of an issue still on sale cannot be claimed yet; once its sales are closed, the
  // current issue passes.
  if (LotteryState::Of(LotteryModule::Get()).SelectNumForm && std::stoul(text) == LotteryState::Of(LotteryModule::Get()).SelectNumForm->CurrentIssue &&
      !LotteryState::Of(LotteryModule::Get()).SelectNumForm->SalesClosed) {
    AddNote("本期尚未开奖", 0);
    return;
  }
  OpenChooseForm();
  if (!ChooseForm) return;
  // The answer may come after this window was closed: it looks the window
  // up again rather than keeping it.
  ChooseForm->Show("请选择兑奖项目", [](bool ok, int32_t index) {
    if (LotteryState::Of(LotteryModule::Get()).NumGiftForm) LotteryState::Of(LotteryModule::Get()).NumGiftForm->ClaimChosen(ok, index);
  });
  // The order matters: ClaimChosen sends back the row plus 1, so the first five rows match the
  // record kinds 1 to 5 and the last one, for everything, gives 6.
  for (const char* choice : {"仅兑换自选号码", "仅兑换电脑选号", "仅兑换连碰包牌", "仅兑换聪明包牌", "仅兑换组合包牌", "全部兑换"})
    ChooseForm->AddChoice(choice);
}

// A declined prompt ends silently, while an accepted one without a row picked leaves a note.
void TB_Num_Gift_Form::ClaimChosen(bool accepted, int32_t index) {
  if (!accepted) return;
  if (index < 0) {
    AddNote("请选择选项", 0);
    return;
  }
  ClaimChoice = static_cast<uint8_t>(index + 1);
  OpenLotto2();
}

void TB_Num_Gift_Form::CloseClick() { CloseNumGiftForm(); }

void TB_Num_Gift_Form::SetIssueDraws(uint16_t count, const std::string& body) {
  // Each issue takes 39 bytes: 7 numbers and 8 counts of 4 bytes. A reply for another number of
  // issues than was asked for, or one too short, is dropped whole and the tables keep what they
  // had.
  if (count != IssueDraws.size() || body.size() < size_t{count} * (7 + 32)) return;
  FieldReader r(body, "lottery draws (151/36)");
  // All numbers come before all counts. For three issues that is 21 bytes of numbers, then 96
  // bytes of counts, hence two loops and not one.
  for (auto& draw : IssueDraws)
    for (uint8_t& n : draw) n = r.NextU8("drawn number");
  for (auto& counts : IssueWinCounts)
    for (uint32_t& c : counts) c = r.NextU32("winning groups");
}

// Called once per kind of record. Kinds 1 to 5 list the player's own purchases; kind 6 carries the
// jackpot winners instead and sets off the draw result.
void TB_Num_Gift_Form::AddPurchaseRecords(uint16_t, uint8_t kind, uint16_t count, const std::string& body) {
  if (kind == 6) {
    if (body.size() < 190) return;
    FieldReader r(body, "jackpot winners (151/38)");
    for (TLottoJackpotWinner& w : JackpotWinners) {
      // A length above the 16 bytes of the field is held to them.
      w.Name = r.NextShort(16, nullptr, "winner name");
      w.Groups = r.NextU16("jackpot groups");
    }
    // Comes after the loop because the result lists the winners' names just read.
    ShowDrawResult();
    return;
  }
  const size_t size = lotto::RecordSize(kind);
  if (size == 0) return;
  AddLine(lotto::RecordHeader(kind, count));
  if (count == 0) {
    AddLine("");
    return;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(body.data());
  size_t pos = 0;
  std::vector<std::string> lines;
  for (size_t i = 0; i < count; ++i) {
    // In a body cut short, the whole records before the cut are still listed, but no win summary
    // follows. As pos grows only after this check, it cannot pass the body's size and the
    // subtraction cannot wrap.
    if (body.size() - pos < size) {
      for (const std::string& l : lines) AddLine(l);
      return;
    }
    lotto::AppendRecordLines(kind, i + 1, bytes + pos, lines);
    pos += size;
  }
  for (const std::string& l : lines) AddLine(l);
  // The 8 win counts of 4 bytes follow the last record; without them the records stand alone.
  if (body.size() - pos < 32) return;
  FieldReader r(body, "winning groups (151/38)");
  r.Skip(pos, "records");
  std::array<uint32_t, 8> counts{};
  for (uint32_t& c : counts) c = r.NextU32("winning groups");
  AddLine(lotto::RecordSummary(kind));
  // The counts are indexed by match class, not by prize rank, which explains the order 6, 7, 5, 4,
  // 3.
  AddLine("头奖 x" + std::to_string(counts[6]));
  AddLine("二奖 x" + std::to_string(counts[7]));
  AddLine("三奖 x" + std::to_string(counts[5]));
  AddLine("四奖 x" + std::to_string(counts[4]));
  AddLine("普奖 x" + std::to_string(counts[3]));
  // Sums over the kinds: 2 groups of class 4 in one message and 1 in another make 3.
  for (size_t t = 0; t < 8; ++t) OwnWinCounts[t] += counts[t];
  AddLine("");
}

void TB_Num_Gift_Form::ShowDrawResult() {
  // An issue still on sale has a row in the drop-down but no entry in the tables, so nothing is
  // listed for it.
  if (SelectedIssueIndex < 0 || static_cast<size_t>(SelectedIssueIndex) >= IssueDraws.size()) return;
  const size_t i = static_cast<size_t>(SelectedIssueIndex);
  const std::string issue = IssueCombo->GetItem(SelectedIssueIndex);
  const auto& draw = IssueDraws[i];
  const auto& c = IssueWinCounts[i];
  AddLine("第" + issue + "期的开奖号码：");
  std::string line;
  // Until SetIssueDraws has filled the table, its zeros show here as "00".
  for (size_t k = 0; k < 6; ++k) line += lotto::TwoDigits(draw[k]) + ",";
  AddLine(line + "特别号:" + lotto::TwoDigits(draw[6]));
  AddLine("");
  AddLine("第" + issue + "期所有玩家中奖总组数：");
  AddLine("头奖：共" + std::to_string(c[6]) + "组_");
  for (const TLottoJackpotWinner& w : JackpotWinners)
    if (!w.Name.empty()) AddLine("由" + w.Name + "获得" + std::to_string(w.Groups) + "组_");
  AddLine("二奖：共" + std::to_string(c[7]) + "组_");
  AddLine("三奖：共" + std::to_string(c[5]) + "组_");
  AddLine("四奖：共" + std::to_string(c[4]) + "组_");
  AddLine("普奖：共" + std::to_string(c[3]) + "组_");
  AddLine("");
}

void TB_Num_Gift_Form::ShowPrizes(uint16_t issue, const std::string& body) {
  // 8 bytes of pool and four tiers of 12 bytes each, an 8-byte amount and a 4-byte count of
  // winning groups.
  if (body.size() < 56) return;
  FieldReader r(body, "lottery prizes (151/41)");
  // Joins two 32-bit halves, low one first: low 5 and high 1 give 4294967301. The halves are read
  // at fixed positions, so the reader moves on only with the Skip.
  const auto nextI64 = [&r](const char* field) {
    const uint64_t low = r.U32(r.Position(), field);
    const uint64_t high = r.U32(r.Position() + 4, field);
    const auto v = static_cast<int64_t>(high << 32 | low);
    r.Skip(8, field);
    return v;
  };
  const int64_t pool = nextI64("prize pool");
  std::array<int64_t, 8> amount{};
  std::array<uint32_t, 8> winners{};
  // The tiers arrive in the order of kGiftTierClasses, so reordering that table would also misread
  // the message.
  for (uint8_t t : kGiftTierClasses) {
    amount[t] = nextI64("tier amount");
    winners[t] = r.NextU32("tier winning groups");
  }
  // A positive pool lists the carried-over amounts and stops; the player's own winnings follow
  // only in the other case.
  if (pool > 0) {
    AddLine("总奖金：" + GiftInt(pool));
    AddLine("上期累积奖金如下：");
    for (size_t k = 0; k < 4; ++k) AddLine(std::string(kGiftTierNames[k]) + "：共：" + GiftInt(amount[kGiftTierClasses[k]]));
    return;
  }
  AddLine("本期乐透总彩金分布:");
  for (size_t k = 0; k < 4; ++k) AddLine(std::string(kGiftTierNames[k]) + ":" + GiftInt(amount[kGiftTierClasses[k]]) + "元");
  AddLine("");
  AddLine("您各奖所中的数量：");
  const auto share = [&](uint8_t t) -> int64_t {
    // Divides before it multiplies, so the amount per group is rounded down first: 1000 among 3
    // groups is 333, and 2 own groups get 666. A tier without winners gives 0 and avoids a
    // division by zero.
    return winners[t] == 0 ? 0 : amount[t] / winners[t] * static_cast<int64_t>(OwnWinCounts[t]);
  };
  // This one issue has its own gifts, so two groups of class 5 read 12 dolls there and 6 in
  // another issue.
  const bool special = issue == SpecialRewardIssue;
  const auto n = [&](uint8_t t) { return static_cast<int64_t>(OwnWinCounts[t]); };
  if (n(6) > 0) {
    AddLine("头奖：");
    if (special) {
      AddLine("易经洗髓丹,脱胎换骨丹X" + GiftInt(n(6)) + " 个");
      AddLine(GiftInt(share(6)) + "元");
    } else {
      AddLine("晶化钻X" + GiftInt(n(6)) + " 个" + GiftInt(share(6)) + "元");
    }
    AddLine("");
  }
  if (n(7) > 0) {
    AddLine("二奖：");
    if (special) {
      AddLine("乾坤丹X" + GiftInt(4 * n(7)) + "或小孩书包");
      AddLine("+乾坤丹X" + GiftInt(2 * n(7)) + " 个" + GiftInt(share(7)) + "元");
    } else {
      AddLine("神威钻X" + GiftInt(2 * n(7)) + " 个" + GiftInt(share(7)) + "元");
    }
    AddLine("");
  }
  if (n(5) > 0) {
    AddLine("三奖：");
    if (special) {
      AddLine("替身娃娃X" + GiftInt(6 * n(5)) + " 个");
      AddLine(GiftInt(share(5)) + "元");
    } else {
      AddLine("替身娃娃X" + GiftInt(3 * n(5)) + " 个" + GiftInt(share(5)) + "元");
    }
    AddLine("");
  }
  if (n(4) > 0) {
    AddLine("四奖：");
    AddLine(GiftInt(share(4)) + "元");
    AddLine("");
  }
  if (n(3) > 0) {
    AddLine("普奖：");
    // A fixed 2000 per group, not a share: 3 groups make 6000.
    AddLine(GiftInt(2000 * n(3)) + "元");
    AddLine("");
  }
}

void OpenNumGiftForm() {
  // An existing window is kept, and as the draws are asked for in the constructor, opening it
  // again sends no new query.
  if (!LotteryState::Of(LotteryModule::Get()).NumGiftForm) EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).NumGiftForm);
}

void ShowNumGiftForm() {
  OpenNumGiftForm();
  if (qm_MenuHandler) {
    qm_MenuHandler->ShowForm(LotteryState::Of(LotteryModule::Get()).NumGiftForm.get(), true);
    qm_MenuHandler->SetActive(LotteryState::Of(LotteryModule::Get()).NumGiftForm.get());
    qm_MenuHandler->SetModal(true, LotteryState::Of(LotteryModule::Get()).NumGiftForm.get());
  } else {
    LotteryState::Of(LotteryModule::Get()).NumGiftForm->Visible = true;
  }
}

void CloseNumGiftForm() {
  if (!LotteryState::Of(LotteryModule::Get()).NumGiftForm) return;
  // EndsAction is a member of the window, so it has to be read before the window is freed below.
  if (LotteryState::Of(LotteryModule::Get()).NumGiftForm->EndsAction && qm_SceneCtrl) qm_SceneCtrl->NextAction();
  // The modal state is ended only when this window holds it.
  if (qm_MenuHandler && qm_MenuHandler->ModalRoot == LotteryState::Of(LotteryModule::Get()).NumGiftForm.get())
    qm_MenuHandler->SetModal(false, LotteryState::Of(LotteryModule::Get()).NumGiftForm.get());
  FreeManagedForm(LotteryState::Of(LotteryModule::Get()).NumGiftForm);
}
