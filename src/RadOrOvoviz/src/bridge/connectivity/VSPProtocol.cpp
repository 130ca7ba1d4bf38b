#include "bridge/connectivity/VSPProtocol.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"
#include "bridge/connectivity/VSPStatusConverter.h"
#include "bridge/utils/Reports.h"
#include "bridge/utils/Utils.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "product/SelectionNumberAdapter.h"
#include "uart/UARTManager.h"
#include "uart/VSPProtocolSerialSettings.h"
#include "vsp/VSPProtocolProperties.h"

#include <limits>

namespace bridge {
namespace connectivity {

namespace {

bool configurationLoaded() { return gCoreEnv && gCoreEnv->configuration(); }

} // namespace

VSPProtocol::VSPProtocol(QObject *parent)
    : kio::connectivity::VSPProtocol(parent)
{
    if (Machine *const machine = gCoreEnv->machine()) {
        connect(machine, &Machine::isSelectionQrCodeActiveChanged, this, &VSPProtocol::availableChanged);
        connect(machine->uartManager(), &UARTManager::activeFeatureChanged, this, &VSPProtocol::availableChanged);
    }
    if (ConfigurationManager *const configurations = gCoreEnv->configurationManager())
        connect(configurations, &ConfigurationManager::configurationChanged, this, &VSPProtocol::availableChanged);
}

VSPProtocol::Settings VSPProtocol::settings() const
{
    Machine *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!configurationLoaded() || !machine) {
        utils::refuseWithoutConfiguration(
            "virtual kio::connectivity::VSPProtocol::Settings bridge::connectivity::VSPProtocol::settings() const");
        return Settings();
    }
    Settings result;
    result.qrCodePSEnabled = machine->isSelectionQrCodeActive();
    result.cupSignalEnabled = false;
    result.grivoLinkEnabled = false;
    result.tivraEnabled = zttools::envvar::EnvVars::Tivra();
    VSPProtocolSerialSettings const *const serial = machine->vspProtocolSerialSettings();
    result.serialPort = serial->portName();
    result.baudRate = serial->baudRate();
    return result;
}

nonstd::optional_lite::optional<std::uint8_t> VSPProtocol::selectionNumber(kio::ProductDbId const &id) const
{
    if (!configurationLoaded() || id.get() > std::uint32_t(std::numeric_limits<int>::max()))
        return nonstd::nullopt;
    auto const number = SelectionNumberAdapter::try_selectionNumber(int(id.get()));
    if (!number)
        return nonstd::nullopt;
    return std::uint8_t(*number);
}

nonstd::optional_lite::optional<kio::ProductDbId> VSPProtocol::dbId(std::uint8_t selectionNumber) const
{
    if (!configurationLoaded())
        return nonstd::nullopt;
    auto const id = SelectionNumberAdapter::try_id(selectionNumber);
    if (!id)
        return nonstd::nullopt;
    return utils::idFromCore<kio::ProductDbId>(*id);
}

void VSPProtocol::setSelectionNumber(kio::ProductDbId const &id, std::uint8_t selectionNumber)
{
    if (!configurationLoaded() || id.get() > std::uint32_t(std::numeric_limits<int>::max()))
        return;
    SelectionNumberAdapter::setSelectionNumber(int(id.get()), selectionNumber);
}

void VSPProtocol::setQRCodePSStatus(Status status)
{
    VSPProtocolProperties::Status const converted = VSPStatusConverter::toInternalOrThrow(status);
    VSPProtocolProperties::instance()->qrcodePS()->setStatus(converted);
}

void VSPProtocol::setCupSignalStatus(Status)
{
    LogFormatter(LogLevel::Warning).log(Log::Global)
        << "virtual void "
           "bridge::connectivity::VSPProtocol::setCupSignalStatus(kio::connectivity::VSPProtocol::Status)"
        << "Not implemented";
}

void VSPProtocol::setGrivoLinkStatus(Status)
{
    utils::warnNotProvided(
        "virtual void bridge::connectivity::VSPProtocol::setGrivoLinkStatus(kio::connectivity::VSPProtocol::Status)",
        "../../../src/RadOrOvoviz/src/bridge/connectivity/vspprotocol", 27);
}

void VSPProtocol::setTivraStatus(Status status)
{
    VSPProtocolProperties::Status const converted = VSPStatusConverter::toInternalOrThrow(status);
    VSPProtocolProperties::instance()->tivra()->setStatus(converted);
}

} // namespace connectivity
} // namespace bridge
