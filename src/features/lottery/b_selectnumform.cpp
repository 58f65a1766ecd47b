/*
 * Runs the lottery ticket window, where numbers are chosen by ticket kind, expanded into a list of
 * six-number groups and bought, together with the small number picker it opens. A cell click
 * stores the cell's value in SelectedCell and shows the picker, which hands the chosen number to
 * SetCellNumber; that keeps FirstNumbers, SecondNumbers and the cells in step. Composing turns
 * those lists into groups, at once when few, otherwise through a builder thread whose batches are
 * collected in Draw. Buying reads the number lists and not the listed groups, so nothing need be
 * composed first. SetTicketKind is the common reset, and the two windows find each other through
 * LotteryState.
 */
#include "features/lottery/b_selectnumform.h"

#include <algorithm>

#include "features/lottery/b_grouplistbox.h"
#include "features/lottery/lottery_state.h"
#include "graphics/kits/b_chooseform.h"
#include "graphics/kits/b_combobox.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_label.h"
#include "graphics/widgets/qm_pictbutton.h"
#include "protocol/requests/lottery.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace {

constexpr uint16_t kSelectNumLabelColour = 0x0841;
// Below this many groups a wheel is listed at once; from it on the builder
// lists it (a smart wheel only above it).
constexpr uint64_t kDirectListing = 1000;

void SelectNumNote(const std::string& text) { AddNote(text, 0); }

// Ends the modal state when this window holds it (a message that closes a
// window the player does not see leaves another window's modal state alone).
void SelectNumUnmodal(Tqm_GrBasic* form) {
  if (qm_MenuHandler->ModalRoot == form) qm_MenuHandler->SetModal(false, form);
}

Tqm_Label* SelectNumLabel(Tqm_GrBasic* owner, int32_t left, int32_t top, int32_t width, const std::string& text) {
  auto* label = new Tqm_Label(owner);
  label->SetBounds(left, top, width, 20);
  label->SetTextColor(kSelectNumLabelColour);
  label->SetBackColor(0);
  label->SetCaption(text);
  return label;
}

TB_Image* SelectNumCell(Tqm_GrBasic* owner, int32_t picture, int32_t value, int32_t size) {
  auto* cell = new TB_Image(owner);
  cell->SetBounds(0, 0, 25, size);
  cell->Picture = picture;
  cell->Value = value;
  cell->Enabled = true;
  return cell;
}

// The numbers 1..49 that neither list holds, ascending.
std::vector<uint8_t> AvailableNumbers(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::vector<uint8_t> out;
  for (uint8_t n = 1; n <= 49; ++n)
    if (std::find(a.begin(), a.end(), n) == a.end() && std::find(b.begin(), b.end(), n) == b.end()) out.push_back(n);
  return out;
}

// Picture names gain an "s" in simplified mode: "lote15" becomes "lote15s".
std::string SimplifiedName(const char* name, bool simplified) { return std::string(name) + (simplified ? "s" : ""); }

}  // namespace

// Without a player role the money reads as 0, so the purchase checks refuse any ticket with a
// price above 0.
uint32_t LottoMoney() { return qm_Role1 ? static_cast<uint32_t>(qm_Role1->FMoney) : 0; }

TB_SelectNumForm::TB_SelectNumForm() {
  Enabled = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const bool simplified = IsSimplifiedMode(false);
  SetBounds(150, 50, 570, 449);
  Picture = canvas.FindPicture("lote06");
  FramePicture = canvas.FindPicture("lote03");
  const int32_t tabPicture = canvas.FindPicture("lote01");
  const int32_t cellPicture = canvas.FindPicture("lote_k1");

  // Texts and positions are indexed by kind, not by place on screen: from left to right the tabs
  // are kinds 3, 2, 4, 1, 0. A change to the order of the kinds must change both tables.
  static const char* const kTabTexts[5] = {"自选号码", "电脑选号", "连碰包牌", "聪明包牌", "组合包牌"};
  static const int32_t kTabLeft[5] = {460, 351, 133, 24, 242};
  for (uint8_t kind = 0; kind < 5; ++kind) {
    TB_Image* tab = new TB_Image(this);
    tab->SetBounds(kTabLeft[kind], 25, 86, 30);
    tab->Picture = tabPicture;
    tab->Enabled = true;
    tab->SetText(kTabTexts[kind]);
    tab->OnMouseDown = [this, kind](int32_t) {
      if (kind == ComputerPicks) {
        ComputerPicksTabClick();
      } else {
        KindTabClick(kind);
      }
    };
    KindTabs[kind] = tab;
  }
  CloseButton = NewCloseButton(this, 545, 9, 16, 16);
  CloseButton->Enabled = true;
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  // Each button takes a member function, so the lambda must capture the form as well as the
  // pointer to call it.
  const auto button = [this, simplified](const char* name, int32_t left, int32_t top, void (TB_SelectNumForm::*click)()) {
    Tqm_Button* b = NewPictureButton(this, SimplifiedName(name, simplified), left, top, 86, 30);
    b->Enabled = true;
    b->OnMouseDown = [this, click] { (this->*click)(); };
    return b;
  };
  // Compose and stop share one spot, so they must not be visible together; StartBuilder, StopClick
  // and TakeComposedGroups swap them.
  ComposeButton = button("lote15", 28, 354, &TB_SelectNumForm::ComposeClick);
  StopButton = button("lote14", 28, 354, &TB_SelectNumForm::StopClick);
  ClearButton = button("lote13", 177, 354, &TB_SelectNumForm::ClearClick);
  BuyButton = button("lote16", 436, 400, &TB_SelectNumForm::BuyClick);

  AllLabel = new TB_Label(this);
  AllLabel->SetBounds(20, 300, 80, 20);
  AllLabel->SetTextColor(kSelectNumLabelColour);
  AllLabel->SetBackColor(0);
  AllLabel->SetCaption("全部");
  AllLabel->OnClick = [this](int32_t) { AllClick(); };
  SelectNumLabel(this, 15, 405, 100, "总组数");
  GroupCountLabel = SelectNumLabel(this, 70, 405, 100, "0");
  SelectNumLabel(this, 200, 405, 100, "总金额");
  TotalMoneyLabel = SelectNumLabel(this, 255, 405, 100, "0");
  PreferredLabel = SelectNumLabel(this, 20, 75, 120, "优先使用号码");
  ExcludedLabel = SelectNumLabel(this, 20, 135, 100, "不使用号码");
  FirstGroupLabel = SelectNumLabel(this, 20, 110, 120, "第一组号码");
  SecondGroupLabel = SelectNumLabel(this, 20, 160, 100, "第二组号码");
  PickLabel = SelectNumLabel(this, 15, 75, 100, "第一组使用数");
  PickCombo = new TB_ComboBox(this);
  PickCombo->MoveBy(120, 70);
  // CheckedPick takes the position in this list plus one as the pick, so the items must stay 1 to
  // 5 in this order.
  for (const char* item : {"1", "2", "3", "4", "5"}) PickCombo->AddItem(item);
  PickCombo->SetText("1");

  GroupList = new TB_GroupListBox(this);
  GroupList->SetPosition(280, 75);

  // The values tell the three sets of cells apart in one click handler: 0 to 48 for the main grid,
  // 50 to 98 for the second grid, 100 to 104 for the preferred row. CellList decodes the same
  // ranges, so both places must change together.
  for (int32_t i = 0; i < 49; ++i) {
    NumberCells[i] = SelectNumCell(this, cellPicture, i, 24);
    SecondCells[i] = SelectNumCell(this, cellPicture, 50 + i, 24);
    NumberCells[i]->OnMouseDown = [this](int32_t v) { CellMouseDown(v); };
    SecondCells[i]->OnMouseDown = [this](int32_t v) { CellMouseDown(v); };
  }
  for (int32_t i = 0; i < 5; ++i) {
    PreferredCells[i] = SelectNumCell(this, cellPicture, 100 + i, 24);
    PreferredCells[i]->OnMouseDown = [this](int32_t v) { CellMouseDown(v); };
  }
  // Comes last because it touches the tabs, buttons, labels, combo box and cells created above.
  SetTicketKind(OwnNumbers);
}

// The builder is stopped while the rest of the form still exists.
TB_SelectNumForm::~TB_SelectNumForm() { StopComposeThread(); }

void TB_SelectNumForm::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, Height}, true);
  canvas.DrawPictureRect(FramePicture, Left + 68, Top + 404, TRect{0, 0, 1000, 1000}, true);
  canvas.DrawPictureRect(FramePicture, Left + 250, Top + 404, TRect{0, 0, 1000, 1000}, true);
}

void TB_SelectNumForm::Draw(Tqm_MenuHandler& handler) {
  // Runs before the visibility test, so finished groups are collected even on a call that draws
  // nothing.
  TakeComposedGroups();
  if (!Visible) return;
  Tqm_Form::Draw(handler);
  // The picker is drawn after the form itself and therefore appears on top of it.
  if (LotteryState::Of(LotteryModule::Get()).SelectNumPop) LotteryState::Of(LotteryModule::Get()).SelectNumPop->Draw(handler);
}

std::string TB_SelectNumForm::GroupCountText() const { return GroupCountLabel->Caption; }
std::string TB_SelectNumForm::TotalMoneyText() const { return TotalMoneyLabel->Caption; }

// The money is always derived from the group count, so the two labels agree whenever they are set
// here.
void TB_SelectNumForm::SetTotals(uint64_t groups) {
  GroupCountLabel->SetCaption(std::to_string(groups));
  TotalMoneyLabel->SetCaption(std::to_string(groups * kLottoGroupPrice));
}

void TB_SelectNumForm::AddGroupLine(const lotto::Group& group) {
  GroupList->AddGroup(group);
  SetTotals(GroupList->GroupCount());
}

void TB_SelectNumForm::ShowCell(TB_Image* cell, uint8_t number) {
  // The picture is a strip of frames 25 wide, indexed by the number: 7 shows x 175 to 200. Frame 0
  // stands for a cell without a number.
  cell->SourceRect = TRect{25 * number, 0, 25 * number + 25, 24};
}

// ---- the builder ----------------------------------------------------------

void TB_SelectNumForm::StopComposeThread() {
  if (!ComposeThread) return;
  // Groups the builder has made but Draw has not yet collected are dropped with it. The buttons
  // are left as they are, so callers that stay on the same kind must set them.
  ComposeThread->Stop();
  ComposeThread.reset();
}

void TB_SelectNumForm::TakeComposedGroups() {
  if (!ComposeThread) return;
  // Takes what the builder has ready since the last call. The list and the labels are changed here
  // and not by the builder, so they are touched only from the drawing side.
  std::vector<lotto::Group> batch = ComposeThread->Drain();
  if (!batch.empty()) {
    GroupList->AddBatch(std::move(batch));
    SetTotals(GroupList->GroupCount());
  }
  if (ComposeThread->Ended()) {
    ComposeThread.reset();
    // The builder ended by itself, so the buttons go back as StopClick would set them.
    ComposeButton->SetVisible(true);
    StopButton->SetVisible(false);
  }
}

void TB_SelectNumForm::StartBuilder(uint8_t kind, std::vector<uint8_t> numbers, std::vector<uint8_t> others,
                                    uint8_t pick) {
  // Only one builder may feed the list. The old one goes first, the new one gets all its input
  // before Start, and the list is emptied so that it holds the new groups alone.
  StopComposeThread();
  ComposeThread = std::make_unique<lotto::TB_AddComposeNums>();
  ComposeThread->Numbers = std::move(numbers);
  ComposeThread->Others = std::move(others);
  ComposeThread->Kind = kind;
  ComposeThread->Pick = pick;
  GroupList->ClearGroups();
  ComposeThread->Start();
  ComposeButton->SetVisible(false);
  StopButton->SetVisible(true);
}

void TB_SelectNumForm::ListDirect(const lotto::Wheel& wheel) {
  lotto::WheelEnumerator groups(wheel);
  lotto::Group piece[64];
  // Fills up to 64 groups at a time until Fill returns 0. AddGroupLine updates the totals after
  // each group, so they end at the number of groups in the list.
  while (size_t n = groups.Fill(piece, 64))
    for (size_t i = 0; i < n; ++i) AddGroupLine(piece[i]);
}

void TB_SelectNumForm::ComposeFullWheel(std::vector<uint8_t> numbers) {
  if (numbers.size() < 6) return;
  // Sorts a copy: the caller's list must keep its order, because entry i belongs to cell i.
  std::sort(numbers.begin(), numbers.end());
  if (numbers.size() == 6) {
    AddGroupLine(lotto::Group{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]});
    return;
  }
  // The number of ways to choose 6. Twelve numbers give 924 groups and are listed here; thirteen
  // give 1716 and go to the builder.
  const uint64_t total = lotto::Combinations(static_cast<uint8_t>(numbers.size()), 6);
  // Shows the full count right away; it is replaced by the count of the list as groups arrive.
  SetTotals(total);
  if (total < kDirectListing) {
    ListDirect(lotto::WheelOf(lotto::kKindFullWheel, numbers, {}, 0));
  } else {
    StartBuilder(lotto::kKindFullWheel, std::move(numbers), {}, 0);
  }
}

void TB_SelectNumForm::ComposeSmartWheel(std::vector<uint8_t> preferred, const std::vector<uint8_t>& excluded) {
  std::vector<uint8_t> available = AvailableNumbers(excluded, preferred);
  // With nothing preferred, the numbers not excluded form a full wheel. ComposeClick does not get
  // here with an empty list, since NumbersReady refuses it.
  if (preferred.empty()) {
    ComposeFullWheel(std::move(available));
    return;
  }
  if (preferred.size() > 5) return;
  // Only the preferred numbers need sorting, as AvailableNumbers already returns its result
  // ascending.
  std::sort(preferred.begin(), preferred.end());
  // Every group holds all preferred numbers and fills the remaining places from the available
  // ones. Four preferred and none excluded leave 45 numbers for 2 places: 990 groups, listed
  // directly. Three preferred leave 46 for 3 places: 15180 groups, sent to the builder.
  const uint8_t rest = static_cast<uint8_t>(6 - preferred.size());
  const uint64_t total = lotto::Combinations(static_cast<uint8_t>(available.size()), rest);
  SetTotals(total);
  if (total <= kDirectListing) {
    ListDirect(lotto::WheelOf(lotto::kKindSmartWheel, preferred, available, 0));
  } else {
    StartBuilder(lotto::kKindSmartWheel, std::move(preferred), std::move(available), 0);
  }
}

void TB_SelectNumForm::ComposeGroupWheel(const std::vector<uint8_t>& first, const std::vector<uint8_t>& second,
                                         uint8_t pick) {
  // Each group takes pick numbers from the first list and 6 - pick from the second, so both lists
  // must be long enough. The test on pick comes first, which keeps 6 - pick between 1 and 5.
  if (pick < 1 || pick > 5 || pick > first.size() || second.size() < static_cast<size_t>(6 - pick)) return;
  // The first factor is widened so that the product is formed in 64 bits. Five numbers with pick 3
  // and ten in the second list give 10 * 120 = 1200 groups, which go to the builder.
  const uint64_t total = uint64_t{lotto::Combinations(static_cast<uint8_t>(first.size()), pick)} *
                         lotto::Combinations(static_cast<uint8_t>(second.size()), static_cast<uint8_t>(6 - pick));
  SetTotals(total);
  if (total < kDirectListing) {
    ListDirect(lotto::WheelOf(lotto::kKindGroupWheel, first, second, pick));
  } else {
    StartBuilder(lotto::kKindGroupWheel, first, second, pick);
  }
}

// ---- kinds and cells ------------------------------------------------------

void TB_SelectNumForm::SetTicketKind(uint8_t kind) {
  // A builder of the kind left behind stops first: its lines would land in
  // the new kind's list.
  StopComposeThread();
  TicketKind = kind;
  FirstNumbers.clear();
  SecondNumbers.clear();
  // The tab picture has two halves 86 wide: the left one for an ordinary tab, the right one for
  // the selected tab.
  for (uint8_t k = 0; k < 5; ++k) KindTabs[k]->SourceRect = TRect{0, 0, 86, 30};
  if (kind < 5) KindTabs[kind]->SourceRect = TRect{86, 0, 172, 30};
  ComposeButton->SetVisible(false);
  StopButton->SetVisible(false);
  ClearButton->SetVisible(true);
  BuyButton->SetVisible(true);
  GroupCountLabel->SetCaption("0");
  TotalMoneyLabel->SetCaption("0");
  // All cells start empty and hidden, since the kinds share them and place them differently; each
  // case below shows only the ones it starts with.
  for (TB_Image* cell : NumberCells) ShowCell(cell, 0), cell->SetVisible(false);
  for (TB_Image* cell : SecondCells) ShowCell(cell, 0), cell->SetVisible(false);
  for (TB_Image* cell : PreferredCells) ShowCell(cell, 0), cell->SetVisible(false);
  // Places all 49 cells in rows of seven but shows only the first. SetCellNumber reveals the next
  // one each time the last visible cell is filled. With top 80 and step 34, cell 9 stands in
  // column 2 of row 1, at 98, 114.
  const auto grid = [this](int32_t top, int32_t rowStep) {
    for (int32_t i = 0; i < 49; ++i) {
      NumberCells[i]->SetBounds(28 + 35 * (i % 7), top + rowStep * (i / 7), 25, 24);
      ShowCell(NumberCells[i], 0);
    }
    NumberCells[0]->SetVisible(true);
  };
  switch (kind) {
    case OwnNumbers:
      AllLabel->SetVisible(false);
      PreferredLabel->SetVisible(false);
      ExcludedLabel->SetVisible(false);
      // This kind has six fixed slots in which 0 means not chosen. The other kinds keep lists
      // without gaps that grow from empty, so a size test means something different here.
      FirstNumbers.assign(6, 0);
      for (int32_t i = 0; i < 6; ++i) {
        NumberCells[i]->SetBounds(28 + 35 * i, 80, 25, 24);
        ShowCell(NumberCells[i], 0);
        NumberCells[i]->SetVisible(true);
      }
      break;
    case ComputerPicks:
      ClearButton->SetVisible(false);
      BuyButton->SetVisible(false);
      AllLabel->SetVisible(false);
      PreferredLabel->SetVisible(false);
      ExcludedLabel->SetVisible(false);
      break;
    case FullWheel:
      AllLabel->SetVisible(true);
      PreferredLabel->SetVisible(false);
      ExcludedLabel->SetVisible(false);
      ComposeButton->SetVisible(true);
      grid(80, 34);
      break;
    case SmartWheel:
      AllLabel->SetVisible(false);
      PreferredLabel->SetVisible(true);
      ExcludedLabel->SetVisible(true);
      ComposeButton->SetVisible(true);
      for (int32_t i = 0; i < 5; ++i) {
        PreferredCells[i]->SetBounds(28 + 35 * i, 100, 25, 24);
        ShowCell(PreferredCells[i], 0);
      }
      PreferredCells[0]->SetVisible(true);
      grid(160, 34);
      break;
    case GroupWheel:
      ComposeButton->SetVisible(true);
      grid(130, 27);
      FirstGroupLabel->SetVisible(true);
      SecondGroupLabel->SetVisible(true);
      // The same place SetCellNumber computes for an empty first group: the top of cell 0, 130,
      // plus 30.
      SecondGroupLabel->SetTop(160);
      PreferredLabel->SetVisible(false);
      AllLabel->SetVisible(false);
      ExcludedLabel->SetVisible(false);
      break;
    default:
      break;
  }
  const bool group = kind == GroupWheel;
  PickCombo->SetVisible(group);
  PickLabel->SetVisible(group);
  if (group) {
    // The first cell must be visible before the placing, which stops at the first hidden cell.
    SecondCells[0]->SetVisible(true);
    PlaceSecondCells();
  } else {
    FirstGroupLabel->SetVisible(false);
    SecondGroupLabel->SetVisible(false);
  }
}

void TB_SelectNumForm::PlaceSecondCells() {
  for (int32_t j = 0; j < 49; ++j) {
    // Visible cells form an unbroken run from cell 0, so the first hidden one ends the work. A
    // cell shown later has no place yet, and the caller must place the cells again.
    if (!SecondCells[j]->Visible) break;
    // The part of the picture is kept across SetBounds, so moving a cell does not change the
    // number it shows.
    const TRect source = SecondCells[j]->SourceRect;
    SecondCells[j]->SetBounds(28 + 35 * (j % 7), SecondGroupLabel->Top + 25 + 27 * (j / 7), 25, 24);
    SecondCells[j]->SourceRect = source;
  }
}

bool TB_SelectNumForm::CellList(int32_t value, std::vector<uint8_t>*& list, size_t& index, TB_Image* const*& cells,
                                size_t& lastIndex) {
  // Maps a cell value to its list, its position there, the cells that show the list and the
  // highest position allowed. For the smart wheel the main grid holds the excluded numbers in
  // SecondNumbers, while the preferred row fills FirstNumbers. The limits allow 49 numbers, 5
  // preferred ones, or 21 in each group. Own numbers return false, as SetCellNumber handles them
  // before calling this.
  const bool grid = value >= 0 && value <= 48;
  const bool second = value >= 50 && value <= 98;
  const bool preferred = value >= 100 && value <= 104;
  if (TicketKind == FullWheel && grid) {
    list = &FirstNumbers, index = static_cast<size_t>(value), cells = NumberCells.data(), lastIndex = 48;
  } else if (TicketKind == SmartWheel && grid) {
    list = &SecondNumbers, index = static_cast<size_t>(value), cells = NumberCells.data(), lastIndex = 48;
  } else if (TicketKind == SmartWheel && preferred) {
    list = &FirstNumbers, index = static_cast<size_t>(value - 100), cells = PreferredCells.data(), lastIndex = 4;
  } else if (TicketKind == GroupWheel && grid) {
    list = &FirstNumbers, index = static_cast<size_t>(value), cells = NumberCells.data(), lastIndex = 20;
  } else if (TicketKind == GroupWheel && second) {
    list = &SecondNumbers, index = static_cast<size_t>(value - 50), cells = SecondCells.data(), lastIndex = 20;
  } else {
    return false;
  }
  return true;
}

void TB_SelectNumForm::SetCellNumber(int32_t cell, uint8_t number) {
  if (number > 49) return;
  if (TicketKind == OwnNumbers) {
    if (cell < 0 || cell > 5) return;
    // A number may stand in one slot only. The slot being changed is skipped, so choosing its
    // present number again is accepted, and 0 may repeat because it clears a slot.
    for (size_t i = 0; i < FirstNumbers.size(); ++i)
      if (number > 0 && static_cast<int32_t>(i) != cell && FirstNumbers[i] == number) {
        SelectNumNote("这个数字你已经选了");
        return;
      }
    FirstNumbers[static_cast<size_t>(cell)] = number;
    ShowCell(NumberCells[static_cast<size_t>(cell)], number);
    return;
  }
  std::vector<uint8_t>* list = nullptr;
  size_t index = 0, lastIndex = 0;
  TB_Image* const* cells = nullptr;
  if (!CellList(cell, list, index, cells, lastIndex)) return;
  // Removes the entry at i, the later ones moving down with their pictures.
  const auto remove = [](std::vector<uint8_t>& l, size_t i, TB_Image* const* c, size_t last, auto show) {
    if (i >= l.size()) return;
    for (size_t j = i; j + 1 < l.size(); ++j) {
      l[j] = l[j + 1];
      show(c[j], l[j]);
    }
    // The list still has its old size here, so this hides the empty cell after the last number,
    // and the line below makes the last number's cell the new empty one. Removing 5 from 5, 9, 12
    // leaves 9, 12, hides cell 3 and empties cell 2. A full list has no trailing empty cell to
    // hide.
    if (l.size() <= last) c[l.size()]->SetVisible(false);
    show(c[l.size() - 1], 0);
    l.pop_back();
  };
  const auto show = [this](TB_Image* c, uint8_t n) { ShowCell(c, n); };
  if (number > 0) {
    for (size_t i = 0; i < list->size(); ++i)
      if (i != index && (*list)[i] == number) {
        SelectNumNote("这个数字你已经选了");
        return;
      }
    // A number may replace an entry or be added directly after the last one; anything further on
    // would leave a gap.
    if (index > list->size() || index > lastIndex) return;
    if (index == list->size()) list->push_back(0);
    (*list)[index] = number;
    ShowCell(cells[index], number);
    if (index < lastIndex) {
      const bool wasHidden = !cells[index + 1]->Visible;
      cells[index + 1]->SetVisible(true);
      // A cell of the second grid that was hidden has not been placed for the current position of
      // its label.
      if (wasHidden && cells == SecondCells.data()) PlaceSecondCells();
    }
    if (TicketKind == SmartWheel || TicketKind == GroupWheel) {
      const bool inFirst = list == &FirstNumbers;
      // A number belongs to one of the two lists at most, and the latest choice wins: choosing 7
      // as preferred takes it out of the excluded numbers, whose later entries move up one cell.
      std::vector<uint8_t>& other = inFirst ? SecondNumbers : FirstNumbers;
      const auto at = std::find(other.begin(), other.end(), number);
      if (at != other.end()) {
        TB_Image* const* otherCells =
            TicketKind == SmartWheel ? (inFirst ? NumberCells.data() : PreferredCells.data())
                                     : (inFirst ? SecondCells.data() : NumberCells.data());
        const size_t otherLast = TicketKind == SmartWheel ? (inFirst ? 48 : 4) : 20;
        remove(other, static_cast<size_t>(at - other.begin()), otherCells, otherLast, show);
      }
    }
  } else {
    // Number 0 clears the cell. On the empty cell after the last entry this does nothing, because
    // remove ignores a position past the end.
    remove(*list, index, cells, lastIndex, show);
  }
  // Group 2 stands under the empty cell that follows group 1.
  if (TicketKind == GroupWheel && FirstNumbers.size() < 21) {
    // Both groups move with the first one: seven numbers put its empty cell at top 157, the label
    // at 187 and the second grid at 212. With 21 numbers no empty cell follows, so the label keeps
    // its last place.
    SecondGroupLabel->SetTop(NumberCells[FirstNumbers.size()]->Top + 30);
    PlaceSecondCells();
  }
}

// ---- events -----------------------------------------------------------------

void TB_SelectNumForm::KindTabClick(uint8_t kind) {
  // SetTicketKind leaves the list alone, so it is emptied here. A running builder adds nothing
  // between the two calls, as its groups are collected only in Draw.
  GroupList->ClearGroups();
  SetTicketKind(kind);
}

void TB_SelectNumForm::ComputerPicksTabClick() {
  if (SalesClosed) {
    SelectNumNote("目前尚不能购买");
    return;
  }
  GroupList->ClearGroups();
  AskText("请输入要购买的张数(一张2000元),每一期上限为1000组", 0, [](bool ok, int32_t count) {
    // The answer comes later, so the form is looked up again then instead of being captured; if it
    // no longer exists, the answer is ignored.
    if (LotteryState::Of(LotteryModule::Get()).SelectNumForm) LotteryState::Of(LotteryModule::Get()).SelectNumForm->BuyComputerPicks(ok, count);
  });
  SetTicketKind(ComputerPicks);
}

void TB_SelectNumForm::BuyComputerPicks(bool confirmed, int64_t count) {
  if (!confirmed || count < 1) return;
  // The request carries 16 bits: a larger count is refused before the money
  // check, never cut.
  if (count > 0xFFFF) {
    SelectNumNote("购买的张数过多");
    return;
  }
  if (static_cast<uint64_t>(count) * kLottoGroupPrice > LottoMoney()) {
    SelectNumNote("钱不够");
    return;
  }
  if (qm_MsgSender) SendLottoBuyComputer(*qm_MsgSender, static_cast<uint32_t>(count));
}

void TB_SelectNumForm::CellMouseDown(int32_t value) {
  // The picker knows only the number clicked; this field tells NumberMouseDown which cell it is
  // for, so it must be set before the picker can answer.
  SelectedCell = value;
  OpenSelectNumPop();
  LotteryState::Of(LotteryModule::Get()).SelectNumPop->SetLeft(Left + 200);
  LotteryState::Of(LotteryModule::Get()).SelectNumPop->SetTop(Top + 50);
  ShowSelectNumPop();
}

void TB_SelectNumForm::AllClick() {
  FirstNumbers.clear();
  // Cell i gets number i + 1, which fills the grid completely. A full wheel of these has 13983816
  // groups, far above the limit for direct listing.
  for (uint8_t i = 0; i < 49; ++i) {
    FirstNumbers.push_back(static_cast<uint8_t>(i + 1));
    ShowCell(NumberCells[i], static_cast<uint8_t>(i + 1));
    NumberCells[i]->SetVisible(true);
  }
}

bool TB_SelectNumForm::NumbersReady() const {
  const char* refusal = nullptr;
  switch (TicketKind) {
    case OwnNumbers:
      // The slots exist from the start, so it is the zeros that show an unfinished choice.
      if (std::count(FirstNumbers.begin(), FirstNumbers.end(), 0) > 0 || FirstNumbers.size() != 6)
        refusal = "请选择六个数字";
      break;
    case FullWheel:
      if (FirstNumbers.size() < 6) refusal = "数字要六个以上";
      break;
    case SmartWheel:
      // With at most 36 excluded and 5 preferred, at least 8 numbers remain, enough for the places
      // the preferred ones leave open.
      if (SecondNumbers.size() > 36) refusal = "可用的数字不足六个";
      else if (FirstNumbers.empty()) refusal = "至少要选一个优先使用的号码";
      break;
    // The group wheel is tested by CheckedPick instead, because its rules depend on the pick.
    default:
      break;
  }
  if (refusal) SelectNumNote(refusal);
  return refusal == nullptr;
}

uint8_t TB_SelectNumForm::CheckedPick() {
  const std::string text = PickCombo->GetText();
  if (PickCombo->IndexOf(text) < 0) {
    SelectNumNote("请选择选项");
    return 0;
  }
  if (FirstNumbers.empty() || SecondNumbers.empty()) {
    SelectNumNote("第一、二组号码至少各一个");
    return 0;
  }
  // A pick larger than the first group is lowered to its size, and the combo box shows the new
  // value. With pick 4 and two numbers it becomes 2, and the second group must then hold at least
  // 4. The result is 1 to 5, with 0 kept for a refusal.
  uint8_t pick = static_cast<uint8_t>(PickCombo->IndexOf(text) + 1);
  if (pick > FirstNumbers.size()) {
    pick = static_cast<uint8_t>(FirstNumbers.size());
    PickCombo->SetText(std::to_string(pick));
  }
  if (SecondNumbers.size() + pick < 6) {
    SelectNumNote("可用的数字不足六个");
    return 0;
  }
  return pick;
}

void TB_SelectNumForm::ComposeClick() {
  if (!NumbersReady()) return;
  switch (TicketKind) {
    case OwnNumbers: {
      lotto::Group g{};
      // NumbersReady has made sure there are exactly six entries, so the copy fits the group.
      std::copy(FirstNumbers.begin(), FirstNumbers.end(), g.begin());
      GroupList->AddPlainGroup(g);
      SetTotals(GroupList->GroupCount());
      return;
    }
    case FullWheel:
      // Stopping must come before clearing: a small wheel is listed without StartBuilder, and an
      // old builder left running would add its groups to the new list.
      StopComposeThread();
      GroupList->ClearGroups();
      ComposeFullWheel(FirstNumbers);
      return;
    case SmartWheel:
      StopComposeThread();
      GroupList->ClearGroups();
      ComposeSmartWheel(FirstNumbers, SecondNumbers);
      return;
    case GroupWheel: {
      // Tested before anything is stopped or cleared, so a refused pick leaves the present list as
      // it was.
      const uint8_t pick = CheckedPick();
      if (pick == 0) return;
      StopComposeThread();
      GroupList->ClearGroups();
      ComposeGroupWheel(FirstNumbers, SecondNumbers, pick);
      return;
    }
    default:
      return;
  }
}

void TB_SelectNumForm::StopClick() {
  // Groups already in the list stay there; only the rest of the wheel is given up.
  StopComposeThread();
  ComposeButton->SetVisible(true);
  StopButton->SetVisible(false);
}

// Choosing the current kind again empties the numbers, returns the cells to their starting state
// and stops a running builder.
void TB_SelectNumForm::ClearClick() { SetTicketKind(TicketKind); }

uint64_t TB_SelectNumForm::GroupCountOfTicket() const {
  switch (TicketKind) {
    case OwnNumbers:
      return 1;
    case FullWheel:
      return lotto::Combinations(static_cast<uint8_t>(FirstNumbers.size()), 6);
    case SmartWheel: {
      // Outside 1 to 5 preferred numbers there is no smart wheel to count; the test also keeps 6
      // minus the size from wrapping.
      if (FirstNumbers.empty() || FirstNumbers.size() > 5) return 0;
      const std::vector<uint8_t> available = AvailableNumbers(FirstNumbers, SecondNumbers);
      return lotto::Combinations(static_cast<uint8_t>(available.size()),
                                 static_cast<uint8_t>(6 - FirstNumbers.size()));
    }
    default:
      // The group wheel is not counted here, since its number of groups needs the pick; BuyClick
      // works it out after CheckedPick.
      return 0;
  }
}

void TB_SelectNumForm::BuyClick() {
  if (SalesClosed) {
    SelectNumNote("目前尚不能购买");
    return;
  }
  // Compares the price of the whole ticket with the player's money in 64 bits. The money itself is
  // not changed here.
  const auto affordable = [](uint64_t groups) {
    if (groups * kLottoGroupPrice > LottoMoney()) {
      SelectNumNote("钱不够");
      return false;
    }
    return true;
  };
  if (!NumbersReady()) return;
  switch (TicketKind) {
    case OwnNumbers: {
      if (!affordable(1)) return;
      std::array<uint8_t, 6> six{};
      std::copy(FirstNumbers.begin(), FirstNumbers.end(), six.begin());
      if (qm_MsgSender) SendLottoBuyOwn(*qm_MsgSender, six);
      return;
    }
    case FullWheel:
      if (!affordable(GroupCountOfTicket())) return;
      if (qm_MsgSender) SendLottoBuyFullWheel(*qm_MsgSender, FirstNumbers);
      return;
    case SmartWheel:
      if (!affordable(GroupCountOfTicket())) return;
      // The request carries the numbers that may fill the open places, not the excluded ones.
      if (qm_MsgSender) SendLottoBuySmartWheel(*qm_MsgSender, FirstNumbers, AvailableNumbers(FirstNumbers, SecondNumbers));
      return;
    case GroupWheel: {
      const uint8_t pick = CheckedPick();
      if (pick == 0) return;
      const uint64_t groups =
          uint64_t{lotto::Combinations(static_cast<uint8_t>(FirstNumbers.size()), pick)} *
          lotto::Combinations(static_cast<uint8_t>(SecondNumbers.size()), static_cast<uint8_t>(6 - pick));
      if (!affordable(groups)) return;
      if (qm_MsgSender) SendLottoBuyGroupWheel(*qm_MsgSender, pick, FirstNumbers, SecondNumbers);
      return;
    }
    default:
      return;
  }
}

void TB_SelectNumForm::CloseClick() { CloseSelectNumForm(); }

// ---- the picker -------------------------------------------------------------

TB_SelectNumPop::TB_SelectNumPop() {
  Enabled = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(0, 0, 238, 210);
  Picture = canvas.FindPicture("add005");
  const int32_t cellPicture = canvas.FindPicture("lote_k1");
  for (int32_t i = 0; i < 50; ++i) {
    TB_Image* cell = SelectNumCell(this, cellPicture, i, 25);
    cell->SetBounds(20 + 27 * (i % 7), 12 + 27 * (i / 7), 25, 25);
    // Cells 0 to 48 offer the numbers 1 to 49; the last cell shows frame 0 and clears the chosen
    // ticket cell.
    const int32_t n = i < 49 ? i + 1 : 0;
    cell->SourceRect = TRect{25 * n, 0, 25 * n + 25, 24};
    cell->SetVisible(true);
    cell->OnMouseDown = [this](int32_t v) { NumberMouseDown(v); };
    PopCells[static_cast<size_t>(i)] = cell;
  }
  CloseButton = NewCloseButton(this, 215, 8, 16, 16);
  CloseButton->Enabled = true;
  CloseButton->OnMouseDown = [] { HideSelectNumPop(); };
}

void TB_SelectNumPop::Paint() {
  WidgetCanvas().DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, Height}, true);
}

void TB_SelectNumPop::Draw(Tqm_MenuHandler& handler) { Tqm_Form::Draw(handler); }

void TB_SelectNumPop::NumberMouseDown(int32_t index) {
  // Index 6 sets number 7 and index 49 sets 0. SetCellNumber may refuse the number with a note;
  // the picker closes in either case.
  if (LotteryState::Of(LotteryModule::Get()).SelectNumForm && index >= 0 && index <= 49)
    LotteryState::Of(LotteryModule::Get()).SelectNumForm->SetCellNumber(LotteryState::Of(LotteryModule::Get()).SelectNumForm->SelectedCell,
                                                      static_cast<uint8_t>(index < 49 ? index + 1 : 0));
  HideSelectNumPop();
}

// ---- the unit's routines ----------------------------------------------------

void OpenSelectNumForm() {
  if (LotteryState::Of(LotteryModule::Get()).SelectNumForm) return;
  EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).SelectNumForm);
  // The picker is created along with the form, though ShowSelectNumPop would also create it when
  // needed.
  OpenSelectNumPop();
}

void ShowSelectNumForm() {
  OpenSelectNumForm();
  if (qm_MenuHandler) {
    qm_MenuHandler->ShowForm(LotteryState::Of(LotteryModule::Get()).SelectNumForm.get(), true);
    qm_MenuHandler->SetActive(LotteryState::Of(LotteryModule::Get()).SelectNumForm.get());
    qm_MenuHandler->SetModal(true, LotteryState::Of(LotteryModule::Get()).SelectNumForm.get());
  } else {
    LotteryState::Of(LotteryModule::Get()).SelectNumForm->Visible = true;
  }
  // Each showing starts with empty own numbers. This also resets the compose and stop buttons,
  // which closing during a build leaves unchanged.
  LotteryState::Of(LotteryModule::Get()).SelectNumForm->SetTicketKind(OwnNumbers);
}

void CloseSelectNumForm() {
  if (!LotteryState::Of(LotteryModule::Get()).SelectNumForm) return;
  TB_SelectNumForm& form = *LotteryState::Of(LotteryModule::Get()).SelectNumForm;
  form.StopComposeThread();
  if (form.EndsAction) {
    // Cleared before the call, so that a close reached from within NextAction cannot end the
    // action a second time.
    form.EndsAction = false;
    if (qm_SceneCtrl) qm_SceneCtrl->NextAction();
  }
  if (qm_MenuHandler) {
    SelectNumUnmodal(&form);
    qm_MenuHandler->AddHideForm(&form);
  } else {
    form.Visible = false;
  }
}

void OpenSelectNumPop() {
  if (!LotteryState::Of(LotteryModule::Get()).SelectNumPop) EnsureManagedForm(LotteryState::Of(LotteryModule::Get()).SelectNumPop);
}

void ShowSelectNumPop() {
  OpenSelectNumPop();
  if (qm_MenuHandler) {
    qm_MenuHandler->ShowForm(LotteryState::Of(LotteryModule::Get()).SelectNumPop.get(), true);
    qm_MenuHandler->SetActive(LotteryState::Of(LotteryModule::Get()).SelectNumPop.get());
    qm_MenuHandler->SetModal(true, LotteryState::Of(LotteryModule::Get()).SelectNumPop.get());
  } else {
    LotteryState::Of(LotteryModule::Get()).SelectNumPop->Visible = true;
  }
}

void HideSelectNumPop() {
  if (!LotteryState::Of(LotteryModule::Get()).SelectNumPop) return;
  if (qm_MenuHandler) {
    // The picker gives up the modal state first; only then can the ticket window below take it
    // back.
    SelectNumUnmodal(LotteryState::Of(LotteryModule::Get()).SelectNumPop.get());
    qm_MenuHandler->AddHideForm(LotteryState::Of(LotteryModule::Get()).SelectNumPop.get());
    // The ticket window under it takes the input again.
    if (LotteryState::Of(LotteryModule::Get()).SelectNumForm && LotteryState::Of(LotteryModule::Get()).SelectNumForm->Visible)
      qm_MenuHandler->SetModal(true, LotteryState::Of(LotteryModule::Get()).SelectNumForm.get());
  } else {
    LotteryState::Of(LotteryModule::Get()).SelectNumPop->Visible = false;
  }
}
