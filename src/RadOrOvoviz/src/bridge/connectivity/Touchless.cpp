#include "bridge/connectivity/Touchless.h"

#include "ZtAssert.h"

#include <cstdlib>

namespace bridge {
namespace connectivity {

namespace {

[[noreturn]] void notProvided(char const *message, int line)
{
    printReleaseAssertMsg("", message, "../../../src/RadOrOvoviz/src/bridge/connectivity/touchless", line);
    std::exit(1);
}

} // namespace

Touchless::Touchless(QObject *parent)
    : kio::connectivity::Touchless(parent)
{
}

void Touchless::qrCodeGenerated(QString const &)
{
    notProvided("virtual void bridge::connectivity::Touchless::qrCodeGenerated(const QString&)is not implemented.", 18);
}

void Touchless::isActiveChanged(bool)
{
    notProvided("virtual void bridge::connectivity::Touchless::isActiveChanged(bool)is not implemented.", 19);
}

std::list<double> Touchless::confirmationCodes() const
{
    notProvided("virtual std::list<double> bridge::connectivity::Touchless::confirmationCodes() constis not "
                "implemented.",
        20);
}

void Touchless::invalidSelectionQrCode()
{
    notProvided("virtual void bridge::connectivity::Touchless::invalidSelectionQrCode()is not implemented.", 21);
}

Touchless::Settings Touchless::settings() const
{
    notProvided("virtual kio::connectivity::Touchless::Settings bridge::connectivity::Touchless::settings() constis "
                "not implemented.",
        22);
}

void Touchless::setNetworkLog(QString const &)
{
    notProvided("virtual void bridge::connectivity::Touchless::setNetworkLog(const QString&)is not implemented.", 23);
}

void Touchless::setStatus(Status)
{
    notProvided("virtual void bridge::connectivity::Touchless::setStatus(kio::connectivity::Touchless::Status)is not "
                "implemented.",
        24);
}

} // namespace connectivity
} // namespace bridge
