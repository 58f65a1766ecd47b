// The items' received codes of the item-use rules: code 169, sub-code 47,
// the rules' two switches (the effects of the two kinds of jade).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/items/items_received.h"
#include "features/items/items_state.h"

// 47: u8 1/2 switch the first rule on/off, 3/4 the second; other values
// change nothing.
void OnItemRuleSwitches(const std::string& rest) {
  ItemsState& state = ItemsState::Of(ItemsModule::Get());
  switch (FieldReader(rest, "item rules (169/47)").U8(0, "switch")) {
    case 1: state.ItemRuleSwitch1 = 1; break;
    case 2: state.ItemRuleSwitch1 = 0; break;
    case 3: state.ItemRuleSwitch2 = 1; break;
    case 4: state.ItemRuleSwitch2 = 0; break;
    default: break;
  }
}
