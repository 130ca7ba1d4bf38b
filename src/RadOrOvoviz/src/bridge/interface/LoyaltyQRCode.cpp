/*
 * Presents the loyalty manager's settings and QR code text and passes on the code's change signal.
 * The manager is looked up on each call; without it the settings keep their defaults and the data
 * is empty.
 */
#include "bridge/interface/LoyaltyQRCode.h"

#include "coreenvironment/CoreEnvironment.h"
#include "loyalty/Manager.h"
#include "qrcode/AbstractQrCode.h"

namespace bridge {
namespace interface {

namespace {

core::loyalty::Manager *loyaltyManager() { return gCoreEnv ? gCoreEnv->loyaltyManager() : nullptr; }

} // namespace

LoyaltyQRCode::LoyaltyQRCode(QObject *parent)
    : kio::interface::LoyaltyQRCode(parent)
{
    // Connected once, at construction: a manager that appears later is read by the getters but its
    // changes are not signalled.
    if (core::loyalty::Manager *const loyalty = loyaltyManager())
        connect(loyalty->qrCode(), &AbstractQrCode::dataChanged, this, &LoyaltyQRCode::dataChanged);
}

LoyaltyQRCode::Settings LoyaltyQRCode::settings() const
{
    Settings result;
    core::loyalty::Manager const *const loyalty = loyaltyManager();
    if (!loyalty)
        return result;
    result.enabled = loyalty->enabled();
    QDateTime const date = loyalty->loyaltyDate();
    // An invalid date leaves the result's date as it was constructed.
    if (date.isValid())
        result.date = date.date();
    result.validityText = loyalty->loyaltyValidityText();
    result.infoText = loyalty->loyaltyInfoText();
    return result;
}

QString LoyaltyQRCode::data() const
{
    core::loyalty::Manager *const loyalty = loyaltyManager();
    // An invalid code gives an empty text, so its data is not handed out.
    if (!loyalty || !loyalty->qrCode()->isValid())
        return QString();
    return loyalty->qrCode()->data();
}

} // namespace interface
} // namespace bridge
