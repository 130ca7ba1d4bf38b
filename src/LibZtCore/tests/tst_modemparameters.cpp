/*
 * Feeds sets of PIN, APN, user and password to ModemParameters and compares the verdict of
 * checkValues with the fields expected to be refused. The expected text serves twice: when empty,
 * the check must return true and log no warning; otherwise it must return false and log a single
 * warning that names those fields. The values are stored first and judged afterwards, so a bad
 * value is still readable through its getter.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"

#include "machine/connectivity/modem3G/ModemParameters.h"

#include <QTest>

class TestModemParameters : public QObject
{
    Q_OBJECT

private slots:
    void checkValues_data();
    void checkValues();
};

void TestModemParameters::checkValues_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("apn");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // Names of the refused fields, joined by a comma and a blank in the order PIN, APN, user,
    // password; empty when the row is valid.
    QTest::addColumn<QString>("refused");

    QTest::newRow("defaults") << "4826"
                              << "internet"
                              << ""
                              << ""
                              << "";
    // An empty PIN is valid. The blank is fine in a password, though the same character is refused
    // in an APN further down.
    QTest::newRow("no pin, dotted apn") << ""
                                        << "web.omnitel.it"
                                        << "user@isp"
                                        << "p4ss word!"
                                        << "";
    // Eight digits is the longest PIN accepted; together with the 4-digit rows and the refused
    // lengths 3 and 9 this fixes both ends of the range.
    QTest::newRow("8 digits, dashed apn") << "12345678"
                                          << "mobile-data.example"
                                          << ""
                                          << ""
                                          << "";
    // No access point at all: the network gives its default one.
    QTest::newRow("empty apn") << "4826"
                               << ""
                               << ""
                               << ""
                               << "";
    // The letter is decoded from UTF-8 into a single character outside ASCII, which an APN may not
    // hold.
    QTest::newRow("apn with an accented letter") << "4826" << QString::fromUtf8("intern\u00e9t") << ""
                                                 << ""
                                                 << "APN";
    // Delete, 0x7f, lies above the printable ASCII characters, so a test for codes below the blank
    // would not catch it.
    QTest::newRow("password with delete") << "4826"
                                          << "internet"
                                          << ""
                                          << "pw\x7f"
                                          << "password";
    QTest::newRow("pin of 3") << "482"
                              << "internet"
                              << ""
                              << ""
                              << "PIN";
    QTest::newRow("pin of 9") << "123456789"
                              << "internet"
                              << ""
                              << ""
                              << "PIN";
    // Four characters long, so the length is in range and the quote alone causes the refusal.
    QTest::newRow("pin with quote") << "48\"6"
                                    << "internet"
                                    << ""
                                    << ""
                                    << "PIN";
    // Five characters with the carriage return, again a valid length. A carriage return ends an AT
    // command line, so it must not pass as part of a PIN.
    QTest::newRow("pin with carriage return") << "4826\r"
                                              << "internet"
                                              << ""
                                              << ""
                                              << "PIN";
    QTest::newRow("apn with quote") << "4826"
                                    << "inter\"net"
                                    << ""
                                    << ""
                                    << "APN";
    QTest::newRow("apn with blank") << "4826"
                                    << "inter net"
                                    << ""
                                    << ""
                                    << "APN";
    // Text after a line break could be read as a line of its own, and ATD is the dial command.
    QTest::newRow("apn with newline") << "4826"
                                      << "internet\nATD"
                                      << ""
                                      << ""
                                      << "APN";
    QTest::newRow("user with quote") << "4826"
                                     << "internet"
                                     << "a\"b"
                                     << ""
                                     << "user";
    // The escaped literal is three characters long: a, one backslash and b.
    QTest::newRow("user with backslash") << "4826"
                                         << "internet"
                                         << "a\\b"
                                         << ""
                                         << "user";
    QTest::newRow("password with newline") << "4826"
                                           << "internet"
                                           << ""
                                           << "pw\nnoauth"
                                           << "password";
    QTest::newRow("password with single quote") << "4826"
                                                << "internet"
                                                << ""
                                                << "pw'x"
                                                << "password";
    // Every field fails for its own reason: a letter in the PIN, a blank in the APN, a tab in the
    // user, a quote in the password. The check must go on after the first bad field, since the
    // warning lists all four.
    QTest::newRow("all wrong") << "x"
                               << "a b"
                               << "\t"
                               << "\""
                               << "PIN, APN, user, password";
}

void TestModemParameters::checkValues()
{
    QFETCH(QString, pin);
    QFETCH(QString, apn);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, refused);

    ModemParameters parameters;
    // The setters take anything; only the check refuses.
    parameters.setPin(pin);
    parameters.setApn(apn);
    parameters.setUser(user);
    parameters.setPassword(password);
    QCOMPARE(parameters.pin(), pin);
    QCOMPARE(parameters.password(), password);

    // Caught from here on, after the setters, so the warnings compared below come from the check.
    LogCatcher log;
    QCOMPARE(parameters.checkValues(), refused.isEmpty());
    QStringList const warnings = trimmedMessages(log, LogLevel::Warning);
    if (refused.isEmpty()) {
        QVERIFY(warnings.isEmpty());
        return;
    }
    // Comparing the whole list also proves that there is just one warning, and that it holds field
    // names without the refused values. The text begins with the signature of checkValues, so a
    // change to that signature has to be repeated here. For a 3-digit PIN the message ends in
    // invalid: "PIN".
    QCOMPARE(warnings,
        QStringList { QStringLiteral("bool ModemParameters::checkValues() const Modem settings refused, invalid: \"")
            + refused + QLatin1Char('"') });
}

QTEST_GUILESS_MAIN(TestModemParameters)
#include "tst_modemparameters.moc"
