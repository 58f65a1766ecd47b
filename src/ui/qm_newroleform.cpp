/*
 * Collects the choices for a new character and packs them into the record meant for the server.
 * CreateRole checks the texts and the points, freezes the record in PendingRecord, sends the name
 * for checking and starts qm_ServerWait; GetRoleData returns the frozen record while Creating is
 * set. Attributes, the two figure groups and the start place are members that the buttons, sliders
 * and map change and that Paint or the record reads. While ChoosingPlace is set, the map takes
 * over painting, hover and presses. The form and its two pop-ups are made and freed together.
 */
#include "ui/qm_newroleform.h"

#include <cstring>

#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "gamedata/gb_big5.h"
#include "graphics/dxsurface.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_scroll.h"
#include "platform/random.h"
#include "protocol/requests/skill.h"
#include "ui/qm_addbutton.h"
#include "ui/qm_datepop.h"
#include "ui/qm_monthpop.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_serverwait.h"
#include "ui/stage_view.h"
#include "world/mainrole.h"

Tqm_NewRoleForm* qm_NewRoleForm = nullptr;

namespace {

constexpr uint16_t kTextColour = 0x0841;

// The four circles of the start-place map (screen centre and radius) and the
// highlight picture of each with its place.
struct PlaceCircle {
  int32_t x, y, radius;
  const char* picture;
  int32_t pictureX, pictureY;
};
// The index of a circle also selects its entry in PlacePictures and in kStartPlaces, so the order
// must agree with both.
constexpr PlaceCircle kCircles[4] = {
    {125, 121, 30, "map008", 94, 100},
    {120, 522, 30, "map009", 86, 502},
    {742, 87, 50, "map007", 679, 44},
    {747, 457, 50, "home18", 685, 428},
};

// Slider thumbs travel between these lefts (relative to the form).
constexpr int32_t kThumbMinA = 338, kThumbMaxA = 390;
constexpr int32_t kThumbMinB = 499, kThumbMaxB = 551;

// The first of two picture names, or the second while the simplified pictures are used.
int32_t FindPictureOf(const char* traditional, const char* simplified) {
  return WidgetCanvas().FindPicture(IsSimplifiedMode(false) ? simplified : traditional);
}

// Leading and trailing spaces and control characters removed.
std::string_view TrimmedView(std::string_view s) {
  // The bytes are compared unsigned, so those of two-byte characters, 0x80 and above, do not count
  // as blanks. A text of blanks alone gives an empty view. The result points into the caller's
  // text and must not outlive it.
  size_t a = 0, b = s.size();
  while (a < b && static_cast<uint8_t>(s[a]) <= 0x20) ++a;
  while (b > a && static_cast<uint8_t>(s[b - 1]) <= 0x20) --b;
  return s.substr(a, b - a);
}

// A name or nickname as it goes to the server: BIG5 while the simplified
// characters are shown.
std::string WireText(const std::string& typed) { return GbToBig5(typed, IsSimplifiedMode(false)); }

bool IsReservedName(const std::string& typed, const std::string& wire) {
  static const std::string kSystem = "系统";
  // Checked both as typed and as converted, so the reserved name is caught in either encoding.
  return TrimmedView(typed) == kSystem || TrimmedView(wire) == WireText(kSystem);
}

// Frames of one action of the preview figure.
int32_t PreviewFrames(uint8_t appearanceB) {
  // Takes the same number that DrawPreview hands to the compositor; PreviewTick uses the result as
  // the length of the loop.
  const bool longCycle = appearanceB == 1 || appearanceB == 2 || appearanceB == 11 || appearanceB == 12 ||
                         appearanceB == 0x80 || (appearanceB >= 0x8A && appearanceB <= 0x91);
  return longCycle ? 12 : 7;
}

Tqm_Button* MakeRoleButton(Tqm_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h, int32_t picture) {
  auto* b = new Tqm_Button(parent);
  b->SetBounds(x, y, w, h);
  b->Picture = picture;
  return b;
}

Tqm_ScrollButton* MakeThumb(Tqm_GrBasic* parent, int32_t x, int32_t y, int32_t minPos, int32_t maxPos) {
  auto* t = new Tqm_ScrollButton(parent);
  t->SetBounds(x, y, 24, 20);
  t->Picture = WidgetCanvas().FindPicture("new009");
  t->Orientation = 0;
  t->SetMinPos(minPos);
  t->SetMaxPos(maxPos);
  return t;
}

}  // namespace

Tqm_NewRoleForm::Tqm_NewRoleForm() {
  SetBounds(46, 10, 707, 579);
  Picture = FindPictureOf("frm016", "frm016s");
  MapPicture = FindPictureOf("map006", "map006s");
  for (size_t i = 0; i < 4; ++i) PlacePictures[i] = WidgetCanvas().FindPicture(kCircles[i].picture);
  const int32_t caret = WidgetCanvas().FindPicture("crt007");

  NameEdit = new Tqm_Editor(this);
  NameEdit->SetBounds(177, 85, 150, 20);
  NameEdit->CaretPicture = caret;
  NameEdit->SetMaxLength(16);
  NameEdit->TextColor = 0xFFE0;
  NickEdit = new Tqm_Editor(this);
  NickEdit->SetBounds(177, 119, 150, 20);
  NickEdit->CaretPicture = caret;
  NickEdit->SetMaxLength(16);
  NameEdit->OnEnter = NameEdit->OnTab = [this] {
    if (qm_MenuHandler) qm_MenuHandler->SetActive(NickEdit);
  };
  NickEdit->OnEnter = NickEdit->OnTab = [this] {
    if (qm_MenuHandler) qm_MenuHandler->SetActive(NameEdit);
  };

  const int32_t pickerButton = WidgetCanvas().FindPicture("new010");
  MonthButton = MakeRoleButton(this, 190, 157, 18, 20, pickerButton);
  // The pop-up is looked up at the press, not captured: CreateRoleCreationWindows makes it after
  // this form.
  MonthButton->OnMouseDown = [] {
    if (qm_MonthPop) qm_MonthPop->Popup(0, 0);
  };
  DayButton = MakeRoleButton(this, 309, 157, 18, 20, pickerButton);
  DayButton->OnMouseDown = [] {
    if (qm_DatePop) qm_DatePop->Popup(0, 0);
  };

  const int32_t plus = WidgetCanvas().FindPicture("new005");
  const int32_t minus = WidgetCanvas().FindPicture("new006");
  for (int32_t i = 0; i < kAttrCount; ++i) {
    auto* p = new Tqm_AddButton(this);
    p->SetBounds(234, 191 + 34 * i, 15, 15);
    p->Picture = plus;
    // The attribute's index, which AttrPlus and AttrMinus check and use. The 34-pixel row step
    // matches the one Paint uses for the numbers.
    p->Value = i;
    p->OnPress = [this](int32_t v) { AttrPlus(v); };
    PlusButtons[static_cast<size_t>(i)] = p;
    auto* m = new Tqm_AddButton(this);
    m->SetBounds(265, 191 + 34 * i, 15, 15);
    m->Picture = minus;
    m->Value = i;
    m->OnPress = [this](int32_t v) { AttrMinus(v); };
    MinusButtons[static_cast<size_t>(i)] = m;
  }

  const int32_t prev = WidgetCanvas().FindPicture("new007");
  const int32_t next = WidgetCanvas().FindPicture("new008");
  PrevA = MakeRoleButton(this, 313, 343, 20, 18, prev);
  PrevA->OnMouseDown = [this] { StepAppearanceA(-1); };
  SliderA = MakeThumb(this, 338, 342, kThumbMinA, kThumbMaxA);
  // During a drag the thumb sets the value; on release the value sets the thumb, which snaps to
  // the exact place of the whole number chosen.
  SliderA->OnMove = [this] { SliderAMoved(); };
  SliderA->OnRelease = [this] { PlaceThumbA(); };
  NextA = MakeRoleButton(this, 416, 343, 20, 18, next);
  NextA->OnMouseDown = [this] { StepAppearanceA(1); };
  PrevB = MakeRoleButton(this, 474, 374, 20, 18, prev);
  PrevB->OnMouseDown = [this] { StepAppearanceB(-1); };
  SliderB = MakeThumb(this, 499, 373, kThumbMinB, kThumbMaxB);
  SliderB->OnMove = [this] { SliderBMoved(); };
  SliderB->OnRelease = [this] { PlaceThumbB(); };
  NextB = MakeRoleButton(this, 577, 374, 20, 16, next);
  NextB->OnMouseDown = [this] { StepAppearanceB(1); };
  // Set by hand here, since UpdateStepButtons runs only on a step, a slider move or a change of
  // group.
  PrevA->SetEnabled(false);
  PrevB->SetEnabled(false);

  Group1Button = MakeRoleButton(this, 313, 378, 40, 40, FindPictureOf("add021", "new001s"));
  Group1Button->OnMouseDown = [this] { SetFigureGroup1(); };
  Group2Button = MakeRoleButton(this, 400, 378, 40, 40, FindPictureOf("add022", "new002s"));
  Group2Button->OnMouseDown = [this] { SetFigureGroup2(); };
  RerollButton = MakeRoleButton(this, 154, 468, 52, 28, FindPictureOf("add023", "new003s"));
  RerollButton->OnMouseDown = [this] { RequestReroll(); };
  CreateButton = MakeRoleButton(this, 522, 457, 80, 28, FindPictureOf("add024", "new004s"));
  CreateButton->OnMouseDown = [this] { CreateRole(); };

  // Comes last because it changes the look of the plus and minus buttons, which must exist by
  // then.
  ResetAttributes();
}

// ---- attributes -------------------------------------------------------------------

void Tqm_NewRoleForm::ResetAttributes() {
  // A missing hook counts as no mode set, which leaves 5 points.
  const auto mode = [](int m) { return StageViewHooks.ServerMode && StageViewHooks.ServerMode(m); };
  // The first match in the order 2, 3, 4, 1 decides: with modes 1 and 3 both set the pool is 32,
  // not 12.
  PoolLeft = mode(2) ? 12 : mode(3) ? 32 : mode(4) ? 15 : mode(1) ? 12 : 5;
  for (size_t i = 0; i < kAttrCount; ++i) {
    BaseAttr[i] = StageViewHooks.NewRoleBaseAttr ? StageViewHooks.NewRoleBaseAttr(i) : 0;
    CurAttr[i] = BaseAttr[i];
    // Every value starts at its base, below which AttrMinus does not go, so no minus button is
    // usable yet.
    MinusButtons[i]->SetEnabledLook(false);
    PlusButtons[i]->SetEnabledLook(CurAttr[i] < AttrMax);
  }
  // Opens the reroll button again, which RequestReroll locks after one request.
  RerollSent = 0;
}

void Tqm_NewRoleForm::AttrPlus(int32_t i) {
  if (i < 0 || i >= kAttrCount) return;
  const auto k = static_cast<size_t>(i);
  // The sum of PoolLeft and the current values stays constant: a point moves from the pool to the
  // attribute here and back in AttrMinus.
  if (PoolLeft <= 0 || CurAttr[k] >= AttrMax) return;
  ++CurAttr[k];
  --PoolLeft;
  MinusButtons[k]->SetEnabledLook(true);
  // Spending the last point turns off all plus buttons, not just this one; otherwise only those at
  // AttrMax go off.
  for (size_t j = 0; j < kAttrCount; ++j)
    if (PoolLeft == 0 || CurAttr[j] >= AttrMax) PlusButtons[j]->SetEnabledLook(false);
}

void Tqm_NewRoleForm::AttrMinus(int32_t i) {
  if (i < 0 || i >= kAttrCount) return;
  const auto k = static_cast<size_t>(i);
  // Only points added by the player can be taken back; the base value is the floor.
  if (CurAttr[k] <= BaseAttr[k]) return;
  --CurAttr[k];
  ++PoolLeft;
  PlusButtons[k]->SetEnabledLook(true);
  for (size_t j = 0; j < kAttrCount; ++j) {
    if (CurAttr[j] <= BaseAttr[j]) MinusButtons[j]->SetEnabledLook(false);
    // The returned point makes the pool non-empty, so plus buttons that were off for lack of
    // points come back, except at AttrMax.
    if (CurAttr[j] < AttrMax && !PlusButtons[j]->Enabled) PlusButtons[j]->SetEnabledLook(true);
  }
}

void Tqm_NewRoleForm::RequestReroll() {
  if (RerollSent) return;
  if (qm_MsgSender) SendSwitchOrReroll(*qm_MsgSender, 3);
  RerollSent = 1;
}

// ---- appearance -----------------------------------------------------------------------

void Tqm_NewRoleForm::BoundsA(int32_t& low, int32_t& high) const {
  // The value itself tells its group: below 0x80 it runs from 1 to MaxA1, otherwise from 0x80 to
  // MaxA2. The limits must therefore be read after any change of group.
  if (AppearanceA < 0x80) {
    low = 1;
    high = MaxA1;
  } else {
    low = 0x80;
    high = MaxA2;
  }
}

void Tqm_NewRoleForm::BoundsB(int32_t& low, int32_t& high) const {
  if (AppearanceB < 0x80) {
    low = 1;
    high = MaxB1;
  } else {
    low = 0x80;
    high = MaxB2;
  }
}

void Tqm_NewRoleForm::UpdateStepButtons(Tqm_Button* prev, Tqm_Button* next, int32_t value, int32_t low,
                                        int32_t high) {
  prev->SetEnabled(value > low);
  next->SetEnabled(value < high);
}

void Tqm_NewRoleForm::StepAppearanceA(int32_t delta) {
  int32_t low = 0, high = 0;
  BoundsA(low, high);
  // Worked out in 32 bits, so a step below the range is seen before the value is narrowed to a
  // byte. From 0x80 a step back gives 0x7F, below that group's low, and is refused rather than
  // crossing into the other group.
  const int32_t v = AppearanceA + delta;
  if (v < low || v > high) return;
  AppearanceA = static_cast<uint8_t>(v);
  UpdateStepButtons(PrevA, NextA, v, low, high);
  PlaceThumbA();
}

void Tqm_NewRoleForm::StepAppearanceB(int32_t delta) {
  int32_t low = 0, high = 0;
  BoundsB(low, high);
  int32_t v = AppearanceB + delta;
  // The step jumps over the gap in its own direction: from 4 up to 6, from 0x84 down to 0x82. The
  // range is tested afterwards, so a jump past the end is refused too.
  if (v == 5 || v == 0x83) v += delta;  // the values no figure uses
  if (v < low || v > high) return;
  AppearanceB = static_cast<uint8_t>(v);
  UpdateStepButtons(PrevB, NextB, v, low, high);
  PlaceThumbB();
}

void Tqm_NewRoleForm::SliderAMoved() {
  int32_t low = 0, high = 0;
  BoundsA(low, high);
  // Maps the 52 pixels of travel onto the range, multiplying first to keep the fraction: with a
  // range of 1 to 11, a thumb at 364 gives 1 + 26 * 10 / 52 = 6. The thumb is not moved here, as
  // the drag is still placing it.
  const int32_t v = low + (SliderA->Left - kThumbMinA) * (high - low) / (kThumbMaxA - kThumbMinA);
  AppearanceA = static_cast<uint8_t>(v);
  UpdateStepButtons(PrevA, NextA, v, low, high);
}

void Tqm_NewRoleForm::SliderBMoved() {
  int32_t low = 0, high = 0;
  BoundsB(low, high);
  int32_t v = low + (SliderB->Left - kThumbMinB) * (high - low) / (kThumbMaxB - kThumbMinB);
  // A drag has no step direction, so the unused values always fall to the one below, 4 or 0x82,
  // which is still inside the group.
  if (v == 5 || v == 0x83) --v;
  AppearanceB = static_cast<uint8_t>(v);
  UpdateStepButtons(PrevB, NextB, v, low, high);
}

void Tqm_NewRoleForm::PlaceThumbA() {
  int32_t low = 0, high = 0;
  BoundsA(low, high);
  // The reverse of SliderAMoved: value 6 in a range of 1 to 11 puts the thumb at 338 + 52 * 5 / 10
  // = 364. The group's highest value must lie above its lowest, because their difference is the
  // divisor.
  SliderA->Left = kThumbMinA + (kThumbMaxA - kThumbMinA) * (AppearanceA - low) / (high - low);
}

void Tqm_NewRoleForm::PlaceThumbB() {
  int32_t low = 0, high = 0;
  BoundsB(low, high);
  SliderB->Left = kThumbMinB + (kThumbMaxB - kThumbMinB) * (AppearanceB - low) / (high - low);
}

void Tqm_NewRoleForm::SwapFigureGroup() {
  // Both values change places together, because the group is told from A alone while the bounds of
  // B come from B. The saved pair keeps the last choice of the hidden group, so switching back
  // restores it.
  std::swap(AppearanceA, SavedAppearanceA);
  std::swap(AppearanceB, SavedAppearanceB);
  int32_t low = 0, high = 0;
  // Read after the swap, so that buttons and thumbs follow the group now shown.
  BoundsA(low, high);
  UpdateStepButtons(PrevA, NextA, AppearanceA, low, high);
  BoundsB(low, high);
  UpdateStepButtons(PrevB, NextB, AppearanceB, low, high);
  PlaceThumbA();
  PlaceThumbB();
}

void Tqm_NewRoleForm::SetFigureGroup1() {
  // Pressing the button of the group already shown does nothing; a swap there would bring up the
  // other group.
  if (AppearanceA >= 0x80) SwapFigureGroup();
}

void Tqm_NewRoleForm::SetFigureGroup2() {
  if (AppearanceA < 0x80) SwapFigureGroup();
}

// ---- start place --------------------------------------------------------------------------

int32_t Tqm_NewRoleForm::PlaceCircleAt(int32_t x, int32_t y) {
  for (int32_t i = 0; i < 4; ++i) {
    const PlaceCircle& c = kCircles[i];
    // Widened to 64 bits so that the squares cannot overflow.
    const int64_t dx = x - c.x, dy = y - c.y;
    // The rim does not count: the point (155, 121) is exactly 30 from the centre of circle 0, and
    // 900 < 900 is false.
    if (dx * dx + dy * dy < static_cast<int64_t>(c.radius) * c.radius) return i;
  }
  return -1;
}

int32_t Tqm_NewRoleForm::GetTag() {
  if (!ChoosingPlace || !qm_MenuHandler) return 0;
  return PlaceCircleAt(qm_MenuHandler->MouseX, qm_MenuHandler->MouseY) >= 0 ? 4 : 0;
}

void Tqm_NewRoleForm::ChoosePlaceAt(int32_t x, int32_t y) {
  // Cleared before the circle is looked up, so a press outside the circles closes the map as well
  // and keeps the earlier StartPlace.
  ChoosingPlace = 0;
  const int32_t circle = PlaceCircleAt(x, y);
  if (circle < 0) return;
  StartPlace = kStartPlaces[static_cast<size_t>(circle)];
  if (qm_Cursor) qm_Cursor->ChangeCursor(0);
}

void Tqm_NewRoleForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (ChoosingPlace) ChoosePlaceAt(x, y);
}

// ---- the create button ---------------------------------------------------------------------

bool Tqm_NewRoleForm::IsPrintableText(std::string_view text) {
  // An empty text is refused here; IsValidName alone would accept it.
  if (text.empty()) return false;
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b >= 0x80) {
      // Skips a two-byte character without looking at its second byte. A lone first byte at the
      // end passes here and is left to IsValidName.
      i += 2;
      continue;
    }
    if (b < 0x21) return false;
    ++i;
  }
  return true;
}

bool Tqm_NewRoleForm::IsValidName(std::string_view name) {
  static constexpr char kRefused[] = "!#$%&()+/<=?[\\]{}";
  size_t i = 0;
  while (i < name.size()) {
    const auto b = static_cast<uint8_t>(name[i]);
    if (b < 0x80) {
      // The list is searched without its closing zero, hence the - 1; the zero byte has its own
      // test.
      if (b == 0 || b == ' ' || std::memchr(kRefused, b, sizeof kRefused - 1)) return false;
      ++i;
      continue;
    }
    // Must come before the next byte is read, which would lie past the end of the name.
    if (i + 1 == name.size()) return false;  // ends in the first byte of a pair
    const auto t = static_cast<uint8_t>(name[i + 1]);
    if (IsBlankChar(2, b, t) || !IsBig5Char(name.substr(i, 2))) return false;
    // Pairs refused even if IsBig5Char accepts them: 0xC7 0x88 gets past this test, 0xC7 0x89 does
    // not. Second bytes of BIG5 start at 0x40, so the last case rules out all characters led by
    // 0xA1 or 0xFA.
    if ((b == 0xC7 && t >= 0x89) || (b == 0xC8 && t >= 0x2B && t <= 0xD3) || ((b == 0xA1 || b == 0xFA) && t >= 0x1E))
      return false;
    i += 2;
  }
  return true;
}

bool Tqm_NewRoleForm::IsValidTypedName(std::string_view typed) {
  // The conversion pairs a last lone lead byte with a space: a name cut in
  // the middle of a character is refused before it.
  for (size_t i = 0; i < typed.size(); i += static_cast<uint8_t>(typed[i]) >= 0x80 ? 2 : 1)
    if (static_cast<uint8_t>(typed[i]) >= 0x80 && i + 1 == typed.size()) return false;
  return IsValidName(WireText(std::string(typed)));
}

std::string Tqm_NewRoleForm::BuildRecord(const std::string& name, const std::string& nick) const {
  std::string r;
  // Layout: the start place in two bytes, low byte first (0x0102 goes out as 02 01), name and
  // nickname each behind a length byte, one byte per attribute, appearance A and B, month, day. A
  // 4-byte name takes 5 bytes. The order is fixed, since nothing in the record marks the fields.
  r.push_back(static_cast<char>(StartPlace & 0xFF));
  r.push_back(static_cast<char>(StartPlace >> 8));
  // The inputs hold at most 16 bytes; a longer text would not fit its length byte.
  const auto text8 = [&r](const std::string& t) {
    const size_t n = t.size() < 255 ? t.size() : 255;
    r.push_back(static_cast<char>(n));
    r.append(t, 0, n);
  };
  text8(name);
  text8(nick);
  for (int32_t v : CurAttr) r.push_back(static_cast<char>(v & 0xFF));
  r.push_back(static_cast<char>(AppearanceA));
  r.push_back(static_cast<char>(AppearanceB));
  // Falls back to 1 without the pop-up, as Paint does, so the record agrees with what the form
  // shows.
  r.push_back(static_cast<char>((qm_MonthPop ? qm_MonthPop->Value : 1) & 0xFF));
  r.push_back(static_cast<char>((qm_DatePop ? qm_DatePop->Value : 1) & 0xFF));
  return r;
}

std::string Tqm_NewRoleForm::GetRoleData() const {
  // While the name check is pending the frozen record is returned, so it carries the very name
  // that was sent for checking. At other times the record is built from the current inputs.
  if (Creating && !PendingRecord.empty()) return PendingRecord;
  return BuildRecord(WireText(NameEdit->Text), WireText(NickEdit->Text));
}

void Tqm_NewRoleForm::CreateRole() {
  if (Creating) return;
  const std::string& typedName = NameEdit->Text;
  const std::string& typedNick = NickEdit->Text;
  const std::string name = WireText(typedName);
  const std::string nick = WireText(typedNick);
  // The printable test also refuses empty texts. The stricter IsValidName applies to the name
  // only, on its converted form. Banned words are looked for in the typed and the converted texts,
  // since the same word has different bytes in the two encodings.
  if (!IsPrintableText(name) || !IsPrintableText(nick) || IsReservedName(typedName, name) || !IsValidName(name) ||
      StageHasBannedWord(typedName) || StageHasBannedWord(typedNick) || StageHasBannedWord(name) ||
      StageHasBannedWord(nick)) {
    ShowMessage("请输入正确玩家姓名及外号");
    return;
  }
  // Every point must be spent: even one left in the pool stops the creation.
  if (PoolLeft != 0) {
    ShowMessage("创建角色前,需要把属性点全部分配！");
    return;
  }
  // Creating and the record are set before the name goes out, so whatever handles the answer finds
  // them ready.
  Creating = 1;
  PendingRecord = BuildRecord(name, nick);
  if (StageViewHooks.SendNewRoleName) StageViewHooks.SendNewRoleName(name);
  // Nothing takes input until the answer; a server that does not answer
  // gives the window back (Esc or the wait's limit).
  qm_ServerWait.Start([] {
    // Goes through the global instead of capturing this: FreeRoleCreationWindows may have freed
    // the form during the wait, and it nulls the pointer.
    if (qm_NewRoleForm) qm_NewRoleForm->NameCheckUnanswered();
  });
}

void Tqm_NewRoleForm::NameCheckUnanswered() {
  // A late call after the attempt has ended changes nothing and shows no box.
  if (!Creating) return;
  Creating = 0;
  // Dropped so that the next attempt starts from the inputs as they are then.
  PendingRecord.clear();
  AddErrorLog("role creation: the server did not answer the name check; the create button asks again");
  ShowMessage("服务器没有回应，请再试一次");
}

// ---- drawing ----------------------------------------------------------------------------------

void Tqm_NewRoleForm::PreviewTick(uint32_t now) {
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 20 it gives 36.
  // One call advances at most one frame, however long the pause was.
  if (static_cast<uint32_t>(now - PreviewTime) < 100) return;
  PreviewTime = now;
  // The >= sense of this test matters after a change of figure: frame 10 of a 12-frame action
  // becomes 11 and wraps at once for a 7-frame one.
  if (++PreviewFrame < PreviewFrames(AppearanceB)) return;
  PreviewFrame = 0;
  // The actions go round: 2, then 3, then one drawn at random from 4 upwards, then 2 again.
  if (PreviewAction == 2) {
    PreviewAction = 3;
  } else if (PreviewAction == 3) {
    PreviewAction = static_cast<uint8_t>(4 + platform::Random(3));
  } else {
    PreviewAction = 2;
  }
}

void Tqm_NewRoleForm::DrawPreview(const TPoint& o) {
  // The place the figure stands in: the figure is clipped to it.
  const TRect r{o.X + kPreviewRect.Left, o.Y + kPreviewRect.Top, o.X + kPreviewRect.Right, o.Y + kPreviewRect.Bottom};
  // The figure: appearance B names the body model, facing the player, in the
  // default clothes; the character compositor paints it onto the screen.
  if (!MainRole || !DXDraw) return;
  std::array<uint16_t, 3> equipment{0, 0, 0};
  MainRole->DrawRoleToBitmap(o.X + kPreviewFootX, o.Y + kPreviewFootY, 0, AppearanceB, PreviewAction,
                             kPreviewDirection, PreviewFrame, equipment, *DXDraw, r, 0, 0);
}

void Tqm_NewRoleForm::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  // The map replaces the form, so the preview does not advance while it is open.
  if (ChoosingPlace) {
    canvas.DrawPicture(MapPicture, 0, 0, false);
    if (qm_MenuHandler) {
      const int32_t circle = PlaceCircleAt(qm_MenuHandler->MouseX, qm_MenuHandler->MouseY);
      if (circle >= 0) {
        const PlaceCircle& c = kCircles[circle];
        canvas.DrawPicture(PlacePictures[static_cast<size_t>(circle)], c.pictureX, c.pictureY, true);
      }
    }
    return;
  }
  const TPoint o = Origin();
  canvas.DrawPicture(Picture, o.X, o.Y, true);
  // Runs before the drawing, so the figure appears with the frame and action just chosen.
  PreviewTick(qm_NowTime);
  DrawPreview(o);
  const auto text = [&](int32_t x, int32_t y, const std::string& s) {
    canvas.DrawText(0, o.X + x, o.Y + y, 0, kTextColour, 0, 100, 15, s, true);
  };
  text(159, 158, PickerLabel(qm_MonthPop ? qm_MonthPop->Value : 1));
  text(278, 158, PickerLabel(qm_DatePop ? qm_DatePop->Value : 1));
  for (int32_t i = 0; i < kAttrCount; ++i) text(188, 190 + 34 * i, std::to_string(CurAttr[static_cast<size_t>(i)]));
  text(196, 428, std::to_string(PoolLeft));
}

void Tqm_NewRoleForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // The children are left out with the map open, so no button or input is painted over it or takes
  // the hover.
  if (ChoosingPlace) {
    // The map covers the screen: the form is under the mouse wherever it is.
    handler.Hover = this;
    return;
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// ---- the stage's windows ----------------------------------------------------------------------

void CreateRoleCreationWindows() {
  // A second call while the windows exist does nothing, so none is made twice.
  if (qm_NewRoleForm) return;
  qm_NewRoleForm = new Tqm_NewRoleForm();
  qm_MonthPop = new Tqm_MonthPop();
  qm_DatePop = new Tqm_DatePop();
  if (qm_MenuHandler) {
    qm_MenuHandler->AddForm(qm_NewRoleForm);
    qm_MenuHandler->AddForm(qm_MonthPop);
    qm_MenuHandler->AddForm(qm_DatePop);
    qm_MenuHandler->SetActive(qm_NewRoleForm->NameEdit);
  } else {
    // With no window manager to show it, the form is made visible directly.
    qm_NewRoleForm->SetVisible(true);
  }
}

void FreeRoleCreationWindows() {
  // The pointers are copied and the globals nulled before anything is deleted, so code that tests
  // a global during the clean-up does not reach a freed window. A repeated call finds nulls and
  // skips them.
  Tqm_GrBasic* forms[3] = {qm_NewRoleForm, qm_MonthPop, qm_DatePop};
  qm_NewRoleForm = nullptr;
  qm_MonthPop = nullptr;
  qm_DatePop = nullptr;
  for (Tqm_GrBasic* f : forms) {
    if (!f) continue;
    // Taken off the window manager first, so that it holds no pointer to a deleted form.
    if (qm_MenuHandler) qm_MenuHandler->RemoveForm(f);
    delete f;
  }
}
