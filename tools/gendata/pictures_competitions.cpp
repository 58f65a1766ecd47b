// The pictures of the competition windows: the clan battle's slot, camp,
// hire and prize windows, the cross-server lobby, room and ranking windows
// and the maze map. Buttons are strips of two state frames side by side.
#include <string>

#include "pictures_samples.h"

namespace gendata {

void AddCompetitionPictures(std::vector<SamplePicture>& menu) {
  const SamplePicture plain[] = {
      {"ash005", 500, 400},   {"market06", 170, 34},  {"bullet01", 33, 136}, {"bullet02", 33, 136},
      {"bullet03", 33, 136},  {"bullet04", 33, 136},  {"god001", 30, 60},    {"god002", 30, 60},
      {"god003", 30, 60},     {"Scene1750", 90, 60},  {"Scene1751", 90, 60}, {"seaf75", 36, 18},
      {"seaf74", 58, 29},     {"merc02", 599, 422},   {"cser_4", 180, 35},   {"cser_6", 430, 30},
      {"cser_7", 36, 18},     {"cser_8", 23, 23},     {"color_b1", 19, 19},  {"color_y2", 19, 19},
      {"wcsel_r", 150, 35},   {"wcsel_b", 150, 35},   {"wcsel_c", 140, 28},  {"bar005", 100, 20},
      {"sghost03", 175, 34},  {"maze", 464, 325},    {"bullet05", 180, 24}, {"itmscrl", 27, 168},
  };
  for (const SamplePicture& p : plain) menu.push_back(p);
  for (int k = 1; k <= 4; ++k) {
    menu.push_back({"Famous" + std::to_string(k), 120, 40});
    menu.push_back({"Famous" + std::to_string(k) + "s", 120, 40});
  }
  for (int n = 1; n <= 18; ++n) menu.push_back({"maze_" + std::to_string(n), 50, 60});
  const SamplePicture buttons[] = {
      {"cser_9", 190, 32},  {"cser_10", 190, 32}, {"cser_11", 190, 32}, {"cser_12", 190, 32},
      {"cser_15", 190, 32}, {"cser_16", 190, 32}, {"cser_17", 190, 32}, {"cser_20", 190, 32},
      {"clrball6", 140, 30}, {"clrball7", 140, 30},
  };
  for (const SamplePicture& p : buttons) menu.push_back(p);
}

}  // namespace gendata
