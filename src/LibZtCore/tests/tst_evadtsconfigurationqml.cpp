/*
 * Imports configuration reports through a small QML page and checks what the page, the product and
 * the log show afterwards. Each row writes a report file, publishes the hub's handler as a context
 * property, calls its import function from QML and counts the pricesChanged signals there. The
 * fixture is shared by all rows, so prices set by one row are the starting point of the next, and
 * each row reads the price before it acts. The QML engine lives in an inner block and is gone
 * before the collected warnings are judged.
 */
#include "EvadtsItemNumbers.h"
#include "GuiTestMain.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "QmlWarningCollector.h"
#include "StatisticsFixture.h"

#include "configuration/Configuration.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "product/Product.h"
#include "statistics/Evadts.h"
#include "statistics/EvadtsConfigurationReportHandler.h"
#include "statistics/Statistics.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

// The technician's import of a configuration-report file, called from QML through the root-context property
// the GUI environment publishes: the hub's own handler.
class TestEvadtsConfigurationQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void importFromQml_data();
    void importFromQml();

private:
    std::unique_ptr<StatisticsFixture> m_fixture;
    // One folder for all rows; report.txt in it is overwritten by each row, while missing.txt is
    // not created.
    QTemporaryDir m_dir;
};

void TestEvadtsConfigurationQml::initTestCase()
{
    EncryptedMachine.set(false);
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->opened);
    QVERIFY(m_dir.isValid());
    QVERIFY(!m_fixture->configuration()->usedProducts().isEmpty());
}

void TestEvadtsConfigurationQml::cleanupTestCase() { m_fixture.reset(); }

// The signal count is per kind of block, not per success: PC1 with LC1 gives 2, a refused PC1
// still gives 1, and a report of counters gives 0.
void TestEvadtsConfigurationQml::importFromQml_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("result");
    // The coin price of price list 1 after the import; -1: the price before it.
    QTest::addColumn<int>("price");
    QTest::addColumn<int>("pricesChanged");
    QTest::addColumn<QString>("logText");

    QTest::newRow("PC1 price") << "PC1*%1*163" << true << 163 << 1 << "EVA-DTS configuration report from file";
    QTest::newRow("PC1 then LC1 list 1") << "PC1*%1*164\r\nLC1*0*%1*171" << true << 171 << 2 << "price 171";
    QTest::newRow("decimal point refused")
        << "PC1*%1*1.5" << false << -1 << 1 << "Invalid number in data element PC102";
    QTest::newRow("counters report") << "DXS*TERM000001*VA*V0/6*1\r\nID1*123*AB\r\nDXE*1*1" << true << -1 << 0 << "";
    // A null string, as opposed to an empty one, tells the test to write no file.
    QTest::newRow("no such file") << QString() << false << -1 << 0 << "Could not open file";
}

void TestEvadtsConfigurationQml::importFromQml()
{
    QFETCH(QString, report);
    QFETCH(bool, result);
    QFETCH(int, price);
    QFETCH(int, pricesChanged);
    QFETCH(QString, logText);

    int const itemNumber = firstUsedItemNumber(m_fixture->configuration());
    Product *product = m_fixture->configuration()->productFromItemNumber(itemNumber);
    QVERIFY(product);
    int const before = product->price(BeveragePrice::Price::Coin, 0, 0, 0);
    QString path = m_dir.filePath(QStringLiteral("missing.txt"));
    if (!report.isNull()) {
        path = m_dir.filePath(QStringLiteral("report.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // replace() leaves a report without the marker as it is, where arg() would warn. The file
        // closes at the end of this block, which writes the text out before the import.
        file.write(QString(report).replace(QLatin1String("%1"), QString::number(itemNumber)).toUtf8());
    }

    // As the GUI environment publishes it.
    Machine *hub = m_fixture->machine();
    // The handler must belong to the hub's statistics, as in the running program; a handler
    // created here would not test that path.
    EvadtsConfigurationReportHandler *handler
        = hub ? hub->statistics()->evadts()->configurationReportHandler() : nullptr;
    QVERIFY(handler);
    LogLineCatcher catcher;
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        // A context property does not pass ownership, so the handler survives the engine. It is
        // set before the component is created, as the Connections target needs it.
        engine.rootContext()->setContextProperty("evadtsConfigurationReportHandler", handler);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick 2.0
            Item {
                property int changes: 0
                Connections {
                    target: evadtsConfigurationReportHandler
                    function onPricesChanged() { changes++ }
                }
                function importReport(path) { return evadtsConfigurationReportHandler.handleReportFile(path) }
            })",
            QUrl("qrc:/EvadtsImportPage.qml"));
        // Declared after engine and component, so the root object is destroyed before them.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QVariant imported;
        // Functions declared in QML take and return QVariant, which is why path and result are
        // wrapped.
        QVERIFY(QMetaObject::invokeMethod(
            root.get(), "importReport", Q_RETURN_ARG(QVariant, imported), Q_ARG(QVariant, path)));
        // Without this check a call returning undefined would convert to false and pass for a
        // refused import.
        QCOMPARE(imported.type(), QVariant::Bool);
        QCOMPARE(imported.toBool(), result);
        QCOMPARE(root->property("changes").toInt(), pricesChanged);
    }
    // Checked after the block, so warnings raised while the page is torn down count too.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
    QCOMPARE(product->price(BeveragePrice::Price::Coin, 0, 0, 0), price < 0 ? before : price);
    QStringList messages;
    for (LogLineCatcher::Line const &line : qAsConst(catcher.lines))
        messages.append(line.message);
    if (!logText.isEmpty())
        QVERIFY2(anyContains(messages, logText), qPrintable(messages.join(QLatin1Char('\n'))));
    // A refused import leaves its reason as an Error line; an accepted one leaves none.
    QCOMPARE(caughtMessages(catcher, LogLevel::Error).isEmpty(), result);
}

// The page uses QtQuick items, so this test takes the GUI main where its neighbours use the
// guiless one.
ZT_GUI_TEST_MAIN(TestEvadtsConfigurationQml)

#include "tst_evadtsconfigurationqml.moc"
