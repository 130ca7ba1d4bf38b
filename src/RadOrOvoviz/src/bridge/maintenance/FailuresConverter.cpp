#include "bridge/maintenance/FailuresConverter.h"

#include "bridge/utils/Utils.h"
#include "machine/Failure.h"

namespace bridge {

kio::maintenance::Failures::FailureInfo FailuresConverter::coreFailureToKioFailureData(Failure const &failure)
{
    kio::maintenance::Failures::FailureInfo info;
    info.name = failure.name();
    info.translations = utils::translationsFromQm(QStringLiteral("Machine"), failure.name());
    info.solvedByUser = failure.isSolveByUser();
    info.resetAtStart = failure.isResetAtStart();
    info.resettable = failure.isResettable();
    info.blocking = failure.isBlocker();
    return info;
}

} // namespace bridge
