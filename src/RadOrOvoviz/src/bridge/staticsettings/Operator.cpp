#include "bridge/staticsettings/Operator.h"

#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"

namespace bridge {
namespace staticsettings {

Operator::Operator(QObject *parent)
    : kio::staticsettings::Operator(parent)
{
}

Operator::Informations Operator::informations() const
{
    Informations result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    GeneralSettings const *const general = configuration->generalSettings();
    result.serviceNumber = general->serviceNumber();
    result.technicianName = general->technicianName();
    result.societyName = general->societyName();
    result.societyAddress = general->societyAddress();
    return result;
}

} // namespace staticsettings
} // namespace bridge
