/*
 * Loads a small inline page in a QML engine and checks what it reads from a changer and what it
 * can ask of it. Data goes from coins filled in C++ through the changer into bindings, and is read
 * back as properties of the page's root item. Calls go the other way, from functions of the page
 * to signals of the changer. Warnings are collected during the whole life of the engine and must
 * be empty at the end.
 */
#include "GuiTestMain.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "MdbTokenLists.h"
#include "QmlWarningCollector.h"

#include "payment/devices/ChangeGiverDevice.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The technician's cash page reads the changer model in a real QML engine, through the context property the
// application publishes.
class TestCashPageQml : public QObject
{
    Q_OBJECT

private slots:
    void cashPageReadsTheChanger();
};

void TestCashPageQml::cashPageReadsTheChanger()
{
    ChangeGiverDevice changer;
    changer.currency = QStringLiteral("€");
    QList<Token *> coins = mdbtokens::coinTypes(2); // 0, 0, 0, 10, 20, 50, 100
    // The index serves as the count, so type 3 holds 3 coins of 10, and so on up to type 6. The
    // total is 30 + 80 + 250 + 600 = 960. Types 1 and 2 have coins but value 0, and do not appear
    // in the expected levels.
    for (int i = 0; i < coins.size(); ++i)
        coins.at(i)->setCount(i);
    changer.setCoinsFromMDB(coins);
    changer.setOperational(true);
    QSignalSpy emptied(&changer, &ChangeGiverDevice::emptySelectedTubeRequested);
    QSignalSpy checked(&changer, &ChangeGiverDevice::checkTubesLevelRequested);

    // The device's own log lines go to the catcher, not to the console the collector watches.
    LogLineCatcher catcher;
    // Created before the engine and checked after the inner block has closed, so warnings printed
    // while the page is torn down count too.
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        // The property must be set before the component is created, since the bindings look the
        // name up when they are first evaluated.
        engine.rootContext()->setContextProperty("changeGiverDevice", &changer);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick 2.0
            Item {
                // As the cash page: the levels first, which also refresh the tube count and rows.
                property var levels: changeGiverDevice.tubesLevelString
                property string total: changeGiverDevice.tubesTotalContentString
                property int rows: changeGiverDevice.coinTypeCoinsCount
                property int gridHeight: rows * 40
                Repeater {
                    id: buttons
                    model: changeGiverDevice.tubeString
                    Item { property string label: modelData }
                }
                property int buttonCount: buttons.count
                property string firstButton: buttons.count > 0 ? buttons.itemAt(0).label : ""
                function emptyTube(row) { return changeGiverDevice.emptySelectedTube(row) }
                function check() { return changeGiverDevice.checkTubesLevel() }
            })",
            QUrl("qrc:/CashActionView.qml"));
        // Declared after the engine and the component, so the page is destroyed before both.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("levels").toStringList(),
            (QStringList { "Tube 3, value 10:", "3 coins, total value 30",
                "Tube 4, value 20:", "4 coins, total value 80", "Tube 5, value 50:", "5 coins, total value 250",
                "Tube 6, value 100:", "6 coins, total value 600" }));
        QCOMPARE(root->property("total").toString(), QStringLiteral("Total value in tubes: 960 (9.60€)"));
        // Polls instead of comparing once, as the row count may settle after the first evaluation.
        // The grid height follows from it: 4 * 40 = 160.
        QTRY_COMPARE(root->property("rows").toInt(), 4);
        QCOMPARE(root->property("gridHeight").toInt(), 160);
        QCOMPARE(root->property("buttonCount").toInt(), 4);
        QCOMPARE(root->property("firstButton").toString(), QStringLiteral("Tube 3, value 10:"));

        // The second button empties coin type 4.
        QVariant done;
        // Untyped QML functions take and return QVariant, and invokeMethod finds them only with
        // these argument types. Rows start at coin type 3, so row 1 is type 4: the signal carries
        // the type, while the log line names the row.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "emptyTube", Q_RETURN_ARG(QVariant, done), Q_ARG(QVariant, 1)));
        QVERIFY(done.toBool());
        QCOMPARE(emptied.count(), 1);
        QCOMPARE(emptied.first().first().toInt(), 4);
        QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Info), QStringLiteral(": Emptying tube of index  1")));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "check", Q_RETURN_ARG(QVariant, done)));
        QCOMPARE(checked.count(), 1);

        // A tube status from the changer refreshes the page.
        changer.coinType(3)->setCount(10);
        // Type 3 goes from 3 to 10 coins of value 10, which adds 70 to the total: 960 + 70 = 1030.
        changer.emitTubesLevelChanged();
        QTRY_COMPARE(root->property("total").toString(), QStringLiteral("Total value in tubes: 1030 (10.30€)"));
        QCOMPARE(root->property("levels").toStringList().at(1), QStringLiteral("10 coins, total value 100"));
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(TestCashPageQml)

#include "tst_cashpageqml.moc"
