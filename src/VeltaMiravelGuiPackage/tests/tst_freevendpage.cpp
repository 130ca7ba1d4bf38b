#include "CustomerPackageFixture.h"
#include "LogCatcher.h"

#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guimodule/GuiManager.h"
#include "payment/Payment.h"

#include <QQuickItem>
#include <QTest>

#include <memory>

namespace {

QString const FreeVendCode = QStringLiteral("0815");
QString const SingleCode = QStringLiteral("4711");
// The longest wait for a page: a loaded machine may take seconds for a transition.
int const s_wait = 30000;

} // namespace

// The free-vend code page: the masked entry of at most four digits, CONFIRM handing the code to the environment and
// CANCEL, both leaving the page; wrong codes and the lock-out after five of them.
class TestFreeVendPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void maskedEntry_data();
    void maskedEntry();
    void leaving_data();
    void leaving();
    // Last: the entry stays locked for the rest of the program.
    void lockOut();

private:
    GuiManager *gui() const { return m_package->root().guiManager(); }
    Payment *payment() const { return m_package->payment(); }
    QQuickItem *openKeypad();
    bool type(QString const &keys);
    QString shownCode() const;
    // Types the keys, taps the button and waits for the page below.
    bool enter(QString const &keys, QString const &button);

    std::unique_ptr<CustomerPackageFixture> m_package;
    QString m_below;
    // Each toast as it is shown: the toast hides itself after two seconds, which a loaded machine may take to
    // bring the page below back.
    QStringList m_toasts;
};

void TestFreeVendPage::initTestCase()
{
    m_package = std::make_unique<CustomerPackageFixture>();
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
    PaymentSettings *settings = m_package->configuration()->paymentSettings();
    settings->setFreeVendCodeEnabled(true);
    settings->setFreeVendCode(FreeVendCode);
    settings->setFreeVendSingleCode(SingleCode);
    connect(gui(), &GuiManager::toastChanged, this, [this] {
        if (gui()->toastVisible())
            m_toasts << gui()->toastText();
    });
}

void TestFreeVendPage::cleanupTestCase() { m_package.reset(); }

void TestFreeVendPage::init()
{
    m_package->callShell("initUi");
    QVERIFY(m_package->waitForIdleStack(s_wait));
    m_below = m_package->currentPageName();
    payment()->setFreeVend(false);
    payment()->setFreeVendSingleVend(false);
    gui()->hideToast();
    m_toasts.clear();
}

void TestFreeVendPage::cleanup()
{
    payment()->setFreeVend(false);
    payment()->setFreeVendSingleVend(false);
    QVERIFY2(m_package->root().warnings().isEmpty(), qPrintable(m_package->root().warnings().text()));
}

QQuickItem *TestFreeVendPage::openKeypad()
{
    m_package->pushSafe(QStringLiteral("keypadComponent"));
    return m_package->waitForPage(QStringLiteral("Keypad"), s_wait) ? m_package->currentPage() : nullptr;
}

bool TestFreeVendPage::type(QString const &keys)
{
    for (QChar const key : keys) {
        if (!m_package->root().click(m_package->currentPage(), QStringLiteral("keypadKey_") + key))
            return false;
    }
    return true;
}

QString TestFreeVendPage::shownCode() const
{
    return RootWindowFixture::itemIn(m_package->currentPage(), QStringLiteral("freeVendCodeField"))
        ->property("displayText")
        .toString();
}

bool TestFreeVendPage::enter(QString const &keys, QString const &button)
{
    return openKeypad() && type(keys) && m_package->root().click(m_package->currentPage(), button)
        && m_package->waitForPage(m_below, s_wait);
}

void TestFreeVendPage::maskedEntry_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two digits") << "08"
                                << "08"
                                << "**";
    QTest::newRow("four at most") << "081599"
                                  << "0815"
                                  << "****";
    QTest::newRow("C clears") << "081C7"
                              << "7"
                              << "*";
}

// Every digit shows as a star over the keypad, whose own display is hidden.
void TestFreeVendPage::maskedEntry()
{
    QFETCH(QString, keys);
    QFETCH(QString, code);
    QFETCH(QString, shown);
    QQuickItem *page = openKeypad();
    QVERIFY(page);
    QVERIFY(!RootWindowFixture::isShown(RootWindowFixture::itemIn(page, QStringLiteral("keypadDisplay"))));
    QCOMPARE(RootWindowFixture::itemIn(page, QStringLiteral("keypadKey_1"))->height(), 269.0);
    QVERIFY(type(keys));
    QCOMPARE(page->property("code").toString(), code);
    QCOMPARE(shownCode(), shown);
}

void TestFreeVendPage::leaving_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("freeVend");
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<int>("wrongLines");
    QString const confirm = QStringLiteral("confirmButton");
    QString const cancel = QStringLiteral("cancelButton");
    QTest::newRow("free-vend code") << FreeVendCode << confirm << true << false << false << 0;
    QTest::newRow("single free-vend code") << SingleCode << confirm << false << true << false << 0;
    QTest::newRow("wrong code") << "9999" << confirm << false << false << true << 1;
    QTest::newRow("short code") << "08" << confirm << false << false << true << 1;
    QTest::newRow("no code") << "" << confirm << false << false << true << 0;
    QTest::newRow("right code cancelled") << FreeVendCode << cancel << false << false << false << 0;
}

// CONFIRM hands the code over and CANCEL does not; both leave the page, and a refused code says so.
void TestFreeVendPage::leaving()
{
    QFETCH(QString, keys);
    QFETCH(QString, button);
    QFETCH(bool, freeVend);
    QFETCH(bool, single);
    QFETCH(bool, invalid);
    QFETCH(int, wrongLines);
    LogCatcher catcher;
    QVERIFY(enter(keys, button));
    // What the page saw, should the vend modes be wrong.
    QString const seen = QStringLiteral("free vend %1, single %2, toasts \"%3\", log: %4")
                             .arg(payment()->freeVend())
                             .arg(payment()->freeVendSingleVend())
                             .arg(m_toasts.join(QStringLiteral("\", \"")))
                             .arg(catcher.messages().join(QStringLiteral(" | ")));
    QVERIFY2(payment()->freeVend() == freeVend, qPrintable(seen));
    QVERIFY2(payment()->freeVendSingleVend() == single, qPrintable(seen));
    QCOMPARE(m_toasts, invalid ? QStringList { QStringLiteral("Invalid code") } : QStringList());
    QCOMPARE(catcher.count(QStringLiteral("Wrong free vend code entered"), LogLevel::Event), wrongLines);
    if (!keys.isEmpty())
        QVERIFY(!catcher.messages().join(QLatin1Char('\n')).contains(keys));
}

// Five wrong codes in a row lock the entry: the right code then shows "Invalid code" as a wrong one; the event
// lines tell each wrong code and the lock-out, never the digits.
void TestFreeVendPage::lockOut()
{
    // A right code starts the count afresh.
    QVERIFY(m_package->root().environment()->processFreeVendCode(FreeVendCode));
    payment()->setFreeVend(false);
    LogCatcher catcher;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        QVERIFY(enter(QStringLiteral("2580"), QStringLiteral("confirmButton")));
        QCOMPARE(m_toasts, QStringList { QStringLiteral("Invalid code") });
        gui()->hideToast();
        m_toasts.clear();
        QCOMPARE(
            catcher.count(QStringLiteral("Wrong free vend code entered (%1 of 5)").arg(attempt), LogLevel::Event), 1);
    }
    QCOMPARE(
        catcher.count(QStringLiteral("Free vend code entry locked for 60 s after 5 wrong codes"), LogLevel::Event), 1);

    QVERIFY(enter(FreeVendCode, QStringLiteral("confirmButton")));
    QCOMPARE(m_toasts, QStringList { QStringLiteral("Invalid code") });
    QVERIFY(!payment()->freeVend());
    QCOMPARE(catcher.count(QStringLiteral("Free vend code refused: code entry locked"), LogLevel::Event), 1);
    QString const all = catcher.messages().join(QLatin1Char('\n'));
    for (QString const &code : { QStringLiteral("2580"), FreeVendCode, SingleCode })
        QVERIFY2(!all.contains(code), qPrintable(code));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestFreeVendPage)
#include "tst_freevendpage.moc"
