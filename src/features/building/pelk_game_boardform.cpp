/*
 * Lists thirty mini games and starts the one that is pressed. ShowGames fills the list, RowAt
 * serves both highlighting and presses, and GameOfRow turns the list place into the game number,
 * which differs from the tenth row on.
 */
#include "features/building/pelk_game_boardform.h"

#include "features/building/building_state.h"
#include "features/building/home_buttons.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "ui/service_window.h"

namespace {

// The printed numbers leave out 10 and 17. GameOfRow repeats these gaps, so an entry added,
// removed or moved here needs the same change there.
constexpr const char* kBoardGames[30] = {
    " 1. 喝酒",       " 2. 点穴",     " 3. 闪身",     " 4. 下楼梯",   " 5. 抓麻雀",   " 6. 切纸",
    " 7. 抓毒物",     " 8. 骑神鸟",   " 9. 神谷刻字", "11. 气功打鱼", "12. 采水果",   "13. 捉蜜蜂",
    "14. 接人",       "15. 游标逃跑", "16. 医病人",   "18. 打穴",     "19. 电流急急棒", "20. 对战方块",
    "21. 戒虫蛮",     "22. 找神令",   "23. 找小泥偶", "24. 拼图",     "25. 抓麻雀2代", "26. 切纸2代",
    "27. 刺苍蝇",     "28. 比快刀",   "29. 比内力",   "30. 杀刺客",   "31. 过河",     "32. 找错误",
};

}  // namespace

TPelk_Game_BoardForm::TPelk_Game_BoardForm() : TPelk_HomeListForm(100, 50, 300, 400, "ash004", 318, 300) {
  CloseButton = HomeOkCancelButton(this, false, 220, 350, [this] { Close(); });
}

TPelk_Game_BoardForm::~TPelk_Game_BoardForm() {
  // Releases without deleting, since the object is already being destroyed.
  if (BuildingState::Of(BuildingModule::Get()).GameBoardForm.get() == this) BuildingState::Of(BuildingModule::Get()).GameBoardForm.release();
}

void TPelk_Game_BoardForm::ShowGames() {
  Games.clear();  // a board opened again lists its thirty games once
  for (const char* game : kBoardGames) Games.emplace_back(game);
  ShowRows();
}

void TPelk_Game_BoardForm::Close() { CloseHomeWindow(BuildingState::Of(BuildingModule::Get()).GameBoardForm, this, closed_); }

int32_t TPelk_Game_BoardForm::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < RowsShown; ++i) {
    const int32_t row = TopRow + i;
    if (row < 0 || row >= static_cast<int32_t>(Rows.size())) continue;
    // The right edge grows with the label's length in bytes: 10 bytes end the row at x 120. Rows
    // are 20 pixels apart and 16 high, so the second one reacts from y 108 to 123.
    const int32_t right = 12 * static_cast<int32_t>(Rows[static_cast<size_t>(row)].size());
    if (x >= 30 && x < right && y >= 88 + 20 * i && y < 104 + 20 * i) return row;
  }
  return -1;
}

// Converts a 1-based list place to a game number by skipping 10 and 17: 9 stays 9, 10 becomes 11,
// 15 becomes 16, 16 becomes 18 and 30 becomes 32.
int32_t TPelk_Game_BoardForm::GameOfRow(int32_t n) {
  if (n >= 10 && n <= 15) return n + 1;
  if (n >= 16 && n <= 30) return n + 2;
  return n;
}

void TPelk_Game_BoardForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t mx = (qm_MenuHandler ? qm_MenuHandler->MouseX : x) - Left;
  const int32_t my = (qm_MenuHandler ? qm_MenuHandler->MouseY : y) - Top;
  const int32_t row = RowAt(mx, my);
  if (row < 0) return;
  // Worked out before Close, since the rows belong to the window; afterwards only this local value
  // is needed.
  const int32_t game = GameOfRow(row + 1);
  Close();
  if (qm_SceneCtrl) qm_SceneCtrl->StartMiniGame(game);
}

void TPelk_Game_BoardForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawText(0, Left + 50, Top + 30, 0, 0x001F, 0, 260, 20, "请 点 选 想 要 玩 的 游 戏", true);
  // Uses the same hit test as MouseDown, so the red row is the one a press would start.
  const int32_t lit = RowAt(MenuMouseX() - Left, MenuMouseY() - Top);
  for (int32_t i = 0; i < RowsShown; ++i) {
    const int32_t row = TopRow + i;
    if (row < 0 || row >= static_cast<int32_t>(Rows.size())) continue;
    c.DrawText(0, Left + 30, Top + 88 + 20 * i, 0, row == lit ? 0xF800 : 0x001F, 0, 260, 20,
               Rows[static_cast<size_t>(row)], true);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
