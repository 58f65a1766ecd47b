// The item grid of the item windows: 36 x 36 cells showing item icons,
// optionally split into four tabs with a paged scroll bar, between which (and
// between two grids) the player drags items. The grid keeps and draws cells
// and moves them; what a drop means is decided by the owning window through
// the grid's events.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_tabbutton.h"

// The game's part in the grids, set by the items feature with the shared
// windows: the item information window shows the item of a cell hovered
// for 400 ms (id, count, kind, at the cell's place).
struct TGridHooks {
  std::function<void(uint16_t id, uint16_t count, uint8_t kind, int32_t x, int32_t y)> ShowItemInfo;
};
extern TGridHooks GridHooks;

struct GridCell {
  uint16_t ItemId = 0;  // 0: empty
  uint16_t Count = 0;
  uint8_t Kind = 0;
  uint8_t Flag = 0;
  uint8_t State = 0;  // 1 normal, 3 other flag or dragged out
  uint8_t Used = 0;
  uint8_t Owner = 0;
};

// One entry of an item container as the bag builders read it: the two words,
// the byte after them and the state byte.
struct GridSourceEntry {
  uint16_t ItemId = 0;
  uint16_t Count = 0;
  uint8_t Kind = 0;
  uint8_t Flag = 0;
};
// The four item containers of a bag, each up to its count.
using GridContainers = std::array<std::vector<GridSourceEntry>, 4>;

class TDrel_Grid;

// One visible cell of a grid.
class TDrel_GridImage : public Tqm_Image {
 public:
  TDrel_GridImage(TDrel_Grid* grid, int32_t column, int32_t row);

  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;
  int32_t Column = 0;
  int32_t Row = 0;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(TShiftState shift, int32_t x, int32_t y) override;
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;

  TDrel_Grid& Grid() const;
};

class TDrel_Grid : public Tqm_GrBasic {
 public:
  using CellEvent = std::function<void(uint16_t id, uint16_t count, uint8_t kind, uint8_t used, int32_t index, int32_t)>;
  using CheckEvent = std::function<bool(uint16_t id, uint16_t count, uint8_t kind, uint8_t swap, int32_t index,
                                        const std::string& name)>;

  explicit TDrel_Grid(Tqm_GrBasic* parent = nullptr);

  uint8_t Owner = 0;
  std::vector<int32_t> TabTopRow;
  std::vector<Tqm_TabButton*> TabButtons;
  std::vector<TDrel_GridImage*> Images;  // column by column, row by row
  uint8_t KindTabs = 0;
  uint8_t NoDragOut = 0;
  uint8_t NoSwapIn = 0;
  uint8_t Rows = 0;
  uint8_t Columns = 0;
  uint8_t TabCount = 0;
  TDrel_ScrollBar* ScrollBar = nullptr;
  std::vector<uint16_t> CellCounts;
  std::vector<std::vector<GridCell>> Cells;
  CellEvent OnCellMouseUp;
  CellEvent OnCellRightDown;
  CheckEvent OnDropCheck;
  // Asked, when assigned, before an item lands: whether the shown tab takes it.
  std::function<bool(uint16_t id, int32_t tab)> OnAcceptItem;
  // Asked, when assigned, for the item about to be displaced by a swap.
  CheckEvent OnSwapOutCheck;
  // Asked, when assigned, with the source cell and the receiving grid's caption.
  CheckEvent OnDropSourceCheck;

  void SetPicture(std::string_view name);
  // rows = columns = tabs = 0: the four-tab bag (filled with LoadFromRole);
  // rows and columns not 0: the plain form.
  void Setup(int32_t rows, int32_t columns, int32_t tabs, uint8_t owner);
  void SetupChildBags();
  void CreateScrollBar(const TRect& bar, std::string_view upPicture, const TRect& up, std::string_view downPicture,
                       const TRect& down, std::string_view thumbPicture, const TRect& thumb, int32_t thumbTravel,
                       int32_t page);
  // The side scroll bar of a "market03" grid (27 x 168, the arrows at
  // (211, 5) and (211, 144), the thumb travelling 120 from (206, 28), four
  // rows a page) with no track or back picture.
  void CreateMarketScrollBar(std::string_view upPicture, std::string_view downPicture, std::string_view thumbPicture);
  // Refill the four tabs from the own role's (or the child's) containers.
  void LoadFromRole(const GridContainers& containers);
  void LoadFromChild(const GridContainers& containers);
  // The bag of the gem-inlay window: the containers through a mode's filters.
  void SetupFiltered(int32_t mode, const GridContainers& containers);

  void AddItem(uint16_t id, uint16_t count, uint8_t kind, uint8_t flag, uint8_t used);
  void AddItemToTab(int32_t tab, uint16_t id, uint16_t count, uint8_t kind, uint8_t used);
  bool FillFirstFree(uint16_t id, uint16_t count, uint8_t kind, uint8_t flag, uint8_t used, int32_t tab);
  void PutItem(int32_t tab, uint16_t id, uint16_t count, uint8_t kind, uint8_t flag);
  void PlaceItemAt(uint16_t id, uint16_t count, uint8_t kind, uint8_t flag, uint8_t used, int32_t index,
                   int32_t atIndex);
  void RemoveItem(uint16_t id, uint16_t count, uint8_t kind, int32_t tab, int32_t index);
  void RemoveItems(uint16_t id, uint16_t count, uint8_t kind, int32_t n);
  void MoveTabTo(int32_t tab, TDrel_Grid& other);
  void SelectTab();
  void ScrollBy(int32_t n);
  bool IsCellDrawable(int32_t tab, int32_t index) const;
  bool IsCellNormal(int32_t tab, int32_t index) const;
  void DropItem(Tqm_GrBasic* sender, TObject* target);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The tab (1..4) of an item by its kind in the item table; 0 for none.
  static int32_t TabOfItem(uint16_t id);
  // The cell index of an image in the shown tab.
  int32_t CellIndexOf(const TDrel_GridImage& image) const;
  // The cell of the shown tab at an index, or null.
  GridCell* ShownCell(int32_t index);
  GridCell* CellAt(int32_t tab0, int32_t index);

 private:
  void BagLayout();
  void BuildImages(int32_t columns, int32_t rows);
  void UpdateScrollCount(int32_t tab0, bool onlyShown);
  void AppendCell(int32_t tab0, const GridCell& cell);
};

// The owning window's Paint calls this after its own background: every shown
// grid among the window's children draws its frame picture and keeps its shown
// tab's first row with its scroll bar.
void PaintGrids(Tqm_GrBasic& owner);
