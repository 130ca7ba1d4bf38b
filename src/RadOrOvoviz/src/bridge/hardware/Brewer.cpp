#include "bridge/hardware/Brewer.h"

#include "bridge/utils/Reports.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

namespace bridge {
namespace hardware {

Brewer::Brewer(QObject *parent)
    : kio::hardware::Brewer(parent)
{
}

void Brewer::restartBrewer() { utils::currentErogationManager()->initEspressoGroup(); }

void Brewer::skipRestart() { gCoreEnv->machine()->setEspressoBrewerInitPrompted(true); }

bool Brewer::initAvailable() { return utils::currentErogationManager()->cupCarrierInHomePosition(); }

} // namespace hardware
} // namespace bridge
