#include "bridge/staticsettings/RollingTextsCapabilities.h"

#include "HardwareEnvironment.h"
#include "machine/Machine.h"

namespace bridge {
namespace staticsettings {

namespace {

bool notTamber() { return gHardwareEnv->machineModel() != HardwareEnvironment::Tamber; }

} // namespace

RollingTextsCapabilities::RollingTextsCapabilities(QObject *parent)
    : kio::staticsettings::RollingTextsCapabilities(parent)
{
}

bool RollingTextsCapabilities::rssFeedEnableDuringDispensingSetting() const { return notTamber(); }

bool RollingTextsCapabilities::webViewsSettings() const { return notTamber() && !Machine::isTossani(); }

bool RollingTextsCapabilities::webViewsUrlTabNamesSetting() const { return notTamber(); }

} // namespace staticsettings
} // namespace bridge
