/*
 * Lets the player trade contest points for prizes. A tab selects a page, which is one point cost
 * with its items, and the quantity is typed or stepped with the arrows. The editor's text is the
 * source of the quantity: Paint calls CheckQuantity, which parses the text, computes TotalCost and
 * resets both to 0 when the points do not cover it. SubmitExchange then sends the cost and
 * quantity and closes the window.
 */
#include "features/quiz/zor_qaexchange.h"

#include <algorithm>
#include <charconv>

#include "features/quiz/quiz_state.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/seasonal.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"

// The index is the page number and also fixes the tab's place, six to a row: index 8, cost 1000,
// is the third tab of the second row. Draw skips item slots holding 0, but the first slot must be
// filled, as it is the prize shown when no item is hovered.
const std::array<Tzor_QA_Exchange::PrizePage, Tzor_QA_Exchange::kPages> Tzor_QA_Exchange::kPrizePages = {{
    {100, {48015, 48014}},
    {300, {58518}},
    {400, {58519}},
    {500, {28055, 28056}},
    {600, {31122}},
    {700, {58399}},
    {800, {44001, 44023, 44169}},
    {900, {28176}},
    {1000, {58182, 63555}},
    {1100, {28168, 28173}},
    {1200, {28345}},
    {1300, {40270}},
    {1500, {63023}},
    {1600, {63024}},
    {2000, {28311}},
}};

namespace {

// Index 0 means the id is not in the item table; the name is then empty.
std::string ExchangeItemName(uint16_t id) {
  return gamedata::ItemIndexOfId(id) != 0 ? gamedata::ItemRecordOfId(id).Name() : std::string();
}

}  // namespace

Tzor_QA_Exchange::Tzor_QA_Exchange() {
  SetBounds(150, 60, 500, 399);
  SetBorder(8);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  BackgroundPicture = c.FindPicture("clrball3");
  TabOffPicture = c.FindPicture("ash007");
  TabOnPicture = c.FindPicture("ash008");
  UpPicture = c.FindPicture("lottery2");
  DownPicture = c.FindPicture("lottery3");
  BoxPicture = c.FindPicture("Life05");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(470, 0, 16, 16);
  CloseButton->Picture = c.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { Close(); };
  ConfirmButton = new Tqm_Button(this);
  ConfirmButton->SetBounds(400, 345, 70, 30);
  ConfirmButton->Picture = c.FindPicture("famark24");
  ConfirmButton->OnMouseDown = [this] { SubmitExchange(); };
  QuantityEditor = new Tqm_Editor(this);
  QuantityEditor->SetBounds(82, 345, 80, 32);
  QuantityEditor->SetMaxLength(4);
  QuantityEditor->TextColor = 0xFFE0;
  QuantityEditor->BackColor = 0;
  QuantityEditor->SetText("0");
  Enabled = true;
  SetVisible(true);
}

Tzor_QA_Exchange::~Tzor_QA_Exchange() {
  // Makes the state drop its pointer without deleting, as the object is already being destroyed.
  if (QuizState::Of(QuizModule::Get()).ZorQAExchange.get() == this) QuizState::Of(QuizModule::Get()).ZorQAExchange.release();
}

void Tzor_QA_Exchange::SetPoints(int32_t points) { Points = points; }

// Empty text is not a number here, so CheckQuantity does not write a 0 into a field the player has
// just cleared.
bool Tzor_QA_Exchange::IsDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

void Tzor_QA_Exchange::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t sx = qm_MenuHandler ? qm_MenuHandler->MouseX : x;
  const int32_t sy = qm_MenuHandler ? qm_MenuHandler->MouseY : y;
  const int32_t mx = sx - Left, my = sy - Top;
  for (int32_t i = 0; i < kPages; ++i) {
    const int32_t r = i / 6, col = i % 6;
    // Changing the page keeps the quantity; the next Paint checks it against the new cost.
    if (PointInRect(TRect{30 + 75 * col, 40 + 20 * r, 41 + 75 * col, 49 + 20 * r}, mx, my)) Page = static_cast<uint8_t>(i);
  }
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // The arrows are tested in screen coordinates, unlike the tabs. These rectangles must match the
  // places where Paint draws the arrows, and neither follows the window if its bounds change.
  const bool up = PointInRect(TRect{320, 420, 331, 431}, sx, sy);
  const bool down = PointInRect(TRect{320, 432, 331, 443}, sx, sy);
  if (!up && !down) return;
  c.DrawPictureRect(up ? UpPicture : DownPicture, 320, up ? 420 : 432, TRect{11, 0, 22, 11}, true);
  // CheckQuantity leaves the old Quantity in place while the field is empty, so stepping has to
  // start from 0 here.
  if (QuantityEditor->Text.empty()) Quantity = 0;
  // Steps up only while the points cover one more: with 1000 points and a cost of 300, 2 becomes 3
  // (900), but 3 stays, as 4 would need 1200. The 64-bit product cannot overflow.
  if (up && (int64_t{Quantity} + 1) * PageCost() <= Points) ++Quantity;
  else if (down && Quantity > 0) --Quantity;
  else return;
  // The new value has to go into the editor, because the next CheckQuantity reads Quantity back
  // from the text and would undo the step.
  QuantityEditor->SetText(std::to_string(Quantity));
}

void Tzor_QA_Exchange::SubmitExchange() {
  if (Closed) return;
  // A refused submit leaves the window open. The request carries the page's cost and the count,
  // not an item id, so the hovered prize has no effect on it.
  if (Quantity == 0 || QuantityEditor->Text.empty()) return AddNote("未选择需兑换的数量！", 0);
  if (qm_MsgSender) SendQuizPrizeExchange(*qm_MsgSender, PageCost(), Quantity);
  Close();
}

void Tzor_QA_Exchange::Close() {
  if (Closed) return;
  Closed = true;
  // The editor is used before either way out, since it may be gone with the window afterwards.
  QuantityEditor->SetMaxLength(16);
  if (QuizState::Of(QuizModule::Get()).ZorQAExchange.get() != this) return ReleaseServiceWindow(this);
  CloseServiceWindow(QuizState::Of(QuizModule::Get()).ZorQAExchange);
}

void Tzor_QA_Exchange::CheckQuantity() {
  const std::string& text = QuantityEditor->Text;
  if (IsDigits(text)) {
    uint32_t v = 0;
    // from_chars leaves v at 0 if the number does not fit 32 bits; the clamp keeps a smaller one
    // from wrapping in the 16-bit Quantity.
    std::from_chars(text.data(), text.data() + text.size(), v);
    Quantity = static_cast<uint16_t>(std::min<uint32_t>(v, 0xFFFF));
  } else if (!text.empty()) {
    Quantity = 0;
    TotalCost = 0;
    QuantityEditor->SetText("0");
  }
  TotalCost = PageCost() * Quantity;
  // For example, 12 at a cost of 500 needs 6000; with 5000 points the quantity and the field go
  // back to 0.
  if (Points < 0 || Points < TotalCost) {
    Quantity = 0;
    TotalCost = 0;
    QuantityEditor->SetText("0");
  }
}

void Tzor_QA_Exchange::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(BackgroundPicture, Left, Top, true);
  c.DrawText(2, Left + 180, Top + 12, 1, 0xFC00, 0, 250, 30, "积分兑换选单", true);
  for (int32_t i = 0; i < kPages; ++i) {
    const int32_t r = i / 6, col = i % 6;
    c.DrawPicture(TabOffPicture, Left + 30 + 75 * col, Top + 40 + 20 * r, true);
    c.DrawText(0, Left + 45 + 75 * col, Top + 40 + 20 * r, 0, 0x001F, 0x07E0, 60, 16,
               std::to_string(kPrizePages[static_cast<size_t>(i)].Cost), false);
  }
  c.DrawPicture(TabOnPicture, Left + 30 + 75 * (Page % 6), Top + 40 + 20 * (Page / 6), true);
  // Must run before the lines below, which print the points left from TotalCost.
  CheckQuantity();
  c.DrawPictureRect(BoxPicture, 240, 420, TRect{50, 5, 100, 21}, true);
  c.DrawText(0, Left + 30, Top + 340, 0, 0x001F, 0x07E0, 350, 16,
             "目前累计积分：" + std::to_string(Points) + "  兑换后剩余：" + std::to_string(Points - TotalCost), false);
  c.DrawText(0, Left + 30, Top + 360, 0, 0xFFFF, 0xF800, 60, 16, std::to_string(PageCost()), false);
  c.DrawText(0, Left + 70, Top + 360, 0, 0x001F, 0, 20, 16, "X", true);
  c.DrawText(0, Left + 145, Top + 360, 0, 0x001F, 0, 20, 16, "份", true);
  c.DrawPictureRect(UpPicture, 320, 420, TRect{0, 0, 11, 11}, true);
  c.DrawPictureRect(DownPicture, 320, 432, TRect{0, 0, 11, 11}, true);
}

void Tzor_QA_Exchange::DrawPrize(uint16_t itemId) {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawItemJpeg(Left + 250, Top + 140, itemId);
  const std::string text = gamedata::ItemIndexOfId(itemId) != 0 ? gamedata::ItemRecordOfId(itemId).Description() : "";
  c.DrawText(0, Left + 375, Top + 150, 1, 0xFFE0, 0, 112, 16, text, true);
}

void Tzor_QA_Exchange::Draw(Tqm_MenuHandler& handler) {
  if (!Visible || Closed) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const PrizePage& page = kPrizePages[Page];
  uint16_t shown = 0;
  for (int32_t j = 0; j < 6; ++j) {
    const uint16_t id = page.Items[static_cast<size_t>(j)];
    if (id == 0) continue;
    // The items sit at fixed screen positions, one row of 36 pixels per slot, and the hover area
    // widens with the byte length of the name.
    c.DrawItem(180, 195 + 36 * j, id, true);
    const std::string line = ExchangeItemName(id) + ">>";
    c.DrawText(0, 217, 205 + 36 * j, 0, 0xF81F, 0, 300, 16, line, true);
    const auto right = static_cast<int32_t>(232 + 8 * line.size());
    if (PointInRect(TRect{180, 195 + 36 * j, right, 231 + 36 * j}, MenuMouseX(), MenuMouseY())) shown = id;
  }
  DrawPrize(shown != 0 ? shown : page.Items[0]);
  if (qm_MenuHandler) {
    // The editor, not the window, is made active, and this is repeated at each draw while the
    // window stays modal.
    qm_MenuHandler->SetActive(QuantityEditor);
    qm_MenuHandler->SetModal(true, this);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void OpenPrizeExchange(int32_t points) {
  // While an exchange window is open, another call changes nothing: the open one keeps the points
  // it was given.
  if (QuizState::Of(QuizModule::Get()).ZorQAExchange) return;
  QuizState::Of(QuizModule::Get()).ZorQAExchange.reset(new Tzor_QA_Exchange());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(QuizState::Of(QuizModule::Get()).ZorQAExchange.get());
  QuizState::Of(QuizModule::Get()).ZorQAExchange->SetPoints(points);
}
