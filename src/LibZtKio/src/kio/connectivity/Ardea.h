#pragma once

#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace kio {
namespace connectivity {

// The remote-management client reached through the modem: where its server is, and what it reports of itself
// and of the modem.
class ZTKIO_EXPORT Ardea : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        bool firstOption = false;
        bool secondOption = false;
        QString host;
        std::int32_t port = 0;
        bool thirdOption = false;
        bool fourthOption = false;
        bool testServerEnabled = false;
        QString optionText;
    };

    struct ModemData
    {
        QString simIdentifier;
        QString firmware;
        std::int32_t dbm = 0;
        std::int32_t auxiliaryLevel = 0;
        QString auxiliaryText;
    };

    enum class ModemState
    {
        FirstStart = 0,
        NotFound = 1,
        ErrorCollectingData = 2,
        NotReady = 3,
        WaitData = 4,
        Ready = 5
    };

    explicit Ardea(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void setActive(bool active) = 0;
    virtual void setSettings(Settings const &settings) = 0;
    virtual Settings settings() const = 0;
    virtual ModemData modemData() const = 0;
    virtual void setModemData(ModemData const &data) = 0;
    virtual ModemState modemState() const = 0;
    virtual void setModemState(ModemState state) = 0;
    virtual bool isConnected() const = 0;
    virtual void setIsConnected(bool connected) = 0;
    virtual bool active() const = 0;
    virtual void setNetworkLog(QString const &log) = 0;

signals:
    void modemDaemonStartAsked();
    void modemDaemonStopAsked();
    void modemStateChanged();
    void updateNetworkLog(std::size_t page);
    void isConnectedChanged();
    void activeChanged();
};

} // namespace connectivity
} // namespace kio
