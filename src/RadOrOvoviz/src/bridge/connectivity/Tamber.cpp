#include "bridge/connectivity/Tamber.h"

#include "bridge/connectivity/TamberImageHandler.h"
#include "coreenvironment/CoreEnvironment.h"

namespace bridge {
namespace connectivity {

Tamber::Tamber(QObject *parent)
    : kio::connectivity::Tamber(parent)
    , m_imageHandler(TamberImageHandler::getInstatnce())
{
}

void Tamber::versionsChanged(Versions const &versions)
{
    gCoreEnv->setTamberSdkVersion(versions.sdkVersion);
    gCoreEnv->setTamberUiVersion(versions.uiVersion);
}

} // namespace connectivity
} // namespace bridge
