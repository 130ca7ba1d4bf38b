#pragma once

#include "zttools_export.h"

#include <QString>

namespace zttools {
namespace system {

// The machine's own files ("/etc/...", "/usr/share/zoneinfo", "/dev/kmsg") below the path table's system
// root, which tests point at a temporary folder.
class ZTTOOLS_EXPORT SystemRoot
{
public:
    SystemRoot() = delete;

    static QString root();
    // root() followed by the absolute name.
    static QString path(QString const &absoluteName);
    // The desktop build leaves the computer's own system files alone unless a root is set.
    static bool systemFilesReachable();
};

} // namespace system
} // namespace zttools
