/*
 * Builds, fills and draws one window whose layout is picked once, by the mode given to the
 * constructor. The Show, Set and Fill methods put texts into blocks, and Draw paints those blocks
 * each frame and runs the quiz countdown. In modes 3 and 4 the buttons read the pill record stored
 * by the last Fill call, then send a request or ask the player first. CloseNormalForm frees the
 * window, so code that calls it must not touch the form afterwards.
 */
#include "features/services/pya_normalform.h"

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "features/services/services_state.h"
#include "gamedata/item_table.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/pyawindows.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

// Row page - 1 holds one page, and column i goes into the slot at kSuitSlots[i], so both tables
// must keep the same order.
const std::array<std::array<uint16_t, 8>, 3> TPya_NormalForm::SuitPageItems{{
    {34727, 34667, 34847, 34487, 34461, 34547, 34607, 34787},
    {34744, 34684, 34864, 34504, 34462, 34564, 34624, 34804},
    {34766, 34706, 34886, 34526, 34463, 34586, 34646, 34826},
}};

namespace {

constexpr int32_t kElixirTopLevel = 1000;
constexpr int32_t kElixirTopValue = 5000000;
constexpr int32_t kElixirTopCount = 12;
constexpr uint16_t kFixBead = 37534;
constexpr uint16_t kBodhiBead = 37535;

constexpr const char* kElementNames[6] = {"无", "金", "木", "土", "水", "火"};

struct NormalButtonPlace {
  const char* picture;
  const char* hint;
  int32_t x3, y3, x4, y4;  // x3 < 0: not in mode 3
};
// Button value v uses entry v - 1 and ElixirButtonDown switches on that value, so the order is
// fixed; mode 3 makes the first four only.
constexpr NormalButtonPlace kNormalButtons[6] = {
    {"Btn201", "修炼内丹等级", 16, 205, 50, 210},    {"Btn202", "存蓄内丹值", 113, 205, 186, 210},
    {"Btn203", "聚集内劲效果", 210, 205, 323, 210},  {"Btn204", "卸除内劲效果", 307, 205, 323, 250},
    {"Btn209", "使用定性珠强化", -1, -1, 50, 250}, {"Btn210", "使用菩提珠强化", -1, -1, 186, 250},
};

constexpr std::array<std::pair<int32_t, int32_t>, 8> kSuitSlots{
    {{322, 129}, {371, 132}, {379, 220}, {325, 249}, {327, 188}, {399, 177}, {398, 260}, {392, 300}}};

void NormalNote(const std::string& text) { AddNote(text, 0); }

int32_t ByteWidth(const std::string& text) { return 8 * static_cast<int32_t>(text.size()); }

TPya_StrList InfoLine(const std::string& text, int32_t x, int32_t y) {
  TPya_StrList line;
  line.Text = text;
  line.Left = x;
  line.Top = y;
  line.Width = ByteWidth(text);
  line.Height = 18;
  line.Colour = 0xFFFF;
  line.FontKind = 0;
  return line;
}

}  // namespace

// Only mode 2 fills all eight item slots; modes 3 and 4 make slot 0 alone and the others none, so
// users of ItemImages test for null.
TPya_NormalForm::TPya_NormalForm(int32_t mode) : Mode(static_cast<uint8_t>(mode)) {
  Enabled = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->Enabled = true;
  CloseButton->SetVisible(true);
  CloseButton->OnMouseDown = [] { CloseNormalForm(); };
  const auto itemImage = [this](int32_t x, int32_t y) {
    auto* image = new TPya_ItemImage(this);
    image->SetBounds(x, y, 36, 36);
    image->Enabled = true;
    image->SetVisible(true);
    return image;
  };
  switch (Mode) {
    case 1:
      SetBounds(160, 20, 480, 133);
      Picture = canvas.FindPicture("add009");
      CloseButton->SetVisible(false);
      break;
    case 2:
      SetBounds(150, 30, 523, 458);
      Picture = canvas.FindPicture("frm004");
      CloseButton->SetBounds(432, 70, 16, 16);
      for (size_t i = 0; i < TabPictures.size(); ++i)
        TabPictures[i] = canvas.FindPicture("tab00" + std::to_string(i + 1));
      for (size_t i = 0; i < ItemImages.size(); ++i) ItemImages[i] = itemImage(kSuitSlots[i].first, kSuitSlots[i].second);
      break;
    case 3:
    case 4: {
      const bool full = Mode == 4;
      if (full) SetBounds(149, 150, 450, 300);
      else SetBounds(199, 190, 401, 260);
      Picture = canvas.FindPicture(full ? "Back002" : "Back001");
      CloseButton->SetBounds(full ? 427 : 379, 6, 16, 16);
      if (full) GaugePicture = canvas.FindPicture("Suit002");
      ItemImages[0] = itemImage(59, 99);
      for (int32_t v = 1; v <= (full ? 6 : 4); ++v) {
        const NormalButtonPlace& p = kNormalButtons[v - 1];
        auto* b = new TDrel_CartButton(this);
        b->SetBounds(full ? p.x4 : p.x3, full ? p.y4 : p.y3, 77, 29);
        b->Picture = canvas.FindPicture(p.picture);
        b->Value = v;
        b->SetHint(p.hint);
        b->SetShowHint(true);
        b->Enabled = true;
        b->SetVisible(true);
        b->OnValue = [this](int32_t value) { ElixirButtonDown(value); };
        Buttons.push_back(b);
      }
      break;
    }
    default: break;  // mode 0: the caller sets bounds, background and the close button's place
  }
}

// If the form is deleted other than through its owning pointer, the pointer must let go here, or
// it would delete the form again. During a reset it no longer holds this form and the test fails.
TPya_NormalForm::~TPya_NormalForm() {
  if (ServicesState::Of(ServicesModule::Get()).PyaNormalForm.get() == this) ServicesState::Of(ServicesModule::Get()).PyaNormalForm.release();
}

void CloseNormalForm() { CloseServiceWindow(ServicesState::Of(ServicesModule::Get()).PyaNormalForm); }

// ---- showing -------------------------------------------------------------------

void TPya_NormalForm::Show(const std::string& text) {
  SetVisible(true);
  if (Mode == 1) {
    SetBlock(MainBlock, "Q:" + text, 12, 32, 456, 30, 0x0841, 2);
    // The empty text only sets the place and colour; SetCountdown then replaces the text and
    // leaves the layout as it is.
    SetBlock(CountdownBlock, std::string(), 400, 66, 64, 16, 0xF800, 2);
    SetCountdown(5);
    if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
    return;
  }
  RaiseServiceWindow(this, this);
}

// Each call restarts the clock from now. A value below 0, which Draw can pass after a long pause
// between frames, is stored as 0 and ends the countdown.
void TPya_NormalForm::SetCountdown(int32_t seconds) {
  CountdownSeconds = seconds > 0 ? seconds : 0;
  CountdownStart = qm_NowTime;
  CountdownBlock.Text = "倒数" + std::to_string(seconds);
  CountdownRunning = true;
}

// Estimates the line count from the bytes, at 12 pixels each for font kind 2 and 8 otherwise. A
// 60-byte question at width 456 gives 60 * 12 / 456 + 1 = 2 lines and Adjust 36 - 24 = 12; from
// the fourth line on Adjust is negative.
void TPya_NormalForm::SetBlock(TPya_StrList& block, const std::string& text, int32_t x, int32_t y, int32_t width,
                               int32_t height, uint32_t colour, uint8_t fontKind) {
  block.Text = text;
  block.Left = x;
  block.Top = y;
  block.Width = width;
  block.Height = height;
  block.Colour = colour;
  block.FontKind = fontKind;
  const int32_t c = fontKind == 2 ? 12 : 8;
  // A width of 0 or less counts as one line, which avoids a division by zero. The cap at 255 keeps
  // the cast to a byte from wrapping.
  const int32_t lines = width > 0 ? static_cast<int32_t>(text.size()) * c / width + 1 : 1;
  block.LineCount = static_cast<uint8_t>(lines > 255 ? 255 : lines);
  block.Adjust = 3 * c - c * block.LineCount;
}

// Question 28 takes entry 28 - 26 = 2 of the last table, 140 points, and the text names that
// number for both rewards.
std::string TPya_NormalForm::RewardText(int32_t n) {
  int32_t points = 0;
  if (n >= 1 && n <= 10) points = 20;
  else if (n >= 11 && n <= 20) points = 40;
  else if (n >= 21 && n <= 25) points = 60;
  else if (n >= 26 && n <= 30) points = std::array<int32_t, 5>{100, 120, 140, 160, 200}[static_cast<size_t>(n - 26)];
  if (points == 0) return std::string();
  const std::string p = std::to_string(points);
  return "名声:" + p + " 江湖历练:" + p;
}

void TPya_NormalForm::SetQuestionHeader(uint16_t number, bool doubled) {
  SetBlock(HeaderBlock, "第" + std::to_string(number) + "题", 15, -2, 128, 20, 0x001F, 0);
  // The note is placed behind the heading by the heading's byte width, so HeaderBlock must be set
  // first.
  if (doubled) {
    DoubledShown = true;
    SetBlock(DoubledBlock, "(奖励加倍)", 17 + ByteWidth(HeaderBlock.Text), -2, 128, 24, 0xFC00, 0);
  }
  const std::string reward = RewardText(number);
  SetBlock(RewardBlock, reward, 470 - ByteWidth(reward), -2, 256, 20, 0x001F, 0);
  RewardShown = true;
}

void TPya_NormalForm::ShowSuitPage(int32_t page) {
  if (page < 1 || page > 3 || Mode != 2) return;
  for (size_t i = 0; i < ItemImages.size(); ++i) {
    const uint16_t id = SuitPageItems[static_cast<size_t>(page - 1)][i];
    const uint8_t flag = gamedata::ItemIndexOfId(id) ? gamedata::ItemRecordOfId(id).U8(173) : 0;
    if (ItemImages[i]) ItemImages[i]->SetItem(id, 0, flag, 0, 0);
  }
}

void TPya_NormalForm::SetText(const std::string& text, uint32_t colour, int32_t x, int32_t y, uint8_t fontKind) {
  MainBlock.Text = text;
  MainBlock.Colour = colour;
  MainBlock.Left = x;
  MainBlock.Top = y;
  SetTextFont(fontKind);
}

// The text may run up to the close button, so MainBlock.Left and the button's bounds must both be
// set before this call.
void TPya_NormalForm::SetTextFont(uint8_t kind) {
  MainBlock.FontKind = kind;
  TPoint cell{0, 15};
  GetFontCellSize(kind, cell);
  MainBlock.Height = cell.Y;
  MainBlock.Width = (CloseButton ? CloseButton->Left : 0) - MainBlock.Left;
}

// ---- the inner pill ------------------------------------------------------------

int32_t TPya_NormalForm::ElixirValue() const {
  return LoadInt32LE(Elixir.data() + 8);
}

// Clamps the count to 0..12 so that it can index the table. A count of 7 gives "90" and "(+6%)", a
// count of 9 "130" and "(+12%)".
std::pair<std::string, std::string> TPya_NormalForm::StrengthenRow(int32_t count) {
  constexpr int32_t kFirst[13] = {0, 10, 20, 30, 40, 50, 70, 90, 110, 130, 170, 210, 250};
  if (count < 0) count = 0;
  if (count > kElixirTopCount) count = kElixirTopCount;
  const char* second = count >= 12 ? "(+18%)" : count >= 9 ? "(+12%)" : count >= 5 ? "(+6%)" : "";
  return {std::to_string(kFirst[count]), second};
}

// Clears the list and adds exactly three lines, so the callers' own lines start at index 3. A
// level of 257 reads as 2级57%. The lines get screen positions from Left and Top as they are now,
// so moving the window later needs a new fill.
void TPya_NormalForm::FillCommonLines(int32_t top, int32_t step) {
  const uint8_t element = ElixirElement();
  const int32_t level = ElixirLevel();
  InfoLines.clear();
  const std::string texts[3] = {
      std::string("内丹属性:") + (element <= 5 ? kElementNames[element] : ""),
      "内丹等级:" + std::to_string(level / 100) + "级" + std::to_string(level % 100) + "%",
      "内丹效果:" + std::string("增加攻击威力") + std::to_string(Elixir[7]) + "%"};
  for (int32_t i = 0; i < 3; ++i) InfoLines.push_back(InfoLine(texts[i], Left + 164, Top + top + step * i));
}

// Elements 1 to 5 map to items 37309 to 37313; 0 or a higher number leaves the slot as it was.
void TPya_NormalForm::ShowElementItem() {
  const uint8_t element = ElixirElement();
  if (element >= 1 && element <= 5 && ItemImages[0])
    ItemImages[0]->SetItem(static_cast<uint16_t>(37308 + element), 0, 0, 0, 4);
}

void TPya_NormalForm::FillElixirLines(const PillRecord& pill) {
  // Stored before the mode test, because the button checks read this copy.
  Elixir = pill;
  if (Mode != 3) return;
  FillCommonLines(55, 30);
  InfoLines.push_back(InfoLine("内丹值:" + std::to_string(ElixirValue()), Left + 164, Top + 55 + 30 * 3));
  ShowElementItem();
  InfoReady3 = true;
}

void TPya_NormalForm::FillElixirLinesFull(const PillRecord& pill) {
  Elixir = pill;
  if (Mode != 4) return;
  FillCommonLines(43, 27);
  const auto [first, second] = StrengthenRow(ElixirCount());
  InfoLines.push_back(InfoLine("增加攻" + first, Left + 164, Top + 43 + 27 * 3));
  InfoLines.push_back(InfoLine("内丹值:" + std::to_string(ElixirValue()), Left + 164, Top + 43 + 27 * 4));
  InfoLines.push_back(InfoLine(second, Left + 164, Top + 43 + 27 * 5));
  InfoLines[3].Left = Left + 236;
  InfoLines[5].Left = Left + 164 + ByteWidth(InfoLines[2].Text);
  InfoLines[5].Top = Top + 97;
  InfoLines[3].Colour = InfoLines[5].Colour = 0xFFE0;
  ShowElementItem();
  InfoReady4 = true;
}

void TPya_NormalForm::ElixirButtonDown(int32_t value) {
  if (Mode != 3 && Mode != 4) return;
  const Tqm_Role* role = qm_Role1;
  switch (value) {
    case 1:
      // No message gives the role knowledge points: it has none to train with.
      NormalNote(ElixirLevel() >= kElixirTopLevel ? "等级已达上限" : "学识点数不足");
      break;
    case 2:
      if (ElixirValue() >= kElixirTopValue) NormalNote("内丹值已满");
      else if (!role || role->FLearnPoints == 0) NormalNote("学点不足");
      else
        AskText("请输入要转换的学点数", 0, [](bool ok, int32_t n) {
          // The window is looked up again instead of captured, because it may have been closed
          // before the player answers; the answer is then dropped.
          if (ServicesState::Of(ServicesModule::Get()).PyaNormalForm) ServicesState::Of(ServicesModule::Get()).PyaNormalForm->OnConvertPoints(ok, n);
        });
      break;
    case 3:
    case 4: {
      const bool gather = value == 3;
      // Gathering needs strength 0 and releasing needs 1. In the other state nothing is sent, but
      // the window closes and is freed either way.
      if (ElixirStrength() == (gather ? 0 : 1) && qm_MsgSender) {
        if (gather) SendInnerPillGather(*qm_MsgSender);
        else SendInnerPillRelease(*qm_MsgSender);
      }
      CloseNormalForm();
      break;
    }
    case 5:
    case 6: {
      const bool fix = value == 5;
      const uint16_t bead = fix ? kFixBead : kBodhiBead;
      if (ElixirStrength() != 0) NormalNote("卸劲状态下才可强化");
      else if (ElixirCount() >= kElixirTopCount) NormalNote("已达最大上限");
      else if (!role || role->CountItem(bead) <= 0) NormalNote(fix ? "无足够定性珠" : "无足够菩提珠");
      else
        AskOkCancel(value, fix ? "是否要用定性珠强化" : "是否要用菩提珠精化", [](uint8_t answer, int32_t kind) {
          // The button's value comes back as kind, which tells OnStrengthenAnswer which bead was
          // asked about; only an answer of 1 counts as yes.
          if (ServicesState::Of(ServicesModule::Get()).PyaNormalForm)
            ServicesState::Of(ServicesModule::Get()).PyaNormalForm->OnStrengthenAnswer(answer == 1, kind);
        });
      break;
    }
    default: break;
  }
}

void TPya_NormalForm::OnConvertPoints(bool ok, int32_t n) {
  if (!ok) return;
  const int32_t have = qm_Role1 ? qm_Role1->FLearnPoints : 0;
  if (n > have) {
    NormalNote("学点不足");
    return;
  }
  // Trims the amount to what still fits: with 4999900 stored and 300 asked, 100 are sent. The sum
  // is 64-bit so that a large n cannot overflow it.
  if (static_cast<int64_t>(ElixirValue()) + n > kElixirTopValue) n = kElixirTopValue - ElixirValue();
  // The study points are a 16-bit count, so what is sent fits its word.
  if (n >= 0 && qm_MsgSender) SendInnerPillStore(*qm_MsgSender, static_cast<uint16_t>(n));
}

void TPya_NormalForm::OnStrengthenAnswer(bool yes, int32_t kind) {
  if (!yes || !qm_MsgSender) return;
  if (kind == 5) SendInnerPillStrengthen(*qm_MsgSender, kFixBead);
  if (kind == 6) SendInnerPillStrengthen(*qm_MsgSender, kBodhiBead);
}

// ---- drawing -------------------------------------------------------------------

void TPya_NormalForm::DrawBlock(const TPya_StrList& block, bool relative) {
  // Relative blocks are offset by the window's corner and take Adjust, on the height for font kind
  // 0 and on the width otherwise. The information lines already hold screen positions and are
  // drawn as stored.
  const int32_t x = relative ? Left + block.Left : block.Left;
  const int32_t y = relative ? Top + block.Top : block.Top;
  if (block.FontKind == 0)
    WidgetCanvas().DrawText(0, x, y, 0, static_cast<int32_t>(block.Colour), 0, block.Width,
                            block.Height + (relative ? block.Adjust : 0), block.Text, true);
  else
    WidgetCanvas().DrawText(2, x, y, 0, static_cast<int32_t>(block.Colour), 0,
                            block.Width + (relative ? block.Adjust : 0), block.Height, block.Text, true);
}

void TPya_NormalForm::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Mode == 1) {
    // One picture drawn three times covers the 480 pixels: 0 to 194, then 174 to 348 without its
    // first 20 columns, then 300 to 480 without its first 14. The pieces overlap, so no gap shows.
    canvas.DrawPictureRect(Picture, Left, Top, TRect{0, 0, 194, 139}, true);
    canvas.DrawPictureRect(Picture, Left + 174, Top, TRect{20, 0, 194, 139}, true);
    canvas.DrawPictureRect(Picture, Left + Width - 180, Top, TRect{14, 0, 194, 139}, true);
  } else {
    canvas.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, Height}, true);
  }
  if (Mode == 2)
    for (int32_t i = 0; i < 4; ++i)
      canvas.DrawPictureRect(TabPictures[static_cast<size_t>(i)], Left + 78 + 50 * i, Top + 139, TRect{0, 0, 56, 20},
                             true);
  // At a count of 7 the first seven marks use the right half of the picture and the other five the
  // left half.
  if (Mode == 4 && InfoReady4)
    for (int32_t i = 1; i <= kElixirTopCount; ++i)
      canvas.DrawPictureRect(GaugePicture, Left + 39 + 32 * (i - 1), Top + 185,
                             i <= ElixirCount() ? TRect{19, 0, 38, 20} : TRect{0, 0, 19, 20}, true);
  DrawBlock(HeaderBlock, true);
  DrawBlock(MainBlock, true);
  DrawBlock(CountdownBlock, true);
  if (DoubledShown) DrawBlock(DoubledBlock, true);
  if (RewardShown) DrawBlock(RewardBlock, true);
  if (InfoReady3 || InfoReady4)
    for (const TPya_StrList& line : InfoLines) DrawBlock(line, false);
}

void TPya_NormalForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // Takes off whole seconds: with 5 left and 2300 ms gone the count becomes 3, painted from the
  // next frame on, since Paint has already run.
  if (CountdownRunning && CountdownSeconds > 0 && MsSince(CountdownStart) > 1000)
    SetCountdown(CountdownSeconds - static_cast<int32_t>(MsSince(CountdownStart) / 1000));
  if (CountdownRunning && CountdownSeconds == 0) {
    // The form is freed here, so Draw has to return without reaching DrawChildren.
    CloseNormalForm();
    return;
  }
  DrawChildren(handler);
}
