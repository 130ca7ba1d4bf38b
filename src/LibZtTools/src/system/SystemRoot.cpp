/*
 * Puts the configured root before absolute names; they need their leading slash, because "/tmp/r"
 * and "etc/x" would give "/tmp/retc/x".
 */
#include "system/SystemRoot.h"

#include "Path.h"

namespace zttools {
namespace system {

QString SystemRoot::root() { return Path::instance()->systemRoot(); }

QString SystemRoot::path(QString const &absoluteName) { return root() + absoluteName; }

bool SystemRoot::systemFilesReachable()
{
#ifdef PLATFORM_BOARD
    return true;
#else
    return !root().isEmpty();
#endif
}

} // namespace system
} // namespace zttools
