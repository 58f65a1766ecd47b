// The pictures of the auction house, the escort agency's windows and the
// stored-value card market: window backgrounds and button strips (two
// state frames side by side), each with its simplified form where the
// windows use one.
#include "pictures_samples.h"

namespace gendata {

void AddAuctionPictures(std::vector<SamplePicture>& menu) {
  const SamplePicture withSimplified[] = {
      {"Frm008", 800, 548}, {"saf003", 120, 24}, {"saf004", 120, 24}, {"flw002", 96, 20}, {"flw003", 96, 20},
  };
  for (const SamplePicture& p : withSimplified) {
    menu.push_back(p);
    menu.push_back({p.name + "s", p.width, p.height});
  }
  const SamplePicture plain[] = {
      {"add012", 250, 180}, {"ivt001", 549, 435}, {"cser_1", 500, 450}, {"cser_2", 15, 27}, {"cser_3", 100, 40},
      {"Life07", 100, 20},  {"get001", 411, 368}, {"get002", 100, 20}, 
      {"cwugon26", 198, 32},
  };
  for (const SamplePicture& p : plain) menu.push_back(p);
}

}  // namespace gendata
