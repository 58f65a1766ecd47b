/*
 * Draws a panel of twelve buttons and turns a click on one into a care window page, an own-menu
 * list, an outgoing message, a name question or a map pick. Open puts the single instance into the
 * ChildrenState slot. MouseDown maps the click through CommandAt to RunCommand, which checks the
 * child's state and closes the menu before it acts. Renaming differs: the menu is only hidden, and
 * RenameAnswer closes it. The pick of command 12 ends in PickNanny, which needs no instance.
 */
#include "features/children/drel_kidsmenu.h"

#include <cmath>

#include "features/children/children_state.h"
#include "features/children/drel_childmenu.h"
#include "features/lists/lists_module.h"
#include "gamedata/const_texts.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/children.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "ui/service_window.h"
#include "ui/typed_name.h"
#include "world/drel_childmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace {

constexpr const char* kKidsRefused = "目前状态，无法使用此指令";
constexpr const char* kKidsWorking = "请先停止小孩做技能状态";

// The rectangle is relative to the form. Commands 1 to 6 fill the left column and 7 to 12 the
// right one. Command 8 gives i = 7 % 6 = 1 and left = 175, so {175, 130, 268, 172}. CommandAt and
// Paint share it, which keeps the clickable area on the drawn button.
TRect KidsButtonRect(int32_t command) {
  const int32_t i = (command - 1) % 6;
  const int32_t left = command <= 6 ? 45 : 175;
  return TRect{left, 80 + 50 * i, left + 93, 122 + 50 * i};
}

// Does nothing while a care window exists, so the items are not compacted then either.
void KidsOpenCare(uint8_t mode, bool compact) {
  if (ChildrenState::Of(ChildrenModule::Get()).ChildMenu) return;
  if (compact && ChildManager) ChildManager->CompactItems();
  TDrel_ChildMenu::Open(mode);
}

}  // namespace

TDrel_KidsMenu::TDrel_KidsMenu() {
  SetBounds(280, 65, 317, 449);
  Visible = true;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Background = canvas.FindPicture("lote04");
  TitlePicture = canvas.FindPicture("Life01");
  ButtonPicture = canvas.FindPicture("Child01");
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(289, 12, 16, 16);
  CloseButton->Picture = canvas.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { CloseClick(); };
}

TDrel_KidsMenu::~TDrel_KidsMenu() {
  // If the form is deleted by anyone but the slot, the slot must let go of the pointer without
  // deleting it, or the form would be deleted twice.
  if (ChildrenState::Of(ChildrenModule::Get()).KidsMenu.get() == this) ChildrenState::Of(ChildrenModule::Get()).KidsMenu.release();
}

bool TDrel_KidsMenu::Open() {
  if (ChildrenState::Of(ChildrenModule::Get()).KidsMenu || (qm_MenuHandler && qm_MenuHandler->ModalRoot)) return false;
  ChildrenState::Of(ChildrenModule::Get()).KidsMenu.reset(new TDrel_KidsMenu());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(ChildrenState::Of(ChildrenModule::Get()).KidsMenu.get());
  ChildrenState::Of(ChildrenModule::Get()).KidsMenu->ShowMenu();
  const TDrel_ChildMan* child = ChildManager ? ChildManager->OwnChild : nullptr;
  // The note does not stop the menu from opening; RunCommand later refuses the commands that need
  // an idle child.
  if (child && child->State == 7) AddNote(kKidsWorking, 0);
  return true;
}

void TDrel_KidsMenu::ShowMenu() {
  // Texts are appended, so this must run once per instance. Text 0 belongs to command 1.
  for (std::string_view text : gamedata::ChildMenuTexts) Labels.emplace_back(text);
  RaiseServiceWindow(this, this);
}

void TDrel_KidsMenu::CloseClick() {
  if (ChildrenState::Of(ChildrenModule::Get()).KidsMenu.get() == this)
    CloseServiceWindow(ChildrenState::Of(ChildrenModule::Get()).KidsMenu);
  else ReleaseServiceWindow(this);
}

int32_t TDrel_KidsMenu::CommandAt(int32_t x, int32_t y) const {
  // Edges count as inside. The result stays unambiguous because gaps part the buttons: 37 between
  // the columns, 8 between the rows.
  for (int32_t c = 1; c <= 12; ++c) {
    const TRect r = KidsButtonRect(c);
    if (x >= Left + r.Left && x <= Left + r.Right && y >= Top + r.Top && y <= Top + r.Bottom) return c;
  }
  return 0;
}

void TDrel_KidsMenu::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  if (const int32_t command = CommandAt(x, y); command != 0) RunCommand(command);
}

void TDrel_KidsMenu::RunCommand(int32_t command) {
  const TDrel_ChildMan* child = ChildManager ? ChildManager->OwnChild : nullptr;
  const Tqm_Man* own = OwnMan();
  const bool aboard = child && (child->CartId != 0 || child->RideOwnerId != 0);
  // While the child is aboard, or the own character is on map 1802, only commands 1, 2, 6 and 7
  // pass. This test comes first, so command 3 with State 7 aboard gets the general refusal, not
  // the working note.
  const bool limited = aboard || (own && own->MapNo == 1802);
  if (limited && command != 1 && command != 2 && command != 6 && command != 7) {
    AddNote(kKidsRefused, 0);
    return CloseClick();
  }
  // These commands also need a child whose State is outside 1 to 7. Without a child the test is
  // skipped.
  const bool needsFree = command == 2 || command == 3 || command == 4 || command == 7 || command == 10 || command == 11;
  if (needsFree && child && child->State >= 1 && child->State <= 7) {
    AddNote(child->State == 7 ? kKidsWorking : kKidsRefused, 0);
    return CloseClick();
  }
  if (command == 6) {
    SetVisible(false);
    // The answer arrives later, when this menu may be gone, so the callback looks in the slot
    // again instead of capturing this.
    return AskTextPlain("请输入小孩的名字", [](bool ok, const std::string& text) {
      if (ChildrenState::Of(ChildrenModule::Get()).KidsMenu) ChildrenState::Of(ChildrenModule::Get()).KidsMenu->RenameAnswer(ok, text);
    });
  }
  // The form may not outlive this call. What follows uses only the command number, globals and
  // static functions, so keep members out of it.
  CloseClick();
  switch (command) {
    case 1: return KidsOpenCare(1, false);
    case 2: return KidsOpenCare(3, true);
    case 3: return KidsOpenCare(4, true);
    case 4: return ListsModule::Get().ShowOwnMenu(112);
    case 5: return KidsOpenCare(5, false);
    case 7:
      if (qm_MsgSender) SendChildSkillList(*qm_MsgSender);
      return;
    case 8: return ListsModule::Get().ShowOwnMenu(111);
    case 9: return ListsModule::Get().ShowOwnMenu(113);
    case 10: return KidsOpenCare(7, false);
    case 11: return KidsOpenCare(6, true);
    case 12:
      if (!qm_Cursor) return;
      qm_Cursor->ChangeCursor(6);
      qm_Cursor->SetPickHandler([](int, uint32_t, int, int) { TDrel_KidsMenu::PickNanny(); });
      return;
    default: return;
  }
}

void TDrel_KidsMenu::RenameAnswer(bool confirmed, const std::string& text) {
  // A cancelled or empty answer closes the menu silently. An unacceptable name adds a note and
  // closes it too, so another try starts from a new menu.
  if (confirmed && !text.empty()) {
    if (IsAcceptableTypedName(text)) {
      if (qm_MsgSender) SendChildRename(*qm_MsgSender, text);
    } else {
      AddNote("请输入适当的文字", 0);
    }
  }
  CloseClick();
}

void TDrel_KidsMenu::PickNanny() {
  // The cast gives null when the mouse is over nothing or over something other than a character;
  // the pick then ends without a note.
  const auto* man = qm_MenuHandler ? dynamic_cast<const Tqm_Man*>(qm_MenuHandler->Hover) : nullptr;
  const Tqm_Man* own = OwnMan();
  if (!man || !own || !qm_Role1) return;
  const double dx = static_cast<double>(own->X) - man->X, dy = static_cast<double>(own->Y) - man->Y;
  // The fraction is cut off before the comparison with 150: offsets 150 and 17 give 150.96, which
  // counts as 150 and passes, while 150 and 18 give 151 and fail.
  const int64_t distance = static_cast<int64_t>(std::sqrt(dx * dx + dy * dy));
  if (man->Id != qm_Role1->FSpouse) return AddNote("对方不是你的配偶", 0);
  if (distance > 150) return AddNote("距离太远", 0);
  if (qm_MsgSender) SendChildNanny(*qm_MsgSender, static_cast<uint32_t>(man->Id));
}

void TDrel_KidsMenu::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (Background != -1) {
    // Rows 350 to 398 of the picture are left out, which joins its top and bottom into a body 400
    // high.
    canvas.DrawPictureRect(Background, Left, Top, TRect{0, 0, 317, 350}, true);
    canvas.DrawPictureRect(Background, Left, Top + 350, TRect{0, 399, 317, 449}, true);
  }
  if (TitlePicture != -1) {
    canvas.DrawPictureRect(TitlePicture, Left + 69, Top + 27, TRect{0, 0, 150, 34}, true);
    canvas.DrawPictureRect(TitlePicture, Left + 219, Top + 27, TRect{300, 0, 323, 34}, true);
  }
  canvas.DrawText(0, Left + 112, Top + 37, 0, 0xFFE0, 0, 200, 15, "小孩功能表", true);
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  for (int32_t c = 1; c <= 12; ++c) {
    // Uses the same inclusive edges as CommandAt, so the highlighted button is the one a click
    // would run.
    const TRect r = KidsButtonRect(c);
    const bool over = mx >= Left + r.Left && mx <= Left + r.Right && my >= Top + r.Top && my <= Top + r.Bottom;
    if (ButtonPicture != -1)
      canvas.DrawPictureRect(ButtonPicture, Left + r.Left, Top + r.Top, over ? TRect{93, 0, 186, 42} : TRect{0, 0, 93, 42},
                             true);
    // Guards against a text table with fewer than twelve entries; such a button is drawn without a
    // label.
    if (static_cast<size_t>(c - 1) < Labels.size())
      canvas.DrawText(0, Left + r.Left + 16, Top + r.Top + 13, 0, 0x07FF, over ? 0x001F : 0, 200, 15,
                      Labels[static_cast<size_t>(c - 1)], !over);
  }
}

void TDrel_KidsMenu::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}
