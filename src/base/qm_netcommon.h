// Message fields: the lenient reader, the writer and the packers
// PackWord/PackLong.
#pragma once
#include "base/qm_bytes.h"
#include "base/qm_netcommon_read.h"
#include "base/qm_netcommon_write.h"
