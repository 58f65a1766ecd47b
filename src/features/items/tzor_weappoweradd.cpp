/*
 * Lets the player move an ancient weapon and a crystal from a bag grid into two cells and asks the
 * server to upgrade the one with the other. Open refills the bag; the grids then call the three
 * drop checks, whose result accepts or refuses the item. The checks also keep the Weapon and
 * Crystal fields that ConfirmClick reads, so these must stay in step with what the cells show. An
 * id of 0 in them means an empty cell.
 */
#include "features/items/tzor_weappoweradd.h"

#include <algorithm>

#include "features/items/items_state.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/services.h"
#include "ui/qm_noteform.h"
#include "ui/service_window.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

// Each run is five consecutive ids, one for each entry of kAncientMaps in the same order. The maps
// are not in rising order, and sorting them would break the pairing.
constexpr uint16_t kAncientRuns[6] = {11180, 12181, 13105, 14095, 15119, 18120};
constexpr uint16_t kAncientMaps[5] = {9607, 9608, 9606, 9610, 9609};

}  // namespace

Tzor_WeapPowerAdd::Tzor_WeapPowerAdd() {
  SetBounds(277, 24, 483, 363);
  Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("psn001");
  auto* confirm = new Tqm_Button(this);
  confirm->SetBounds(100, 385, 70, 30);
  confirm->Picture = canvas.FindPicture("famark24");
  confirm->OnMouseDown = [this] { ConfirmClick(); };
  auto* close = new Tqm_Button(this);
  close->SetBounds(200, 385, 70, 30);
  close->Picture = canvas.FindPicture("advskl01");
  close->OnMouseDown = [this] { Close(); };
  close->Tag = 9;  // the close buttons' tag: Esc leaves too
  BagGrid = new TDrel_Grid(this);
  BagGrid->SetBounds(64, 131, 272, 50);
  BagGrid->SetPicture("market03");
  BagGrid->Setup(0, 0, 0, 0);
  BagGrid->OnDropCheck = [this](uint16_t id, uint16_t, uint8_t, uint8_t, int32_t, const std::string&) {
    return BagItemIn(id);
  };
  WeaponCell = new TDrel_Grid(this);
  WeaponCell->SetBounds(110, 322, 38, 38);
  WeaponCell->Setup(1, 1, 0, 0);  // one cell, no tabs
  WeaponCell->OnDropCheck = [this](uint16_t id, uint16_t serial, uint8_t kind, uint8_t, int32_t, const std::string&) {
    return WeaponItemIn(id, serial, kind, BagGrid->Value + 1);  // the grid counts its tabs from 0
  };
  CrystalCell = new TDrel_Grid(this);
  CrystalCell->SetBounds(204, 322, 38, 38);
  CrystalCell->Setup(1, 1, 0, 0);
  CrystalCell->OnDropCheck = [this](uint16_t id, uint16_t word, uint8_t kind, uint8_t, int32_t, const std::string&) {
    return CrystalItemIn(id, word, kind);
  };
}

Tzor_WeapPowerAdd::~Tzor_WeapPowerAdd() {
  // When something other than the module's slot deletes the window, the slot must let go of it, or
  // it would delete the window a second time. release() does that without deleting; reset() would
  // enter this destructor again.
  if (ItemsState::Of(ItemsModule::Get()).WeapPowerAdd.get() == this) ItemsState::Of(ItemsModule::Get()).WeapPowerAdd.release();
}

// The place within a run picks the map: 12183 is 12181 + 2, so it belongs to kAncientMaps[2],
// which is 9606. The callers also use the 0 as the test for "not an ancient weapon".
uint16_t Tzor_WeapPowerAdd::MapOfWeapon(uint16_t itemId) {
  for (uint16_t first : kAncientRuns)
    if (itemId >= first && itemId < first + 5) return kAncientMaps[itemId - first];
  return 0;
}

void Tzor_WeapPowerAdd::FillBag() {
  // The four tabs rebuilt empty: as many cells as the first bag holds
  // items, one in each of the middle tabs, as many as the fourth bag uses.
  GridContainers bag;
  if (qm_Role1) {
    // The counts are signed; max keeps a negative one from becoming a huge size in the cast.
    bag[0].resize(static_cast<size_t>(std::max(qm_Role1->ItemCounts[0], 0)));
    bag[3].resize(static_cast<size_t>(std::max(qm_Role1->UsedSlots[3], 0)));
  }
  bag[1].resize(1);
  bag[2].resize(1);
  // Loaded before the role is tested, so the grid is rebuilt even without a role.
  BagGrid->LoadFromRole(bag);
  if (!qm_Role1) return;
  const Tqm_Man* own = OwnMan();
  // Without an own character the map is 0. The test below therefore asks for a weapon map other
  // than 0 first, or plain items, whose map is 0 too, would match.
  const uint16_t map = own ? own->MapNo : 0;
  for (size_t c : {size_t{0}, size_t{3}}) {
    const int32_t used = qm_Role1->UsedSlots[c];
    // The cap keeps the index within the container whatever the used count says. c counts from 0
    // and the grid's tabs from 1, so container 3 fills tab 4.
    for (int32_t i = 0; i < used && i < Tqm_Role::kContainerSlots; ++i) {
      const RoleItemRec& slot = qm_Role1->Bags[c][static_cast<size_t>(i)];
      const bool fits = c == 0 ? MapOfWeapon(slot.ItemId) != 0 && MapOfWeapon(slot.ItemId) == map : IsCrystal(slot.ItemId);
      if (fits) BagGrid->PutItem(static_cast<int32_t>(c) + 1, slot.ItemId, slot.Word, slot.ItemByte, slot.State);
    }
  }
}

void Tzor_WeapPowerAdd::Open() {
  FillBag();
  RaiseServiceWindow(this, this);
}

// An item from another tab, or one that is no ancient weapon, is refused with a note; an ancient
// weapon without a record of the same serial and id is refused silently. The fields are set only
// on success, so a refused drop leaves the earlier choice in place.
bool Tzor_WeapPowerAdd::WeaponItemIn(uint16_t itemId, uint16_t serial, uint8_t kind, int32_t bagTab) {
  if (bagTab != 1 || MapOfWeapon(itemId) == 0) {
    AddNote("请挑选上古武器", 0);
    return false;
  }
  for (const WeaponRecord& r : ItemsState::Of(ItemsModule::Get()).AncientWeaponRecords) {
    if (r.Word != serial || r.ItemId != itemId) continue;
    WeaponId = itemId;
    WeaponSerial = serial;
    WeaponKind = kind;
    return true;
  }
  return false;
}

bool Tzor_WeapPowerAdd::CrystalItemIn(uint16_t itemId, uint16_t word, uint8_t kind) {
  if (!IsCrystal(itemId)) {
    AddNote("请放入属性水晶", 0);
    return false;
  }
  CrystalId = itemId;
  CrystalWord = word;
  CrystalKind = kind;
  return true;
}

// Takes an item dropped back on the bag; its id tells which cell to empty. The cell is cleared by
// the stored fields, so RemoveItem must run before they become 0. Other items are accepted without
// touching either cell.
bool Tzor_WeapPowerAdd::BagItemIn(uint16_t itemId) {
  if (MapOfWeapon(itemId) != 0) {
    if (WeaponId != 0) WeaponCell->RemoveItem(WeaponId, WeaponSerial, WeaponKind, 1, -1);
    WeaponId = WeaponSerial = 0;
    WeaponKind = 0;
  } else if (IsCrystal(itemId)) {
    if (CrystalId != 0) CrystalCell->RemoveItem(CrystalId, CrystalWord, CrystalKind, 1, -1);
    CrystalId = CrystalWord = 0;
    CrystalKind = 0;
  }
  return true;
}

void Tzor_WeapPowerAdd::ConfirmClick() {
  // The request names the weapon by its serial but the crystal by its id; CrystalWord and
  // CrystalKind serve to take the crystal out of its cell.
  if (WeaponId != 0 && CrystalId != 0 && qm_MsgSender) SendWeaponPowerAdd(*qm_MsgSender, WeaponSerial, CrystalId);
  Close();
}

void Tzor_WeapPowerAdd::Close() {
  if (ItemsState::Of(ItemsModule::Get()).WeapPowerAdd.get() == this)
    CloseServiceWindow(ItemsState::Of(ItemsModule::Get()).WeapPowerAdd);
  else ReleaseServiceWindow(this);
}

void Tzor_WeapPowerAdd::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  PaintGrids(*this);
  canvas.DrawText(2, Left + 132, Top + 58, 0, 0xFE04, 0, 180, 18, "属性升级", true);
  canvas.DrawText(0, Left + 115, Top + 302, 0, 0x001F, 0, 180, 18, "上古武器", true);
  canvas.DrawText(0, Left + 200, Top + 302, 0, 0x07E0, 0, 180, 18, "属性水晶", true);
}

void Tzor_WeapPowerAdd::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}

// A window that already exists goes through Open too, so its bag is filled anew for the present
// map and items.
void OpenWeapPowerAdd() { EnsureManagedForm(ItemsState::Of(ItemsModule::Get()).WeapPowerAdd).Open(); }
