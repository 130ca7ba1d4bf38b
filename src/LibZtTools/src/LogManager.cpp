/*
 * Turns lines from the connected log nodes into formatted text and sends them to the console, to
 * one of five rotating files, or to both. initialize() creates the manager, registers the types,
 * opens the files and then connects LogNode::instance(); from there log(level, modules, message)
 * tests the debug switches, formats the line and picks a destination by module and level.
 * Framework messages enter through messageHandler() and join the path of the general file. m_lock
 * guards the file map and the debug modules, and each file has its own mutex; where both are
 * needed, m_lock is taken first.
 */
#include "LogManager.h"

#include <QThread>

#include "LogFormatter.h"
#include "LogNode.h"
#include "LogRenderer.h"
#include "Path.h"
#include "RotatingLogFile.h"

#include <QAtomicPointer>
#include <QLoggingCategory>
#include <QMetaType>
#include <QMutexLocker>
#include <QReadLocker>
#include <QWriteLocker>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <tuple>

QString const LogManager::APP_STARTED_MSG = QStringLiteral("Application started");

namespace {

// Null until the first instance() call and again once the holder is destroyed; the second null is
// what sends instance() to the late manager.
QAtomicPointer<LogManager> s_manager;

int const s_keptLogCharacters = 50000;

// A lock-free copy of the debug modules for the test every line makes: one bit per module identifier below 64,
// and whether any module of a higher identifier is switched on.
std::atomic<quint64> s_debugMask { 0 };
std::atomic<bool> s_debugBeyondMask { false };
// Width of s_debugMask. Shifting a 64-bit value by 64 or more is undefined, so higher identifiers
// share one flag instead.
int const s_maskBits = 64;

// Exact for identifiers below 64. From 64 up, true means that some module in that range is on,
// perhaps a different one: with 80 switched on, debugOn(70) is true as well. isPrinted() then asks
// the full set, while isSwitchedOff() accepts the answer and lets a line be built that is dropped
// later.
bool debugOn(quint32 id)
{
    if (id < s_maskBits)
        return (s_debugMask.load(std::memory_order_relaxed) >> id) & 1u;
    return s_debugBeyondMask.load(std::memory_order_relaxed);
}

// Framework warnings that say nothing about this program.
char const *const s_ignoredWarnings[] = {
    "QFont::setPointSizeF",
    "Warning: distance-field glyph is not available",
    "DirectShowPlayerService",
    "Both point size and pixel size set.",
    "libpng warning: iCCP: known incorrect sRGB",
};

} // namespace

// Owns the manager and destroys it when the process ends.
class LogManagerHolder
{
public:
    // Runs inside the first instance() call, while its static is still being initialised, so
    // nothing called from here may call instance() again. The error goes to stdout because there
    // is no manager yet to log it.
    LogManagerHolder()
    {
        if (!path) {
            std::fputs(
                "LogManager::LogManager() : Fatal error, path is not defined, initialize global path first\n", stdout);
            std::fflush(stdout);
            std::exit(1);
        }
        s_manager.storeRelease(new LogManager());
    }
    // The pointer is cleared before the delete, so an instance() call made during the destruction
    // gets the late manager and not a half-destroyed one.
    ~LogManagerHolder() { delete s_manager.fetchAndStoreAcquire(nullptr); }

    // The constructor of LogManager is private and this class is its friend, so the late manager
    // has to be created here.
    static LogManager *createLate() { return new LogManager(); }
};

// The timer is set to one minute but not started; initialize() does that, so a late manager has no
// periodic sync.
LogManager::LogManager()
{
    qRegisterMetaType<LogLevel::Level>("LogLevel");
    m_syncTimer.setInterval(60000);
    m_syncTimer.setSingleShot(false);
    connect(&m_syncTimer, &QTimer::timeout, this, &LogManager::syncLogs);
}

LogManager::~LogManager()
{
    // A node may be destroyed before the manager. Its QPointer is then null and there is no
    // listener to give back.
    for (QPointer<LogNode> const &node : qAsConst(m_filteredNodes)) {
        if (node)
            node->removeFilteringListener();
    }
    finalizeLogFiles();
    if (m_syncTimer.isActive())
        m_syncTimer.stop();
    // Framework messages of the process's last moments go to the default handler.
    QtMessageHandler const previous = qInstallMessageHandler(nullptr);
    // Installing a handler is also the way to learn which one was active. One that does not belong
    // to this class is put back.
    if (previous != &LogManager::messageHandler && previous != &LogManager::qtMessageHandler)
        qInstallMessageHandler(previous);
}

// The local static creates the manager once, even when several threads make the first call
// together. The thread of that call becomes the manager's thread.
LogManager *LogManager::instance()
{
    static LogManagerHolder s_holder;
    if (LogManager *manager = s_manager.loadAcquire())
        return manager;
    // Reached only by lines written after the manager was destroyed at the end of the process: they get a
    // manager without files, which lives to the very end.
    static LogManager *const s_late = LogManagerHolder::createLate();
    return s_late;
}

// The global path has to be set before this call. Types are registered before the node is
// connected because a queued connection copies its arguments through the meta type system, and the
// files are opened before it so that the first line finds them.
void LogManager::initialize()
{
    LogManager *manager = instance();
    registerTypes();
    manager->initLogFiles();
    manager->connectNode(LogNode::instance());
    // A QTimer has to be started from its own thread. If instance() was first called on another
    // thread, the periodic sync stays off.
    if (manager->thread() == QThread::currentThread())
        manager->m_syncTimer.start();
}

void LogManager::registerTypes()
{
    qRegisterMetaType<LogEventModule::EventModule>("LogEventModule::EventModule");
    // The name must match the spelling in the logged() signature of connectNode(), because queued
    // arguments are looked up by it.
    qRegisterMetaType<LogModules>("Log::Modules");
    qRegisterMetaType<LogLevel::Level>("LogLevel::Level");
}

// Can run again: existing file objects are closed and reopened, not replaced, so their mutexes
// stay in place. Each run applies m_fileSettings and a secondary count of 1 again, which undoes
// earlier setAppLogFile calls.
void LogManager::initLogFiles()
{
    QWriteLocker locker(&m_lock);
    if (m_fileSettings.isEmpty()) {
        QString const debugLogs = Path::instance()->debugLogsPath();
        QString const eventLogs = Path::instance()->eventLogsPath();
        // The position in the list is the LogFileId: the loop below reads entry 2 for GrinderFile,
        // hence 5 MiB for zt_grinder.log. A new file needs an entry here, an enum value and a new
        // upper bound of the loop.
        m_fileSettings = {
            { debugLogs + QStringLiteral("zt_logs.log"), 1, false },
            { eventLogs + QStringLiteral("zt_events.log"), 1, true },
            { eventLogs + QStringLiteral("zt_grinder.log"), 5, false },
            { eventLogs + QStringLiteral("zt_capsule.log"), 1, false },
            { debugLogs + QStringLiteral("m4_ab.log"), 1, false },
        };
    }
    for (int index = GeneralFile; index <= M4ActuatorBoardFile; ++index) {
        std::unique_ptr<RotatingLogFile> &slot = m_files[static_cast<LogFileId>(index)];
        if (!slot)
            slot = std::make_unique<RotatingLogFile>(RotatingLogFileConfiguration { 2.5f, 1, false }, nullptr);
        LogFileSettings const &settings = m_fileSettings.at(index);
        QMutexLocker fileLocker(&slot->mutex);
        if (slot->file.isOpen())
            slot->file.close();
        slot->setPrimaryFilename(settings.filePath);
        slot->setMaximumSizeMiB(settings.maximumSizeMiB);
        slot->enableDeletedFilesStorage(settings.deletedFilesStorage);
        slot->secondaryFilesCount = 1;
        // The event history must survive a power cut line by line; the other files reach the disk with the
        // sync timer and, for the general log, with every error line.
        slot->setSyncEachWrite(index == EventFile);
        slot->openForAppend();
    }
}

// The write lock waits for threads that still use a pointer from file() under their read lock.
// Afterwards file() returns null and writes are skipped.
void LogManager::finalizeLogFiles()
{
    QWriteLocker locker(&m_lock);
    m_files.clear();
}

// Accepts any QObject with a matching logged() signal; a LogNode is also told that its listener
// filters. Connecting the same node again first removes the old connection and listener, otherwise
// its lines would appear twice. Returns false for null or when the connection fails.
bool LogManager::connectNode(QObject *node)
{
    if (!node)
        return false;
    disconnect(node, nullptr, this, nullptr);
    auto *logNode = qobject_cast<LogNode *>(node);
    if (logNode && m_filteredNodes.removeOne(logNode))
        logNode->removeFilteringListener();
    // A direct connection runs log() on the thread that wrote the line, which is why the shared
    // state is locked. With LOG_FROM_MAIN_THREAD set to 1, lines of other threads are queued to
    // the manager's thread and wait for its event loop.
    Qt::ConnectionType const type = qgetenv("LOG_FROM_MAIN_THREAD") == "1" ? Qt::AutoConnection : Qt::DirectConnection;
    bool const connected = connect(node, SIGNAL(logged(LogLevel::Level, Log::Modules, QString)), this,
        SLOT(log(LogLevel::Level, Log::Modules, QString)), type);
    // This manager drops every line isSwitchedOff() names, so the node need not build them for it.
    if (connected && logNode) {
        logNode->addFilteringListener();
        m_filteredNodes.append(logNode);
    }
    return connected;
}

// The read lock here covers the lookup alone. A caller that holds its own read lock keeps the
// pointer valid, since entries are destroyed under the write lock; m_lock is recursive to allow
// this nesting.
RotatingLogFile *LogManager::file(LogFileId id) const
{
    QReadLocker locker(&m_lock);
    auto const found = m_files.find(id);
    return found == m_files.end() ? nullptr : found->second.get();
}

bool LogManager::isPrinted(LogLevel::Level level, LogModules const &modules) const
{
    // Grinder lines pass here too; grinderEvent() applies their switch.
    if (static_cast<int>(level) > static_cast<int>(LogLevel::Debug))
        return true;
    for (quint32 id : modules.ids()) {
        if (debugOn(id)) {
            // A bit of the mask is exact, the flag for higher identifiers is not. The full set
            // then decides for the whole line at once, so the loop can end here.
            if (id < s_maskBits)
                return true;
            QReadLocker locker(&m_lock);
            return m_debugModules.containsOneOf(modules);
        }
    }
    return false;
}

// Asked before a line is built, so it must not return true for a line that log() would write. A
// false too many merely costs the building of a line that is dropped later.
bool LogManager::isSwitchedOff(LogLevel::Level level, quint32 module)
{
    if (level == LogLevel::Debug)
        return !debugOn(module);
    // Mirrors log() and grinderEvent(): a failure is routed by its module before its level counts,
    // and other grinder lines depend on the GrinderRegulation switch.
    if (level == LogLevel::Grinder)
        return module != Log::Failure.id() && !debugOn(Log::GrinderRegulation.id());
    return false;
}

bool LogManager::isSwitchedOff(LogLevel::Level level, LogModules const &modules)
{
    if (level == LogLevel::Debug) {
        // One module that is on is enough to keep a line that names several.
        for (quint32 id : modules.ids()) {
            if (debugOn(id))
                return false;
        }
        return true;
    }
    if (level == LogLevel::Grinder)
        return !(modules == Log::Failure) && !debugOn(Log::GrinderRegulation.id());
    return false;
}

// Called with m_lock held for writing, after each change of m_debugModules. Identifiers 3, 5 and
// 70 give the mask 8 + 32 = 40 and set the flag. Both values are rebuilt from nothing, so a
// removed module loses its bit.
void LogManager::publishDebugModules()
{
    quint64 mask = 0;
    bool beyond = false;
    for (quint32 id : m_debugModules.ids()) {
        if (id < s_maskBits)
            mask |= quint64(1) << id;
        else
            beyond = true;
    }
    s_debugMask.store(mask);
    s_debugBeyondMask.store(beyond);
}

void LogManager::log(LogLevel::Level level, Log::Modules const &modules, QString const &message)
{
    if (!isPrinted(level, modules))
        return;
    QString line = LogRenderer::formattedMessage(level, message);
    // Tested before the level, so a failure of level Event or Grinder goes to the general file and
    // not to the file of its level.
    if (modules == Log::Failure) {
        logFailure(line);
        return;
    }
    switch (level) {
    case LogLevel::Event:
        logEvent(line);
        break;
    case LogLevel::Grinder:
        grinderEvent(line);
        break;
    case LogLevel::Capsule:
        capsuleEvent(line);
        break;
    case LogLevel::M4:
        m4ActuatorBoardLog(line);
        break;
    default:
        line.append(QLatin1Char('\n'));
        writeGeneral(line);
        // Event and the levels above Critical have their own cases, so here the comparison picks
        // Error (4) and Critical (5).
        if (static_cast<int>(level) >= static_cast<int>(LogLevel::Error) && m_logToFile.loadRelaxed()) {
            QReadLocker locker(&m_lock);
            if (RotatingLogFile *general = file(GeneralFile))
                general->sync();
        }
        break;
    }
}

void LogManager::print(QString const &line) const
{
    QByteArray const bytes = line.toLocal8Bit();
    std::fprintf(stderr, "%s", bytes.constData());
    std::fflush(stderr);
}

// Skips the level and module tests of the other log(): the text counts as finished. logFailure()
// and the framework messages come in this way.
void LogManager::log(QString const &text) { writeGeneral(text + QLatin1Char('\n')); }

// The console and the general file get the same bytes, converted once.
void LogManager::writeGeneral(QString const &line)
{
    QByteArray const bytes = line.toLocal8Bit();
    std::fputs(bytes.constData(), stderr);
    std::fflush(stderr);
    // This switch covers the general path. writeLogFile() does not ask it, so event, grinder,
    // capsule and M4 lines reach their files even when it is off.
    if (!m_logToFile.loadRelaxed())
        return;
    QReadLocker locker(&m_lock);
    auto const found = m_files.find(GeneralFile);
    // The log file cannot log its own failure; the console above has the line.
    if (found != m_files.end())
        std::ignore = found->second->write(bytes.constData());
}

void LogManager::logFailure(QString const &text)
{
    log(text);
    emit failureLogged(text + QLatin1Char('\n'));
}

void LogManager::logEvent(QString const &text)
{
    writeHoldingFileLock(EventFile, text + QLatin1Char('\n'), &LogManager::eventLogged);
}

void LogManager::grinderEvent(QString const &text)
{
    // The exact module set is read here, because isPrinted() lets all grinder lines through.
    if (!debugModules().contains(Log::GrinderRegulation))
        return;
    writeHoldingFileLock(GrinderFile, text + QLatin1Char('\n'), &LogManager::grinderLogged);
}

// Console copy, file write and signal under the file's own lock, so readers of the file see them together.
void LogManager::writeHoldingFileLock(LogFileId id, QString const &line, void (LogManager::*logged)(QString))
{
    QReadLocker locker(&m_lock);
    RotatingLogFile *target = file(id);
    // A locker on a null mutex does nothing, so without files the line is still printed and
    // signalled.
    QMutexLocker fileLocker(target ? &target->mutex : nullptr);
    print(line);
    writeLogFile(id, line);
    // Directly connected slots run with m_lock held for reading and the file's mutex held. They
    // must not call anything that takes m_lock for writing, such as enableModuleDebugging(), or
    // the thread waits for itself.
    emit(this->*logged)(line);
}

// Capsule and M4 lines go to their file alone, with no console copy and no signal.
void LogManager::capsuleEvent(QString const &text) { writeLogFile(CapsuleFile, QStringLiteral("%1\n").arg(text)); }

void LogManager::m4ActuatorBoardLog(QString const &text)
{
    writeLogFile(M4ActuatorBoardFile, QStringLiteral("%1\n").arg(text));
}

void LogManager::writeLogFile(LogFileId id, QString const &text)
{
    QReadLocker locker(&m_lock);
    // A log file cannot log its own failure: the line would come back here.
    if (RotatingLogFile *target = file(id))
        std::ignore = target->write(text.toLocal8Bit().constData());
}

void LogManager::messageHandler(QtMsgType type, QMessageLogContext const &context, QString const &message)
{
    Q_UNUSED(context)
    // A framework message raised while one is being logged (by the log files themselves) goes to the console.
    static thread_local bool s_inside = false;
    if (s_inside) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    // Kept for a message type the switch does not name.
    LogLevel::Level level = LogLevel::Critical;
    switch (type) {
    case QtDebugMsg:
        level = LogLevel::Debug;
        break;
    case QtInfoMsg:
        level = LogLevel::Info;
        break;
    case QtWarningMsg:
        for (char const *ignored : s_ignoredWarnings) {
            if (message.startsWith(QLatin1String(ignored)))
                return;
        }
        level = LogLevel::Warning;
        break;
    case QtCriticalMsg:
    // A fatal message is just recorded here; Qt ends the process itself after the handler returns.
    case QtFatalMsg:
        level = LogLevel::Critical;
        break;
    }
    s_inside = true;
    // The one-argument log() is used, so framework debug messages are not subject to the module
    // switches.
    instance()->log(LogRenderer::formattedMessage(level, message));
    s_inside = false;
}

// The signal carries the unformatted text and is sent even for warnings that messageHandler()
// ignores.
void LogManager::qtMessageHandler(QtMsgType type, QMessageLogContext const &context, QString const &message)
{
    messageHandler(type, context, message);
    emit instance()->qtLogged(message);
}

// setFilterRules() replaces the whole rule set, so the rules are collected in m_filterRules and
// passed in full each time. A rule given again takes its new value. Where several rules match, Qt
// applies the last, and the map sorts by key: "*.debug" comes before "qt.*", so the narrower rule
// wins.
void LogManager::enableQLoggingCategoryFilterRules(QStringList const &rules, bool enable)
{
    for (QString const &rule : rules)
        m_filterRules.insert(rule, enable);
    QStringList lines;
    for (auto it = m_filterRules.constBegin(); it != m_filterRules.constEnd(); ++it)
        lines.append(
            QStringLiteral("%1=%2").arg(it.key(), it.value() ? QStringLiteral("true") : QStringLiteral("false")));
    LogFormatter(LogLevel::Info).log(Log::Global) << "Applying filter rules:" << lines.join(QLatin1Char(','));
    QLoggingCategory::setFilterRules(lines.join(QLatin1Char('\n')));
}

void LogManager::enableModuleDebugging(LogModule const &module)
{
    QWriteLocker locker(&m_lock);
    m_debugModules.add(module);
    // Published before the write lock is released, so two threads changing switches cannot leave
    // an older mask behind.
    publishDebugModules();
}

void LogManager::disableModuleDebugging(LogModule const &module)
{
    QWriteLocker locker(&m_lock);
    m_debugModules.remove(module);
    publishDebugModules();
}

QStringList LogManager::getModulesDebuggingEnvVars() const { return LogModules::getEnvVars(); }

void LogManager::enableModulesDebuggingFromEnvVars()
{
    QStringList switchedOn;
    {
        QWriteLocker locker(&m_lock);
        switchedOn = m_debugModules.updateFromEnvVars();
        publishDebugModules();
    }
    // Logged after the write lock is released: the line needs m_lock for reading, and a thread
    // holding it for writing cannot get that.
    if (!switchedOn.isEmpty())
        LogFormatter(LogLevel::Info).log(Log::Global)
            << "Debugging was enabled from env variables for the following modules:"
            << switchedOn.join(QLatin1Char(','));
}

void LogManager::enableModuleEvent(LogEventModule::EventModule const &eventModule) { m_eventMask |= eventModule; }

void LogManager::disableModuleEvent(LogEventModule::EventModule const &eventModule)
{
    m_eventMask &= ~static_cast<int>(eventModule);
}

void LogManager::enableLogToFile(bool enable) { m_logToFile.storeRelaxed(enable); }

// Content is read oldest first, so cutting from the left keeps the newest text. With 60000
// characters the result is the 25-character header plus the last 50000, and its first line may be
// cut in the middle.
QString LogManager::logContent(bool truncate)
{
    QReadLocker locker(&m_lock);
    RotatingLogFile *general = file(GeneralFile);
    QString const content = general ? general->totalContent(RotatingLogFile::OldestFirst) : QString();
    if (!truncate || content.size() <= s_keptLogCharacters)
        return content;
    return QStringLiteral("---- Log truncated ----\r\n") + content.right(s_keptLogCharacters);
}

QString LogManager::appLogFilePath() const
{
    RotatingLogFile *general = file(GeneralFile);
    return general ? general->filename(0) : QString();
}

// Has no effect before initLogFiles() has created the file, and lasts until that method runs
// again.
void LogManager::setAppLogFileSecondaryFilesCount(int count)
{
    QReadLocker locker(&m_lock);
    if (RotatingLogFile *general = file(GeneralFile)) {
        QMutexLocker fileLocker(&general->mutex);
        general->secondaryFilesCount = count;
    }
}

void LogManager::setAppLogFileMaximumSizeMiB(double mib)
{
    QReadLocker locker(&m_lock);
    if (RotatingLogFile *general = file(GeneralFile)) {
        QMutexLocker fileLocker(&general->mutex);
        general->setMaximumSizeMiB(mib);
    }
}

void LogManager::syncLogs()
{
    // Covers all files, including those written while logging to the general file is off.
    QReadLocker locker(&m_lock);
    for (auto const &entry : m_files)
        entry.second->sync();
}

// A file that does not exist in the map counts as deleted, so the result is true after
// finalizeLogFiles().
bool LogManager::deleteLogFile(LogFileId id)
{
    bool deleted = true;
    QString name;
    {
        QReadLocker locker(&m_lock);
        if (RotatingLogFile *target = file(id)) {
            deleted = target->deleteFile();
            name = target->file.fileName();
        }
    }
    // Logged once the files' lock is released: the line goes to one of them.
    if (!deleted)
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << ": Failed to delete the log files of" << name;
    return deleted;
}

bool LogManager::deleteEventFile() { return deleteLogFile(EventFile); }

bool LogManager::deleteGrinderFile() { return deleteLogFile(GrinderFile); }

bool LogManager::deleteGeneralFile() { return deleteLogFile(GeneralFile); }

void LogManager::emitLogEvent(LogEventModule::EventModule const &eventModule, QStringList args)
{
    emit newLogEvent(eventModule, args);
}

// Repeated calls do nothing, so the start is announced once for each manager.
void LogManager::emitStartApplicationEvent()
{
    if (m_startEventEmitted)
        return;
    m_startEventEmitted = true;
    emit newLogEvent(LogEventModule::ApplicationStartEvent, QStringList { APP_STARTED_MSG });
}

void LogManager::setEventUser(QString user) { m_eventUser = user; }

void LogManager::emitEventModuleFilterChangeTrad() { emit eventModuleFilterChangeTrad(); }

void LogManager::qmlEventLogParameter(QString log)
{
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter) << log;
}
