/*
 * Both windows follow one cycle: a mouse press only changes Chosen (or the page), Draw rebuilds
 * the picture from Chosen and the current balance, and the OK button checks the price, sends the
 * request and closes. Rows and prizes are numbered from 1, and the same rectangle methods serve
 * drawing and hit testing, so what lights up under the mouse is what a press selects. Nothing here
 * lowers the balance; it is read anew from qm_Role1 whenever it is shown or compared.
 */
#include "features/competitions/zor_famousfunds.h"

#include "base/qm_frameclock.h"
#include "features/competitions/competitions_state.h"
#include "gamedata/const_records.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/competitions.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"
#include "world/saved_shortcuts.h"

// The position in this table is the prize number: prize k is kPrizes[k - 1], and Chosen, Names and
// PrizeRect use the same k. Item ids are cast to uint16_t at each use, so they must stay below
// 65536.
const std::array<Tzor_Famous_BuyItem::Prize, 8> Tzor_Famous_BuyItem::kPrizes = {{
    {28055, 50}, {28056, 50}, {28168, 150}, {28173, 150}, {28170, 200}, {28202, 300}, {28171, 150}, {28172, 100},
}};

namespace {

// Without an own role the balance counts as 0, so every price above 0 is refused.
int64_t FundsNow() { return qm_Role1 ? qm_Role1->SpoilsBalance : 0; }

// Both edges count as inside: a rectangle from y 105 to 121 takes 17 pixel rows.
bool FundsInside(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

// Without a wrap the width comes from the byte count, 16 a byte plus 16 spare: "HP:100" has 6
// bytes and gets 112.
void FundsText(int32_t x, int32_t y, int32_t text, int32_t back, std::string_view s, int32_t wrap = 0) {
  WidgetCanvas().DrawText(0, x, y, 0, text, back, wrap > 0 ? wrap : 16 * static_cast<int32_t>(s.size()) + 16, 15, s,
                          true);
}

void FundsBigText(int32_t x, int32_t y, int32_t text, std::string_view s) {
  WidgetCanvas().DrawText(2, x, y, 0, text, 0, 12 * static_cast<int32_t>(s.size()) + 24, 24, s, true);
}

// Takes the number from 1, not the table index. The null result for 0 lets callers pass
// EntryOfRow's "no such row" straight in and test only the pointer.
const gamedata::Famous_NpcMartialRec* Fighter(int entry) {
  if (entry < 1 || entry > static_cast<int>(gamedata::Famous_NpcMartial.size())) return nullptr;
  return &gamedata::Famous_NpcMartial[static_cast<size_t>(entry - 1)];
}

}  // namespace

// ---- the hire window -----------------------------------------------------------------

void Tzor_FamousSelNpc::Show() {
  Visible = true;
  RaiseServiceWindow(this, this);
}

void Tzor_FamousSelNpc::Close() {
  // The state lets go of the window only if it still holds this one, so another window stored
  // there meanwhile is left alone. This comes before ReleaseServiceWindow, which ends the use of
  // this object; callers therefore make Close their last step.
  if (CompetitionsState::Of(CompetitionsModule::Get()).FamousSelNpc.get() == this) CompetitionsState::Of(CompetitionsModule::Get()).FamousSelNpc.release();
  ReleaseServiceWindow(this);
}

int Tzor_FamousSelNpc::EntryOfRow(int k) const {
  // Pages 1 and 2 hold nine fighters and page 3 the last two. Row 4 of page 2 is 4 + 9 = 13; row 3
  // of page 3 gives 0.
  const int rows = Page == 3 ? 2 : 9;
  return k >= 1 && k <= rows ? k + 9 * (Page - 1) : 0;
}

// The width follows the name, 16 pixels a byte. A row without a fighter gets zero width, yet
// FundsInside still accepts its single pixel column, so check EntryOfRow before using the
// rectangle.
TRect Tzor_FamousSelNpc::RowRect(int k) const {
  const auto* f = Fighter(EntryOfRow(k));
  const int32_t bytes = f ? static_cast<int32_t>(f->name.size()) : 0;
  return TRect{Left + 80, Top + 80 + 25 * k, Left + 80 + 16 * bytes, Top + 96 + 25 * k};
}

void Tzor_FamousSelNpc::HireClick() {
  const auto* f = Fighter(Chosen);
  if (!f) return;
  // A price equal to the balance passes. A refusal leaves the window open for another choice.
  if (f->price > FundsNow()) return AddNote("战利金金额不足", 0);
  if (qm_MsgSender) SendClanFighterHire(*qm_MsgSender, Chosen);
  Close();
}

void Tzor_FamousSelNpc::Paint() {
  PaintFrame(std::to_string(Page) + "/3");
  // This position is in screen pixels, not relative to Left and Top, so it does not follow if the
  // window's bounds change.
  FundsText(540, 420, 0x07E0, 0, "累计战利金:" + std::to_string(FundsNow()));
}

void Tzor_FamousSelNpc::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  FundsBigText(Left + 240, Top + 50, 0xFFE0, "名 门 之 战");
  const auto* chosen = Fighter(Chosen);
  if (chosen) {
    FundsBigText(390, 170, 0x07E0, chosen->name);
    FundsBigText(460, 340, 0xFD55, chosen->art);
    FundsText(400, 320, 0xFD55, 0, "比武特技");
  }
  for (int k = 1; k <= 9; ++k) {
    const auto* f = Fighter(EntryOfRow(k));
    if (!f) continue;
    const TRect r = RowRect(k);
    FundsText(r.Left, r.Top, FundsInside(r, handler.MouseX, handler.MouseY) ? 0xF800 : 0xFFE0, 0, f->name);
    FundsText(Left + 190, r.Top, 0xFFFF, 0, std::to_string(f->price));
  }
  // Finds the chosen fighter's row on the shown page, to draw the name again over the list's own
  // text. Fighter 13 on page 2 gives row 4, which maps back to 13; on page 1 it gives row 13 and
  // on page 3 row -5, both of which map to 0, so nothing is marked.
  const int shownRow = Chosen - 9 * (Page - 1);
  if (chosen && EntryOfRow(shownRow) == Chosen) FundsText(Left + 80, Top + 80 + 25 * shownRow, 0xF800, 0, chosen->name);
  FundsText(Left + 170, Top + 92, 0xFD55, 0, "所需战利金:");
  if (chosen) {
    DrawFigure(chosen->figure);
    FundsText(460, 370, 0xFFFF, 0, "HP:" + std::to_string(chosen->hitPoints));
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tzor_FamousSelNpc::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  // The page turns before the rows are tested, so they are matched against the new page. Chosen is
  // not touched by turning: a fighter picked on page 1 is still the one hired while page 3 is
  // shown.
  TurnPageAt(x, y, 3);
  for (int k = 1; k <= 9; ++k)
    if (EntryOfRow(k) != 0 && FundsInside(RowRect(k), x, y)) Chosen = static_cast<uint8_t>(EntryOfRow(k));
}

// ---- the prize shop ------------------------------------------------------------------

Tzor_Famous_BuyItem::Tzor_Famous_BuyItem() {
  SetBounds(220, 80, 357, 217);
  SetBorder(8);
  Picture = WidgetCanvas().FindPicture("amuse21");
  OkButton = NewPictureButton(this, "saf001", 110, 315, 56, 30);
  OkButton->OnMouseDown = [this] { BuyClick(); };
  CancelButton = NewPictureButton(this, "saf002", 265, 315, 56, 30);
  CancelButton->OnMouseDown = [this] { Close(); };
  CancelButton->Tag = 9;  // the close buttons' tag: Esc leaves the shop too
  for (Tqm_Button* b : {OkButton, CancelButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
  // Names keeps index 0 empty so that it shares the prize numbers. The cut at 30 bytes fits the
  // width of 16 * 31 that Draw gives a name.
  for (size_t k = 1; k <= 8; ++k)
    Names[k] = gamedata::ItemRecordOfId(static_cast<uint16_t>(kPrizes[k - 1].Item)).Name().substr(0, 30);
}

void Tzor_Famous_BuyItem::Show() {
  Visible = true;
  RaiseServiceWindow(this, this);
}

void Tzor_Famous_BuyItem::Close() {
  if (CompetitionsState::Of(CompetitionsModule::Get()).FamousBuyItem.get() == this) CompetitionsState::Of(CompetitionsModule::Get()).FamousBuyItem.release();
  ReleaseServiceWindow(this);
}

// Prizes 1 to 4 stand in the left column and 5 to 8 in the right: prize 6 is row 2 there, so its
// top is Top + 123. k is not checked and indexes Names directly.
TRect Tzor_Famous_BuyItem::PrizeRect(int k) const {
  const bool right = k > 4;
  const int32_t j = right ? k - 4 : k;
  const int32_t bytes = static_cast<int32_t>(Names[static_cast<size_t>(k)].size());
  const int32_t x = Left + (right ? 268 : 68);
  return TRect{x, Top + 53 + 35 * j, Left + (right ? 200 : 0) + 16 * bytes, Top + 70 + 35 * j};
}

void Tzor_Famous_BuyItem::BuyClick() {
  // Chosen is -1 until a prize is pressed; without this test it would index outside kPrizes.
  if (Chosen < 1 || Chosen > 8) return;
  const Prize& p = kPrizes[static_cast<size_t>(Chosen - 1)];
  // The check stands before the shortcut entry, so a refused purchase changes no shortcuts.
  if (p.Price > FundsNow()) return AddNote("战利金金额不足", 0);
  const gamedata::ItemDataRec& rec = gamedata::ItemRecordOfId(static_cast<uint16_t>(p.Item));
  AddShortcutEntry(rec.U16(130), 0, rec.U8(173));
  if (qm_MsgSender) SendClanPrizeBuy(*qm_MsgSender, static_cast<uint16_t>(p.Item));
  Close();
}

void Tzor_Famous_BuyItem::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t W = Width, H = Height, L = Left, T = Top;
  // Six overlapping cuts of one 357 by 217 picture build a larger frame of 417 by 382. The order
  // matters: the top pieces come last and cover the seam at T + 160.
  c.DrawPictureRect(Picture, L, T + 160, TRect{0, 55, W - 70, H - 55}, true);
  c.DrawPictureRect(Picture, L + 260, T + 160, TRect{200, 55, W, H - 55}, true);
  c.DrawPictureRect(Picture, L, T + 220, TRect{0, 55, W - 70, H}, true);
  c.DrawPictureRect(Picture, L + 260, T + 220, TRect{200, 55, W, H}, true);
  c.DrawPictureRect(Picture, L, T, TRect{0, 0, W - 70, H - 55}, true);
  c.DrawPictureRect(Picture, L + 260, T, TRect{200, 0, W, H - 55}, true);
}

void Tzor_Famous_BuyItem::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Show();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t L = Left, T = Top;
  FundsBigText(L + 140, T + 25, 0xFC00, "名 门 之 战");
  FundsText(L + 50, T + 60, 0xFD55, 0, "物品:");
  FundsText(L + 130, T + 60, 0xFD55, 0, "所需战利金:");
  c.DrawText(0, L + 270, T + 300, 0, 0x001F, 0x07E0, 200, 15, "剩余战利金:" + std::to_string(FundsNow()), true);
  const auto describe = [&](int k) {
    FundsText(L + 50, T + 220, 0x001F, 0, "物品说明:");
    const auto& rec = gamedata::ItemRecordOfId(static_cast<uint16_t>(kPrizes[static_cast<size_t>(k - 1)].Item));
    FundsText(L + 100, T + 250, 0x001F, 0, rec.Description(), 200);
  };
  for (int k = 1; k <= 8; ++k) {
    const bool right = k > 4;
    const int32_t j = right ? k - 4 : k, dx = right ? 200 : 0;
    const uint16_t item = static_cast<uint16_t>(kPrizes[static_cast<size_t>(k - 1)].Item);
    if (right) c.DrawItem(L + 220, T + 38 + 36 * j, item, true);
    else c.DrawItem(L + 20, T + 35 + 36 * j, item, true);
    const TRect r = PrizeRect(k);
    const bool lit = FundsInside(r, handler.MouseX, handler.MouseY);
    const bool chosen = k == Chosen;
    const int32_t text = chosen ? 0x07E0 : lit ? 0x001F : 0x0841, back = chosen ? 0xF800 : lit ? 0x07E0 : 0;
    c.DrawText(0, L + 68 + dx, T + 53 + 35 * j, 0, text, back, 16 * 31, 15, Names[static_cast<size_t>(k)], true);
    FundsText(L + 158 + dx, T + 53 + 35 * j, 0xFFFF, 0, std::to_string(kPrizes[static_cast<size_t>(k - 1)].Price));
    // Until something is chosen, the prize under the mouse is described; afterwards the text stays
    // with the chosen one.
    if ((lit && Chosen == -1) || chosen) describe(k);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Tzor_Famous_BuyItem::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  // The lowest numbered prize hit wins. A press elsewhere keeps the earlier choice, and nothing
  // sets it back to -1.
  for (int k = 1; k <= 8; ++k) {
    if (!FundsInside(PrizeRect(k), x, y)) continue;
    Chosen = k;
    return;
  }
}
