/*
 * Constructs and destroys the module, which declares no state of its own.
 */
#include "features/role/role_module.h"

RoleModule::RoleModule() = default;

RoleModule::~RoleModule() = default;
