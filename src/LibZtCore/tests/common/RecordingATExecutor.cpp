/*
 * Puts a recording layer over the AT executor: transfer() and pause() note what was asked, and the
 * accessors hand out copies. One mutex guards the records, so they can be read from another thread
 * while an exchange runs. runQuery() calls an operation by name and turns its outcome into a
 * single comparable text, and sentBytes() rebuilds the sent bytes from the records.
 */
#include "RecordingATExecutor.h"

#include <QMutexLocker>

RecordingATExecutor::RecordingATExecutor(int leastTimeoutMs)
    : m_leastTimeoutMs(leastTimeoutMs)
{
}

QStringList RecordingATExecutor::exchanges() const
{
    QMutexLocker locker(&m_recordMutex);
    return m_exchanges;
}

QList<int> RecordingATExecutor::pauses() const
{
    QMutexLocker locker(&m_recordMutex);
    return m_pauses;
}

int RecordingATExecutor::transfersDone() const
{
    QMutexLocker locker(&m_recordMutex);
    return m_transfersDone;
}

int RecordingATExecutor::transfer(QString const &portName, QByteArray const &bytes, QByteArray &answer, int timeoutMs)
{
    {
        // The lock ends before the transfer, so readers are not held up while the modem is
        // awaited, and an exchange still in progress is already listed.
        QMutexLocker locker(&m_recordMutex);
        // The time-out recorded is the one asked for, not the one used: a command asked with 100
        // is noted with 100 but waits 200 when that is the least time-out.
        m_exchanges.append(QStringLiteral("%1 %2").arg(QString::fromLocal8Bit(bytes.trimmed())).arg(timeoutMs));
    }
    int const result = ATExecutor::transfer(portName, bytes, answer, qMax(timeoutMs, m_leastTimeoutMs));
    QMutexLocker locker(&m_recordMutex);
    // Counts failed transfers too, as the result is not looked at.
    ++m_transfersDone;
    return result;
}

void RecordingATExecutor::pause(int milliseconds)
{
    QMutexLocker locker(&m_recordMutex);
    m_pauses.append(milliseconds);
}

QString RecordingATExecutor::runQuery(QString const &query)
{
    QString text = QStringLiteral("untouched");
    QString second = QStringLiteral("untouched");
    int number = -100;
    bool ok = false;
    if (query == "simStatus") {
        // A value no failing query could leave: it is never set without an answer.
        modem3Gnamespace::SimStatus status = modem3Gnamespace::SimPin2;
        ok = getSIMStatus(status);
        number = status;
    } else if (query == "chanceLeft") {
        number = getChanceLeft();
        // This query has no separate success result, so a negative number is taken as failure.
        ok = number >= 0;
    } else if (query == "plmn") {
        ok = getCurrentPLMN(text);
    } else if (query == "mccMnc") {
        ok = getMccAndMnc(text, second);
    } else if (query == "imsi") {
        ok = getImsi(text);
    } else if (query == "imei") {
        ok = getImei(text);
    } else if (query == "rssi") {
        ok = getRSSI(number);
    } else if (query == "creg") {
        CregData const data = getCregData();
        ok = data.isRoaming;
        text = data.locationAreaCode;
        second = data.cellId;
    } else if (query == "manufacturer") {
        ok = getModemManifacturer(text);
    } else if (query == "model") {
        ok = getModemModel(text);
    } else if (query == "firmware") {
        ok = getModemFwVersion(text);
    } else if (query == "errorString") {
        ok = enableErrorString();
    } else if (query == "reset") {
        ok = resetModem();
    } else if (query == "setPin") {
        QString pin = QStringLiteral("4826");
        ok = setPIN(pin);
    } else if (query == "unlock") {
        ok = unlockSIM(QStringLiteral("4826"));
    } else {
        return QStringLiteral("unknown query ") + query;
    }
    // A signal strength query that succeeds with 17 gives "1|17|untouched|untouched". The two
    // texts go in through one arg call, so a "%" sequence within the first is not replaced by the
    // second.
    return QStringLiteral("%1|%2|%3|%4").arg(ok).arg(number).arg(text, second);
}

QByteArray RecordingATExecutor::sentBytes(QStringList const &exchanges)
{
    QByteArray bytes;
    // Cuts off the last space-separated field, the time-out: "AT+CSQ 100" becomes "AT+CSQ" and a
    // carriage return. Spaces inside the command survive.
    for (QString const &exchange : exchanges)
        bytes += exchange.section(QLatin1Char(' '), 0, -2).toLocal8Bit() + '\r';
    return bytes;
}
