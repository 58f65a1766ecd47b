/*
 * Draws a scrolling text list in one of several looks and reports a pressed entry through OnPick.
 * The owner fills Entries and Rows and then calls Show, which sets the counts that drawing,
 * scrolling and hit tests rely on. TopEntry is the scroll position: the arrows change it and
 * PlaceThumb moves the thumb to match, while a drag runs the other way through ThumbMoved.
 * Trf_OrgMemberForm reuses the list for a member payload that it parses and sorts itself.
 */
#include "features/pets/rf_airlightlist.h"

#include <algorithm>

#include "features/pets/pets_state.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"

namespace {

// Values are positional and must follow the field order of Kind. Draw reads some zeros as
// switches: zero trackRows draws no track, a zero wrap takes the width from the text, and zero
// secondX leaves out the second column.
constexpr Trf_AirLightList::Kind kAirLightKinds[] = {
    {"tnd005", 86, 107, 70, 6, 70, 90, 72, 17, 81, 85, 72, 6, 5, 5, 5, 10, 224, 0, 0xFFE0, 0xF800, 0xFFFF, 0xFFE0, 144,
     128},
    {"tnd006", 474, 107, 458, 3, 458, 92, 460, 13, 83, 92, 460, 6, 5, 5, 5, 10, 448, 0, 0xFFE0, 0xF800, 0xF800, 0xFFE0, 0,
     0},
    {"add007", 254, 300, 230, 13, 230, 276, 232, 23, 266, 270, 231, 15, 15, 15, 15, 15, 230, 150, 0x001F, 0x07E0,
     0x0841, 0x001F, 0, 0},
    {"alf001", 599, 422, 518, 87, 518, 314, 520, 98, 304, 0, 0, 0, 75, 90, 75, 75, 525, 0, 0xFFE0, 0xF800, 0xFFFF,
     0xFFE0, 0, 0},
};

const Trf_AirLightList::Kind& AirLightKindOf(const std::string& name) {
  for (const auto& k : kAirLightKinds)
    if (name == k.name) return k;
  // A name outside the table gets the add007 geometry, so kind_ always has a target; the picture
  // is still looked up by the given name.
  return kAirLightKinds[2];
}

}  // namespace

Trf_AirLightList::Trf_AirLightList(const std::string& pictureName) : KindName(pictureName) {
  kind_ = &AirLightKindOf(pictureName);
  const Kind& k = *kind_;
  SetBounds(0, 0, k.width, k.height);
  SetBorder(0);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  Picture = c.FindPicture(pictureName);
  TrackPicture = c.FindPicture("scr004");
  if (KindName == "alf001") {
    CloseButton = new Tqm_CloseButton(this);
    CloseButton->SetBounds(555, 28, 16, 16);
    CloseButton->Picture = c.FindPicture("cls002");
    // Back to the top; the button hides the window when its look ends.
    CloseButton->OnMouseDown = [this] {
      TopEntry = 0;
      PlaceThumb();
    };
  }
  UpButton = new Tqm_Button(this);
  UpButton->SetBounds(k.upX, k.upY, 12, 12);
  UpButton->Picture = c.FindPicture("lvr008");
  UpButton->OnMouseDown = [this] { ScrollUp(); };
  DownButton = new Tqm_Button(this);
  DownButton->SetBounds(k.downX, k.downY, 12, 12);
  DownButton->Picture = c.FindPicture("lvr009");
  DownButton->OnMouseDown = [this] { ScrollDown(); };
  Thumb = new Tqm_ScrollButton(this);
  Thumb->SetBounds(k.thumbX, k.thumbMin, 10, 10);
  Thumb->Picture = c.FindPicture("scr005");
  Thumb->Orientation = 1;
  Thumb->SetMinPos(k.thumbMin);
  Thumb->SetMaxPos(k.thumbMax);
  // A drag sets TopEntry from the thumb; on release PlaceThumb moves the thumb to the exact spot
  // for that entry.
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Enabled = true;
  SetVisible(true);
}

void Trf_AirLightList::Show(uint8_t mode) {
  Mode = mode;
  EntryCount = static_cast<int32_t>(Entries.size());
  RowsShown = std::min(EntryCount, Rows);
  // The list may have shrunk since it was last shown. The inner max keeps the upper bound from
  // falling below the lower one, as std::clamp needs: 4 entries in 6 rows give a limit of 0, not
  // -2.
  TopEntry = std::clamp(TopEntry, 0, std::max(EntryCount - Rows, 0));
  PlaceThumb();
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(false, nullptr);
    qm_MenuHandler->RemoveHideForm(this);
    qm_MenuHandler->AddRestoreForm(this);
  }
}

void Trf_AirLightList::Hide() {
  if (qm_MenuHandler) {
    qm_MenuHandler->RemoveRestoreForm(this);
    qm_MenuHandler->AddHideForm(this);
  }
}

void Trf_AirLightList::ScrollUp() {
  if (TopEntry > 0) {
    --TopEntry;
    PlaceThumb();
  }
}

void Trf_AirLightList::ScrollDown() {
  if (TopEntry < EntryCount - Rows) {
    ++TopEntry;
    PlaceThumb();
  }
}

void Trf_AirLightList::PlaceThumb() {
  if (!Thumb) return;
  const Kind& k = *kind_;
  // This branch also avoids a division by zero when the entries just fill the rows. Below,
  // multiplying first keeps the fraction: with a 60 pixel range, 20 entries and 14 rows, TopEntry
  // 3 puts the thumb 60 * 3 / 6 = 30 below thumbMin.
  if (EntryCount <= Rows) Thumb->SetTop(k.thumbMin);
  else Thumb->SetTop(k.thumbMin + (k.thumbMax - k.thumbMin) * TopEntry / (EntryCount - Rows));
}

void Trf_AirLightList::ThumbMoved() {
  if (!Thumb || Rows >= EntryCount) return;
  const Kind& k = *kind_;
  if (k.thumbMax <= k.thumbMin) return;
  // The inverse of PlaceThumb, rounded down: with the same numbers, a thumb 25 pixels below
  // thumbMin gives 25 * 6 / 60 = 2.
  TopEntry = std::clamp((Thumb->Top - k.thumbMin) * (EntryCount - Rows) / (k.thumbMax - k.thumbMin), 0,
                        EntryCount - Rows);
}

// Takes screen coordinates and returns an index into Entries, not a row: row 2 with TopEntry 3
// gives 5. Rows are 16 high at a step of 17, so the pixel between two rows hits neither.
int32_t Trf_AirLightList::EntryAt(int32_t x, int32_t y) const {
  const Kind& k = *kind_;
  const int32_t rx = x - Left, ry = y - Top;
  for (int32_t r = 0; r < RowsShown; ++r) {
    const int32_t rowY = k.rowY + 17 * r;
    if (rx >= k.pressLeft && rx < k.rowRight && ry >= rowY && ry < rowY + 16) return TopEntry + r;
  }
  return -1;
}

void Trf_AirLightList::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  const Kind& k = *kind_;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  if (k.trackRows > 0) c.DrawPictureRect(TrackPicture, Left + k.trackX, Top + k.trackY, TRect{0, 0, 10, k.trackRows}, true);
  DrawTitle();
  const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
  const auto underMouse = [&](int32_t r) {
    const int32_t rowY = k.rowY + 17 * r;
    return mx >= k.hoverLeft && mx < k.rowRight && my >= rowY && my < rowY + 16;
  };
  auto row = [&](int32_t r, uint16_t text, uint16_t back) {
    const int32_t entry = TopEntry + r;
    if (entry < 0 || entry >= static_cast<int32_t>(Entries.size())) return;
    const std::string& s = Entries[static_cast<size_t>(entry)];
    const int32_t fixed = underMouse(r) ? k.hoverWrap : k.wrap;
    // Without a fixed width, 17 pixels are allowed per byte: 10 bytes give 170, and an empty text
    // still gets 17.
    const int32_t wrap = fixed > 0 ? fixed : std::max(static_cast<int32_t>(s.size()) * 17, 17);
    c.DrawText(0, Left + k.rowX, Top + k.rowY + 17 * r, 0, text, back, wrap, 20, s, true);
    if (k.secondX > 0 && SecondColumnShown && entry < static_cast<int32_t>(SecondColumn.size())) {
      const std::string& t = SecondColumn[static_cast<size_t>(entry)];
      c.DrawText(0, Left + k.secondX, Top + k.rowY + 17 * r, 0, text, back, std::max<int32_t>(t.size() * 17, 17), 20,
                 t, true);
    }
  };
  for (int32_t r = 0; r < RowsShown; ++r) {
    const bool hover = underMouse(r);
    row(r, hover ? k.hoverText : k.text, hover ? k.hoverBack : 0);
  }
  // Drawn again after the loop, so the selected colour goes on last even under the mouse; a
  // selection scrolled out of view is skipped.
  if (Selected >= TopEntry && Selected < TopEntry + RowsShown) row(Selected - TopEntry, k.selectedText, 0);
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void Trf_AirLightList::MouseDown(TShiftState, int32_t x, int32_t y) {
  const int32_t entry = EntryAt(qm_MenuHandler ? qm_MenuHandler->MouseX : x, qm_MenuHandler ? qm_MenuHandler->MouseY : y);
  if (entry < 0) return;
  Selected = entry;
  // LoadMembers shows its list in mode 4, where a press only moves the selection.
  if (Mode != 4 && OnPick) OnPick(Mode, entry);
}

// ---- the organisation member list --------------------------------------------------------------

Trf_OrgMemberForm::Trf_OrgMemberForm() : Trf_AirLightList("alf001") {}

void Trf_OrgMemberForm::LoadMembers(std::string_view payload) {
  Entries.clear();
  SecondColumn.clear();
  size_t at = 0;
  // Each record is a rank byte, a length byte and the name: 3, 2, "AB" gives rank 3 with name AB
  // and moves on 4 bytes. A record running past the payload ends the reading, and the entries
  // before it stay.
  while (at + 2 <= payload.size()) {
    const uint8_t rank = static_cast<uint8_t>(payload[at]);
    const size_t length = static_cast<uint8_t>(payload[at + 1]);
    at += 2;
    if (at + length > payload.size()) break;
    Entries.push_back("第" + std::to_string(rank) + "位阶  " + std::string(payload.substr(at, length)));
    at += length;
  }
  // By the rank's first digit (the entry's third byte), as the list always was.
  for (size_t i = 0; i < Entries.size(); ++i)
    for (size_t j = i + 1; j < Entries.size(); ++j)
      if (Entries[j].size() > 2 && Entries[i].size() > 2 && Entries[j][2] < Entries[i][2])
        std::swap(Entries[i], Entries[j]);
  Rows = 14;
  Selected = 0;
  TopEntry = 0;
  Show(4);
}

void Trf_OrgMemberForm::DrawTitle() {
  WidgetCanvas().DrawText(2, Left + 184, Top + 40, 1, 0xFFE0, 0, 24 * 23, 24, "组 织 成 员 名 单", true);
}

void ShowOrgMembers(std::string_view payload) {
  if (!PetsState::Of(PetsModule::Get()).RfOrgMemberForm) {
    PetsState::Of(PetsModule::Get()).RfOrgMemberForm.reset(new Trf_OrgMemberForm());
    if (qm_MenuHandler) qm_MenuHandler->AddForm(PetsState::Of(PetsModule::Get()).RfOrgMemberForm.get());
  }
  PetsState::Of(PetsModule::Get()).RfOrgMemberForm->SetLeft(90);
  PetsState::Of(PetsModule::Get()).RfOrgMemberForm->SetTop(60);
  // LoadMembers replaces the old entries and shows the form, so one instance serves each new
  // payload.
  PetsState::Of(PetsModule::Get()).RfOrgMemberForm->LoadMembers(payload);
}
