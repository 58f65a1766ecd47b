/*
 * Loads a file of fixed-size page records and walks the player through them. CurrentPage selects
 * the page, LayoutPage computes where its choices lie, and Draw and ChoiceAt both rely on that
 * layout, so it must run after each page change. History holds the path taken, with the current
 * page as its last entry. A choice that ends the guide frees this window and passes its text to
 * the message form, whose OK resumes the command panel. The example pop-up belongs to the guide
 * and is freed with it.
 */
#include "features/org/drel_simulate.h"

#include <algorithm>

#include "base/qm_fieldreader.h"
#include "features/org/org_state.h"
#include "features/org/org_windows.h"
#include "gamedata/data_file.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/paths.h"
#include "ui/qm_commandform.h"

namespace {

constexpr uint16_t kGuideDark = 0x0841, kGuideWhite = 0xFFFF, kGuideYellow = 0xFFE0, kGuideBlue = 0x001F,
                   kGuideRed = 0xF800, kGuideGreen = 0x07E0;

// The three buttons: left edge and label x (relative to the window).
struct GuideButton {
  int32_t x, labelX;
  const char* label;
};
// The label x is stored per button because the shorter middle label starts 28 pixels in, against
// 20 for the other two.
constexpr GuideButton kGuideButtons[3] = {{200, 220, "回上页"}, {295, 323, "举例"}, {390, 410, "见习生"}};
constexpr int32_t kGuideButtonY = 430, kGuideButtonW = 88, kGuideButtonH = 24;

// A text of up to 255 bytes after its length byte.
std::string GuideText(const FieldReader& r, size_t offset) {
  // One length byte plus at most 255 bytes of text fill a 256-byte field exactly, which is why the
  // fields in ReadPages lie 256 apart.
  const size_t n = r.U8(offset, "text length");
  return std::string(r.Span(offset + 1, n, "text"));
}

// Rounds up: 55 bytes at 54 a line need 2 lines, and 0 bytes need none.
int32_t CeilDiv(size_t bytes, size_t by) { return static_cast<int32_t>((bytes + by - 1) / by); }

// The first "@" that is a character of its own (never the second byte of a
// two-byte character).
size_t FindExampleMark(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c == '@') return i;
    // A byte from 0x81 up starts a two-byte character, whose second byte may equal "@". For the
    // bytes A4 40 40 the result is 2, not 1. A lone lead byte at the very end counts as one, so
    // the scan stays within the text.
    i += c >= 0x81 && i + 1 < text.size() ? 2 : 1;
  }
  return std::string::npos;
}

}  // namespace

// ---- the example pop-up -----------------------------------------------------------

TDrel_SimulatePop::TDrel_SimulatePop() {
  Enabled = true;
  SetBorder(0);
  SetBounds(330, 130, 254, 300);
  Picture = WidgetCanvas().FindPicture("add007");
}

void TDrel_SimulatePop::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  for (size_t k = 0; k < Parts.size(); ++k) {
    const std::string& part = Parts[k];
    // At 8 pixels a byte, a 6-byte label starting at x 12 ends at 60 and a 10-byte label at 92,
    // where the rest of the text begins. Both layouts end at x 236.
    const size_t label = k < 3 ? 6 : 10;
    const int32_t restX = k < 3 ? 60 : 92, restWidth = k < 3 ? 176 : 144;
    const int32_t y = Top + PartY[k];
    c.DrawText(0, Left + 12, y, 0, kGuideBlue, 0, 224, 20, std::string_view(part).substr(0, label), true);
    // substr throws when its start lies past the end, so a part shorter than its label must not
    // reach the second draw.
    if (part.size() > label)
      c.DrawText(0, Left + restX, y, 0, kGuideDark, 0, restWidth, 20, std::string_view(part).substr(label), true);
  }
}

void TDrel_SimulatePop::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  DrawChildren(handler);
}

// ---- the guide ------------------------------------------------------------------------

TDrel_Simulate::TDrel_Simulate() {
  Enabled = true;
  SetBorder(0);
  SetBounds(200, 30, 500, 479);
  Picture = WidgetCanvas().FindPicture("sghost01");
  ButtonPicture = WidgetCanvas().FindPicture("myteam06");
  Pop = new TDrel_SimulatePop();
  if (qm_MenuHandler) qm_MenuHandler->AddForm(Pop);
  // The first page is the bottom of the history, so going back always has a page to land on while
  // the guide is open.
  History.push_back(0);
}

TDrel_Simulate::~TDrel_Simulate() {
  if (OrgState::Of(OrgModule::Get()).DrelSimulate.get() == this) OrgState::Of(OrgModule::Get()).DrelSimulate.release();
  // The pop-up was registered on its own, so destroying the guide has to free it as well.
  FreeManagedForm(Pop);
}

std::vector<SimulatePage> TDrel_Simulate::ReadPages(std::string_view bytes) {
  std::vector<SimulatePage> pages;
  if (bytes.size() < 4) return pages;
  const FieldReader head(bytes, "guide file");
  const int32_t count = head.I32(0, "page count");
  // Only complete records count. A file of 5,500 bytes holds (5500 - 4) / 1799 = 3 pages, even if
  // its header claims 10.
  const size_t whole = (bytes.size() - 4) / SimulatePage::kRecordSize;
  // A negative count must be caught before the cast, which would turn it into a huge number.
  const size_t n = count <= 0 ? 0 : std::min(static_cast<size_t>(count), whole);
  for (size_t i = 0; i < n; ++i) {
    // Each reader sees just its own record, so offsets below are relative to the record and cannot
    // reach into the next one.
    const FieldReader r(bytes.substr(4 + i * SimulatePage::kRecordSize, SimulatePage::kRecordSize), "guide page");
    SimulatePage p;
    p.Text = GuideText(r, 1);
    for (size_t k = 0; k < 5; ++k) {
      // The five choices fill bytes 257 to 1536, their targets 1537 to 1541, and the example
      // starts at 1543 and ends with the record at 1798. Bytes 0 and 1542 are not read.
      p.Choices[k] = GuideText(r, 257 + 256 * k);
      p.Targets[k] = r.U8(1537 + k, "choice target");
    }
    p.Example = GuideText(r, 1543);
    pages.push_back(std::move(p));
  }
  return pages;
}

void TDrel_Simulate::LoadFile() {
  const std::string path = platform::ProgramPath("dat\\Simulate.dat");
  // A missing or unreadable file leaves Pages as it was; ShowGuide decides what an empty list
  // means.
  if (!platform::FileExists(path)) return;
  const auto bytes = gamedata::ReadDataFile(path);
  if (!bytes) return;
  Pages = ReadPages(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

const SimulatePage* TDrel_Simulate::Current() const {
  // Covers an empty page list too, so callers have to test for null.
  if (CurrentPage < 0 || static_cast<size_t>(CurrentPage) >= Pages.size()) return nullptr;
  return &Pages[static_cast<size_t>(CurrentPage)];
}

void TDrel_Simulate::LayoutPage() {
  const SimulatePage* page = Current();
  if (!page) {
    // With no choice marked present, neither Draw nor ChoiceAt uses the tops and line counts left
    // from an earlier page.
    ChoicePresent.fill(0);
    return;
  }
  // Leaves one blank line below the text: 100 bytes take 2 lines, so the first choice starts at 20
  // * 3 + 30 = 90. If that choice takes 2 lines, the next starts at 130.
  ChoiceTop[0] = static_cast<uint16_t>(20 * (CeilDiv(page->Text.size(), kLineBytes) + 1) + 30);
  for (size_t k = 0; k < 5; ++k) {
    ChoicePresent[k] = page->Choices[k].empty() ? 0 : 1;
    if (!ChoicePresent[k]) continue;
    ChoiceLines[k] = static_cast<uint8_t>(CeilDiv(page->Choices[k].size(), kLineBytes));
    if (k < 4) ChoiceTop[k + 1] = static_cast<uint16_t>(ChoiceTop[k] + 20 * ChoiceLines[k]);
  }
}

void TDrel_Simulate::ShowGuide() {
  LoadFile();
  if (Pages.empty()) {
    // Nothing to walk through: the command goes on as after the last page.
    Tqm_CommandForm* panel = qm_CommandForm;
    // This may free the window, so only the local panel pointer is used afterwards.
    CloseGuide();
    if (panel) panel->ContinueCommand();
    return;
  }
  LayoutPage();
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void TDrel_Simulate::SplitExample(const std::string& text) {
  std::string rest = text;
  Pop->PartY[0] = 15;
  for (size_t k = 0; k < 3; ++k) {
    // Cuts off one part per pass. When marks run out, the remaining first three parts are cleared
    // and whatever text is left becomes the fourth part.
    const size_t at = FindExampleMark(rest);
    if (at == std::string::npos) {
      Pop->Parts[k].clear();
    } else {
      Pop->Parts[k] = rest.substr(0, at);
      rest.erase(0, at + 1);
    }
    // The label shares the first line with the text, so only the bytes after it count, 22 to a
    // line to match the 176-pixel width in the pop-up's Paint. A 50-byte part has a body of 44,
    // takes 2 lines and puts the next part 40 pixels lower. An empty part takes no height.
    const size_t body = Pop->Parts[k].size() > 6 ? Pop->Parts[k].size() - 6 : 0;
    Pop->PartY[k + 1] = static_cast<uint8_t>(Pop->PartY[k] + 20 * CeilDiv(body, 22));
  }
  Pop->Parts[3] = rest;
}

void TDrel_Simulate::CloseGuide() {
  History.clear();
  FreeManagedForm(Pop);
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
  // The window held by the global is freed (nothing of it is read after).
  if (OrgState::Of(OrgModule::Get()).DrelSimulate.get() == this) FreeManagedForm(OrgState::Of(OrgModule::Get()).DrelSimulate);
}

int32_t TDrel_Simulate::ChoiceAt(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  for (size_t k = 0; k < 5; ++k) {
    if (!ChoicePresent[k]) continue;
    // The rectangle covers all wrapped lines of the choice, so a press on its second line counts
    // as well.
    if (rx >= 17 && rx < 450 && ry >= ChoiceTop[k] && ry < ChoiceTop[k] + 20 * ChoiceLines[k])
      return static_cast<int32_t>(k) + 1;
  }
  return 0;
}

int32_t TDrel_Simulate::ButtonAt(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  for (int32_t b = 0; b < 3; ++b) {
    const int32_t bx = kGuideButtons[b].x;
    if (rx >= bx && rx < bx + kGuideButtonW && ry >= kGuideButtonY && ry < kGuideButtonY + kGuideButtonH) return b;
  }
  return -1;
}

void TDrel_Simulate::MouseDown(TShiftState, int32_t x, int32_t y) {
  bool finished = false;
  std::string finalText;
  // 1. A choice: another page, or the end of the guide with its text. A
  // target beyond the last page does nothing.
  if (const int32_t k = ChoiceAt(x, y); k > 0 && Current()) {
    const SimulatePage& page = *Current();
    const uint8_t target = page.Targets[static_cast<size_t>(k - 1)];
    // Targets are one above the page index: target 3 opens Pages[2]. Target 1 matches neither
    // branch and so has no effect.
    if (target >= 2 && static_cast<size_t>(target - 1) < Pages.size()) {
      CurrentPage = static_cast<int16_t>(target - 1);
      // Pushed together with the change of CurrentPage, so the last history entry stays the page
      // on display.
      History.push_back(CurrentPage);
      LayoutPage();
    } else if (target == 0) {
      finished = true;
      // Copied because the page it comes from is freed with the window before the text is shown.
      finalText = page.Choices[static_cast<size_t>(k - 1)];
    }
  }
  const int32_t button = ButtonAt(x, y);
  // 2. Back: the page before the last one of the history.
  if (button == 0) {
    const int32_t c = static_cast<int32_t>(History.size());
    // With the history 0, 3, 5 the size is 3, so entry 1, page 3, is shown and 5 is dropped. A
    // single entry means the first page, which is kept in the history.
    if (c - 2 == -1) {
      CurrentPage = 0;
    } else if (c - 2 >= 0) {
      CurrentPage = History[static_cast<size_t>(c - 2)];
      History.pop_back();
    }
    LayoutPage();
  }
  // 3. The example of the page.
  if (button == 1 && Current()) {
    SplitExample(Current()->Example);
    Pop->SetVisible(true);
    Pop->Popup(Pop->Left, Pop->Top);
  }
  // 4. The end: the final message takes the guide's place.
  if (finished) {
    // CloseGuide switches modality off, so it has to run before ShowText makes the message window
    // modal. From here on only the local text is used.
    CloseGuide();
    EnsureManagedForm(OrgState::Of(OrgModule::Get()).DrelMessageForm).ShowText(finalText);
  }
}

void TDrel_Simulate::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // The background is laid in two pieces, 360 and 119 pixels high, to fill the window's 479. The
  // second starts at source row 260, so rows 260 to 359 are used twice.
  c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, 500, 360}, true);
  c.DrawPictureRect(Picture, Left, Top + 360, TRect{0, 260, 500, 379}, true);
}

void TDrel_Simulate::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t hoverButton = ButtonAt(MenuMouseX(), MenuMouseY());
  for (int32_t b = 0; b < 3; ++b) {
    const bool lit = b == hoverButton;
    c.DrawPictureRect(ButtonPicture, Left + kGuideButtons[b].x, Top + kGuideButtonY,
                      lit ? TRect{88, 0, 176, 24} : TRect{0, 0, 88, 24}, true);
    c.DrawText(0, Left + kGuideButtons[b].labelX, Top + 435, 0, lit ? kGuideDark : kGuideWhite, lit ? kGuideWhite : 0,
               100, 20, kGuideButtons[b].label, !lit);
  }
  if (const SimulatePage* page = Current()) {
    c.DrawText(0, Left + 30, Top + 23, 0, kGuideYellow, 0, 450, 20, page->Text, true);
    const int32_t hoverChoice = ChoiceAt(MenuMouseX(), MenuMouseY());
    for (size_t k = 0; k < 5; ++k) {
      if (!ChoicePresent[k]) continue;
      const bool lit = static_cast<int32_t>(k) + 1 == hoverChoice;
      const int32_t text = lit ? kGuideRed : kGuideWhite, back = lit ? kGuideGreen : 0;
      const int32_t y = Top + ChoiceTop[k];
      c.DrawText(0, Left + 17, y, 0, text, back, 16, 20, std::to_string(k + 1) + ".", !lit);
      c.DrawText(0, Left + 33, y, 0, text, back, 450, 20, page->Choices[k], !lit);
    }
  }
  // The third button has no press action: its note shows only while the pointer is over it. Drawn
  // after the page, it covers any choices beneath.
  if (hoverButton == 2) {
    struct NoteLine {
      int32_t y;
      const char* text;
    };
    static constexpr NoteLine kApprenticeNote[] = {
        {290, "※附注"},
        {310, "【门派见习生】"},
        {330, "权利：使用门频、看门派状况、捐款。"},
        {350, "可学武功：师父的基本功及部分自创武功，不能跟门派中其他的人互学。"},
        {390, "门派见习生可自行使用指令正式入派或维持门派见习生的身份或自由脱离，不受处罚。"}};
    for (const NoteLine& line : kApprenticeNote)
      c.DrawText(0, Left + 20, Top + line.y, 0, kGuideWhite, kGuideBlue, 450, 20, line.text, false);
  }
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

// The reference is not kept, since ShowGuide may free the window when there are no pages.
void OpenSectGuide() { EnsureManagedForm(OrgState::Of(OrgModule::Get()).DrelSimulate).ShowGuide(); }

// ---- the final message ------------------------------------------------------------------

TDrel_MessageForm::TDrel_MessageForm() {
  Enabled = true;
  SetBorder(0);
  SetBounds(300, 100, 254, 240);
  Picture = WidgetCanvas().FindPicture("add002");
  OkButton = org_windows::PlacedButton<Tqm_Button>(this, "yes001", 100, 198, 48, 20);
  OkButton->OnMouseDown = [this] { OkClick(); };
}

void TDrel_MessageForm::ShowText(const std::string& text) {
  Text = text;
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetActive(this);
    qm_MenuHandler->SetModal(true, this);
  }
}

void TDrel_MessageForm::OkClick() {
  Tqm_CommandForm* panel = qm_CommandForm;
  // LeaveWindow ends this window's life, so the panel is reached through the local pointer and no
  // member is read below.
  if (OrgState::Of(OrgModule::Get()).DrelMessageForm.get() == this) org_windows::LeaveWindow(OrgState::Of(OrgModule::Get()).DrelMessageForm);
  if (panel) panel->ContinueCommand();
}

void TDrel_MessageForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 17, Top + 20, 0, kGuideDark, 0, 220, 20, Text, true);
}

void TDrel_MessageForm::Draw(Tqm_MenuHandler& handler) {
  // Painting, hover handling and child drawing are all skipped while hidden, so an invisible
  // window does not react to the pointer here.
  if (!Visible) return;
  Paint();
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}
