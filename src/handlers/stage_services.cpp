// Small services of the stage controller that other parts call: the
// server.ini check, the name cut for narrow places (declared with the
// handlers' context, protocol/handler_context.h), the hidden-title list
// (filled by code 169 sub-code 208), the id-list tests and the money
// buttons' file.
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "base/qm_sharedutil.h"
#include "base/qm_textutil.h"
#include "features/crafting/crafting_module.h"
#include "features/skills/skills_module.h"
#include "features/trade/trade_module.h"
#include "gamedata/item_table.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "platform/paths.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/qm_gameset.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

void CheckServerIni(HandlerContext&) {
  const std::string path = platform::ProgramPath("server.ini");
  if (!platform::FileExists(path)) LogWarning("server.ini not found (" + path + "): the server list is empty");
}

std::string TruncateName(HandlerContext& ctx, std::string_view text) { return TruncateName(ctx.Stage, text); }

std::string TruncateName(const HandlerStage& stage, std::string_view text) {
  const bool shortForm = stage.ShortNamesShown();
  const size_t limit = shortForm ? 5 : 6;
  if (text.size() <= limit) return std::string(text);
  return CutAtCharacter(text, limit);
}

bool Tqm_ReceivedState::IsIdListed(int32_t id) const {
  const int32_t count = HiddenTitleCount < kHiddenTitleMax ? HiddenTitleCount : kHiddenTitleMax;
  for (int32_t i = 0; i < count; ++i)
    if (HiddenTitleIds[static_cast<size_t>(i)] == id) return true;
  return false;
}

// Code 169 sub-code 208: ids (not negative) appended to the hidden-title
// list, at most 200 in all; ids beyond are read and dropped.
void OnHiddenTitleIds(HandlerContext& ctx, const std::string& rest) {
  FieldReader r(rest, "hidden titles (169/208)");
  while (r.Remaining() > 0) {
    const int32_t id = r.NonNegativeI32(r.Position(), "player id");
    r.Skip(4);
    if (ctx.Records.HiddenTitleCount < Tqm_ReceivedState::kHiddenTitleMax) ctx.Records.HiddenTitleIds[static_cast<size_t>(ctx.Records.HiddenTitleCount++)] = id;
  }
}

bool IsListedTestId(HandlerContext&, int32_t id) {
  if (!TestIdFlag) return false;
  if (id == 0) {
    const Tqm_Man* own = OwnMan();
    if (!own) return false;
    id = static_cast<int32_t>(own->Id);
  }
  return IsTestCharacterId(id);
}

bool SaveMoneyButtons(HandlerContext& ctx, const std::vector<std::pair<int32_t, int32_t>>& positions) {
  const auto account = static_cast<uint32_t>(ctx.Stage.LoginId);
  if (accountfiles::SaveMoneyButtonFile(account, positions)) return true;
  LogWarning("the money buttons could not be saved to " +
             accountfiles::PrlPath(accountfiles::AccountFile::MoneyButtons, account));
  return false;
}

