#include "optional.h"

#include <QMap>
#include <QString>
#include <QTest>

#include <memory>

namespace {

optional<QString> describe(int value)
{
    if (value < 0)
        return {};
    return QString::number(value);
}

QString signatureOf(optional<QMap<QString, QString>> const &) { return QString::fromUtf8(Q_FUNC_INFO); }

} // namespace

class TestOptional : public QObject
{
    Q_OBJECT

private slots:
    void emptyAndHolding();
    void copiesOwnTheirValue();
    void comparison();
    void moveOnlyValue();
    void signatureNamesTheTemplate();
};

void TestOptional::emptyAndHolding()
{
    optional<QString> const none = describe(-1);
    QVERIFY(!none.has_value());
    QVERIFY(!none);
    QCOMPARE(none.value_or(QStringLiteral("fallback")), QStringLiteral("fallback"));
    QVERIFY_EXCEPTION_THROWN(none.value(), std::bad_optional_access);

    optional<QString> const some = describe(42);
    QVERIFY(some.has_value());
    QCOMPARE(*some, QStringLiteral("42"));
    QCOMPARE(some->size(), 2);
    QCOMPARE(some.value_or(QStringLiteral("fallback")), QStringLiteral("42"));

    optional<QString> fromLiteral = "text";
    QCOMPARE(fromLiteral.value(), QStringLiteral("text"));
    fromLiteral = std::nullopt;
    QVERIFY(!fromLiteral);
    fromLiteral = QStringLiteral("again");
    QCOMPARE(*fromLiteral, QStringLiteral("again"));
    fromLiteral.reset();
    QVERIFY(!fromLiteral);
    fromLiteral.emplace(3, QLatin1Char('z'));
    QCOMPARE(*fromLiteral, QStringLiteral("zzz"));
}

void TestOptional::copiesOwnTheirValue()
{
    optional<QMap<QString, QString>> original = QMap<QString, QString> { { "A", "1" } };
    optional<QMap<QString, QString>> copy = original;
    copy->insert("B", "2");
    QCOMPARE(original->size(), 1);
    QCOMPARE(copy->size(), 2);

    optional<QMap<QString, QString>> assigned;
    assigned = original;
    original.reset();
    QVERIFY(assigned.has_value());
    QCOMPARE(assigned->value("A"), QStringLiteral("1"));
}

void TestOptional::comparison()
{
    optional<QString> const empty;
    optional<QString> const a = "a";
    QVERIFY(empty == optional<QString>());
    QVERIFY(empty != a);
    QVERIFY(a == "a");
    QVERIFY(a != "b");
    QVERIFY(a == optional<QString>(std::optional<QString>("a")));
}

void TestOptional::moveOnlyValue()
{
    optional<std::unique_ptr<int>> holder = std::make_unique<int>(7);
    optional<std::unique_ptr<int>> moved = std::move(holder);
    QVERIFY(moved.has_value());
    QCOMPARE(**moved, 7);
    std::unique_ptr<int> taken = std::move(moved).value();
    QCOMPARE(*taken, 7);
}

void TestOptional::signatureNamesTheTemplate()
{
    // Log lines carry the caller's signature; the tools library's own template must show as "optional<...>".
    QVERIFY2(signatureOf({}).contains(QLatin1String("signatureOf(const optional<QMap<QString, QString> >&)")),
        qPrintable(signatureOf({})));
}

QTEST_GUILESS_MAIN(TestOptional)
#include "tst_optional.moc"
