// The status pages (modes 1 and 2), the settings lists (modes 7, 8 and 9)
// and the drawing and clicks of the child care window.
#include <algorithm>
#include <cstdio>

#include "base/qm_frameclock.h"
#include "base/qm_randompath.h"
#include "features/children/children_state.h"
#include "features/children/drel_childmenu.h"
#include "features/lists/lists_module.h"
#include "gamedata/item_table.h"
#include "graphics/widgets/drel_grid.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/children.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/drel_childmanager.h"

namespace {

// These fit 16-bit 5-6-5 colour: 0xFFE0 is full red and green without blue, 0x001F is blue alone.
// 0 is not usable as a background colour here, because ChildText reads a back of 0 as no
// background.
constexpr uint16_t kWhite = 0xFFFF, kYellow = 0xFFE0, kDark = 0x0841, kBlue = 0x001F;

struct ChildIdRange {
  uint16_t First, Last;
};
using ChildIdList = std::vector<ChildIdRange>;

// Flattens inclusive ranges in list order: {44151, 44156}, {44169, 44169} gives seven ids. The
// loop counter is 32 bits wide so that a Last of 65535 still ends the loop; a 16-bit counter would
// wrap to 0 and never pass it.
std::vector<uint16_t> ChildExpand(const ChildIdList& list) {
  std::vector<uint16_t> out;
  for (const ChildIdRange& r : list)
    for (uint32_t id = r.First; id <= r.Last; ++id) out.push_back(static_cast<uint16_t>(id));
  return out;
}

// The listed resources of the settings pages 1..4 (mode 9 has its own fishing list).
std::vector<uint16_t> ChildPageIds(int page, bool own) {
  // The order of the ids is part of the stored settings. Mode 9 numbers its keep flags by position
  // in these lists, starting at 1, so an id inserted in the middle or moved would make saved flags
  // apply to other resources. Append new ids at the end of a list.
  switch (page) {
    case 1: return ChildExpand({{44151, 44156}, {44169, 44169}});
    case 2: return ChildExpand({{44001, 44007}, {44023, 44023}, {44026, 44026}, {44022, 44022}, {44035, 44035}});
    case 3:
      return ChildExpand({{44206, 44210}, {44212, 44217}, {44223, 44225}, {44230, 44230}, {55701, 55717}});
    default:
      // The own list runs 44051 to 44067 without a gap and adds 58249; the child's list leaves out
      // 44057 to 44060 and 58249.
      return own ? ChildExpand({{44051, 44067}, {58249, 58249}, {28197, 28198}, {40937, 40939}})
                 : ChildExpand({{44051, 44056}, {44061, 44067}, {28197, 28198}, {40937, 40939}});
  }
}

// The extra ids of the player's own lists (kept with their flags, not shown).
std::vector<uint16_t> ChildExtraIds(int page) {
  // Position matters here as well: entry e of page p is stored as flag e of group p + 4. These ids
  // are not checked against the item table, so the numbering has no holes.
  switch (page) {
    case 1: return ChildExpand({{61724, 61744}, {36041, 36050}});
    case 2: return ChildExpand({{61745, 61765}, {36011, 36020}});
    case 3: return ChildExpand({{59601, 59607}, {59634, 59640}, {59667, 59673}});
    default: return ChildExpand({{59501, 59507}});
  }
}

constexpr uint16_t kChildPickIds[90] = {
    33002, 31002, 27075, 20027, 27072, 24020, 12055, 12050, 12049, 14015, 33001, 31004, 31001, 13001, 29001,
    32002, 31005, 31008, 28006, 28001, 12002, 34001, 32007, 11007, 40001, 24022, 14017, 12003, 11004, 27071,
    11005, 11008, 31004, 11063, 11006, 12001, 22024, 15012, 11003, 11002, 34006, 11001, 23001, 13002, 31006,
    12006, 15017, 12004, 11065, 12005, 11066, 12052, 26033, 27073, 25022, 20026, 28007, 41014, 27070, 12053,
    11067, 32010, 28005, 13023, 13021, 14016, 15019, 12054, 25024, 23027, 22027, 27074, 26031, 26032, 18012,
    23026, 18011, 25023, 27077, 22025, 14018, 15018, 11062, 24021, 13022, 27076, 27077, 28048, 12008, 12054};

// Index 0 is the "not found" result of the lookup, so a record at position 0 would count as
// unknown.
bool ChildItemKnown(uint16_t id) { return gamedata::ItemIndexOfId(id) != 0; }

// The last argument makes the text transparent exactly when back is 0. Callers use this for hover:
// they pass a colour when lit and 0 otherwise.
void ChildText(int32_t x, int32_t y, uint16_t colour, const std::string& text, int kind = 0, int32_t back = 0) {
  WidgetCanvas().DrawText(kind, x, y, 0, colour, back, 400, 20, text, back == 0);
}

}  // namespace

void TDrel_ChildMenu::BuildStatusPage() {
  Wanderer = std::make_unique<Tqm_RandomPath>();
  // The speed is set before the first target is picked. The path moves on only when
  // PaintStatusPage calls Update.
  Wanderer->Speed = 0.004f;
  Wanderer->PickNext();
  Pictures[0] = WidgetCanvas().FindPicture("inf003");
  Pictures[2] = WidgetCanvas().FindPicture("inf006");
  // Mode 1 has a single page, so both paging buttons stay null there; the click handlers test for
  // that.
  if (Mode != 2) return;
  PrevButton = new Tqm_Button(this);
  PrevButton->SetBounds(267, 95, 36, 20);
  PrevButton->Picture = WidgetCanvas().FindPicture("arr201");
  PrevButton->OnMouseDown = [this] { PrevPageClick(); };
  // StatusPage starts at 1, where there is nothing to go back to. PrevPageClick and NextPageClick
  // keep the visibility in step from then on.
  PrevButton->Visible = false;
  NextButton = new Tqm_Button(this);
  NextButton->SetBounds(340, 95, 36, 20);
  NextButton->Picture = WidgetCanvas().FindPicture("arr202");
  NextButton->OnMouseDown = [this] { NextPageClick(); };
}

void TDrel_ChildMenu::BuildSettingsPage() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Pictures[0] = canvas.FindPicture("Life01");
  Pictures[1] = canvas.FindPicture("Skl007");
  // Slots 2 to 5 take the corner pictures: i = 0 loads "bullet01" into Pictures[2], i = 3 loads
  // "bullet04" into Pictures[5]. PaintSettingsPage relies on the same offset of 2.
  for (int i = 0; i < 4; ++i) Pictures[static_cast<size_t>(2 + i)] = canvas.FindPicture("bullet0" + std::to_string(i + 1));
  OkButton = new Tqm_Button(this);
  OkButton->SetBounds(70, 390, 56, 30);
  OkButton->Picture = canvas.FindPicture("Buy002");
  // One button serves three modes. Until it is pressed, the choices exist only in Flags, so
  // closing the window by other means drops them.
  OkButton->OnMouseDown = [this] {
    if (Mode == 7) KeepListClick();
    else if (Mode == 8) PickListClick();
    else OwnKeepListClick();
  };
  CancelButton = new Tqm_Button(this);
  CancelButton->SetBounds(190, 390, 56, 30);
  CancelButton->Picture = canvas.FindPicture("Buy003");
  // On these pages the button clears flags and leaves the window open. Modes 7 and 9 clear the
  // current page, mode 8 its single list.
  CancelButton->OnMouseDown = [this] {
    if (Mode == 8) ClearPickClick();
    else ClearPageClick();
  };
  ListScrollBar = new TDrel_ScrollBar(this);
  ListScrollBar->SetBounds(287, 120, 25, 265);
  // The list is filled after the scroll bar is created, because RestartListRows returns early
  // without a bar and the row count would never be set.
  if (Mode == 8) FillPickList();
  else FillResourcePage();
}

void TDrel_ChildMenu::PrevPageClick() {
  // Leaving a page downwards means a next page exists, so the other button is shown first. From
  // page 2 this goes to page 1 and hides PrevButton; a further call changes nothing.
  if (NextButton) NextButton->Visible = true;
  if (StatusPage > 1) --StatusPage;
  if (StatusPage <= 1 && PrevButton) PrevButton->Visible = false;
}

void TDrel_ChildMenu::NextPageClick() {
  if (PrevButton) PrevButton->Visible = true;
  // Pages stop at 3. From page 2 this goes to page 3 and hides NextButton.
  if (StatusPage < 3) ++StatusPage;
  if (StatusPage >= 3 && NextButton) NextButton->Visible = false;
}

// Runs when the window is built and again at each page change. Names is rebuilt for the page each
// time, while Ids and Flags for all four pages are set up on the first run.
void TDrel_ChildMenu::FillResourcePage() {
  const bool own = Mode == 9;
  Names.clear();
  for (uint16_t id : ChildPageIds(Page, own))
    if (ChildItemKnown(id)) Names.push_back(gamedata::ItemRecordOfId(id).Name());
  RestartListRows();
  // Flags already filled hold the player's unsaved clicks from other pages. Loading them again
  // here would undo those clicks at every page change.
  if (!Flags[0].empty()) return;
  for (int p = 1; p <= 4; ++p) {
    std::vector<uint16_t> ids;
    // This must be the same filter and order as for Names above, since a row number indexes Names,
    // Ids and Flags alike.
    for (uint16_t id : ChildPageIds(p, own))
      if (ChildItemKnown(id)) ids.push_back(id);
    // The extra ids go behind the listed ones. Rows cover only Names, so these entries cannot be
    // clicked, but their flags travel with the page and are written back on OK.
    if (own) {
      const std::vector<uint16_t> extra = ChildExtraIds(p);
      ids.insert(ids.end(), extra.begin(), extra.end());
    }
    Ids[static_cast<size_t>(p - 1)] = ids;
    Flags[static_cast<size_t>(p - 1)].assign(ids.size(), 0);
  }
  if (Mode == 7) {
    if (const TDrel_ChildManager* children = ChildManager) {
      int32_t n = 0;
      for (uint16_t kept : children->KeptResources) {
        // 0 marks an unused place in the fixed array of ten.
        if (kept == 0) continue;
        ++n;
        for (size_t p = 0; p < 4; ++p)
          for (size_t i = 0; i < Ids[p].size(); ++i)
            if (Ids[p][i] == kept) Flags[p][i] = 1;
      }
      FlagCount = static_cast<uint8_t>(n);
    }
  } else if (const Tqm_GameSet* settings = qm_GameSet) {
    for (int p = 1; p <= 4; ++p) {
      const size_t base = ChildPageIds(p, true).size();
      std::vector<uint8_t>& flags = Flags[static_cast<size_t>(p - 1)];
      // The flags follow the listed ids the item table holds, then the extra ids.
      size_t at = 0;
      // Two counters run side by side: flag numbers the full list, at the entries really held. If
      // the first listed id is unknown, flag 1 is passed over and entry 0 takes flag 2, so stored
      // numbers do not depend on which items the table holds.
      int flag = 1;
      for (uint16_t id : ChildPageIds(p, true)) {
        if (ChildItemKnown(id) && at < flags.size() && flag <= 50) flags[at++] = settings->KeepFlag(p, flag);
        ++flag;
      }
      (void)base;
      // at carries on from the listed ids, so the extras read groups 5 to 8: for page 2 the first
      // extra entry takes flag 1 of group 6.
      for (int e = 1; at < flags.size() && e <= 100; ++e) flags[at++] = settings->KeepFlag(p + 4, e);
    }
  }
}

// Only slot 0 of Ids and Flags is used in mode 8. Names, Ids[0] and Flags[0] must stay the same
// length and order, so each change is made to all three.
void TDrel_ChildMenu::FillPickList() {
  Names.clear();
  Ids[0].clear();
  Flags[0].clear();
  for (uint16_t id : kChildPickIds) {
    if (!ChildItemKnown(id)) continue;
    Names.push_back(gamedata::ItemRecordOfId(id).Name());
    Ids[0].push_back(id);
    Flags[0].push_back(0);
  }
  if (const TDrel_ChildManager* children = ChildManager) {
    for (uint16_t picked : children->PickedItems) {
      auto at = std::find(Ids[0].begin(), Ids[0].end(), picked);
      // A picked item already in the list is flagged where it stands. One from outside the list
      // gets a row of its own below, otherwise it could not be switched off and would be lost at
      // the next OK.
      if (at != Ids[0].end()) {
        Flags[0][static_cast<size_t>(at - Ids[0].begin())] = 1;
      } else if (picked != 0 && ChildItemKnown(picked)) {
        // Inserting at the front puts these rows where the list opens. Two such items A and B, in
        // that order, end up as B, A.
        Names.insert(Names.begin(), gamedata::ItemRecordOfId(picked).Name());
        Ids[0].insert(Ids[0].begin(), picked);
        Flags[0].insert(Flags[0].begin(), 1);
      }
    }
  }
  RestartListRows();
  FlagCount = static_cast<uint8_t>(CountPickFlags());
}

// Counts over all four pages, so the limit of ten in mode 7 holds for the pages together: six on
// page 1 leave four for the rest. In mode 9 the extra entries count too.
int32_t TDrel_ChildMenu::CountResourceFlags() const {
  int32_t n = 0;
  for (const auto& flags : Flags) n += static_cast<int32_t>(std::count(flags.begin(), flags.end(), 1));
  return n;
}

int32_t TDrel_ChildMenu::CountPickFlags() const {
  return static_cast<int32_t>(std::count(Flags[0].begin(), Flags[0].end(), 1));
}

void TDrel_ChildMenu::ToggleFlag(int32_t entry) {
  // Mode 8 leaves Page alone and keeps its flags in slot 0; modes 7 and 9 use the slot of the
  // shown page.
  std::vector<uint8_t>& flags = Flags[Mode == 8 ? 0 : static_cast<size_t>(Page - 1)];
  if (entry < 0 || entry >= static_cast<int32_t>(flags.size())) return;
  uint8_t& flag = flags[static_cast<size_t>(entry)];
  // Switching off is possible at any count; only switching on is limited. With ten set in mode 7
  // or 8, an eleventh click just gives the note, and after one is switched off the click works.
  // Mode 9 has no limit.
  if (flag == 1) {
    flag = 0;
  } else if (Mode == 9 || FlagCount < 10) {
    flag = 1;
  } else {
    AddNote("最多只能设定10项", 0);
  }
  FlagCount = static_cast<uint8_t>(Mode == 8 ? CountPickFlags() : CountResourceFlags());
}

void TDrel_ChildMenu::ClearPageClick() {
  // The whole slot is cleared, which in mode 9 includes the extra entries that have no row. Other
  // pages keep their flags, hence the recount instead of a plain 0.
  std::fill(Flags[static_cast<size_t>(Page - 1)].begin(), Flags[static_cast<size_t>(Page - 1)].end(), 0);
  FlagCount = static_cast<uint8_t>(CountResourceFlags());
}

void TDrel_ChildMenu::ClearPickClick() {
  std::fill(Flags[0].begin(), Flags[0].end(), 0);
  FlagCount = 0;
}

namespace {
// The ids of the set flags, lists in order, at most ten; the rest 0.
std::array<uint16_t, 10> ChildFlaggedIds(const std::array<std::vector<uint16_t>, 4>& ids,
                                         const std::array<std::vector<uint8_t>, 4>& flags, size_t lists) {
  // Set flags are packed to the front: entry 2 of the first list and entry 0 of the fourth give
  // two ids and eight zeros. Further set flags after ten are ignored, so the array cannot overrun.
  std::array<uint16_t, 10> out{};
  size_t n = 0;
  for (size_t p = 0; p < lists; ++p)
    for (size_t i = 0; i < ids[p].size() && i < flags[p].size(); ++i)
      if (flags[p][i] == 1 && n < out.size()) out[n++] = ids[p][i];
  return out;
}
}  // namespace

// The mode request, here 2, goes out ahead of the list. CloseClick comes last, after the members
// have been read.
void TDrel_ChildMenu::KeepListClick() {
  const std::array<uint16_t, 10> ids = ChildFlaggedIds(Ids, Flags, 4);
  if (qm_MsgSender) {
    SendChildKeepMode(*qm_MsgSender, 2);
    SendChildKeptResources(*qm_MsgSender, ids);
  }
  // The local copy is what FillResourcePage reads when the page is next opened, so it takes the
  // new list at once.
  if (ChildManager) ChildManager->KeptResources = ids;
  CloseClick();
}

void TDrel_ChildMenu::PickListClick() {
  // A list count of 1 limits the search to slot 0, the only one mode 8 fills.
  const std::array<uint16_t, 10> ids = ChildFlaggedIds(Ids, Flags, 1);
  if (qm_MsgSender) {
    SendChildPickMode(*qm_MsgSender, 2);
    SendChildPickList(*qm_MsgSender, ids);
  }
  if (ChildManager) ChildManager->PickedItems = ids;
  CloseClick();
}

void TDrel_ChildMenu::OwnKeepListClick() {
  if (Tqm_GameSet* settings = qm_GameSet) {
    for (int p = 1; p <= 4; ++p) {
      const std::vector<uint8_t>& flags = Flags[static_cast<size_t>(p - 1)];
      size_t at = 0;
      int flag = 1;
      for (uint16_t id : ChildPageIds(p, true)) {
        // Mirrors the reading in FillResourcePage: same list, same filter, same counters. Change
        // both together, or flags are saved under the numbers of other resources. Flags of unknown
        // items keep their stored value.
        if (ChildItemKnown(id) && at < flags.size() && flag <= 50) settings->KeepFlag(p, flag) = flags[at++];
        ++flag;
      }
      for (int e = 1; at < flags.size() && e <= 100; ++e) settings->KeepFlag(p + 4, e) = flags[at++];
    }
    // Rebuilt once, after the flags of all four pages are stored, so that it works from the
    // complete settings.
    settings->RebuildDiscardList();
  }
  AddNote("设定技能要保留的资源 完成", 0);
  CloseClick();
}

void TDrel_ChildMenu::KeepAllAnswer(bool yes) {
  // After a refusal the window is raised again and stays open with its flags unchanged.
  if (!yes) return RaiseServiceWindow(this, this);
  // Mode 1 is sent without a list; OK on the list page sends 2 instead.
  if (qm_MsgSender) SendChildKeepMode(*qm_MsgSender, 1);
  CloseClick();
}

void TDrel_ChildMenu::PickAllAnswer(bool yes) {
  if (!yes) return RaiseServiceWindow(this, this);
  if (qm_MsgSender) SendChildPickMode(*qm_MsgSender, 1);
  CloseClick();
}

void TDrel_ChildMenu::ItemNameAnswer(bool confirmed, const std::string& text) {
  if (confirmed) {
    // An unknown name gives position 0 and adds no row.
    if (const uint16_t position = gamedata::ItemIndexOfName(text); position != 0) {
      // The item gets a new first row with its flag off, so the player still has to click it.
      // FlagCount therefore needs no update, and the restart scrolls to the top where the row is.
      Ids[0].insert(Ids[0].begin(), gamedata::ItemRecords[position].ItemId());
      Names.insert(Names.begin(), text);
      Flags[0].insert(Flags[0].begin(), 0);
      RestartListRows();
    }
  }
  RaiseServiceWindow(this, this);
}

void TDrel_ChildMenu::RestartListRows() {
  if (!ListScrollBar) return;
  // Names must already hold the new list when this runs, since its size becomes the row count.
  ListScrollBar->ResetPosition();
  ListScrollBar->SetCount(static_cast<int32_t>(Names.size()));
}

int32_t TDrel_ChildMenu::ListTop() const { return ListScrollBar ? ListScrollBar->Position : 0; }

int32_t TDrel_ChildMenu::ShownRows() const {
  const int32_t shown = ListScrollBar ? ListScrollBar->ShownCount : 0;
  // Near the end fewer rows remain than fit: 90 names, position 85 and room for 12 give 5. The
  // outer max turns a negative remainder into 0, so loops over the rows stay inside Names.
  return std::max(0, std::min<int32_t>(shown, static_cast<int32_t>(Names.size()) - ListTop()));
}

bool TDrel_ChildMenu::ListRowAt(int32_t x, int32_t y, int32_t& entry) const {
  for (int32_t r = 0; r < ShownRows(); ++r) {
    // Rows are 20 apart but only 16 high, so row 1 covers 160 to 176 and a click in the gap below
    // it hits nothing. PaintSettingsPage uses the same numbers for its hover colour.
    if (PointInRect(TRect{Left + 30, Top + 140 + 20 * r, Left + 222, Top + 156 + 20 * r}, x, y)) {
      entry = ListTop() + r;
      return true;
    }
  }
  return false;
}

void TDrel_ChildMenu::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  // The lower modes get no handling of their own here beyond the base class.
  if (Mode < 7) return;
  const auto inside = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
    return PointInRect(TRect{Left + l, Top + t, Left + r, Top + b}, x, y);
  };
  if (Mode == 7 && inside(46, 75, 174, 91)) return ListsModule::Get().ShowOwnMenu(120);
  if (Mode == 7 || Mode == 9) {
    const int32_t step = Mode == 7 ? 45 : 55;
    // Tab k starts at 50 + step * k: in mode 7 the fifth begins at 230, in mode 9 the fourth at
    // 215. Only mode 7 reaches k = 4, which asks a question instead of choosing a page.
    for (int32_t k = 0; k < (Mode == 7 ? 5 : 4); ++k) {
      if (!inside(50 + step * k, 44, 82 + step * k, 60)) continue;
      if (k == 4) {
        // The answer arrives later, when this window may be gone. The callback therefore looks up
        // the current window and tests it instead of capturing this.
        return AskOkCancel(0, "确定小孩做技能时，开采系所获得的资源全部保留", [](uint8_t answer, int32_t) {
          if (ChildrenState::Of(ChildrenModule::Get()).ChildMenu) ChildrenState::Of(ChildrenModule::Get()).ChildMenu->KeepAllAnswer(answer == 1);
        });
      }
      // A click on the tab already shown does nothing, which also keeps the scroll position.
      if (k + 1 != Page) {
        Page = static_cast<uint16_t>(k + 1);
        FillResourcePage();
      }
      return;
    }
  }
  if (Mode == 8) {
    if (inside(180, 44, 244, 64)) {
      return AskOkCancel(0, "是否设定小孩在战斗中，捡取所有掉落的物品", [](uint8_t answer, int32_t) {
        if (ChildrenState::Of(ChildrenModule::Get()).ChildMenu) ChildrenState::Of(ChildrenModule::Get()).ChildMenu->PickAllAnswer(answer == 1);
      });
    }
    if (inside(180, 100, 276, 116)) {
      return AskTextPlain("请输入物品名称", [](bool ok, const std::string& text) {
        if (ChildrenState::Of(ChildrenModule::Get()).ChildMenu) ChildrenState::Of(ChildrenModule::Get()).ChildMenu->ItemNameAnswer(ok, text);
      });
    }
  }
  int32_t entry = -1;
  if (ListRowAt(x, y, entry)) ToggleFlag(entry);
}

// ---- drawing -------------------------------------------------------------------

void TDrel_ChildMenu::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  // The background goes first, since everything after it is drawn on top.
  if (Background != -1) canvas.DrawPicture(Background, Left, Top, true);
  PaintGrids(*this);
  if (Mode <= 2) return PaintStatusPage();
  if (Mode >= 7) return PaintSettingsPage();
  PaintItemPageTitles();
  if (ListFrame != -1) {
    if (Mode == 4) canvas.DrawPicture(ListFrame, Left + 415, Top + 120, true);
    // Modes 7 and up have already returned, so this means 5 and 6, with one frame for each of the
    // two lists.
    if (Mode >= 5) {
      canvas.DrawPicture(ListFrame, Left + 282, Top + 120, true);
      canvas.DrawPicture(ListFrame, Left + 538, Top + 120, true);
    }
  }
}

void TDrel_ChildMenu::PaintItemPageTitles() {
  switch (Mode) {
    case 3: ChildText(Left + 105, Top + 345, kYellow, "(请按滑鼠右键装备)"); break;
    case 4:
      ChildText(Left + 200, Top + 35, 0x07FF, "贩卖物品", 2);
      ChildText(Left + 354, Top + 100, kWhite, "欲卖物品");
      break;
    case 5:
      ChildText(Left + 265, Top + 43, 0x0015, "放置物品", 2);
      ChildText(Left + 123, Top + 75, kBlue, "本身物品", 2);
      ChildText(Left + 407, Top + 75, kBlue, "小孩", 2);
      break;
    // Paint sends only modes 3 to 6 here, so this is mode 6.
    default:
      ChildText(Left + 265, Top + 43, 0xA815, "取出物品", 2);
      ChildText(Left + 123, Top + 75, 0xF81F, "小孩物品", 2);
      ChildText(Left + 407, Top + 75, 0xF81F, "本身", 2);
      break;
  }
}

void TDrel_ChildMenu::PaintStatusPage() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const TDrel_ChildManager* children = ChildManager;
  const TDrel_ChildMan* child = children ? children->OwnChild : nullptr;
  if (Portrait != -1) canvas.DrawPicture(Portrait, Left + 103, Top + 130, true);
  if (Pictures[0] != -1) canvas.DrawPicture(Pictures[0], Left + 86, Top + 239, true);
  if (Wanderer && Pictures[2] != -1) {
    Wanderer->Update();
    Tqm_RandomPath::Point p;
    Wanderer->GetPoint(p);
    // The picture holds two 12 by 12 frames side by side. Subtracting 6 below centres the frame on
    // the path point.
    const int32_t frame = Wanderer->Frame != 0 ? 12 : 0;
    canvas.DrawPictureRect(Pictures[2], Left + 86 + p.X - 6, Top + 239 + p.Y - 6, TRect{frame, 0, frame + 12, 12},
                           true);
  }
  const std::string name = child ? child->GetName() : "";
  // Centres the name in a width of 130, counting 8 per byte: 6 bytes give (130 - 48) / 2 = 41.
  // From 17 bytes on the offset turns negative and the name starts further left.
  ChildText(Left + 72 + (130 - 8 * static_cast<int32_t>(name.size())) / 2, Top + 208, kWhite, name);
  // Portrait and moving picture need no child data and are already drawn; everything below reads
  // the manager.
  if (!children) return;
  if (Mode == 1) {
    static const char* const kLabels[] = {"姓名:",     "性别:",   "生日:",         "父亲名字:",     "母亲名字:",
                                          "监护人:",   "身上物品数量:", "负重/负重Max:", "补气的最低值:", "补内力的最低值:"};
    for (int i = 0; i < 10; ++i) ChildText(Left + 215, Top + 136 + 20 * i, kYellow, kLabels[i]);
    ChildText(Left + 263, Top + 136, kWhite, name);
    ChildText(Left + 263, Top + 156, kWhite, SexText);
    ChildText(Left + 263, Top + 176, kWhite, BirthdayText);
    ChildText(Left + 295, Top + 196, kWhite, children->FatherName);
    ChildText(Left + 295, Top + 216, kWhite, children->MotherName);
    ChildText(Left + 279, Top + 236, kWhite, GuardianText);
    ChildText(Left + 327, Top + 256, kWhite, ItemCountText);
    ChildText(Left + 335, Top + 276, kWhite, LoadText);
    ChildText(Left + 327, Top + 296, kWhite, std::to_string(children->QiThreshold));
    ChildText(Left + 343, Top + 316, kWhite, std::to_string(children->InnerThreshold));
    return;
  }
  if (StatusPage == 1) {
    ChildText(Left + 215, Top + 136, kYellow, "一般技能  等级    熟练度");
    static const char* const kSkills[] = {"伐木", "采矿", "农夫", "捕鱼"};
    for (int i = 0; i < 4; ++i) {
      const ChildSkillRec& s = children->Skills[static_cast<size_t>(i)];
      ChildText(Left + 231, Top + 156 + 20 * i, kYellow, kSkills[i]);
      char row[32];
      // Fixed widths right-align both numbers under the heading: level 7 and proficiency 120 take
      // 3 and 12 places.
      std::snprintf(row, sizeof row, "%3s%12s", std::to_string(s.Level).c_str(), std::to_string(s.Proficiency).c_str());
      ChildText(Left + 304, Top + 156 + 20 * i, kWhite, row);
    }
    return;
  }
  // Pages 2 and 3 share one layout and differ only in title, "all" switch and names.
  const bool keep = StatusPage == 2;
  ChildText(Left + 285, Top + 136, kYellow, keep ? "保留资源" : "设定捡取物品");
  // With the "all" switch on, one line replaces the names.
  if (keep ? children->KeepAll != 0 : children->PickAll != 0)
    return ChildText(Left + 230, Top + 156, kWhite, keep ? "全部保留" : "全部捡取");
  const std::vector<std::string>& names = keep ? KeepNames : PickNames;
  for (size_t i = 0; i < names.size() && i < 10; ++i) {
    // Nine names fill the left column down to 316; the tenth goes to a second column on the first
    // row.
    if (i < 9) ChildText(Left + 215, Top + 156 + 20 * static_cast<int32_t>(i), kWhite, names[i]);
    else ChildText(Left + 327, Top + 156, kWhite, names[i]);
  }
}

void TDrel_ChildMenu::PaintSettingsPage() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  static constexpr TPoint kBullets[4] = {{11, 11}, {274, 11}, {11, 405}, {274, 405}};
  for (int i = 0; i < 4; ++i)
    if (Pictures[static_cast<size_t>(2 + i)] != -1)
      canvas.DrawPicture(Pictures[static_cast<size_t>(2 + i)], Left + kBullets[i].X, Top + kBullets[i].Y, true);
  if (Pictures[0] != -1) {
    canvas.DrawPictureRect(Pictures[0], Left + 30, Top + 35, TRect{0, 0, 233, 34}, true);
    canvas.DrawPictureRect(Pictures[0], Left + 263, Top + 35, TRect{300, 0, 323, 34}, true);
  }
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  const auto over = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
    return PointInRect(TRect{Left + l, Top + t, Left + r, Top + b}, mx, my);
  };
  if (Mode == 7 || Mode == 9) {
    static const char* const kHeads[] = {"伐木", "采矿", "农夫", "捕鱼", "全留"};
    const int32_t step = Mode == 7 ? 45 : 55;
    for (int k = 0; k < (Mode == 7 ? 5 : 4); ++k) {
      // The rectangle must match the one tested in MouseDown, or a tab would light up where a
      // click does not reach it.
      const bool lit = k + 1 == Page || over(50 + step * k, 44, 82 + step * k, 60);
      ChildText(Left + 50 + step * k, Top + 44, kWhite, kHeads[k], 0, lit ? kBlue : 0);
    }
  }
  if (Mode == 7) {
    ChildText(Left + 46, Top + 75, kWhite, "[设定资源归放处]", 0, over(46, 75, 174, 91) ? kBlue : 0);
    ChildText(Left + 46, Top + 95, kDark, "(设定做技能时获得资源的筛选)");
    ChildText(Left + 46, Top + 115, kDark, "共已设定   项(最多10项)");
    char count[8];
    // The number is drawn into the gap left in the label above. FlagCount has at most three
    // digits, so it fits the buffer.
    std::snprintf(count, sizeof count, "%2d", FlagCount);
    ChildText(Left + 110, Top + 115, kWhite, count);
  } else if (Mode == 8) {
    ChildText(Left + 70, Top + 44, kWhite, "设定捡取物品", 0, kBlue);
    ChildText(Left + 180, Top + 44, kWhite, "全部保留", 0, over(180, 44, 244, 64) ? kBlue : 0);
    ChildText(Left + 180, Top + 100, kWhite, "输入物品名称", 0, over(180, 100, 276, 116) ? kBlue : 0);
  } else {
    ChildText(Left + 46, Top + 75, kDark, "(设定做技能时获得资源的筛选)");
    ChildText(Left + 46, Top + 95, kWhite, "(黑方块->保留,白方块->舍弃)");
  }
  const std::vector<uint8_t>& flags = Flags[Mode == 8 ? 0 : static_cast<size_t>(Page - 1)];
  for (int32_t r = 0; r < ShownRows(); ++r) {
    // ListTop() + r is below Names.size() because ShownRows limits r.
    const size_t e = static_cast<size_t>(ListTop() + r);
    const bool lit = over(30, 140 + 20 * r, 222, 156 + 20 * r);
    ChildText(Left + 70, Top + 140 + 20 * r, lit ? 0xF800 : kYellow, Names[e], 0, lit ? 0x07E0 : 0);
    // Without the box picture the names are still drawn.
    if (Pictures[1] == -1) continue;
    canvas.DrawPictureRect(Pictures[1], Left + 40, Top + 142 + 20 * r, TRect{11, 0, 23, 12}, true);
    // The box for a set flag is drawn over the plain one, so the plain box has to come first.
    if (e < flags.size() && flags[e] == 1)
      canvas.DrawPictureRect(Pictures[1], Left + 40, Top + 142 + 20 * r, TRect{0, 0, 11, 12}, true);
  }
}

void TDrel_ChildMenu::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  // The window paints itself before its children, so buttons and scroll bar end up on top of the
  // background.
  Paint();
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
}
