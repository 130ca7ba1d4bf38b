#include "LastErrorTracker.h"

#include "LogFormatter.h"

namespace zttools {

LastErrorTracker::LastErrorTracker(LogModules const &modules, QObject *parent)
    : QObject(parent)
    , m_modules(modules)
{
}

void LastErrorTracker::setError(QString const &error)
{
    m_lastError = error;
    if (!error.isEmpty())
        LogFormatter(LogLevel::Warning).log(m_modules) << "Last error message updated into: " << error;
}

} // namespace zttools
