/*
 * Shows a gun's magazine beside the bullets of the third bag and moves single bullets between them
 * by click or by drop. The gun is known by its 1-based number in the shared ItemsState, which must
 * be set before Gun() is used; OpenGunBulletLoaded and the constructor both do so. Each move sends
 * a load or unload request and adjusts the window's own bullet count, while the gun's Loaded and
 * Free are only read here. Clicks also move the item between the two grids and are spaced by a
 * minimum wait.
 */
#include "features/items/pelk_gunbulletloaded.h"

#include "base/qm_frameclock.h"
#include "features/items/items_state.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/services.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_role.h"

namespace {

// The third bag holds the bullets.
constexpr size_t kGunBulletBag = 2;

}  // namespace

TPelk_GunBulletLoaded::TPelk_GunBulletLoaded(int32_t gun) {
  SetBounds(160, 30, 570, 449);
  Visible = true;
  // Must come before the first call of Gun() below, which reads this number to size and fill the
  // magazine.
  ItemsState::Of(ItemsModule::Get()).CurrentGun = gun;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("lote06");
  auto* close = new Tqm_CloseButton(this);
  close->SetBounds(525, 25, 16, 16);
  close->Picture = canvas.FindPicture("cls002");
  close->OnMouseDown = [this] { Close(); };
  BagGrid = new TDrel_Grid(this);
  BagGrid->SetBounds(35, 202, 232, 168);
  BagGrid->SetPicture("market03");
  BagGrid->Setup(4, 5, 0, 0);  // no tabs
  BagGrid->NoDragOut = 1;
  // The thumb stops above the down arrow.
  BagGrid->CreateMarketScrollBar("scr002", "scr003", "scr001");
  if (qm_Role1) {
    const int32_t used = qm_Role1->UsedSlots[kGunBulletBag];
    // The second bound keeps the walk inside the bag's array whatever the used count says.
    for (int32_t i = 0; i < used && i < Tqm_Role::kContainerSlots; ++i) {
      const RoleItemRec& slot = qm_Role1->Bags[kGunBulletBag][static_cast<size_t>(i)];
      if (slot.ItemId != kBullet) continue;
      // Each slot holding a bullet adds one cell and one to BagBullets, whatever the slot's Word
      // is.
      BagGrid->PutItem(1, kBullet, slot.Word, slot.ItemByte, 0);
      ++BagBullets;
    }
  }
  // A drop on the bag grid means that a bullet leaves the magazine, so it is answered by an
  // unload.
  BagGrid->OnDropCheck = [this](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) { return BagItemIn(); };
  BagGrid->OnCellMouseUp = [this](uint16_t id, uint16_t count, uint8_t kind, uint8_t, int32_t, int32_t) {
    BagCellClick(id, count, kind);
  };
  MagazineGrid = new TDrel_Grid(this);
  MagazineGrid->SetBounds(387, 200, 44, 44);
  MagazineGrid->NoDragOut = 1;
  const RPelk_GunInfo* info = Gun();
  // The capacity is what is loaded plus what is free: 2 loaded and 4 free make 6. Without a gun it
  // is 0, and the grid is neither set up nor filled.
  MagazineSize = info ? static_cast<uint8_t>(info->Loaded + info->Free) : 0;
  // At most four cells show at once; from a capacity of 4 the scroll bar is added, while 3 shows
  // three cells and no bar.
  if (MagazineSize > 0) MagazineGrid->Setup(MagazineSize >= 4 ? 4 : MagazineSize, 1, 0, 0);
  if (MagazineSize >= 4)
    MagazineGrid->CreateScrollBar(TRect{0, 0, 27, 168}, "scr002", TRect{47, 5, 18, 20}, "scr003", TRect{47, 144, 18, 20},
                                  "scr001", TRect{43, 28, 24, 20}, 120, 4);
  // The bar exists only for a capacity of 4 or more, so it has to be tested. Picture -1 means that
  // none is drawn.
  if (MagazineGrid->ScrollBar) {
    MagazineGrid->ScrollBar->TrackPicture = MagazineGrid->ScrollBar->BackPicture = -1;
    MagazineGrid->ScrollBar->TrackWidth = 27;
    MagazineGrid->ScrollBar->TrackPictureHeight = 168;
  }
  for (int i = 0; info && i < info->Loaded; ++i) MagazineGrid->PutItem(1, kBullet, 0, 200, 0);
  MagazineGrid->OnDropCheck = [this](uint16_t, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
    return MagazineItemIn();
  };
  MagazineGrid->OnCellMouseUp = [this](uint16_t id, uint16_t count, uint8_t kind, uint8_t, int32_t, int32_t) {
    MagazineCellClick(id, count, kind);
  };
  // Starts the wait between moves, so a click within kMoveMs of opening does nothing.
  LastMove = qm_NowTime;
}

TPelk_GunBulletLoaded::~TPelk_GunBulletLoaded() {
  // When the window is destroyed by another route than its holder, the holder must let go of the
  // pointer without deleting it; otherwise it would delete the window a second time.
  if (ItemsState::Of(ItemsModule::Get()).GunBulletLoaded.get() == this) ItemsState::Of(ItemsModule::Get()).GunBulletLoaded.release();
}

// Turns the 1-based number into an index: gun 1 is GunInfos[0]. A number below 1 or above the size
// gives null, so callers test the result. It needs no window, which lets OpenGunBulletLoaded ask
// before creating one.
RPelk_GunInfo* TPelk_GunBulletLoaded::Gun() {
  if (ItemsState::Of(ItemsModule::Get()).CurrentGun < 1 ||
      ItemsState::Of(ItemsModule::Get()).CurrentGun > static_cast<int32_t>(ItemsState::Of(ItemsModule::Get()).GunInfos.size()))
    return nullptr;
  return &ItemsState::Of(ItemsModule::Get()).GunInfos[static_cast<size_t>(ItemsState::Of(ItemsModule::Get()).CurrentGun - 1)];
}

// The gun is named to the server by its three keys. Without a gun or a sender nothing is sent.
void TPelk_GunBulletLoaded::Load() {
  const RPelk_GunInfo* g = Gun();
  if (g && qm_MsgSender) SendGunLoad(*qm_MsgSender, g->Key1, g->Key2, g->Key3);
}

void TPelk_GunBulletLoaded::Unload() {
  const RPelk_GunInfo* g = Gun();
  if (g && qm_MsgSender) SendGunUnload(*qm_MsgSender, g->Key1, g->Key2, g->Key3);
}

// Drop check of the magazine: false turns the bullet away with a note when there is no gun or no
// free place, and no request is sent.
bool TPelk_GunBulletLoaded::MagazineItemIn() {
  const RPelk_GunInfo* g = Gun();
  if (!g || g->Free == 0) {
    AddNote("你的枪枝已无法再装填子弹了", 0);
    return false;
  }
  Load();
  --BagBullets;
  return true;
}

bool TPelk_GunBulletLoaded::MagazineItemOut() {
  Unload();
  ++BagBullets;
  return true;
}

bool TPelk_GunBulletLoaded::BagItemIn() {
  Unload();
  ++BagBullets;
  return true;
}

bool TPelk_GunBulletLoaded::BagItemOut() {
  Load();
  --BagBullets;
  return true;
}

// Unlike the drop handlers, a click changes both grids itself. The wait and the room are tested
// first, so a refused click sends nothing and leaves grids and count as they were.
void TPelk_GunBulletLoaded::BagCellClick(uint16_t itemId, uint16_t count, uint8_t kind) {
  if (MsSince(LastMove) < kMoveMs) return;
  const RPelk_GunInfo* g = Gun();
  if (!g || g->Free == 0) return AddNote("你的枪枝已无法再装填子弹了", 0);
  Load();
  --BagBullets;
  BagGrid->RemoveItem(itemId, count, kind, 1, -1);
  MagazineGrid->AddItemToTab(1, itemId, count, kind, 0);
  // Restarts the wait; only a completed move does this, not a refused one.
  LastMove = qm_NowTime;
}

// The reverse of BagCellClick, under the same wait: the bullet leaves the magazine grid and is
// added to the bag grid.
void TPelk_GunBulletLoaded::MagazineCellClick(uint16_t itemId, uint16_t count, uint8_t kind) {
  if (MsSince(LastMove) < kMoveMs) return;
  Unload();
  ++BagBullets;
  MagazineGrid->RemoveItem(itemId, count, kind, 1, -1);
  BagGrid->AddItemToTab(1, itemId, count, kind, 0);
  LastMove = qm_NowTime;
}

void TPelk_GunBulletLoaded::Open() { RaiseServiceWindow(this, this); }

void TPelk_GunBulletLoaded::Close() {
  // A window held by ItemsState is closed through its holder; one that is not held there is
  // released by its own pointer.
  if (ItemsState::Of(ItemsModule::Get()).GunBulletLoaded.get() == this)
    CloseServiceWindow(ItemsState::Of(ItemsModule::Get()).GunBulletLoaded);
  else ReleaseServiceWindow(this);
}

void TPelk_GunBulletLoaded::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  // The grids are painted over the background and before the frame pictures, so the frame lies on
  // top of them.
  PaintGrids(*this);
  const auto picture = [&](const char* name, int32_t x, int32_t y) {
    const int32_t p = canvas.FindPicture(name);
    if (p != -1) canvas.DrawPicture(p, Left + x, Top + y, true);
  };
  picture("bullet05", 59, 31);
  picture("bullet01", 11, 11);
  picture("bullet02", 530, 11);
  picture("bullet03", 11, 408);
  picture("bullet04", 530, 408);
  // The row is the number of visible cells minus 1. Capacity 3 uses the third row, with tops 200,
  // 241 and 283; capacity 6 shows four cells and uses the last row, and also gets the scroll
  // frame.
  static constexpr int32_t kCellTops[4][4] = {{200}, {200, 241}, {200, 241, 283}, {200, 242, 283, 325}};
  if (MagazineSize > 0) {
    const int rows = MagazineSize >= 4 ? 4 : MagazineSize;
    for (int i = 0; i < rows; ++i) picture("itmcell", 385, kCellTops[rows - 1][i]);
    if (MagazineSize >= 4) picture("itmscrl", 429, 200);
  }
}

void TPelk_GunBulletLoaded::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  const RPelk_GunInfo* g = Gun();
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const auto text = [&](int32_t x, int32_t y, const std::string& s) {
    canvas.DrawText(0, Left + x, Top + y, 0, 0x001F, 0, 210, 20, s, true);
  };
  // The gun's lines are left out when it cannot be found; the count of bullets in the bag is drawn
  // either way.
  if (g) {
    text(44, 25, "枪枝名称: " + g->Name);
    text(271, 258, "攻击范围: " + g->Range);
    text(271, 288, "目前弹量: " + std::to_string(g->Loaded));
    text(271, 318, "剩余空间: " + std::to_string(g->Free));
  }
  text(44, 178, "剩余弹量: " + std::to_string(BagBullets));
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

void OpenGunBulletLoaded(int32_t gun) {
  // Set first because Gun() reads it; the number stays changed even if the window is then refused.
  ItemsState::Of(ItemsModule::Get()).CurrentGun = gun;
  const RPelk_GunInfo* g = TPelk_GunBulletLoaded::Gun();
  // The bullets that can go in are those of the third bag, as the window
  // shows them.
  bool bullets = false;
  // UsedOf and Slot number the bags from 1, hence the + 1: bag 3 here is Bags[2] in the
  // constructor.
  for (int i = 0; qm_Role1 && i < qm_Role1->UsedOf(kGunBulletBag + 1); ++i)
    bullets = bullets || qm_Role1->Slot(kGunBulletBag + 1, i).ItemId == TPelk_GunBulletLoaded::kBullet;
  // Opening needs something to move in either direction. A gun with 2 bullets loaded opens the
  // window even with none in the bag, and bullets in the bag are enough for an empty gun.
  if (!bullets && (!g || g->Loaded == 0)) return AddNote("你身上没有子弹可装填, 这把枪也没有子弹可取出", 0);
  if (!ItemsState::Of(ItemsModule::Get()).GunBulletLoaded) {
    ItemsState::Of(ItemsModule::Get()).GunBulletLoaded.reset(new TPelk_GunBulletLoaded(gun));
    // The form is registered only when it is created; a window that already exists is just raised
    // again below.
    if (qm_MenuHandler) qm_MenuHandler->AddForm(ItemsState::Of(ItemsModule::Get()).GunBulletLoaded.get());
  }
  ItemsState::Of(ItemsModule::Get()).GunBulletLoaded->Open();
}
