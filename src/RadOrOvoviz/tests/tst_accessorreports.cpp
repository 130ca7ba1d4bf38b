/*
 * Checks the exact log lines that the bridge's report helpers write, with no environment built, so
 * that no configuration is loaded and the platform is not the board. A table of expected lines
 * drives the three plain helpers. The exception guard is tested through a small relay object,
 * whose signal shows whether the handler got as far as emitting.
 */
#include "LogLineCatcher.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/staticsettings/DateConverters.h"
#include "bridge/utils/Reports.h"

#include <QSignalSpy>
#include <QTest>

namespace accessorreports {

// A handler of a core signal that converts a value before it emits.
class Relay : public QObject
{
    Q_OBJECT

public:
    // The conversion throws on a value it does not know, which leaves the lambda before the emit.
    // guardHandler turns the exception into one Error line that starts with the signature given
    // here, so that text must match what the test expects.
    void onTimeZone(int value)
    {
        bridge::utils::guardHandler("void accessorreports::Relay::onTimeZone(int)", [this, value] {
            auto const zone = bridge::staticsettings::TimeZoneConverter::toExternalOrThrow(
                static_cast<DSTGeneralSettings::TimeZone>(value));
            emit relayed(int(zone));
        });
    }

signals:
    void relayed(int value);
};

} // namespace accessorreports

// The lines every accessor writes for a refusal, a missing operation and a board-only call.
class TestAccessorReports : public QObject
{
    Q_OBJECT

private slots:
    void linesAreWhole_data();
    void linesAreWhole();
    void failingHandlerLogsAndEmitsNothing();
};

void TestAccessorReports::linesAreWhole_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("expected");
    // No environment exists here: no configuration, and not the board.
    QTest::newRow("refusal")
        << 0 << int(LogLevel::Warning)
        << "virtual bool bridge::x::A::b() const Configuration is not loaded. Operation canceled. ";
    QTest::newRow("not provided, warning form")
        << 1 << int(LogLevel::Warning)
        << "virtual void bridge::x::A::c(kio::x::A::Status) is not implemented. , file ../../../src/x/a , line 27 ";
    QTest::newRow("board only") << 2 << int(LogLevel::Warning)
                                << "virtual void bridge::x::A::d(const QDateTime&) : Not supported on PC ";
}

void TestAccessorReports::linesAreWhole()
{
    QFETCH(int, form);
    QFETCH(int, level);
    QFETCH(QString, expected);
    LogLineCatcher log;
    if (form == 0) {
        QCOMPARE(bridge::utils::loadedConfiguration("virtual bool bridge::x::A::b() const"), nullptr);
    } else if (form == 1) {
        bridge::utils::warnNotProvided("virtual void bridge::x::A::c(kio::x::A::Status)", "../../../src/x/a", 27);
    } else {
        QVERIFY(!bridge::utils::onBoardOrWarn("virtual void bridge::x::A::d(const QDateTime&)"));
    }
    // Checked before first() is called, which must not be used on an empty list.
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(int(log.lines.first().level), level);
    QVERIFY(log.lines.first().modules.contains(Log::Global));
    QCOMPARE(log.lines.first().message, expected);
}

void TestAccessorReports::failingHandlerLogsAndEmitsNothing()
{
    accessorreports::Relay relay;
    QSignalSpy relayed(&relay, &accessorreports::Relay::relayed);
    LogLineCatcher log;
    // 2 is a known time zone: it is relayed once, with the same number, and nothing is logged.
    relay.onTimeZone(2);
    QCOMPARE(relayed.size(), 1);
    QCOMPARE(relayed.first().first().toInt(), 2);
    QVERIFY(log.lines.isEmpty());

    // 9 has no external value, so the spy's count stays at 1 and the one new line is the guard's.
    relay.onTimeZone(9);
    QCOMPARE(relayed.size(), 1);
    QCOMPARE(log.lines.size(), 1);
    QCOMPARE(log.lines.first().level, LogLevel::Error);
    QVERIFY(log.lines.first().modules.contains(Log::Global));
    // Only the start is compared; what follows the bracket is left open.
    QVERIFY2(log.lines.first().message.startsWith(
                 QStringLiteral("void accessorreports::Relay::onTimeZone(int) Invalid internal enum value 9 (")),
        qPrintable(log.lines.first().message));
}

// A Q_OBJECT class defined in a .cpp file needs its generated moc source included at the end of
// that file, as below.
QTEST_GUILESS_MAIN(TestAccessorReports)

#include "tst_accessorreports.moc"
