#pragma once

#include "AbstractEvadts.h"
#include "statistics/EvadtsConfigurationReportHandler.h"
#include "statistics/EvadtsExtr.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>

class Product;
class Statistics;

// The machine's EVA-DTS report generator over the statistics hub: the walk of the data dictionary, the
// identification values the header reads, and the effects of a confirmed read-out and of a received report.
// Every value is taken on the main thread, which owns the statistics connection and the objects the walk reads; a
// walk asked for on another thread hands it its steps one by one and waits for each.
class ZTCORE_EXPORT Evadts : public AbstractEvadts
{
    Q_OBJECT

public:
    explicit Evadts(Statistics *statistics);
    ~Evadts() override;

    QList<AbstractEvadtsExtr *> allExtractors() override;
    using AbstractEvadts::generate;
    bool generate(QObject *pOwner) override;
    QVector<AbstractEvadtsExtr *> headerExtractors() override;
    QVector<AbstractEvadtsExtr *> trailerExtractors() override;
    bool isExtractorEnabled(AbstractEvadtsExtr const *extractor) override;
    void handleReceivedReport() override;

    Statistics *statistics() const { return m_pStatistics; }
    EvadtsConfigurationReportHandler *configurationReportHandler() { return &m_configurationReportHandler; }

    // The data dictionary: one array per group of the walk.
    static EvadtsExtr evadtsHeaderExtractors[38];
    static EvadtsExtr evadtsSalesExtractors[12];
    static EvadtsExtr evadtsCashExtractors[37];
    static EvadtsExtr evadtsCashCoinsExtractors[20];
    static EvadtsExtr evadtsCoinsManualInventExtractors[5];
    static EvadtsExtr evadtsVendTokenVendsExtractors[12];
    static EvadtsExtr evadtsVendTokenAcceptedExtractors[3];
    static EvadtsExtr evadtsVendTokenIdentificationExtractors[2];
    static EvadtsExtr evadtsCashlessDAExtractors[19];
    static EvadtsExtr evadtsCashlessDBExtractors[19];
    static EvadtsExtr evadtsBillsExtractors[3];
    static EvadtsExtr evadtsBeverageExtractors[25];
    static EvadtsExtr evadtsBeverageSaleExtractors[8];
    static EvadtsExtr evadtsCustomizationExtractors[8];
    static EvadtsExtr evadtsUpsellingsExtractors[8];
    static EvadtsExtr evadtsIngredientExtractors[3];
    static EvadtsExtr evadtsAuditDeviceExtractors[3];
    static EvadtsExtr evadtsEventsExtractors[12];
    static EvadtsExtr evadtsSatisfactionExtractors[6];
    static EvadtsExtr evadtsBeverageSalesAsLACoinExtractors[5];
    static EvadtsExtr evadtsBeverageSalesAsLACashlessFirstQuarterExtractors[5];
    static EvadtsExtr evadtsBeverageSalesAsLACashlessSecondQuarterExtractors[5];
    static EvadtsExtr evadtsBeverageSalesAsLACashlessThirdQuarterExtractors[5];
    static EvadtsExtr evadtsBeverageSalesAsLACashlessFourthQuarterExtractors[5];
    static EvadtsExtr evadtsBeverageSalesAsLADuplicateCoinExtractors[5];
    static EvadtsExtr evadtsBeverageSalesAsLACashless1FirstQuarterExtractors[5];
    static EvadtsExtr evadtsBeverageSalesAsLACashless1SecondQuarterExtractors[5];
    static EvadtsExtr evadtsBeverageSalesAsLACashless1ThirdQuarterExtractors[5];
    static EvadtsExtr evadtsBeverageSalesAsLACashless2FirstQuarterExtractors[5];
    static EvadtsExtr evadtsBeverageSalesAsLACashless2SecondQuarterExtractors[5];
    static EvadtsExtr evadtsBeverageSalesAsLACashless2ThirdQuarterExtractors[5];
    static EvadtsExtr evadtsTrailerExtractors[5];
    static EvadtsExtr evadtsCustomExtractors[41];

public slots:
    QString machineSerialNumber();
    QString machineModelNumber();
    QString machineBuildStandard();
    QString machineLocation();
    QString machineAssetNumber();
    QString decimalPointPosition();
    QString numericCurrencyCode();
    QString alphabeticCurrencyCode();
    QString systemDate();
    QString systemTime();
    QString readoutTerminalId();
    QString machineLastReadoutDate();
    QString machineLastReadoutTime();
    QString machineInstallationDate();
    QString machineInstallationTime();
    QString machineMaintenanceDate();
    QString machineMaintenanceTime();
    QString singleOrMultiVend();
    QString lastCleanedDate();
    QString lastCleanedHour();

protected slots:
    void onTransmitAuditReportDone(QDateTime dateTime, QString terminalId) override;

private:
    struct WalkState;

    // What the walk writes on an extractor before taking its value; unset fields stay as they are.
    struct Binding
    {
        QObject *generator = nullptr;
        bool setGenerator = false;
        int firstId = -2;
        int secondId = -2;
        int priceListNumber = -2;
        int arrayIndex = -2;
        QString paymentDevice;
        QString firstName;
        QString secondName;
    };

    // The walk runs in steps on the main thread, which owns the statistics connection and the objects the walk
    // reads; each step holds it for a short while (a block, or a few products) and the report is written between
    // steps on the thread that asked for it.
    bool walk(QObject *pOwner);
    // One step: false when the walk has nothing more to take.
    bool walkStep(WalkState &state);
    // Takes one value: skipped when disabled or unnamed; bound, then taken with the default.
    void take(WalkState &state, EvadtsExtr &extractor, QString const &defaultValue, Binding const &binding,
        bool closeOnFirst = false);
    void takeAll(WalkState &state, EvadtsExtr *array, int size, QString const &defaultValue, Binding const &binding);
    void walkCash(WalkState &state);
    void walkDevices(WalkState &state);
    void walkProduct(WalkState &state, Product *product);
    void walkCustomizations(WalkState &state, Product *product);
    QStringList telemetryEventNames() const;

    Statistics *m_pStatistics;
    EvadtsConfigurationReportHandler m_configurationReportHandler;
};

// The walk's order of products: ascending item number.
ZTCORE_EXPORT bool productItemNumberLessThan(Product *first, Product *second);
