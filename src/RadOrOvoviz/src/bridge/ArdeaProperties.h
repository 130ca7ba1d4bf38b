#pragma once

#include "ztbridge_export.h"

#include <QObject>
#include <QString>

namespace bridge {
namespace qml {

// What the remote-management client last reported of itself and the modem, and the modem requests. One object
// for the process, created on first use and never deleted; not published to QML.
class ZTBRIDGE_EXPORT ArdeaProperties : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(QString hostname READ hostname NOTIFY hostnameChanged)
    Q_PROPERTY(int port READ port NOTIFY portChanged)
    Q_PROPERTY(QString simIdentifier READ simIdentifier NOTIFY simIdentifierChanged)
    Q_PROPERTY(QString firmware READ firmware NOTIFY firmwareChanged)
    Q_PROPERTY(int dbm READ dbm NOTIFY dbmChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool isTestServerEnabled READ isTestServerEnabled WRITE setIsTestServerEnabled NOTIFY
            isTestServerEnabledChanged)
    Q_PROPERTY(int linesPerLogPage READ linesPerLogPage CONSTANT)
    Q_PROPERTY(QString networkLog READ networkLog NOTIFY networkLogChanged)

public:
    enum State
    {
        FirstStart = 0,
        NotFound = 1,
        WaitData = 2,
        Ready = 3,
        NotReady = 4,
        ErrorCollectingData = 5
    };
    Q_ENUM(State)

    ArdeaProperties();

    static ArdeaProperties *instance();

    bool active() const { return m_active; }
    QString hostname() const { return m_hostname; }
    int port() const { return m_port; }
    QString simIdentifier() const { return m_simIdentifier; }
    QString firmware() const { return m_firmware; }
    int dbm() const { return m_dbm; }
    bool isConnected() const { return m_isConnected; }
    State state() const { return m_state; }
    // The loaded configuration's general setting; false without one.
    bool isTestServerEnabled() const;
    int linesPerLogPage() const { return 100; }
    QString networkLog() const { return m_networkLog; }

    void setActive(bool active);
    void setHostname(QString const &hostname);
    void setPort(int port);
    void setSimIdentifier(QString const &simIdentifier);
    void setFirmware(QString const &firmware);
    void setDbm(int dbm);
    void setIsConnected(bool isConnected);
    void setState(State state);
    // Writes the loaded configuration's general setting when the value differs.
    void setIsTestServerEnabled(bool enabled);
    void setNetworkLog(QString const &networkLog);

    Q_INVOKABLE void startModemDeamon();
    Q_INVOKABLE void stopModemDeamon();

signals:
    void activeChanged();
    void hostnameChanged();
    void portChanged();
    void simIdentifierChanged();
    void firmwareChanged();
    void dbmChanged();
    void isConnectedChanged();
    void stateChanged();
    void isTestServerEnabledChanged();
    void networkLogChanged();
    // Declared for the technician menu; never emitted.
    void connectedChanged();
    void modemDeamonStartAsked();
    void modemDeamonStopAsked();
    void modemDataChanged();
    void updateNetworkLog(int page);

private:
    // Stores a new value and emits the change; nothing for an equal one.
    template <typename T> void set(T &member, T const &value, void (ArdeaProperties::*changed)());

    bool m_active = false;
    QString m_hostname;
    int m_port = 0;
    QString m_simIdentifier;
    QString m_firmware;
    int m_dbm = 0;
    bool m_isConnected = false;
    State m_state = FirstStart;
    QString m_networkLog = QStringLiteral("~~ unset ~~");

    static ArdeaProperties *s_instance;
};

} // namespace qml
} // namespace bridge
