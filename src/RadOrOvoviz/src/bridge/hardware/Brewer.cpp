#include "bridge/hardware/Brewer.h"

#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

namespace bridge {
namespace hardware {

Brewer::Brewer(QObject *parent)
    : kio::hardware::Brewer(parent)
{
}

void Brewer::restartBrewer() { gCoreEnv->machine()->erogationManager()->initEspressoGroup(); }

void Brewer::skipRestart() { gCoreEnv->machine()->setEspressoBrewerInitPrompted(true); }

bool Brewer::initAvailable() { return gCoreEnv->machine()->erogationManager()->cupCarrierInHomePosition(); }

} // namespace hardware
} // namespace bridge
