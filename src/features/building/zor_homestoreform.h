// The home store window: pages of 10 stored goods with their counts.
#pragma once
#include <cstdint>

#include "graphics/widgets/qm_grbasic.h"

class TZOR_ListBox6;

class TZOR_HomeStoreForm : public Tqm_Form {
 public:
  static constexpr int32_t kPageSize = 10;

  TZOR_HomeStoreForm();
  ~TZOR_HomeStoreForm() override;

  int32_t Page = 0;
  TZOR_ListBox6* List = nullptr;
};

// The window; null while it is not open.
extern TZOR_HomeStoreForm* HomeStoreForm;
