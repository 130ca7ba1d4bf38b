#include "VirtualDB.h"

// Registered at load time so that queued connections and QVariant find the types by name.
namespace {

[[maybe_unused]] int const s_registered[] = {
    qRegisterMetaType<VirtualDB::VDB_Parameter>(),
    qRegisterMetaType<VirtualDB::LCBFF_Parameter>(),
};

} // namespace
