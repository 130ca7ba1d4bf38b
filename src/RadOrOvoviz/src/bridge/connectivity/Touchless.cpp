#include "bridge/connectivity/Touchless.h"

#include "bridge/utils/Reports.h"

namespace bridge {
namespace connectivity {

namespace {

void notProvided(char const *signature, int line)
{
    utils::warnNotProvided(signature, "../../../src/RadOrOvoviz/src/bridge/connectivity/touchless", line);
}

} // namespace

Touchless::Touchless(QObject *parent)
    : kio::connectivity::Touchless(parent)
{
}

void Touchless::qrCodeGenerated(QString const &)
{
    notProvided("virtual void bridge::connectivity::Touchless::qrCodeGenerated(const QString&)", 18);
}

void Touchless::isActiveChanged(bool)
{
    notProvided("virtual void bridge::connectivity::Touchless::isActiveChanged(bool)", 19);
}

std::list<double> Touchless::confirmationCodes() const
{
    notProvided("virtual std::list<double> bridge::connectivity::Touchless::confirmationCodes() const", 20);
    return {};
}

void Touchless::invalidSelectionQrCode()
{
    notProvided("virtual void bridge::connectivity::Touchless::invalidSelectionQrCode()", 21);
}

Touchless::Settings Touchless::settings() const
{
    notProvided("virtual kio::connectivity::Touchless::Settings bridge::connectivity::Touchless::settings() const", 22);
    return {};
}

void Touchless::setNetworkLog(QString const &)
{
    notProvided("virtual void bridge::connectivity::Touchless::setNetworkLog(const QString&)", 23);
}

void Touchless::setStatus(Status)
{
    notProvided("virtual void bridge::connectivity::Touchless::setStatus(kio::connectivity::Touchless::Status)", 24);
}

} // namespace connectivity
} // namespace bridge
