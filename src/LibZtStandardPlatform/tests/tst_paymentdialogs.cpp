#include "RootWindowFixture.h"

#include "payment/Payment.h"

#include <QColor>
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

private:
    Payment *payment() const { return m_root->environment()->payment(); }
    QQuickItem *alignment() const { return m_root->item(QStringLiteral("paymentAlignmentDialog")); }

    std::unique_ptr<RootWindowFixture> m_root;
};

void TestPaymentDialogs::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
    QVERIFY(payment());
    QVERIFY(alignment());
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

ZT_ROOT_WINDOW_TEST_MAIN(TestPaymentDialogs)
#include "tst_paymentdialogs.moc"
