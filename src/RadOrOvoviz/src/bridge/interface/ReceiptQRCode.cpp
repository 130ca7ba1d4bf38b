/*
 * Answers for the receipt QR code from two sources: the settings come from the loaded
 * configuration, the text from the machine's code object. Both are looked up again at each call
 * and nothing is cached; only the change signal is wired once, in the constructor.
 */
#include "bridge/interface/ReceiptQRCode.h"

#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "qrcode/AbstractQrCode.h"

namespace bridge {
namespace interface {

namespace {

AbstractQrCode *receiptCode()
{
    Machine *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine ? machine->receiptQrCode() : nullptr;
}

} // namespace

ReceiptQRCode::ReceiptQRCode(QObject *parent)
    : kio::interface::ReceiptQRCode(parent)
{
    // This is the one place that connects the signal, so the machine must exist by now for
    // dataChanged() to be forwarded.
    if (AbstractQrCode *const code = receiptCode())
        connect(code, &AbstractQrCode::dataChanged, this, &ReceiptQRCode::dataChanged);
}

ReceiptQRCode::Settings ReceiptQRCode::settings() const
{
    Settings result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    // Without a configuration the caller gets the Settings as constructed.
    if (!configuration)
        return result;
    PaymentSettings const *const payment = configuration->paymentSettings();
    result.enabled = payment->receiptQrCodeEnabled();
    result.showTime = std::int64_t(payment->receiptQrCodeShowTime());
    result.waitTime = std::int64_t(payment->receiptQrCodeWaitTime());
    return result;
}

QString ReceiptQRCode::data() const
{
    AbstractQrCode const *const code = receiptCode();
    // An empty string stands both for no code object and for one that is not valid at present.
    return code && code->isValid() ? code->data() : QString();
}

} // namespace interface
} // namespace bridge
