#include "JsonText.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QTest>

// Outside JSON text made into documents: the text that would make Qt's parser lose memory (a member named again
// after one holding a non-empty object or array) is refused at the repeated name; any other text gives what
// Qt's parser gives. The test runs under LeakSanitizer: a refused text that reached the parser fails it.
class TestJsonText : public QObject
{
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
    void sameAsQt_data();
    void sameAsQt();
};

void TestJsonText::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("offset");
    QTest::newRow("after an object") << QByteArray(R"({"a":{"b":0},"a":3})") << 13;
    QTest::newRow("after an array") << QByteArray(R"({"a":[1],"a":3})") << 9;
    QTest::newRow("an object after an object") << QByteArray(R"({"a":{"b":0},"a":{"c":1}})") << 13;
    QTest::newRow("other members between") << QByteArray(R"({"a":{"b":0},"b":1,"a":3})") << 19;
    QTest::newRow("the name escaped") << QByteArray(R"({"a":{"b":0},"\u0061":3})") << 13;
    QTest::newRow("the first name escaped") << QByteArray(R"({"\"":[0],"\"":1})") << 10;
    QTest::newRow("in an object of an array") << QByteArray(R"([1,{"x":[{"y":1}],"x":null}])") << 18;
    QTest::newRow("deeper down") << QByteArray(R"({"k":{"a":{"b":{}},"a":{}}})") << 19;
    // Refused without waiting for the end of the object.
    QTest::newRow("in an object not closed") << QByteArray(R"({"a":{"b":0},"a":)") << 13;
    // Named last after plain values: in an object of more members than the parser sorts in place, it lost the array.
    QTest::newRow("the object named last") << QByteArray(R"({"a":3,"a":{"b":0}})") << 7;
    QTest::newRow("an array named last in a larger object")
        << QByteArray(R"({)" + QByteArray(R"("":"",)").repeated(16) + R"("":[1]})") << 97;
    // The parser compares names up to a NUL byte they hold (the escaped NUL is a character like any other).
    QTest::newRow("names that differ after a NUL byte") << QByteArray("{\"a\0b\":{\"x\":1},\"a\0c\":\"\"}", 24) << 15;
    QTest::newRow("before text Qt refuses") << QByteArray("[{\"\":{\"\":0},\"\":3},{\"\":\"\"{\xde\xe7:0}]") << 12;
}

void TestJsonText::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(int, offset);
    int found = -1;
    QVERIFY(JsonText::repeatsNameAfterContainer(text, &found));
    QCOMPARE(found, offset);
    QJsonParseError error;
    QVERIFY(JsonText::parse(text, &error).isNull());
    QCOMPARE(error.error, QJsonParseError::IllegalValue);
    QCOMPARE(error.offset, offset);
}

void TestJsonText::sameAsQt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a document") << QByteArray(R"({"a":{"b":[1,2,{"c":"d"}]},"e":[]})");
    QTest::newRow("empty containers named again") << QByteArray(R"({"a":{},"a":[],"a":1})");
    QTest::newRow("plain values named again") << QByteArray(R"({"a":1,"a":"x","a":null})");
    QTest::newRow("the same name in nested objects") << QByteArray(R"({"a":{"a":{"b":1}},"b":{"a":[1]}})");
    QTest::newRow("names within strings") << QByteArray(R"({"a":"{\"b\":1}","s":"\"a\":{\"b\":1},\"a\":2"})");
    QTest::newRow("names that differ by an escape") << QByteArray(R"({"a\n":{"b":0},"a":3})");
    QTest::newRow("names that differ after an escaped NUL") << QByteArray(R"({"a\u0000b":{"x":1},"a\u0000c":""})");
    QTest::newRow("objects in an array") << QByteArray(R"([{"a":{"b":0}},{"a":{"b":0}}])");
    QTest::newRow("an object ended by a bracket") << QByteArray(R"({"a":{"b":0}],"a":3})");
    QTest::newRow("an unterminated string") << QByteArray(R"({"a":{"b":0},"a)");
    QTest::newRow("a close before any open") << QByteArray(R"(}{"a":{"b":0},"a":3})");
    QTest::newRow("garbage") << QByteArray("\x02[{\"1\":2}]");
    QTest::newRow("a number") << QByteArray("3");
}

void TestJsonText::sameAsQt()
{
    QFETCH(QByteArray, text);
    QVERIFY(!JsonText::repeatsNameAfterContainer(text));
    QJsonParseError error;
    QJsonDocument const document = JsonText::parse(text, &error);
    QJsonParseError qtError;
    QJsonDocument const qtDocument = QJsonDocument::fromJson(text, &qtError);
    QCOMPARE(document, qtDocument);
    QCOMPARE(error.error, qtError.error);
    QCOMPARE(error.offset, qtError.offset);
}

QTEST_GUILESS_MAIN(TestJsonText)
#include "tst_jsontext.moc"
