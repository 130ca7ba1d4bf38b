#include "statistics/Statistics.h"

#include "HardwareSettingsKeys.h"
#include "LogFormatter.h"
#include "Path.h"
#include "System.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/StatsAuditSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractPhysicalDatabase.h"
#include "envvar/EnvVars.h"
#include "filesystemutility/FileSystemUtility.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "product/Beverage.h"
#include "recipes/Canister.h"
#include "system/SystemRoot.h"
#include "uart/UARTManager.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <numeric>

namespace {

Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

template <typename T> void deleteLaterAll(QList<T *> &list)
{
    for (T *object : qAsConst(list))
        object->deleteLater();
    list.clear();
}

} // namespace

Statistics::Statistics(QObject *parent)
    : QObject(parent)
{
    if (!gCoreEnv || !gCoreEnv->isCoreModuleEnabled(CoreEnvironment::ConfigurationManagerModule))
        printAssertMsg("gCoreEnv->isCoreModuleEnabled(CoreEnvironment::ConfigurationManagerModule)",
            "Configuration manager mandatory", __FILE__, __LINE__);
    if (gCoreEnv && gCoreEnv->configurationManager())
        connect(gCoreEnv->configurationManager(), &ConfigurationManager::configurationChanged, this,
            &Statistics::onConfigurationChanged);

    connect(&m_auditDevicesManager, SIGNAL(startReceivingEvadtsFile(int)), &m_evadts, SLOT(resetReceiveBuffer(int)));
    connect(&m_auditDevicesManager, SIGNAL(receivedEvadtsBuffer(QByteArray)), &m_evadts,
        SLOT(appendToReceiveBuffer(QByteArray)));
    connect(&m_auditDevicesManager, SIGNAL(finishedReceivingEvadtsFile()), &m_evadts, SLOT(parseReceiveBuffer()));
    connect(&m_auditDevicesManager, SIGNAL(transmitAuditReportDone(QDateTime, QString)), &m_evadts,
        SLOT(onTransmitAuditReportDone(QDateTime, QString)));
    connect(&m_evadts, &AbstractEvadts::evadtsExportFinished, this, &Statistics::evadtsExportFinished);
    connect(m_auditDevicesManager.auditInterface(), &AbstractAuditUartInterface::setEmulatedRtsState, this,
        &Statistics::setEmulatedRtsState);
    connect(&m_satisfactionStatistics, &SatisfactionStatistics::reseted, this, &Statistics::saveSatisfactionStatistics);

    m_evadtsThread.start(QThread::InheritPriority);
    m_evadts.moveToThread(&m_evadtsThread);
}

Statistics::~Statistics()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Waiting for evadts thread";
    // A walk waiting there for this thread gives up.
    m_evadtsThread.requestInterruption();
    m_evadtsThread.quit();
    m_evadtsThread.wait();
    m_destroying = true;
    deinitPlugin(m_pDatabase);
    deleteLaterAll(m_ingredientStatistics);
    deleteLaterAll(m_vendTokenStatistics);
}

void Statistics::initPlugin(AbstractPhysicalDatabase *database)
{
    if (!database)
        return;
    m_pPlugin = new StatisticsDatabasePlugin(database);
    m_pDatabase = database;
    database->registerPlugin(m_pPlugin);
    m_evadts.setupExtractors(m_pPlugin);
    handOverEvadts(true);
}

void Statistics::deinitPlugin(AbstractPhysicalDatabase *database)
{
    if (!m_pPlugin || !database)
        return;
    // The statements the dictionary's entries keep run on the plug-in's connection.
    for (AbstractEvadtsExtr *entry : m_evadts.allExtractors())
        static_cast<EvadtsExtr *>(entry)->releaseStatement();
    database->unregisterPlugin(m_pPlugin);
    delete m_pPlugin;
    m_pPlugin = nullptr;
    m_evadts.setupExtractors(nullptr);
    handOverEvadts(false);
}

void Statistics::handOverEvadts(bool available)
{
    // A machine being destroyed has already lost the members it would write; without the plug-in the
    // dictionary's entries read nothing.
    if (m_destroying || (available && !m_pPlugin))
        return;
    Machine *machine = currentMachine();
    if (!machine || machine->statistics() != this)
        return;
    machine->setEvadts(available ? &m_evadts : nullptr);
}

// Settings of the audit link

void Statistics::setAuditProtocol(AbstractAuditProtocol::AuditProtocol protocol)
{
    if (m_auditProtocol == protocol)
        return;
    m_auditProtocol = protocol;
    emit auditProtocolChanged();
}

void Statistics::setEvadtsMode(AbstractAuditProtocol::EvadtsMode mode)
{
    if (m_evadtsMode == mode)
        return;
    m_evadtsMode = mode;
    emit evadtsModeChanged();
}

void Statistics::setBaudrate(int baudrate)
{
    if (m_baudrate == baudrate)
        return;
    m_baudrate = baudrate;
    emit baudrateChanged();
}

void Statistics::setPasscode(int passcode)
{
    if (m_passcode == passcode)
        return;
    m_passcode = passcode;
    emit passcodeChanged();
}

void Statistics::setSecucode(int secucode)
{
    if (m_secucode == secucode)
        return;
    m_secucode = secucode;
    emit secucodeChanged();
}

void Statistics::setSelectFlag(bool flag)
{
    if (m_useSelectFlag == flag)
        return;
    m_useSelectFlag = flag;
    emit useSelectFlagChanged();
}

void Statistics::setLimitBlockSize(bool limit)
{
    if (m_limitBlockSize == limit)
        return;
    m_limitBlockSize = limit;
    emit limitBlockSizeChanged();
}

void Statistics::setSynchronizeDate(bool synchronize)
{
    if (m_synchronizeDate == synchronize)
        return;
    m_synchronizeDate = synchronize;
    emit synchronizeDateChanged();
}

void Statistics::setExtendACKTimeout(bool extend)
{
    if (m_extendACKTimeout == extend)
        return;
    m_extendACKTimeout = extend;
    emit extendACKTimeoutChanged();
}

QStringList Statistics::auditProtocolStrings()
{
    return { QStringLiteral("OFF"), QStringLiteral("DDCMP Fixed"), QStringLiteral("EDDCMP Enhanced"),
        QStringLiteral("DEX/UCS") };
}

QStringList Statistics::evadtsModeStrings()
{
    return { QStringLiteral("Serial RS232"), QStringLiteral("IRDA"), QStringLiteral("Telemetry") };
}

QStringList Statistics::baudrateStrings()
{
    return { QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"),
        QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200") };
}

QString Statistics::auditProtocolString() const
{
    QStringList const texts = auditProtocolStrings();
    if (m_auditProtocol < 0 || m_auditProtocol >= texts.size()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "No string for audit protocol" << int(m_auditProtocol) << "!";
        return QStringLiteral("DISABLED");
    }
    return texts.at(m_auditProtocol);
}

QString Statistics::evadtsModeString() const
{
    QStringList const texts = evadtsModeStrings();
    if (m_evadtsMode < 0 || m_evadtsMode >= texts.size()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "No string for evadts mode" << int(m_evadtsMode) << "!";
        return QStringLiteral("INVALID");
    }
    return texts.at(m_evadtsMode);
}

QString Statistics::baudrateString() const { return QString::number(m_baudrate); }

QString Statistics::auditSerialPath()
{
    if (!gCoreEnv)
        return QString();
    if (gCoreEnv->platform() == HardwareEnvironment::PlatformBoard)
        return gCoreEnv->hardwareSettings()->stringOptionalSetting(
            QLatin1String(HardwareSettingsKeys::StatisticsSerialPath), QString());
    if (gCoreEnv->operatingSystem() != HardwareEnvironment::Linux)
        return QStringLiteral("COM2");
    // A developer or a test points the line at another device, a pseudo-terminal for instance.
    QString const chosen = zttools::envvar::EnvVars::EvadtsUartInterfacePath();
    return chosen.isEmpty() ? QStringLiteral("/tmp/ttyS0") : chosen;
}

bool Statistics::initFromSettings()
{
    if (!m_initialized)
        return true;
    AuditDevicesManager &manager = m_auditDevicesManager;
    manager.setAuditProtocol(m_auditProtocol);
    manager.setEvadtsMode(m_evadtsMode);
    manager.setBaudrate(m_baudrate);
    manager.setUseSelectFlag(m_useSelectFlag ? 1 : 0);
    manager.setLimitBlockSize(m_limitBlockSize);
    manager.setSynchronizeDate(m_synchronizeDate);
    manager.setExtendAckTimeout(m_extendACKTimeout);
    manager.setPasscode(m_passcode);
    manager.setSecucode(m_secucode);
    manager.setPortName(auditSerialPath());
    return manager.initFromSettings();
}

bool Statistics::loadStatsAuditSettings()
{
    Configuration *configuration = currentConfiguration();
    Machine *machine = currentMachine();
    if (configuration) {
        if (machine)
            connect(machine->uartManager(), &UARTManager::activeFeatureChanged, this,
                &Statistics::loadStatsAuditSettings, Qt::UniqueConnection);
        if (machine && machine->uartManager()->activeFeature() == UARTFeatureAudit) {
            StatsAuditSettings const *settings = configuration->statsAuditSettings();
            setAuditProtocol(settings->auditProtocol());
            setEvadtsMode(settings->evadtsMode);
            setBaudrate(settings->baudRate);
            setPasscode(settings->passCode);
            setSecucode(settings->securityCode);
            setSelectFlag(settings->useSelectFlag);
            setLimitBlockSize(settings->limitBlockSize);
            setSynchronizeDate(settings->synchronizeDate);
            setExtendACKTimeout(settings->extendAckTimeout);
            return initFromSettings();
        }
        LogFormatter(LogLevel::Debug).log(Log::InputOutput)
            << Q_FUNC_INFO << "UART is not available for use by EVADTS.";
    }
    setAuditProtocol(AbstractAuditProtocol::AuditProtocolDisabled);
    return initFromSettings();
}

bool Statistics::saveStatsAuditSettings(bool bInitRequired)
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return false;
    StatsAuditSettings *settings = configuration->statsAuditSettings();
    // The protocol last: its change can give the serial line to another feature, which reloads the settings.
    settings->evadtsMode = m_evadtsMode;
    settings->baudRate = m_baudrate;
    settings->passCode = m_passcode;
    settings->securityCode = m_secucode;
    settings->useSelectFlag = m_useSelectFlag;
    settings->limitBlockSize = m_limitBlockSize;
    settings->synchronizeDate = m_synchronizeDate;
    settings->extendAckTimeout = m_extendACKTimeout;
    settings->setAuditProtocol(m_auditProtocol);
    if (bInitRequired)
        initFromSettings();
    return configuration->saveStatsAuditSettings();
}

void Statistics::onConfigurationChanged()
{
    // The machine is current by now; it was not yet while it built this hub.
    handOverEvadts(true);
    loadStatsAuditSettings();
    reloadIngredientStatistics();
    reloadVendTokenStatistics();
    reloadSatisfactionStatistics();
}

void Statistics::setIsRtsEmulatedByGpio(bool emulated)
{
    m_auditDevicesManager.auditInterface()->setRtsEmulatedByGpio(emulated);
}

void Statistics::onErogationManagerInitializationDone() { onErogationManagerInitializationFinished(true); }

void Statistics::onErogationManagerInitializationFailed() { onErogationManagerInitializationFinished(false); }

void Statistics::onErogationManagerInitializationFinished(bool bSuccess)
{
    if (!bSuccess)
        LogFormatter(LogLevel::Debug).log(Log::Statistics) << Q_FUNC_INFO << "Erogation manager initialization failed";
    if (m_initialized)
        return;
    m_initialized = true;
    if (gCoreEnv && gCoreEnv->hasConfiguration())
        initFromSettings();
}

// Export of the report

QString Statistics::checkedExportPath(QString const &target)
{
    QString const cleaned = QDir::cleanPath(target);
    if (QDir::fromNativeSeparators(target).split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Refused export path with a parent folder part:" << target;
        return QString();
    }
    QStringList folders;
    if (Path *paths = Path::instance(); paths && !paths->tempPath().isEmpty())
        folders.append(paths->tempPath());
    if (gCoreEnv && gCoreEnv->hardwareSettings()) {
        QString const usb
            = gCoreEnv->hardwareSettings()->stringOptionalSetting(QStringLiteral("hardware/usbPath"), QString());
        if (!usb.isEmpty())
            folders.append(zttools::system::SystemRoot::path(usb));
    }
    QFileInfo const info(cleaned);
    // The file does not exist yet: its folder is resolved, the name kept.
    QString const folder = info.absoluteDir().canonicalPath();
    if (!folder.isEmpty()) {
        QString const canonical = folder + QLatin1Char('/') + info.fileName();
        for (QString const &allowed : qAsConst(folders)) {
            if (FileSystemUtility::isInFolder(canonical, allowed))
                return canonical;
        }
    }
    LogFormatter(LogLevel::Warning).log(Log::Statistics)
        << Q_FUNC_INFO << "Refused export path outside the USB and temporary folders:" << target;
    return QString();
}

bool Statistics::exportEvadtsStatistics(QString path, int blockSize, bool generateFileName)
{
    QString target = path;
    if (generateFileName) {
        if (!target.endsWith(QLatin1Char('/')))
            target += QLatin1Char('/');
        target += QStringLiteral("report_")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh_mm_ss")) + QStringLiteral(".txt");
    }
    if (gCoreEnv && gCoreEnv->operatingSystem() == HardwareEnvironment::Linux)
        target.remove(QStringLiteral("file://"));
    target = checkedExportPath(target);
    if (target.isEmpty()) {
        QTimer::singleShot(0, this, &Statistics::emitEvadtsExportFinishedFalse);
        return false;
    }
    // The generator's lock lets its owner in again: a running export of the hub refuses a second one.
    if (m_exportConnection || !m_evadts.lock(this)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed locking evadts object !";
        QTimer::singleShot(0, this, &Statistics::emitEvadtsExportFinishedFalse);
        return false;
    }
    m_exportFilePath = target;
    m_exportConnection = connect(
        &m_evadts, &AbstractEvadts::generationProgressChanged, this, &Statistics::onEvadtsGenerationProgressChanged);
    if (!m_evadts.generate(this, blockSize)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << ": Failed in evadts.generate() !";
        disconnect(m_exportConnection);
        m_exportConnection = {};
        m_evadts.unlock(this);
        QTimer::singleShot(0, this, &Statistics::emitEvadtsExportFinishedFalse);
        return false;
    }
    return true;
}

void Statistics::onEvadtsGenerationProgressChanged(bool terminated, int filesize)
{
    if (!terminated) {
        emit evadtsExportProgressChanged(filesize);
        return;
    }
    m_evadts.unlock(this);
    disconnect(m_exportConnection);
    m_exportConnection = {};
    if (!m_evadts.writeToFile(m_exportFilePath)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << ": Failed in evadts.writeToFile() !";
        emit evadtsExportFinished(false);
        return;
    }
    if (Machine *machine = currentMachine())
        machine->setAndSaveLastReadoutDate(QDateTime::currentDateTime(), QStringLiteral("0000"));
    System::syncFileSystem();
    emit evadtsExportFinished(true);
}

void Statistics::emitEvadtsExportFinishedFalse() { emit evadtsExportFinished(false); }

// Data elements of the report

QString Statistics::evadtsValue(QString evadtsName)
{
    AbstractEvadtsExtr *extractor = m_evadts.getExtractor(evadtsName);
    if (!extractor)
        return QStringLiteral("0");
    // No filter of an earlier evaluation stays: only the payment device of the element's block is bound.
    extractor->resetFilters();
    if (Payment *payment = gCoreEnv ? gCoreEnv->payment() : nullptr) {
        QString const prefix = evadtsName.left(2);
        QList<AbstractPaymentDevice *> const devices { payment->changeGiverDevice(), payment->cashlessDevice(0),
            payment->cashlessDevice(1) };
        for (AbstractPaymentDevice *device : devices) {
            if (device && !device->deviceName.isEmpty() && prefix == device->deviceName) {
                extractor->setGenerator(device);
                extractor->setPaymentDevice(device->deviceName);
                break;
            }
        }
    }
    QString const value = extractor->toString();
    return value.isNull() ? QStringLiteral("0") : value;
}

QString Statistics::evadtsDescription(QString evadtsName)
{
    AbstractEvadtsExtr *extractor = m_evadts.getExtractor(evadtsName);
    return extractor ? extractor->description() : QStringLiteral("");
}

// Vend counts

namespace {

// Paid, free and test vends since the last reset of every beverage.
QList<int> beverageVendCounts()
{
    QList<int> counts;
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return counts;
    for (Beverage const *beverage : configuration->beverages()) {
        int count = 0;
        for (char const *element : { "PA203", "PA403", "PA303" })
            count += beverage->evadtsValue(QLatin1String(element)).toInt();
        counts.append(count);
    }
    return counts;
}

} // namespace

int Statistics::maxErogationCount() const
{
    QList<int> const counts = beverageVendCounts();
    return counts.isEmpty() ? 0 : *std::max_element(counts.cbegin(), counts.cend());
}

int Statistics::totalErogationCount() const
{
    QList<int> const counts = beverageVendCounts();
    return std::accumulate(counts.cbegin(), counts.cend(), 0);
}

void Statistics::saveLastReadoutTerminalId(QString const &terminalId)
{
    m_lastReadoutTerminalId = terminalId;
    // Refused, the id stays in the plugin's setting and goes with its next save.
    if (m_pPlugin && !m_pPlugin->saveLastReadoutTerminalId(terminalId)) {
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << ": Failed to store the last read-out terminal id" << terminalId;
    }
}
