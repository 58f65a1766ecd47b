/*
 * Defines the notices module's constructor and destructor, which add no work.
 */
#include "features/notices/notices_module.h"

NoticesModule::NoticesModule() = default;

NoticesModule::~NoticesModule() = default;
