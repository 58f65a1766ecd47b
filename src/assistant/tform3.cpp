#include "assistant/tform3.h"

TForm3* Form3 = nullptr;

bool TForm3::HotKey(uint16_t, platform::TShiftState) { return false; }
