/*
 * Runs the window in which headquarters buildings are arranged: its rows offer building groups,
 * and a chosen row sets what KDraw places next. On the yard maps it also saves and loads whole
 * arrangements. ZoneWorkOpenPreset sets Mode to 4 or 5 and opens the choice window, whose row
 * clicks come back through PresetRowClicked and whose answer comes through PresetChosen, leading
 * to ApplyPresetChoice. The loading steps share PresetCounters, one flat array laid out as war,
 * hall, then yard groups.
 */
#include "features/building/mib_zoneworkform.h"

#include <algorithm>
#include <string>

#include "features/building/building_state.h"
#include "features/building/home_buttons.h"
#include "features/building/mib_kbuildingnpc.h"
#include "features/building/mib_kdraw.h"
#include "features/building/mib_listboxes.h"
#include "gamedata/gb_big5.h"
#include "graphics/kits/b_chooseform.h"
#include "graphics/memsur.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_noteform.h"

namespace {

// Both ends belong to the range, giving eight maps. HqYardName uses the map less 9606 as its
// index, so 9613 reads the last name, index 7; a wider range needs more names there.
bool ZoneWorkYardMap(int32_t map) { return map >= 9606 && map <= 9613; }

// The picture of a mode button: the simplified one in simplified mode.
std::string ZoneWorkPicture(const char* name) {
  std::string picture = name;
  // In simplified mode "Pelk002" becomes "Pelk002s", so each picture name passed in needs a twin
  // with that suffix.
  if (IsSimplifiedMode(false)) picture += "s";
  return picture;
}

// These values index Buttons, so their number must stay within that array's eight places.
enum ZoneWorkButton : size_t { kClose, kUp, kDown, kConfirm, kUndo, kRemove, kMove, kGrid };

}  // namespace

std::string HqYardName(int32_t map) {
  static const char* const kNames[] = {"破军", "贪狼", "天魁", "艮山", "巽风", "vav", "rez", "duv"};
  return ZoneWorkYardMap(map) ? kNames[map - 9606] : "";
}

TMib_ZoneWorkForm::TMib_ZoneWorkForm(std::string altarPath) : AltarPath(std::move(altarPath)) {
  Enabled = true;
  // The map is taken once, here. The button set, the yard title and the saved slots all go by this
  // value, even if the current map changes while the window is open.
  Map = HqCurrentMap();
  Background = WidgetCanvas().FindPicture("Pelk001");
  SetBounds(660, 70, 140, 270);
  List = new TMib_ListBox5(this);
  List->SetAutoSize(0);
  List->SetRowHeight(18);
  List->SetBounds(10, 0, 250, 180);
  const bool yard = ZoneWorkYardMap(Map);
  Buttons[kClose] = HomeButton(this, "cls002", 123, 0, 17, 17, [] { ZoneWorkCancel(); });
  Buttons[kUp] = HomeButton(this, "Scr001", 119, 200, 17, 20, [this] { PageUp(); });
  Buttons[kDown] = HomeButton(this, "Scr002", 119, 220, 17, 20, [this] { PageDown(); });
  Buttons[kConfirm] = HomeButton(this, ZoneWorkPicture("Pelk002"), 5, 200, 57, 20, [] { ZoneWorkConfirm(); });
  // The undo and move places hold a different button on yard maps, so code reaching them through
  // Buttons must not assume which action they carry.
  Buttons[kUndo] = yard ? HomeButton(this, ZoneWorkPicture("Btn_AR"), 62, 200, 57, 20, [] { ZoneWorkSavePreset(); })
                        : HomeButton(this, ZoneWorkPicture("Pelk003"), 62, 200, 57, 20, [] { ZoneWorkUndo(); });
  Buttons[kRemove] = HomeButton(this, ZoneWorkPicture("Pelk004"), 5, 220, 57, 20, [] { ZoneWorkDeleteMode(); });
  Buttons[kMove] = yard ? HomeButton(this, ZoneWorkPicture("Btn_AL"), 62, 220, 57, 20, [] { ZoneWorkLoadPreset(); })
                        : HomeButton(this, ZoneWorkPicture("Pelk005"), 62, 220, 57, 20, [] { ZoneWorkMoveMode(); });
  Buttons[kGrid] = HomeButton(this, ZoneWorkPicture("Pelk006"), 5, 240, 130, 20, [] { ZoneWorkToggleGrid(); });
  Buttons[kUp]->SetVisible(!yard);
  Buttons[kDown]->SetVisible(!yard);
  Altar.Read(AltarPath);
}

TMib_ZoneWorkForm::~TMib_ZoneWorkForm() {
  // Only the holder that still points at this form is emptied, and without a delete, since the
  // form is already being destroyed.
  if (BuildingState::Of(BuildingModule::Get()).ZoneWorkForm.get() == this) BuildingState::Of(BuildingModule::Get()).ZoneWorkForm.release();
}

void TMib_ZoneWorkForm::Paint() { WidgetCanvas().DrawPicture(Background, Left, Top, true); }

void TMib_ZoneWorkForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // The hover test comes after the background and before the children, which are drawn last and so
  // lie on top.
  HoverIfInside(handler, ScreenRect());
  DrawChildren(handler);
}

void TMib_ZoneWorkForm::ChooseEntry(uint16_t entry) {
  if (entry >= EntryKinds.size() || !KDraw) return;
  const int32_t kind = EntryKinds[entry];
  // Choosing the current group again changes nothing, so the variant picked for it survives.
  if (kind == 0 || KDraw->GroupFirst == kind) return;
  const KindEntryRd* group = KDraw->GroupOfKind(kind);
  // Only the kind is cleared for a group without stock; Placing, GroupFirst and Variant keep their
  // values.
  if (group && group->Stock == 0) return KDraw->SelectKind(0);
  KDraw->Placing = 1;
  KDraw->SelectKind(kind);
  // Set after SelectKind, so these two values stand whatever that call does to them.
  KDraw->GroupFirst = kind;
  KDraw->Variant = 0;
}

void TMib_ZoneWorkForm::FillKindList() {
  List->Items.clear();
  // Items and EntryKinds are emptied and filled together, because ChooseEntry uses a list entry's
  // number as the index into EntryKinds.
  EntryKinds.clear();
  if (!KDraw) return;
  const std::vector<KindEntryRd*> groups = KDraw->CurrentGroups();
  for (const KindEntryRd* g : groups) {
    std::string name = KDraw->GroupName(g);
    // The padding counts bytes, not characters: an 8-byte name gets 4 spaces, while one of 12
    // bytes or more gets none and the number follows it directly.
    if (name.size() < 12) name.append(12 - name.size(), ' ');
    List->AddItem(name + std::to_string(g->Stock));
    EntryKinds.push_back(g->First);
  }
}

void TMib_ZoneWorkForm::PageUp() {
  if (Page > 0) --Page;
  List->ItemIndex = -1;
}

void TMib_ZoneWorkForm::PageDown() {
  ++Page;
  List->ItemIndex = -1;
}

void TMib_ZoneWorkForm::Finish() {
  TMib_KDraw* draw = KDraw;
  // The form is given up first, so nothing below may use its members; the rest works on the local
  // pointer and on globals.
  FreeZoneWorkForm();
  if (draw) {
    draw->RebuildEditGrid();
    draw->Placing = 0;
  }
  if (qm_SceneCtrl) qm_SceneCtrl->SceneKind = 6;
  // The commit comes last, after the grid is rebuilt, placing is off and the scene kind is set.
  if (draw) draw->CommitZoneLayout();
}

// ---- saved arrangements ------------------------------------------------------------

void TMib_ZoneWorkForm::AddPresetNeed(int32_t kind, int32_t amount) {
  if (!KDraw || kind == 0) return;
  // The index runs on through all three tables and advances on groups that do not match, which
  // keeps it in step with PresetCounters. The search does not stop at a hit, so a kind that heads
  // groups in two tables changes both counters.
  size_t at = 0;
  auto add = [&](const auto& table) {
    for (const KindEntryRd& g : table) {
      if (g.First == kind) PresetCounters[at] = static_cast<int16_t>(PresetCounters[at] + amount);
      ++at;
    }
  };
  add(KDraw->WarGroups);
  add(KDraw->HallGroups);
  add(KDraw->YardGroups);
}

void TMib_ZoneWorkForm::FillStockRows() {
  List->Items.clear();
  EntryKinds.clear();
  if (!KDraw) return;
  // Finds a group's counter from its address, so the pointer must lead into one of KDraw's own
  // tables; whatever is in neither the war nor the hall table is taken as a yard group. With 11
  // war groups, the third hall group has counter 11 + 2 = 13.
  auto counterOf = [this](const KindEntryRd* g) -> int32_t {
    const KindEntryRd* war = KDraw->WarGroups.data();
    const KindEntryRd* hall = KDraw->HallGroups.data();
    const KindEntryRd* yard = KDraw->YardGroups.data();
    if (g >= war && g < war + TMib_KDraw::kWarGroups) return PresetCounters[static_cast<size_t>(g - war)];
    if (g >= hall && g < hall + TMib_KDraw::kHallGroups)
      return PresetCounters[TMib_KDraw::kWarGroups + static_cast<size_t>(g - hall)];
    return PresetCounters[TMib_KDraw::kWarGroups + TMib_KDraw::kHallGroups + static_cast<size_t>(g - yard)];
  };
  const std::vector<KindEntryRd*> groups = KDraw->CurrentGroups();
  for (const KindEntryRd* g : groups) {
    std::string name = KDraw->GroupName(g);
    if (name.size() < 12) name.append(12 - name.size(), ' ');
    List->AddItem(name + std::to_string(counterOf(g)));
    EntryKinds.push_back(g->First);
  }
}

void TMib_ZoneWorkForm::PresetRowClicked(int32_t row) {
  if (!ZoneWorkYardMap(Map) || row < 0 || row >= TMib_AltarFile::kSlots) return;
  const std::string& name = Altar.Name(Map, row);
  if (Mode == 4) {
    // Names are kept in Big5; in simplified mode the editor gets GB text, which ApplyPresetChoice
    // converts back before saving.
    if (ChooseForm && ChooseForm->NameEditor)
      ChooseForm->NameEditor->SetText(IsSimplifiedMode(false) ? Big5ToGb(name) : name);
  } else if (Mode == 5) {
    if (ChooseForm && ChooseForm->NameLabel) {
      ChooseForm->NameLabel->SetCaption(name);
      // Moves the label 4 pixels left per byte, which keeps the middle at 127 for text 8 pixels
      // wide per byte: a 10-byte name starts at 87.
      ChooseForm->NameLabel->SetLeft(127 - 4 * static_cast<int32_t>(name.size()));
    }
    if (KDraw && BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC) {
      // The counters start afresh from the stock on each click, so earlier clicks do not add up.
      // Pieces in the working layout are then given back and the slot's pieces taken off: stock 2,
      // 3 laid out and 6 needed gives 2 + 3 - 6 = -1, which blocks the load.
      size_t at = 0;
      auto start = [&](const auto& table) {
        for (const KindEntryRd& g : table) PresetCounters[at++] = static_cast<int16_t>(g.Stock);
      };
      start(KDraw->WarGroups);
      start(KDraw->HallGroups);
      start(KDraw->YardGroups);
      for (const LayoutEntryRd& e : BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC->Working) AddPresetNeed(e.Kind, 1);
      for (const TMib_AltarFile::Record& rec : Altar.Slot(Map, row)) AddPresetNeed(rec.Kind, -1);
      FillStockRows();
    }
  }
  PresetSlot = row;
}

void TMib_ZoneWorkForm::PresetChosen(bool confirmed, int32_t row) {
  // The answer names the first row showing the chosen text: rows of the same
  // name (every unused slot) keep the one clicked.
  const bool sameName = PresetSlot >= 0 && PresetSlot < TMib_AltarFile::kSlots && row >= 0 &&
                        row < TMib_AltarFile::kSlots && ZoneWorkYardMap(Map) &&
                        Altar.Name(Map, PresetSlot) == Altar.Name(Map, row);
  // With slot 3 clicked and row 1 answered, slot 3 stays if both names are equal, otherwise slot 1
  // is taken. An answer of -1 also keeps the clicked slot.
  if (row != -1 && !sameName) PresetSlot = row;
  if (confirmed) return ApplyPresetChoice();
  // A row click may have replaced the stock figures with the counters, so a cancelled load puts
  // the stock back.
  if (Mode == 5) FillKindList();
}

void TMib_ZoneWorkForm::ApplyPresetChoice() {
  if (!ZoneWorkYardMap(Map) || PresetSlot < 0 || PresetSlot >= TMib_AltarFile::kSlots || !KDraw ||
      !BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC)
    return;
  TMib_KBuildingNPC& store = *BuildingState::Of(BuildingModule::Get()).MibKBuildingNPC;
  // A reference into Altar: filling it changes the slot that Write later puts in the file.
  auto& records = Altar.Slot(Map, PresetSlot);
  if (Mode == 4) {
    // The editor may be gone by the time the answer arrives; the name then comes from
    // ChooseFormAnsweredName.
    std::string typed = ChooseForm && ChooseForm->NameEditor ? ChooseForm->NameEditor->Text : ChooseFormAnsweredName;
    if (IsSimplifiedMode(false)) typed = GbToBig5(typed, true);
    // Emptied first, so a smaller arrangement leaves no pieces of the former one behind.
    records.fill(TMib_AltarFile::Record{});
    size_t next = 0;
    for (size_t slot = 0; slot < TMib_KBuildingNPC::kSlots; ++slot) {
      if (!KDraw->IsPresetEntry(static_cast<int32_t>(slot))) continue;
      const LayoutEntryRd& e = store.Working[slot];
      // Pieces are packed together: those in layout slots 0, 4 and 9 become records 0, 1 and 2.
      // Their order is kept, their slot numbers are not.
      records[next++] = TMib_AltarFile::Record{e.Kind, static_cast<uint16_t>(e.A), static_cast<uint16_t>(e.B)};
    }
    Altar.SetName(Map, PresetSlot, typed);
    Altar.Write(AltarPath);
    return ZoneWorkConfirm();
  }
  if (Mode != 5) return;
  // Checked before the working layout is cleared, so a refused load leaves the layout as it was.
  if (std::any_of(PresetCounters.begin(), PresetCounters.end(), [](int16_t c) { return c < 0; })) {
    FillKindList();
    AddNote("原料不够", 0);
    return;
  }
  std::fill(store.Working.begin(), store.Working.end(), LayoutEntryRd{});
  // Record i goes to layout slot i, and a record left out leaves its slot empty. The loop stops at
  // the shorter of the two arrays.
  for (size_t i = 0; i < records.size() && i < store.Working.size(); ++i) {
    const TMib_AltarFile::Record& rec = records[i];
    // A record the layout cannot hold (a damaged file) is left out.
    if (rec.Kind == 0 || rec.Kind > TMib_KBuildingNPC::kKinds || rec.A >= 300 || rec.B >= 300) continue;
    store.Working[i].Kind = rec.Kind;
    store.Working[i].A = rec.A;
    store.Working[i].B = rec.B;
  }
  ZoneWorkConfirm();
}

namespace {

void ZoneWorkOpenPreset(uint8_t mode) {
  TMib_ZoneWorkForm* form = BuildingState::Of(BuildingModule::Get()).ZoneWorkForm.get();
  // An open choice window is left alone, so its pending question keeps its mode and slot.
  if (!form || (ChooseForm && ChooseForm->Visible)) return;
  form->Mode = mode == 1 ? 4 : 5;
  // Forgets the slot of an earlier round; until a row is clicked or answered, ApplyPresetChoice
  // does nothing.
  form->PresetSlot = -1;
  if (KDraw) KDraw->Placing = 0;
  OpenChooseForm();
  if (!ChooseForm) return;
  const std::string title = std::string(mode == 1 ? "储存总坛布置:" : "读取总坛布置:") + HqYardName(form->Map);
  ChooseForm->Show(title, [form](bool ok, int32_t row) {
    // The choice window can outlive this form, so the captured pointer is compared with the
    // current form before it is used. The row handler below does the same.
    if (BuildingState::Of(BuildingModule::Get()).ZoneWorkForm.get() == form) form->PresetChosen(ok, row);
  });
  std::vector<std::string> names;
  if (ZoneWorkYardMap(form->Map))
    for (int32_t s = 0; s < TMib_AltarFile::kSlots; ++s) names.push_back(form->Altar.Name(form->Map, s));
  ChooseForm->ShowRecord(
      mode,
      [form](int32_t row) {
        if (BuildingState::Of(BuildingModule::Get()).ZoneWorkForm.get() == form) form->PresetRowClicked(row);
      },
      names);
}

}  // namespace

void ZoneWorkSavePreset() { ZoneWorkOpenPreset(1); }
void ZoneWorkLoadPreset() { ZoneWorkOpenPreset(2); }

// Freed by the window manager's next pass: the arranging may end from the
// window's own button.
void FreeZoneWorkForm() { CloseServiceWindow(BuildingState::Of(BuildingModule::Get()).ZoneWorkForm); }
