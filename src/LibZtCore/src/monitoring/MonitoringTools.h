#pragma once

#include "multimachines/BaseSlaveMachine.h"
#include "ztcore_export.h"

#include <QByteArray>
#include <QFileInfoList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class CommandProcessPropertyHandler;

// The embedded computer's own state for the technician menu's status pages (kernel log, uptime, disk usage,
// memory, CPU, flash wear, boot reason, touch-screen controller) and the diagnostic exports to a folder,
// as a rule on a USB stick. Board files are read below the path table's system root; every program runs
// through the tools' process runner.
class ZTCORE_EXPORT MonitoringTools : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString dmesg READ dmesg WRITE setDmesg NOTIFY dmesgChanged)
    Q_PROPERTY(QString memoryStatus READ memoryStatus NOTIFY memoryStatusChanged)
    Q_PROPERTY(QString uptime READ uptime WRITE setUptime NOTIFY uptimeChanged)
    Q_PROPERTY(QString cpuInfo READ cpuInfo NOTIFY cpuInfoChanged)
    Q_PROPERTY(QString df READ df WRITE setDf NOTIFY dfChanged)
    Q_PROPERTY(QString ubiInfo READ ubiInfo NOTIFY ubiInfoChanged)
    Q_PROPERTY(QString touchscreenInfo READ touchscreenInfo WRITE setTouchscreenInfo NOTIFY touchscreenInfoChanged)
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)
    Q_PROPERTY(BootReason bootReason READ bootReason NOTIFY bootReasonChanged)
    Q_PROPERTY(QString bootReasonString READ bootReasonString NOTIFY bootReasonChanged)

public:
    enum BootReason
    {
        BootReasonUnknown = 0,
        BootReasonColdBoot = 1,
        BootReasonPOR = 2
    };
    Q_ENUM(BootReason)

    static constexpr quint8 MIN_UBI_MTD_PARTITION = 3;
    static constexpr quint8 MAX_UBI_MTD_PARTITION = 6;
    static constexpr int MAX_BAD_BLOCKS_MTD3 = 66;
    static constexpr int MAX_BAD_BLOCKS_MTD4 = 68;
    static constexpr int MAX_BAD_BLOCKS_MTD5 = 80;
    static constexpr int MAX_BAD_BLOCKS_MTD6 = 80;

    explicit MonitoringTools(QObject *parent = nullptr);
    ~MonitoringTools() override;

    QString dmesg() const { return m_dmesg; }
    void setDmesg(QString const &text);
    QString memoryStatus() const { return m_memoryStatus; }
    QString uptime() const { return m_uptime; }
    void setUptime(QString const &text);
    QString cpuInfo() const { return m_cpuInfo; }
    QString df() const { return m_df; }
    void setDf(QString const &text);
    QString ubiInfo() const { return m_ubiInfo; }
    QString touchscreenInfo() const { return m_touchscreenInfo; }
    void setTouchscreenInfo(QString const &text);
    QString lastError() const { return m_lastError; }
    BootReason bootReason() const { return static_cast<BootReason>(m_bootReason); }
    QString bootReasonString() const { return bootReasonToString(bootReason()); }

    QString bootReasonToString(BootReason reason) const;
    void updateCpuInfo();
    void updateMemoryStatus();
    void updateUBIinfo();
    // Bad blocks, mean and maximum erase counter of one raw-flash partition (3 to 6).
    bool getUbiECinfo(quint8 mtd, int *badBlocks, int *meanEc, int *maxEc);
    // Lines of "count erase-counter" (-1 marks a bad block). Only bad blocks give a mean and maximum of 0.
    static bool parseUBIdumpECcmd(QString const &output, int *badBlocks, int *meanEc, int *maxEc);
    static bool parseUpdate2Cmd(
        QString const &output, QString *fwVersion, QString *fwCrc, QString *paramVersion, QString *paramCrc);
    QString constructTouchScreenInfo(
        QString const &fwVersion, QString const &fwCrc, QString const &paramVersion, QString const &paramCrc) const;
    bool isGalaxyAmpireTouchscreen();

public slots:
    void startDMesgMonitoring();
    void stopDMesgMonitoring();
    void startSystemInfoUpdate();
    void stopSystemInfoUpdate();
    void updateSystemInfo();

    // Diagnostic exports into an existing folder; true on success.
    [[nodiscard]] bool exportSystemState(QString folder);
    [[nodiscard]] bool exportFailuresState(QString folder);
    [[nodiscard]] bool exportMachineDatabase(QString folder);
    [[nodiscard]] bool exportDMesg(QString folder);
    [[nodiscard]] bool exportEnvVars(QString folder);
    [[nodiscard]] bool exportSystemInfo(QString folder);
    [[nodiscard]] bool exportLog(QString folder);
    [[nodiscard]] bool exportLogEvent(QString folder);
    [[nodiscard]] bool exportCanTest(QString folder);
    [[nodiscard]] bool exportFailures(QString folder);
    [[nodiscard]] bool exportVersions(QString folder);
    [[nodiscard]] bool exportTouchscreenTest(QString folder);
    [[nodiscard]] bool exportSetup(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slave, QString folder);
    [[nodiscard]] bool saveSetup(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slave);
    [[nodiscard]] bool importSetup(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slave, QString fileName);
    bool createTextFile(QString path, QByteArray data);

signals:
    void dmesgChanged();
    void memoryStatusChanged();
    void uptimeChanged();
    void cpuInfoChanged();
    void dfChanged();
    void ubiInfoChanged();
    void touchscreenInfoChanged();
    void lastErrorChanged();
    void bootReasonChanged();

private slots:
    void updateBootReason();

private:
    using EntryFilter = std::function<QFileInfoList(QString const &folder)>;

    // Enciphers the file into the destination; false when the program fails or leaves no destination.
    bool encryptFile(QString const &source, QString const &destination);
    // Replaces each listed file by its ".crypt" form; false when any of them could not be enciphered.
    bool encryptFiles(EntryFilter const &filter, QString const &folder, bool recursive);
    bool hasEncryptFileApp() const;
    // A new time-stamped folder in the root; empty (logged under the signature) when it cannot be made.
    QString createExportFolder(char const *signature, QString const &root, QString const &name);
    // Removes a failed composite export's folder.
    void removeExportFolder(char const *signature, QString const &root, QString const &name);
    // Copies the files of a test folder into a new sub-folder, then removes the copied recordings.
    [[nodiscard]] bool exportTestRecordings(char const *signature, QString const &folder, QString const &source,
        QString const &subFolder, char const *createFailure, QStringList const &removed);
    // Removes the CAN test's "*.dat" recordings on the board, then flushes the file systems.
    void removeCanTestRecordings();

    QString m_dmesg;
    QTimer m_dmesgTimer;
    QTimer m_systemInfoTimer;
    QString m_memoryStatus;
    QString m_uptime;
    QString m_cpuInfo;
    int m_bootReason = BootReasonUnknown;
    QString m_df;
    QString m_ubiInfo;
    QString m_touchscreenInfo;
    QString m_lastError;
    CommandProcessPropertyHandler *m_pDfHandler = nullptr;
    CommandProcessPropertyHandler *m_pDmesgHandler = nullptr;
    CommandProcessPropertyHandler *m_pUptimeHandler = nullptr;
    CommandProcessPropertyHandler *m_pTouchscreenHandler = nullptr;
};
