// The headquarters store window: pages of 10 stored goods with their counts.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TMib_ListBox6;

class TMib_ZoneStoreForm : public Tqm_Form {
 public:
  static constexpr int32_t kPageSize = 10;

  TMib_ZoneStoreForm();
  ~TMib_ZoneStoreForm() override;

  int32_t Page = 0;
  TMib_ListBox6* List = nullptr;
};

// The window; null while it is not open.
extern TMib_ZoneStoreForm* ZoneStoreForm;
