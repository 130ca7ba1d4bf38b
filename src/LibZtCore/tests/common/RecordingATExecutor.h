#pragma once

#include "machine/connectivity/modem3G/ATExecutor.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

// The AT executor with the time-outs of its reads lengthened to at least the given one, so that a loaded machine
// still gets every answer in time, and its pauses recorded instead of slept. It records each exchange as the
// command and the time-out it was asked for ("AT+CSQ 100"); the exchanges themselves are the executor's own.
class RecordingATExecutor : public ATExecutor
{
public:
    explicit RecordingATExecutor(int leastTimeoutMs = 200);

    QStringList exchanges() const;
    QList<int> pauses() const;
    // Exchanges whose transfer is over, counted while the exchange mutex is still held.
    int transfersDone() const;

    // What a query gave, as one text "result|number|text|second text": its result and its out-parameters,
    // "untouched" (or -100) where it left them. The queries are named after their operation: "simStatus",
    // "chanceLeft", "plmn", "mccMnc", "imsi", "imei", "rssi", "creg" (result: roaming), "manufacturer", "model",
    // "firmware", "errorString", "reset", "setPin" and "unlock" (with the PIN 4826).
    QString runQuery(QString const &query);

    // The bytes written for the recorded exchanges: each command ended by a carriage return.
    static QByteArray sentBytes(QStringList const &exchanges);

protected:
    int transfer(QString const &portName, QByteArray const &bytes, QByteArray &answer, int timeoutMs) override;
    void pause(int milliseconds) override;

private:
    int const m_leastTimeoutMs;
    mutable QMutex m_recordMutex;
    QStringList m_exchanges;
    QList<int> m_pauses;
    int m_transfersDone = 0;
};
