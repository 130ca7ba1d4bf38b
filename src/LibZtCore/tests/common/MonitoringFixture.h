#pragma once

#include "TestCoreEnvironment.h"

#include <QByteArray>
#include <QString>

// A core environment on a temporary application folder and system root whose outside programs are recorded,
// with helpers for the board's files and the system key's version.
class MonitoringFixture
{
public:
    explicit MonitoringFixture(CoreEnvironmentOptions const &options = CoreEnvironmentOptions());
    ~MonitoringFixture();
    MonitoringFixture(MonitoringFixture const &) = delete;
    MonitoringFixture &operator=(MonitoringFixture const &) = delete;

    TestCoreEnvironment *environment() const { return m_core.environment(); }
    SystemRootFixture &programs() const { return *m_core.system(); }
    CoreEnvironmentFixture &core() { return m_core; }

    // The board's file (an absolute name such as "/proc/meminfo") below the system root.
    static QString boardFile(QString const &absoluteName);
    // Creates the file and its folders; false when it cannot be written.
    static bool writeFile(QString const &fileName, QByteArray const &contents);
    static bool writeBoardFile(QString const &absoluteName, QByteArray const &contents);
    // The system key's versions file holding that core version ("1.0.24.3"); none for an empty text.
    static void setSystemKeyVersion(QString const &version);

private:
    CoreEnvironmentFixture m_core;
};
