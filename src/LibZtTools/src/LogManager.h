/*
 * Declares the object through which log lines, debug switches and the event history pass. Log
 * nodes reach it through the private log() slot, QML through the properties and invokable methods,
 * and other code through instance(). Routing and files are implemented in LogManager.cpp, the
 * paged event history in LogManagerEventHistory.cpp, and both share m_files under m_lock.
 * initialize() has to run before lines can reach a file.
 */
#pragma once

#include "Log.h"
#include "LogEventModule.h"
#include "LogLevel.h"
#include "LogModules.h"
#include "LogNode.h"
#include "zttools_export.h"

#include <QAtomicInteger>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QReadWriteLock>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <map>
#include <memory>

// A forward declaration is enough here because the constructor and destructor, which need the full
// type for std::unique_ptr, are defined in the .cpp file.
class RotatingLogFile;

// The process-wide owner of the log: the five log files, the debug switches of the modules, the routing of
// every finished line to the console and its file, the framework message handler and the event history.
class ZTTOOLS_EXPORT LogManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList eventModuleFilter READ eventModuleFilter NOTIFY eventModuleFilterChangeTrad)
    Q_PROPERTY(QString eventsText READ eventsText NOTIFY eventsTextChanged)
    Q_PROPERTY(QStringList eventsTextList READ eventsTextList NOTIFY eventsTextListChanged)
    Q_PROPERTY(int eventsPagesCount READ eventsPagesCount NOTIFY eventsPagesCountChanged)

public:
    // The values are also positions in m_fileSettings and the range of the loop in initLogFiles(),
    // so they must stay consecutive from 0.
    enum LogFileId
    {
        GeneralFile = 0,
        EventFile = 1,
        GrinderFile = 2,
        CapsuleFile = 3,
        M4ActuatorBoardFile = 4
    };

    // A filter value k selects the event category 1 << k; AllEvent selects every category.
    enum EventModuleFilter : int
    {
        // findEventsInFile() tests for this value and skips the category comparison.
        AllEvent = 0,
        MenuAccessFilter = 1,
        MenuParameterFilter = 2,
        CleaningFilter = 3,
        DispensedDrinkFilter = 4,
        DatabaseErrorFilter = 5,
        CPUFanFilter = 6,
        UpdateEventFilter = 7,
        ConfigurationEventFilter = 8,
        ApplicationStartFilter = 9,
        IngredientLevelFilter = 10,
        WasteLevelFilter = 11,
        WarningEventFilter = 12
    };
    // eventModuleFilter() takes the number of keys from this registration and uses each index as a
    // bit number, so the enum must have no gaps and no aliases.
    Q_ENUM(EventModuleFilter)

    struct LogFileSettings
    {
        QString filePath;
        int maximumSizeMiB = 1;
        bool deletedFilesStorage = false;
    };

    static QString const APP_STARTED_MSG;

    // Does not return null: after the normal manager is destroyed, a second one without files
    // takes its place.
    static LogManager *instance();
    static void initialize();
    static void registerTypes();

    void initLogFiles();
    void finalizeLogFiles();
    bool connectNode(QObject *node);

    // Routing
    bool isPrinted(LogLevel::Level level, LogModules const &modules) const;
    // Whether the routing would drop a line of this level and modules; reads the switches without a lock.
    static bool isSwitchedOff(LogLevel::Level level, quint32 module);
    // With several modules, a debug line is off when none of them is on.
    static bool isSwitchedOff(LogLevel::Level level, LogModules const &modules);
    void log(QString const &text);
    void logFailure(QString const &text);
    void logEvent(QString const &text);
    // Drops the line unless debugging of GrinderRegulation is on.
    void grinderEvent(QString const &text);
    void capsuleEvent(QString const &text);
    void m4ActuatorBoardLog(QString const &text);
    void writeLogFile(LogFileId id, QString const &text);

    // Framework messages
    static void messageHandler(QtMsgType type, QMessageLogContext const &context, QString const &message);
    static void qtMessageHandler(QtMsgType type, QMessageLogContext const &context, QString const &message);
    void enableQLoggingCategoryFilterRules(QStringList const &rules, bool enable);

    // Debug switches
    void enableModuleDebugging(LogModule const &module);
    void disableModuleDebugging(LogModule const &module);
    // Returns a copy made under the lock, so the caller can go through it while other threads
    // change the switches.
    LogModules debugModules() const
    {
        QReadLocker locker(&m_lock);
        return m_debugModules;
    }
    QStringList getModulesDebuggingEnvVars() const;
    void enableModulesDebuggingFromEnvVars();
    void enableModuleEvent(LogEventModule::EventModule const &eventModule);
    void disableModuleEvent(LogEventModule::EventModule const &eventModule);

    // Files and content
    void enableLogToFile(bool enable);
    bool isLogToFileEnabled() const { return m_logToFile.loadRelaxed(); }
    Q_INVOKABLE QString logContent(bool truncate = true);
    QString appLogFilePath() const;
    void setAppLogFileSecondaryFilesCount(int count);
    void setAppLogFileMaximumSizeMiB(double mib);
    // False means that a deletion failed, which is also logged; an absent file object gives true.
    [[nodiscard]] bool deleteLogFile(LogFileId id);
    [[nodiscard]] Q_INVOKABLE bool deleteEventFile();
    [[nodiscard]] Q_INVOKABLE bool deleteGrinderFile();
    [[nodiscard]] bool deleteGeneralFile();

    // Event announcement
    void emitLogEvent(LogEventModule::EventModule const &eventModule, QStringList args);
    void emitStartApplicationEvent();

    // Event history
    static LogEventModule::EventModule eventModuleFilterToEventModule(EventModuleFilter filter);
    // Gives 32, which is no enumerator, for a value that is not a single bit.
    static EventModuleFilter eventModuleToEventModuleFilter(LogEventModule::EventModule eventModule);
    QStringList eventModuleFilter() const;
    QString eventsText() const { return m_eventsText; }
    QStringList eventsTextList();
    int eventsPagesCount() const { return m_eventsPagesCount; }
    QString eventLogTotalContent();
    // Page 0 holds the newest events. Both dates are needed for a date filter, as dd/MM/yyyy, and
    // both days are included.
    Q_INVOKABLE void updateEventsText(LogManager::EventModuleFilter filter, QString strStartDate, QString strStopDate,
        int pageIndex, int eventsPerPage);
    // Works like updateEventsText() but returns the text, leaving the displayed page and its
    // signals alone.
    QString exportEventsHistory(LogManager::EventModuleFilter filter, QString strStartDate, QString strStopDate,
        int pageIndex, int eventsPerPage);
    // Replaces the output and returns the number of pages, which is 0 when nothing matches.
    int writeEventsText(QString &output, LogManager::EventModuleFilter filter, QString strStartDate,
        QString strStopDate, int pageIndex, int eventsPerPage);
    QVector<int> findEventsInFile(QString &output, bool countMode, QString const &fileName,
        LogManager::EventModuleFilter filter, QString strStartDate, QString strStopDate, QVector<int> lineNumbers,
        int first, int count);
    Q_INVOKABLE void qmlEventLogParameter(QString log);
    Q_INVOKABLE void setEventUser(QString user);
    Q_INVOKABLE void emitEventModuleFilterChangeTrad();

signals:
    // Emitted by the thread that logged the line, with the locks of writeHoldingFileLock() still
    // held; the same goes for eventLogged.
    void grinderLogged(QString message);
    void eventLogged(QString message);
    void failureLogged(QString message);
    void qtLogged(QString message);
    void loggedFromThread(QString message);
    void eventsTextChanged();
    void eventsTextListChanged();
    void eventsPagesCountChanged();
    void newLogEvent(LogEventModule::EventModule eventModules, QStringList args);
    void eventModuleFilterChangeTrad();

private slots:
    void syncLogs();
    // Connected by its text signature in connectNode(). A changed parameter type still compiles,
    // but the connection then fails at run time.
    void log(LogLevel::Level level, Log::Modules const &modules, QString const &message);

private:
    friend class LogManagerHolder;

    LogManager();
    // Private, so that outside code cannot delete the shared manager.
    ~LogManager() override;

    RotatingLogFile *file(LogFileId id) const;
    void print(QString const &line) const;
    void writeGeneral(QString const &line);
    void publishDebugModules();
    void writeHoldingFileLock(LogFileId id, QString const &line, void (LogManager::*logged)(QString));

    // Atomic because each general line reads it before taking m_lock. It starts off, so those
    // lines go to the console alone until enableLogToFile(true).
    QAtomicInteger<bool> m_logToFile { false };
    // After a change under the write lock, publishDebugModules() must run, or the lock-free tests
    // keep using the old switches.
    LogModules m_debugModules;
    int m_eventMask = 0;
    QString m_eventUser;
    QTimer m_syncTimer;
    QString m_eventsText;
    // Starts at 1, so a first query without matches reports a change to 0.
    int m_eventsPagesCount = 1;
    bool m_startEventEmitted = false;
    // Accumulates the rules of all calls, as Qt keeps just the last set it was given.
    QMap<QString, bool> m_filterRules;
    std::map<LogFileId, std::unique_ptr<RotatingLogFile>> m_files;

    // Filled by the first initLogFiles() and kept, so later runs open the same paths.
    QVector<LogFileSettings> m_fileSettings;
    // Nodes that were told this manager filters; each needs one matching
    // removeFilteringListener().
    QList<QPointer<LogNode>> m_filteredNodes;
    // Guards the debug modules and the file map against lines of other threads.
    mutable QReadWriteLock m_lock { QReadWriteLock::Recursive };
};
