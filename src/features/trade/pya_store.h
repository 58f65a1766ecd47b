// The item mall: a full-screen window that lists the goods the server sells
// for game points (categories, series of four a page, goods of ten a page),
// the bulletin read from dat\PyaBulletin.dat, a cart of up to 50 units and
// the one purchase request. One window (PyaStore), made on first need and
// hidden, never freed, when closed.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_Button;
class TPya_AddButton;
class TPya_TabButton;
class TPya_ItemImage;
class TPya_StrBtn;
class TPya_ShowBar;
class TPya_Scroll;

// A news entry of the bulletin: its title (up to 60 bytes) and its lines (up
// to 38 bytes each).
struct TPya_Bulletin {
  std::string Title;
  std::vector<std::string> Lines;
};

class TPya_store : public Tqm_Form {
 public:
  TPya_store();
  ~TPya_store() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Sends "1w", shows the window modal and active with the bulletin tab and
  // an empty cart.
  void Show();
  // Hides the window and ends its modal state.
  void Close();
  // The page data from the goods list and the bulletin file.
  void PrepareData();
  // Reads the bulletin from path (nothing when the file does not exist).
  static void LoadBulletin(const std::string& path);
  static std::string BulletinPath();

  void RefreshInfo();
  void TabClick(int32_t t);
  // The goods page's pictures and buy buttons, or the bulletin's bars.
  void ShowGoodsPage(bool goods);
  void RefreshSeriesTabs();
  void SeriesClick(int32_t v);
  void TabPageStep(int32_t step);
  void GoodsPageStep(int32_t step);
  void RefreshGoods();
  void AskQuantity(int32_t slot);
  void AddToCart(int32_t quantity);
  void RefreshCart();
  void RemoveFromCart(int32_t value);
  void ClearCart();
  void Buy();
  void CouponAnswer(bool yes, const std::vector<std::pair<uint16_t, uint16_t>>& order);
  void BulletinClick(int32_t bar);

  // The order of the cart: (item id, count) for each distinct item in the
  // order of its first entry.
  std::vector<std::pair<uint16_t, uint16_t>> CartOrder() const;

  struct PageItem {
    uint8_t LastPage = 0;
  };
  struct Page {
    uint8_t LastTabPage = 0;
    uint8_t SeriesCount = 0;
    std::vector<PageItem> Pages;  // by series number (item 0 unused)
  };
  struct CartEntry {
    uint16_t ItemId = 0;
    uint16_t InfoWord = 0;
    uint8_t InfoFlag = 0;
    uint16_t Price = 0;
  };

  int32_t PicBulletinFrame = -1, PicDecor = -1, PicMan = -1;
  int16_t Category = 0;
  int16_t TabPage = 0;
  int16_t Series = 1;
  int16_t GoodsPage = 0;
  std::array<TPya_ItemImage*, 3> FeaturedImages{};
  std::array<TPya_ItemImage*, 20> CartImages{};
  std::array<TPya_ItemImage*, 10> GoodsImages{};
  std::array<CartEntry, 50> Cart{};
  int32_t CartCount = 0;
  std::vector<Page> PageInfo;
  std::array<std::string, 10> PriceLabels{};
  std::array<std::string, 11> InfoLines{};
  int32_t CartTotal = 0;
  int32_t CartWeight = 0;
  std::vector<std::pair<uint16_t, uint16_t>> PendingOrder;
  int32_t SelectedGoods = -1;
  Tqm_Button* CloseButton = nullptr;
  Tqm_Button* BuyButton = nullptr;
  Tqm_Button* ClearButton = nullptr;
  std::array<TPya_AddButton*, 2> GoodsPageButtons{};
  std::array<TPya_AddButton*, 2> TabPageButtons{};
  std::array<TPya_TabButton*, 5> Tabs{};
  std::array<TPya_StrBtn*, 4> SeriesButtons{};
  std::array<TPya_AddButton*, 10> BuyButtons{};
  std::array<TPya_ShowBar*, 7> BulletinBars{};
  TPya_Scroll* CartScroll = nullptr;
  bool Ready = false;

 private:
  // The series of the current bracket (null on the bulletin tab or beyond).
  int32_t SeriesGoodsCount() const;
  uint8_t SeriesLastPage() const;
};

// Makes the window when there is none (adding it to the window manager).
TPya_store& EnsurePyaStore();
