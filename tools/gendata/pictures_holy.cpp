// The guardian god's and the holy beast's window pictures: the god window's
// and the point allocation's backgrounds, their buttons (strips of two state
// frames) and the feeding window's leave button.
#include <algorithm>
#include <vector>

#include "gendata/pictures_samples.h"

namespace gendata {

void AddHolyPictures(std::vector<SamplePicture> &menu) {
  const SamplePicture pictures[] = {
      {"m9_005", 445, 410},  {"m9_006", 154, 29}, {"m9_007", 154, 29},
      {"m9_008", 154, 29},   {"m9_009", 154, 29}, {"m9_010", 154, 29},
      {"m9_011", 154, 29},   {"m9_012", 154, 29}, {"m9_013", 154, 29},
      {"m9_014", 100, 29},   {"m9_015", 100, 29}, {"m9_022", 298, 354},
      {"advskl01", 140, 30}, {"advskl04", 190, 170},
  };
  for (const SamplePicture &p : pictures) {
    const bool listed =
        std::any_of(menu.begin(), menu.end(),
                    [&p](const SamplePicture &m) { return m.name == p.name; });
    if (!listed)
      menu.push_back(p);
  }
}

} // namespace gendata
