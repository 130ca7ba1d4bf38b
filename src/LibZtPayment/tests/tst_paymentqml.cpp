/*
 * Loads a small QML document against a live Payment object and checks that property reads,
 * enumeration values, method calls and signal handlers work from QML. The single test registers
 * the class, sets the object up on the in-process simulator, publishes it to the engine and builds
 * a component from inline text. It compares the root object's properties once after creation and
 * again after changing the payment object from C++, so the second round passes only if the
 * bindings are evaluated anew. Warnings are gathered over the whole run, and one from the engine
 * fails the test at the end.
 */
#include "GuiTestMain.h"
#include "QmlWarningCollector.h"

#include "payment/Payment.h"
#include "payment/simulators/CashlessDeviceSimulator.h"

#include "HardwareInterface.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <memory>

// The payment object as the user interfaces read it: a context property "payment" of a real QML engine, its
// enumerations through the registered class.
class TestPaymentQml : public QObject
{
    Q_OBJECT

private slots:
    void readInQml();
};

void TestPaymentQml::readInQml()
{
    // Uncreatable means QML can use the enumeration names, as in Payment.GeneralProtocolExe, but
    // gets the given message if it tries to make an instance. The registration has to come before
    // the component is compiled, because the import of com.zt 1.0 is resolved then.
    qmlRegisterUncreatableType<Payment>("com.zt", 1, 0, "Payment", QStringLiteral("The payment object is given"));
    Payment payment;
    QVERIFY(
        payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbAudit, 0));
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolExe));

    // Declared ahead of the engine so that it already exists when the component is compiled and
    // its bindings run for the first time.
    QmlWarningCollector warnings;
    QQmlEngine engine;
    // The engine does not own a context property object. payment is declared earlier, so it is
    // destroyed after the engine and the bindings never outlive it.
    engine.rootContext()->setContextProperty("payment", &payment);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.15
        import com.zt 1.0
        QtObject {
            property bool free: payment.freeVend
            property bool paid: payment.paidVend
            property int decimals: payment.decimals
            property string currency: payment.currency
            property bool before: payment.currencySymbolBefore
            property bool executive: payment.generalProtocol === Payment.GeneralProtocolExe
            property bool simulated: payment.simulationEnabled
            property int models: payment.cashlessModelStrings.length
            property int hashLength: payment.repoShortHash.length
            property bool hasHiManager: payment.hiManager !== undefined && payment.hiManager !== null
            property int maxLine: payment.executiveMaxLine
            property int tokenType: payment.freeVendTokenType
            property string price: payment.formatPrice(150)
            property int symbols: payment.currencySymbolStringList().length
            property string firstText: payment.currencySymbolList()[0].text
            property int model: payment.debug_cashlessModel(1)
            property int hookModels: payment.debug_cashlessModelStrings().length
            property bool customizationPrice: payment.isCustomizationPriceVisible
            // Signals the object declares for its listeners.
            property Connections listeners: Connections {
                target: payment
                function onPaymentDone() {}
                function onMaxCreditChanged() {}
            }
        })",
        QUrl("qrc:/PaymentObject.qml"));
    // create() hands the root object to the caller. As the last of these objects to be declared,
    // the pointer deletes it before the component and the engine go. It is null if the text does
    // not compile.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QVERIFY(root->property("free").toBool());
    QVERIFY(!root->property("paid").toBool());
    QCOMPARE(root->property("decimals").toInt(), 2);
    QCOMPARE(root->property("currency").toString(), QStringLiteral("€"));
    QVERIFY(!root->property("before").toBool());
    QVERIFY(root->property("executive").toBool());
    QVERIFY(root->property("simulated").toBool());
    QCOMPARE(root->property("models").toInt(), CashlessDeviceSimulator::modelStrings().size());
    QCOMPARE(root->property("hashLength").toInt(), 9);
    QVERIFY(root->property("hasHiManager").toBool());
    QCOMPARE(root->property("maxLine").toInt(), 250);
    QCOMPARE(root->property("tokenType").toInt(), -1);
    // With 2 decimals 150 becomes 1.50, and the symbol comes last because currencySymbolBefore is
    // false for the euro.
    QCOMPARE(root->property("price").toString(), QStringLiteral("1.50 €"));
    QCOMPARE(root->property("symbols").toInt(), 82);
    QCOMPARE(root->property("firstText").toString(), QStringLiteral("(No symbol)"));
    QCOMPARE(root->property("model").toInt(), payment.debug_cashlessModel(1));
    QCOMPARE(root->property("hookModels").toInt(), CashlessDeviceSimulator::modelStrings().size());
    // Free vend hides the price of customisations.
    QVERIFY(!root->property("customizationPrice").toBool());

    // The bindings follow the object's signals.
    payment.setCurrency(QStringLiteral("$"));
    payment.setDecimals(1, false);
    // Switching free vend off changes two of the properties read below: paidVend becomes true and
    // the price of customisations becomes visible.
    payment.setFreeVend(false);
    QCOMPARE(root->property("currency").toString(), QStringLiteral("$"));
    QVERIFY(root->property("before").toBool());
    QCOMPARE(root->property("decimals").toInt(), 1);
    QVERIFY(root->property("paid").toBool());
    QVERIFY(root->property("customizationPrice").toBool());
    // The comparison with GeneralProtocolExe sits inside a QML binding, so it turns false only if
    // the payment object signals the change of protocol.
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolMdb));
    QVERIFY(!root->property("executive").toBool());
    // The payment object's own log lines reach the message handler too; only the engine's count here.
    QStringList engineWarnings;
    for (QString const &warning : warnings.warnings()) {
        if (!warning.startsWith(QLatin1String("LogNode node installed")))
            engineWarnings << warning;
    }
    QVERIFY2(engineWarnings.isEmpty(), qPrintable(engineWarnings.join(QLatin1Char('\n'))));
}

ZT_GUI_TEST_MAIN(TestPaymentQml)

#include "tst_paymentqml.moc"
