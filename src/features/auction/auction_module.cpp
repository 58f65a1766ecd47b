#include "features/auction/auction_module.h"

AuctionModule& AuctionModule::Get() {
  static AuctionModule module;
  return module;
}
