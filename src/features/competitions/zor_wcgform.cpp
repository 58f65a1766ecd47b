#include "features/competitions/zor_wcgform.h"

#include "graphics/qm_menuhandler.h"

TZor_WCGForm* WCGForm = nullptr;
TZor_WCGHistoryForm* WCGHistoryForm = nullptr;

void TZor_WCGForm::Show() {
  if (qm_MenuHandler) qm_MenuHandler->SetActive(this);
}

void TZor_WCGHistoryForm::ShowList(uint8_t mode, int32_t pageSize) {
  ListMode = mode;
  PageSize = pageSize;
  SetVisible(true);
}

void TZor_WCGHistoryForm::ShowRecord(uint16_t value, const std::string& text) {
  RecordValue = value;
  RecordText = text;
  SetVisible(true);
}
