#pragma once

#include "bridge/NimbexProperties.h"
#include "bridge/OrbixProperties.h"
#include "bridge/TelevendProperties.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTimer>

// The remote side of the bridge's three cloud-service objects, for the technician pages: it answers the log page
// requests from its own lines, and the telemetry box's actions, activations and resets as the test tells it.
//
//   CloudRemoteSide remote;
//   context->setContextProperty("Televend", &remote.televend);  // likewise Nimbex and Orbix
class CloudRemoteSide
{
public:
    // How the telemetry box answers an action.
    enum class Answer
    {
        Ack,
        Nak,
        OtherTypeAck,
        None
    };

    CloudRemoteSide()
    {
        QObject::connect(&televend, &bridge::qml::TelevendProperties::updateNetworkLog, &televend,
            [this](int page) { answerLog(page, [this](QString const &text) { televend.setNetworkLog(text); }); });
        QObject::connect(&nimbex, &bridge::qml::NimbexProperties::updateNetworkLog, &nimbex,
            [this](int page) { answerLog(page, [this](QString const &text) { nimbex.setNetworkLog(text); }); });
        QObject::connect(&orbix, &bridge::qml::OrbixProperties::updateNetworkLog, &orbix,
            [this](int page) { answerLog(page, [this](QString const &text) { orbix.setNetworkLog(text); }); });
        QObject::connect(&televend, &bridge::qml::TelevendProperties::sendAction, &televend,
            [this](kio::connectivity::Televend::ActionType type) {
                actions.append(type);
                if (answer == Answer::None)
                    return;
                // The box answers on a later turn, as the telemetry service does.
                QTimer::singleShot(0, &televend, [this] {
                    if (answer == Answer::Ack)
                        emit televend.ackReceived(QStringLiteral("action"));
                    else if (answer == Answer::Nak)
                        emit televend.nakReceived(QStringLiteral("action"));
                    else
                        emit televend.ackReceived(QStringLiteral("activation"));
                });
            });
        QObject::connect(&televend, &bridge::qml::TelevendProperties::sendActivation, &televend,
            [this](QString const &server, QString const &code) {
                activations.append({ server, code });
            });
        QObject::connect(&televend, &bridge::qml::TelevendProperties::sendFactoryReset, &televend,
            [this](bool deactivate) { factoryResets.append(deactivate); });
    }

    bridge::qml::TelevendProperties televend;
    bridge::qml::NimbexProperties nimbex;
    bridge::qml::OrbixProperties orbix;

    // The service's connectivity log, every line; pages of linesPerLogPage lines from the first.
    QStringList logLines;
    QList<int> askedPages;
    Answer answer = Answer::Ack;
    QList<kio::connectivity::Televend::ActionType> actions;
    QList<QPair<QString, QString>> activations;
    QList<bool> factoryResets;

private:
    template <typename Set> void answerLog(int page, Set set)
    {
        askedPages.append(page);
        int const lines = televend.linesPerLogPage();
        set(logLines.mid(page * lines, lines).join('\n'));
    }
};
