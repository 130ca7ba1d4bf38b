/*
 * Feeds byte sequences to SmtpReplyParser and compares the replies or the error it reports with a
 * list of expected texts. Each sequence goes in once as a whole and once byte by byte, so the
 * result can't depend on how the network cuts the data. The parser is used as a loop: append()
 * some bytes, then call takeReply() until it stops returning complete replies.
 */
#include "SmtpReplyParser.h"

#include <QtTest>

class tst_SmtpReplyParser : public QObject
{
    Q_OBJECT

private slots:
    void replies_data();
    void replies();
};

void tst_SmtpReplyParser::replies_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected"); // each reply's text, or "!" + error; "…" when incomplete at the end

    // With "250 " in front, the line is four characters over the limit before its line end.
    const QByteArray longLine = "250 " + QByteArray(SmtpReplyParser::kMaxLineLength, 'x') + "\r\n";
    QTest::newRow("one line") << QByteArray("220 ready\r\n") << QStringList { "220 ready" };
    // A bare code still gets the separating blank in the text.
    QTest::newRow("bare code") << QByteArray("250\r\n") << QStringList { "250 " };
    QTest::newRow("LF only") << QByteArray("250 ok\n") << QStringList { "250 ok" };
    // The code is kept once, and the lines are joined by newlines without their own codes.
    QTest::newRow("multi-line") << QByteArray("250-one\r\n250-STARTTLS\r\n250 SIZE 1\r\n")
                                << QStringList { "250 one\nSTARTTLS\nSIZE 1" };
    QTest::newRow("two replies") << QByteArray("250 a\r\n354 go\r\n") << QStringList { "250 a", "354 go" };
    // The last line has no line end, so even the finished first line yields no reply.
    QTest::newRow("unfinished") << QByteArray("250-a\r\n250 b") << QStringList { "…" };
    QTest::newRow("code changes") << QByteArray("250-a\r\n251 b\r\n")
                                  << QStringList { "!Malformed reply: code changed within a reply" };
    QTest::newRow("not a code") << QByteArray("hello\r\n") << QStringList { "!Malformed reply: hello" };
    QTest::newRow("signed code") << QByteArray("+25 x\r\n") << QStringList { "!Malformed reply: +25 x" };
    QTest::newRow("out of range") << QByteArray("099 x\r\n") << QStringList { "!Malformed reply: 099 x" };
    QTest::newRow("bad separator") << QByteArray("250x\r\n") << QStringList { "!Malformed reply: 250x" };
    QTest::newRow("line too long") << longLine << QStringList { "!Reply line too long" };
    QTest::newRow("stays malformed") << QByteArray("oops\r\n250 fine\r\n") << QStringList { "!Malformed reply: oops" };
}

void tst_SmtpReplyParser::replies()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);

    // Whole, and byte by byte: the same replies.
    for (const int step : { bytes.size(), 1 }) {
        SmtpReplyParser parser;
        QStringList seen;
        bool malformed = false;
        for (int i = 0; i < bytes.size() && !malformed; i += step) {
            parser.append(bytes.mid(i, step));
            // One append() can complete several replies, so they are taken until the parser has
            // none left or reports an error.
            for (;;) {
                const SmtpReplyParser::Result result = parser.takeReply();
                if (result == SmtpReplyParser::ResultReply) {
                    seen << parser.text();
                    continue;
                }
                if (result == SmtpReplyParser::ResultMalformed) {
                    seen << QLatin1Char('!') + parser.error();
                    malformed = true;
                }
                break;
            }
        }
        // Adds the mark for input that stops in the middle of a line.
        if (!malformed && parser.takeReply() == SmtpReplyParser::ResultIncomplete && !bytes.endsWith('\n'))
            seen << QStringLiteral("…");
        QCOMPARE(seen, expected);
        // An error is final: asking again must not bring back a later valid reply.
        if (malformed)
            QCOMPARE(parser.takeReply(), SmtpReplyParser::ResultMalformed);
    }
}

QTEST_GUILESS_MAIN(tst_SmtpReplyParser)
#include "tst_smtpreplyparser.moc"
