// Small services of the stage controller that other parts call: the
// server.ini check, the name cut for narrow places, the id-list tests and
// the money buttons' file.
#include <string>

#include "base/qm_filelog.h"
#include "platform/paths.h"
#include "protocol/qm_accountfiles.h"
#include "shell/qm_game.h"
#include "shell/qm_stagectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

void Tqm_StageCtrl::CheckServerIni() {
  const std::string path = platform::ProgramPath("server.ini");
  if (!platform::FileExists(path)) LogWarning("server.ini not found (" + path + "): the server list is empty");
}

std::string Tqm_StageCtrl::TruncateName(std::string_view text) const {
  const bool shortForm = Form1 && (Form1->ShortNameFlags[0] || Form1->ShortNameFlags[1]);
  const size_t limit = shortForm ? 5 : 6;
  if (text.size() <= limit) return std::string(text);
  // Walk character by character: a byte from 0x81 on opens a double-byte
  // GBK character.
  size_t end = 0;
  while (end < text.size()) {
    const size_t width = static_cast<uint8_t>(text[end]) >= 0x81 && end + 1 < text.size() ? 2 : 1;
    if (end + width > limit) break;
    end += width;
  }
  return std::string(text.substr(0, end));
}

bool Tqm_StageCtrl::IsIdListed(int32_t id) const {
  const int32_t count = HiddenTitleCount < kHiddenTitleMax ? HiddenTitleCount : kHiddenTitleMax;
  for (int32_t i = 0; i < count; ++i)
    if (HiddenTitleIds[static_cast<size_t>(i)] == id) return true;
  return false;
}

bool Tqm_StageCtrl::IsListedTestId(int32_t id) const {
  if (!TestIdFlag) return false;
  if (id == 0) {
    const Tqm_Man* own = OwnMan();
    if (!own) return false;
    id = static_cast<int32_t>(own->Id);
  }
  for (int32_t test : kTestIds)
    if (test == id) return true;
  return false;
}

bool Tqm_StageCtrl::SaveMoneyButtons(const std::vector<std::pair<int32_t, int32_t>>& positions) {
  const auto account = static_cast<uint32_t>(LoginId);
  if (accountfiles::SaveMoneyButtonFile(account, positions)) return true;
  LogWarning("the money buttons could not be saved to " +
             accountfiles::PrlPath(accountfiles::AccountFile::MoneyButtons, account));
  return false;
}
