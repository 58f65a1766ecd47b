#include "features/trade/trade_module.h"

TradeModule& TradeModule::Get() {
  static TradeModule module;
  return module;
}
