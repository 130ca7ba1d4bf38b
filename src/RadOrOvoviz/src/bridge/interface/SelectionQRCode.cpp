/*
 * Serves the selection QR code: its mode from the general settings, its text and the machine's
 * identifier and URL from the machine's code object. Text and change signal need only the
 * AbstractQrCode base, while machine() and setMachine() need a SelectionQrCode and do nothing
 * useful with another class.
 */
#include "bridge/interface/SelectionQRCode.h"

#include "bridge/interface/InterfaceConverters.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "qrcode/SelectionQrCode.h"

namespace bridge {
namespace interface {

namespace {

AbstractQrCode *selectionCode()
{
    Machine *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine ? machine->selectionQrCode() : nullptr;
}

SelectionQrCode *machineCode() { return qobject_cast<SelectionQrCode *>(selectionCode()); }

} // namespace

SelectionQRCode::SelectionQRCode(QObject *parent)
    : kio::interface::SelectionQRCode(parent)
{
    // Connected only here, so the machine has to exist when this object is constructed.
    if (AbstractQrCode *const code = selectionCode())
        connect(code, &AbstractQrCode::dataChanged, this, &SelectionQRCode::dataChanged);
}

SelectionQRCode::Mode SelectionQRCode::mode() const
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return Mode::Off;
    // A stored mode without a counterpart in the interface throws instead of passing as Off.
    return QrCodeModeConverter::toExternalOrThrow(configuration->generalSettings()->qrcodeMode());
}

QString SelectionQRCode::data() const
{
    AbstractQrCode const *const code = selectionCode();
    return code && code->isValid() ? code->data() : QString();
}

kio::QRCodeData SelectionQRCode::machine() const
{
    kio::QRCodeData result;
    // Without a SelectionQrCode the identifier and URL stay as constructed.
    if (SelectionQrCode const *const code = machineCode()) {
        result.id = code->machineId();
        result.url = code->machineUrl();
    }
    return result;
}

void SelectionQRCode::setMachine(kio::QRCodeData const &data)
{
    if (SelectionQrCode *const code = machineCode())
        code->setMachineData(data.id, data.url);
}

} // namespace interface
} // namespace bridge
