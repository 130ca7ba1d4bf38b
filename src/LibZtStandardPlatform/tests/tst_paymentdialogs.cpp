#include "RootWindowFixture.h"

#include "guimodule/GuiManager.h"
#include "payment/Payment.h"
#include "payment/hi/HiManager.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <memory>

// The payment dialogs of the root window on the simulated payment line.
class TestPaymentDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void alignmentFollowsItsEvents_data();
    void alignmentFollowsItsEvents();
    void alignmentUnknownEventWarns();
    void alignmentFailureStaysUntilTheFlagDrops();
    void simulatorShowsOnlyWhileSimulated_data();
    void simulatorShowsOnlyWhileSimulated();
    void creditSetterMovesTheCredit();
    void transferDialogFollowsTheHiManager_data();
    void transferDialogFollowsTheHiManager();
    void transferDialogHoldStopsForANewTransfer();

private:
    Payment *payment() const { return m_root->environment()->payment(); }
    QQuickItem *alignment() const { return m_root->item(QStringLiteral("paymentAlignmentDialog")); }
    QQuickItem *transfer() const { return m_root->item(QStringLiteral("paymentTavloTransferDialog")); }
    payment::hi::HiManager *hi() const { return payment()->hiManager(); }
    QObject *simulator() const { return m_root->find(QStringLiteral("paymentsimulator")); }
    bool shown(char const *name) const { return m_root->item(QString::fromLatin1(name))->isVisible(); }
    void setDesktopCustomerApp(bool on)
    {
        m_root->environment()->rootContext()->setContextProperty(QStringLiteral("isDesktopCustomerApp"), on);
    }

    std::unique_ptr<RootWindowFixture> m_root;
};

void TestPaymentDialogs::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
    QVERIFY(payment());
    QVERIFY(alignment());
    // The factory group's free vend off: the credit is the customer's.
    payment()->setFreeVend(false);
    payment()->setTestVend(false);
    QVERIFY(!payment()->freeVend() && !payment()->testVend());
}

void TestPaymentDialogs::cleanupTestCase() { m_root.reset(); }

void TestPaymentDialogs::cleanup() { QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text())); }

void TestPaymentDialogs::alignmentFollowsItsEvents_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("price");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<double>("value");

    QTest::newRow("started") << int(Payment::ExecutiveAlignmentEventStarted) << 0 << 0
                             << QStringLiteral("Price alignment started") << QStringLiteral("black") << 0.0;
    QTest::newRow("line, two decimals") << int(Payment::ExecutiveAlignmentEventLine) << 125 << 2
                                        << QStringLiteral("Got price 1.25 for line 3") << QStringLiteral("black")
                                        << 40.0;
    QTest::newRow("line, no decimals") << int(Payment::ExecutiveAlignmentEventLine) << 70 << 0
                                       << QStringLiteral("Got price 70 for line 3") << QStringLiteral("black") << 40.0;
    QTest::newRow("finished") << int(Payment::ExecutiveAlignmentEventSuccess) << 0 << 0
                              << QStringLiteral("Price alignment finished") << QStringLiteral("green") << 100.0;
    QTest::newRow("failed") << int(Payment::ExecutiveAlignmentEventFailure) << 0 << 0
                            << QStringLiteral("Price alignment failed") << QStringLiteral("red") << 100.0;
}

// Each event of the alignment sets the text, the colours and the bar; a start goes back to the normal colours.
void TestPaymentDialogs::alignmentFollowsItsEvents()
{
    QFETCH(int, type);
    QFETCH(int, price);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    QFETCH(double, value);

    // A finished alignment before: its green does not stay.
    emit payment()->executiveAlignmentEvent(Payment::ExecutiveAlignmentEventSuccess, 100, 0, 0, 0);
    emit payment()->executiveAlignmentEvent(Payment::ExecutiveAlignmentEventStarted, 0, 0, 0, 0);
    emit payment()->executiveAlignmentEvent(Payment::ExecutiveAlignmentEventType(type), 40, 3, price, decimals);
    QQuickItem *dialog = alignment();
    QCOMPARE(dialog->property("text").toString(), text);
    QCOMPARE(dialog->property("textColor").value<QColor>(), QColor(colour));
    QCOMPARE(dialog->property("barColor").value<QColor>(),
        colour == QLatin1String("black") ? QColor("#808080") : QColor(colour));
    QCOMPARE(dialog->property("currentValue").toDouble(), value);
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Prices alignment progression"));
    // Shown only while an Executive alignment runs, which the simulated line never does.
    QVERIFY(!payment()->executiveAlignmentInProgress());
    QVERIFY(!dialog->isVisible());
}

void TestPaymentDialogs::alignmentUnknownEventWarns()
{
    QString const before = alignment()->property("text").toString();
    emit payment()->executiveAlignmentEvent(Payment::ExecutiveAlignmentEventType(9), 0, 0, 0, 0);
    QStringList const warnings = m_root->warnings().warnings();
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QLatin1String("Unknown alignment event type in payment alignment dialog !")),
        qPrintable(warnings.first()));
    QCOMPARE(alignment()->property("text").toString(), before);
    m_root->clearWarnings();
}

// The simulated line runs no Executive alignment, so the flag never rises here: a dialog of its own, shown and hidden
// as the flag would, in the window's context. A failure stays red at 100 % while shown; the next showing starts
// from the normal colours and 0 %.
void TestPaymentDialogs::alignmentFailureStaysUntilTheFlagDrops()
{
    QQmlComponent component(
        qmlEngine(m_root->window()), QUrl(QStringLiteral("qrc:/qml/Dialogs/PaymentAlignmentDialog.qml")));
    std::unique_ptr<QObject> object(component.create(qmlContext(alignment())));
    auto *dialog = qobject_cast<QQuickItem *>(object.get());
    QVERIFY2(dialog, qPrintable(component.errorString()));
    dialog->setParentItem(m_root->mainItem());

    dialog->setVisible(true);
    emit payment()->executiveAlignmentEvent(Payment::ExecutiveAlignmentEventStarted, 0, 0, 0, 0);
    emit payment()->executiveAlignmentEvent(Payment::ExecutiveAlignmentEventLine, 60, 4, 250, 2);
    emit payment()->executiveAlignmentEvent(Payment::ExecutiveAlignmentEventFailure, 60, 0, 0, 0);
    RootWindowFixture::processEvents();
    QVERIFY(m_root->waitForFrame());
    QCOMPARE(dialog->property("text").toString(), QStringLiteral("Price alignment failed"));
    QCOMPARE(dialog->property("textColor").value<QColor>(), QColor("red"));
    QCOMPARE(dialog->property("barColor").value<QColor>(), QColor("red"));
    QCOMPARE(dialog->property("currentValue").toDouble(), 100.0);
    QVERIFY(dialog->isVisible());

    dialog->setVisible(false);
    dialog->setVisible(true);
    QCOMPARE(dialog->property("textColor").value<QColor>(), QColor("black"));
    QCOMPARE(dialog->property("barColor").value<QColor>(), QColor("#808080"));
    QCOMPARE(dialog->property("currentValue").toDouble(), 0.0);
    dialog->setVisible(false);
}

void TestPaymentDialogs::simulatorShowsOnlyWhileSimulated_data()
{
    QTest::addColumn<bool>("simulated");
    QTest::addColumn<bool>("desktopCustomerApp");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<bool>("creditSetter");

    QTest::newRow("simulated") << true << false << true << false;
    QTest::newRow("simulated, desktop customer application") << true << true << false << true;
}

// show() opens the panel, or the credit setter for the desktop customer application, only while the payment runs
// simulated; close() hides everything; the container follows its dialogs.
void TestPaymentDialogs::simulatorShowsOnlyWhileSimulated()
{
    QFETCH(bool, simulated);
    QFETCH(bool, desktopCustomerApp);
    QFETCH(bool, panel);
    QFETCH(bool, creditSetter);

    payment()->setSimulationEnabled(simulated);
    QCOMPARE(payment()->isSimulationEnabled(), simulated);
    setDesktopCustomerApp(desktopCustomerApp);
    RootWindowFixture::call(simulator(), "show");
    QCOMPARE(shown("paymentDeviceSimulator"), panel);
    QCOMPARE(shown("paymentCreditSetter"), creditSetter);
    QCOMPARE(shown("paymentsimulator"), panel || creditSetter);
    if (panel) {
        QCOMPARE(m_root->item(QStringLiteral("paymentModeText"))->property("text").toString(),
            QStringLiteral("Credit:") + payment()->creditString());
    }

    RootWindowFixture::call(simulator(), "close");
    QCOMPARE(shown("paymentDeviceSimulator"), false);
    QCOMPARE(shown("paymentCreditSetter"), false);
    QCOMPARE(shown("paymentsimulator"), false);
}

// The credit setter's buttons ask the simulated payment for 20 cents more or less and toast its answer: the
// factory group has no device that takes a coin, and no credit to take back.
void TestPaymentDialogs::creditSetterMovesTheCredit()
{
    setDesktopCustomerApp(true);
    RootWindowFixture::call(simulator(), "show");
    QVERIFY(shown("paymentCreditSetter"));
    QCOMPARE(payment()->credit(), 0);
    // Both texts whole on their buttons.
    for (char const *name : { "increaseCreditButton", "decreaseCreditButton" }) {
        QQuickItem *button = m_root->item(QString::fromLatin1(name));
        QVERIFY2(button && button->property("label").value<QObject *>(), name);
        QVERIFY2(!button->property("label").value<QObject *>()->property("truncated").toBool(), name);
    }

    QVERIFY(m_root->click(QStringLiteral("increaseCreditButton")));
    QTRY_COMPARE(m_root->guiManager()->toastText(), QStringLiteral("Coin of value 20 rejected"));
    QCOMPARE(payment()->credit(), 0);

    m_root->guiManager()->hideToast();
    QVERIFY(m_root->click(QStringLiteral("decreaseCreditButton")));
    QTRY_COMPARE(m_root->guiManager()->toastText(), QStringLiteral("Decrease credit of value 20 failed"));
    QCOMPARE(payment()->credit(), 0);
}

void TestPaymentDialogs::transferDialogFollowsTheHiManager_data()
{
    QTest::addColumn<bool>("receiving");
    QTest::addColumn<QString>("title");

    QTest::newRow("sending") << false << QStringLiteral("Sending data to Hi device");
    QTest::newRow("receiving") << true << QStringLiteral("Receiving data from Hi device");
}

// A transfer shows the dialog with its direction and progress; once it ends, the bar keeps its last progress and
// the dialog stays for its hold (1 s) before it closes.
void TestPaymentDialogs::transferDialogFollowsTheHiManager()
{
    QFETCH(bool, receiving);
    QFETCH(QString, title);

    QQuickItem *dialog = transfer();
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    hi()->onFileTransferProgress(0, 200, receiving);
    QCOMPARE(int(hi()->state()), int(receiving ? payment::hi::HiManager::Receiving : payment::hi::HiManager::Sending));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("title").toString(), title);
    QCOMPARE(dialog->property("currentValue").toDouble(), 0.0);
    hi()->onFileTransferProgress(80, 200, receiving);
    QCOMPARE(dialog->property("currentValue").toDouble(), 40.0);

    hi()->onFileTransferProgress(200, 200, receiving);
    QCOMPARE(int(hi()->state()), int(payment::hi::HiManager::Idle));
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->property("holding").toBool());
    QCOMPARE(dialog->property("holdInterval").toInt(), 1000);
    // The manager's progress goes back to 0; the bar stays where the transfer ended.
    QTRY_COMPARE(hi()->fileTransferProgress(), 0);
    QCOMPARE(dialog->property("currentValue").toDouble(), 100.0);
    QCOMPARE(dialog->property("title").toString(), title);
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(!dialog->property("holding").toBool());
}

// A transfer starting while the dialog holds after another stops the closing.
void TestPaymentDialogs::transferDialogHoldStopsForANewTransfer()
{
    QQuickItem *dialog = transfer();
    hi()->onFileTransferProgress(0, 100, false);
    hi()->onFileTransferProgress(100, 100, false);
    QVERIFY(dialog->property("holding").toBool());
    QTRY_COMPARE(hi()->fileTransferProgress(), 0);

    hi()->onFileTransferProgress(0, 100, true);
    QVERIFY(!dialog->property("holding").toBool());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Receiving data from Hi device"));
    QCOMPARE(dialog->property("currentValue").toDouble(), 0.0);
    hi()->onFileTransferProgress(30, 100, true);
    QCOMPARE(dialog->property("currentValue").toDouble(), 30.0);

    // Nothing to transfer ends at once, at 100 %.
    hi()->onFileTransferProgress(0, 0, true);
    QCOMPARE(int(hi()->state()), int(payment::hi::HiManager::Idle));
    QCOMPARE(dialog->property("currentValue").toDouble(), 100.0);
    QTRY_VERIFY(!dialog->isVisible());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestPaymentDialogs)
#include "tst_paymentdialogs.moc"
