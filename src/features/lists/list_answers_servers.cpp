// Server migration: the server list read from server.ini and the answers of
// its rows. Each row keeps the number of its entry, so a line of the file
// that names no server never shifts the rows below it onto other servers.
#include "base/qm_serverlist.h"
#include "features/lists/list_answers.h"
#include "features/npctalk/npctalk_module.h"
#include "gamedata/gb_big5.h"
#include "graphics/memsur.h"
#include "platform/paths.h"
#include "ui/drel_form.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_noteform.h"

std::function<std::string()> CurrentServerAddress;

namespace {

constexpr int32_t kMigrationKindOffset = 16;

std::string MigrationCurrentAddress() { return CurrentServerAddress ? CurrentServerAddress() : std::string(); }

// The entry (1..100) a row stands for: kept as the row's value.
int32_t MigrationEntryOfRow(const TDrel_Form& form, int32_t row) {
  const int32_t entry = form.RowValue(row);
  return entry >= 1 && entry <= static_cast<int32_t>(TDrel_Form::kServerCount) ? entry : 0;
}

}  // namespace

void TDrel_Form::LoadServerList() {
  serverList_.fill({});
  serverText_.clear();
  const bool traditional = IsSimplifiedMode(false);
  const std::vector<ServerListEntry> entries = ReadServerList(platform::ProgramPath("server.ini"));
  for (size_t i = 0; i < entries.size() && i < kServerCount; ++i)
    serverList_[i] = {GbToBig5(entries[i].Name, traditional), entries[i].Address};
}

void MigrationRowAnswer(TDrel_Form& form, int32_t row) {
  const int32_t entry = MigrationEntryOfRow(form, row);
  if (entry == 0) return;
  const auto& server = form.ServerList()[static_cast<size_t>(entry - 1)];
  if (server.second == MigrationCurrentAddress()) {
    AddNote("不可「移民」至原伺服器,请重新设定", 0);
    return;
  }
  TDrel_Form* window = &form;
  AskOkCancel(entry + kMigrationKindOffset, "确定选择「" + server.first + "」？",
              [window](uint8_t answer, int32_t kind) { MigrationConfirmAnswer(*window, answer != 0, kind); });
}

void MigrationConfirmAnswer(TDrel_Form& form, bool ok, int32_t kind) {
  const int32_t entry = kind - kMigrationKindOffset;
  if (!ok || entry < 1 || entry > static_cast<int32_t>(TDrel_Form::kServerCount)) return;
  form.SetServerText(form.ServerList()[static_cast<size_t>(entry - 1)].second);
  NpcTalkModule::Get().ShowDeleteRoleConfirm(8);
  form.ClearRowTexts();
}
