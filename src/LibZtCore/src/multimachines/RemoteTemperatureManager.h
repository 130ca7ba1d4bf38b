#pragma once

#include "ztcore_export.h"

#include "canbus/CanAnswer.h"
#include "canbus/CanMessage.h"
#include "canbus/CanSenderReceiver.h"
#include "canbus/CanZt.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace MultiMachines {

class MultiMachinesProtocol;

// The fridge temperature a cold slave reports, kept as text with its unit for the customer screens. It never
// asks: the request goes out on the slave machines manager's timer.
class ZTCORE_EXPORT RemoteTemperatureManager : public CanSenderReceiver
{
    Q_OBJECT
    Q_PROPERTY(QString fridgeTemperature READ fridgeTemperature NOTIFY fridgeTemperatureChanged)

public:
    explicit RemoteTemperatureManager(CanZt::Channels channel, QObject *parent = nullptr);

    void setRemoteMachineAddress(int address);
    int remoteMachineAddress() const { return m_remoteMachineAddress; }

    // The last report, empty until the first one.
    QString fridgeTemperature() const { return m_fridgeTemperature; }

    static QList<int> const s_acceptedCommands;

signals:
    // Emitted on every report, also one that repeats the text.
    void fridgeTemperatureChanged();

protected:
    void configureDispatchRule() override;

private slots:
    void onMessageReceived(QSharedPointer<const CanMessage> pMessage) override;
    void onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage> pMessage) override;

private:
    int m_remoteMachineAddress = -1;
    QString m_fridgeTemperature;
};

} // namespace MultiMachines
