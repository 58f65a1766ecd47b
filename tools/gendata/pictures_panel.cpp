// The control panel's pictures in the first menu archive: the status block
// and its gauges, the bar frames, the clock plate, the small buttons (strips
// of two frames) and the channel switches window.
#include <string>
#include <vector>

#include "gendata/pictures_samples.h"

namespace gendata {

void AddPanelPictures(std::vector<SamplePicture>& menu) {
  const SamplePicture pictures[] = {
      {"yu001", 638, 22}, {"yu002", 370, 31}, {"yu003", 370, 86}, {"yu008", 252, 44}, {"yu009", 162, 108},
      {"yu010", 162, 66}, {"yu022", 144, 21}, {"yu023", 37, 22},
      // gauges: full form 精 气 神 内力, compact form 神 内力 精 气, the two
      // other 气 pictures
      {"yu016", 136, 15}, {"yu017", 136, 15}, {"yu014", 136, 15}, {"yu015", 136, 15}, {"yu018", 31, 18},
      {"yu019", 31, 18}, {"yu020", 31, 18}, {"yu021", 31, 18}, {"yu048", 136, 15}, {"yu055", 136, 15},
      // buttons
      {"yu004", 42, 31}, {"yu006", 36, 19}, {"yu007", 38, 19}, {"yu011", 38, 19}, {"yu024", 34, 18},
      {"yu025", 34, 18}, {"yu026", 36, 18}, {"yu027", 26, 11}, {"yu028", 26, 11},
      // the channel switches window and the channel pop-up
      {"add005", 238, 210}, {"add016", 90, 170},
  };
  for (const SamplePicture& p : pictures) menu.push_back(p);
  for (int i = 41; i <= 47; ++i) menu.push_back({"yu0" + std::to_string(i), 18, 18});
}

}  // namespace gendata
