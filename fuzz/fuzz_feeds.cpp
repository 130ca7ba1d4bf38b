// links: ZtGui1
// max_len: 65536
// The downloaded weather and news documents as their parsers read them: the forecast's two answer shapes
// (Weather::parseFirstUrl, parseSecondUrl, as the reply's text up to its first zero byte) and an RSS document.
//
// Input: a selector byte (modulo 3: 0 the forecast's first shape, 1 its second shape, 2 an RSS document), then the
// document's bytes.
// Checks (forecast): the days shown before the document stay, unchanged and first; the document adds days only
// up to the limit of five; every new day is the forecast's child with one of the seven pictures; a document
// that adds days or changes the city names a city (first shape). The framework's JSON reader is left out of the
// checks: it loses memory on some documents the forecast refuses before reading them.
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (the answers of the forecast's tests) and exits.

#include "FuzzSupport.h"

#include "media/Feed.h"
#include "newsfeeds/NewsFeeds.h"
#include "weather/Weather.h"
#include "weather/WeatherDay.h"

#include <QList>
#include <QSet>

namespace {

enum Selector : uint8_t
{
    FirstShape = 0,
    SecondShape = 1,
    Rss = 2,
    SelectorCount = 3
};

char const kPrevious[] = "{\"cod\":\"200\",\"city\":{\"name\":\"Before\"},\"list\":["
                         "{\"dt\":1420416000,\"temp\":{\"day\":4},\"weather\":[{\"icon\":\"01d\"}]},"
                         "{\"dt\":1420502400,\"temp\":{\"day\":-3},\"weather\":[{\"icon\":\"13n\"}]}]}";

QList<QByteArray> forecastSeeds(uint8_t selector)
{
    if (selector == FirstShape) {
        QByteArray week;
        char const *const icons[] = { "01d", "02n", "03d", "04n", "09d", "10n", "11d" };
        for (int day = 0; day < 7; ++day) {
            week += QByteArray(day ? "," : "") + "{\"dt\":" + QByteArray::number(1420416000 + day * 86400)
                + ",\"temp\":{\"day\":" + QByteArray::number(20 + day) + ".7},\"weather\":[{\"icon\":\"" + icons[day]
                + "\"}]}";
        }
        return { "{\"cod\":\"200\",\"city\":{\"name\":\"Roma\"},\"list\":[" + week + "]}",
            "{\"cod\":200,\"city\":{\"name\":\"Roma\"},\"list\":[]}",
            "{\"cod\":\"200\",\"city\":{\"name\":\"\"},\"list\":[{\"dt\":0}]}",
            "{\"cod\":\"200\",\"city\":{\"name\":\"Roma\"},\"list\":[{\"dt\":\"1420416000\",\"temp\":{\"day\":-2.7},"
            "\"weather\":[{\"icon\":\"13d\"}]},{\"dt\":1420416000.5},{\"dt\":9000000000000000000,\"temp\":"
            "{\"day\":1e12}},{}]}",
            QByteArray("{\"cod\":\"200\",\"city\":{\"name\":\"K\xc3\xb8") + "benhavn\"},\"list\":[{}]}"
                + QByteArray(1, '\0') + "{\"broken\"",
            "<html>Service down</html>" };
    }
    auto entry = [](QByteArray const &date, QByteArray const &high, QByteArray const &code) {
        return "{\"date\":\"" + date + "\",\"high\":" + high + ",\"code\":\"" + code + "\"}";
    };
    QByteArray const list = entry("5 Jan 2015", "\"50\"", "26") + "," + entry("6 Jan 2015", "\"0\"", "5") + ","
        + entry("7 Jan 2015", "\"-40\"", "12") + "," + entry("8 Jan 2015", "\"warm\"", "47") + ","
        + entry("2015-01-09", "50", "abc") + "," + entry("31 Feb 2015", "\"68\"", "32");
    auto answer = [](QByteArray const &count, QByteArray const &entries, QByteArray const &location) {
        return "{\"query\":{\"count\":" + count + ",\"results\":{\"channel\":{" + location + "\"item\":{\"forecast\":["
            + entries + "]}}}}}";
    };
    QByteArray const location = "\"location\":{\"city\":\"Torino\"},";
    return { answer("6", list, location), answer("0", list, location), answer("\"1\"", list, location),
        answer("1", list, ""), answer("0.5", list, location), "count=1" };
}

// ---- RSS branch: begin (the news feeds' parser, with its own seeds) ----
// The documents of the news feeds' tests: items with CDATA, references, zone words, a channel title, text behind
// closing tags, nested items, an error part way, a zero byte.
QList<QByteArray> rssSeeds()
{
    auto item = [](QByteArray const &title, QByteArray const &description, QByteArray const &date) {
        return "<item><title>" + title + "</title><description>" + description + "</description><pubDate>" + date
            + "</pubDate></item>\n";
    };
    auto rss = [](QByteArray const &items) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>Valley news</title>"
               "<link>http://news.example/</link>\n"
            + items + "</channel></rss>\n";
    };
    return { rss(item("Fresh milk", "From the valley", "Sat, 19 Dec 2026 08:00:00 +0100")
                 + item("Hot tea", "Darjeeling", "Sun, 20 Dec 2026 09:00:00 GMT")),
        rss(item("\n   Fresh <![CDATA[milk & <b>cream</b>]]> today  ", "<![CDATA[<p>From the valley</p>]]>", "")),
        rss(item("Caf&#233; &amp;#233;", "<![CDATA[Caf&#233; &#x41; &#65601; &amp;]]> &amp;#66; &#67;", "")),
        rss(item("One", "", "Mon, 21 Dec 2026 10:00:00 est") + item("Two", "", "GGMTMT +0000")),
        rss("<item><title>Milk</title> fresh <description>Cold</description> today <link>x</link></item>"),
        "<rss><channel><title>News</title>" + item("First", "One", "")
            + "<item><title>Broken</title><description>no end</item></channel></rss>",
        rss("<item><title>Outer</title><item><title>Inner</title></item><description>late</description></item>"),
        rss(item("Milk", "&#4294967296;&#38;#66;", "")) + QByteArray(1, '\0') + "<item><title>Hidden</title></item>",
        "<!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><rss><item><title>&b;"
        "</title></item></rss>",
        "Service unavailable, try later" };
}

// The items shown before a document stay first and unchanged; every item the document adds is the object's
// own, once, with trimmed texts; the decoder never lengthens a text.
void checkRss(QByteArray document)
{
    int const zero = document.indexOf('\0');
    if (zero >= 0)
        document.truncate(zero);
    QString const text = QString::fromUtf8(document);

    static NewsFeeds *const news = new NewsFeeds;
    Feed first(QStringLiteral("Before"));
    first.setDescription(QStringLiteral("shown"));
    Feed second(QStringLiteral("Also before"));
    second.setDate(QStringLiteral("Sat, 19 Dec 2026"));
    news->setFeeds({ &first, &second });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<Feed *> const before = news->rssFeeds();
    FUZZ_CHECK(before.size() == 2, "two items before the document");

    news->parseXml(text);

    QList<Feed *> const after = news->rssFeeds();
    FUZZ_CHECK(after.mid(0, 2) == before, "the items shown before stay first");
    FUZZ_CHECK(after.at(0)->title() == QLatin1String("Before") && after.at(0)->description() == QLatin1String("shown")
            && after.at(1)->title() == QLatin1String("Also before")
            && after.at(1)->date() == QLatin1String("Sat, 19 Dec 2026"),
        "the items shown before are unchanged");
    FUZZ_CHECK(after.size() - 2 <= text.count(QLatin1String("item")), "no more items than the document opens");
    QSet<Feed *> const distinct(after.begin(), after.end());
    FUZZ_CHECK(distinct.size() == after.size(), "every item once");
    for (int index = 2; index < after.size(); ++index) {
        Feed const *item = after.at(index);
        FUZZ_CHECK(item->parent() == news, "a new item is the object's child");
        FUZZ_CHECK(item->title() == item->title().trimmed() && item->description() == item->description().trimmed()
                && item->date() == item->date().trimmed(),
            "texts are trimmed");
    }
    FUZZ_CHECK(NewsFeeds::decodeAmpersandChars(text).size() <= text.size(), "decoding never lengthens");
}
// ---- RSS branch: end ----

void writeSeeds(QString const &folder)
{
    int index = 0;
    for (uint8_t selector : { uint8_t(FirstShape), uint8_t(SecondShape) }) {
        for (QByteArray const &seed : forecastSeeds(selector))
            fuzz::writeFile(QStringLiteral("%1/seed-%2").arg(folder).arg(index++), char(selector) + seed);
    }
    for (QByteArray const &seed : rssSeeds())
        fuzz::writeFile(QStringLiteral("%1/seed-%2").arg(folder).arg(index++), char(Rss) + seed);
}

void initialise()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fuzz::initialise();
    fuzz::writeSeedsIfAsked(writeSeeds);
}

QSet<QString> const &pictures()
{
    static QSet<QString> const all = { QStringLiteral("qrc:/qml/images/Sunny.png"),
        QStringLiteral("qrc:/qml/images/Sunny_Cloud.png"), QStringLiteral("qrc:/qml/images/Cloud.png"),
        QStringLiteral("qrc:/qml/images/Rain.png"), QStringLiteral("qrc:/qml/images/Hail.png"),
        QStringLiteral("qrc:/qml/images/Storm.png"), QStringLiteral("qrc:/qml/images/Snow.png") };
    return all;
}

struct DayValues
{
    int temperature;
    QDateTime date;
    QString icon;
    bool operator==(DayValues const &other) const
    {
        return temperature == other.temperature && date == other.date && date.isValid() == other.date.isValid()
            && icon == other.icon;
    }
};

DayValues values(WeatherDay const *day) { return { day->temperature(), day->date(), day->iconSource() }; }

void checkForecast(uint8_t selector, QByteArray document)
{
    // The reply's text ends at its first zero byte.
    int const zero = document.indexOf('\0');
    if (zero >= 0)
        document.truncate(zero);
    QString const text = QString::fromUtf8(document);

    // One forecast for the whole run (it warns once that it has no machine), emptied before each document.
    static Weather *const forecast = new Weather;
    Weather &weather = *forecast;
    weather.setIsEnabled(false);
    weather.setUrlIndex(0);
    weather.setCity(QString());
    weather.init();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    weather.parseFirstUrl(QString::fromLatin1(kPrevious));
    weather.setUrlIndex(selector == FirstShape ? 0 : 1);
    QList<WeatherDay *> const before = weather.dayList();
    FUZZ_CHECK(before.size() == 2, "the previous answer gives two days");
    QList<DayValues> beforeValues;
    for (WeatherDay const *day : before)
        beforeValues.append(values(day));
    QString const cityBefore = weather.city();

    if (selector == FirstShape)
        weather.parseFirstUrl(text);
    else
        weather.parseSecondUrl(text);

    QList<WeatherDay *> const after = weather.dayList();
    FUZZ_CHECK(after.mid(0, before.size()) == before, "the days shown before stay first");
    for (int index = 0; index < before.size(); ++index)
        FUZZ_CHECK(values(after.at(index)) == beforeValues.at(index), "the days shown before are unchanged");
    FUZZ_CHECK(after.size() <= Weather::MaximumDays, "at most five days");
    for (int index = before.size(); index < after.size(); ++index) {
        FUZZ_CHECK(after.at(index)->parent() == forecast, "a new day is the forecast's child");
        FUZZ_CHECK(pictures().contains(after.at(index)->iconSource()), "a new day shows one of the seven pictures");
    }
    // A document that added days or changed the city was accepted: the first shape then names a city.
    bool const accepted = after.size() > before.size() || weather.city() != cityBefore;
    if (accepted && selector == FirstShape)
        FUZZ_CHECK(!weather.city().isEmpty(), "an accepted first-shape answer names its city");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    initialise();
    fuzz::Input input(data, size);
    uint8_t const selector = input.byte() % SelectorCount;
    QByteArray const document = input.rest();
    if (selector == Rss)
        checkRss(document);
    else
        checkForecast(selector, document);
    return 0;
}
