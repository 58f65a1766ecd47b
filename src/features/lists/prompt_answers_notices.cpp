// The notice lists, the role deletion notice, the tips and the lists of
// what works on the character now (light-shadows, pills and effects).
#include <algorithm>
#include <cstdio>

#include "assistant/effect_manager.h"
#include "base/qm_duration.h"
#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "features/lists/lists_state.h"
#include "features/lists/prompt_answers.h"
#include "features/npctalk/npctalk_module.h"
#include "features/services/services_module.h"
#include "gamedata/data_file.h"
#include "gamedata/effect_table.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/prompt_answers.h"
#include "ui/drel_form.h"
#include "ui/qm_dialogform.h"
#include "world/flashpic.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

// ---- notices -----------------------------------------------------------------------

void DeathNoticeChosen(int32_t row) {
  // The tips, the deletion notice, the light-shadows and the effects use this same window, so each
  // of them sets its own place, picture and colours after closing it.
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  f.Close();
  f.SetBounds(150, 120, 500, 400);
  f.SetBackPicture("ash005");
  f.SetHeader("注:此公告只纪录最近期死亡资讯");
  f.SetTitleColor(0xF800);
  f.SetHeaderColor(0xF800);
  f.SetHeaderLeft(15);
  f.SetBigTitle(true);
  f.SetTextColor(0x001F);
  f.SetRowLeft(15);
  f.SetHoverHighlight(false);
  f.MoveScrollBar(0, 10);
  // Stays null for another row or without qm_GameSet; the window then still opens, with its header
  // but no lines. Otherwise it points into the game set's own list, which is read before this
  // function returns.
  const std::vector<std::string>* lines = nullptr;
  if (row == 1 || row == 2) {
    f.SetTitle(std::string("死亡公告查询-") + (row == 1 ? "被杀公告" : "杀人公告"));
    if (qm_GameSet) lines = row == 1 ? &qm_GameSet->DeathNotes : &qm_GameSet->KillerNotes;
  }
  if (lines)
    for (const std::string& l : *lines) f.AddLine(l);
  f.ShowMode(TDrel_Form::kChoiceList);
}

void TimeQueryChosen(int32_t row) {
  // Rows other than 1 and 2 fall through both tests and send nothing.
  if (!qm_MsgSender) return;
  if (row == 1) SendPlayTimeQuery(*qm_MsgSender);
  if (row == 2) SendStudyTimeQuery(*qm_MsgSender);
}

void ShowDeletionNotice(double deletionTime) {
  if (deletionTime == 0) return;
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  f.Close();
  f.SetBounds(280, 140, 295, 326);
  f.SetBackPicture("cwugon2");
  f.SetTitle("您的角色将于下列时间被删除", 0x0841);
  f.SetTitleTop(60);
  f.SetHeader(DateTimeToText(deletionTime), 0x0841);
  // Centres the header by counting 4 pixels, half a character's width, for each byte: a 19-byte
  // text starts at 147 - 76 = 71. The header has to be set first, because its length is read back
  // from the form.
  f.SetHeaderPlace(295 / 2 - 4 * static_cast<int32_t>(f.Header().size()), 90);
  f.SetTextColor(0x001F);
  // The blank lines count as rows: the two in front make the choices rows 3 and 4, and
  // DeletionNoticeChosen relies on that 4. Adding or removing a blank line above them would move
  // the cancelling row.
  for (const char* line : {"", "", "1.我已了解角色即将被删除", "2.我要取消删角设定", "", ""}) f.AddLine(line);
  f.SetOnSelect([](int32_t row) { DeletionNoticeChosen(row); });
  f.ShowMode(TDrel_Form::kTextPage);
}

void DeletionNoticeChosen(int32_t row) {
  // Row 3 only acknowledges the notice, so like the blank rows it sends nothing.
  if (row == 4 && qm_MsgSender) SendRoleDeletionCancel(*qm_MsgSender);
}

// ---- tips ----------------------------------------------------------------------------

std::vector<TipRec> ReadTipFile(std::string_view bytes) {
  FieldReader r(bytes, "tip file (dat\\tip.dat)");
  r.Skip(2, "not used");
  const uint16_t count = r.NextU16("tip count");
  // Only whole records: a file shorter than its count gives the tips it holds.
  const size_t whole = std::min<size_t>(count, r.Remaining() / kTipRecordSize);
  // With a count of 10 and 1200 bytes left, 1200 / 559 gives 2 records, and the 82 bytes after
  // them are ignored.
  std::vector<TipRec> tips(whole);
  for (TipRec& t : tips) {
    // The outer reader moves on by a full record, however little of it the three fields take, so
    // the next record starts at the right place.
    const std::string_view rec = r.NextBytes(kTipRecordSize, "tip record");
    FieldReader tr(rec, "tip record");
    t.Number = tr.NextShort(5, nullptr, "tip number");
    t.Title = tr.NextShort(40, nullptr, "tip title");
    t.Text = tr.NextShort(255, nullptr, "tip text");
  }
  return tips;
}

int32_t LoadTips() {
  // Tips once loaded are kept. An empty list, after a missing or unreadable file or one without
  // tips, makes the next call read the file again.
  if (ListsState::Of(ListsModule::Get()).CommandTips.empty()) {
    const auto bytes = gamedata::ReadDataFile(platform::ProgramPath("dat\\tip.dat"));
    if (bytes) {
      try {
        // The view points into the bytes just read, which is enough because the records hold
        // strings of their own. If the reader throws, the assignment does not happen and the list
        // stays empty.
        ListsState::Of(ListsModule::Get()).CommandTips =
            ReadTipFile(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
      } catch (const TFieldError& e) {
        LogWarning(std::string("dat\\tip.dat: ") + e.what());
      }
    }
  }
  return static_cast<int32_t>(ListsState::Of(ListsModule::Get()).CommandTips.size());
}

std::string TipRowText(const TipRec& tip) {
  char buffer[128];
  // A title under 35 bytes is filled up with spaces, a longer one is kept whole: 10 bytes get 25
  // spaces. The largest fields, 5 and 40 bytes, need 47 bytes with the point and the end mark,
  // well within the buffer.
  std::snprintf(buffer, sizeof buffer, "%s.%-35s", tip.Number.c_str(), tip.Title.c_str());
  return buffer;
}

void ShowTipList() {
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  f.Close();
  f.SetBounds(260, 150, 353, 217);
  if (f.CloseButton()) f.CloseButton()->SetBounds(315, 20, 16, 16);
  f.SetBackPicture("amuse21");
  f.SetTitle("小精灵的游戏小秘诀");
  f.SetTextColor(0x0841);
  // The list stays open after a choice, so several tips can be read one after another.
  f.SetCloseOnSelect(false);
  const int32_t n = LoadTips();
  // Rows follow the order of CommandTips, which lets TipChosen find the tip at row - 1.
  for (int32_t k = 0; k < n; ++k) f.AddLine(TipRowText(ListsState::Of(ListsModule::Get()).CommandTips[static_cast<size_t>(k)]));
  f.SetOnSelect([](int32_t row) { TipChosen(row); });
  f.ShowMode(TDrel_Form::kChoiceList);
}

void TipChosen(int32_t row) {
  // Closed before the row is looked at, so choosing a tip without text also takes away the page of
  // the tip before it.
  ServicesModule::Get().CloseMultiPurposeWindow();
  if (row < 1 || row > static_cast<int32_t>(ListsState::Of(ListsModule::Get()).CommandTips.size())) return;
  const TipRec& tip = ListsState::Of(ListsModule::Get()).CommandTips[static_cast<size_t>(row - 1)];
  if (tip.Text.empty()) return;
  ServicesModule::Get().OpenTip(tip.Text);
}

// ---- light-shadows ---------------------------------------------------------------------

namespace {

Tqm_Man* NoticeOwnMan() { return OwnMan(); }

// Gives an empty name when the picture or its record is not there.
std::string LightShadowName(const TSingleFlashPicDraw& d) {
  const TSingleFlashPicMem* mem = d.GetPicMem();
  return mem && mem->Record ? mem->Record->ArchiveName : std::string();
}

}  // namespace

// Lines and ids are filled in step: the id at index c belongs to row c + 1. The ids are cleared
// before the own figure is looked for, so without a figure no old id can be chosen.
void FillLightShadowList(TDrel_Form& form) {
  form.ClearLines();
  ListsState::Of(ListsModule::Get()).LightShadowIds.fill(0);
  const Tqm_Man* own = NoticeOwnMan();
  if (!own) return;
  size_t c = 0;
  for (const TSingleFlashPicDraw& d : own->FlashPics) {
    if (c >= ListsState::Of(ListsModule::Get()).LightShadowIds.size()) break;
    // A skipped light-shadow uses up neither a row nor an id place: if the first is hidden and the
    // second has id 7, row 1 carries 7.
    if (!d.IsShown() || !d.GetPicMem() || !d.GetPicMem()->Record) continue;
    form.AddLine(LightShadowName(d) + "  " + d.RemainingTimeText());
    ListsState::Of(ListsModule::Get()).LightShadowIds[c++] = d.GetId();
  }
}

void ShowLightShadowList() {
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  f.Close();
  f.SetBounds(290, 85, 260, 300);
  f.SetBackPicture("add010");
  f.SetTitle("显示光影信息", 0x07FF);
  f.SetBigTitle(true);
  f.SetHeader("光影名称", 0xFFE0);
  f.SetHeaderLeft(64);
  f.SetTextColor(0xFFFF);
  f.SetRowLeft(15);
  TDrel_Form* window = &f;
  f.SetOnSelect([window](int32_t row) { LightShadowChosen(*window, row); });
  FillLightShadowList(f);
  f.ShowMode(TDrel_Form::kChoiceList);
}

void LightShadowChosen(TDrel_Form& form, int32_t row) {
  if (row < 1 || row > 3) return;
  const uint32_t id = ListsState::Of(ListsModule::Get()).LightShadowIds[static_cast<size_t>(row - 1)];
  // A 0 marks a row that got no light-shadow.
  if (id == 0) return;
  Tqm_Man* own = NoticeOwnMan();
  // Looked up again by its id, because the light-shadow may have ended since the list was filled.
  TSingleFlashPicDraw* d = own ? own->FindFlashPic(id) : nullptr;
  if (!d || !d->IsShown()) return;
  char text[160];
  std::snprintf(text, sizeof text, "是否要删除光影[%s]", LightShadowName(*d).c_str());
  TDrel_Form* window = &form;
  // The id itself is the question's tag, so the answer does not depend on the rows still being the
  // same.
  AskOkCancel(static_cast<int32_t>(id), text,
              [window](uint8_t yes, int32_t kind) { LightShadowDeleteConfirmed(*window, yes == 1, kind); });
}

// An id above 2147483647 comes back from the signed tag as a negative number, which the test for
// id <= 0 turns away. A refusal leaves the list open.
void LightShadowDeleteConfirmed(TDrel_Form& form, bool ok, int32_t id) {
  // The request's field holds 16 bits: a larger id is refused, not cut.
  if (!ok || id <= 0 || static_cast<uint32_t>(id) > kMaxLightShadowId) return;
  if (qm_MsgSender) SendLightShadowDelete(*qm_MsgSender, static_cast<uint32_t>(id));
  form.Close();
}

// ---- pills and effects --------------------------------------------------------------

std::string EffectRowText(const std::string& name, int64_t ms) {
  if (name.size() > 20) return std::string();
  std::string row = name;
  if (row.size() < 15) row.append(16 - row.size(), ' ');
  return row + DurationText(ms, true);
}

void AddEffectRow(TDrel_Form& form, const std::string& name, int64_t ms) {
  // EffectRowText gives an empty text for such a name; testing here keeps a blank row out of the
  // list.
  if (name.size() > 20) return;
  form.AddLine(EffectRowText(name, ms));
}

int64_t PillRemainingMs(const KTime& timer, uint32_t now) {
  if (!timer.EffectOn) return 0;
  // The unsigned 32-bit difference stays right when the clock wraps round: a start of 4294967000
  // and a now of 500 give 796 ms.
  const int64_t elapsedMs = static_cast<uint32_t>(now - timer.EffectStart);
  // Worked out in 64 bits, so a long duration in seconds does not overflow when it is multiplied.
  // With 60 seconds and 12500 ms gone, 47500 ms are left, and 47000 are returned.
  const int64_t leftMs = static_cast<int64_t>(timer.EffectSeconds) * 1000 - elapsedMs;
  if (leftMs <= 0) return 0;
  return leftMs / 1000 * 1000;  // whole seconds
}

// Adds the pills first and the effect manager's entries after them. Unlike FillLightShadowList it
// does not clear the form, so the rows go after any lines already there.
void FillEffectList(TDrel_Form& form) {
  if (const Tqm_Role* role = qm_Role1) {
    // The pills in their order, each with its own timer.
    static constexpr struct {
      // The table's order is the order of the rows, while the number is the pill's place in
      // FTimers; the two do not run alike.
      const char* name;
      size_t timer;
    } kPills[] = {{"煞气不减丹", 3}, {"练功丹", 0}, {"内力不减丹", 1}};
    for (const auto& p : kPills) {
      const KTime& t = role->FTimers[p.timer];
      const uint32_t now = qm_NowTime;
      if (!t.EffectOn) continue;
      const int64_t elapsedMs = static_cast<uint32_t>(now - t.EffectStart);
      // A pill whose time is up is left out even while EffectOn is still set. One in its last
      // second stays listed: 60 seconds with 59600 ms gone shows a remaining time of 0.
      if (static_cast<int64_t>(t.EffectSeconds) * 1000 <= elapsedMs) continue;
      AddEffectRow(form, p.name, PillRemainingMs(t, now));
    }
  }
  if (const TEffectManager* m = EffectManager) {
    // Count is held to the number of slots, so the loop cannot read past the array.
    const int32_t count = std::min<int32_t>(m->Count, static_cast<int32_t>(TEffectManager::kSlots));
    for (int32_t i = 0; i < count; ++i) {
      const TEffectOperator* op = m->Slots[static_cast<size_t>(i)].get();
      // Unused slots are passed over. An effect without a record still gets a row, with blanks in
      // place of its name.
      if (op && !op->Empty())
        AddEffectRow(form, op->GetEffectRecord() ? op->GetEffectRecord()->Name() : std::string(), op->Data.Remaining);
    }
  }
}

void ShowEffectList() {
  TDrel_Form& f = NpcTalkModule::Get().TextWindow();
  f.Close();
  f.SetBounds(290, 85, 290, 300);
  f.SetBackPicture("add011");
  f.SetTitle("效果", 0x07FF);
  f.SetBigTitle(true);
  f.SetHeader("效果名称", 0xFFE0);
  f.SetHeaderLeft(30);
  f.SetHeader2("剩余时间", 0xFFE0);
  f.SetHeader2Left(157);
  f.SetTextColor(0xFFFF);
  f.SetRowLeft(25);
  // The remaining times are turned into text at this moment; nothing here renews them while the
  // window is open.
  FillEffectList(f);
  f.ShowMode(TDrel_Form::kChoiceList);
}
