// The escort agency ("镖局"): its jobs (pick a kind, then one offered job;
// the server hands over a work item, delivered at the destination for a
// reward), parcel consignment to another player, and the collection of the
// parcels waiting for the player. The server decides everything; the
// agency's state lives while one service runs.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "ui/qm_bagtabsform.h"

// One parcel waiting at the agency.
struct Wex_BodyGaurdSelfBoj {
  std::string Sender;
  uint16_t ItemId = 0, Word = 0;
  uint8_t ItemByte = 0;
};

// One item to consign.
struct Wex_ParcelEntry {
  uint16_t ItemId = 0, Word = 0;
  uint8_t ItemByte = 0;
};

// The text list of the agency's windows: 14 lines a page, a line picked
// with the left button (Shift extends from the last picked line, Ctrl
// adds), dropped with the right. Line numbers travel as bytes, so the list
// holds at most 240 lines; more are not added.
class Wex_BodyGaurdListBox : public Tqm_GrBasic {
 public:
  static constexpr int32_t kMaxLines = 240;
  static constexpr int32_t kPageLines = 14;
  using TLineEvent = std::function<void(int32_t lastClicked)>;

  Wex_BodyGaurdListBox(Tqm_GrBasic* parent, TLineEvent event);
  void Paint() override {}
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // Empties the lines, the selection and the last picked line.
  void Clear();
  // Appends a line; false (nothing added) once the list holds 240.
  bool AddItem(const std::string& text);
  bool IsSelected(int32_t line) const { return line >= 0 && line < kMaxLines && Selected[static_cast<size_t>(line)]; }
  // The line under the screen point among the shown ones, or -1.
  int32_t LineAt(int32_t x, int32_t y) const;
  int32_t CharWidth() const { return FontKind == 1 ? 10 : FontKind == 2 ? 12 : 8; }
  int32_t LineHeight() const { return FontKind == 1 ? 19 : FontKind == 2 ? 24 : 15; }

  std::vector<std::string> Lines;
  int32_t LineCount = 0;
  int32_t FirstLine = 0;
  int32_t LastClicked = -1;
  std::array<bool, kMaxLines> Selected{};
  TLineEvent OnLine;
  // The post office's list: a press adds to the selection without Shift or
  // Ctrl, and the agency's hint, parcel description and count line are not drawn.
  bool PlainSelection = false;
  int32_t HoveredLine = -1;
  bool InfoShown = false;
};

// The job list window: one line per offered job; a press takes that job.
class Wex_BodyGaurdListCanSendForm : public Tqm_Form {
 public:
  // The job windows (this one and the post office's): 411 x 368 with the
  // close box at 378, 17.
  static constexpr int32_t kJobWindowWidth = 411, kJobWindowHeight = 368;
  static constexpr int32_t kJobCloseLeft = 378, kJobCloseTop = 17;
  Wex_BodyGaurdListCanSendForm();
  void Paint() override;
  void JobPicked(int32_t line);
  Wex_BodyGaurdListBox* List = nullptr;  // children: freed with the window
  Tqm_Button* CloseButton = nullptr;
};

class Wex_BodyGaurdItemForm;

// A bag cell of the consignment window: a left press picks one item, a
// right press asks a quantity.
class Wex_BodyGaurdItemImage : public Tqm_Image {
 public:
  Wex_BodyGaurdItemImage(Wex_BodyGaurdItemForm* form, int32_t column, int32_t row);
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightMouseDown(TShiftState shift, int32_t x, int32_t y) override;
  Wex_BodyGaurdItemForm* Form;
  int32_t Column, Row;
  bool Hovering = false, InfoShown = false;
  uint32_t HoverStart = 0;
};

// The consignment window: the role's first four containers page by page.
// The scroll ranges are counted when the window opens (UpdateScrollRange),
// not on a tab change.
class Wex_BodyGaurdItemForm : public Tqm_BagTabsForm {
 public:
  Wex_BodyGaurdItemForm();
  void Paint() override;
  // The shown tab is drawn over its neighbours.
  void Draw(Tqm_MenuHandler& handler) override;
  void CellPicked(const Wex_BodyGaurdItemImage& cell);
  // The slot of the current tab a cell shows (-1 past the container).
  int32_t SlotOf(int32_t column, int32_t row) const;

  Tqm_Button* CloseButton = nullptr;
};

// The receiving window: the waiting parcels with their senders.
class Wex_BodyGaurdReciveObjForm : public Tqm_Form {
 public:
  Wex_BodyGaurdReciveObjForm();
  void Paint() override;
  void PageUp();
  void PageDown();
  // The selected lines' 1-based numbers go (0x3F) and the service ends;
  // nothing without a selection.
  void TakeSelected();
  uint8_t OpenFlag = 0;
  Wex_BodyGaurdListBox* List = nullptr;  // children: freed with the window
  Tqm_Button* PageUpButton = nullptr;
  Tqm_Button* PageDownButton = nullptr;
  Tqm_Button* CloseButton = nullptr;
};

// The agency's state while one service runs.
class Wex_BodyGaurdHandle {
 public:
  static constexpr uint8_t kConsign = 1, kCollect = 2, kJobs = 3, kDeliver = 4;
  // The kind given; the click mode 1; the parcel lists emptied.
  explicit Wex_BodyGaurdHandle(uint8_t kind);
  ~Wex_BodyGaurdHandle();
  Wex_BodyGaurdHandle(const Wex_BodyGaurdHandle&) = delete;
  Wex_BodyGaurdHandle& operator=(const Wex_BodyGaurdHandle&) = delete;

  // ---- jobs ----
  // The job kind menu (parcels 2, carts 3, guards 4); refused while a work
  // item is carried.
  void AskJobKind();
  void JobKindAnswered(int32_t row);
  // The valuable escort menu (carts 6, guards 5).
  void AskValuableJobKind();
  void ValuableJobKindAnswered(int32_t row);
  // Stores the kind and asks for its jobs (0x40).
  void RequestJobs(uint8_t jobKind);
  // The offered jobs (code 77) in the job list window, modal.
  void ShowJobList();
  // The first agency work item of the third, then the fifth container.
  bool FindWorkItem();
  // The work item delivered (0x41), or "您的身上没有打工物品" and the state freed.
  void DeliverWorkItem();
  bool MayCarryValuableEscort();
  // Mode 0: 2 for item 50522, 1 for 51321 (the first found), else 0.
  // Mode 1: 2 when the hovered character's escort cart is of kind 0 or 6.
  int32_t ValuableEscortState(int32_t mode);
  // 0 when the role's value is smaller, 1 equal, 2 greater.
  static int32_t CompareCombatExperience(uint64_t value);
  static int32_t CompareFame(uint64_t value);
  static int32_t CompareWorldExperience(uint64_t value);

  // ---- consignment ----
  void OpenConsignWindow();
  void PickParcelItem(int32_t container, uint16_t itemId, uint16_t word, uint8_t itemByte);
  int32_t CollectMatching(int32_t container, uint16_t itemId, uint16_t word);
  void QuantityEntered(bool ok, int32_t n);
  void AskConsignFee(uint16_t itemId);
  void ConsignAnswered(int32_t row);
  void RecipientEntered(bool ok, const std::string& name);
  // One 0x3D per run of equal item-table bytes among the first Quantity
  // entries of the lists, then the service ends.
  void SendConsignment(const std::string& recipient);

  // ---- collection ----
  // Asks for the waiting parcels (0x3E); the kind becomes 2.
  void RequestParcels();

  uint8_t Kind = 0;
  uint8_t Quantity = 0;
  uint16_t PickedId = 0;
  uint16_t WorkId = 0, WorkWord = 0;
  uint8_t WorkByte = 0;
  uint8_t JobKind = 0;
  std::vector<Wex_BodyGaurdSelfBoj> Parcels;
  std::vector<int32_t> Offers;
};

// The state made with the kind when none exists (an existing one is kept);
// a new one always when fresh is set.
Wex_BodyGaurdHandle& BodyGaurdHandleFor(uint8_t kind, bool fresh = false);
// Ends the service of kinds 1 to 3: the agency's windows, the parcel lists
// and the state go; a service of another kind keeps its state. The command
// panel is ready again.
void CloseBodyGaurd();
// Frees the state (the variable cleared).
void FreeBodyGaurdHandle();
// Work items of the agency and of the post office.
bool IsAgencyWorkItem(uint16_t id);
bool IsPostWorkItem(uint16_t id);
// The list line of an offered job: "报酬", a space for up to 1000, the
// value, " 元的工作".
std::string JobOfferLine(int32_t value);
// The list line of a waiting parcel: the item's name padded to 25 bytes,
// the sender cut to 10 bytes and "..".
std::string ParcelLine(const std::string& itemName, const std::string& sender);
// The parcels of code 73 in the receiving window, modal.
void ShowWaitingParcels(const std::vector<Wex_BodyGaurdSelfBoj>& parcels);
