/*
 * Shows lists of item cells through a fixed set of images and moves items between two such grids.
 * The lists belong to the grid; an image holds just a column and a row, and finds its cell from
 * the shown tab (Value) and that tab's first row (TabTopRow), which Paint copies from the scroll
 * bar. Bounds come first, then one of the setup methods, then loading or adding items. Painting an
 * image also decides whether it can be dragged or clicked, so the mouse handlers and DropItem rely
 * on the state left by the last paint. A finished drag calls DropItem on the grid the item came
 * from, which asks the receiving grid's events before it changes either list.
 */
#include "graphics/widgets/drel_grid.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "base/qm_sharedutil.h"
#include "gamedata/item_groups.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

TGridHooks GridHooks;

// ---- tab button ------------------------------------------------------------

void Tqm_TabButton::SetDown(bool down) {
  Down = down ? 1 : 0;
  Pressed = down ? 1 : 0;
}

void Tqm_TabButton::Paint() {
  DrawFrame(true, true);
  DrawCaption();
}

void Tqm_TabButton::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  // SelectTab reads the chosen tab from Parent->Value, so the value is stored before the base
  // class handles the press.
  if (Parent) Parent->Value = Value;
  Tqm_Button::MouseDown(shift, x, y);
}

// ---- cell image ------------------------------------------------------------

TDrel_GridImage::TDrel_GridImage(TDrel_Grid* grid, int32_t column, int32_t row)
    : Tqm_Image(grid), Column(column), Row(row) {
  Visible = true;
  Enabled = true;
}

// The cast relies on the constructor, which passes a grid as parent; an image must not be given a
// parent of another type.
TDrel_Grid& TDrel_GridImage::Grid() const { return *static_cast<TDrel_Grid*>(Parent); }

void TDrel_GridImage::Paint() {
  TDrel_Grid& grid = Grid();
  const TPoint o = ParentOrigin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  // Locked until a drawable item is found below. Setting it before the early return matters: a
  // cell scrolled past the end of its tab would otherwise stay draggable from the item it showed
  // before. DropItem also reads the lock to tell a free target from an occupied one.
  DragLocked = 1;
  const int32_t index = grid.CellIndexOf(*this);
  const GridCell* cell = grid.ShownCell(index);
  if (!cell) return;
  Picture = 0;
  // Value counts tabs from 0 while IsCellDrawable counts from 1, hence the + 1.
  if (cell->ItemId != 0 && cell->State == 1 && grid.IsCellDrawable(grid.Value + 1, index)) {
    // A dragged icon is centred on the mouse: 18 is half of the 36 pixel cell.
    if (Dragging && qm_MenuHandler)
      WidgetCanvas().DrawItem(qm_MenuHandler->MouseX - 18, qm_MenuHandler->MouseY - 18, cell->ItemId, true);
    else
      WidgetCanvas().DrawItem(x, y, cell->ItemId, true);
    DragLocked = 0;
    Picture = cell->ItemId;
  }
  // Clearing Hovering makes this a single request; MouseEnter has to arm the timer again. A locked
  // cell never gets here, so an empty cell asks for no information.
  if (!DragLocked && Hovering && qm_NowTime - HoverStart > 400) {
    Hovering = 0;
    if (GridHooks.ShowItemInfo) GridHooks.ShowItemInfo(cell->ItemId, cell->Count, cell->Kind, x, y);
  }
}

void TDrel_GridImage::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // While the icon follows the mouse, its own cell takes no part in hover testing.
  if (!Dragging) HoverIfInside(handler, ScreenRect());
}

void TDrel_GridImage::MouseEnter() {
  // The guard keeps a repeated call from restarting the 400 ms wait.
  if (!Hovering) {
    HoverStart = qm_NowTime;
    Hovering = 1;
  }
}

void TDrel_GridImage::MouseLeave() {
  Hovering = 0;
  if (qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void TDrel_GridImage::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Image::MouseDown(shift, x, y);
  Hovering = 0;
}

void TDrel_GridImage::MouseUp(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Image::MouseUp(shift, x, y);
  // The lock dates from the last Paint, so a release over an empty or undrawable cell is not
  // reported to the window.
  if (DragLocked) return;
  TDrel_Grid& grid = Grid();
  const int32_t index = grid.CellIndexOf(*this);
  const GridCell* cell = grid.ShownCell(index);
  if (cell && grid.OnCellMouseUp) grid.OnCellMouseUp(cell->ItemId, cell->Count, cell->Kind, cell->Used, index, 0);
}

void TDrel_GridImage::RightMouseDown(TShiftState, int32_t, int32_t) {
  Hovering = 0;
  if (DragLocked) return;
  TDrel_Grid& grid = Grid();
  const int32_t index = grid.CellIndexOf(*this);
  const GridCell* cell = grid.ShownCell(index);
  if (cell && grid.OnCellRightDown) grid.OnCellRightDown(cell->ItemId, cell->Count, cell->Kind, cell->Used, index, 0);
}

// ---- grid: layout ----------------------------------------------------------

TDrel_Grid::TDrel_Grid(Tqm_GrBasic* parent) : Tqm_GrBasic(parent) {
  Visible = true;
  Enabled = true;
  // -1 means no frame picture; Paint tests for it.
  Picture = -1;
}

void TDrel_Grid::SetPicture(std::string_view name) { Picture = WidgetCanvas().FindPicture(name); }

// Cells are 36 pixels wide at a pitch of 40, so column 2, row 1 lands at Left + 84, Top + 44. Left
// and Top are read here, so the grid needs its bounds before setup. Images run down a column
// first, so a position in Images is not a cell index; CellIndexOf gives that.
void TDrel_Grid::BuildImages(int32_t columns, int32_t rows) {
  for (int32_t c = 0; c < columns; ++c) {
    for (int32_t r = 0; r < rows; ++r) {
      auto* image = new TDrel_GridImage(this, c, r);
      image->SetBounds(Left + 4 + 40 * c, Top + 4 + 40 * r, 36, 36);
      // The handler captures the grid that owns the image, so DropItem runs on the source of the
      // drag.
      image->OnEndDrag = [this](Tqm_GrBasic* sender, TObject* target) { DropItem(sender, target); };
      Images.push_back(image);
    }
  }
}

// Builds the four tabs, 5 x 4 images and the scroll bar, and leaves four empty cell lists for a
// loader to fill. Tabs and bar are children of Parent, not of the grid, so their places include
// the grid's own Left and Top. Buttons and images are appended without clearing the old ones, so a
// grid is laid out once.
void TDrel_Grid::BagLayout() {
  TabTopRow.assign(4, 0);
  static const char* const kSimplified[4] = {"tab001s", "tab002s", "tab003s", "tab004s"};
  static const char* const kTraditional[4] = {"tab001", "tab002", "tab003", "tab004"};
  const bool simplified = IsSimplifiedMode(false);
  for (int32_t i = 0; i < 4; ++i) {
    auto* tab = new Tqm_TabButton(Parent);
    // Tabs are 56 wide at a step of 50, so neighbours overlap by 6 pixels; Draw draws the selected
    // tab's button itself.
    tab->SetBounds(Left + 50 * i, Top - 20, 56, 20);
    tab->OnMouseDown = [this] { SelectTab(); };
    tab->Value = i;
    tab->Visible = true;
    tab->Picture = WidgetCanvas().FindPicture(simplified ? kSimplified[i] : kTraditional[i]);
    TabButtons.push_back(tab);
  }
  Value = 0;
  TabButtons[0]->SetDown(true);
  BuildImages(5, 4);
  ScrollBar = new TDrel_ScrollBar(Parent);
  ScrollBar->SetBounds(Left + 205, Top, 27, 168);
  ScrollBar->SetUpPicture("scr001");
  ScrollBar->SetUpButtonBounds(Left + 209, Top + 5, 18, 20);
  ScrollBar->SetDownPicture("scr002");
  ScrollBar->SetDownButtonBounds(Left + 209, Top + 144, 18, 20);
  ScrollBar->SetThumbBounds(Left + 206, Top + 28, 24, 20);
  ScrollBar->SetThumbPicture("scr003");
  ScrollBar->SetTrackPicture("");  // the bag draws no track strip
  if (ScrollBar->Thumb) ScrollBar->Thumb->SetMaxPos(Top + 120);
  ScrollBar->SetBackPicture("vscrBG1");
  ScrollBar->TrackWidth = 26;
  ScrollBar->BackPictureHeight = 112;
  ScrollBar->Page = 4;
  Rows = 4;
  Columns = 5;
  TabCount = 4;
  CellCounts.assign(4, 0);
  Cells.assign(4, {});
}

void TDrel_Grid::Setup(int32_t rows, int32_t columns, int32_t tabs, uint8_t owner) {
  Owner = owner;
  if (rows == 0 && columns == 0 && tabs == 0) {
    // DropItem refuses a cell whose Owner equals the receiving grid's. A bag set up with owner 0
    // therefore becomes 1, which keeps it distinct from a plain grid with owner 0.
    if (Owner == 0) Owner = 1;
    BagLayout();
    KindTabs = 1;
    UpdateScrollCount(0, true);
    return;
  }
  // With no rows, no columns or a negative tab count nothing is built, though Owner has already
  // been stored.
  if (rows == 0 || columns == 0 || tabs < 0) return;
  // A grid without tabs still needs one entry, because Value 0 is its single list.
  TabTopRow.assign(static_cast<size_t>(std::max(tabs, 1)), 0);
  if (tabs > 0) {
    for (int32_t i = 0; i < tabs; ++i) {
      auto* tab = new Tqm_TabButton(Parent);
      tab->SetBounds(Left + 50 * i, Top - 20, 56, 20);
      tab->OnMouseDown = [this] { SelectTab(); };
      tab->Value = i;
      tab->Visible = true;
      TabButtons.push_back(tab);
    }
    TabButtons[0]->SetDown(true);
    CellCounts.assign(static_cast<size_t>(tabs), 0);
    Cells.assign(static_cast<size_t>(tabs), {});
  } else {
    // The single list starts with one row of blank cells, so FillFirstFree finds places before
    // AppendCell has to lengthen the list.
    CellCounts.assign(1, static_cast<uint16_t>(columns));
    Cells.assign(1, std::vector<GridCell>(static_cast<size_t>(columns)));
  }
  Value = 0;
  BuildImages(columns, rows);
  // The sizes are kept in bytes, so they must stay below 256; CellIndexOf multiplies by Columns.
  Rows = static_cast<uint8_t>(rows);
  Columns = static_cast<uint8_t>(columns);
  TabCount = static_cast<uint8_t>(tabs);
}

// The same layout and Owner as the default bag, so DropItem refuses to move loaded cells between
// the two. The scroll count is left to LoadFromChild.
void TDrel_Grid::SetupChildBags() {
  Owner = 1;
  BagLayout();
  KindTabs = 1;
}

void TDrel_Grid::CreateMarketScrollBar(std::string_view upPicture, std::string_view downPicture,
                                       std::string_view thumbPicture) {
  CreateScrollBar(TRect{0, 0, 27, 168}, upPicture, TRect{211, 5, 18, 20}, downPicture, TRect{211, 144, 18, 20},
                  thumbPicture, TRect{206, 28, 24, 20}, 120, 4);
  // CreateScrollBar leaves an existing bar in place, so ScrollBar is set here in both cases. -1
  // stands for no picture.
  ScrollBar->TrackPicture = ScrollBar->BackPicture = -1;
  ScrollBar->TrackWidth = 27;
  ScrollBar->BackPictureHeight = 168;
}

// The rectangles hold a left and top relative to the grid, while Right and Bottom carry a width
// and a height. thumbTravel is likewise measured from the grid's top, not from the thumb's
// starting place. If the grid already has a bar, the call changes nothing.
void TDrel_Grid::CreateScrollBar(const TRect& bar, std::string_view upPicture, const TRect& up,
                                 std::string_view downPicture, const TRect& down, std::string_view thumbPicture,
                                 const TRect& thumb, int32_t thumbTravel, int32_t page) {
  if (ScrollBar) return;
  ScrollBar = new TDrel_ScrollBar(Parent);
  ScrollBar->SetBounds(Left + bar.Left, Top + bar.Top, bar.Right, bar.Bottom);
  ScrollBar->SetUpPicture(upPicture);
  ScrollBar->SetUpButtonBounds(Left + up.Left, Top + up.Top, up.Right, up.Bottom);
  ScrollBar->SetDownPicture(downPicture);
  ScrollBar->SetDownButtonBounds(Left + down.Left, Top + down.Top, down.Right, down.Bottom);
  ScrollBar->SetThumbBounds(Left + thumb.Left, Top + thumb.Top, thumb.Right, thumb.Bottom);
  ScrollBar->SetThumbPicture(thumbPicture);
  if (ScrollBar->Thumb) ScrollBar->Thumb->SetMaxPos(Top + thumbTravel);
  ScrollBar->Page = page;
}

// ---- grid: filling ---------------------------------------------------------

namespace {

GridCell CellOf(const GridSourceEntry& e, uint8_t owner) {
  GridCell c;
  c.ItemId = e.ItemId;
  c.Count = e.Count;
  c.Kind = e.Kind;
  c.Flag = e.Flag;
  // State 1 is what Paint needs to show the icon. Flags 0 and 128 give 1; a flag of 5, say, gives
  // 3, and the cell keeps its place but shows no item.
  c.State = (e.Flag == 0 || e.Flag == 128) ? 1 : 3;
  c.Used = 1;
  c.Owner = owner;
  return c;
}

// Tells whether a tab, counted from 1, takes an item in the given mode. The conditional binds
// weaker than &&, so the part after the colon is the rule for tabs 3 and 4. In mode 2, for
// example, id 37298 is taken in tab 3 and refused in tab 4. An unknown mode accepts nothing.
bool FilterAccepts(int32_t mode, int32_t tab, uint16_t id) {
  int value = 0;
  const int group = gamedata::ItemIdGroupA(id);
  switch (mode) {
    case 1:
      return tab <= 2 ? group == 1 : tab == 4 && id >= 61901 && id <= 61921;
    case 2:
      return tab <= 2 ? group == 2 : tab == 3 && (id == 37297 || id == 37298 || id == 37305);
    case 3:
      return tab <= 2 ? gamedata::ItemZeroQuery(id, value) != 0 : tab == 4 && group == 4;
    case 4:
      return tab == 4 && (group == 4 || group == 5);
    default:
      return false;
  }
}

}  // namespace

// Copies the containers entry by entry, blank ones included, so a cell index equals the index in
// the container. A grid with fewer than four lists is left unchanged.
void TDrel_Grid::LoadFromRole(const GridContainers& containers) {
  if (Cells.size() < 4) return;
  for (int32_t t = 0; t < 4; ++t) {
    Cells[t].clear();
    for (const GridSourceEntry& e : containers[t]) Cells[t].push_back(CellOf(e, Owner));
    // The count is a 16 bit value and is capped rather than allowed to wrap; CellAt uses the
    // smaller of count and list size.
    CellCounts[t] = static_cast<uint16_t>(std::min<size_t>(Cells[t].size(), 65535));
  }
  UpdateScrollCount(Value, true);
}

void TDrel_Grid::LoadFromChild(const GridContainers& containers) {
  if (Cells.size() < 4) return;
  for (int32_t t = 0; t < 4; ++t) {
    const auto& entries = containers[t];
    const size_t filled = static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const GridSourceEntry& e) { return e.ItemId != 0; }));
    // The list gets as many cells as there are items, and those with flag 0 or 128 are packed at
    // its front. With items in the first three entries and flag 5 on the second, cells 0 and 1 are
    // filled and cell 2 stays blank.
    Cells[t].assign(filled, GridCell{});
    size_t next = 0;
    for (size_t i = 0; i < filled && i < entries.size(); ++i) {
      if (entries[i].Flag == 0 || entries[i].Flag == 128) Cells[t][next++] = CellOf(entries[i], Owner);
    }
    CellCounts[t] = static_cast<uint16_t>(std::min<size_t>(filled, 65535));
  }
  UpdateScrollCount(Value, true);
}

// Lays out the bag and fills it in one call. Refused entries leave no gap, so here a cell index
// does not match the index in the container.
void TDrel_Grid::SetupFiltered(int32_t mode, const GridContainers& containers) {
  Owner = 1;
  BagLayout();
  KindTabs = 1;
  for (int32_t t = 0; t < 4; ++t) {
    Cells[t].clear();
    for (const GridSourceEntry& e : containers[t])
      if (FilterAccepts(mode, t + 1, e.ItemId)) Cells[t].push_back(CellOf(e, Owner));
    CellCounts[t] = static_cast<uint16_t>(std::min<size_t>(Cells[t].size(), 65535));
  }
  UpdateScrollCount(Value, true);
}

// The first matching test wins, so the order of the tests decides for a kind that more than one of
// them accepts.
int32_t TDrel_Grid::TabOfItem(uint16_t id) {
  const uint8_t kind = gamedata::ItemRecordOfId(id).Kind();
  if (IsItemKind0To9(kind)) return 1;
  if (IsItemKind10To17(kind)) return 2;
  if (IsItemKind18To39(kind)) return 3;
  if (IsItemKind34Or45(kind)) return 4;
  return 0;
}

// The bar serves the shown tab, so with onlyShown a change in a hidden tab leaves it alone;
// SelectTab sets the count when that tab is shown.
void TDrel_Grid::UpdateScrollCount(int32_t tab0, bool onlyShown) {
  if (!ScrollBar || Columns == 0 || tab0 < 0 || tab0 >= static_cast<int32_t>(CellCounts.size())) return;
  if (onlyShown && tab0 != Value) return;
  // Whole rows plus 4: 23 cells in 5 columns give 4 + 4 = 8, and an empty tab gives 4, which
  // equals the bag's Page.
  ScrollBar->SetCount(CellCounts[tab0] / Columns + 4);
}

// Callers check tab0 first. Appending can move the list in memory, so a GridCell pointer taken
// earlier must not be used afterwards.
void TDrel_Grid::AppendCell(int32_t tab0, const GridCell& cell) {
  Cells[tab0].push_back(cell);
  CellCounts[tab0] = static_cast<uint16_t>(std::min<size_t>(Cells[tab0].size(), 65535));
}

// tab0 counts from 0, unlike the tab arguments of most public methods. A bad tab or an index past
// the end gives null, which callers use as their range check.
GridCell* TDrel_Grid::CellAt(int32_t tab0, int32_t index) {
  if (tab0 < 0 || tab0 >= static_cast<int32_t>(Cells.size())) return nullptr;
  const int32_t count = std::min<int32_t>(CellCounts[tab0], static_cast<int32_t>(Cells[tab0].size()));
  if (index < 0 || index >= count) return nullptr;
  return &Cells[tab0][index];
}

GridCell* TDrel_Grid::ShownCell(int32_t index) { return CellAt(Value, index); }

int32_t TDrel_Grid::CellIndexOf(const TDrel_GridImage& image) const {
  const int32_t top = Value >= 0 && Value < static_cast<int32_t>(TabTopRow.size()) ? TabTopRow[Value] : 0;
  // With 5 columns and top row 2, the image in row 1, column 3 shows cell (2 + 1) * 5 + 3 = 18.
  // The result may lie past the end of the list; ShownCell then returns null.
  return (top + image.Row) * Columns + image.Column;
}

// Picks the tab from the item's kind, not from the shown tab. An item whose kind has no tab is not
// added.
void TDrel_Grid::AddItem(uint16_t id, uint16_t count, uint8_t kind, uint8_t /*flag*/, uint8_t used) {
  const int32_t tab = TabOfItem(id);
  if (tab != 0) AddItemToTab(tab, id, count, kind, used);
}

void TDrel_Grid::AddItemToTab(int32_t tab, uint16_t id, uint16_t count, uint8_t kind, uint8_t used) {
  // A grid without tabs has its one list of cells as tab 1.
  if (tab < 1 || tab > std::max<int32_t>(TabCount, 1) || tab > static_cast<int32_t>(Cells.size())) return;
  // tab counts from 1 here and from 0 in FillFirstFree. A freed cell is reused before the list
  // grows.
  if (FillFirstFree(id, count, kind, 0, 1, tab - 1)) return;
  GridCell cell;
  cell.ItemId = id;
  cell.Count = count;
  cell.Kind = kind;
  cell.State = 1;
  cell.Used = used;
  AppendCell(tab - 1, cell);
  UpdateScrollCount(tab - 1, true);
}

// Free means ItemId 0; State and Used are not consulted, so cells emptied by a removal or a drag
// are filled again. The cell's Owner is not touched. Returns false when there is no free cell, and
// the caller then decides where the item goes.
bool TDrel_Grid::FillFirstFree(uint16_t id, uint16_t count, uint8_t kind, uint8_t flag, uint8_t used, int32_t tab) {
  if (tab < 0 || tab >= static_cast<int32_t>(Cells.size())) return false;
  for (int32_t i = 0; i < CellCounts[tab] && i < static_cast<int32_t>(Cells[tab].size()); ++i) {
    GridCell& c = Cells[tab][i];
    if (c.ItemId != 0) continue;
    c.ItemId = id;
    c.Count = count;
    c.Kind = kind;
    c.Flag = flag;
    c.State = 1;
    c.Used = used;
    UpdateScrollCount(tab, true);
    return true;
  }
  return false;
}

// Unlike AddItemToTab, this takes State from the flag and stamps the grid's Owner on the cell.
void TDrel_Grid::PutItem(int32_t tab, uint16_t id, uint16_t count, uint8_t kind, uint8_t flag) {
  if (tab < 1 || tab > static_cast<int32_t>(Cells.size())) return;
  const int32_t t = tab - 1;
  GridCell cell;
  cell.ItemId = id;
  cell.Count = count;
  cell.Kind = kind;
  cell.Flag = flag;
  cell.State = (flag == 0 || flag == 128) ? 1 : 3;
  cell.Used = 1;
  cell.Owner = Owner;
  bool placed = false;
  for (int32_t i = 0; i < CellCounts[t] && i < static_cast<int32_t>(Cells[t].size()); ++i) {
    if (Cells[t][i].ItemId == 0) {
      Cells[t][i] = cell;
      placed = true;
      break;
    }
  }
  if (!placed) AppendCell(t, cell);
  UpdateScrollCount(t, false);
}

// Works on the shown tab. With atIndex 0 the item goes to the first free cell, and index matters
// just when there is none; with any other value the cell at index is overwritten. An index past
// the end appends the item instead of leaving a gap.
void TDrel_Grid::PlaceItemAt(uint16_t id, uint16_t count, uint8_t kind, uint8_t flag, uint8_t used, int32_t index,
                             int32_t atIndex) {
  if (Value < 0 || Value >= static_cast<int32_t>(Cells.size()) || index < 0) return;
  if (atIndex == 0 && FillFirstFree(id, count, kind, flag, used, Value)) return;
  GridCell cell;
  cell.ItemId = id;
  cell.Count = count;
  cell.Kind = kind;
  cell.Flag = flag;
  cell.State = 1;
  cell.Used = used;
  if (GridCell* target = ShownCell(index)) {
    // The cell keeps its own Owner, which DropItem compares when the item is dragged out again.
    cell.Owner = target->Owner;
    *target = cell;
    return;
  }
  AppendCell(Value, cell);
  UpdateScrollCount(Value, true);
}

// Blanks the cell but leaves it in the list, so the items behind it keep their indices and the
// scroll count stays right. Index -1 clears the first match; otherwise the cell must match id,
// count and kind, so an outdated index does not clear another item.
void TDrel_Grid::RemoveItem(uint16_t id, uint16_t count, uint8_t kind, int32_t tab, int32_t index) {
  if (tab < 1 || tab > static_cast<int32_t>(Cells.size())) return;
  auto matches = [&](const GridCell& c) { return c.ItemId == id && c.Count == count && c.Kind == kind; };
  auto empty = [](GridCell& c) {
    c.ItemId = 0;
    c.Count = 0;
    c.Kind = 0;
    c.Used = 0;
    c.State = 0;
  };
  if (index == -1) {
    for (GridCell& c : Cells[tab - 1]) {
      if (matches(c)) {
        empty(c);
        return;
      }
    }
  } else if (GridCell* c = CellAt(tab - 1, index)) {
    if (matches(*c)) empty(*c);
  }
}

void TDrel_Grid::RemoveItems(uint16_t id, uint16_t count, uint8_t kind, int32_t n) {
  const int32_t tab = TabOfItem(id);
  if (tab == 0 || tab > static_cast<int32_t>(Cells.size())) return;
  int32_t done = 0;
  // n counts cells, not units of Count, and a value below 1 is taken as 1. If fewer cells match,
  // those are cleared and the rest is ignored.
  const int32_t wanted = std::max(n, 1);
  for (GridCell& c : Cells[tab - 1]) {
    if (done >= wanted) break;
    if (c.ItemId == id && c.Count == count && c.Kind == kind) {
      c.ItemId = 0;
      c.Count = 0;
      c.Kind = 0;
      c.Used = 0;
      c.State = 0;
      ++done;
    }
  }
}

void TDrel_Grid::MoveTabTo(int32_t tab, TDrel_Grid& other) {
  if (tab < 1 || tab > static_cast<int32_t>(Cells.size())) return;
  for (int32_t i = 0; i < static_cast<int32_t>(Cells[tab - 1].size()); ++i) {
    // A copy, because RemoveItem blanks the cell before AddItem uses the values. Passing i makes
    // sure this very cell is cleared and not an equal one before it.
    const GridCell c = Cells[tab - 1][i];
    if (c.ItemId == 0) continue;
    RemoveItem(c.ItemId, c.Count, c.Kind, tab, i);
    other.AddItem(c.ItemId, c.Count, c.Kind, c.Flag, 1);
  }
}

// ---- tabs and scrolling ----------------------------------------------------

void TDrel_Grid::SelectTab() {
  const int32_t formValue = Parent ? Parent->Value : Value;
  for (int32_t i = 0; i < static_cast<int32_t>(TabButtons.size()); ++i) {
    TabButtons[i]->SetDown(i == formValue);
    if (i == formValue) Value = i;
  }
  if (!ScrollBar || Value < 0 || Value >= static_cast<int32_t>(CellCounts.size())) return;
  // The bar goes back to the top, takes the new tab's count and is then stepped down to that tab's
  // remembered row. This has to be finished before the next Paint, which stores the bar's position
  // as the top row of whichever tab is shown.
  ScrollBar->Position = 0;
  ScrollBar->ResetPosition();
  UpdateScrollCount(Value, false);
  ScrollBy(Value < static_cast<int32_t>(TabTopRow.size()) ? TabTopRow[Value] : 0);
}

void TDrel_Grid::ScrollBy(int32_t n) {
  if (!ScrollBar) return;
  for (int32_t i = 0; i < n; ++i) ScrollBar->ScrollDown();
}

// Tab counts from 1. Bit 7 of Flag is ignored and the rest must be below 16: 143 (0x8F) leaves 15
// and passes, 144 leaves 16 and does not.
bool TDrel_Grid::IsCellDrawable(int32_t tab, int32_t index) const {
  const auto* self = const_cast<TDrel_Grid*>(this);
  const GridCell* c = const_cast<TDrel_Grid*>(self)->CellAt(tab - 1, index);
  if (!c || c->ItemId == 0) return false;
  if (tab == 3 && c->ItemId >= 47037 && c->ItemId <= 47072) return false;
  return (c->Flag & 0x7F) < 16;
}

bool TDrel_Grid::IsCellNormal(int32_t tab, int32_t index) const {
  const GridCell* c = const_cast<TDrel_Grid*>(this)->CellAt(tab - 1, index);
  return c && c->State == 1;
}

void TDrel_Grid::Paint() {
  if (!Visible) return;
  const TPoint o = ParentOrigin();
  if (Picture != -1) WidgetCanvas().DrawPicture(Picture, o.X + Left, o.Y + Top, true);
  if (ScrollBar) {
    // Images turn this row into cell indices, so scrolling takes effect once the grid has been
    // painted.
    if (Value >= 0 && Value < static_cast<int32_t>(TabTopRow.size())) TabTopRow[Value] = ScrollBar->Position;
    ScrollBar->Paint();
  }
}

void TDrel_Grid::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  if (TabCount != 0 && Value >= 0 && Value < static_cast<int32_t>(TabButtons.size()))
    TabButtons[Value]->Draw(handler);
  for (TDrel_GridImage* image : Images) image->Draw(handler);
}

// ---- drop ------------------------------------------------------------------

void TDrel_Grid::DropItem(Tqm_GrBasic* sender, TObject* targetObject) {
  auto* source = dynamic_cast<TDrel_GridImage*>(sender);
  auto* target = dynamic_cast<TDrel_GridImage*>(targetObject);
  if (NoDragOut || !source || !target || target->Parent == this) return;
  TDrel_Grid& to = target->Grid();
  // Two bags must show the same tab, or the item would land in a tab the player is not looking at.
  if (KindTabs && to.KindTabs && Value != to.Value) return;
  const std::string name = Caption;
  const int32_t sourceIndex = CellIndexOf(*source);
  GridCell* from = ShownCell(sourceIndex);
  if (!from || !from->Used || from->Owner == to.Owner) return;
  // The values are copied because the handlers and AddItem below may change or move the lists that
  // `from` points into.
  const uint16_t id = from->ItemId, count = from->Count;
  const uint8_t kind = from->Kind, flag = from->Flag;
  const int32_t targetIndex = to.CellIndexOf(*target);
  auto emptySource = [&] {
    // Looked up again instead of using `from`, for the same reason. State 3 marks the cell as
    // dragged out; with ItemId 0 it counts as free.
    GridCell* c = ShownCell(sourceIndex);
    if (!c) return;
    c->ItemId = 0;
    c->Count = 0;
    c->Kind = 0;
    c->Flag = 0;
    c->State = 3;
    c->Used = 0;
  };
  if (target->DragLocked) {
    if (to.OnAcceptItem && !to.OnAcceptItem(id, to.Value)) return;
    if (to.OnDropCheck && !to.OnDropCheck(id, count, kind, 0, targetIndex, name)) return;
    if (to.OnDropSourceCheck && !to.OnDropSourceCheck(id, count, kind, 0, sourceIndex, to.Caption)) return;
    // A bag files the item under its kind, so the target cell does not matter; other grids try the
    // first free cell and fall back on the target.
    if (to.KindTabs)
      to.AddItem(id, count, kind, flag, 1);
    else
      to.PlaceItemAt(id, count, kind, flag, 1, targetIndex, 0);
    emptySource();
    return;
  }
  GridCell* displacedCell = to.ShownCell(targetIndex);
  // A swap also takes an item out of the receiving grid, so its NoDragOut forbids one even though
  // a plain move into it is allowed.
  if (to.NoDragOut || to.NoSwapIn || !displacedCell || !displacedCell->Used) return;
  if (to.OnAcceptItem && !to.OnAcceptItem(id, to.Value)) return;
  // PlaceItemAt overwrites this cell, so its contents are kept for the way back.
  const GridCell displaced = *displacedCell;
  if (to.OnSwapOutCheck &&
      !to.OnSwapOutCheck(displaced.ItemId, displaced.Count, displaced.Kind, 1, targetIndex, std::string()))
    return;
  if (to.OnDropCheck && !to.OnDropCheck(id, count, kind, 1, targetIndex, name)) return;
  if (to.OnDropSourceCheck && !to.OnDropSourceCheck(id, count, kind, 0, sourceIndex, to.Caption)) return;
  if (to.KindTabs) {
    // The dragged item moves into the kind's tab; its source cell is emptied
    // so that the item never shows in two grids.
    to.AddItem(id, count, kind, flag, 1);
    emptySource();
    return;
  }
  to.PlaceItemAt(id, count, kind, flag, 1, targetIndex, 1);
  if (KindTabs) {
    // The displaced item is added while the source cell is still occupied. Blanking that cell
    // first could let AddItem choose it, and the reset below would then wipe the item out.
    AddItem(displaced.ItemId, displaced.Count, displaced.Kind, displaced.Flag, 1);
    if (GridCell* c = ShownCell(sourceIndex)) {
      const uint8_t owner = c->Owner;
      *c = GridCell{};
      c->Owner = owner;
    }
  } else if (GridCell* c = ShownCell(sourceIndex)) {
    // Without kind tabs the displaced item takes the exact cell the dragged one left. Owner stays,
    // since the cell still belongs to this grid.
    c->ItemId = displaced.ItemId;
    c->Count = displaced.Count;
    c->Kind = displaced.Kind;
    c->Flag = displaced.Flag;
    c->State = 1;
    c->Used = 1;
  }
}

void PaintGrids(Tqm_GrBasic& owner) {
  // Runs from the last child to the first, so where frames overlap the earlier child's lies on
  // top.
  for (int32_t i = owner.Children.Count() - 1; i >= 0; --i)
    if (auto* grid = dynamic_cast<TDrel_Grid*>(owner.Children.Items(i))) grid->Paint();
}
