#pragma once

// A machine database of 100,000 recorded vends, built once through the statistics hub and kept beside the
// benchmarks (bench/data/statistics-100k.sqlite) for the vend and EVA-DTS report benchmarks, which work on
// copies of it. Include in one source file of a benchmark that links ZtCore1 and ZtCore1TestCommon.

#include "StatisticsFixture.h"

#include "configuration/Configuration.h"
#include "database/DatabaseSecrets.h"
#include "database/MachineDatabase.h"
#include "database/Transaction.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/Product.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsDatabasePlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

namespace statisticsbench {

constexpr int Vends = 100000;
constexpr int Products = 100;
constexpr int PriceLists = 4;
constexpr int TelemetryEvents = 50;

inline QStringList devices()
{
    return { Payment::coinDeviceName, Payment::cashless1DeviceName, Payment::cashless2DeviceName };
}

inline QString keptDatabasePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/statistics-100k.sqlite");
}

// The rows of a select on the plug-in's connection.
inline QList<QVariantList> rowsOf(StatisticsDatabasePlugin *plugin, QString const &statement)
{
    QList<QVariantList> rows;
    QSqlQuery query(plugin->db());
    if (!query.exec(statement))
        return rows;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row.append(query.value(i));
        rows.append(row);
    }
    return rows;
}

// One vend of each combination of product, device and price list through the hub, then every counter raised
// to its share of the total in one transaction. False, with the reason, when a step failed.
inline bool generate(StatisticsFixture &fixture, QString const &path, QString *error)
{
    Statistics *hub = fixture.hub();
    StatisticsDatabasePlugin *plugin = hub->plugin();
    MachineDatabase *database = fixture.machine()->machineDatabase();
    database->close();
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!database->open(path, AbstractDatabase::CreateIfMissing)) {
        *error = QStringLiteral("cannot create ") + path;
        return false;
    }
    QList<Product *> const products = fixture.configuration()->products();
    if (products.size() < Products) {
        *error = QStringLiteral("only %1 products").arg(products.size());
        return false;
    }
    QStringList const names = devices();
    int combination = 0;
    for (int p = 0; p < Products; ++p) {
        Product *product = products.at(p);
        auto *beverage = qobject_cast<Beverage *>(product);
        for (QString const &device : names) {
            for (int list = 1; list <= PriceLists; ++list, ++combination) {
                Statistics::VendEvent event = StatisticsFixture::paidVend(product, 100 + 5 * p, list);
                event.paymentDevice = device;
                event.recipe = beverage ? beverage->recipe() : nullptr;
                if (device != Payment::coinDeviceName)
                    event.cashlessDiscountAmount = (combination % 3 - 1) * 10;
                event.valueToken = combination % 11 == 0;
                event.freeVendToken = combination % 13 == 0;
                if (!hub->logVendEvent(event)) {
                    *error = QStringLiteral("vend %1 not recorded").arg(combination);
                    return false;
                }
            }
        }
    }
    for (int value : { 0, 50, 100 }) {
        Statistics::CashEvent token;
        token.type = 0x100000;
        token.value = quint32(value);
        token.paymentDevice = Payment::coinDeviceName;
        hub->logCashEvent(token);
    }
    for (int i = 0; i < TelemetryEvents; ++i) {
        QString const name = QStringLiteral("EV%1").arg(i, 2, 10, QLatin1Char('0'));
        hub->logTelemetryEvent({ name, true, false, QString(), QString() });
        hub->logTelemetryEvent({ name, false, false, QString(), QString() });
    }

    // Each combination's share of the total, the first ones one more; the rows above it follow.
    Transaction transaction(plugin);
    QString const sales = QStringLiteral("Evadts_Beverages_Vends");
    QList<QVariantList> const rows = rowsOf(plugin,
        QStringLiteral("SELECT Id, PaymentDevice, PriceListNumber, Resettable, Price FROM %1 ORDER BY rowid")
            .arg(sales));
    int const combinations = Products * int(names.size()) * PriceLists;
    QMap<int, qint64> perProduct;
    QMap<QString, qint64> perDevice;
    QMap<QString, qint64> valuePerDevice;
    int index = 0;
    for (QVariantList const &row : rows) {
        int const share = Vends / combinations + ((index / 2) < Vends % combinations ? 1 : 0);
        ++index;
        int const price = row.at(4).toInt();
        if (!plugin->setColumns(sales,
                { { QStringLiteral("Count"), share }, { QStringLiteral("Value"), share * price } },
                { { QStringLiteral("Id"), row.at(0) }, { QStringLiteral("PaymentDevice"), row.at(1) },
                    { QStringLiteral("PriceListNumber"), row.at(2) }, { QStringLiteral("Resettable"), row.at(3) } })) {
            *error = QStringLiteral("sales row not set");
            return false;
        }
        if (row.at(3).toInt() == 0) {
            perProduct[row.at(0).toInt()] += share;
            perDevice[row.at(1).toString()] += share;
            valuePerDevice[row.at(1).toString()] += qint64(share) * price;
        }
    }
    for (auto it = perProduct.cbegin(); it != perProduct.cend(); ++it) {
        for (int resettable = 0; resettable < 2; ++resettable)
            plugin->setColumns(QStringLiteral("Evadts_Beverages"), { { QStringLiteral("Count"), it.value() } },
                { { QStringLiteral("Id"), it.key() }, { QStringLiteral("Type"), int(Statistics::VendPaid) },
                    { QStringLiteral("Resettable"), resettable } });
    }
    plugin->setColumns(QStringLiteral("Evadts_Global_Vends"), { { QStringLiteral("Count"), Vends } },
        { { QStringLiteral("Type"), int(Statistics::VendPaid) } });
    for (auto it = perDevice.cbegin(); it != perDevice.cend(); ++it)
        plugin->setColumns(QStringLiteral("Evadts_Cash"),
            { { QStringLiteral("Count"), it.value() }, { QStringLiteral("Value"), valuePerDevice.value(it.key()) } },
            { { QStringLiteral("PaymentDevice"), it.key() } });
    if (!transaction.commit()) {
        *error = QStringLiteral("the counters were not committed");
        return false;
    }
    database->close();
    return true;
}

// The kept database, built when it is not there yet; empty with the reason in error when it cannot be.
inline QString keptDatabase(QString *error)
{
    QString const path = keptDatabasePath();
    if (QFileInfo::exists(path))
        return path;
    zttools::envvar::EnvVars::EncryptedMachine.set(false);
    StatisticsFixture fixture(true, Products);
    // The machine database keeps the ".sqlite" ending of the name it is given.
    QString const building = QString(path).replace(QStringLiteral(".sqlite"), QStringLiteral("-building.sqlite"));
    if (!generate(fixture, building, error))
        return QString();
    QFile::remove(building + QStringLiteral("-wal"));
    QFile::remove(building + QStringLiteral("-shm"));
    if (!QFile::rename(building, path)) {
        *error = QStringLiteral("cannot keep ") + path;
        return QString();
    }
    return path;
}

// A copy of the kept database at destination, enciphered when asked, for one benchmark to change.
inline bool copyKeptDatabase(QString const &destination, bool enciphered, QString *error)
{
    QString const kept = keptDatabase(error);
    if (kept.isEmpty())
        return false;
    QFile::remove(destination);
    if (enciphered)
        return AbstractPhysicalDatabase::writeEnciphered(kept, destination, dbsecrets::machineDatabaseKey(), error);
    return QFile::copy(kept, destination);
}

} // namespace statisticsbench
