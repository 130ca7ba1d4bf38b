#include "bridge/payment/Tavlo.h"

#include "bridge/payment/TavloConverters.h"
#include "bridge/utils/Reports.h"
#include "coreenvironment/CoreEnvironment.h"
#include "payment/Payment.h"

#include "Log.h"
#include "LogFormatter.h"

namespace bridge {
namespace payment {

namespace {

::payment::hi::HiManager *hiManager()
{
    ::Payment *const payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    return payment ? payment->hiManager() : nullptr;
}

} // namespace

Tavlo::Tavlo(QObject *parent)
    : kio::payment::Tavlo(parent)
{
    using Hi = ::payment::hi::HiManager;
    if (Hi *const hi = hiManager()) {
        connect(hi, &Hi::fileFromDevice, this, &Tavlo::onFileFromDevice);
        connect(hi, &Hi::fileSentToDevice, this, &Tavlo::onFileSentToDevice);
        connect(hi, &Hi::remoteSelection, this, &Tavlo::onRemoteSelection);
        connect(hi, &Hi::executiveAlignmentPendingChanged, this, &Tavlo::executiveAlignmentPendingChanged);
        connect(hi, &Hi::stateChanged, this, &Tavlo::onHiManagerStateChanged);
    }
    onHiManagerStateChanged();
}

bool Tavlo::isExecutiveAlignmentPending() const
{
    ::payment::hi::HiManager const *const hi = hiManager();
    return hi && hi->executiveAlignmentPending();
}

void Tavlo::fileToDevice(FileType fileType, QByteArray const &fileData)
{
    ::payment::hi::HiManager::FileType const type = FileTypeConverter::toInternalOrThrow(fileType);
    if (::payment::hi::HiManager *const hi = hiManager())
        hi->sendFileToDevice(type, fileData);
}

void Tavlo::onFileFromDevice(::payment::hi::HiManager::FileType type, QByteArray const &file)
{
    utils::guardHandler(Q_FUNC_INFO, [&] { emit fileFromDevice(FileTypeConverter::toExternalOrThrow(type), file); });
}

void Tavlo::onFileSentToDevice(::payment::hi::HiManager::FileType type, QByteArray const &file)
{
    utils::guardHandler(Q_FUNC_INFO, [&] { emit fileSentToDevice(FileTypeConverter::toExternalOrThrow(type), file); });
}

void Tavlo::onRemoteSelection(Executive::RemoteSelection const &selection)
{
    if (selection.productId < 0) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "Invalid product item number" << selection.productId;
        return;
    }
    kio::connectivity::RemoteSelection remote;
    remote.itemNumber = selection.productId;
    // QMap walks its keys in ascending order.
    for (auto entry = selection.customisations.cbegin(); entry != selection.customisations.cend(); ++entry) {
        kio::connectivity::RemoteSelection::Preselection preselection;
        preselection.kind = entry.key() & 0x3;
        preselection.code = static_cast<std::uint16_t>(entry.key() >> 4);
        preselection.value = entry.value();
        remote.preselections.push_back(preselection);
    }
    emit remoteSelection(remote);
}

void Tavlo::onHiManagerStateChanged()
{
    ::payment::hi::HiManager const *const hi = hiManager();
    setFileTransferInProgress(
        hi && (hi->state() == ::payment::hi::HiManager::Sending || hi->state() == ::payment::hi::HiManager::Receiving));
}

void Tavlo::setFileTransferInProgress(bool inProgress)
{
    if (m_fileTransferInProgress == inProgress)
        return;
    m_fileTransferInProgress = inProgress;
    emit fileTransferInProgressChanged();
}

} // namespace payment
} // namespace bridge
