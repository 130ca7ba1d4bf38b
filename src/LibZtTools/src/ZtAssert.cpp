#include "ZtAssert.h"

#include "Log.h"
#include "LogFormatter.h"

ZtAssertionHandler ztAssertionHandler = &defaultZtAssertionHandler;

namespace {

void report(char const *prefix, char const *condition, char const *message, char const *file, int line)
{
    // The line is emitted before the handler runs, so a handler that ends the process leaves it logged.
    LogFormatter(LogLevel::Error).log(Log::Global)
        << prefix << message << "(" << condition << "), file" << file << ", line" << line;
    ztAssertionHandler(condition, message, file, line);
}

} // namespace

void defaultZtAssertionHandler(char const *, char const *, char const *, int) { }

void installZtAssertionHandler(ZtAssertionHandler handler)
{
    ztAssertionHandler = handler ? handler : &defaultZtAssertionHandler;
}

void printAssertMsg(char const *condition, char const *message, char const *file, int line)
{
    report("ASSERT failure:", condition, message, file, line);
}

void printAssertMsg(char const *condition, QString const &message, char const *file, int line)
{
    printAssertMsg(condition, message.toLocal8Bit().constData(), file, line);
}

void printReleaseAssertMsg(char const *condition, char const *message, char const *file, int line)
{
    report("RELEASE ASSERT failure:", condition, message, file, line);
}

void printReleaseAssertMsg(char const *condition, QString const &message, char const *file, int line)
{
    printReleaseAssertMsg(condition, message.toLocal8Bit().constData(), file, line);
}

void printWarningMsg(char const *message, char const *file, int line)
{
    LogFormatter(LogLevel::Warning).log(Log::Global) << message << ", file" << file << ", line" << line;
}
