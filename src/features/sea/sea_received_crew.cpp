// Code 186: the crew's messages (the own ship's departure takes up again
// the fishing a lost link interrupted) and the server's ship check,
// answered with the setting.
#include <string>

#include "base/qm_filelog.h"
#include "features/sea/sea_module.h"
#include "features/sea/sea_received.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_reconnectrecord.h"
#include "protocol/requests/sea.h"
#include "world/qm_role.h"

namespace {

// The screen cursor of the work taken up again.
constexpr int32_t kSeaFishingCursor = 22;

// The own ship sets out: fishing from its deck that a lost link interrupted
// goes on there, with its work cursor (a cursor of their own for the tools
// 45002, 45405 and 45425).
void ResumeFishingAtSea(HandlerContext& ctx) {
  Tqm_ReconnectRecord& rec = ctx.Reconnect();
  if (rec.Kind != 4 || !rec.OwnTarget) return;
  SeaModule::Get().EnterOwnDeck();
  if (qm_Role1) qm_Role1->RepeatWork(2);
  const bool ownCursor = rec.Target == 45002 || rec.Target == 45405 || rec.Target == 45425;
  if (qm_Cursor) qm_Cursor->LoadAndSetCursor(1, kSeaFishingCursor, ownCursor ? "cursor\\cur14_02.ani" : "cursor\\cur43_01.ani");
  rec.Clear();
}

}  // namespace

// Sub-codes 18..26: the crew boards and leaves, posts, course, sails, departure.
void OnShipCrewMessage(HandlerContext& ctx, uint8_t sub, const std::string& rest) {
  SeaModule::Get().PassToSailingPanel(sub, rest);
  if (sub == 25 && !rest.empty() && rest[0] == 1 && SeaModule::Get().HasSailingPanel()) ResumeFishingAtSea(ctx);
}

// Sub-code 108: the server's ship check, answered at once with the value
// agreed with it: the setting's, or this client's own value 0 when the
// setting names none.
void OnShipCheck(HandlerContext& ctx, const std::string&) {
  constexpr uint32_t kOwnShipCheckReply = 0;
  const uint32_t value = ctx.ServerShipCheckSet() ? ctx.ServerShipCheckValue() : kOwnShipCheckReply;
  if (ctx.Sender()) SendShipCheckReply(*ctx.Sender(), value);
}
