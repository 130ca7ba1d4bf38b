#include "bridge/payment/RemoteSelectorMdb.h"

#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "payment/Payment.h"
#include "product/Product.h"

#include "Log.h"
#include "LogFormatter.h"

namespace bridge {
namespace payment {

RemoteSelectorMdb::RemoteSelectorMdb(QObject *parent)
    : kio::payment::RemoteSelectorMdb(parent)
{
    if (::Payment *const payment = gCoreEnv ? gCoreEnv->payment() : nullptr)
        connect(payment, &::Payment::mdbRemoteSelection, this, &RemoteSelectorMdb::onRemoteSelectionMdb);
}

void RemoteSelectorMdb::onRemoteSelectionMdb(const Mdb::SelectionRequest &request)
{
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << Q_FUNC_INFO << "product item number" << request.itemNumber << static_cast<void const *>(this);
    Product *const product = coreProductByItemNumber(request.itemNumber);
    ::Payment *const payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    if (product && product->isAvailable()) {
        kio::payment::RemoteSelectionMdb selection { request.itemNumber, request.itemOptions };
        emit remoteSelectionMdb(selection);
        return;
    }
    if (!product)
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "product not found for item number:" << request.itemNumber;
    // The reader is told at once rather than left to its own time-out.
    if (payment && payment->sendRemoteSelectionDenied() == 0) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << ": No cashless reader was sent the selection denial";
    }
}

Product *RemoteSelectorMdb::coreProductByItemNumber(quint16 itemNumber) const
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nullptr;
    for (Product *product : configuration->products())
        if (product && product->itemNumber() == itemNumber)
            return product;
    return nullptr;
}

} // namespace payment
} // namespace bridge
