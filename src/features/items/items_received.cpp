// The items' received codes: code 169, sub-code 210, the result of a stone
// strengthening in the inlay window.
#include <string>

#include "base/qm_fieldreader.h"
#include "features/items/items_state.h"
#include "features/items/pya_inlay.h"
#include "handlers/handlers.h"

void OnInlayStrengthenResult(HandlerContext&, const std::string& rest) {
  const FieldReader r(rest, "inlay strengthening result (169/210)");
  const uint8_t result = r.U8(0, "result");
  const uint8_t level = r.U8(1, "level");
  if (ItemsState::Get().PyaInlay) ItemsState::Get().PyaInlay->OnStrengthenResult(result, level);
}
