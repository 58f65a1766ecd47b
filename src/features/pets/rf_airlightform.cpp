/*
 * Gathers a theme, a wish and a receiver, then sends the lantern. The two drop-down lists are
 * separate forms made on first use; their picks come back through OnPick and fill the editor or
 * the memo. AskName and PickOnMap hide the window but keep its contents, and both routes end in
 * SendLantern, which reads theme and wish from the widgets at that moment. OpenAirLightForm has to
 * run first, as it creates, clears and shows the form that the later callbacks look up in
 * PetsState.
 */
#include "features/pets/rf_airlightform.h"

#include <algorithm>

#include "base/qm_bytes.h"
#include "base/qm_textutil.h"
#include "features/pets/pets_state.h"
#include "features/pets/rf_giveflowerform.h"
#include "features/pets/rf_textinputform.h"
#include "gamedata/const_texts.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/chat.h"
#include "protocol/requests/game.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace {

constexpr size_t kWishShownBytes = 56;

Tqm_Label* LanternLabel(Tqm_GrBasic* owner, int32_t left, int32_t top) {
  auto* l = new Tqm_Label(owner);
  l->MoveTo(left, top);
  l->SetTextColor(0x07E0);
  l->SetBackColor(0);
  l->DrawTransparent = 1;
  return l;
}

// The list leaves the menu handler before it is deleted, so the handler is not left with a
// dangling pointer. Taking the pointer by reference clears the form's member too, and the next
// toggle builds a new list.
void FreeLanternList(Trf_AirLightList*& list) {
  if (!list) return;
  if (qm_MenuHandler) qm_MenuHandler->RemoveForm(list);
  delete list;
  list = nullptr;
}

}  // namespace

Trf_AirLightForm::Trf_AirLightForm() {
  SetBounds(80, 100, 400, 300);
  const bool simplified = IsSimplifiedMode(false);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture(simplified ? "tnd001s" : "tnd001");
  if (simplified) {
    // Outside simplified mode both overlays stay -1, and Paint skips a negative one.
    Overlay1 = c.FindPicture("tnd001s1");
    Overlay2 = c.FindPicture("tnd001s2");
  }
  CloseButton = new Tqm_CloseButton(this);
  CloseButton->SetBounds(600, 25, 16, 16);
  CloseButton->Picture = c.FindPicture("cls002");
  CloseButton->OnMouseDown = [this] { CloseLists(); };
  NameButton = NewPictureButton(this, simplified ? "lvr003s" : "lvr003", 358, 215, 90, 25);
  NameButton->OnMouseDown = [this] { AskName(); };
  MapButton = NewPictureButton(this, simplified ? "lvr002s" : "lvr002", 184, 215, 90, 25);
  MapButton->OnMouseDown = [this] { PickOnMap(); };
  ThemeArrow = NewPictureButton(this, "tnd004", 210, 70, 16, 18);
  ThemeArrow->OnMouseDown = [this] { ToggleThemeList(); };
  WishArrow = NewPictureButton(this, "tnd004", 599, 94, 16, 18);
  WishArrow->OnMouseDown = [this] { ToggleWishList(); };
  // The memo's arrows do nothing.
  NewPictureButton(this, "tnd002", 601, 124, 13, 12);
  NewPictureButton(this, "tnd003", 601, 195, 13, 12);
  MemoThumb = new Tqm_ScrollButton(this);
  MemoThumb->SetBounds(603, 134, 10, 10);
  MemoThumb->Picture = c.FindPicture("scr005");
  MemoThumb->Orientation = 1;
  MemoThumb->SetMinPos(134);
  MemoThumb->SetMaxPos(185);
  ThemeEditor = new Tqm_Editor(this);
  ThemeEditor->SetBounds(237, 66, 100, 26);
  ThemeEditor->SetFontSize(0);
  ThemeEditor->TextColor = 0xFFE0;
  ThemeEditor->BackColor = 0;
  ThemeEditor->CaretPicture = c.FindPicture("crt007");
  ThemeEditor->SetMaxLength(8);
  Memo = new Trf_GeneralMemo(this);
  Memo->SetBounds(31, 119, 570, 80);
  Memo->VisibleLines = 4;
  // The mouse entering the wish memo, like a press on the window, resets
  // both list toggles: the next arrow press shows its list.
  Memo->OnMouseEnter = [this](Tqm_GrBasic*) {
    ThemeListShown = 0;
    WishListShown = 0;
  };
  Memo->SetVisible(true);
  ThemeLabel = LanternLabel(this, 127, 71);
  WishLabel = LanternLabel(this, 127, 95);
  SetVisible(true);
}

Trf_AirLightForm::~Trf_AirLightForm() {
  // If the form is deleted other than through its slot, the slot still points at it and would
  // delete it a second time; release empties the slot without deleting.
  if (PetsState::Of(PetsModule::Get()).AirLightForm.get() == this) PetsState::Of(PetsModule::Get()).AirLightForm.release();
  // The lists are built without an owner widget, so the form has to free them itself.
  FreeLanternList(ThemeList);
  FreeLanternList(WishList);
}

void Trf_AirLightForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  if (Overlay1 >= 0) c.DrawPicture(Overlay1, Left + 239, Top + 27, true);
  if (Overlay2 >= 0) c.DrawPicture(Overlay2, Left + 27, Top + 65, true);
}

void Trf_AirLightForm::MouseDown(TShiftState, int32_t, int32_t) {
  ThemeListShown = 0;
  WishListShown = 0;
}

void Trf_AirLightForm::Reset() {
  ThemeLabel->SetCaption("主题范例");
  ThemeEditor->Clear();
  WishLabel->SetCaption("点选右边箭头按钮可挑选经典愿望");
  Memo->Clear();
  ReceiverName.clear();
  Theme.clear();
  Wish.clear();
  ItemId = 0;
}

void Trf_AirLightForm::ShowMode(uint8_t) {
  SetVisible(true);
  MapButton->SetLeft(184);
  MapButton->SetTop(215);
  NameButton->SetVisible(true);
  if (qm_MenuHandler) {
    // AskName and PickOnMap put the window on the hide list, so a later opening has to take it off
    // again.
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void Trf_AirLightForm::CloseLists() {
  FreeLanternList(ThemeList);
  FreeLanternList(WishList);
  ThemeListShown = 0;
  WishListShown = 0;
  // Modal state held by another form is left alone.
  if (qm_MenuHandler && qm_MenuHandler->ModalRoot == this) qm_MenuHandler->SetModal(false, this);
}

void Trf_AirLightForm::AskName() {
  CloseLists();
  if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
  else Visible = false;
  if (PetsState::Of(PetsModule::Get()).RfTextInputForm)
    PetsState::Of(PetsModule::Get()).RfTextInputForm->AskText("请输入接收天灯的玩家姓名(可点选下拉按钮使用玩家名单)", 0,
                                               [](bool ok, const std::string& name) {
                                                 if (PetsState::Of(PetsModule::Get()).AirLightForm)
                                                   PetsState::Of(PetsModule::Get()).AirLightForm->NameAnswer(ok, name);
                                               });
}

void Trf_AirLightForm::PickOnMap() {
  CloseLists();
  if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
  else Visible = false;
  if (!qm_Cursor) return;
  qm_Cursor->ChangeCursor(7);
  // The window may be gone before the pick: the handler asks for it anew.
  qm_Cursor->SetPickHandler([](int, uint32_t, int, int) {
    if (PetsState::Of(PetsModule::Get()).AirLightForm) PetsState::Of(PetsModule::Get()).AirLightForm->MapPick();
  });
}

void Trf_AirLightForm::NameAnswer(bool ok, const std::string& name) {
  if (!ok) return;
  const Tqm_Player* p = OnlinePlayer(name);
  // An unknown name gives id 0 and so leads to the note, as does an id that is not positive.
  const int32_t id = p ? p->Id : 0;
  if (id > 0) SendLantern(id, name);
  else AddNote("无此玩家或玩家未上线，所以无法送天灯", 0);
}

void Trf_AirLightForm::MapPick() {
  // The receiver is whatever the mouse hovers over, not the pick's arguments. dynamic_cast turns a
  // null or a hovered object of another type into null, so both end in the note.
  const auto* man = dynamic_cast<const Tqm_Man*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  if (!man || man->Id <= 0) {
    AddNote("赠送天灯请点选玩家", 0);
    return;
  }
  SendLantern(man->Id, man->Name);
  if (qm_Cursor) qm_Cursor->Reset();
}

void Trf_AirLightForm::ToggleThemeList() {
  // The first press shows the list and the second hides it. A press on the window sets the flag to
  // 0 without hiding the list, so the arrow then shows it afresh.
  ThemeListShown ^= 1;
  if (!ThemeListShown) {
    if (ThemeList) ThemeList->Hide();
    return;
  }
  if (!ThemeList) {
    ThemeList = new Trf_AirLightList("tnd005");
    ThemeList->OnPick = [this](uint8_t mode, int32_t entry) {
      if (mode == 0) PickTheme(entry);
    };
    if (qm_MenuHandler) qm_MenuHandler->AddForm(ThemeList);
  }
  // Placed anew at each showing, so the list follows the window's position. Entries and Rows are
  // set before Show, which works out the row count and the thumb from them.
  ThemeList->SetLeft(Left + 123);
  ThemeList->SetTop(Top + 87);
  ThemeList->Entries.assign(gamedata::SkyLanternThemes.begin(), gamedata::SkyLanternThemes.end());
  ThemeList->Rows = 6;
  ThemeList->Show(0);
}

void Trf_AirLightForm::ToggleWishList() {
  WishListShown ^= 1;
  if (!WishListShown) {
    if (WishList) WishList->Hide();
    return;
  }
  if (!WishList) {
    WishList = new Trf_AirLightList("tnd006");
    WishList->OnPick = [this](uint8_t mode, int32_t entry) {
      if (mode == 1) PickWish(entry);
    };
    if (qm_MenuHandler) qm_MenuHandler->AddForm(WishList);
  }
  WishList->SetLeft(Left + 123);
  WishList->SetTop(Top + 112);
  WishList->Entries.clear();
  // Only the displayed text is cut to 56 bytes. Order and count match the table, so the picked
  // index still leads PickWish to the full wish.
  for (std::string_view wish : gamedata::SkyLanternWishes)
    WishList->Entries.emplace_back(wish.substr(0, std::min(wish.size(), kWishShownBytes)));
  WishList->Rows = 6;
  WishList->Show(1);
}

void Trf_AirLightForm::PickTheme(int32_t entry) {
  if (entry < 0 || entry >= static_cast<int32_t>(gamedata::SkyLanternThemes.size())) return;
  const std::string theme(gamedata::SkyLanternThemes[static_cast<size_t>(entry)]);
  ThemeLabel->SetCaption(theme);
  // The label takes the table's text as it is, while the editor, from which the theme is sent,
  // gets it converted to GB in simplified mode.
  ThemeEditor->SetText(IsSimplifiedMode(false) ? Big5ToGb(theme) : theme);
  ThemeListShown = 0;
  if (ThemeList) ThemeList->Hide();
  if (qm_MenuHandler) qm_MenuHandler->SetActive(ThemeEditor);
}

void Trf_AirLightForm::PickWish(int32_t entry) {
  if (entry < 0 || entry >= static_cast<int32_t>(gamedata::SkyLanternWishes.size())) return;
  const std::string wish(gamedata::SkyLanternWishes[static_cast<size_t>(entry)]);
  WishLabel->SetCaption(wish.substr(0, std::min(wish.size(), kWishShownBytes)));
  const std::string text = wish + " ";
  Memo->SetText(IsSimplifiedMode(false) ? Big5ToGb(text) : text);
  Memo->CaretToLineEnd();
  WishListShown = 0;
  if (WishList) WishList->Hide();
  if (qm_MenuHandler) qm_MenuHandler->SetActive(Memo);
}

// The last byte of each non-empty line is dropped before trimming, so a line has to end in a byte
// that may be lost. The lines "ab " and "cd " give "ab cd " and, trimmed, "ab cd". An empty line
// adds just a space.
std::string Trf_AirLightForm::BuildWish() const {
  std::string wish;
  for (const std::string& line : Memo->Lines)
    wish += TrimSpaces(std::string_view(line).substr(0, line.empty() ? 0 : line.size() - 1)) + " ";
  return TrimSpaces(wish);
}

void Trf_AirLightForm::SendLantern(int32_t receiverId, const std::string& receiverName) {
  ReceiverName = receiverName;
  // The cut counts bytes, so 8 holds four double-byte characters.
  Theme = ThemeEditor->Text.substr(0, std::min<size_t>(ThemeEditor->Text.size(), 8));
  Wish = BuildWish();
  if (qm_MsgSender) {
    SendSkyLantern(*qm_MsgSender, receiverId, static_cast<uint16_t>(ItemId), Theme);
    // The chat text starts with the packed receiver id, and it goes out even when the wish is
    // empty.
    SendChatKind(*qm_MsgSender, 13, PackLong(static_cast<uint32_t>(receiverId)) + Wish);
  }
  std::string line;
  // The log line is written even without a sender. A wish to oneself takes this first form too;
  // the two silent forms apply only to an empty wish.
  if (!Wish.empty()) line = "<愿>" + OwnGiverName() + ": " + ReceiverName + "," + Wish;
  else if (receiverId == OwnManOrRoleId()) line = "<愿>你默然不语地送了一个天灯给自己";
  else line = "<愿>你默然不语地送了一个天灯给" + ReceiverName;
  AddTalkLine(line, 14, -1, true);
}

void OpenAirLightForm(int32_t itemId) {
  if (!PetsState::Of(PetsModule::Get()).AirLightForm) {
    PetsState::Of(PetsModule::Get()).AirLightForm.reset(new Trf_AirLightForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(PetsState::Of(PetsModule::Get()).AirLightForm.get());
  }
  PetsState::Of(PetsModule::Get()).AirLightForm->Reset();
  // Reset sets ItemId to 0, so the item is stored after it; in the reverse order the request would
  // carry item 0.
  PetsState::Of(PetsModule::Get()).AirLightForm->ItemId = itemId;
  PetsState::Of(PetsModule::Get()).AirLightForm->ShowMode(0);
}
