/*
 * Plays the machine's dispensing signals step by step through the page driver, so that the end of
 * a sale can be checked without a board that really dispenses. A case sets the payment,
 * questionnaire or entertainment settings, opens the page for a product, and calls run() with
 * steps such as "start", "take", "done", "stop", "fail" or "removed"; it then reads the page's
 * properties and items. Package, driver and beverage live for the whole run, so init() puts back
 * the settings and counters that cases change. Settings come before open(), while values of the
 * page itself, such as failureDialogTime, are set after it.
 */
#include "CustomerPackageFixture.h"
#include "DispensingPageDriver.h"
#include "QrCodeReader.h"

#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "erogation/ErogationManager.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiManager.h"
#include "guimodule/PlaylistController.h"
#include "machine/Machine.h"
#include "Path.h"
#include "media/PlaylistMedia.h"
#include "media/VideoPlaylist.h"
#include "newsfeeds/NewsFeeds.h"
#include "product/Beverage.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "qrcode/QrCode.h"
#include "statistics/SatisfactionStatistics.h"
#include "statistics/Statistics.h"
#include "webview/WebViews.h"

#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QDir>
#include <QTest>

#include <memory>

namespace {

// Milliseconds, as an upper limit for the QTRY checks. In receiptTiming() it also has a meaning:
// it is shorter than the 30 s wait time set there, so a page that sat out that time would fail the
// case.
constexpr int Wait = 15000;

} // namespace

// The dispensing page's end of a sale in the program's root window with the customer package: the end dialog and
// the receipt's code, the timing of the page's close, the satisfaction questionnaire, the entertainment tabs and
// the door pop-up, driven by the machine's dispensing signals.
class TestDispensingPageEndDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void endDialog_data();
    void endDialog();
    void receiptTiming();
    void failureTimeOut();
    void questionnaire();
    void questionnaireNever();
    void tabsByContent_data();
    void tabsByContent();
    void videoSkipsToTheNextClipAtTheNextProduct();
    void doorPopup();

private:
    Machine *machine() const { return m_package->root().machine(); }
    PaymentSettings *paymentSettings() const { return m_package->configuration()->paymentSettings(); }
    GeneralSettings *generalSettings() const { return m_package->configuration()->generalSettings(); }
    SatisfactionStatistics *satisfaction() const { return machine()->statistics()->satisfactionStatistics(); }
    // A dispensing playlist of two pictures for the product (which does not own it); the player of the video tab
    // follows the selected product's.
    std::unique_ptr<VideoPlaylist> videosFor(Product *product);
    PlaylistController *videos() const { return gGuiEnv->playlistController(); }
    // The driver emits the steps in list order. If it returns false, the joined names become the
    // failure text, for example "start take done".
    void run(QStringList const &steps)
    {
        if (!m_driver->emitSignals(steps))
            QFAIL(qPrintable(steps.join(' ')));
    }

    std::unique_ptr<CustomerPackageFixture> m_package;
    std::unique_ptr<DispensingPageDriver> m_driver;
    Beverage *m_beverage = nullptr;
};

void TestDispensingPageEndDialog::initTestCase()
{
    m_package = std::make_unique<CustomerPackageFixture>();
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
    m_driver = std::make_unique<DispensingPageDriver>(*m_package);
    m_beverage = m_driver->addBeverage(9500, QStringLiteral("Mocha"), 150);
}

void TestDispensingPageEndDialog::cleanupTestCase()
{
    m_package.reset();
    m_driver.reset();
}

void TestDispensingPageEndDialog::init()
{
    // The GUI manager's inactivity return stays away during the case.
    m_package->touch();
    // Receipt code, immediate change and questionnaire are off unless a case turns them on. The
    // code's show and wait times are not reset here, so a case that turns the code on sets both
    // itself.
    paymentSettings()->setReceiptQrCodeEnabled(false);
    paymentSettings()->setImmediateChange(false);
    generalSettings()->setDeliveriesBeforeShowingQuestionnaire(0);
    // The questionnaire cases compare absolute counts, which hold only when the statistics start
    // from zero.
    satisfaction()->reset();
    // A code left by an earlier case would still be valid and the next dialog would skip its
    // waiting phase.
    qobject_cast<QrCode *>(machine()->receiptQrCode())->reset();
}

void TestDispensingPageEndDialog::cleanup()
{
    QString const warnings = m_package->takeWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

// ---- End dialog ----

void TestDispensingPageEndDialog::endDialog_data()
{
    // The rows follow two rules. The code shows after a success when receipts are on, and after a
    // stop or a failure only when immediate change is on too. The dialog shows when there is a
    // code or when the sale failed; so "failed with receipt" has a dialog without a code, and
    // "stopped, no immediate change" has none at all.
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<bool>("immediate");
    QTest::addColumn<QString>("end");
    // Dialog shown, its message and whether it shows the receipt's code.
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("code");

    QTest::newRow("success without receipt") << false << false << "take" << false << "" << false;
    QTest::newRow("success with receipt") << true << false << "take" << true << "" << true;
    QTest::newRow("stopped, no immediate change") << true << false << "stop" << false << "" << false;
    QTest::newRow("stopped with immediate change, no receipt") << false << true << "stop" << false << "" << false;
    QTest::newRow("stopped with immediate change and receipt") << true << true << "stop" << true << "" << true;
    QTest::newRow("failed without receipt") << false << false << "fail" << true << "Selection Failed" << false;
    QTest::newRow("failed with receipt") << true << false << "fail" << true << "Selection Failed" << false;
    QTest::newRow("failed with receipt and immediate change")
        << true << true << "fail" << true << "Selection Failed" << true;
}

void TestDispensingPageEndDialog::endDialog()
{
    QFETCH(bool, receipt);
    QFETCH(bool, immediate);
    QFETCH(QString, end);
    QFETCH(bool, shown);
    QFETCH(QString, message);
    QFETCH(bool, code);
    paymentSettings()->setReceiptQrCodeEnabled(receipt);
    paymentSettings()->setImmediateChange(immediate);
    // Both times are in seconds while the page's interval is in milliseconds: 600 becomes 600000
    // and 500 becomes 500000 below. The two values differ so that the interval tells which phase
    // the dialog is in, and they are long enough that the dialog does not time out during the
    // checks.
    paymentSettings()->setReceiptQrCodeShowTime(600);
    paymentSettings()->setReceiptQrCodeWaitTime(500);
    QVERIFY(m_driver->open(m_beverage));
    // The page must have taken over both settings before the steps run, or a wrong dialog could
    // not be told from a wrong setting.
    QCOMPARE(m_driver->property("isReceiptQrCodeOn").toBool(), receipt);
    QCOMPARE(m_driver->property("immediateChange").toBool(), immediate);
    run({ "start", end });
    QQuickItem *dialog = m_driver->item(QStringLiteral("endDialog"));
    QVERIFY(dialog);
    // In the rows without a dialog the case ends after this check, and their message and code
    // columns are not compared.
    QCOMPARE(RootWindowFixture::isShown(dialog), shown);
    if (!shown)
        return;
    QCOMPARE(m_driver->property("isDisplayingQrCodeReceipt").toBool(), code);
    // While a code is on display the page must not close; a dialog without one does not hold it
    // back.
    QCOMPARE(m_driver->property("canClose").toBool(), !code);
    QCOMPARE(
        RootWindowFixture::itemIn(dialog, QStringLiteral("endDialogMessage"))->property("text").toString(), message);
    bool const failed = end == QLatin1String("fail");
    QCOMPARE(
        RootWindowFixture::isShown(RootWindowFixture::itemIn(dialog, QStringLiteral("endDialogAlertIcon"))), failed);
    // The name is filled in for a failure alone, with a colon, so that it reads on into the
    // message: "Mocha:" and then "Selection Failed", if the name is left untranslated.
    QCOMPARE(RootWindowFixture::itemIn(dialog, QStringLiteral("endDialogProductName"))->property("text").toString(),
        failed ? m_beverage->translatedName() + QLatin1Char(':') : QString());
    // Without a code 5000 ms; with one, the wait time until the code is valid, then the showing time.
    QCOMPARE(m_driver->property("endDialogInterval").toInt(), code ? 500000 : 5000);
    if (!code)
        return;
    // No data has been set yet, so the dialog must show its waiting state first.
    QVERIFY(RootWindowFixture::isShown(RootWindowFixture::itemIn(dialog, QStringLiteral("endDialogQrCodeWaiting"))));
    // The row's name makes the text different for each row, so a picture kept from an earlier row
    // would not pass. Blanks become hyphens: "success with receipt" ends as
    // "success-with-receipt".
    QString const data = QStringLiteral("https://receipts.example/r/%1").arg(QTest::currentDataTag()).replace(' ', '-');
    qobject_cast<QrCode *>(machine()->receiptQrCode())->setData(data);
    // Valid data moves the dialog from the waiting phase to the showing phase, seen as the
    // interval going from 500000 to 600000.
    QTRY_COMPARE_WITH_TIMEOUT(m_driver->property("endDialogInterval").toInt(), 600000, Wait);
    QQuickItem *picture = RootWindowFixture::itemIn(dialog, QStringLiteral("endDialogQrCode"));
    // Status 1 is Ready in QML's Image; the picture loads after its source is set, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(RootWindowFixture::isShown(picture) && picture->property("status").toInt() == 1, Wait);
    // The picture the page asks of the image provider, read back as a customer's phone reads it.
    QUrl const source = picture->property("source").toUrl();
    QCOMPARE(source.scheme(), QStringLiteral("image"));
    QCOMPARE(source.host(), QStringLiteral("qrcodeimage"));
    // In an image URL the host names the provider registered with the engine, so the same provider
    // that serves the page is asked here.
    auto *provider = static_cast<QQuickImageProvider *>(qmlEngine(picture)->imageProvider(source.host()));
    QVERIFY(provider);
    QSize size;
    // Without scheme and authority a slash is left in front of the id. mid(1) drops it, because
    // the engine hands a provider the id without that slash.
    QImage const requested = provider->requestImage(
        source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1), &size, QSize(300, 300));
    // With a white quiet zone around it.
    QImage framed(requested.width() + 80, requested.height() + 80, QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels, so the fill has to come before the
    // drawing. The margin is 40 pixels on each side, which is where the 80 added to width and
    // height come from.
    framed.fill(Qt::white);
    // The painter is a temporary and ends with this statement, so the image is complete when
    // readQrCode() gets it.
    QPainter(&framed).drawImage(40, 40, requested);
    QCOMPARE(readQrCode(framed), data);
}

void TestDispensingPageEndDialog::receiptTiming()
{
    paymentSettings()->setReceiptQrCodeEnabled(true);
    paymentSettings()->setReceiptQrCodeShowTime(1);
    paymentSettings()->setReceiptQrCodeWaitTime(30);
    QVERIFY(m_driver->open(m_beverage));
    QCOMPARE(m_driver->property("postReceiptInterval").toInt(), 2000);
    QSignalSpy popped(m_package->stack(), SIGNAL(depthChanged()));
    // With the data set before the sale ends, the code is valid at once and the 1 s show time
    // applies, not the 30 s wait time.
    qobject_cast<QrCode *>(machine()->receiptQrCode())->setData(QStringLiteral("receipt 1"));
    run({ "start", "take", "done" });
    QVERIFY(m_driver->property("isDisplayingQrCodeReceipt").toBool());
    QVERIFY(!m_package->root().guiManager()->property("userUiInactivityTimerEnabled").isValid()
        || !m_package->root().guiManager()->property("userUiInactivityTimerEnabled").toBool());
    // The cup taken early: the page stays for the receipt and the 2000 ms after it.
    run({ "removed" });
    QVERIFY(m_driver->page());
    // The removal is remembered as a wish to close and carried out later, once the receipt is
    // over.
    QVERIFY(m_driver->property("shouldClose").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!m_driver->property("isDisplayingQrCodeReceipt").toBool(), Wait);
    QVERIFY(m_driver->page());
    // The code has gone but the 2000 ms after it are still running, so the page is there and may
    // not close yet.
    QVERIFY(!m_driver->property("canClose").toBool());
    // The code is used up with its display and cannot turn up in the next sale.
    QVERIFY(!machine()->receiptQrCode()->isValid());
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->onFirstPage(), Wait);

    // A failure with a receipt code closes at once after the code.
    paymentSettings()->setImmediateChange(true);
    QVERIFY(m_driver->open(m_beverage));
    qobject_cast<QrCode *>(machine()->receiptQrCode())->setData(QStringLiteral("receipt 2"));
    run({ "start", "fail" });
    QVERIFY(m_driver->property("isDisplayingQrCodeReceipt").toBool());
    // No "removed" step follows a failure in this run, so the wish to close is set by hand.
    m_driver->setProperty("shouldClose", true);
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->onFirstPage(), Wait);
}

void TestDispensingPageEndDialog::failureTimeOut()
{
    // A single product's failure closes the page at the dialog's time-out.
    QVERIFY(m_driver->open(m_beverage));
    QCOMPARE(m_driver->property("failureDialogTime").toInt(), 5000);
    // The default of 5000 ms is checked first and then cut to 300 ms to keep the case short.
    m_driver->setProperty("failureDialogTime", 300);
    run({ "start", "fail" });
    QVERIFY(m_driver->isShown(QStringLiteral("endDialog")));
    QTRY_VERIFY_WITH_TIMEOUT(m_driver->onFirstPage(), Wait);

    // In a multiple sale the page waits for the remaining products after it.
    Product *promotion = m_driver->addPromotion(
        9501, QStringLiteral("Pair"), { m_beverage, m_driver->addSnack(9502, QStringLiteral("Wafer")) });
    // The promotion holds two products, so after the first one fails there is still one to
    // dispense.
    QVERIFY(m_driver->open(promotion));
    m_driver->setProperty("failureDialogTime", 300);
    run({ "start", "fail" });
    // Here the time-out takes away the dialog alone: the page stays and the sale does not count as
    // cancelled.
    QTRY_VERIFY_WITH_TIMEOUT(!m_driver->isShown(QStringLiteral("endDialog")), Wait);
    QVERIFY(m_driver->page());
    QVERIFY(!m_driver->property("isMultipleDispensingCancelled").toBool());
}

// ---- Questionnaire ----

void TestDispensingPageEndDialog::questionnaire()
{
    // Shown at each third start: the counter reads 1, 2, then 0 with the questionnaire, and the
    // same again for deliveries 4 to 6.
    generalSettings()->setDeliveriesBeforeShowingQuestionnaire(3);
    QList<int> shownAt;
    // Six deliveries: shown at the third and sixth start; answered "happy", then not answered before the cup.
    for (int delivery = 1; delivery <= 6; ++delivery) {
        QVERIFY(m_driver->open(m_beverage));
        run({ "start" });
        if (m_driver->isShown(QStringLiteral("questionnaire"))) {
            shownAt << delivery;
            QCOMPARE(satisfaction()->deliveriesSinceLastQuestionnaire(), 0);
            if (shownAt.count() == 1) {
                QVERIFY(m_package->click(m_driver->item(QStringLiteral("questionnaireAnswer4"))));
                QTRY_VERIFY(!m_driver->isShown(QStringLiteral("questionnaire")));
            } else {
                // The request to take the product ends the questionnaire, and a customer who has
                // not tapped by then is counted as giving no answer.
                run({ "take" });
                QVERIFY(!m_driver->isShown(QStringLiteral("questionnaire")));
            }
        } else {
            QCOMPARE(satisfaction()->deliveriesSinceLastQuestionnaire(), delivery % 3);
        }
        QVERIFY(m_driver->close());
    }
    QCOMPARE(shownAt, (QList<int> { 3, 6 }));
    // Index 0 counts questionnaires without an answer and index 4 the tap on questionnaireAnswer4:
    // delivery 3 gives the last 1, delivery 6 the first.
    QCOMPARE(satisfaction()->counts(), (QList<int> { 1, 0, 0, 0, 1 }));

    // A failure and a stop with the questionnaire shown record no answer too.
    generalSettings()->setDeliveriesBeforeShowingQuestionnaire(1);
    for (char const *end : { "fail", "stop" }) {
        QVERIFY(m_driver->open(m_beverage));
        // Ten minutes, so that the failure dialog's time-out does not close the page before the
        // checks and close() are through.
        m_driver->setProperty("failureDialogTime", 600000);
        run({ "start" });
        QVERIFY(m_driver->isShown(QStringLiteral("questionnaire")));
        run({ QString::fromLatin1(end) });
        QVERIFY(!m_driver->isShown(QStringLiteral("questionnaire")));
        QVERIFY(m_driver->close());
    }
    // The two unanswered questionnaires of this loop raise index 0 from 1 to 3; the earlier tap
    // stays at 1.
    QCOMPARE(satisfaction()->counts(), (QList<int> { 3, 0, 0, 0, 1 }));
}

void TestDispensingPageEndDialog::questionnaireNever()
{
    // init() has set the number of deliveries to 0, which turns the questionnaire off. The counter
    // must then stand still: it starts at 7 and is still 7 after three starts.
    satisfaction()->setDeliveriesSinceLastQuestionnaire(7);
    for (int delivery = 0; delivery < 3; ++delivery) {
        QVERIFY(m_driver->open(m_beverage));
        run({ "start" });
        QVERIFY(!m_driver->isShown(QStringLiteral("questionnaire")));
        QVERIFY(m_driver->close());
    }
    QCOMPARE(satisfaction()->deliveriesSinceLastQuestionnaire(), 7);
}

// ---- Entertainment and door ----

std::unique_ptr<VideoPlaylist> TestDispensingPageEndDialog::videosFor(Product *product)
{
    // The caller keeps the returned playlist alive as long as the product refers to it, and sets
    // the product's playlist back to null before it is destroyed.
    auto playlist = std::make_unique<VideoPlaylist>(VideoPlaylist::Dispensing);
    // A fixed order makes first.png index 0 and second.png index 1, which the cases rely on.
    playlist->setIsRandom(false);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    // QImage::save() does not create folders, so the path must exist first.
    QDir().mkpath(Path::instance()->imagesFolderPath());
    for (QString const &name : { QStringLiteral("first.png"), QStringLiteral("second.png") }) {
        // Returning null here leaves the product untouched, since the playlist is attached at the
        // end; both callers check the result.
        if (!picture.save(Path::instance()->imagesFolderPath() + name))
            return nullptr;
        auto *medium = new PlaylistMedia(playlist.get());
        medium->setType(PlaylistMedia::Image);
        medium->setSource(name);
        // 30 s for each picture, so that the playlist does not move on by itself while a case
        // compares the index or the source.
        medium->setShowingTime(QTime(0, 0, 30));
        playlist->addMedia(medium);
    }
    playlist->setCurrentVideoIndex(0);
    product->setVideoPlaylist(playlist.get());
    return playlist;
}

void TestDispensingPageEndDialog::tabsByContent_data()
{
    // The expected tabs are in the order video, web, news. Rows with more than one tab all contain
    // "news", which the click on that tab in tabsByContent() depends on.
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("web");
    QTest::addColumn<bool>("news");
    QTest::addColumn<bool>("fixedFeed");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("nothing") << false << false << false << false << QStringList();
    QTest::newRow("videos") << true << false << false << false << QStringList { "video" };
    QTest::newRow("web pages") << false << true << false << false << QStringList { "web" };
    QTest::newRow("news") << false << false << true << false << QStringList { "news" };
    QTest::newRow("a fixed feed is no tab") << false << false << true << true << QStringList();
    QTest::newRow("web pages and news") << false << true << true << false << QStringList { "web", "news" };
    QTest::newRow("videos, web pages and news")
        << true << true << true << false << QStringList { "video", "web", "news" };
}

void TestDispensingPageEndDialog::tabsByContent()
{
    QFETCH(bool, video);
    QFETCH(bool, web);
    QFETCH(bool, news);
    QFETCH(bool, fixedFeed);
    QFETCH(QStringList, tabs);
    webview::WebViews *webViews = generalSettings()->webViews();
    NewsFeeds *feeds = qobject_cast<NewsFeeds *>(
        m_package->root().environment()->rootContext()->contextProperty(QStringLiteral("newsFeed")).value<QObject *>());
    // The feeds are found by name in the QML root context; a missing or different property gives
    // null and ends the case here.
    QVERIFY(feeds);
    bool const webBefore = webViews->isEnabled();
    bool const webShownBefore = webViews->isWebViewsErogationModuleVisible();
    webViews->setEnabled(web);
    webViews->setWebViewsErogationModuleVisible(web);
    feeds->setRssFeedsErogationModuleVisible(news);
    feeds->setIsFixedFeed(fixedFeed);
    // Without a dispensing playlist of the product, no video tab.
    std::unique_ptr<VideoPlaylist> playlist = video ? videosFor(m_beverage) : nullptr;
    // Catches a playlist that could not be built because a picture was not saved; otherwise the
    // row would fail later with a misleading tab list.
    QCOMPARE(bool(playlist), video);
    // Declared after the playlist and therefore run before it is destroyed, also when a check
    // leaves the case early. The beverage outlives the case and must not keep a pointer to it.
    auto restore = qScopeGuard([this] { m_beverage->setVideoPlaylist(nullptr); });
    QVERIFY(m_driver->open(m_beverage));
    QCOMPARE(videos()->playlist(), playlist.get());
    QCOMPARE(m_driver->property("tabs").toStringList(), tabs);
    QCOMPARE(m_driver->isShown(QStringLiteral("entertainmentArea")), !tabs.isEmpty());
    // A single tab needs no bar: with "web" alone the area shows without it, with "web" and "news"
    // the bar appears.
    QCOMPARE(m_driver->isShown(QStringLiteral("dispensingTabBar")), tabs.count() > 1);
    // value(0) gives an empty string for an empty list, so the row without tabs needs no branch of
    // its own.
    QCOMPARE(m_driver->property("activeTab").toString(), tabs.value(0));
    QCOMPARE(m_driver->isShown(QStringLiteral("dispensingNews")), tabs.value(0) == QLatin1String("news"));
    // The player runs while its tab is shown, from the playlist's current picture.
    QQuickItem *player = m_driver->item(QStringLiteral("dispensingVideo"));
    QVERIFY(player);
    // Video comes first whenever it is there, so right after opening the player is shown exactly
    // in the video rows.
    QCOMPARE(RootWindowFixture::isShown(player), video);
    QCOMPARE(player->property("running").toBool(), video);
    if (video) {
        QCOMPARE(RootWindowFixture::itemIn(player, QStringLiteral("playlistImage"))->property("source").toUrl(),
            QUrl::fromLocalFile(Path::instance()->imagesFolderPath() + QStringLiteral("first.png")));
    }
    if (tabs.count() > 1) {
        QVERIFY(m_package->click(m_driver->item(QStringLiteral("dispensingTab_news"))));
        QCOMPARE(m_driver->property("activeTab").toString(), QStringLiteral("news"));
        QVERIFY(m_driver->isShown(QStringLiteral("dispensingNews")));
        QVERIFY(!m_driver->isShown(QStringLiteral("dispensingWeb")));
        QVERIFY(!RootWindowFixture::isShown(player));
        // Leaving the tab must also stop the player, not just hide it.
        QVERIFY(!player->property("running").toBool());
    }
    if (video && tabs.count() > 1) {
        // Going back must start the player again.
        QVERIFY(m_package->click(m_driver->item(QStringLiteral("dispensingTab_video"))));
        QVERIFY(player->property("running").toBool());
    }
    QVERIFY(m_driver->close());
    webViews->setEnabled(webBefore);
    webViews->setWebViewsErogationModuleVisible(webShownBefore);
    feeds->setRssFeedsErogationModuleVisible(false);
    feeds->setIsFixedFeed(false);
}

// From the second product of a sale of several on, each start moves the video tab to its next clip.
void TestDispensingPageEndDialog::videoSkipsToTheNextClipAtTheNextProduct()
{
    Snack *first = m_driver->addSnack(9510, QStringLiteral("Crisps"));
    Snack *second = m_driver->addSnack(9511, QStringLiteral("Cookie"));
    // A promotion plays its first product's videos.
    std::unique_ptr<VideoPlaylist> playlist = videosFor(first);
    QVERIFY(playlist);
    // Clears the product's pointer before the playlist is destroyed, as in tabsByContent().
    auto restore = qScopeGuard([first] { first->setVideoPlaylist(nullptr); });
    QVERIFY(m_driver->open(m_driver->addPromotion(9512, QStringLiteral("Snack break"), { first, second })));
    QCOMPARE(m_driver->property("activeTab").toString(), QStringLiteral("video"));
    QCOMPARE(videos()->currentVideoIndex(), 0);
    // The first start must not skip a clip, so the index stays 0.
    run({ "start" });
    QCOMPARE(videos()->currentVideoIndex(), 0);
    // "done" ends the first product; the start after it belongs to the second and moves the index
    // from 0 to 1.
    run({ "done", "start" });
    QCOMPARE(videos()->currentVideoIndex(), 1);
    QVERIFY(m_driver->close());
}

void TestDispensingPageEndDialog::doorPopup()
{
    core::dadd::DeliveryAreaDoorDeviceManager *door = machine()->erogationManager()->daddManager();
    QVERIFY(door);
    door->setEnabled(true);
    // Runs on every way out of the case. It lets a moving door come to rest, open or closed,
    // before the door is disabled for the cases that follow.
    auto restore = qScopeGuard([door] {
        QTRY_VERIFY_WITH_TIMEOUT(door->isDoorOpened() || door->isDoorClosed(), Wait);
        door->setEnabled(false);
    });
    // The simulated door board's door, closed and waiting for requests.
    QTRY_VERIFY_WITH_TIMEOUT(door->isDoorClosed() && door->readyForRequest(), Wait);
    QVERIFY(m_driver->open(m_beverage));
    // The door is already closed and ready here, so a closed door alone does not bring up the
    // pop-up; the request to take the cup has to come first.
    QVERIFY(!m_driver->isShown(QStringLiteral("openDaddPopup")));
    run({ "start", "take" });
    QVERIFY(m_driver->property("takeCupState").toBool());
    // Checked again after the steps, because the pop-up is expected only for a closed door that
    // accepts requests.
    QTRY_VERIFY_WITH_TIMEOUT(door->isDoorClosed() && door->readyForRequest(), Wait);
    QVERIFY(m_driver->isShown(QStringLiteral("openDaddPopup")));
    QQuickItem *title = m_driver->item(QStringLiteral("openDaddTitle"));
    QCOMPARE(title->property("text").toString(), QStringLiteral("OPEN DOOR"));
    QCOMPARE(title->property("color").value<QColor>(), QColor(Qt::white));
    QVERIFY(m_driver->isShown(QStringLiteral("openDaddHint")));
    // The tap opens the door: the pop-up goes with the closed door.
    QVERIFY(m_package->click(m_driver->item(QStringLiteral("openDaddButton"))));
    // The pop-up must go as soon as the door leaves its closed position, before it is fully open;
    // the wait for isDoorOpened() comes later.
    QTRY_VERIFY_WITH_TIMEOUT(!door->isDoorClosed(), Wait);
    QVERIFY(!m_driver->isShown(QStringLiteral("openDaddPopup")));
    QCOMPARE(title->property("color").value<QColor>(), QColor(QStringLiteral("#00ffe4")));
    QVERIFY(!m_driver->item(QStringLiteral("openDaddHint"))->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(door->isDoorOpened(), Wait);
    // Closes the door again, so that in the last check it is the disabling, and not an open door,
    // that keeps the pop-up away.
    door->closeDadd(core::dadd::DeliveryAreaDoorDeviceManager::USER_UI);
    QTRY_VERIFY_WITH_TIMEOUT(door->isDoorClosed(), Wait);
    // A disabled door has no pop-up.
    door->setEnabled(false);
    QVERIFY(!m_driver->isShown(QStringLiteral("openDaddPopup")));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestDispensingPageEndDialog)
#include "tst_dispensingpage_enddialog.moc"
