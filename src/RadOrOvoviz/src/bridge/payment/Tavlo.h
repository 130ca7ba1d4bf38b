#pragma once

#include "kio/payment/Tavlo.h"
#include "payment/Executive.h"
#include "payment/hi/HiManager.h"
#include "ztbridge_export.h"

namespace bridge {
namespace payment {

// The Tavlo device's file exchange over the Hi link, its transfer and alignment state and its remote selections.
class ZTBRIDGE_EXPORT Tavlo : public kio::payment::Tavlo
{
    Q_OBJECT

public:
    explicit Tavlo(QObject *parent);

    bool isExecutiveAlignmentPending() const override;
    bool isFileTransferInProgress() const override { return m_fileTransferInProgress; }

public slots:
    void fileToDevice(FileType fileType, QByteArray const &fileData) override;
    void onFileFromDevice(::payment::hi::HiManager::FileType type, QByteArray const &file);
    void onFileSentToDevice(::payment::hi::HiManager::FileType type, QByteArray const &file);
    void onRemoteSelection(Executive::RemoteSelection const &selection);
    void onHiManagerStateChanged();

private:
    void setFileTransferInProgress(bool inProgress);

    bool m_fileTransferInProgress = false;
};

} // namespace payment
} // namespace bridge
