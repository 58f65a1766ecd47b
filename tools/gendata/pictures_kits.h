// The widget kit pictures of the first menu archive: each is a panel, a
// paper, a name plate, a button strip (frames side by side), an arrow, a
// track, a thumb, an editor field, a cell outline or a title, drawn in the
// look's palette.
#pragma once
#include <cstdint>
#include <vector>

namespace gendata {

// Tab: a button whose pressed frame (the page shown) has a gold face.
enum class KitKind { Panel, Paper, Plate, Button, Tab, Up, Down, Close, Track, Thumb, Editor, Outline, Title };

struct KitPicture {
  const char* name;
  int32_t width, height;
  KitKind kind;
  int frames;
  const char* caption;
};

// The pictures of the feature windows outside the shared kits: the lottery
// machines, the mail, wedding, pet, sect and organisation windows, the
// ticket office and others.
const std::vector<KitPicture>& FeatureWindowKitPictures();

}  // namespace gendata
