#include "VersionApp.h"
#include "VersionNumber.h"

#include <QDebug>
#include <QTest>

#include <stdexcept>

namespace {

QString const kCountWarning
    = QStringLiteral("static bool VersionNumber::isValidComparison(const VersionNumber&, const VersionNumber&) "
                     "Invalid comparison version ( \"%1\" ) , expecting ( \"%2\" ) versions identifiers");

QList<int> partsOf(VersionNumber const &version)
{
    QList<int> parts;
    for (int i = 0; i < version.size(); ++i)
        parts.append(version.at(unsigned(i)));
    return parts;
}

} // namespace

class TestVersionNumber : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void compare_data();
    void compare();
    void emptyVersion();
    void atOutOfRange();
    void debugStream();
    void versionApp();
};

void TestVersionNumber::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("parts");
    QTest::addColumn<QString>("printed");
    QTest::newRow("three parts") << "1.4.13" << QList<int> { 1, 4, 13 } << "1.4.13";
    QTest::newRow("letters count as 0") << "2.x" << QList<int> { 2, 0 } << "2.0";
    QTest::newRow("empty part") << "1..3" << QList<int> { 1, 0, 3 } << "1.0.3";
    QTest::newRow("empty text") << "" << QList<int> { 0 } << "0";
    QTest::newRow("trailing dot") << "5." << QList<int> { 5, 0 } << "5.0";
    QTest::newRow("negative") << "-1.2" << QList<int> { -1, 2 } << "-1.2";
    QTest::newRow("hex is not decimal") << "0x10.1" << QList<int> { 0, 1 } << "0.1";
    QTest::newRow("too large") << "99999999999.1" << QList<int> { 0, 1 } << "0.1";
}

void TestVersionNumber::parse()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, parts);
    QFETCH(QString, printed);
    VersionNumber const constructed(text);
    QCOMPARE(partsOf(constructed), parts);
    QCOMPARE(constructed.toString(), printed);

    VersionNumber assigned { 9, 9, 9, 9, 9 };
    assigned = text;
    QCOMPARE(partsOf(assigned), parts);
}

void TestVersionNumber::compare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("lt");
    QTest::addColumn<bool>("gt");
    QTest::addColumn<bool>("le");
    QTest::addColumn<bool>("ge");
    QTest::addColumn<bool>("eq");
    QTest::newRow("numeric, not text") << "1.4.13"
                                       << "1.10.0" << true << false << true << false << false;
    QTest::newRow("equal") << "1.2.3"
                           << "1.2.3" << false << false << true << true << true;
    QTest::newRow("greater at last part") << "1.2.10"
                                          << "1.2.9" << false << true << false << true << false;
    QTest::newRow("first part decides") << "2.0.0"
                                        << "1.99.99" << false << true << false << true << false;
    QTest::newRow("negative part") << "-1.0"
                                   << "0.0" << true << false << true << false << false;
    QTest::newRow("counts differ: greater") << "2.0"
                                            << "1.9.9" << false << true << false << true << false;
    QTest::newRow("counts differ: common parts equal") << "1.2"
                                                       << "1.2.0" << false << false << true << true << false;
}

void TestVersionNumber::compare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, lt);
    QFETCH(bool, gt);
    QFETCH(bool, le);
    QFETCH(bool, ge);
    QFETCH(bool, eq);
    VersionNumber const va(a);
    VersionNumber const vb(b);
    bool const sameCount = va.size() == vb.size();
    // Every operator warns once about differing counts, and compares anyway.
    if (!sameCount) {
        for (int i = 0; i < 7; ++i)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(kCountWarning.arg(a, b)));
    }
    QCOMPARE(va < vb, lt);
    QCOMPARE(va > vb, gt);
    QCOMPARE(va <= vb, le);
    QCOMPARE(va >= vb, ge);
    QCOMPARE(va == vb, eq);
    QCOMPARE(va != vb, !eq);
    QCOMPARE(VersionNumber::isValidComparison(va, vb), sameCount);
}

void TestVersionNumber::emptyVersion()
{
    VersionNumber const empty {};
    QCOMPARE(empty.size(), 0);
    QCOMPARE(empty.toString(), QString());
    QTest::ignoreMessage(QtWarningMsg, qPrintable(kCountWarning.arg("", "1")));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(kCountWarning.arg("1", "")));
    QVERIFY(!(empty < VersionNumber({ 1 })));
    QVERIFY(!(VersionNumber({ 1 }) > empty));

    VersionNumber assigned(QStringLiteral("1.2"));
    assigned = { 3, 4, 5 };
    QCOMPARE(assigned.toString(), QStringLiteral("3.4.5"));
}

void TestVersionNumber::atOutOfRange()
{
    VersionNumber const version { 1, 2 };
    QCOMPARE(version.at(1), 2);
    QVERIFY_EXCEPTION_THROWN(version.at(2), std::out_of_range);
}

void TestVersionNumber::debugStream()
{
    QString text;
    QDebug(&text) << VersionNumber(QStringLiteral("1.4.13")) << QStringLiteral("after");
    QCOMPARE(text, QStringLiteral("VersionNumber - \"1.4.13\" \"after\" "));
}

void TestVersionNumber::versionApp()
{
    VersionApp app(1, 4, 13);
    QVERIFY(app.isValidVersionApp());
    QCOMPARE(app.majorVersionApp(), 1);
    QCOMPARE(app.minorVersionApp(), 4);
    QCOMPARE(app.fixVersionApp(), 13);
    QVERIFY(app == VersionNumber(QStringLiteral("1.4.13")));

    app = QStringLiteral("2.5");
    char const *warning = "bool VersionApp::isValidVersionApp() const Invalid version application ( \"2.5\" ) must "
                          "contains 3 identifiers";
    for (int i = 0; i < 4; ++i)
        QTest::ignoreMessage(QtWarningMsg, warning);
    QCOMPARE(app.majorVersionApp(), 0);
    QCOMPARE(app.minorVersionApp(), 0);
    QCOMPARE(app.fixVersionApp(), 0);
    QVERIFY(!app.isValidVersionApp());
}

QTEST_GUILESS_MAIN(TestVersionNumber)
#include "tst_versionnumber.moc"
