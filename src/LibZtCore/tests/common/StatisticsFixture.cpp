/*
 * Builds a loaded machine group on its own model settings, gives it a newly created database file
 * and exposes statistics from two sides. Tests act on the live objects through hub(), paidVend()
 * and finishInitialization(), then look at what reached the disk through rows() and setting(),
 * which read the file rather than the objects. writeSetting() goes the other way and plants a
 * stored value in the file. The constructor reports failure only through opened, so a test checks
 * that before relying on the rest.
 */
#include "StatisticsFixture.h"

#include "RawFile.h"

#include "Path.h"
#include "configuration/Configuration.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "statistics/Statistics.h"

#include <QDir>
#include <QJsonDocument>
#include <QTest>

namespace {

QByteArray const s_modelSettings = QByteArrayLiteral(R"({
    "hardware": { "usbPath": "/run/media", "statisticsSerialPath": "/dev/ttymxc3" },
    "core": { "specificTranslationsPrefix": "ZT-Test_", "statistics": { "supplierIdCode": "ZTX" } }
})");

} // namespace

StatisticsFixture::StatisticsFixture(bool withConfiguration, int products, int extraModules)
{
    LoadedGroupFixture::Options options;
    options.core.coreModules = CoreEnvironment::MachineModule | extraModules;
    options.products = products;
    // The hook leaves its argument alone because setSettings is static: it replaces the model
    // settings of the whole process, not those of one object.
    options.prepareSettings = [](TestCoreSettings &) { TestCoreSettings::setSettings(s_modelSettings); };
    group = std::make_unique<LoadedGroupFixture>(options);
    // Removing the folder first makes the open below create a new file; a machine.sqlite left
    // there would otherwise be opened with its old rows.
    QDir(path->machineDatabasePath()).removeRecursively();
    QDir().mkpath(path->machineDatabasePath());
    file = path->machineDatabasePath() + QStringLiteral("machine.sqlite");
    // The configuration is loaded only once the database is open, and opened is true only when
    // both steps succeed.
    opened
        = machine()->machineDatabase()->open(file, AbstractDatabase::CreateIfMissing) && group->configuration()->load();
    // Without configuration the group is still loaded; it is just not made current, so the machine
    // sees none.
    group->makeCurrent(withConfiguration ? group->configuration() : nullptr);
}

Machine *StatisticsFixture::machine() const { return group->environment()->machine(); }

Statistics *StatisticsFixture::hub() const { return machine()->statistics(); }

QStringList StatisticsFixture::rows(QString const &select) const { return runOnFile(file, {}, select); }

QJsonObject StatisticsFixture::setting(QString const &name) const
{
    QStringList const data
        = rows(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = 'Statistics:%1'").arg(name));
    // A missing row, text that is not valid JSON and JSON that is not an object all end as an
    // empty object.
    return data.size() == 1 ? QJsonDocument::fromJson(data.first().toUtf8()).object() : QJsonObject();
}

void StatisticsFixture::writeSetting(QString const &name, QString const &json) const
{
    // Single quotes are doubled for the SQL literal: it's becomes it''s. The replacement runs on a
    // copy, since replace() changes the string in place.
    QString const text = QString(json).replace(QLatin1Char('\''), QStringLiteral("''"));
    // The two-argument arg() fills both places in one pass, so a %1 inside the JSON stays as it
    // is. A failed comparison marks the test failed but returns only from this helper; the caller
    // goes on.
    QCOMPARE(runOnFile(file,
                 { QStringLiteral("INSERT OR REPLACE INTO Json_Persistent_Settings (module, data) VALUES "
                                  "('Statistics:%1', '%2')")
                         .arg(name, text) }),
        QStringList());
}

void StatisticsFixture::finishInitialization(bool success) const
{
    if (success)
        emit machine()->erogationManager()->initializationDone();
    else
        emit machine()->erogationManager()->initializationFailed();
}

Statistics::VendEvent StatisticsFixture::paidVend(Product *product, int price, int priceListNumber)
{
    // Fields not assigned below keep what VendEvent's default construction gives them.
    Statistics::VendEvent event;
    event.product = product;
    event.success = true;
    event.vendType = Statistics::VendPaid;
    event.price = price;
    event.priceListNumber = priceListNumber;
    event.paymentDevice = Payment::coinDeviceName;
    return event;
}
