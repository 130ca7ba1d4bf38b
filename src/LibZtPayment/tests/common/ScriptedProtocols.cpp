#include "ScriptedProtocols.h"

#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"

#include <QTimer>

bool ScriptedCashlessProtocol::sendVendRequest(int price, int decimals, int productId)
{
    log.add(QStringLiteral("vend %1 %2 %3").arg(price).arg(decimals).arg(productId));
    pending = true;
    int const result = answer;
    if (result >= 0) {
        CashlessDevice *const reader = &device();
        QTimer::singleShot(0, this, [this, reader, price, result] {
            pending = false;
            reader->emitCashlessVendRequestResult(price, CashlessDevice::VendRequestResult(result));
        });
    }
    return true;
}

bool ScriptedBillValidatorProtocol::dispenseValueFromRecycler(int amount)
{
    log.add(QStringLiteral("recycler %1").arg(amount));
    int const paid = recyclerPays < 0 ? amount : int(recyclerPays);
    QTimer::singleShot(0, this, [this, paid] { emit recyclerPayoutCompleted(paid); });
    return true;
}

bool ScriptedExecutiveProtocol::sendVendRequest(int price, int executiveLine, int decimals, int productId)
{
    log.add(QStringLiteral("vend %1 %2 %3 %4").arg(price).arg(executiveLine).arg(decimals).arg(productId));
    int const result = answer;
    if (result >= 0) {
        auto *const executive = static_cast<ExecutiveChangeGiverDevice *>(abstractDevice());
        QTimer::singleShot(0, this, [executive, price, result] { executive->emitVendRequestResult(price, result == 1); });
    }
    return true;
}
