#pragma once

#include "dodivevav/Dodivevav.h"

#include <QMap>
#include <QProcess>
#include <QStringList>

// The slave peer program in a child process. It prints one "port <interface> <port>" line for each of the link's
// interfaces, then "ready", then a line for each thing its slaves did; closing its standard input ends it.
class SlavePeerProcess
{
public:
    explicit SlavePeerProcess(QString program);
    SlavePeerProcess(SlavePeerProcess const &) = delete;
    SlavePeerProcess &operator=(SlavePeerProcess const &) = delete;
    // Ends the program if it still runs.
    ~SlavePeerProcess();

    // Starts the program as the master's peer (the arguments follow "--master <CPU board address>") and waits
    // for its "ready" line.
    bool start(QStringList const &arguments, int timeoutMs = 30000);
    // The link's ports it printed, to hand to SlaveLink.
    QMap<Dodivevav::Interface, quint16> ports() const;
    // Waits until the program has printed the line, or ended; true when the line came.
    bool waitForLine(QString const &line, int timeoutMs = 30000);
    // Closes its standard input and waits for it to end by itself; true on a normal exit with code 0.
    bool finish(int timeoutMs = 30000);

    QStringList const &lines() const { return m_lines; }
    // The lines printed so far that begin with the prefix.
    int countLines(QString const &prefix);
    QProcess &process() { return m_process; }

private:
    void readLines();

    QString m_program;
    QProcess m_process;
    QStringList m_lines;
};
