#include "payment/protocol/mdb/MdbByte.h"

namespace {
// Queued signals carry MDB bytes between the protocols thread and the others.
int const s_registered = [] {
    qRegisterMetaType<MdbByte>("MdbByte");
    qRegisterMetaType<MdbMessage>("MdbMessage");
    return 0;
}();
} // namespace
