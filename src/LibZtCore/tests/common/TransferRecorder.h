#pragma once

#include "multimachines/DataTransmissionManager.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>

// What a data transmission manager reports, in order: "received <type> <size>", "sent", "requestFailed",
// "sendingFailed", "communicationError"; progress values apart, with the received blocks.
class TransferRecorder : public QObject
{
public:
    explicit TransferRecorder(MultiMachines::DataTransmissionManager *manager)
    {
        using Manager = MultiMachines::DataTransmissionManager;
        connect(manager, &Manager::requestedDataReceived, this,
            [this](MultiMachines::DataTransmissionType type, QByteArray const &data) {
                events.append(QStringLiteral("received %1 %2").arg(int(type)).arg(data.size()));
                blocks.append(data);
            });
        connect(manager, &Manager::dataSent, this, [this]() { events.append(QStringLiteral("sent")); });
        connect(manager, &Manager::requestFailed, this, [this]() { events.append(QStringLiteral("requestFailed")); });
        connect(manager, &Manager::sendingFailed, this, [this]() { events.append(QStringLiteral("sendingFailed")); });
        connect(manager, &Manager::communicationError, this,
            [this]() { events.append(QStringLiteral("communicationError")); });
        connect(manager, &Manager::updatePercentageDataReceived, this,
            [this](int percentage) { received.append(percentage); });
        connect(manager, &Manager::updatePercentageDataTransmitted, this,
            [this](int percentage) { transmitted.append(percentage); });
    }

    QStringList events;
    QList<QByteArray> blocks;
    QList<int> received;
    QList<int> transmitted;
};
