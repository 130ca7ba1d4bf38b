#pragma once

#include "AbstractAuditProtocol.h"
#include "statistics/AuditDevicesManager.h"
#include "statistics/Evadts.h"
#include "statistics/IngredientStatistics.h"
#include "statistics/SatisfactionStatistics.h"
#include "statistics/StatisticsDatabasePlugin.h"
#include "statistics/VendTokenStatistics.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>
#include <QThread>

class AbstractIngredient;
class AbstractPhysicalDatabase;
class EvadtsReport;
class AbstractUpsellingItem;
class Product;
class Recipe;
class RecipeCustomization;

// The machine's statistics hub: the audit link's settings, the EVA-DTS report generator on a thread of its
// own with the export to a file, the statistics tables of the machine database and the lists shown in QML.
class ZTCORE_EXPORT Statistics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AbstractAuditProtocol::AuditProtocol auditProtocol READ auditProtocol WRITE setAuditProtocol NOTIFY
            auditProtocolChanged)
    Q_PROPERTY(
        AbstractAuditProtocol::EvadtsMode evadtsMode READ evadtsMode WRITE setEvadtsMode NOTIFY evadtsModeChanged)
    Q_PROPERTY(int baudrate READ baudrate WRITE setBaudrate NOTIFY baudrateChanged)
    Q_PROPERTY(int passcode READ passcode WRITE setPasscode NOTIFY passcodeChanged)
    Q_PROPERTY(int secucode READ secucode WRITE setSecucode NOTIFY secucodeChanged)
    Q_PROPERTY(bool useSelectFlag READ useSelectFlag WRITE setSelectFlag NOTIFY useSelectFlagChanged)
    Q_PROPERTY(bool limitBlockSize READ limitBlockSize WRITE setLimitBlockSize NOTIFY limitBlockSizeChanged)
    Q_PROPERTY(bool synchronizeDate READ synchronizeDate WRITE setSynchronizeDate NOTIFY synchronizeDateChanged)
    Q_PROPERTY(bool extendACKTimeout READ extendACKTimeout WRITE setExtendACKTimeout NOTIFY extendACKTimeoutChanged)
    Q_PROPERTY(QStringList auditProtocolStrings READ auditProtocolStrings CONSTANT)
    Q_PROPERTY(QStringList evadtsModeStrings READ evadtsModeStrings CONSTANT)
    Q_PROPERTY(QStringList baudrateStrings READ baudrateStrings CONSTANT)
    Q_PROPERTY(QQmlListProperty<IngredientStatistics> ingredientStatistics READ ingredientStatistics NOTIFY
            ingredientStatisticsChanged)
    Q_PROPERTY(QQmlListProperty<VendTokenStatistics> vendTokenStatistics READ vendTokenStatistics NOTIFY
            vendTokenStatisticsChanged)
    Q_PROPERTY(
        SatisfactionStatistics *satisfactionStatistics READ satisfactionStatistics NOTIFY satisfactionStatisticsChanged)

public:
    enum VendType
    {
        VendPaid = 1,
        VendTest = 2,
        VendFree = 3,
        VendPaidDiscounted = 4,
        VendFreeWithoutCup = 5,
        VendAddOn = 6,
        VendFreeVendToken = 7,
        VendValueToken = 8
    };
    Q_ENUM(VendType)

    enum EvadtsResetType
    {
        ResetAll = 0,
        ResetMaster = 1,
        ResetSlave = 2,
        ResetCoffeeToGo = 3
    };
    Q_ENUM(EvadtsResetType)

    // One finished vend.
    struct VendEvent
    {
        Product *product = nullptr;
        Recipe const *recipe = nullptr;
        bool success = false;
        bool countIfFailed = false;
        QList<AbstractUpsellingItem *> upsellings;
        QString paymentDevice;
        VendType vendType = VendPaid;
        qint32 price = 0;
        qint32 cashlessDiscountAmount = 0;
        qint32 priceListNumber = 0;
        bool valueToken = false;
        bool freeVendToken = false;
    };

    // One cash operation: its type bit, the device and an amount, token value or coin value.
    struct CashEvent
    {
        qint32 type = 0;
        QString paymentDevice;
        quint32 value = 0;
    };

    // Telemetry: the events the machine and its attached machines report, and the connectivity events that
    // wait in the machine's queue until the Televend service may take them.
    struct TelemetryEvent
    {
        QString name;
        // Starts (or happens once) when true, ends when false.
        bool active = true;
        bool isSlaveEvent = false;
        QString userDefined1;
        QString userDefined2;
        bool operator==(TelemetryEvent const &other) const
        {
            return name == other.name && active == other.active && isSlaveEvent == other.isSlaveEvent
                && userDefined1 == other.userDefined1 && userDefined2 == other.userDefined2;
        }
        // The events of the EA1/EA2 pairs of a slave's report, marked as slave events; empty when one is invalid.
        static QList<TelemetryEvent> fromReport(EvadtsReport const &report);
    };
    struct ConnectivityTelemetryEvent
    {
        QString name;
        bool active = true;
        QString userDefined1;
        QString userDefined2;
        QDateTime dateTime;
        quint32 countSinceInit = 0;
        quint32 countLastReset = 0;
        quint64 durationMs = 0;
        quint64 totalDurationMs = 0;
        bool operator==(ConnectivityTelemetryEvent const &other) const
        {
            return name == other.name && active == other.active && userDefined1 == other.userDefined1
                && userDefined2 == other.userDefined2 && dateTime == other.dateTime
                && countSinceInit == other.countSinceInit && countLastReset == other.countLastReset
                && durationMs == other.durationMs && totalDurationMs == other.totalDurationMs;
        }
    };
    struct ConnectivityVendEvent
    {
        bool success = false;
        Product *product = nullptr;
        int price = 0;
        QString paymentDevice;
        QDateTime dateTime;
        Recipe const *recipe = nullptr;
    };
    struct ConnectivityInfusionTimeEvent
    {
        int itemNumber = 0;
        int infusionTime = 0;
    };

    // One EVA-DTS reset: its type, whether it is partial and whether an audit readout asked for it.
    explicit Statistics(QObject *parent = nullptr);
    ~Statistics() override;

    void initPlugin(AbstractPhysicalDatabase *database);
    void deinitPlugin(AbstractPhysicalDatabase *database);
    StatisticsDatabasePlugin *plugin() const { return m_pPlugin; }
    AbstractPhysicalDatabase *database() const { return m_pDatabase; }
    Evadts *evadts() { return &m_evadts; }
    QThread *evadtsThread() { return &m_evadtsThread; }
    bool isInitialized() const { return m_initialized; }

    AbstractAuditProtocol::AuditProtocol auditProtocol() const { return m_auditProtocol; }
    void setAuditProtocol(AbstractAuditProtocol::AuditProtocol protocol);
    AbstractAuditProtocol::EvadtsMode evadtsMode() const { return m_evadtsMode; }
    void setEvadtsMode(AbstractAuditProtocol::EvadtsMode mode);
    int baudrate() const { return m_baudrate; }
    void setBaudrate(int baudrate);
    int passcode() const { return m_passcode; }
    void setPasscode(int passcode);
    int secucode() const { return m_secucode; }
    void setSecucode(int secucode);
    bool useSelectFlag() const { return m_useSelectFlag; }
    void setSelectFlag(bool flag);
    bool limitBlockSize() const { return m_limitBlockSize; }
    void setLimitBlockSize(bool limit);
    [[nodiscard]] bool synchronizeDate() const { return m_synchronizeDate; }
    void setSynchronizeDate(bool synchronize);
    bool extendACKTimeout() const { return m_extendACKTimeout; }
    void setExtendACKTimeout(bool extend);

    static QStringList auditProtocolStrings();
    static QStringList evadtsModeStrings();
    static QStringList baudrateStrings();
    QString auditProtocolString() const;
    QString evadtsModeString() const;
    QString baudrateString() const;
    // The serial device of the audit line on this platform.
    static QString auditSerialPath();

    // Lists shown in QML and read by the report.
    QQmlListProperty<IngredientStatistics> ingredientStatistics();
    QQmlListProperty<VendTokenStatistics> vendTokenStatistics();
    SatisfactionStatistics *satisfactionStatistics() { return &m_satisfactionStatistics; }
    QList<IngredientStatistics *> ingredientStatisticsList();
    QList<VendTokenStatistics *> vendTokenStatisticsList() const { return m_vendTokenStatistics; }
    bool reloadIngredientStatistics();
    bool reloadVendTokenStatistics();
    void orderIngredientStatisticsList();

    // Vends of the beverages since the last reset (paid, free and test).
    int maxErogationCount() const;
    int totalErogationCount() const;

    // Vends and cash operations.
    bool logVendEvent(VendEvent const &event);
    bool validateVendEvent(VendEvent const &event);
    bool logCashEvent(CashEvent const &event);
    bool logCoinsCountManualInvent(CashEvent const &event);
    [[nodiscard]] bool saveDiscountStatistics(VendEvent const &event);
    bool findVendStatistics(int vendType, int productType);
    bool addVendStatistics(int vendType, int productType);
    bool findProductStatistics(Product const *product, int vendType);
    bool addProductStatistics(Product const *product, int vendType);
    // Whether the product's first row is one of its own, not an add-on row of the same id.
    bool findProductStatistics(Product const *product);
    bool findCustomizationStatistics(RecipeCustomization const *customization);
    bool addCustomizationStatistics(RecipeCustomization const *customization);
    bool findUpsellingStatistics(AbstractUpsellingItem const *item);
    bool addUpsellingStatistics(AbstractUpsellingItem const *item);
    bool findProductSalesStatistics(Product const *product, QString const &deviceName, int priceListNumber);
    bool addProductSalesStatistics(Product const *product, QString const &deviceName, int priceListNumber);
    bool findCashStatistic(CashEvent const &event);
    bool addCashStatistic(CashEvent const &event);
    bool findCoinsCountManualInventStatistic(CashEvent const &event);
    bool addMissingCoinsCountManualInventStatistic(CashEvent const &event);

    QString lastReadoutTerminalId() const { return m_lastReadoutTerminalId; }
    void saveLastReadoutTerminalId(QString const &terminalId);

    // Clears the statistics of the scope, the resettable twins only or everything; false when a statement
    // failed, which leaves them as they were. Asked from another thread, it runs later on the hub's.
    Q_INVOKABLE bool clearEvadtsStatistics(int resetType, bool resettableOnly, bool triggeredByAuditRead);
    bool clearBeverageStatistics(ZtSqlQuery &query, bool resettableOnly);
    bool clearSnackStatistics(ZtSqlQuery &query, bool resettableOnly);
    bool clearCoffeeToGoStatistics(ZtSqlQuery &query, bool resettableOnly);
    bool subtractTypeToAnyTypeGlobalVends(int productType, bool resettableOnly);
    bool clearJsonStatistics(QString const &settingName, bool resettableOnly);
    // No effect: the statistics stay for the next configuration.
    void clearAll() { emit allCleared(); }
    void clearGeneralStatistics() { }

    // Records one occurrence in its own transaction and hands the row to the machine's connectivity queue and,
    // in telemetry mode, to the audit line; false when a step failed, which leaves the row as it was.
    bool logTelemetryEvent(TelemetryEvent const &event);
    bool findTelemetryEvent(TelemetryEvent const &event);
    bool addTelemetryEvent(TelemetryEvent const &event);
    // The names of the recorded events, in the database's order.
    QStringList telemetryEventNames();
    // Emits notifyConnectivityTelemetryEvent; the machine calls it as it works off its queue.
    void emitConnectivityEvent(ConnectivityTelemetryEvent const &event);

public slots:
    bool initFromSettings();
    bool loadStatsAuditSettings();
    [[nodiscard]] bool saveStatsAuditSettings(bool bInitRequired = true);
    void onConfigurationChanged();
    void setIsRtsEmulatedByGpio(bool emulated);
    AuditDevicesManager *auditsDeviceManager() { return &m_auditDevicesManager; }

    void onErogationManagerInitializationDone();
    void onErogationManagerInitializationFailed();
    void onErogationManagerInitializationFinished(bool bSuccess);

    [[nodiscard]] bool exportEvadtsStatistics(QString path, int blockSize, bool generateFileName = true);
    void onEvadtsGenerationProgressChanged(bool terminated, int filesize);
    void emitEvadtsExportFinishedFalse();

    QString evadtsValue(QString evadtsName);
    QString evadtsDescription(QString evadtsName);

    [[nodiscard]] bool saveSatisfactionStatistics();
    bool reloadSatisfactionStatistics();

signals:
    void auditProtocolChanged();
    void evadtsModeChanged();
    void baudrateChanged();
    void passcodeChanged();
    void secucodeChanged();
    void useSelectFlagChanged();
    void limitBlockSizeChanged();
    void synchronizeDateChanged();
    void extendACKTimeoutChanged();
    void ingredientStatisticsChanged();
    void vendTokenStatisticsChanged();
    void satisfactionStatisticsChanged();
    void evadtsExportProgressChanged(int filesize);
    void evadtsExportFinished(bool success);
    void notifyConnectivityTelemetryEvent(Statistics::ConnectivityTelemetryEvent event);
    void notifyConnectivityVendEvent(Statistics::ConnectivityVendEvent event);
    void notifyConnectivityInfusionTimeEvent(Statistics::ConnectivityInfusionTimeEvent event);
    void setEmulatedRtsState(bool state);

    void evadtsStatisticsCleared(int resetType, bool partial, bool triggeredByAuditRead);
    void allCleared();

private:
    // The plug-in is there and its machine database is open: statistics can be read and written.
    bool isDatabaseReady() const { return m_pPlugin && m_pPlugin->dbConst().isOpen(); }
    // Select of the rows matching the conditions: whether one exists; false after a Warning when it fails.
    bool findRow(QString const &table, QMap<QString, QVariant> const &conditions, bool logFailure = true);
    // Inserts the row, and its resettable twin unless single.
    bool addRows(QString const &table, QMap<QString, QVariant> const &values, bool single = false);
    // Count + 1 and Value + value in the row and in its resettable twin.
    bool incrementTwins(QString const &table, QMap<QString, QVariant> const &where, int value);
    bool addIngredientQuantities(VendEvent const &event);
    void addIngredientQuantity(AbstractIngredient const *ingredient, int dose);
    bool runReset(int resetType, bool resettableOnly, bool triggeredByAuditRead);
    // Count and Value set to 0 in the rows matching the conditions (their resettable twins only when asked).
    bool zeroRows(ZtSqlQuery &query, QString const &table, QMap<QString, QVariant> conditions, bool resettableOnly);
    bool clearProducts(
        ZtSqlQuery &query, QList<Product *> const &products, QList<int> const &productTypes, bool resettableOnly);

    // The export target as given, or null when it lies outside the folders an export may write to.
    static QString checkedExportPath(QString const &target);
    // Gives the report generator to the machine whose hub this is (null: takes it back), so that the products
    // read their elements through it; nothing when that machine is not the current one.
    void handOverEvadts(bool available);

    bool m_initialized = false;
    // Set by the destructor: the machine holding this hub is being destroyed too.
    bool m_destroying = false;
    AbstractAuditProtocol::AuditProtocol m_auditProtocol = AbstractAuditProtocol::AuditProtocolDisabled;
    AbstractAuditProtocol::EvadtsMode m_evadtsMode = AbstractAuditProtocol::EvadtsModeSerialRS232;
    int m_baudrate = 9600;
    int m_passcode = 0;
    int m_secucode = 0;
    bool m_useSelectFlag = false;
    bool m_limitBlockSize = false;
    bool m_synchronizeDate = false;
    bool m_extendACKTimeout = false;
    AbstractPhysicalDatabase *m_pDatabase = nullptr;
    StatisticsDatabasePlugin *m_pPlugin = nullptr;
    AuditDevicesManager m_auditDevicesManager;
    Evadts m_evadts { this };
    QThread m_evadtsThread;
    QString m_exportFilePath;
    QList<IngredientStatistics *> m_ingredientStatistics;
    QList<VendTokenStatistics *> m_vendTokenStatistics;
    SatisfactionStatistics m_satisfactionStatistics;
    QMetaObject::Connection m_exportConnection;

    QString m_lastReadoutTerminalId;
};

Q_DECLARE_METATYPE(Statistics::TelemetryEvent)
Q_DECLARE_METATYPE(Statistics::ConnectivityTelemetryEvent)
Q_DECLARE_METATYPE(Statistics::ConnectivityVendEvent)
Q_DECLARE_METATYPE(Statistics::ConnectivityInfusionTimeEvent)
