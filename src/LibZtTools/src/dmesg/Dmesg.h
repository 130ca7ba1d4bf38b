#pragma once

#include "RotatingLogFileConfiguration.h"
#include "System.h"
#include "dmesg/DmesgProcess.h"
#include "zttools_export.h"

#include <QMutex>
#include <QObject>
#include <QStringList>

#include <memory>

class RotatingLogFile;

namespace dmesg {

// Follows the kernel log: keeps the most recent lines (bounded by their total length), announces each new one,
// and can copy every line into a rotating file. Process-wide.
class ZTTOOLS_EXPORT Dmesg : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString bind READ bind NOTIFY changed)

public:
    enum Order
    {
        OlderFirst = 0,
        NewerFirst = 1
    };
    Q_ENUM(Order)

    struct Config
    {
        RotatingLogFileConfiguration logFileConfiguration { 1.0f, 5, true };
        bool logToFile = false;
        // Sum of the kept lines' lengths, in characters.
        qint64 maximumStoredSize = 5242880;
    };

    static System::Command const defaultCommand;

    static Dmesg *instance();
    ~Dmesg() override;

    // Does nothing in the desktop build.
    void start();
    void setCommand(System::Command const &command);
    void setConfig(Config &config);
    Config config() const { return m_config; }

    QStringList lines();
    Q_INVOKABLE QString linesToString(int maxLines, Order order);
    Q_INVOKABLE QString linesToString(int maxLines) { return linesToString(maxLines, OlderFirst); }
    Q_INVOKABLE QString linesToString() { return linesToString(0, OlderFirst); }

    void syncLogFile();
    QString logFileName(int index) const;
    static QString generateLogFileName();
    static RotatingLogFileConfiguration makeLogFileConfig(float maximumSizeMiB, int secondaryFiles, bool compress);

    // "/dev/kmsg" and "/proc/sys/kernel/dmesg_restrict" below the system root.
    static bool isKmsgWrittable();
    static bool isDmesgRestricted();

    // The child process, for the board's start and for tests.
    DmesgProcess *process() { return &m_process; }

    QString bind() const { return QString(); }

signals:
    void changed();
    void newLine(QString line);
    void tooLongLine();

private slots:
    void onProcessNewLines(QStringList const &lines);

private:
    Dmesg();
    void initLogFile();
    void deinitLogFile();
    void storeLine(QString const &line);
    void removeOldestLine();

    Config m_config;
    QStringList m_lines;
    std::unique_ptr<RotatingLogFile> m_logFile;
    QMutex m_mutex;
    qint64 m_dataSize_B = 0;
    DmesgProcess m_process;
};

} // namespace dmesg
