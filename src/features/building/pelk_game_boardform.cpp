#include "features/building/pelk_game_boardform.h"

#include "graphics/qm_menuhandler.h"

TPelk_Game_BoardForm* GameBoardForm = nullptr;

namespace {

constexpr const char* kBoardGames[30] = {
    " 1. 喝酒",       " 2. 点穴",     " 3. 闪身",     " 4. 下楼梯",   " 5. 抓麻雀",   " 6. 切纸",
    " 7. 抓毒物",     " 8. 骑神鸟",   " 9. 神谷刻字", "11. 气功打鱼", "12. 采水果",   "13. 捉蜜蜂",
    "14. 接人",       "15. 游标逃跑", "16. 医病人",   "18. 打穴",     "19. 电流急急棒", "20. 对战方块",
    "21. 戒虫蛮",     "22. 找神令",   "23. 找小泥偶", "24. 拼图",     "25. 抓麻雀2代", "26. 切纸2代",
    "27. 刺苍蝇",     "28. 比快刀",   "29. 比内力",   "30. 杀刺客",   "31. 过河",     "32. 找错误",
};

}  // namespace

void TPelk_Game_BoardForm::ShowGames() {
  for (const char* game : kBoardGames) Games.emplace_back(game);
  RowCount = static_cast<int32_t>(Games.size());
  RowsShown = TopRow + kRowsShown <= RowCount ? kRowsShown : RowCount;
  Visible = true;
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}
