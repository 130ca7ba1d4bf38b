#pragma once

#include "kio/connectivity/RemoteSelection.h"
#include "ztkio_export.h"

#include <QByteArray>
#include <QObject>

#include <cstdint>

namespace kio {
namespace payment {

// The file exchange with the mobile payment device and its remote selections.
class ZTKIO_EXPORT Tavlo : public QObject
{
    Q_OBJECT

public:
    enum class FileType : std::int32_t
    {
        PricesTable = 0,
        CompleteConfig = 1,
        PartialConfig = 2
    };

    explicit Tavlo(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void fileToDevice(FileType fileType, QByteArray const &fileData) = 0;
    virtual bool isExecutiveAlignmentPending() const = 0;
    virtual bool isFileTransferInProgress() const = 0;

signals:
    void fileFromDevice(FileType fileType, QByteArray const &fileData);
    void fileSentToDevice(FileType fileType, QByteArray const &fileData);
    void remoteSelection(kio::connectivity::RemoteSelection &remoteSelection);
    void executiveAlignmentPendingChanged();
    void fileTransferInProgressChanged();
};

} // namespace payment
} // namespace kio
