/*
 * Exercises Feed from C++ and from QML: what its setters store, when they signal a change, and how
 * copies relate to their source. Data tables pair an input with the text expected after cleaning,
 * and signal spies count the changes, so a value that cleans to what is already there must stay
 * silent. The QML test needs the type registration made in initTestCase().
 */
#include "media/Feed.h"

#include <QmlWarningCollector.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// A news item: trimmed texts, a date cleaned of zone names, copies, and the item as QML sees it.
class TestNewsItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textsTrimmed_data();
    void textsTrimmed();
    void dateCleaned_data();
    void dateCleaned();
    void copies();
    void fromQml();
};

// Registration holds for the whole process, so once is enough; without it the import in fromQml()
// would fail.
void TestNewsItem::initTestCase() { qmlRegisterType<Feed>("com.zt", 1, 0, "Feed"); }

void TestNewsItem::textsTrimmed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");

    QTest::newRow("blanks and line breaks") << "  \n Fresh milk\t\r\n"
                                            << "Fresh milk";
    // Only the ends are trimmed: the double blank and the blanks around the inner line break
    // survive.
    QTest::newRow("inner blanks kept") << " Hot  tea \n today "
                                       << "Hot  tea \n today";
    QTest::newRow("plain") << "Cocoa"
                           << "Cocoa";
    QTest::newRow("blanks only") << " \t\n "
                                 << "";
}

// Each setter trims both ends and signals only a change of the stored text, so a text that trims to what is
// stored, or the same text again, emits nothing.
void TestNewsItem::textsTrimmed()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);

    Feed item;
    QSignalSpy titles(&item, &Feed::titleChanged);
    QSignalSpy descriptions(&item, &Feed::descriptionChanged);
    QSignalSpy dates(&item, &Feed::dateChanged);
    // A new item starts with empty texts, so input that trims to nothing is no change and gives no
    // signal.
    int const expected = stored.isEmpty() ? 0 : 1;

    item.setTitle(text);
    QCOMPARE(item.title(), stored);
    QCOMPARE(titles.count(), expected);
    QCOMPARE(descriptions.count(), 0);
    item.setTitle(text);
    // Differs from the stored text as typed but not once trimmed, which shows that the comparison
    // comes after the trimming.
    item.setTitle(stored + QStringLiteral(" "));
    QCOMPARE(titles.count(), expected);

    item.setDescription(text);
    QCOMPARE(item.description(), stored);
    QCOMPARE(descriptions.count(), expected);
    item.setDescription(QStringLiteral("\n") + stored);
    QCOMPARE(descriptions.count(), expected);
    QCOMPARE(titles.count(), expected);
    QCOMPARE(dates.count(), 0);
    // An item that was never given an id reports -1, and setting texts does not alter that.
    QCOMPARE(item.dbId(), -1);
}

void TestNewsItem::dateCleaned_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("stored");

    // Removing the zone leaves a blank at the end, so the expected text also requires a trim after
    // the removal.
    QTest::newRow("+0000 after a blank") << "Sat, 19 Dec 2026 08:00:00 +0000"
                                         << "Sat, 19 Dec 2026 08:00:00";
    QTest::newRow("GMT") << "Sat, 19 Dec 2026 08:00:00 GMT"
                         << "Sat, 19 Dec 2026 08:00:00";
    QTest::newRow("EDT") << "Sat, 19 Dec 2026 08:00:00 EDT"
                         << "Sat, 19 Dec 2026 08:00:00";
    QTest::newRow("EST") << "Sat, 19 Dec 2026 08:00:00 EST "
                         << "Sat, 19 Dec 2026 08:00:00";
    QTest::newRow("lower case") << "Sat, 19 Dec 2026 08:00:00 gmt"
                                << "Sat, 19 Dec 2026 08:00:00";
    QTest::newRow("mixed case") << "Sat, 19 Dec 2026 08:00:00 eDt"
                                << "Sat, 19 Dec 2026 08:00:00";
    // The blanks on both sides of the removed GMT stay, hence two in a row before 08:00.
    QTest::newRow("two zones") << "Sat, 19 Dec 2026 GMT 08:00 +0000"
                               << "Sat, 19 Dec 2026  08:00";
    // Names are removed as plain letters and not as words: "Festival" loses its "est" and becomes
    // "Fival".
    QTest::newRow("inside a word") << "Tuesday Festival"
                                   << "Tuesday Fival";
    QTest::newRow("inside a word, any case") << "WEST bESt"
                                             << "W b";
    QTest::newRow("other offset kept") << "Sat, 19 Dec 2026 08:00:00 +0100"
                                       << "Sat, 19 Dec 2026 08:00:00 +0100";
    QTest::newRow("other zone kept") << "Sat, 19 Dec 2026 08:00:00 CET"
                                     << "Sat, 19 Dec 2026 08:00:00 CET";
    QTest::newRow("only a zone") << " GMT "
                                 << "";
    // The names go one after the other, so removing one may join the letters of the next.
    QTest::newRow("joined by a removal") << "EGMTST"
                                         << "";
    // GMT has had its turn before EST is removed, so the GMT formed by that removal stays. In the
    // row above the order works the other way: taking GMT out of "EGMTST" leaves "EST", which is
    // then removed too.
    QTest::newRow("later name joins no earlier one") << "GESTMT"
                                                     << "GMT";
}

void TestNewsItem::dateCleaned()
{
    QFETCH(QString, date);
    QFETCH(QString, stored);

    Feed item;
    QSignalSpy dates(&item, &Feed::dateChanged);
    item.setDate(date);
    QCOMPARE(item.date(), stored);
    QCOMPARE(dates.count(), stored.isEmpty() ? 0 : 1);
    // The same raw date is cleaned again and then equals the stored one, so the count must not
    // grow.
    item.setDate(date);
    QCOMPARE(dates.count(), stored.isEmpty() ? 0 : 1);
}

// A copy takes the id as it is and the texts through the setters; the original stays as it was.
void TestNewsItem::copies()
{
    Feed original(QStringLiteral(" Fresh milk "));
    original.setDescription(QStringLiteral("From the valley\n"));
    original.setDate(QStringLiteral("Sat, 19 Dec 2026 08:00:00 GMT"));
    original.setDbId(12);

    QObject parent;
    // The parent owns the copy and deletes it at the end of the test, so there is no delete here.
    auto const *copy = new Feed(&original, &parent);
    QCOMPARE(copy->parent(), &parent);
    QCOMPARE(copy->dbId(), 12);
    QCOMPARE(copy->title(), QStringLiteral("Fresh milk"));
    QCOMPARE(copy->description(), QStringLiteral("From the valley"));
    QCOMPARE(copy->date(), QStringLiteral("Sat, 19 Dec 2026 08:00:00"));

    // The copy has texts of its own; a later change to the original neither shows in it nor makes
    // it signal.
    QSignalSpy copyTitles(copy, &Feed::titleChanged);
    original.setTitle(QStringLiteral("Hot tea"));
    QCOMPARE(copy->title(), QStringLiteral("Fresh milk"));
    QCOMPARE(copyTitles.count(), 0);

    Feed const blank;
    Feed const unstored(&blank, nullptr);
    QCOMPARE(unstored.dbId(), -1);
    QVERIFY(unstored.title().isEmpty());
    QVERIFY(unstored.date().isEmpty());

    // A null source is allowed and gives a blank item. This one lives on the stack with a parent,
    // so it must be declared after that parent: it is then destroyed first and leaves the parent's
    // list before the parent deletes its children.
    Feed const fromNothing(nullptr, &parent);
    QCOMPARE(fromNothing.dbId(), -1);
    QVERIFY(fromNothing.title().isEmpty());
}

// QML writes the title and the description through the trimming setters; the date is read-only there.
void TestNewsItem::fromQml()
{
    QQmlEngine engine;
    // Set up before the component, so that warnings from its loading are collected too.
    QmlWarningCollector warnings;
    QQmlComponent component(&engine);
    // The doubled backslashes pass \n and \t on to QML, which turns them into the line break and
    // the tab to be trimmed.
    component.setData("import com.zt 1.0\n"
                      "Feed { title: '  Fresh milk \\n'; description: '\\tFrom the valley ' }",
        QUrl(QStringLiteral("qrc:/NewsItem.qml")));
    // create() hands the object to the caller and returns null on an error, in which case
    // errorString() tells why.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *item = qobject_cast<Feed *>(object.get());
    QVERIFY(item);
    QCOMPARE(item->title(), QStringLiteral("Fresh milk"));
    QCOMPARE(item->description(), QStringLiteral("From the valley"));
    item->setDate(QStringLiteral("Sat, 19 Dec 2026 EST"));
    // Reading through the property system shows what QML would see: the cleaned date, without EST
    // and the blank before it.
    QCOMPARE(object->property("date").toString(), QStringLiteral("Sat, 19 Dec 2026"));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));

    // Comes after the check for warnings, because this component is meant to fail. Assigning the
    // read-only date must prevent the object from being created at all, not just be ignored.
    QQmlComponent writesDate(&engine);
    writesDate.setData("import com.zt 1.0\nFeed { date: 'Sat' }", QUrl(QStringLiteral("qrc:/NewsDate.qml")));
    std::unique_ptr<QObject> refused(writesDate.create());
    QVERIFY(!refused);
    QVERIFY2(writesDate.errorString().contains(QStringLiteral("read-only")), qPrintable(writesDate.errorString()));
}

// No GUI application is needed, as the QML here creates only the non-visual Feed.
QTEST_GUILESS_MAIN(TestNewsItem)

#include "tst_newsitem.moc"
