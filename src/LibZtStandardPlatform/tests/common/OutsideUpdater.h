#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QProcess>
#include <QString>

// A client of the application's local socket in a process of its own (a Python 3 client of the standard
// library), as the updater is. It writes its opening chunks one by one with a short pause between them, then
// writes every chunk given to write(). What the application sends arrives in received(); its standard error
// reports "connected", "closed" or "refused <reason>".
class OutsideUpdater
{
public:
    // userId: run as that user (through setpriv); -1 runs as this process's user.
    OutsideUpdater(QString const &socketPath, QByteArrayList const &openingChunks, int userId = -1);
    ~OutsideUpdater();

    OutsideUpdater(OutsideUpdater const &) = delete;
    OutsideUpdater &operator=(OutsideUpdater const &) = delete;

    bool start();
    void write(QByteArray const &chunk);
    // Collects the output so far; call inside QTRY_* conditions.
    QByteArray received();
    QString status();
    bool isClosed()
    {
        return status().contains(QLatin1String("closed")) || status().contains(QLatin1String("refused"));
    }
    // Closes the client's side of the link and waits for the process.
    bool finish();

private:
    void collect();

    QProcess m_process;
    QByteArray m_received;
    QByteArray m_status;
};
