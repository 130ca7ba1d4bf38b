/*
 * Collects diagnostics of the running machine for display and writes them into export folders.
 * Timers and zero-delay calls start command handlers or read files under /proc; the setters and
 * update methods store the text and signal only a change. The first change of the kernel log can
 * also settle the boot reason, once per object. The export methods refresh what they need with
 * blocking requests, write one file or subfolder each and report success as a bool.
 * exportSystemState() and exportFailuresState() chain them and remove the whole folder when one of
 * the chained parts fails.
 */
#include "monitoring/MonitoringTools.h"

#include "CommandProcessPropertyHandler.h"
#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "System.h"
#include "VersionNumber.h"
#include "WindowsTools.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/StoreIfChanged.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "erogation/ErogationManager.h"
#include "filesystemutility/FileSystemUtility.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "machine/NetworkParameters.h"
#include "payment/Payment.h"
#include "system/SystemRoot.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>

namespace {

// These are paths on the target system; each use passes them through SystemRoot::path() first.
QString const s_canTestFolder = QStringLiteral("/home/root/cantest");
QString const s_canTestScript = QStringLiteral("/home/root/cantest/test_single.sh");
QString const s_touchscreenNameFile = QStringLiteral("/sys/devices/virtual/input/input0/name");
QString const s_separator
    = QStringLiteral("\n----------------------------------------------------------------------\n\n");
// Stands in a table for a value that could not be read.
QString const s_dash = QStringLiteral("-");

// Like the two helpers below, it copes with a missing core environment: the platform tests then
// answer false and the machine is null.
bool isLinux() { return gCoreEnv && gCoreEnv->operatingSystem() == HardwareEnvironment::Linux; }

bool isBoard() { return gCoreEnv && gCoreEnv->platform() == HardwareEnvironment::PlatformBoard; }

Machine *machine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// A system-key version that is known and not below the given one.
bool systemKeyAtLeast(QString const &minimum)
{
    // An empty version means that none could be read; it must not pass as new enough, because
    // features are switched on by this test.
    VersionNumber const version = HardwareEnvironment::systemKeyVersion();
    return version.size() != 0 && version >= VersionNumber(minimum);
}

// The local 8-bit text up to the first NUL byte.
QString local8BitUpToNul(QByteArray const &bytes)
{
    int const nul = bytes.indexOf('\0');
    return QString::fromLocal8Bit(nul < 0 ? bytes : bytes.left(nul));
}

QString child(QString const &folder, QString const &name) { return QDir(folder).filePath(name); }

// Copies the folder's entries into a new folder of that name; false when it exists already.
bool cpDir(QString const &source, QString const &destination)
{
    QFileInfo const target(destination);
    // mkdir() creates the last path component only, so the parent must exist already. Because an
    // existing target is refused, a copy never mixes with older files.
    if (!QDir(target.absolutePath()).mkdir(target.fileName()))
        return false;
    // The System filter also lists pipes, device files and broken links, so they reach the warning
    // below. Hidden entries are not listed.
    QFileInfoList const entries
        = QDir(source).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (QFileInfo const &entry : entries) {
        QString const copy = child(destination, entry.fileName());
        if (entry.isDir()) {
            // The first failure ends the copy and leaves what was copied so far; cleaning up is
            // the caller's task.
            if (!cpDir(entry.absoluteFilePath(), copy))
                return false;
        } else if (entry.isFile()) {
            if (!QFile::copy(entry.absoluteFilePath(), copy))
                return false;
        } else {
            // Such an entry is skipped without making the copy fail.
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << "Unhandled item" << entry.absoluteFilePath() << "in cpDir";
        }
    }
    return true;
}

// Appends to a file of the export folder.
bool openForAppend(QFile &file, char const *signature, QIODevice::OpenMode extra = QIODevice::NotOpen)
{
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | extra))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Can't open file" << file.fileName();
    return false;
}

// Writes, flushes and syncs a file of the export folder, then closes it; false (logged) when a step fails.
[[nodiscard]] bool finishFile(QFile &file, QByteArray const &text, char const *signature)
{
    // The order matters: flush() hands Qt's buffer to the system, and only then can the sync bring
    // it to the disk. Each call stands before the && so that it runs even after an earlier step
    // failed.
    bool finished = file.write(text) == text.size();
    finished = file.flush() && finished;
    finished = System::syncFile(file) && finished;
    file.close();
    if (!finished)
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Can't write file" << file.fileName();
    return finished;
}

// The year is left out, and the hours run from 0 to 23 because the format has no AM/PM marker.
QString formattedDate(QDateTime const &time) { return time.toString(QStringLiteral("MMM dd, hh:mm")); }

QString trueFalse(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

} // namespace

// Sets up the timers without starting them; the start methods do that. The handlers are children
// of this object, so it destroys them.
MonitoringTools::MonitoringTools(QObject *parent)
    : QObject(parent)
    , m_dmesgTimer(this)
    , m_systemInfoTimer(this)
{
    m_dmesgTimer.setObjectName(QStringLiteral("dmesgTimer"));
    m_dmesgTimer.setInterval(1000);
    m_systemInfoTimer.setObjectName(QStringLiteral("systemInfoTimer"));
    m_systemInfoTimer.setInterval(5000);
    // The exports read m_df, m_dmesg and m_uptime straight after a blocking request, so they rely
    // on these handlers having stored the output by then.
    m_pDfHandler = new CommandProcessPropertyHandler(QStringLiteral("df"), QStringLiteral("df -h"), this);
    m_pDmesgHandler = new CommandProcessPropertyHandler(QStringLiteral("dmesg"), QStringLiteral("dmesg"), this);
    m_pUptimeHandler = new CommandProcessPropertyHandler(QStringLiteral("uptime"), QStringLiteral("uptime"), this);

    connect(
        &m_dmesgTimer, &QTimer::timeout, m_pDmesgHandler, &CommandProcessPropertyHandler::requestNotBlockingProcessing);
    connect(&m_systemInfoTimer, &QTimer::timeout, this, &MonitoringTools::updateSystemInfo);

    // The kernel log is read once as soon as the event loop runs, monitored or not.
    QTimer::singleShot(0, m_pDmesgHandler, &CommandProcessPropertyHandler::requestNotBlockingProcessing);

    // The fallback model only fills the variable: without a core environment isBoard() is false,
    // and the second test checks the pointer itself.
    HardwareEnvironment::MachineModel const model = gCoreEnv ? gCoreEnv->machineModel() : HardwareEnvironment::NewFenzo;
    if (isBoard() && model != HardwareEnvironment::Hallvik2300 && model != HardwareEnvironment::Tamber) {
        // The boot reason may have to be searched in the kernel log, so it waits for the first
        // text to arrive. updateBootReason() cuts this connection on its first call.
        connect(this, &MonitoringTools::dmesgChanged, this, &MonitoringTools::updateBootReason, Qt::UniqueConnection);
    }

    if (gCoreEnv && model == HardwareEnvironment::Hallvik2300) {
        // With this touchscreen the query tool is not started and the table shows dashes at once.
        if (isGalaxyAmpireTouchscreen()) {
            setTouchscreenInfo(constructTouchScreenInfo(s_dash, s_dash, s_dash, s_dash));
        } else {
            // The function turns the tool's raw output into the finished table, so the property
            // never shows the raw text. Output that lacks one of the four values gives the same
            // table of dashes as above.
            m_pTouchscreenHandler = new CommandProcessPropertyHandler(
                QStringLiteral("touchscreenInfo"), QStringLiteral("eUpdate2 -l"), this, [this](QString const &output) {
                    QString fwVersion;
                    QString fwCrc;
                    QString paramVersion;
                    QString paramCrc;
                    if (parseUpdate2Cmd(output, &fwVersion, &fwCrc, &paramVersion, &paramCrc))
                        return constructTouchScreenInfo(fwVersion, fwCrc, paramVersion, paramCrc);
                    return constructTouchScreenInfo(s_dash, s_dash, s_dash, s_dash);
                });
            // The zero delay starts the command from the event loop, not from within the
            // constructor.
            QTimer::singleShot(0, m_pTouchscreenHandler, &CommandProcessPropertyHandler::requestNotBlockingProcessing);
        }
    }
}

MonitoringTools::~MonitoringTools() = default;

void MonitoringTools::setDmesg(QString const &text)
{
    // The signal goes out only when the text differs, so a repeated poll with the same output
    // causes no work in the listeners. The other setters follow the same pattern.
    if (storeIfChanged(m_dmesg, text))
        emit dmesgChanged();
}

void MonitoringTools::setUptime(QString const &text)
{
    if (storeIfChanged(m_uptime, text))
        emit uptimeChanged();
}

void MonitoringTools::setDf(QString const &text)
{
    if (storeIfChanged(m_df, text))
        emit dfChanged();
}

void MonitoringTools::setTouchscreenInfo(QString const &text)
{
    if (storeIfChanged(m_touchscreenInfo, text))
        emit touchscreenInfoChanged();
}

QString MonitoringTools::bootReasonToString(BootReason reason) const
{
    switch (reason) {
    case BootReasonColdBoot:
        return QStringLiteral("Cold Boot");
    case BootReasonPOR:
        return QStringLiteral("Power On Reset");
    default:
        break;
    }
    return QStringLiteral("Undefined Boot Reason");
}

void MonitoringTools::startDMesgMonitoring() { m_dmesgTimer.start(); }

void MonitoringTools::stopDMesgMonitoring() { m_dmesgTimer.stop(); }

void MonitoringTools::startSystemInfoUpdate()
{
    // The first update runs at once; otherwise the values would stay old until the timer's first
    // tick after 5 seconds.
    updateSystemInfo();
    m_systemInfoTimer.start();
}

void MonitoringTools::stopSystemInfoUpdate() { m_systemInfoTimer.stop(); }

// CPU and memory are read directly from files, while uptime and df only get a request here and
// arrive later through their handlers. The UBI report waits for its shell commands within this
// call.
void MonitoringTools::updateSystemInfo()
{
    updateCpuInfo();
    m_pUptimeHandler->requestNotBlockingProcessing();
    updateMemoryStatus();
    m_pDfHandler->requestNotBlockingProcessing();
    if (gCoreEnv && gCoreEnv->machineModel() == HardwareEnvironment::Hallvik2300)
        updateUBIinfo();
}

void MonitoringTools::updateCpuInfo()
{
    if (!isLinux()) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << "CPU Info not available on non-Linux systems!";
        return;
    }
    // The CPU description is read once per run: after the first success the text is not empty and
    // later calls end here. A failed read leaves it empty, so the next call tries again.
    if (!m_cpuInfo.isEmpty())
        return;
    QFile file(zttools::system::SystemRoot::path(QStringLiteral("/proc/cpuinfo")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << "void MonitoringTools::updateCpuInfo()"
                                                           << "Could not open /proc/cpuinfo";
        return;
    }
    if (storeIfChanged(m_cpuInfo, local8BitUpToNul(file.readAll())))
        emit cpuInfoChanged();
}

void MonitoringTools::updateMemoryStatus()
{
    char const *signature = "void MonitoringTools::updateMemoryStatus()";
    if (!isLinux()) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware)
            << signature << "Memory status not available on non-Linux systems!";
        return;
    }
    QFile file(zttools::system::SystemRoot::path(QStringLiteral("/proc/meminfo")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << signature << "Could not open /proc/meminfo";
        return;
    }
    QTextStream stream(&file);
    QStringList lines;
    QString line;
    // Reading stops as soon as both lines are found. A line such as MemAvailable matches neither
    // prefix and is passed over.
    while (lines.size() < 2 && stream.readLineInto(&line)) {
        if (line.startsWith(QLatin1String("MemTotal")) || line.startsWith(QLatin1String("MemFree")))
            lines.append(line);
    }
    if (storeIfChanged(m_memoryStatus, lines.join(QLatin1Char('\n'))))
        emit memoryStatusChanged();
}

// Builds a text table with one row per flash partition. A partition whose data cannot be read
// still gets its row, filled with dashes, so the table keeps its shape.
void MonitoringTools::updateUBIinfo()
{
    // One row of the report; maxBadBlocks is the number of bad blocks that counts as 100 percent,
    // so it must not be zero.
    struct Partition
    {
        quint8 mtd;
        char const *label;
        int maxBadBlocks;
    };
    static Partition const partitions[] = { { 3, "boot1", MAX_BAD_BLOCKS_MTD3 }, { 4, "boot2", MAX_BAD_BLOCKS_MTD4 },
        { 5, "core", MAX_BAD_BLOCKS_MTD5 }, { 6, "data", MAX_BAD_BLOCKS_MTD6 } };

    // A negative width aligns to the left and a positive one to the right. The rows below use the
    // same widths of 14, which keeps the columns in line.
    QString report = QStringLiteral("%1%2%3%4\n")
                         .arg(QStringLiteral("Volume"), -14)
                         .arg(QStringLiteral("EC max"), 14)
                         .arg(QStringLiteral("EC mean"), 14)
                         .arg(QStringLiteral("Bad Blocks(%)"), 14);
    for (Partition const &partition : partitions) {
        report += QStringLiteral("%1").arg(QLatin1String(partition.label), -14);
        int badBlocks = 0;
        int meanEc = 0;
        int maxEc = 0;
        if (getUbiECinfo(partition.mtd, &badBlocks, &meanEc, &maxEc)) {
            // Adding 0.5 before floor() rounds to the nearest whole percent: 3 bad blocks against
            // a limit of 40 are 7.5 percent and appear as 8.
            int const percent = static_cast<int>(std::floor(badBlocks * 100.0 / partition.maxBadBlocks + 0.5));
            report += QStringLiteral("%1%2%3\n").arg(maxEc, 14).arg(meanEc, 14).arg(percent, 14);
        } else {
            report += QStringLiteral("%1%2%3\n").arg(s_dash, 14).arg(s_dash, 14).arg(s_dash, 14);
        }
    }
    if (storeIfChanged(m_ubiInfo, report))
        emit ubiInfoChanged();
    LogFormatter(LogLevel::Debug).log(Log::Global) << "void MonitoringTools::updateUBIinfo()" << report;
}

// Runs ubidumpec for one partition and lets parseUBIdumpECcmd() work out the figures. A partition
// number outside the allowed range is refused before a command line is built.
bool MonitoringTools::getUbiECinfo(quint8 mtd, int *badBlocks, int *meanEc, int *maxEc)
{
    if (mtd < MIN_UBI_MTD_PARTITION || mtd > MAX_UBI_MTD_PARTITION) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "bool MonitoringTools::getUbiECinfo(quint8, int*, int*, int*)"
                                                       << "- Error: invalid MTD number:" << static_cast<int>(mtd);
        return false;
    }
    // Only the checked partition number enters the shell line.
    QString const pipeline
        = QStringLiteral("ubidumpec -m ") + QString::number(mtd) + QStringLiteral(" | sort -n | uniq -c");
    QByteArray output;
    // sort has to come before uniq -c, which merges only neighbouring equal lines. The result has
    // one line per erase counter with the number of blocks in front, the form the parser expects.
    WindowsTools::runProgramForOutput(QStringLiteral("bash"), { QStringLiteral("-c"), pipeline }, &output);
    return parseUBIdumpECcmd(local8BitUpToNul(output), badBlocks, meanEc, maxEc);
}

// Reads lines of the form "blocks counter", where counter -1 stands for bad blocks. The lines "2
// -1", "10 5" and "30 7" give 2 bad blocks, a maximum of 7 and a mean of 260 / 40 = 6.5, rounded
// to 7. When it returns false, the results are left untouched.
bool MonitoringTools::parseUBIdumpECcmd(QString const &output, int *badBlocks, int *meanEc, int *maxEc)
{
    if (!badBlocks || !meanEc || !maxEc) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << "static bool MonitoringTools::parseUBIdumpECcmd(const QString&, int*, int*, int*)"
            << "Passed some NULL pointers";
        return false;
    }
    if (output.isEmpty())
        return false;

    QMap<int, int> countByCounter;
    for (QString const &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList const parts = line.simplified().split(QLatin1Char(' '));
        // Lines that are not exactly two whole numbers, such as a message of the tool, are passed
        // over instead of failing the parse.
        if (parts.size() != 2)
            continue;
        bool countOk = false;
        bool counterOk = false;
        int const count = parts.at(0).toInt(&countOk, 10);
        int const counter = parts.at(1).toInt(&counterOk, 10);
        // The counter is the key, so if the same counter came twice the later line would replace
        // the earlier one.
        if (countOk && counterOk)
            countByCounter.insert(counter, count);
    }
    if (countByCounter.isEmpty())
        return false;

    *badBlocks = countByCounter.value(-1, 0);
    // The products need 64 bits: 3000 blocks at a counter of 1000000 already exceed the range of a
    // 32-bit int.
    qint64 sum = 0;
    qint64 blocks = 0;
    int maximum = 0;
    // Lets the maximum start from a counter really read and not from the initial 0.
    bool first = true;
    for (auto it = countByCounter.cbegin(); it != countByCounter.cend(); ++it) {
        // Bad blocks have no erase counter, so they count neither in the mean nor in the maximum.
        if (it.key() == -1)
            continue;
        sum += static_cast<qint64>(it.key()) * it.value();
        blocks += it.value();
        maximum = first ? it.key() : std::max(maximum, it.key());
        first = false;
    }
    *maxEc = maximum;
    // Without any block but bad ones there is no mean: 0.
    *meanEc = blocks == 0 ? 0 : static_cast<int>(std::floor(static_cast<double>(sum) / blocks + 0.5));
    return true;
}

// Takes the boot reason from the file an earlier run saved or, without that file, from the kernel
// log, and then saves the line it found. The bootReason value changes only when the line names a
// known reason.
void MonitoringTools::updateBootReason()
{
    char const *signature = "void MonitoringTools::updateBootReason()";
    // Cutting the connection first makes this a single attempt: later changes of the kernel log do
    // not repeat the search, whichever way this call ends.
    disconnect(this, &MonitoringTools::dmesgChanged, this, &MonitoringTools::updateBootReason);

    VersionNumber const version = HardwareEnvironment::systemKeyVersion();
    if (!systemKeyAtLeast(QStringLiteral("1.0.17.1"))) {
        LogFormatter(LogLevel::Info).log(Log::Global)
            << "Cannot determine boot reason, not supported by system key" << version.toString();
        return;
    }

    QString const fileName = Path::instance()->bootReasonFile();
    QString reasonLine;
    bool const fromFile = QFileInfo::exists(fileName);
    if (fromFile) {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            LogFormatter(LogLevel::Warning).log(Log::Global) << signature << "Failed opening file" << fileName;
            return;
        }
        // Only the first line counts. Its line break is removed, matching the one added when the
        // file is written below.
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        reasonLine = QString::fromLatin1(line);
    } else {
        QStringList const lines = m_dmesg.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
        for (QString const &line : lines) {
            // The first matching line wins; later ones are not looked at.
            if (line.contains(QLatin1String("B40 Boot"))) {
                reasonLine = line;
                break;
            }
        }
        // The string stays null only if no line matched, since a matching line always has text.
        if (reasonLine.isNull()) {
            LogFormatter(LogLevel::Warning).log(Log::Global) << signature << "Did not find boot reason in dmesg !";
            return;
        }
    }

    // This test comes first, so a line holding both texts counts as a power-on reset.
    if (reasonLine.contains(QLatin1String("Power On Reset"))) {
        m_bootReason = BootReasonPOR;
    } else if (reasonLine.contains(QLatin1String("Cold Boot"))) {
        m_bootReason = BootReasonColdBoot;
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Global) << "Invalid boot reason read from" << fileName;
        LogFormatter(LogLevel::Warning).log(Log::Global) << "Faulty line is:" << reasonLine;
        return;
    }
    emit bootReasonChanged();
    LogFormatter(LogLevel::Info).log(Log::Global)
        << "Got boot reason" << bootReasonString() << "from" << (fromFile ? fileName : QStringLiteral("dmesg"));
    // The line came from the file, so there is nothing to save.
    if (fromFile)
        return;

    // Later runs take the reason from the file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << signature << "Failed opening" << fileName << "for writting !";
        return;
    }
    QByteArray const text = reasonLine.toLatin1() + '\n';
    // QSaveFile puts the new file in place only on commit(), so a later run finds either the
    // complete line or no new file. A failure here is only logged; the reason is already set for
    // this run.
    if (file.write(text) != text.size() || !file.commit())
        LogFormatter(LogLevel::Warning).log(Log::Global) << "Failed writting to" << fileName;
}

// A missing or unreadable name file counts as a different touchscreen, and the constructor then
// queries the update tool.
bool MonitoringTools::isGalaxyAmpireTouchscreen()
{
    QFile file(zttools::system::SystemRoot::path(s_touchscreenNameFile));
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // simplified() also removes the line break at the end of the file, without which the
    // comparison would fail.
    return QString::fromLocal8Bit(file.readAll()).simplified() == QLatin1String("eGalax_Touch_Screen");
}

// Picks four values out of the tool's output by the text at the start of each line, so "FW
// Version: 12" stores "12". It succeeds only when all four were found; otherwise the values found
// so far remain in the arguments.
bool MonitoringTools::parseUpdate2Cmd(
    QString const &output, QString *fwVersion, QString *fwCrc, QString *paramVersion, QString *paramCrc)
{
    char const *signature = "static bool MonitoringTools::parseUpdate2Cmd(const QString&, QString*, QString*, "
                            "QString*, QString*)";
    if (!fwVersion || !fwCrc || !paramVersion || !paramCrc) {
        LogFormatter(LogLevel::Error).log(Log::Statistics) << signature << "NULL pointers input args";
        return false;
    }
    if (output.isEmpty()) {
        LogFormatter(LogLevel::Info).log(Log::Statistics) << signature << "Empty string to parse";
        return false;
    }
    // The two arrays run in parallel: the prefix at a position belongs to the result at the same
    // position.
    QString *const values[] = { fwVersion, fwCrc, paramVersion, paramCrc };
    static QLatin1String const prefixes[] = { QLatin1String("FW Version: "), QLatin1String("CRC: "),
        QLatin1String("Parameter Version: "), QLatin1String("Parameter CRC: ") };
    // Clearing first keeps a caller's old text from passing as a value that was found.
    for (QString *value : values)
        value->clear();
    for (QString const &rawLine : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString const line = rawLine.simplified();
        for (int i = 0; i < 4; ++i) {
            // The match is made at the start of the line, so "Parameter CRC: " is not mistaken for
            // "CRC: ". A label without a value loses its trailing blank in simplified(), matches
            // nothing and leaves its result empty.
            if (line.startsWith(prefixes[i])) {
                *values[i] = line.mid(prefixes[i].size());
                break;
            }
        }
    }
    for (QString const *value : values) {
        if (value->isEmpty()) {
            LogFormatter(LogLevel::Warning).log(Log::Statistics)
                << signature << "Not all data available" << *fwVersion << *fwCrc << *paramVersion << *paramCrc;
            return false;
        }
    }
    return true;
}

QString MonitoringTools::constructTouchScreenInfo(
    QString const &fwVersion, QString const &fwCrc, QString const &paramVersion, QString const &paramCrc) const
{
    // Each row is a label padded to 15 characters and a value aligned right in another 15. The
    // widths are minimums, so longer text is not cut.
    QString const labels[] = { QStringLiteral("FW Version:"), QStringLiteral("CRC:"), QStringLiteral("Param Version:"),
        QStringLiteral("Param CRC:") };
    QString const values[] = { fwVersion, fwCrc, paramVersion, paramCrc };
    QString info;
    for (int i = 0; i < 4; ++i)
        info += QStringLiteral("%1%2\n").arg(labels[i], -15).arg(values[i], 15);
    return info;
}

// ---- Diagnostic exports ----

QString MonitoringTools::createExportFolder(char const *signature, QString const &root, QString const &name)
{
    if (!QDir(root).exists()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Can't find root folder";
        return QString();
    }
    // Only one level is created and an existing folder is refused, so an export never mixes with
    // an earlier one. Callers take the empty result as the sign of failure.
    if (!QDir(root).mkdir(name)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Can't create folder : " << name;
        return QString();
    }
    return child(root, name);
}

void MonitoringTools::removeExportFolder(char const *signature, QString const &root, QString const &name)
{
    // Deletes the folder with everything copied so far. A failure is only logged, because the
    // export has already failed by then.
    if (!QDir(child(root, name)).removeRecursively()) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << signature << "Can't remove " << name << "from " << QDir(root).absolutePath();
    }
}

// Deletes the *.dat files of the CAN test folder and does nothing outside a Linux board. It
// returns no result: a failure is logged and the export goes on.
void MonitoringTools::removeCanTestRecordings()
{
    if (!isLinux() || !isBoard())
        return;
    QDir const folder(zttools::system::SystemRoot::path(s_canTestFolder));
    bool removed = true;
    // remove() stands before the &&, so the remaining files are still tried after one could not be
    // deleted.
    for (QFileInfo const &entry : folder.entryInfoList({ QStringLiteral("*.dat") }, QDir::Files | QDir::Hidden))
        removed = QFile::remove(entry.absoluteFilePath()) && removed;
    if (!removed) {
        LogFormatter(LogLevel::Error).log(Log::Database) << "bool MonitoringTools::exportSystemState(QString)"
                                                         << ": 'remove' call failed";
    }
    System::syncFileSystem();
}

// Writes the full diagnostic export into a new folder below the given one. If one of the chained
// parts up to the touchscreen test fails, the folder is removed; the configuration group and the
// machine database come later and their export failures are only logged.
bool MonitoringTools::exportSystemState(QString folder)
{
    char const *signature = "bool MonitoringTools::exportSystemState(QString)";
    if (isLinux() && isBoard()) {
        LogFormatter(LogLevel::Info).log(Log::EventSimulation)
            << "test_single.sh m_shellScript.start (not start detached) ";
        // The script runs before exportCanTest() copies its folder, so files it leaves there go
        // into this export. Its result does not decide whether the export goes on.
        WindowsTools::runProgram(QStringLiteral("/bin/sh"), { zttools::system::SystemRoot::path(s_canTestScript) });
    }
    // The text date holds a time such as 03:40:13. FAT file systems, common on USB sticks, forbid
    // colons in names, so it becomes 03-40-13.
    QString const name = QStringLiteral("ExportSystem_")
        + QDateTime::currentDateTime().toString(Qt::TextDate).replace(QLatin1Char(':'), QLatin1Char('-'));
    QString const exportFolder = createExportFolder(signature, folder, name);
    if (exportFolder.isEmpty())
        return false;

    // Each call below stands before the &&, so all parts run and log their own errors even when an
    // earlier one failed.
    bool ok = exportSystemInfo(exportFolder);
    ok = exportEnvVars(exportFolder) && ok;
    ok = exportDMesg(exportFolder) && ok;
    ok = exportLog(exportFolder) && ok;
    ok = exportLogEvent(exportFolder) && ok;
    if (isBoard())
        ok = exportCanTest(exportFolder) && ok;
    ok = exportFailures(exportFolder) && ok;
    ok = exportVersions(exportFolder) && ok;
    ok = exportTouchscreenTest(exportFolder) && ok;
    if (!ok) {
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Export failed, remove " << name;
        removeExportFolder(signature, folder, name);
        return false;
    }

    removeCanTestRecordings();
    QString const groupFolder = QStringLiteral("Loaded_confGroup");
    // From here on a false result leaves the export folder in place with the parts already
    // written.
    if (!QDir(exportFolder).mkdir(groupFolder)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Can't create folder : " << groupFolder;
        return false;
    }
    ConfigurationGroupDatabase *group = gCoreEnv ? gCoreEnv->configurationGroup() : nullptr;
    // As for the machine database below, a group that could not be exported is only logged: the rest of the
    // diagnostics still goes out.
    if (group
        && !gCoreEnv->configurationManager()->exportConfigurationGroup(
            child(exportFolder, groupFolder) + QLatin1Char('/'), group->fileInfoConst().fileName()))
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Can't export the configuration group";
    QString const databaseFolder = QStringLiteral("Machine_database");
    if (!QDir(exportFolder).mkdir(databaseFolder)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Can't create folder : " << databaseFolder;
        return false;
    }
    // The text is set beforehand because without a machine exportDatabase() is not called and
    // could not supply one.
    QString error = QStringLiteral("Machine is not available");
    if (!machine()
        || !machine()->exportDatabase(
            child(exportFolder, databaseFolder), QStringLiteral("machine.machinedb"), &error)) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << signature << "Failed in machine::exportDatabase, error:" << error;
    }
    removeCanTestRecordings();
    return true;
}

// A smaller export with versions, failures and event logs only. As in exportSystemState(), all
// parts are tried and one failure removes the folder.
bool MonitoringTools::exportFailuresState(QString folder)
{
    char const *signature = "bool MonitoringTools::exportFailuresState(QString)";
    QString const name = QStringLiteral("ExportFailures_")
        + QDateTime::currentDateTime().toString(Qt::TextDate).replace(QLatin1Char(':'), QLatin1Char('-'));
    QString const exportFolder = createExportFolder(signature, folder, name);
    if (exportFolder.isEmpty())
        return false;
    bool ok = exportVersions(exportFolder);
    ok = exportFailures(exportFolder) && ok;
    ok = exportLogEvent(exportFolder) && ok;
    if (!ok) {
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Export failed, remove " << name;
        removeExportFolder(signature, folder, name);
        return false;
    }
    System::syncFileSystem();
    return true;
}

bool MonitoringTools::exportMachineDatabase(QString folder)
{
    char const *signature = "bool MonitoringTools::exportMachineDatabase(QString)";
    // Tested before a folder is created, so a missing machine leaves nothing behind on the target.
    if (!machine()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Machine is not available";
        return false;
    }
    QString const name = QStringLiteral("ExportMachineDatabase_")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HH-mm"));
    // The name is exact to the minute, and createExportFolder() refuses a name that exists
    // already.
    QString const exportFolder = createExportFolder(signature, folder, name);
    if (exportFolder.isEmpty())
        return false;
    QString error;
    // The machine refuses a folder outside the USB stick and the temporary folder.
    if (machine()->exportDatabase(exportFolder, QStringLiteral("machine.machinedb"), &error))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Export failed, removing " << name;
    LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Error was" << error;
    removeExportFolder(signature, folder, name);
    return false;
}

bool MonitoringTools::exportDMesg(QString folder)
{
    char const *signature = "bool MonitoringTools::exportDMesg(QString)";
    // The blocking request refreshes m_dmesg first, so the file holds the log of this moment and
    // not the last polled text. If the command fails, no file is created.
    if (!m_pDmesgHandler->requestBlockingProcessing()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Dmesg command failed";
        return false;
    }
    QFile file(child(folder, QStringLiteral("dmesg.txt")));
    if (!openForAppend(file, signature))
        return false;
    return finishFile(file, m_dmesg.toUtf8(), signature);
}

bool MonitoringTools::exportEnvVars(QString folder)
{
    QFileInfo const environment(Path::instance()->launcherEnvironmentFile());
    // Having nothing to copy counts as success; a false here would make exportSystemState()
    // discard the whole export.
    if (!isBoard() || !environment.exists())
        return true;
    // baseName() ends before the first dot, so the copy carries no file extension.
    if (!QFile::copy(environment.absoluteFilePath(), child(folder, environment.baseName()))) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "bool MonitoringTools::exportEnvVars(QString)"
                                                       << "Failed in QFile::copy";
        return false;
    }
    System::syncFileSystem();
    return true;
}

// Writes memory, disk usage, uptime, boot reason and CPU description into one file, divided by
// separators. Off Linux it returns false, which also fails an export that includes it.
bool MonitoringTools::exportSystemInfo(QString folder)
{
    char const *signature = "bool MonitoringTools::exportSystemInfo(QString)";
    if (!isLinux()) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware)
            << signature << "System status not available on non-Linux systems!";
        return false;
    }
    QFile file(child(folder, QStringLiteral("systemInfo.txt")));
    if (!openForAppend(file, signature))
        return false;
    // The whole file is exported here, not just the two lines kept in m_memoryStatus.
    QFile memInfo(zttools::system::SystemRoot::path(QStringLiteral("/proc/meminfo")));
    if (!memInfo.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << signature << "Could not open /proc/meminfo";
        return false;
    }
    file.write(memInfo.readAll());
    file.write(s_separator.toUtf8());
    // The request must come before the write below, which takes its text from m_df; the same holds
    // for the uptime further down.
    m_pDfHandler->requestBlockingProcessing();
    file.write(m_df.toUtf8());
    file.write(s_separator.toUtf8());
    m_pUptimeHandler->requestBlockingProcessing();
    file.write((QStringLiteral("Up Time: ") + m_uptime).toUtf8());
    file.write(s_separator.toUtf8());
    file.write((QStringLiteral("Boot reason: ") + bootReasonString() + QLatin1Char('\n')).toUtf8());
    file.write(s_separator.toUtf8());
    // Fills m_cpuInfo if it has not been read yet; otherwise it returns at once and the stored
    // text is used.
    updateCpuInfo();
    file.write(m_cpuInfo.toUtf8());
    file.flush();
    // The last separator goes through finishFile(), which flushes, syncs and closes the file.
    return finishFile(file, s_separator.toUtf8(), Q_FUNC_INFO);
}

// Copies the debug logs into the export and, where the encryption program is available, replaces
// the copied log files by encrypted ones. The logs in their original place are not touched.
bool MonitoringTools::exportLog(QString folder)
{
    QString const debugCopy = child(folder, QStringLiteral("debug"));
    bool const copied = cpDir(Path::instance()->debugLogsPath(), debugCopy);
    if (!hasEncryptFileApp())
        return copied;
    // The trailing wildcards also catch names with a suffix, such as zt_logs.log.1.
    EntryFilter const logFiles = [](QString const &logFolder) {
        return QDir(logFolder).entryInfoList({ QStringLiteral("zt_logs.log*"), QStringLiteral("canBus.txt*") },
            QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
    };
    // Runs even after an incomplete copy, so the files that did arrive are still encrypted.
    bool const encrypted = encryptFiles(logFiles, debugCopy, true);
    return copied && encrypted;
}

bool MonitoringTools::exportLogEvent(QString folder)
{
    return cpDir(Path::instance()->eventLogsPath(), child(folder, QStringLiteral("events")));
}

bool MonitoringTools::hasEncryptFileApp() const
{
    // The encryption program is expected only on a Linux board whose system key is known and at
    // least this version.
    return isLinux() && isBoard() && systemKeyAtLeast(QStringLiteral("1.0.24.3"));
}

bool MonitoringTools::encryptFile(QString const &source, QString const &destination)
{
    // Starts at a value that means failure, so an exit code that was never filled in cannot pass
    // as success.
    int exitCode = -1;
    bool const ran
        = WindowsTools::runProgram(QStringLiteral("CryptFile"), { source, destination }, QString(), &exitCode);
    // Three things must hold: the program ran, it reported 0, and the encrypted file really
    // exists.
    if (ran && exitCode == 0 && QFileInfo(destination).isFile())
        return true;
    LogFormatter(LogLevel::Error).log(Log::Global)
        << "bool MonitoringTools::encryptFile(const QString&, const QString&)"
        << "CryptFile failed for" << source;
    return false;
}

// Encrypts the files the filter returns for a folder and deletes each plain one. A failure makes
// the result false but does not stop the remaining files.
bool MonitoringTools::encryptFiles(EntryFilter const &filter, QString const &folder, bool recursive)
{
    bool ok = true;
    // The filter runs once per folder, before the first file is encrypted. New names such as
    // zt_logs.log.crypt would match the pattern of exportLog() too, but are not in the list
    // already taken.
    for (QFileInfo const &entry : filter(folder)) {
        if (entry.isDir()) {
            // The filter is applied again to the subfolder, so the same choice of names holds at
            // each level.
            if (recursive)
                ok = encryptFiles(filter, entry.absoluteFilePath(), recursive) && ok;
            continue;
        }
        QString const plain = entry.absoluteFilePath();
        ok = encryptFile(plain, plain + QStringLiteral(".crypt")) && ok;
        // Never left in clear, enciphered or not.
        QFile::remove(plain);
    }
    return ok;
}

// Copies the files of a test folder into a new subfolder of the export and then deletes those
// originals that match the given patterns. The deletion starts only after all copies are made and
// synced, so a failed copy costs no recording.
bool MonitoringTools::exportTestRecordings(char const *signature, QString const &folder, QString const &source,
    QString const &subFolder, char const *createFailure, QStringList const &removed)
{
    QDir const sourceFolder(source);
    if (!sourceFolder.exists()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << source << "doesn't exist";
        return false;
    }
    if (!QDir(folder).mkdir(subFolder)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << createFailure;
        return false;
    }
    QString const destination = child(folder, subFolder);
    // Lists plain files directly in the folder; subfolders and hidden files are not copied.
    for (QFileInfo const &entry : sourceFolder.entryInfoList(QDir::Files)) {
        QString const copy = child(destination, entry.fileName());
        if (!QFile::copy(entry.absoluteFilePath(), copy)) {
            LogFormatter(LogLevel::Error).log(Log::Global) << signature << "can't copy " << entry.absoluteFilePath();
            return false;
        }
        // Without this step the originals could be deleted while the copy exists only in the
        // system's cache, and pulling the stick would lose both.
        if (!System::syncFile(copy)) {
            LogFormatter(LogLevel::Error).log(Log::Global) << signature << "can't sync " << copy;
            return false;
        }
    }
    // Only names matching the patterns are deleted; the other copied files stay in the source
    // folder.
    for (QFileInfo const &entry : sourceFolder.entryInfoList(removed, QDir::Files)) {
        if (!QFile::remove(entry.absoluteFilePath())) {
            LogFormatter(LogLevel::Error).log(Log::Global) << signature << "can't remove " << entry.absoluteFilePath();
            return false;
        }
    }
    System::syncFileSystem();
    return true;
}

// The test script lies in the same folder: it is copied along, but matches neither pattern and so
// stays in place for the next run.
bool MonitoringTools::exportCanTest(QString folder)
{
    return exportTestRecordings("bool MonitoringTools::exportCanTest(QString)", folder,
        zttools::system::SystemRoot::path(s_canTestFolder), QStringLiteral("cantest"),
        "can't create cantest directory ", { QStringLiteral("*.dat"), QStringLiteral("*.dat.gz") });
}

bool MonitoringTools::exportTouchscreenTest(QString folder)
{
    QString const source = Path::instance()->touchTestPath();
    // The subfolder takes the last component of the source path as its name, and only the *.png
    // files are deleted after the copy.
    return exportTestRecordings("bool MonitoringTools::exportTouchscreenTest(QString)", folder, source,
        QDir(source).dirName(), "can't create touch screen tests directory ", { QStringLiteral("*.png") });
}

bool MonitoringTools::exportFailures(QString folder)
{
    QFile file(child(folder, QStringLiteral("failures.txt")));
    if (!openForAppend(file, "bool MonitoringTools::exportFailures(QString)", QIODevice::Text))
        return false;
    QString text = QStringLiteral("***ACTIVE FAILURES:*** \n\n");
    // Without a machine both lists are empty, and the file is still written with its two headings
    // and counts as a success.
    Machine *hub = machine();
    QStringList const active = hub ? hub->activeFailuresStringList() : QStringList();
    for (QString const &line : active)
        text += line + QLatin1Char('\n');
    text += QStringLiteral("\n\n **FAILURES HISTORY*** \n\n");
    QStringList const history = hub ? hub->failuresHistoryExport() : QStringList();
    for (QString const &line : history)
        text += line + QLatin1Char('\n');
    return finishFile(file, text.toUtf8(), Q_FUNC_INFO);
}

// Writes a readable list of versions, machine data and configuration. Without a core environment
// it fails; without a machine or a configuration their labels stay in the file with empty values,
// or are left out where a line needs the object.
bool MonitoringTools::exportVersions(QString folder)
{
    QFile file(child(folder, QStringLiteral("application_informations.txt")));
    if (!openForAppend(file, "bool MonitoringTools::exportVersions(QString)", QIODevice::Text))
        return false;
    CoreEnvironment *env = gCoreEnv;
    if (!env) {
        file.close();
        return false;
    }
    Machine *hub = machine();
    QString text;
    // Appends to the text above through its reference. Called with an empty label and no value, it
    // yields a blank line.
    auto line = [&text](QString const &label, QString const &value = QString()) {
        text += label + value + QLatin1Char('\n');
    };

    text += QStringLiteral("Basic Information:\n");
    line(QStringLiteral("Application Version = "), env->applicationVersionString());
    line(QStringLiteral("Application Git Short Hash = "), env->applicationGitShortHash());
    line(QStringLiteral("Application Git Hash = "), env->applicationGitHash());
    line(QStringLiteral("Common Git Short Hash = "), env->commonGitShortHash());
    line(QStringLiteral("Common Git Hash = "), env->commonGitHash());
    line(QStringLiteral("Core Version = "), env->versionDescriptionString());
    // The version is asked for only where a real actuator board can answer: on the board, not
    // simulated and with a machine at hand.
    if (isBoard() && !env->isSimulatingActuatorBoard() && hub) {
        ErogationManager *erogation = hub->erogationManager();
        line(QStringLiteral("Actuator Board Version = "),
            erogation->actuatorBoardVersion() + QStringLiteral(" rev. = ") + erogation->actuatorBoardRevision());
    }
    line(QStringLiteral("Payment Version = "), Payment::repoShortHash());
    line(QStringLiteral("Machine id = "), hub ? hub->machineSerialNumber() : QString());
    line(QStringLiteral("Machine name = "), hub ? hub->machineName() : QString());
    line(QStringLiteral("Supply voltage = "),
        hub ? Machine::voltageToString(static_cast<HardwareSettings::SupplyVoltage>(hub->supplyVoltage())) : QString());
    if (!env->hardwareSettings()->hasHydraulicCircuitSelection()) {
        line(QStringLiteral("Hydraulic Circuit = "),
            hub ? Machine::hydraulicCircuitToString(static_cast<Machine::HydraulicCircuit>(hub->hydraulicCircuit()))
                : QString());
    }
    // Stays null without a machine; the line below then reads FALSE, FALSE and an empty address.
    NetworkParameters *ethernet = hub ? hub->networkManager()->ethernetParameters() : nullptr;
    text += QStringLiteral("Network = is active : %1, is DHCP : %2, ip : %3\n")
                .arg(trueFalse(ethernet && ethernet->isActive()), trueFalse(ethernet && ethernet->isDHCP()),
                    ethernet ? ethernet->ipAddress() : QString());
    line(QStringLiteral("Installation date = "), hub ? formattedDate(hub->installationDate()) : QString());
    line(QStringLiteral("Last maintenance = "), hub ? formattedDate(hub->lastMaintenanceTime()) : QString());
    line(QStringLiteral("Last cleaning = "), hub ? formattedDate(hub->lastCleaningTime()) : QString());
    line(QStringLiteral("Erogation count = "), hub ? QString::number(hub->erogationCount()) : QString());

    ConfigurationGroupDatabase *group = env->configurationGroup();
    Configuration *configuration = env->configuration();
    line(QStringLiteral("Configuration Group = "), group ? group->fileInfoConst().fileName() : QString());
    line(QStringLiteral("Configuration Group Version = "), group ? QString::number(group->version()) : QString());
    line(QStringLiteral("Configuration label = "), configuration ? configuration->label() : QString());
    line(QStringLiteral("Configuration number = #"), configuration ? QString::number(configuration->id()) : QString());
    line(QStringLiteral("Configuration description = "), configuration ? configuration->description() : QString());
    line(QStringLiteral("Gui customization file = "), env->getInformation(CoreEnvironment::GuiPackageInformation));
    line(QStringLiteral("WebUi version = "), env->tamberUiVersion());
    line(QStringLiteral("VM SDK version = "), env->tamberSdkVersion());
    line(QString());
    text += QStringLiteral("Advanced Information:\n");
    line(QStringLiteral("Updater SW version = "), env->getInformation(CoreEnvironment::UpdaterVersionInformation));
    line(QStringLiteral("Kernel version = "), env->getKernelVersion());
    text += QStringLiteral("BIOS version = %1\n").arg(env->biosVersion());
    QString const systemKeyFile = Path::instance()->systemKeyVersionsFile();
    FileSystemUtility *files = env->fileSystemUtility();
    // The block is added only when the file exists; its content follows unchanged after the
    // heading.
    if (FileSystemUtility::fileExists(systemKeyFile)) {
        text += QStringLiteral("Content of usr/share/zt/systemkey/versions.txt :\n");
        text += files ? files->readFileToString(systemKeyFile) : QString();
    }
    return finishFile(file, text.toUtf8(), Q_FUNC_INFO);
}

// Writes a single file straight into an existing folder; unlike the other exports it creates no
// subfolder. The file name carries the time to the second, joined by dashes because colons are not
// allowed on FAT file systems.
bool MonitoringTools::exportSetup(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slave, QString folder)
{
    char const *signature
        = "bool MonitoringTools::exportSetup(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber, QString)";
    if (!machine()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Machine is not available";
        return false;
    }
    if (!QDir(folder).exists()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Can't find root folder";
        return false;
    }
    QString const fileName
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")) + QStringLiteral("_RQSetup.stp");
    QString error;
    if (machine()->exportSetup(slave, folder, fileName, error))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Export failed of  " << fileName;
    LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Error was" << error;
    return false;
}

bool MonitoringTools::saveSetup(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slave)
{
    if (!machine()) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << "bool MonitoringTools::saveSetup(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber)"
            << "Machine is not available";
        return false;
    }
    return machine()->saveSetup(slave);
}

// Hands the file to the machine and returns its verdict; the error text goes to the log only, so a
// caller learns no more than success or failure.
bool MonitoringTools::importSetup(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slave, QString fileName)
{
    char const *signature
        = "bool MonitoringTools::importSetup(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber, QString)";
    if (!machine()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Machine is not available";
        return false;
    }
    QString error;
    if (machine()->importSetup(slave, fileName, error))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Import Rq Slave machine Setup failed";
    LogFormatter(LogLevel::Error).log(Log::Global) << signature << "Error was" << error;
    return false;
}

// Writes through a temporary file that replaces the target only in commit(). Until then an
// existing file keeps its content, so a short write leaves the old version intact.
bool MonitoringTools::createTextFile(QString path, QByteArray data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
