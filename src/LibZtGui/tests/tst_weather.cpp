/*
 * Drives Weather through Qt Test: a typical test stores an answer in the shared
 * LoopbackPageServer, builds a forecast pointed at it, starts it inside downloads() and compares
 * the days, the city, the validity and the pending timer. The free functions at the top build the
 * JSON answers and turn days, replies and timers into values that can be compared. The server
 * lives for the whole run and the GUI fixture is shared between tests, so request counts are taken
 * relative to an earlier count or after a clear, and machine switches that a test changes are put
 * back at its end.
 */
#include "ConfigurationGroupFixture.h"
#include "GuiManagerFixture.h"
#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "LoopbackPageServer.h"
#include "QmlWarningCollector.h"
#include "SqliteShell.h"
#include "TestGuiEnvironment.h"

#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "machine/Machine.h"
#include "machine/connectivity/modem3G/ModemManager.h"
#include "machine/connectivity/modem3G/ModemParameters.h"
#include "machine/NetworkManager.h"
#include "weather/Weather.h"
#include "weather/WeatherDay.h"

#include <QImage>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// One day as "temperature;local date and time;picture", the date empty when invalid.
QString describe(WeatherDay const *day)
{
    // Converting to local time makes the expected texts depend on the time zone: 00:00 UTC prints
    // as 01:00 here. An invalid date leaves the middle field empty, as in "3;;Hail.png", and the
    // picture is cut to the text after its last slash.
    QDateTime const date = day->date();
    return QStringLiteral("%1;%2;%3")
        .arg(day->temperature())
        .arg(date.isValid() ? date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString())
        .arg(day->iconSource().section(QLatin1Char('/'), -1));
}

// Keeps the order of the forecast's list, so comparing the result checks the order of the days
// along with their content.
QStringList describe(Weather const &weather)
{
    QStringList days;
    for (WeatherDay const *day : weather.dayList())
        days.append(describe(day));
    return days;
}

// The search goes through all levels because replies are children of the network access manager
// and not of the forecast itself. Finished replies are skipped, since they can stay children until
// they are deleted.
int runningReplies(Weather const &weather)
{
    int running = 0;
    for (QNetworkReply const *reply : weather.findChildren<QNetworkReply *>()) {
        if (reply->isRunning())
            ++running;
    }
    return running;
}

// Looks at direct children only, so a timer that belongs to an object deeper down, such as the
// network access manager, cannot be taken for the forecast's own.
QList<QTimer *> activeTimers(Weather const &weather)
{
    QList<QTimer *> active;
    for (QTimer *timer : weather.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->isActive())
            active.append(timer);
    }
    return active;
}

// 2015-01-05 00:00 UTC, a Monday; 01:00 in the tests' time zone.
constexpr qint64 Monday = 1420416000;

// A first-shape list entry.
QByteArray firstEntry(qint64 seconds, QByteArray const &temperature, QByteArray const &icon)
{
    // The temperature goes in without quotes, so the caller decides its JSON type: "5" becomes a
    // number and "\"7\"" a text. The icon is quoted here.
    return "{\"dt\":" + QByteArray::number(seconds) + ",\"temp\":{\"day\":" + temperature
        + "},\"weather\":[{\"icon\":\"" + icon + "\"}]}";
}

// The city and the entries are inserted without escaping, and no entries give an empty array. Some
// rows edit the result with replace() or chopped(1), so they depend on the exact spelling of the
// "cod" part and on the closing brace being the last byte.
QByteArray firstAnswer(QByteArray const &city, QList<QByteArray> const &entries)
{
    QByteArray list;
    for (QByteArray const &entry : entries)
        list += (list.isEmpty() ? "" : ",") + entry;
    return "{\"cod\":\"200\",\"city\":{\"name\":\"" + city + "\"},\"list\":[" + list + "]}";
}

// A second-shape forecast entry.
QByteArray secondEntry(QByteArray const &date, QByteArray const &high, QByteArray const &code)
{
    // The high is inserted as given while the code is quoted here: "\"68\"" makes the high a text
    // and "50" makes it a number, a difference the expected temperatures depend on.
    return "{\"date\":\"" + date + "\",\"high\":" + high + ",\"code\":\"" + code + "\"}";
}

// The location must be empty or end with its own comma, because "item" follows it directly. The
// count is inserted as given, so a text or a fraction can be tried as well.
QByteArray secondAnswer(QByteArray const &count, QList<QByteArray> const &entries, QByteArray const &location)
{
    QByteArray list;
    for (QByteArray const &entry : entries)
        list += (list.isEmpty() ? "" : ",") + entry;
    return "{\"query\":{\"count\":" + count + ",\"results\":{\"channel\":{" + location + "\"item\":{\"forecast\":["
        + list + "]}}}}}";
}

// Restores the time scale of the delays when it goes.
struct ScaledTimers
{
    // The factor is global. A failing check returns from the test function at once, so the reset
    // sits in a destructor where that return cannot skip it. It sets 1 and not the earlier factor,
    // so these objects are not meant to be nested.
    explicit ScaledTimers(double factor) { TimerScale::setFactor(factor); }
    ~ScaledTimers() { TimerScale::setFactor(1); }
};

} // namespace

// The forecast against a loopback web server of the test, on the machine and active configuration of the GUI
// manager's fixture: both answer shapes, the pictures, the address, failures and retries, the board's network
// check, activation, the settings exchange and one download at a time over any number of restarts.
class TestWeather : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once at the start, init() before each test function and data
    // row, and cleanupTestCase() once at the end. A function ending in _data supplies the rows for
    // the test of the same name.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void firstShape_data();
    void firstShape();
    void secondShape_data();
    void secondShape();
    void iconRules_data();
    void iconRules();
    void picturesExist();
    void cityInAddress_data();
    void cityInAddress();
    void noUsableAddress_data();
    void noUsableAddress();
    void networkErrors_data();
    void networkErrors();
    void retryThenRefresh();
    void droppedReplyChangesNothing();
    void boardWithoutNetwork();
    void activation();
    void loadAndSave();
    void restartsKeepOneDownload();
    void dayTexts_data();
    void dayTexts();
    void fromQml();
    void withoutConfiguration();

private:
    // A forecast of the test's own, enabled, downloading from the server's paths.
    std::unique_ptr<Weather> forecast(QStringList const &paths, int index = 0) const;
    // Runs the start and waits until the last reply it made has been handled.
    static bool downloads(Weather &weather, std::function<void()> const &start);

    // Held by pointer so that withoutConfiguration() can release it in the middle of the run;
    // init() builds it when it is absent.
    std::unique_ptr<GuiManagerFixture> m_fixture;
    std::unique_ptr<LoopbackPageServer> m_server;
};

// Runs before init() builds the fixture, because the scene graph backend has to be chosen before
// the first Qt Quick window exists.
void TestWeather::initTestCase()
{
    // Lets the signal spy in downloads() record the reply pointer that
    // QNetworkAccessManager::finished carries.
    qRegisterMetaType<QNetworkReply *>();
    // The fixture's root window is shown while the downloads run: drawn without OpenGL.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    m_server = std::make_unique<LoopbackPageServer>();
    QVERIFY(m_server->isListening());
}

// The platform is set to desktop before each test, so a board test that stopped half-way does not
// pass its platform on to the next one.
void TestWeather::init()
{
    // Building is skipped while the fixture exists, so settings and machine switches changed by
    // one test are still there for the next.
    if (!m_fixture)
        m_fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(m_fixture->isReady());
    m_fixture->environment()->setPlatform(HardwareEnvironment::PlatformDesktop);
}

void TestWeather::cleanupTestCase()
{
    m_fixture.reset();
    m_server.reset();
}

// The addresses keep the order of the paths, so the index picks directly from them. Nothing is
// loaded from the configuration here; the caller can still set a city and then starts the download
// itself.
std::unique_ptr<Weather> TestWeather::forecast(QStringList const &paths, int index) const
{
    auto weather = std::make_unique<Weather>();
    QStringList urls;
    for (QString const &path : paths)
        urls.append(m_server->address(path));
    weather->setUrls(urls);
    weather->setUrlIndex(index);
    weather->setIsEnabled(true);
    return weather;
}

// Needs a start that sends at least one request, otherwise the wait runs to its limit of 20
// seconds and answers false. True means only that the replies have ended: failures signal finished
// too, so the tests check the validity on their own.
bool TestWeather::downloads(Weather &weather, std::function<void()> const &start)
{
    // The spy is connected before the start, so that a finish signalled during the start is not
    // missed.
    QSignalSpy finished(weather.findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished);
    start();
    // Both conditions are needed. Without a finish seen, a start that has not sent anything yet
    // would look complete; without the count of running replies, the finish of a reply dropped by
    // a restart would end the wait too early.
    return QTest::qWaitFor([&] { return !finished.isEmpty() && runningReplies(weather) == 0; }, 20000);
}

// The city tells how far an answer was accepted. "Configured" is what the test sets beforehand, so
// it remains where the whole answer is refused, while "Roma" with no days means that the head was
// accepted and the list gave nothing.
void TestWeather::firstShape_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QString>("city");

    // The entries are 86400 seconds apart, so the days run from Monday to Sunday at the same hour.
    // The fifth, with icon 09d, is the last one kept; those with 10n and 11d are dropped.
    QList<QByteArray> week;
    QByteArray const icons[] = { "01d", "02n", "03d", "04n", "09d", "10n", "11d" };
    for (int day = 0; day < 7; ++day)
        week.append(firstEntry(Monday + day * 86400, QByteArray::number(20 + day), icons[day]));
    QTest::newRow("seven entries, five kept")
        << firstAnswer("Roma", week)
        << QStringList { "20;2015-01-05 01:00;Sunny.png", "21;2015-01-06 01:00;Sunny_Cloud.png",
               "22;2015-01-07 01:00;Cloud.png", "23;2015-01-08 01:00;Cloud.png", "24;2015-01-09 01:00;Rain.png" }
        << "Roma";
    // A readable day, so that an empty list in the rows below shows that the answer was refused
    // and not that there was nothing to read.
    QByteArray const one = firstEntry(Monday, "5", "01d");
    QTest::newRow("status as a number") << firstAnswer("Roma", { one }).replace("\"200\"", "200") << QStringList()
                                        << "Configured";
    QTest::newRow("status of another value")
        << firstAnswer("Roma", { one }).replace("\"200\"", "\"404\"") << QStringList() << "Configured";
    QTest::newRow("status missing") << firstAnswer("Roma", { one }).replace("\"cod\":\"200\",", "") << QStringList()
                                    << "Configured";
    // An empty name refuses the whole answer, days included, just as a missing name does in the
    // next row.
    QTest::newRow("empty city") << firstAnswer("", { one }) << QStringList() << "Configured";
    QTest::newRow("city without a name") << QByteArray("{\"cod\":\"200\",\"city\":{\"id\":3},\"list\":[" + one + "]}")
                                         << QStringList() << "Configured";
    QTest::newRow("not JSON") << QByteArray("<html>Service down</html>") << QStringList() << "Configured";
    QTest::newRow("JSON array") << QByteArray("[" + one + "]") << QStringList() << "Configured";
    QTest::newRow("no day, city taken") << firstAnswer("Roma", {}) << QStringList() << "Roma";
    QTest::newRow("list not an array") << QByteArray(
        "{\"cod\":\"200\",\"city\":{\"name\":\"Roma\"},\"list\":{\"dt\":0}}")
                                       << QStringList() << "Roma";
    // -2.7 gives -2 and 21.9 gives 21, while -0.5 gives 0. The text "7" is not a number and reads
    // as 0, and 1e12 is held at 2147483647, the largest 32-bit int.
    QTest::newRow("temperatures truncated toward zero")
        << firstAnswer("Roma",
               { firstEntry(Monday, "-2.7", "01d"), firstEntry(Monday, "21.9", "01d"),
                   firstEntry(Monday, "-0.5", "01d"), firstEntry(Monday, "\"7\"", "01d"),
                   firstEntry(Monday, "1e12", "01d") })
        << QStringList { "-2;2015-01-05 01:00;Sunny.png", "21;2015-01-05 01:00;Sunny.png",
               "0;2015-01-05 01:00;Sunny.png", "0;2015-01-05 01:00;Sunny.png", "2147483647;2015-01-05 01:00;Sunny.png" }
        << "Roma";
    // A text or a fraction as "dt" counts as second 0, which is 1970-01-01 01:00 in local time.
    // The huge value fits 64 bits but no calendar date, so the date is invalid, yet the day stays
    // in the list. Missing parts give temperature 0 and the Hail picture.
    QTest::newRow("dates of the wrong type or beyond the calendar")
        << firstAnswer("Roma",
               { QByteArray("{\"dt\":\"1420416000\",\"temp\":{\"day\":1},\"weather\":[{\"icon\":\"13d\"}]}"),
                   QByteArray("{\"dt\":1420416000.5,\"temp\":{\"day\":2},\"weather\":[{\"icon\":\"13d\"}]}"),
                   QByteArray("{\"dt\":9000000000000000000,\"temp\":{\"day\":3},\"weather\":[]}"), QByteArray("{}") })
        << QStringList { "1;1970-01-01 01:00;Snow.png", "2;1970-01-01 01:00;Snow.png", "3;;Hail.png",
               "0;1970-01-01 01:00;Hail.png" }
        << "Roma";
    // The tail after the zero byte would make the text invalid JSON if it were read, so the day
    // appears only because reading stops at that byte.
    QTest::newRow("text up to a zero byte")
        << QByteArray(firstAnswer("Roma", { one }) + QByteArray(1, '\0') + "{\"broken\"")
        << QStringList { "5;2015-01-05 01:00;Sunny.png" } << "Roma";
    // The framework's reader would lose the memory of the replaced list.
    QTest::newRow("key twice") << QByteArray(firstAnswer("Roma", { one }).chopped(1) + ",\"list\":[" + one + "]}")
                               << QStringList() << "Configured";
    QTest::newRow("key twice, once escaped")
        << QByteArray(firstAnswer("Roma", { one }).chopped(1) + ",\"\\u006cist\":[" + one + "]}") << QStringList()
        << "Configured";
    // "dt" occurs twice, but in separate objects, so this is no repetition. Second 86400 is one
    // day after second 0 and gives 1970-01-02.
    QTest::newRow("same key in two objects")
        << QByteArray("{\"cod\":\"200\",\"city\":{\"name\":\"Roma\"},"
                      "\"list\":[{\"dt\":0},{\"dt\":86400}]}")
        << QStringList { "0;1970-01-01 01:00;Hail.png", "0;1970-01-02 01:00;Hail.png" } << "Roma";
    // The literal is split after \xb8 because the following "be" are hexadecimal digits too and
    // would be read as part of the escape.
    QTest::newRow("city in UTF-8") << firstAnswer("K\xc3\xb8"
                                                  "benhavn",
        { one }) << QStringList { "5;2015-01-05 01:00;Sunny.png" }
                                   << QString::fromUtf8("København");
}

// The first shape read from the server's answer: the status as a text "200", a city name, at most five days.
void TestWeather::firstShape()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, days);
    QFETCH(QString, city);

    // The answer has to be in place before init() sends the request.
    m_server->setAnswer(QStringLiteral("/first"), answer, "application/json");
    std::unique_ptr<Weather> weather = forecast({ QStringLiteral("/first") });
    weather->setCity(QStringLiteral("Configured"));
    QVERIFY(downloads(*weather, [&] { weather->init(); }));
    QCOMPARE(describe(*weather), days);
    QCOMPARE(weather->city(), city);
    // An answer without days still counts as a download.
    QVERIFY(weather->isValid());
    QCOMPARE(weather->error(), QString());
    // The forecast owns its days as child objects. restartsKeepOneDownload() relies on this when
    // it counts days by searching the children.
    for (WeatherDay const *day : weather->dayList())
        QCOMPARE(day->parent(), weather.get());
}

// As in the first shape, a refused answer leaves "Configured" and no days. An accepted one
// replaces the city even when its dates or highs cannot be read.
void TestWeather::secondShape_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QString>("city");

    // Ends with the comma that secondAnswer() expects from a location.
    QByteArray const location = "\"location\":{\"city\":\"Torino\"},";
    // 68 degrees Fahrenheit are (68 - 32) * 5 / 9 = 20 degrees Celsius, and code 32 is Sunny; the
    // expected days below repeat these values.
    QByteArray const one = secondEntry("5 Jan 2015", "\"68\"", "32");
    // The forecast holds a readable day, so the empty list is the work of the count alone. The
    // next rows do the same with a missing count, a text and a fraction.
    QTest::newRow("count zero") << secondAnswer("0", { one }, location) << QStringList() << "Configured";
    QTest::newRow("count missing") << secondAnswer("0", { one }, location).replace("\"count\":0,", "") << QStringList()
                                   << "Configured";
    QTest::newRow("count as a text") << secondAnswer("\"1\"", { one }, location) << QStringList() << "Configured";
    QTest::newRow("count with a fraction") << secondAnswer("0.5", { one }, location) << QStringList() << "Configured";
    QTest::newRow("not JSON") << QByteArray("count=1") << QStringList() << "Configured";
    // 50 gives 10 and -40 stays -40. 0 gives -17.8, truncated to -17. "warm" and the unquoted 50
    // both read as 0 and so give -17 too: a high counts only when it is a text.
    QTest::newRow("highs in Fahrenheit") << secondAnswer("1",
        { secondEntry("5 Jan 2015", "\"50\"", "26"), secondEntry("6 Jan 2015", "\"0\"", "5"),
            secondEntry("7 Jan 2015", "\"-40\"", "12"), secondEntry("8 Jan 2015", "\"warm\"", "47"),
            secondEntry("9 Jan 2015", "50", "abc") },
        location)
                                         << QStringList { "10;2015-01-05 00:00;Cloud.png",
                                                "-17;2015-01-06 00:00;Snow.png", "-40;2015-01-07 00:00;Rain.png",
                                                "-17;2015-01-08 00:00;Storm.png", "-17;2015-01-09 00:00;Hail.png" }
                                         << "Torino";
    QTest::newRow("six days, five kept") << secondAnswer("6", { one, one, one, one, one, one },
        location) << QStringList(QVector<QString>(5, QStringLiteral("20;2015-01-05 00:00;Sunny.png")).toList())
                                         << "Torino";
    // Unlike the first shape, where an answer without a city name is refused, this one keeps its
    // day and sets the city to an empty text.
    QTest::newRow("no location empties the city")
        << secondAnswer("1", { one }, "") << QStringList { "20;2015-01-05 00:00;Sunny.png" } << "";
    // mid(9) cuts the leading {"query": from a complete answer, so its value can follow a second
    // "query" key in the same object. The answer is refused although the second value is usable.
    QTest::newRow("key twice") << QByteArray(
        "{\"query\":{\"count\":0},\"query\":" + secondAnswer("1", { one }, location).mid(9))
                               << QStringList() << "Configured";
    // An ISO date, a day that does not exist and an Italian month name each give an invalid date.
    // The day is kept with its temperature and picture.
    QTest::newRow("dates not in the English form") << secondAnswer("3",
        { secondEntry("2015-01-05", "\"68\"", "32"), secondEntry("31 Feb 2015", "\"68\"", "32"),
            secondEntry("5 gen 2015", "\"68\"", "32") },
        location) << QStringList { "20;;Sunny.png", "20;;Sunny.png", "20;;Sunny.png" }
                                                   << "Torino";
}

// The second shape: a non-zero whole "count", highs in Fahrenheit as texts, English dates.
void TestWeather::secondShape()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, days);
    QFETCH(QString, city);

    m_server->setAnswer(QStringLiteral("/second"), answer, "application/json");
    // Index 1 chooses both the address and the second answer shape; the first path only fills
    // position 0. The expected times are 00:00 and not 01:00, because these dates come as local
    // days and not as UTC seconds.
    std::unique_ptr<Weather> weather = forecast({ QStringLiteral("/unused"), QStringLiteral("/second") }, 1);
    weather->setCity(QStringLiteral("Configured"));
    QVERIFY(downloads(*weather, [&] { weather->init(); }));
    QCOMPARE(describe(*weather), days);
    QCOMPARE(weather->city(), city);
    QVERIFY(weather->isValid());
}

// The two rules read codes differently: index 0 looks for digits inside a text, while other
// indexes go by the whole number. So 13 is Snow in the first rule and Rain in the second.
void TestWeather::iconRules_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("picture");

    struct Row
    {
        int index;
        char const *code;
        char const *picture;
    };
    // For index 0, "1001" is Sunny because it contains 01. "x13-02" contains both 13 and 02 and
    // gives Sunny_Cloud, so 02 is tried before 13. "O1d" starts with a letter O and matches
    // nothing, which leaves Hail.
    Row const rows[] = { { 0, "01d", "Sunny" }, { 0, "01n", "Sunny" }, { 0, "02d", "Sunny_Cloud" },
        { 0, "03d", "Cloud" }, { 0, "04n", "Cloud" }, { 0, "09d", "Rain" }, { 0, "10n", "Hail" }, { 0, "11d", "Storm" },
        { 0, "13d", "Snow" }, { 0, "50d", "Hail" }, { 0, "", "Hail" },
        // The first text found in the rule's order decides, and the search minds the case.
        { 0, "1001", "Sunny" }, { 0, "x13-02", "Sunny_Cloud" }, { 0, "O1d", "Hail" }, { 1, "0", "Hail" },
        { 1, "6", "Hail" }, { 1, "17", "Hail" }, { 1, "18", "Hail" }, { 1, "abc", "Hail" }, { 1, "1", "Storm" },
        { 1, "4", "Storm" }, { 1, "37", "Storm" }, { 1, "39", "Storm" }, { 1, "47", "Storm" }, { 1, "5", "Snow" },
        { 1, "7", "Snow" }, { 1, "8", "Snow" }, { 1, "14", "Snow" }, { 1, "16", "Snow" }, { 1, "41", "Snow" },
        { 1, "43", "Snow" }, { 1, "46", "Snow" }, { 1, "9", "Rain" }, { 1, "13", "Rain" }, { 1, "35", "Rain" },
        { 1, "40", "Rain" }, { 1, "45", "Rain" }, { 1, "19", "Cloud" }, { 1, "26", "Cloud" }, { 1, "30", "Cloud" },
        { 1, "33", "Sunny_Cloud" }, { 1, "34", "Sunny_Cloud" }, { 1, "44", "Sunny_Cloud" }, { 1, "31", "Sunny" },
        { 1, "32", "Sunny" }, { 1, "36", "Sunny" }, { 1, "48", "Sunny" }, { 1, "-1", "Sunny" }, { 1, "3200", "Sunny" },
        // Every index but 0 takes the second rule.
        { 2, "26", "Cloud" }, { -1, "01d", "Hail" } };
    // The row name carries the index and the code, since the same code can appear under two
    // indexes.
    for (Row const &row : rows) {
        QTest::addRow("%d: \"%s\"", row.index, row.code)
            << row.index << QString::fromLatin1(row.code)
            << QStringLiteral("qrc:/qml/images/%1.png").arg(QLatin1String(row.picture));
    }
}

void TestWeather::iconRules()
{
    QFETCH(int, index);
    QFETCH(QString, code);
    QFETCH(QString, picture);

    // Needs no server: the picture follows from the index and the code alone.
    Weather weather;
    weather.setUrlIndex(index);
    QCOMPARE(weather.iconFromServiceIcon(code), picture);
}

// Every picture the rules name is a resource of the platform.
void TestWeather::picturesExist()
{
    // A set, because many codes share a picture and each file needs to be opened only once.
    QSet<QString> pictures;
    Weather weather;
    for (int index : { 0, 1 }) {
        weather.setUrlIndex(index);
        // Codes are padded to two digits, so 1 becomes "01"; without the zero the text search of
        // index 0 would not find its single-digit codes.
        for (int code = -1; code <= 48; ++code)
            pictures.insert(weather.iconFromServiceIcon(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'))));
    }
    // Checks that the loop reached the full set: Sunny, Sunny_Cloud, Cloud, Rain, Snow, Storm and
    // Hail. A smaller set would leave a picture untested.
    QCOMPARE(pictures.size(), 7);
    for (QString const &picture : qAsConst(pictures)) {
        QVERIFY2(picture.startsWith(QLatin1String("qrc:")), qPrintable(picture));
        // QImage reads resources as ":/path" and not as a qrc address, so the first three letters
        // are cut: "qrc:/qml/images/Snow.png" becomes ":/qml/images/Snow.png". The image is null
        // when the file is missing or cannot be decoded.
        QImage const image(picture.mid(3));
        QVERIFY2(!image.isNull(), qPrintable(picture));
    }
}

// The third column is the path and query as the server received them, so it shows the encoding
// that was really sent.
void TestWeather::cityInAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("request");

    QTest::newRow("no placeholder") << "/forecast?q=Milano"
                                    << "Roma"
                                    << "/forecast?q=Milano";
    QTest::newRow("twice") << "/forecast/##city##?q=##city##"
                           << "Roma"
                           << "/forecast/Roma?q=Roma";
    // The upper-case placeholder is not replaced. Its first # then starts the fragment of the
    // address, and a fragment is not sent to a server, so the request ends after "Roma".
    QTest::newRow("placeholder case minded") << "/forecast?q=##city####CITY##"
                                             << "Roma"
                                             << "/forecast?q=Roma";
    // The letter ã is sent as its two UTF-8 bytes, %C3%A3, and the space as %20. The & before
    // "units" belongs to the address and stays as it is; in the next row an & inside the city
    // becomes %26.
    QTest::newRow("characters encoded") << "/forecast?q=##city##&units=metric" << QString::fromUtf8("São Paulo")
                                        << "/forecast?q=S%C3%A3o%20Paulo&units=metric";
    // The city cannot add a parameter, a path or a fragment of its own.
    QTest::newRow("delimiters encoded") << "/forecast?q=##city##&units=metric"
                                        << "Roma&appid=x/../#top"
                                        << "/forecast?q=Roma%26appid%3Dx%2F..%2F%23top&units=metric";
    QTest::newRow("empty city") << "/forecast?q=##city##"
                                << ""
                                << "/forecast?q=";
}

void TestWeather::cityInAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, city);
    QFETCH(QString, request);

    // The server has logged the requests of earlier tests as well. After the clear, the comparison
    // at the end demands exactly one request, so setting the city must not send one of its own.
    m_server->requests.clear();
    std::unique_ptr<Weather> weather = forecast({ address });
    weather->setCity(city);
    // No answer is stored for these paths and the outcome is not checked, because a finished reply
    // is enough to have the request logged.
    QVERIFY(downloads(*weather, [&] { weather->init(); }));
    QCOMPARE(m_server->requests, QStringList { request });
}

void TestWeather::noUsableAddress_data()
{
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<int>("index");

    QTest::newRow("no address") << QStringList() << 0;
    // Valid positions are 0 to 2, so 3 is the first one past the end.
    QTest::newRow("index past three addresses") << QStringList { "http://a.example/", "http://b.example/", "" } << 3;
    QTest::newRow("negative index") << QStringList { "http://a.example/" } << -1;
    // The bracket that opens an IPv6 host is not closed, which makes the address invalid.
    QTest::newRow("address that does not parse") << QStringList { "http://[127.0.0.1/forecast" } << 0;
    // Once the city is filled in, the port reads "Roma", which is no number. The address therefore
    // has to be checked after the replacement and not only before it.
    QTest::newRow("city placeholder in the port") << QStringList { "http://127.0.0.1:##city##/" } << 0;
}

// Nothing is sent, nothing is retried, and the warning says why.
void TestWeather::noUsableAddress()
{
    QFETCH(QStringList, urls);
    QFETCH(int, index);

    Weather weather;
    weather.setUrls(urls);
    weather.setUrlIndex(index);
    weather.setIsEnabled(true);
    weather.setCity(QStringLiteral("Roma"));
    QSignalSpy valid(&weather, &Weather::isValidChanged);
    // The spy and the log catcher have to exist before init(), because the warning is written
    // during that call.
    LogLineCatcher log;
    // init() answers true although nothing could be sent, so its result does not tell whether a
    // download has started.
    QVERIFY(weather.init());
    QVERIFY(anyContains(
        trimmedMessages(log, LogLevel::Warning), QStringLiteral("void Weather::startDownloadSlot() No URL available")));
    QCOMPARE(runningReplies(weather), 0);
    // A failed request would have left a retry timer running; an address that cannot be used
    // leaves none.
    QVERIFY(activeTimers(weather).isEmpty());
    QVERIFY(!weather.isValid());
    QCOMPARE(valid.count(), 0);
}

void TestWeather::networkErrors_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("drop");

    QTest::newRow("not found") << "/errors/missing" << 404 << false;
    QTest::newRow("server error") << "/errors/failing" << 500 << false;
    QTest::newRow("dropped connection") << "/errors/dropped" << 200 << true;
    // The empty path tells networkErrors() to use a port with no listener instead of the test
    // server; the other two columns are then not read.
    QTest::newRow("nobody listening") << QString() << 0 << false;
}

// A failed download keeps the days shown, clears the validity, keeps the error text and retries in 15 seconds.
void TestWeather::networkErrors()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(bool, drop);

    // A successful download comes first, so that there are days and a validity for the failure to
    // keep or clear.
    m_server->setAnswer(QStringLiteral("/errors/good"),
        firstAnswer("Roma", { firstEntry(Monday, "4", "01d"), firstEntry(Monday, "6", "13d") }), "application/json");
    std::unique_ptr<Weather> weather = forecast({ QStringLiteral("/errors/good") });
    QVERIFY(downloads(*weather, [&] { weather->init(); }));
    QCOMPARE(weather->dayList().size(), 2);
    QVERIFY(weather->isValid());

    QStringList urls;
    if (path.isEmpty()) {
        // Listening lets the system pick a free port. The server object is destroyed at the end of
        // this block, so the address built from its port then refuses connections.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        urls.append(QStringLiteral("http://127.0.0.1:%1/forecast").arg(closed.serverPort()));
    } else {
        LoopbackPageServer::Answer answer;
        answer.body = "{}";
        answer.contentType = "application/json";
        answer.status = status;
        answer.drop = drop;
        m_server->setAnswer(path, answer);
        urls.append(m_server->address(path));
    }
    weather->setUrls(urls);
    // The list holds pointers, so comparing it later proves that the same day objects are still
    // shown and not equal copies.
    QList<WeatherDay *> const shown = weather->dayList();
    QSignalSpy error(weather.get(), &Weather::errorChanged);
    QSignalSpy valid(weather.get(), &Weather::isValidChanged);
    LogLineCatcher log;
    // Calls the slot directly, because init() would empty the days that this test expects to
    // survive.
    QVERIFY(downloads(*weather, [&] { weather->startDownloadSlot(); }));
    QCOMPARE(weather->dayList(), shown);
    QVERIFY(!weather->isValid());
    // One change each: the validity goes from true to false, and the error from empty to a text.
    QCOMPARE(valid.count(), 1);
    QCOMPARE(error.count(), 1);
    QVERIFY(!weather->error().isEmpty());
    QVERIFY(anyContains(trimmedMessages(log, LogLevel::Warning),
        QStringLiteral("void Weather::downloadFinishedSlot(QNetworkReply*) Request failed")));
    // The first download had scheduled a refresh. Finding exactly one timer, with the retry delay,
    // shows that the failure replaced that schedule and did not add to it.
    QList<QTimer *> const timers = activeTimers(*weather);
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers.first()->interval(), Weather::RetryDelayMs);
}

// The retry of a failure and the refresh of a success each come as one download of the one timer.
void TestWeather::retryThenRefresh()
{
    // Retries in 150 ms, refreshes in 600 ms.
    ScaledTimers const scale(0.01);
    m_server->setAnswer(QStringLiteral("/retry"), "{}", "application/json", 503);
    std::unique_ptr<Weather> weather = forecast({ QStringLiteral("/retry") });
    int const before = m_server->requestCount(QStringLiteral("/retry"));
    QVERIFY(downloads(*weather, [&] { weather->init(); }));
    QVERIFY(!weather->isValid());
    QCOMPARE(activeTimers(*weather).size(), 1);
    QCOMPARE(activeTimers(*weather).first()->interval(), TimerScale::scaled(Weather::RetryDelayMs));

    // The retry finds the service back.
    m_server->setAnswer(
        QStringLiteral("/retry"), firstAnswer("Roma", { firstEntry(Monday, "3", "01d") }), "application/json");
    QTRY_VERIFY(weather->isValid());
    // One request came from init() and at least one from the timer. More are allowed, because
    // another retry may fire before the new answer is in place.
    QVERIFY(m_server->requestCount(QStringLiteral("/retry")) >= before + 2);
    QCOMPARE(weather->error(), QString());
    QCOMPARE(describe(*weather), QStringList { "3;2015-01-05 01:00;Sunny.png" });
    QCOMPARE(activeTimers(*weather).size(), 1);
    QCOMPARE(activeTimers(*weather).first()->interval(), TimerScale::scaled(Weather::RefreshDelayMs));
    // The refresh downloads again.
    int const refreshed = m_server->requestCount(QStringLiteral("/retry"));
    // Compares with a count taken after the success, so only a request made later, by the refresh
    // timer, can satisfy it.
    QTRY_VERIFY(m_server->requestCount(QStringLiteral("/retry")) > refreshed);

    // Disabled, the scheduled download does nothing and the chain ends.
    weather->setIsEnabled(false);
    // Waits for both, since the refresh may still be pending or already under way at the moment of
    // disabling.
    QTRY_VERIFY(activeTimers(*weather).isEmpty() && runningReplies(*weather) == 0);
}

// A reply dropped by a new start changes neither the error text nor the validity and schedules nothing.
void TestWeather::droppedReplyChangesNothing()
{
    m_server->setAnswer(
        QStringLiteral("/dropped/good"), firstAnswer("Roma", { firstEntry(Monday, "3", "01d") }), "application/json");
    std::unique_ptr<Weather> weather = forecast({ QStringLiteral("/dropped/good") });
    QVERIFY(downloads(*weather, [&] { weather->init(); }));
    QVERIFY(weather->isValid());

    // The next start needs a reply that is still running, so the address changes to a path whose
    // requests stay open.
    weather->setUrls({ m_server->address(QStringLiteral("/silent")) });
    QSignalSpy error(weather.get(), &Weather::errorChanged);
    QSignalSpy valid(weather.get(), &Weather::isValidChanged);
    int const before = m_server->requestCount(QStringLiteral("/silent"));
    weather->startDownloadSlot();
    // Waits until the request has reached the server. Otherwise the second start could drop the
    // first reply before it was sent, and the count below would come out one short.
    QTRY_COMPARE(m_server->requestCount(QStringLiteral("/silent")), before + 1);
    QCOMPARE(runningReplies(*weather), 1);
    weather->startDownloadSlot();
    QTRY_COMPARE(m_server->requestCount(QStringLiteral("/silent")), before + 2);
    // Two requests have arrived but one reply is running, so the second start ended the first.
    QCOMPARE(runningReplies(*weather), 1);
    QCOMPARE(error.count(), 0);
    QCOMPARE(weather->error(), QString());
    QCOMPARE(valid.count(), 0);
    QVERIFY(weather->isValid());
    // The good download had scheduled a refresh; a new start takes that timer away as well.
    QVERIFY(activeTimers(*weather).isEmpty());
    // The dropped connection is closed.
    QTRY_COMPARE(m_server->openConnections(), 1);
    // Destroying the forecast with a reply still open must close its connection too, which the
    // server then confirms.
    weather.reset();
    QTRY_COMPARE(m_server->openConnections(), 0);
}

// On the board the forecast downloads only with a network interface on; switching one restarts it.
void TestWeather::boardWithoutNetwork()
{
    // The machine belongs to the shared fixture, so the three states are remembered here and put
    // back at the end.
    NetworkManager *network = m_fixture->machine()->networkManager();
    ModemParameters *modem = m_fixture->machine()->modemManager()->modemSettings();
    bool const ethernetWas = network->ethernetParameters()->isActive();
    bool const wifiWas = network->wifiParameters()->isActive();
    bool const modemWas = modem->isEnabled();
    network->ethernetParameters()->setIsActive(false);
    network->wifiParameters()->setIsActive(false);
    modem->setIsEnabled(false);

    QString const path = QStringLiteral("/board");
    m_server->setAnswer(path, firstAnswer("Roma", { firstEntry(Monday, "3", "01d"), firstEntry(Monday, "4", "01d") }),
        "application/json");
    std::unique_ptr<Weather> weather = forecast({ path });
    // A desktop does not look at the network.
    QVERIFY(downloads(*weather, [&] { weather->init(); }));
    QCOMPARE(weather->dayList().size(), 2);
    // The expected total from here on. It goes up by one for each download that should happen, so
    // an extra request shows as well as a missing one.
    int requests = m_server->requestCount(path);

    m_fixture->environment()->setPlatform(HardwareEnvironment::PlatformBoard);
    QString const warning = QStringLiteral(
        "void Weather::startDownloadSlot() Cannot download weather information, network connectivity is disabled");
    {
        // A start keeps the days; nothing is sent or retried.
        LogLineCatcher log;
        weather->startDownloadSlot();
        QCOMPARE(weather->dayList().size(), 2);
        QVERIFY(!weather->isValid());
        QVERIFY(anyContains(trimmedMessages(log, LogLevel::Warning), warning));
        QCOMPARE(runningReplies(*weather), 0);
        QVERIFY(activeTimers(*weather).isEmpty());
    }
    // Pairs an interface with the name that a failing check prints.
    struct Switch
    {
        char const *name;
        NetworkParameters *parameters;
    };
    for (Switch const &interface :
        { Switch { "Ethernet", network->ethernetParameters() }, Switch { "Wi-Fi", network->wifiParameters() } }) {
        QSignalSpy switched(interface.parameters, &NetworkParameters::isActiveChanged);
        // The forecast is not called here: switching the interface on is enough to start the
        // download, so it must be listening to the interface.
        QVERIFY2(downloads(*weather, [&] { interface.parameters->setIsActive(true); }), interface.name);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(m_server->requestCount(path), ++requests);
        QVERIFY(weather->isValid());
        QCOMPARE(weather->dayList().size(), 2);
        // Switched off again: the restart empties the days and downloads nothing.
        LogLineCatcher log;
        interface.parameters->setIsActive(false);
        // Repeating the same value must not signal again. The spy therefore holds two changes, one
        // for on and one for off.
        interface.parameters->setIsActive(false);
        QCOMPARE(switched.count(), 2);
        QVERIFY(weather->dayList().isEmpty());
        QVERIFY(!weather->isValid());
        QVERIFY(anyContains(trimmedMessages(log, LogLevel::Warning), warning));
        QCOMPARE(m_server->requestCount(path), requests);
    }
    // The modem counts as a network as well.
    modem->setIsEnabled(true);
    // With both interfaces off, the modem alone has to allow this download, which init() starts.
    QVERIFY(downloads(*weather, [&] { weather->init(); }));
    QCOMPARE(m_server->requestCount(path), ++requests);

    // The platform goes back first, so the restored switches act on a desktop, where the network
    // state does not matter to the forecast.
    m_fixture->environment()->setPlatform(HardwareEnvironment::PlatformDesktop);
    modem->setIsEnabled(modemWas);
    network->ethernetParameters()->setIsActive(ethernetWas);
    network->wifiParameters()->setIsActive(wifiWas);
}

// The forecast starts active; switching off does nothing else, switching on restarts it.
void TestWeather::activation()
{
    QString const path = QStringLiteral("/active");
    m_server->setAnswer(path, firstAnswer("Roma", { firstEntry(Monday, "3", "01d") }), "application/json");
    std::unique_ptr<Weather> weather = forecast({ path });
    QVERIFY(weather->isActive());
    QVERIFY(downloads(*weather, [&] { weather->init(); }));
    int const requests = m_server->requestCount(path);
    // Keeps the pointers, so the later comparison shows that switching off leaves the very same
    // day objects in place.
    QList<WeatherDay *> const shown = weather->dayList();
    QCOMPARE(shown.size(), 1);

    QSignalSpy active(weather.get(), &Weather::isActiveChanged);
    QSignalSpy days(weather.get(), &Weather::daysChanged);
    weather->setIsActive(false);
    // A second false is no change and must not signal.
    weather->setIsActive(false);
    QCOMPARE(active.count(), 1);
    QCOMPARE(active.first().first().toBool(), false);
    QCOMPARE(weather->dayList(), shown);
    QCOMPARE(days.count(), 0);
    // Inactive, a start does nothing.
    weather->startDownloadSlot();
    // init() empties the days even while the forecast is inactive, though no download follows to
    // fill them again.
    weather->init();
    QVERIFY(weather->dayList().isEmpty());
    QCOMPARE(runningReplies(*weather), 0);

    // Switching on starts the download by itself, with no call to init().
    QVERIFY(downloads(*weather, [&] { weather->setIsActive(true); }));
    QCOMPARE(active.count(), 2);
    QCOMPARE(active.last().first().toBool(), true);
    QCOMPARE(m_server->requestCount(path), requests + 1);
    QCOMPARE(weather->dayList().size(), 1);

    // Disabled, activation empties the days and downloads nothing.
    weather->setIsEnabled(false);
    // Goes through false first, because setting true again would change nothing and so would not
    // restart. Being active is not enough for a download: the forecast has to be enabled too.
    weather->setIsActive(false);
    weather->setIsActive(true);
    QVERIFY(weather->dayList().isEmpty());
    QCOMPARE(runningReplies(*weather), 0);
    QVERIFY(activeTimers(*weather).isEmpty());
    QCOMPARE(m_server->requestCount(path), requests + 1);
}

// load and save exchange the settings with the active configuration; the initial state follows the edits.
void TestWeather::loadAndSave()
{
    // The values are written to the settings directly, so what the forecast shows later can only
    // have come through load().
    GeneralSettings *general = m_fixture->configuration()->generalSettings();
    QStringList const stored = { m_server->address(QStringLiteral("/saved/first?q=##city##")),
        m_server->address(QStringLiteral("/saved/second?q=##city##")),
        m_server->address(QStringLiteral("/saved/user?q=##city##")) };
    general->setWeatherAddresses(stored);
    general->setWeatherIndex(1);
    general->setWeatherCity(QStringLiteral("Lyon"));
    general->setWeatherEnabled(true);
    m_server->setAnswer(QStringLiteral("/saved/second"),
        secondAnswer("1", { secondEntry("5 Jan 2015", "\"50\"", "26") }, "\"location\":{\"city\":\"Lyon\"},"),
        "application/json");
    // Every index but the first reads the second shape.
    m_server->setAnswer(QStringLiteral("/saved/user"),
        secondAnswer("1", { secondEntry("5 Jan 2015", "\"41\"", "32") }, "\"location\":{\"city\":\"Lyon, FR\"},"),
        "application/json");

    Weather weather;
    QSignalSpy initial(&weather, &Weather::isInitialStateChanged);
    // Carries the result of load() out of the lambda, because downloads() reports only whether the
    // replies ended.
    bool loaded = false;
    QVERIFY(downloads(weather, [&] { loaded = weather.load(); }));
    QVERIFY(loaded);
    QCOMPARE(weather.urlIndex(), 1);
    QCOMPARE(weather.city(), QStringLiteral("Lyon"));
    QVERIFY(weather.isEnabled());
    // address() gives the stored text with its placeholder, while the request two lines below has
    // the city filled in.
    QCOMPARE(weather.address(), stored.at(1));
    // urls() gives two fixed labels for the services and not the addresses passed to setUrls(),
    // even though three are stored.
    QCOMPARE(weather.urls(), (QStringList { "First url", "Second url" }));
    QCOMPARE(m_server->requests.last(), QStringLiteral("/saved/second?q=Lyon"));
    QCOMPARE(describe(weather), QStringList { "10;2015-01-05 00:00;Cloud.png" });
    QVERIFY(weather.isInitialState());
    QVERIFY(initial.count() >= 1);

    // The address list is not compared; the city, the index and the switch are.
    weather.setUrls({ m_server->address(QStringLiteral("/elsewhere")) });
    QVERIFY(weather.isInitialState());
    // The stored list goes back now, because save() writes the addresses to the database further
    // down.
    weather.setUrls(stored);
    weather.setCity(QStringLiteral("Paris"));
    QVERIFY(!weather.isInitialState());
    weather.setCity(QStringLiteral("Lyon"));
    QVERIFY(weather.isInitialState());
    weather.setIsEnabled(false);
    QVERIFY(!weather.isInitialState());
    weather.setIsEnabled(true);
    // Index 2 stays set, so that the save below has a changed index as well as a changed city to
    // write.
    weather.setUrlIndex(2);
    QVERIFY(!weather.isInitialState());

    weather.setCity(QString::fromUtf8("Genève"));
    initial.clear();
    bool saved = false;
    // save() starts a new download besides storing the values, so it is waited for like load().
    QVERIFY(downloads(weather, [&] { saved = weather.save(); }));
    QVERIFY(saved);
    QVERIFY(initial.count() >= 1);
    QCOMPARE(m_server->requests.last(), QStringLiteral("/saved/user?q=Gen%C3%A8ve"));
    QCOMPARE(general->weatherIndex(), 2);
    QString error;
    // Reads the row from the database file through the SQLite shell, so it checks what was written
    // and not only the settings in memory.
    QString const row = sqliteshell::run(m_fixture->groupFile(),
        QStringLiteral("SELECT url_fixed_1_weather, url_fixed_2_weather, url_user_weather, url_index_weather, "
                       "url_city_weather, weather_enabled FROM General_Settings WHERE id_configuration = %1")
            .arg(ConfigurationGroupFixture::FirstConfigurationId),
        &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The shell separates columns with |, in the order of the SELECT: the three addresses, the
    // index 2, the city and 1 for enabled.
    QCOMPARE(row.trimmed(), QStringList(stored).join(QLatin1Char('|')) + QString::fromUtf8("|2|Genève|1"));
    // The service's name for the city replaced the saved one.
    QCOMPARE(weather.city(), QStringLiteral("Lyon, FR"));
    // The state compares the current values with the stored ones, so a city taken from an answer
    // counts as an edit until the saved name is set again.
    QVERIFY(!weather.isInitialState());
    weather.setCity(QString::fromUtf8("Genève"));
    QVERIFY(weather.isInitialState());

    // Without changes a load keeps every value and announces no change of the initial state.
    weather.setIsEnabled(false);
    // The forecast and the settings are both disabled, so load() finds nothing different and has
    // no download to make.
    general->setWeatherEnabled(false);
    initial.clear();
    // Called without downloads(), which would wait its full 20 seconds for a reply that does not
    // come.
    QVERIFY(weather.load());
    QCOMPARE(initial.count(), 0);
    QVERIFY(weather.dayList().isEmpty());
    QVERIFY(activeTimers(weather).isEmpty());
    QCOMPARE(runningReplies(weather), 0);
}

// However often and however it is restarted, one timer and at most one reply are pending, and only the last
// reply's days are shown.
void TestWeather::restartsKeepOneDownload()
{
    QString const path = QStringLiteral("/slow");
    LoopbackPageServer::Answer answer;
    QList<QByteArray> week;
    for (int day = 0; day < 7; ++day)
        week.append(firstEntry(Monday + day * 86400, QByteArray::number(day), "01d"));
    answer.body = firstAnswer("Roma", week);
    answer.contentType = "application/json";
    // Long enough for a reply to be still running when the next start arrives.
    answer.delayMs = 100;
    m_server->setAnswer(path, answer);
    // The settings go through the configuration because one of the starts below is load(), which
    // reads them from there.
    GeneralSettings *general = m_fixture->configuration()->generalSettings();
    general->setWeatherAddresses({ m_server->address(path) });
    general->setWeatherIndex(0);
    general->setWeatherCity(QStringLiteral("Roma"));
    general->setWeatherEnabled(true);
    NetworkParameters *ethernet = m_fixture->machine()->networkManager()->ethernetParameters();
    bool const ethernetWas = ethernet->isActive();

    Weather weather;
    QVERIFY(weather.load());
    // The different ways to restart a download, each with the name a failing check prints. The
    // lambdas hold references to the local objects, so they may run only inside this function.
    QList<QPair<char const *, std::function<void()>>> const starts = {
        { "init", [&] { weather.init(); } },
        { "load", [&] { weather.load(); } },
        { "activation",
            [&] {
                weather.setIsActive(false);
                weather.setIsActive(true);
            } },
        { "network switch", [&] { ethernet->setIsActive(!ethernet->isActive()); } },
        { "new city", [&] { weather.searchForNewCity(QStringLiteral("Roma")); } },
        { "download start", [&] { weather.startDownloadSlot(); } },
    };
    // Twenty rounds of six starts make 120 restarts.
    for (int round = 0; round < 20; ++round) {
        for (auto const &start : starts) {
            start.second();
            QVERIFY2(runningReplies(weather) <= 1, start.first);
            // A timer and a running reply must not exist together, so none may be active right
            // after a start.
            QVERIFY2(activeTimers(weather).isEmpty(), start.first);
        }
        // Every fifth round lets the event loop run for 10 ms. That gives a request time to go out
        // but is shorter than the 100 ms answer delay, so both sent and unsent requests get
        // dropped.
        if (round % 5 == 0)
            QTest::qWait(10);
    }
    QTRY_VERIFY_WITH_TIMEOUT(runningReplies(weather) == 0 && weather.isValid(), 20000);
    // The answer has seven entries, so this also shows that the limit holds after many restarts.
    QCOMPARE(weather.dayList().size(), Weather::MaximumDays);
    QCOMPARE(activeTimers(weather).size(), 1);
    QCOMPARE(activeTimers(weather).first()->interval(), Weather::RefreshDelayMs);
    QTRY_COMPARE(m_server->openConnections(), 0);
    // The days of dropped replies were never shown: only this answer's days are children.
    QTRY_COMPARE(weather.findChildren<WeatherDay *>().size(), Weather::MaximumDays);
    ethernet->setIsActive(ethernetWas);
}

// The times of day, 10:00 and 23:59, must not appear in either text. An invalid date gives empty
// texts.
void TestWeather::dayTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("shortDay");
    QTest::addColumn<QString>("longDay");

    QDateTime const monday(QDate(2015, 1, 5), QTime(10, 0));
    QTest::newRow("English") << "en_GB" << monday << "Mon 5 Jan"
                             << "Monday 5 January 2015";
    QTest::newRow("Italian") << "it_IT" << monday << "lun 5 gen" << QString::fromUtf8("lunedì 5 gennaio 2015");
    QTest::newRow("Italian, end of the year") << "it_IT" << QDateTime(QDate(2026, 12, 31), QTime(23, 59))
                                              << "gio 31 dic" << QString::fromUtf8("giovedì 31 dicembre 2026");
    QTest::newRow("invalid date") << "en_GB" << QDateTime() << ""
                                  << "";
}

void TestWeather::dayTexts()
{
    QFETCH(QString, locale);
    QFETCH(QDateTime, date);
    QFETCH(QString, shortDay);
    QFETCH(QString, longDay);

    // A default-constructed QLocale takes the current default, so this remembers it for the
    // restore below.
    QLocale const previous;
    QLocale::setDefault(QLocale(locale));
    WeatherDay day;
    QSignalSpy changed(&day, &WeatherDay::dateChanged);
    day.setDate(date);
    day.setDate(date);
    // Setting the same date twice signals once. An invalid date equals the one a new day starts
    // with, so it does not signal at all.
    QCOMPARE(changed.count(), date.isValid() ? 1 : 0);
    QCOMPARE(day.shortDay(), shortDay);
    QCOMPARE(day.longDay(), longDay);
    // Reads through the property system as QML does, which fails if the name is not declared as a
    // property.
    QCOMPARE(day.property("shortDay").toString(), shortDay);
    QCOMPARE(day.property("longDay").toString(), longDay);
    QLocale::setDefault(previous);

    // The other values notify once per change; the background stays as given.
    QSignalSpy temperature(&day, &WeatherDay::temperatureChanged);
    QSignalSpy icon(&day, &WeatherDay::iconSourceChanged);
    // A new day already has temperature 0, so this call does not signal; of the two calls with -3
    // only the first does.
    day.setTemperature(0);
    day.setTemperature(-3);
    day.setTemperature(-3);
    day.setIconSource(QStringLiteral("qrc:/qml/images/Snow.png"));
    day.setIconSource(QStringLiteral("qrc:/qml/images/Snow.png"));
    QCOMPARE(temperature.count(), 1);
    QCOMPARE(icon.count(), 1);
    QCOMPARE(day.backgroundSource(), QString());
}

// QML reads the days through the read-only list, and the two service labels.
void TestWeather::fromQml()
{
    // Has to come before the component below, whose import of com.zt needs the registered types.
    GuiEnvironment::registerQmlTypes();
    m_server->setAnswer(QStringLiteral("/qml"),
        firstAnswer("Roma", { firstEntry(Monday, "3.6", "01d"), firstEntry(Monday + 86400, "-1", "13n") }),
        "application/json");
    // Three addresses are given, yet weather.urls is expected to list two labels.
    std::unique_ptr<Weather> weather = forecast({ QStringLiteral("/qml"), QStringLiteral("/b"), QStringLiteral("/c") });
    QVERIFY(downloads(*weather, [&] { weather->init(); }));

    QLocale const previous;
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    // Created before the engine, so that warnings from its first use are collected too.
    QmlWarningCollector warnings;
    QQmlEngine engine;
    // The engine does not take ownership of a context property. The forecast is declared earlier
    // and so is destroyed after the engine that refers to it.
    engine.rootContext()->setContextProperty(QStringLiteral("weather"), weather.get());
    // Joins all values into one text, so one comparison covers them. 3.6 appears as 3, and the
    // second entry, 86400 seconds after Monday, as Tuesday.
    QQmlExpression expression(engine.rootContext(), nullptr,
        QStringLiteral("[weather.days.length, weather.days[0].shortDay, weather.days[0].temperature, "
                       "weather.days[1].longDay, weather.days[1].temperature, weather.days[1].iconSource, "
                       "weather.urls.join(','), weather.city, weather.isValid, weather.isActive].join('|')"));
    QString const values = expression.evaluate().toString();
    QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    QCOMPARE(values,
        QStringLiteral("2|Mon 5 Jan|3|Tuesday 6 January 2015|-1|qrc:/qml/images/Snow.png|First url,Second url|"
                       "Roma|true|true"));
    // Both types are creatable.
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\nimport com.zt 1.0\n"
                      "Item { property var forecast: Weather { city: \"Bari\" }\n"
                      "       property var day: WeatherDay { } }\n",
        QUrl());
    // create() hands the object to the caller, and gives null when the QML text has an error,
    // which the next line prints.
    std::unique_ptr<QObject> item(component.create());
    QVERIFY2(item, qPrintable(component.errorString()));
    QCOMPARE(item->property("forecast").value<QObject *>()->property("city").toString(), QStringLiteral("Bari"));
    QLocale::setDefault(previous);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Without a configuration load and save answer false and change nothing; without a machine no interface
// switch reaches the forecast, which works otherwise.
void TestWeather::withoutConfiguration()
{
    // Takes the configuration away before the bare environment is made. If another test followed,
    // init() would build the fixture again.
    m_fixture.reset();
    GuiEnvironmentFixture bare(false);
    QVERIFY(!bare.environment()->configuration());
    std::unique_ptr<Weather> weather;
    {
        // The catcher surrounds the construction, because the constructor itself writes this
        // warning.
        LogLineCatcher log;
        weather = forecast({ QStringLiteral("/bare") });
        QVERIFY(anyContains(trimmedMessages(log, LogLevel::Warning), QStringLiteral("Weather::Weather(QObject*)")));
    }
    weather->setCity(QStringLiteral("Napoli"));
    QSignalSpy initial(weather.get(), &Weather::isInitialStateChanged);
    QSignalSpy days(weather.get(), &Weather::daysChanged);
    QVERIFY(!weather->load());
    QVERIFY(!weather->save());
    // With no stored values to differ from, the forecast counts as unchanged even though the city
    // has just been set.
    QVERIFY(weather->isInitialState());
    QCOMPARE(initial.count(), 0);
    QCOMPARE(days.count(), 0);
    QCOMPARE(weather->city(), QStringLiteral("Napoli"));
    QVERIFY(weather->isEnabled());

    m_server->setAnswer(
        QStringLiteral("/bare"), firstAnswer("Napoli", { firstEntry(Monday, "12", "02d") }), "application/json");
    // The address, city and switch set by hand are enough for a download; only the exchange of
    // settings needs a configuration.
    QVERIFY(downloads(*weather, [&] { weather->init(); }));
    QCOMPARE(describe(*weather), QStringList { "12;2015-01-05 01:00;Sunny_Cloud.png" });
}

// The test class is defined in this source file and not in a header, so its moc output has to be
// included here, after the class.
ZT_GUI_TEST_MAIN(TestWeather)
#include "tst_weather.moc"
