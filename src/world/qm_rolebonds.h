// The own role's bonds by name: the spouse's name (the spouse's id is
// attribute 67 of the role) and the second bond's name (attribute 81), the
// joined partner whose cooperation and rapport are attributes 82 and 84 and
// whom the attribute sheet shows as "合体对象". Each holds at most 16 bytes;
// empty for none. Set by the wedding messages.
#pragma once
#include <string>

struct TRoleBonds {
  std::string SpouseName;
  std::string BondName;
};

// The own role's bond names (empty until the server names them).
extern TRoleBonds RoleBonds;
