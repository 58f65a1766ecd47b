/*
 * Turns the raw records of the mail tables into confession rows and leads one menu window through
 * its follow-up screens. A choice closes the window; rows 1 and 3 then refill that same window as
 * a list with its own hover or select handler. Cheering and deleting go through an OK/cancel
 * question, and the checks on money and token run in its callback, just before the request is
 * sent.
 */
#include "features/org/confession_wall.h"

#include <cstdio>

#include "base/qm_fieldreader.h"
#include "features/org/mib_editmailform.h"
#include "features/org/org_module.h"
#include "features/org/qm_maillists.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/prompt_answers.h"
#include "protocol/requests/trade.h"
#include "ui/drel_form.h"
#include "ui/drel_okcancelform.h"
#include "ui/qm_noteform.h"
#include "ui/valent_notepop.h"
#include "world/qm_role.h"

namespace {

// The delete and cheer questions spell this amount out as 1万, so text and constant have to change
// together.
constexpr uint32_t kConfessionFee = 10000;
// The least money a player must carry to post; it is only compared here, not deducted.
constexpr uint32_t kPostingMoney = 100000;

// A length-prefixed text of a fixed field of `size` bytes: the length byte
// is cut to the field.
std::string ConfessionText(FieldReader& r, size_t size, const char* field) { return r.NextShort(size - 1, nullptr, field); }

// A name padded with spaces to `bytes` (a longer one is not cut).
std::string ConfessionPad(const std::string& s, size_t bytes) {
  // Width is counted in bytes, not characters: a 6-byte name padded to 12 gets six blanks, while a
  // name as long as its column runs straight into the next one.
  return s.size() < bytes ? s + std::string(bytes - s.size(), ' ') : s;
}

// Closes the window and gives both list screens their common look; the caller adds the handler and
// rows and then sets the mode.
void ConfessionListFrame(TDrel_Form& f, int32_t left, const char* title) {
  f.Close();
  f.SetBounds(left, 140, 295, 280);
  f.SetBackPicture("cwugon2");
  f.SetTitle(title, 0x0540, 30, true);
  f.SetTextColor(0x001F);
  f.SetRowLeft(40);
  f.SetHeader("告白者      对象      人气", 0x0841);
  f.SetHeaderLeft(40);
  if (f.ScrollBar()) f.ScrollBar()->SetBounds(272, 70, 15, 230);
}

}  // namespace

// The reads must keep this order, as each starts where the last one ended. A text's size includes
// its length byte, so a field of 9 holds a name of at most 8 bytes. An index out of range gives a
// default record, whose Id of 0 callers take as empty.
ConfessionRankRec ConfessionRankAt(int32_t i) {
  ConfessionRankRec rec;
  if (i < 0 || i >= Tqm_MailLists::kMailMax) return rec;
  const auto& raw = OrgModule::Get().MailTables().Mails[static_cast<size_t>(i)];
  FieldReader r(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()), "confession ranking record");
  rec.Popularity = r.NextI32("popularity");
  rec.Id = r.NextI32("confession id");
  rec.Confessor = ConfessionText(r, 9, "confessor");
  rec.Content = ConfessionText(r, 255, "content");
  rec.Target = ConfessionText(r, 9, "target");
  rec.Reply = ConfessionText(r, 251, "reply");
  rec.Title = ConfessionText(r, 31, "title");
  return rec;
}

ConfessionListRec ConfessionListAt(int32_t i) {
  ConfessionListRec rec;
  if (i < 0 || i >= Tqm_MailLists::kNoteMax) return rec;
  const auto& raw = OrgModule::Get().MailTables().Notes[static_cast<size_t>(i)];
  FieldReader r(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()), "confession list record");
  rec.Id = r.NextI32("confession id");
  // The confessor's field is 13 bytes here against 9 in the ranking record, so the two layouts are
  // not interchangeable.
  rec.Confessor = ConfessionText(r, 13, "confessor");
  rec.Target = ConfessionText(r, 9, "target");
  rec.Cheers = r.NextU16("cheers");
  return rec;
}

std::vector<std::string> WrapConfessionText(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0, at = 0;
  while (at < text.size()) {
    at += static_cast<unsigned char>(text[at]) > 127 ? 2 : 1;
    // A byte above 127 at the very end would step one past the text; the clamp keeps the line
    // length right.
    if (at > text.size()) at = text.size();
    // Lines come out at 25 or 26 bytes: with two-byte characters alone, twelve make 24, which is
    // too short, and the thirteenth ends the line at 26.
    if (at - start >= kConfessionLineBytes) {
      lines.push_back(text.substr(start, at - start));
      start = at;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string> ConfessionPopLines(const ConfessionRankRec& r) {
  std::vector<std::string> lines{"", "告白者：" + r.Confessor, "对象 ： " + r.Target, "标题：" + r.Title};
  // The label is wrapped along with the content, so it uses up part of the first line's bytes.
  for (std::string& l : WrapConfessionText("内容：" + r.Content)) lines.push_back(std::move(l));
  lines.emplace_back();
  if (!r.Reply.empty()) {
    lines.push_back(r.Target + " 的回覆：");
    for (std::string& l : WrapConfessionText(r.Reply)) lines.push_back(std::move(l));
  }
  return lines;
}

void AttachConfessionMenu(TDrel_Form& menu) {
  TDrel_Form* window = &menu;
  // The handler keeps the window's bare address, so the window has to outlive it.
  menu.SetOnSelect([window](int32_t row) { ConfessionMenuChosen(*window, row); });
}

void ConfessionMenuChosen(TDrel_Form& form, int32_t row) {
  form.Close();
  TDrel_Form* window = &form;
  switch (row) {
    case 1: {
      // Sent before the count is tested, so an empty table does not stop the request.
      if (qm_MsgSender) SendConfessionRequest(*qm_MsgSender, 0x01);
      if (OrgModule::Get().MailTables().MailCount == 0) return AddNote("目前没有任何告白", 0);
      ConfessionListFrame(form, 170, "告白排行榜");
      form.SetOnHover([window](int32_t index) { ConfessionRankHover(*window, index); });
      for (int32_t i = 0; i < Tqm_MailLists::kMailMax; ++i) {
        const ConfessionRankRec r = ConfessionRankAt(i);
        // The first empty record ends the list; nothing behind it is looked at.
        if (r.Id == 0) break;
        form.AddLine(ConfessionPad(r.Confessor, 12) + ConfessionPad(r.Target, 11) + std::to_string(r.Popularity));
      }
      form.ShowMode(TDrel_Form::kChoiceList);
      form.SetRowHeight(20);
      return;
    }
    case 2: {
      if (OrgModule::Get().MailTables().NoteCount >= 999)
        return AddNote("『告白名额已满，请等待有空的名额，再告白。』", 0);
      const int32_t own = qm_Role1 ? static_cast<int32_t>(qm_Role1->FCharacterId) : 0;
      // Id 0 marks an empty record, so an unknown own id of 0 must not be compared: it would match
      // the first empty row and report a confession that does not exist.
      for (int32_t i = 0; i < Tqm_MailLists::kNoteMax; ++i)
        if (own != 0 && ConfessionListAt(i).Id == own) return AddNote("您已经告白过了", 0);
      const Tqm_Role* role = qm_Role1;
      // The first item must be carried, the second must not be, and the money has to reach the
      // posting amount; failing any of them gives the same note.
      if (!role || role->CountItem(kConfessionItem) == 0 || role->CountItem(kConfessionBarItem) != 0 ||
          role->FMoney < kPostingMoney)
        return AddNote("您的条件不符合，请参考月老的刊登告白教学。", 0);
      OpenLoveLetterMail();
      return;
    }
    case 3: {
      if (qm_MsgSender) SendConfessionRequest(*qm_MsgSender, 0x03);
      if (OrgModule::Get().MailTables().NoteCount == 0) return AddNote("目前没有任何告白", 0);
      ConfessionListFrame(form, 230, "告白名单");
      form.SetOnSelect([window](int32_t r) { ConfessionCheerChosen(*window, r); });
      for (int32_t i = 0; i < Tqm_MailLists::kNoteMax; ++i) {
        const ConfessionListRec r = ConfessionListAt(i);
        if (r.Id == 0) break;
        form.AddLine(ConfessionPad(r.Confessor, 12) + ConfessionPad(r.Target, 11) + std::to_string(r.Cheers));
      }
      form.ShowMode(TDrel_Form::kChoiceList);
      form.SetRowHeight(20);
      return;
    }
    case 4:
      if (DrelOKCancelForm)
        DrelOKCancelForm->Ask(0, "确定要删除告白？ 需要手续费1万两。", 0,
                              [](uint8_t answer, int32_t) { ConfessionDeleteConfirmed(answer == 1); });
      return;
    default: return;
  }
}

void ConfessionDeleteConfirmed(bool ok) {
  if (!ok) return;
  // The money is read when the answer arrives, so whatever was spent while the question stood open
  // counts.
  if (!qm_Role1 || qm_Role1->FMoney < kConfessionFee) return AddNote("身上金钱不足。", 0);
  if (qm_MsgSender) SendConfessionRequest(*qm_MsgSender, 0x04);
}

void ConfessionCheerChosen(TDrel_Form& form, int32_t row) {
  // Select rows count from 1: row 1 is record 0, and row 0 falls out at the range test.
  const int32_t i = row - 1;
  if (i < 0 || i >= Tqm_MailLists::kNoteMax) return;
  const ConfessionListRec r = ConfessionListAt(i);
  if (r.Id == 0 || r.Confessor.empty()) return;
  // The id goes along with the question and comes back with the answer, so the cheer is for the
  // confession named in the prompt.
  if (DrelOKCancelForm)
    DrelOKCancelForm->Ask(r.Id, "确定要为" + r.Confessor + "加油？" + "需要手续费1万两", 0,
                          [](uint8_t answer, int32_t id) { ConfessionCheerConfirmed(answer == 1, id); });
  form.Close();
}

void ConfessionCheerConfirmed(bool ok, int32_t id) {
  if (!ok) return;
  // Having no token is taken to mean that today's cheer is used up, and this is tested before the
  // money.
  if (!qm_Role1 || qm_Role1->CountItem(kCheerToken) == 0) return AddNote("您今日已经加油过了。", 0);
  if (qm_Role1->FMoney < kConfessionFee) return AddNote("身上金钱不足", 0);
  if (id < 0) return;
  if (qm_MsgSender) SendConfessionCheer(*qm_MsgSender, id);
}

void ConfessionRankHover(TDrel_Form& form, int32_t index) {
  TValentNotePop* pop = form.NotePop();
  if (!pop) return;
  // Hover indexes count from 0, unlike select rows, so the index goes to ConfessionRankAt
  // unchanged.
  if (index < 0 || index >= Tqm_MailLists::kMailMax) return pop->SetVisible(false);
  // An exception while the record is read or its lines are built hides the pop-up instead of
  // leaving it half filled.
  try {
    pop->Lines.clear();
    pop->PlaceThumb();
    const ConfessionRankRec r = ConfessionRankAt(index);
    if (r.Id == 0) return;
    pop->Lines = ConfessionPopLines(r);
    pop->SetCount(static_cast<int32_t>(pop->Lines.size()));
    pop->Popup(460, 150);
    pop->SetVisible(true);
  } catch (const std::exception&) {
    pop->SetVisible(false);
  }
}
