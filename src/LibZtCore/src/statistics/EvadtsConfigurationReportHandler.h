#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

class Configuration;
class EvadtsBlock;
class EvadtsReport;
class Product;

// Applies the configuration reports (list 64 from an audit terminal, or a file the technician imports) to the
// active configuration: prices, product names, token values, the receipt QR code and the EVA-DTS reset mode.
// Every change and refusal is logged with the report's source; the objects changed belong to the main thread.
class ZTCORE_EXPORT EvadtsConfigurationReportHandler : public QObject
{
    Q_OBJECT

public:
    enum Source
    {
        SourceAuditLink,
        SourceFile
    };

    using QObject::QObject;

    bool handleReport(EvadtsReport const &report, Source source = SourceAuditLink);
    // A list 64 carried to the main thread as text: parsed, applied, recorded.
    bool handleReportText(QString const &text);

    QString lastReport() const { return m_lastReport; }
    int handledCount() const { return m_handled; }

public slots:
    bool handleReportFile(QString filePath);

signals:
    void pricesChanged();
    void reportHandled();

private:
    bool handleSD1Block(EvadtsReport const &report, Source source);
    bool handlePC1Blocks(EvadtsReport const &report, Source source);
    bool handlePC6Blocks(EvadtsReport const &report, Source source);
    bool handlePC7Blocks(EvadtsReport const &report, Source source);
    bool handleLC1Blocks(EvadtsReport const &report, Source source);
    bool handleLC1StdBlocks(EvadtsReport const &report, Source source);
    bool handleLC1CustomBlocks(EvadtsReport const &report, Source source);
    bool handleTC10Blocks(EvadtsReport const &report, Source source);
    bool handleMC5Blocks(EvadtsReport const &report, Source source);

    struct PriceTargets;
    struct PriceBlockKind;
    // The loop the price blocks (PC1, PC7, LC1) share: each block's element count checked, its numbers read,
    // its product found, its prices set and stored, the change logged; pricesChanged once at the end. The
    // blocks of a kind share one transaction, each block's table a step of it.
    bool handlePriceBlocks(EvadtsReport const &report, QString const &id, Source source, char const *signature,
        PriceBlockKind const &kind);
    // Writes the price for every payment type x user group x time band of the lists, then stores the table;
    // merged counts the combinations taken, stored tells whether the table was stored.
    bool setPrices(Configuration *configuration, Product *product, QList<int> const &paymentTypes,
        QList<int> const &priceLists, int price, int *merged, bool *stored);

    QString m_lastReport;
    int m_handled = 0;
};
