/*
 * Exercises the package's native classes directly in C++: the clock, the network information, the
 * two paging models, the activity monitor, the frame counter and the window for portrait screens.
 * Most tests create their own object, change it through setters or the property system as QML
 * would, and count signals with QSignalSpy to show that only real changes are announced. The
 * screen tests add and remove platform screens through addScreen(); these are shared by the whole
 * process, so each of those tests has to end with the one screen it began with.
 */
#include "Clock.h"
#include "FpsCounter.h"
#include "GuiTestMain.h"
#include "InternetConnectionInfo.h"
#include "PageModel.h"
#include "SectionModel.h"
#include "UserActivityMonitor.h"
#include "VerticalWindow.h"

#include <QDate>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

// Covers the file up to QT_WARNING_POP, because the QNetworkConfiguration types used here are
// deprecated in Qt 5. The metatype declaration below lets BearerType be a column of test data.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

Q_DECLARE_METATYPE(QNetworkConfiguration::BearerType)

namespace {

// One more screen of the platform, of the given size, beside the offscreen platform's own.
class ExtraScreen : public QPlatformScreen
{
public:
    explicit ExtraScreen(QRect const &geometry)
        : m_geometry(geometry)
    {
    }
    QRect geometry() const override { return m_geometry; }
    // Depth and format belong together: RGB32 stores 32 bits per pixel.
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_RGB32; }

private:
    QRect m_geometry;
};

// Adds the screen to the application; removing it deletes it.
ExtraScreen *addScreen(QRect const &geometry)
{
    // The window system interface takes the screen over, and the pointer returned is a handle for
    // handleScreenRemoved(), not to be used after that call. The matching QScreen is appended to
    // QGuiApplication::screens(), so last() finds it.
    auto *screen = new ExtraScreen(geometry);
    QWindowSystemInterface::handleScreenAdded(screen);
    return screen;
}

// The source rows behind the model's rows, in the model's order. Note the two meanings of index in
// SectionModel: without arguments it is the section's number, with a row and a column it makes a
// model index.
QList<int> sourceRows(SectionModel const &model)
{
    QList<int> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.mapToSource(model.index(row, 0)).row());
    return rows;
}

} // namespace

// The package's native types in C++, on the offscreen platform.
class TestNativeTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void clockText_data();
    void clockText();
    void clockLanguage();
    void clockTimer();
    void bearerTypeByName_data();
    void bearerTypeByName();
    void connectionFlags_data();
    void connectionFlags();
    void activeBearersChange();
    void pageRows_data();
    void pageRows();
    void pageNotifications();
    void sectionRows_data();
    void sectionRows();
    void sectionTrueRow();
    void activityTimeout();
    void activityRestart_data();
    void activityRestart();
    void fpsWhileVisible();
    void verticalWindowWithoutPortraitScreen();
    void verticalWindowScreens();
};

// Runs before all tests, as the backend can only be chosen before the first QQuickWindow is
// constructed.
void TestNativeTypes::initTestCase()
{
    // The offscreen platform has no OpenGL here.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
}

void TestNativeTypes::clockText_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // The rows use only the year, the month or fixed text, so the expected value does not depend
    // on the minute in which the clock is read.
    QDate const today = QDate::currentDate();
    QTest::newRow("default language, year")
        << QLocale::AnyLanguage << QStringLiteral("yyyy") << QString::number(today.year());
    // The expected name comes from QLocale, so the row holds in any month.
    QTest::newRow("Italian month") << QLocale::Italian << QStringLiteral("MMMM")
                                   << QLocale(QLocale::Italian).monthName(today.month());
    QTest::newRow("German month") << QLocale::German << QStringLiteral("MMMM")
                                  << QLocale(QLocale::German).monthName(today.month());
    // The single quotes make the letters and dots literal text for the date format. What is left
    // to see is the clock's own step, which turns each pair of dots into one: ".." becomes ".",
    // and "..." becomes ".." because the third dot has no partner.
    QTest::newRow("double dots") << QLocale::English << QStringLiteral("'a..b...c'") << QStringLiteral("a.b..c");
}

void TestNativeTypes::clockText()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QString, format);
    QFETCH(QString, expected);

    Clock clock;
    // The defaults, read before the setters change them. AnyLanguage means that no language was
    // chosen.
    QCOMPARE(clock.format(), QStringLiteral("dd.MM.yyyy HH:mm"));
    QCOMPARE(clock.currentLanguage(), QLocale::AnyLanguage);
    clock.setCurrentLanguage(language);
    clock.setFormat(format);
    QCOMPARE(clock.currentTime(), expected);
}

void TestNativeTypes::clockLanguage()
{
    Clock clock;
    clock.setFormat(QStringLiteral("MMMM"));
    QSignalSpy languageSpy(&clock, &Clock::currentLanguageChanged);
    QSignalSpy timeSpy(&clock, &Clock::currentTimeChanged);

    // At once, not at the next tick.
    clock.setCurrentLanguage(QLocale::French);
    // Counted without running the event loop, so both signals must have come from within the
    // setter.
    QCOMPARE(languageSpy.count(), 1);
    QCOMPARE(timeSpy.count(), 1);
    QCOMPARE(clock.currentTime(), QLocale(QLocale::French).monthName(QDate::currentDate().month()));

    // Setting the same language again announces neither the language nor a new text.
    clock.setCurrentLanguage(QLocale::French);
    QCOMPARE(languageSpy.count(), 1);
    QCOMPARE(timeSpy.count(), 1);

    // Goes through the property system as a QML binding does, and must have the same effect as the
    // setter.
    clock.setProperty("currentLanguage", QVariant::fromValue(QLocale::Spanish));
    QCOMPARE(languageSpy.count(), 2);
    QCOMPARE(clock.currentTime(), QLocale(QLocale::Spanish).monthName(QDate::currentDate().month()));
}

void TestNativeTypes::clockTimer()
{
    Clock clock;
    QVERIFY(clock.isTicking());
    QSignalSpy timeSpy(&clock, &Clock::currentTimeChanged);
    // The default format goes down to minutes only, yet a signal must come within three seconds:
    // each tick is announced even if the text stays the same.
    QVERIFY(timeSpy.wait(3000));

    clock.stopTimer();
    QVERIFY(!clock.isTicking());
    timeSpy.clear();
    clock.startTimer();
    // startTimer() must make a stopped clock tick again, which the wait below confirms with a new
    // signal.
    QVERIFY(clock.isTicking());
    QVERIFY(timeSpy.wait(3000));
}

void TestNativeTypes::bearerTypeByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QNetworkConfiguration::BearerType>("family");
    QTest::addColumn<QNetworkConfiguration::BearerType>("expected");

    // The name only matters for the Ethernet family; the first two rows show WLAN and 4G being
    // kept whatever the name says. The other rows fix the order of the checks: "Hostednetwork"
    // wins over "WiFi", "WiFi" over "4G", "4G" over "3G" and "3G" over "2G". So "modem 3G/4G" is
    // 4G although 3G comes first in the text.
    auto const ethernet = QNetworkConfiguration::BearerEthernet;
    QTest::newRow("WLAN family kept") << QStringLiteral("eth0 Hostednetwork") << QNetworkConfiguration::BearerWLAN
                                      << QNetworkConfiguration::BearerWLAN;
    QTest::newRow("4G family kept") << QStringLiteral("wlan0") << QNetworkConfiguration::Bearer4G
                                    << QNetworkConfiguration::Bearer4G;
    QTest::newRow("hosted network") << QStringLiteral("Microsoft Hostednetwork WiFi") << ethernet
                                    << QNetworkConfiguration::BearerUnknown;
    QTest::newRow("WiFi") << QStringLiteral("Intel WiFi 4G") << ethernet << QNetworkConfiguration::BearerWLAN;
    QTest::newRow("4G before 3G") << QStringLiteral("modem 3G/4G") << ethernet << QNetworkConfiguration::Bearer4G;
    QTest::newRow("3G") << QStringLiteral("modem 2G 3G") << ethernet << QNetworkConfiguration::Bearer3G;
    QTest::newRow("2G") << QStringLiteral("ppp 2G") << ethernet << QNetworkConfiguration::Bearer2G;
    QTest::newRow("wlan prefix") << QStringLiteral("wlan0") << ethernet << QNetworkConfiguration::BearerWLAN;
    // "wlan" counts only at the start of the name, so this bridge stays Ethernet.
    QTest::newRow("wlan inside") << QStringLiteral("br-wlan0") << ethernet << ethernet;
    // None of the three parts matches in this spelling, so the family is returned unchanged.
    QTest::newRow("case matters") << QStringLiteral("wifi 4g WLAN0") << ethernet << ethernet;
    QTest::newRow("plain") << QStringLiteral("eth0") << ethernet << ethernet;
}

void TestNativeTypes::bearerTypeByName()
{
    QFETCH(QString, name);
    QFETCH(QNetworkConfiguration::BearerType, family);
    QFETCH(QNetworkConfiguration::BearerType, expected);

    InternetConnectionInfo const info;
    // Called on a const object: the lookup answers from its two arguments and leaves the active
    // bearers alone.
    QCOMPARE(info.bearerTypeByName(name, family), expected);
}

void TestNativeTypes::connectionFlags_data()
{
    QTest::addColumn<SetOfBearerTypes>("bearers");
    QTest::addColumn<bool>("ethernet");
    QTest::addColumn<bool>("wifi");
    QTest::addColumn<bool>("modem");

    QTest::newRow("none") << SetOfBearerTypes() << false << false << false;
    QTest::newRow("unknown only") << SetOfBearerTypes { QNetworkConfiguration::BearerUnknown } << false << false
                                  << false;
    QTest::newRow("Ethernet") << SetOfBearerTypes { QNetworkConfiguration::BearerEthernet } << true << false << false;
    QTest::newRow("WLAN") << SetOfBearerTypes { QNetworkConfiguration::BearerWLAN } << false << true << false;
    QTest::newRow("2G") << SetOfBearerTypes { QNetworkConfiguration::Bearer2G } << false << false << true;
    QTest::newRow("3G") << SetOfBearerTypes { QNetworkConfiguration::Bearer3G } << false << false << true;
    QTest::newRow("4G") << SetOfBearerTypes { QNetworkConfiguration::Bearer4G } << false << false << true;
    // Of the mobile bearers, 2G, 3G and 4G set the modem flag. LTE and HSPA are types of their own
    // and leave all three flags false.
    QTest::newRow("other modems are not counted")
        << SetOfBearerTypes { QNetworkConfiguration::BearerLTE, QNetworkConfiguration::BearerHSPA } << false << false
        << false;
    // The flags do not exclude each other.
    QTest::newRow("all three") << SetOfBearerTypes { QNetworkConfiguration::BearerEthernet,
        QNetworkConfiguration::BearerWLAN, QNetworkConfiguration::Bearer3G }
                               << true << true << true;
}

void TestNativeTypes::connectionFlags()
{
    QFETCH(SetOfBearerTypes, bearers);
    QFETCH(bool, ethernet);
    QFETCH(bool, wifi);
    QFETCH(bool, modem);

    InternetConnectionInfo info;
    // Replaces whatever the constructor found on this machine, so the result depends on the row
    // alone.
    info.setActiveBearers(bearers);
    QCOMPARE(info.activeBearers(), bearers);
    QCOMPARE(info.viaEthernet(), ethernet);
    QCOMPARE(info.viaWiFi(), wifi);
    QCOMPARE(info.viaModem(), modem);
    // As QML reads them.
    QCOMPARE(info.property("viaEthernet").toBool(), ethernet);
    QCOMPARE(info.property("viaWiFi").toBool(), wifi);
    QCOMPARE(info.property("viaModem").toBool(), modem);
    QCOMPARE(info.property("activeBearers").value<SetOfBearerTypes>(), bearers);
}

void TestNativeTypes::activeBearersChange()
{
    // The machine's real (possibly empty) configuration list at construction.
    InternetConnectionInfo info;
    SetOfBearerTypes const initial = info.activeBearers();
    QSignalSpy spy(&info, &InternetConnectionInfo::activeBearersChanged);

    info.setActiveBearers(initial);
    QCOMPARE(spy.count(), 0);
    SetOfBearerTypes other = initial;
    // The starting set differs from machine to machine, so a different one is derived from it.
    // {Ethernet} becomes {Ethernet, 2G}; a set that already has 2G is unchanged by the insertion
    // and loses 2G instead.
    other.insert(QNetworkConfiguration::Bearer2G);
    if (other == initial)
        other.remove(QNetworkConfiguration::Bearer2G);
    info.setActiveBearers(other);
    QCOMPARE(spy.count(), 1);
    // An equal set is no change, so the count stays at 1 until the initial set comes back.
    info.setActiveBearers(other);
    QCOMPARE(spy.count(), 1);
    info.setActiveBearers(initial);
    QCOMPARE(spy.count(), 2);
}

void TestNativeTypes::pageRows_data()
{
    QTest::addColumn<int>("sourceCount");
    QTest::addColumn<int>("sectionCount");
    QTest::addColumn<int>("rows");

    // The number of pages is the source count divided by the section size, rounded up, and at
    // least 1. So 11 items in tens make 2 pages and 17 in eights make 3. An empty source, and a
    // count or size that is zero or negative, still give one page.
    QTest::newRow("empty") << 0 << 10 << 1;
    QTest::newRow("one page") << 10 << 10 << 1;
    QTest::newRow("one more") << 11 << 10 << 2;
    QTest::newRow("two full") << 20 << 10 << 2;
    QTest::newRow("pages of eight") << 17 << 8 << 3;
    QTest::newRow("thousand") << 1000 << 8 << 125;
    QTest::newRow("no section size") << 5 << 0 << 1;
    QTest::newRow("negative count") << -3 << 10 << 1;
    QTest::newRow("negative section size") << 10 << -2 << 1;
}

void TestNativeTypes::pageRows()
{
    QFETCH(int, sourceCount);
    QFETCH(int, sectionCount);
    QFETCH(int, rows);

    PageModel model;
    // A new model already has its single page before anything is set.
    QCOMPARE(model.rowCount(), 1);
    model.setSectionCount(sectionCount);
    model.setSourceCount(sourceCount);
    QCOMPARE(model.rowCount(), rows);
    QCOMPARE(model.count(), rows);
    QCOMPARE(model.property("count").toInt(), rows);
    QCOMPARE(model.columnCount(), 1);
    QVERIFY(!model.parent(model.index(0, 0)).isValid());
    // The model carries no data; a view uses it only for its number of rows.
    QVERIFY(!model.data(model.index(0, 0), Qt::DisplayRole).isValid());
    // Indexes are made without checking bounds.
    QModelIndex const outside = model.index(rows + 5, 3);
    QVERIFY(outside.isValid());
    QCOMPARE(outside.row(), rows + 5);
    // Even an index beyond the rows gets an invalid value as its answer, so data() has to bear any
    // row.
    QVERIFY(!model.data(outside, Qt::UserRole).isValid());
}

void TestNativeTypes::pageNotifications()
{
    PageModel model;
    model.setSectionCount(10);
    model.setSourceCount(11);
    // Starting point: 11 items in tens are 2 pages. The spies are created after this, so they
    // count only the steps below.
    QCOMPARE(model.count(), 2);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy counts(&model, &PageModel::countChanged);
    QSignalSpy sources(&model, &PageModel::sourceCountChanged);

    // 35 items in tens need 4 pages, so rows 2 and 3 are added behind the existing 0 and 1. The
    // signal's arguments 1 and 2 are the first and the last new row.
    model.setSourceCount(35);
    QCOMPARE(sources.count(), 1);
    // takeFirst() empties this spy, as it does the one for the page count, so later checks on the
    // two start from zero. The spies for inserted and removed rows are never emptied and keep
    // their totals.
    QCOMPARE(sources.takeFirst().at(0).toInt(), 35);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 2);
    QCOMPARE(inserted.first().at(2).toInt(), 3);
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.takeFirst().at(0).toInt(), 4);

    // With 40 to a page, 35 items fit on one page, so rows 1 to 3 go in a single removal.
    model.setSectionCount(40);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 1);
    QCOMPARE(removed.first().at(2).toInt(), 3);
    QCOMPARE(counts.count(), 1);
    QCOMPARE(counts.takeFirst().at(0).toInt(), 1);

    // The same number of pages: no notification.
    model.setSourceCount(36);
    // One signal since the spy was emptied: it belongs to the step from 35 to 36, as changing the
    // section size does not announce the source count.
    QCOMPARE(sources.count(), 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(counts.count(), 0);
    // The same count again announces nothing at all.
    model.setSourceCount(36);
    QCOMPARE(sources.count(), 1);
}

void TestNativeTypes::sectionRows_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("sectionCount");
    QTest::addColumn<QList<int>>("rows");

    // A section starts at index times section size and ends with the source at the latest. Index 2
    // with size 8 starts at 16 and has only 16 to 19 left of 20 items; index 3 would start at 24
    // and is empty. A section size of 0 shows no rows.
    QTest::newRow("first of ten") << 20 << 0 << 10 << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    QTest::newRow("second of eight") << 20 << 1 << 8 << QList<int> { 8, 9, 10, 11, 12, 13, 14, 15 };
    QTest::newRow("last, part filled") << 20 << 2 << 8 << QList<int> { 16, 17, 18, 19 };
    QTest::newRow("beyond the last") << 20 << 3 << 8 << QList<int>();
    QTest::newRow("empty source") << 0 << 0 << 10 << QList<int>();
    QTest::newRow("no section size") << 20 << 0 << 0 << QList<int>();
}

void TestNativeTypes::sectionRows()
{
    QFETCH(int, items);
    QFETCH(int, index);
    QFETCH(int, sectionCount);
    QFETCH(QList<int>, rows);

    // Declared before the proxy, so it is destroyed after it and the proxy never outlives its
    // source.
    QStandardItemModel source;
    for (int i = 0; i < items; ++i)
        source.appendRow(new QStandardItem(QStringLiteral("item %1").arg(i)));
    SectionModel model;
    QCOMPARE(model.index(), 0);
    QCOMPARE(model.sectionCount(), 10);
    model.setSourceModel(&source);
    QSignalSpy indexes(&model, &SectionModel::indexChanged);
    QSignalSpy sizes(&model, &SectionModel::sectionCountChanged);
    model.setProperty("index", index);
    model.setProperty("sectionCount", sectionCount);
    // A signal is expected only where the row differs from the defaults 0 and 10 checked above:
    // the first row sets both to what they were and must stay silent.
    QCOMPARE(indexes.count(), index == 0 ? 0 : 1);
    QCOMPARE(sizes.count(), sectionCount == 10 ? 0 : 1);
    QCOMPARE(sourceRows(model), rows);
    // Checks the data as well as the mapping: each proxy row must deliver the text of the source
    // row it stands for.
    for (int row = 0; row < rows.size(); ++row)
        QCOMPARE(model.data(model.index(row, 0)).toString(), QStringLiteral("item %1").arg(rows.at(row)));
}

void TestNativeTypes::sectionTrueRow()
{
    QStandardItemModel source;
    // The role numbers matter: trueRow is expected at the first number above the source's highest
    // role, here UserRole + 5 after price at UserRole + 4.
    source.setItemRoleNames({ { Qt::DisplayRole, "display" }, { Qt::UserRole + 4, "price" } });
    for (int i = 0; i < 20; ++i) {
        auto *item = new QStandardItem(QStringLiteral("item %1").arg(i));
        item->setData(i * 10, Qt::UserRole + 4);
        source.appendRow(item);
    }
    SectionModel model;
    model.setSourceModel(&source);
    model.setSectionCount(8);
    model.setIndex(1);

    QHash<int, QByteArray> const roles = model.roleNames();
    QCOMPARE(roles.value(Qt::UserRole + 5), QByteArrayLiteral("trueRow"));
    QCOMPARE(roles.value(Qt::UserRole + 4), QByteArrayLiteral("price"));
    QCOMPARE(model.trueRowRole(), Qt::UserRole + 5);
    QCOMPARE(model.rowCount(), 8);
    for (int row = 0; row < 8; ++row) {
        QModelIndex const index = model.index(row, 0);
        // The true row is the row in the source, counted over all sections. Row 3 of section 1 is
        // source row 8 + 3 = 11, whose price is 110.
        QCOMPARE(model.data(index, Qt::UserRole + 5).toInt(), 8 + row);
        QCOMPARE(model.data(index, Qt::UserRole + 4).toInt(), (8 + row) * 10);
    }
    // Turning the page follows at once.
    model.setIndex(2);
    // Section 2 starts at 16 and holds the last four of the 20 items.
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.data(model.index(0, 0), model.trueRowRole()).toInt(), 16);
}

void TestNativeTypes::activityTimeout()
{
    UserActivityMonitor monitor;
    QVERIFY(monitor.isActive());
    QCOMPARE(monitor.timeout(), 30);
    QSignalSpy timeouts(&monitor, &UserActivityMonitor::timeoutChanged);
    QSignalSpy actives(&monitor, &UserActivityMonitor::activeChanged);

    // The default set once more is no change and stays silent.
    monitor.setTimeout(30);
    QCOMPARE(timeouts.count(), 0);
    monitor.setProperty("timeout", 1);
    QCOMPARE(timeouts.count(), 1);
    QCOMPARE(timeouts.first().at(0).toInt(), 1);
    QCOMPARE(monitor.timeout(), 1);
    // The running timer took the new interval.
    QVERIFY(monitor.isActive());

    // QTRY_VERIFY gives up after five seconds by default, so the timeout of 1 must really have
    // replaced the 30 the monitor started with.
    QTRY_VERIFY(!monitor.isActive());
    // One signal, for running out: changing the timeout before did not touch the active state.
    QCOMPARE(actives.count(), 1);
    // A restart while active emits nothing.
    monitor.restart();
    QVERIFY(monitor.isActive());
    // The first restart wakes an inactive monitor and is announced; the second finds it active and
    // only extends the time.
    QCOMPARE(actives.count(), 2);
    monitor.restart();
    QCOMPARE(actives.count(), 2);
}

void TestNativeTypes::activityRestart_data()
{
    QTest::addColumn<bool>("key");

    QTest::newRow("key press") << true;
    QTest::newRow("mouse press") << false;
}

void TestNativeTypes::activityRestart()
{
    QFETCH(bool, key);

    QQuickWindow window;
    window.resize(200, 200);
    window.show();
    // Waits for the window to be on screen before input is sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The monitor is not told about the window. It has to notice the input through its event
    // filter.
    UserActivityMonitor monitor;
    monitor.setTimeout(1);
    // Must have run out first, as input to an active monitor would cause no signal. The spy is
    // created afterwards and so misses that change.
    QTRY_VERIFY(!monitor.isActive());
    QSignalSpy actives(&monitor, &UserActivityMonitor::activeChanged);

    if (key)
        QTest::keyClick(&window, Qt::Key_A);
    else
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(monitor.isActive());
    // Press and release reach the filter; only the first one turns the monitor active.
    QCOMPARE(actives.count(), 1);
    QTRY_VERIFY(!monitor.isActive());
    // The second signal is the monitor running out again, so input starts a whole new period and
    // does not keep it active for good.
    QCOMPARE(actives.count(), 2);
}

void TestNativeTypes::fpsWhileVisible()
{
    QQuickWindow window;
    window.resize(200, 200);
    // The window's content item is both the visual parent and the owner, so the counter is deleted
    // with the window.
    auto *counter = new FpsCounter(window.contentItem());
    counter->setSize(QSizeF(50, 50));
    QSignalSpy changes(counter, &FpsCounter::fpsChanged);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Frames are only counted while the window is drawn, so the value is waited for after the
    // window is exposed.
    QTRY_VERIFY(counter->fps() > 1);
    QVERIFY(!changes.isEmpty());
    QCOMPARE(changes.last().at(0).toInt(), counter->property("fps").toInt());
    int invoked = -1;
    // fps must be callable as a method too, besides being a property. The -1 put in before shows
    // whether the call delivered a value.
    QVERIFY(QMetaObject::invokeMethod(counter, "fps", Q_RETURN_ARG(int, invoked)));
    QCOMPARE(invoked, counter->fps());
}

void TestNativeTypes::verticalWindowWithoutPortraitScreen()
{
    // The offscreen platform's own screen is wider than high.
    QCOMPARE(QGuiApplication::screens().size(), 1);
    // No screen counts as portrait here, so the result is null. The window then stays hidden on
    // the primary screen instead of going full screen on the wrong one.
    QVERIFY(!VerticalWindow::firstVerticalScreen());
    VerticalWindow window;
    QVERIFY(!window.isVisible());
    QCOMPARE(window.screen(), QGuiApplication::primaryScreen());
    // A wide screen coming is not taken.
    ExtraScreen *wide = addScreen(QRect(800, 0, 1920, 1080));
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(window.screen(), QGuiApplication::primaryScreen());
    QWindowSystemInterface::handleScreenRemoved(wide);
    // Back to one screen; verticalWindowScreens() begins with the same assumption.
    QCOMPARE(QGuiApplication::screens().size(), 1);
}

void TestNativeTypes::verticalWindowScreens()
{
    QScreen *const wide = QGuiApplication::primaryScreen();
    ExtraScreen *portrait = addScreen(QRect(800, 0, 1080, 1920));
    // The new screen is the last in the list, behind the platform's own.
    QScreen *const portraitScreen = QGuiApplication::screens().last();
    QCOMPARE(VerticalWindow::firstVerticalScreen(), portraitScreen);

    {
        // At construction the window takes the portrait screen full screen.
        VerticalWindow window;
        QCOMPARE(window.screen(), portraitScreen);
        QVERIFY(window.isVisible());
        QCOMPARE(window.visibility(), QWindow::FullScreen);
        // The position counts too: the window must start at x = 800, where the portrait screen
        // lies.
        QCOMPARE(window.geometry(), QRect(800, 0, 1080, 1920));
        // Its content keeps the screen's height.
        window.contentItem()->setHeight(100);
        // The height of 100 set before does not last; the window puts its content back to the 1920
        // of the screen.
        QCOMPARE(window.contentItem()->height(), 1920.0);

        // The screen going, the window falls back to the platform's and stays there without a portrait screen.
        QWindowSystemInterface::handleScreenRemoved(portrait);
        // The removal is handled before the call returns, so the result can be compared at once.
        // portrait is deleted from here on.
        QCOMPARE(window.screen(), wide);
        // A second portrait screen comes: the window moves to it.
        ExtraScreen *second = addScreen(QRect(0, 600, 1080, 1920));
        QScreen *const secondScreen = QGuiApplication::screens().last();
        QCOMPARE(window.screen(), secondScreen);
        // Another screen going changes nothing.
        ExtraScreen *third = addScreen(QRect(2000, 0, 1200, 1900));
        QWindowSystemInterface::handleScreenRemoved(third);
        // The third screen was portrait as well, 1200 by 1900. A window that already has a
        // portrait screen moves neither when another comes nor when it goes.
        QCOMPARE(window.screen(), secondScreen);
        QWindowSystemInterface::handleScreenRemoved(second);
        QCOMPARE(window.screen(), wide);
    }
    {
        // Two portrait screens: losing the window's moves it to the other.
        ExtraScreen *first = addScreen(QRect(800, 0, 1080, 1920));
        // Starts at 800 + 1080 = 1880, right beside the first, so the two do not overlap.
        ExtraScreen *second = addScreen(QRect(1880, 0, 1080, 1920));
        // A copy of the list taken before the removal: 0 is the platform's screen, 1 the first
        // portrait and 2 the second. After the removal entry 1 points to a deleted screen and only
        // entry 2 may be used.
        QList<QScreen *> const screens = QGuiApplication::screens();
        VerticalWindow window;
        QCOMPARE(window.screen(), screens.at(1));
        QWindowSystemInterface::handleScreenRemoved(first);
        QCOMPARE(window.screen(), screens.at(2));
        // Removed while the window still exists, so it has to cope with losing its last portrait
        // screen too.
        QWindowSystemInterface::handleScreenRemoved(second);
    }
    QCOMPARE(QGuiApplication::screens().size(), 1);
}

// Ends the stretch in which the deprecated network types may be named without a warning.
QT_WARNING_POP

ZT_GUI_TEST_MAIN(TestNativeTypes)
#include "tst_nativetypes.moc"
