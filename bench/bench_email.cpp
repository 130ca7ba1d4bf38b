// links: ZtCore1 ZtCore1TestCommon ZtSmtpClient1TestCommon
// The machine's e-mails over loopback to a real SMTP server (Python's aiosmtpd, the tests' server accepting
// messages unread): 20 queued requests sent one exchange at a time (time per message); the main-thread time of
// one connectivity test and of one scheduled report e-mail (walk and file); the cost an event line adds on the
// writing thread while e-mail is on, beside the same line with e-mail off.
#include "LogFormatter.h"
#include "QtBenchmarkMain.h"
#include "SmtpJudge.h"
#include "StatisticsFixture.h"
#include "TestCertificates.h"

#include "configuration/Configuration.h"
#include "configuration/email/EmailEventSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "configuration/email/EmailSettings.h"
#include "configuration/email/Recipient.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "machine/connectivity/EmailManager.h"
#include "statistics/Evadts.h"

#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <tuple>

namespace {

// The server and a machine whose configuration mails to it, made once for all the benchmarks.
struct Fixture
{
    QTemporaryDir dir;
    SmtpJudge server;
    quint16 port { 0 };
    QString error;
    std::unique_ptr<StatisticsFixture> machine;

    Fixture()
    {
        if (!dir.isValid() || !makeTestCertificates(dir.path())) {
            error = QStringLiteral("no certificates");
            return;
        }
        if (!server.start(dir.path(), QStringLiteral("-"))) {
            error = server.error();
            return;
        }
        port = server.plainPort();

        zttools::envvar::EnvVars::EncryptedMachine.set(false);
        machine = std::make_unique<StatisticsFixture>(true, 6);
        if (!machine->opened) {
            error = QStringLiteral("machine database not opened");
            return;
        }
        EmailSettings *email = machine->configuration()->emailSettings();
        EmailGeneralSettings *general = email->generalSettings();
        general->setSmtpAddress(QStringLiteral("127.0.0.1"));
        general->setSmtpPort(port);
        general->setIsSMTPSecure(false);
        general->setIsAuthRequested(false);
        general->setSenderAddress(QStringLiteral("machine@example.org"));
        general->initRecipientList({ new Recipient(QStringLiteral("one@example.org"), true, true, true, true) });
        email->eventSettings()->setEvent(LogEventModule::CleaningEvent, true);
    }

    ~Fixture()
    {
        machine.reset();
        server.stop();
    }

    EmailManager *manager() const { return machine->machine()->emailManager(); }
    EmailGeneralSettings *general() const { return machine->configuration()->emailSettings()->generalSettings(); }
};

std::unique_ptr<Fixture> s_fixture;

Fixture &fixture()
{
    if (!s_fixture)
        s_fixture = std::make_unique<Fixture>();
    return *s_fixture;
}

// Twenty requests queued at once; the time until the last one's feedback, per message.
void BM_QueuedRequestsSent(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.error.isEmpty()) {
        state.SkipWithError(qPrintable(f.error));
        return;
    }
    EmailSender sender;
    EmailServerSnapshot snapshot;
    snapshot.hasConfiguration = true;
    snapshot.networkAvailable = true;
    snapshot.smtpAddress = QStringLiteral("127.0.0.1");
    snapshot.smtpPort = f.port;
    snapshot.senderAddress = QStringLiteral("machine@example.org");
    sender.setServerSnapshot(snapshot);
    int sent = 0;
    int failed = 0;
    QEventLoop loop;
    QObject::connect(&sender, &EmailSender::feedback, &loop, [&](int, bool isSent, QDateTime const &) {
        ++(isSent ? sent : failed);
        if (sent + failed == EmailSender::MaxQueueSize)
            loop.quit();
    });
    for (auto _ : state) {
        sent = failed = 0;
        for (int i = 0; i < EmailSender::MaxQueueSize; ++i)
            // The ticket is not needed: each request's outcome comes with its feedback, counted above.
            std::ignore = sender.sendEmailRequest(QStringLiteral("Message %1").arg(i),
                QStringLiteral("A short body.\n"), { QStringLiteral("one@example.org") }, {});
        loop.exec();
        if (failed > 0) {
            state.SkipWithError("a request was not sent");
            return;
        }
    }
    // Messages per second: its inverse is the time per message.
    state.SetItemsProcessed(state.iterations() * EmailSender::MaxQueueSize);
}
BENCHMARK(BM_QueuedRequestsSent)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole connectivity test, which the main thread waits for.
void BM_ConnectivityTest(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.error.isEmpty()) {
        state.SkipWithError(qPrintable(f.error));
        return;
    }
    for (auto _ : state) {
        if (!f.manager()->sendTestEmail()) {
            state.SkipWithError("the test e-mail was refused");
            return;
        }
    }
}
BENCHMARK(BM_ConnectivityTest)->Unit(benchmark::kMillisecond)->UseRealTime();

// One scheduled report e-mail on the main thread: the report walk, its file and the request; the request is
// sent by the worker outside the measured time.
void BM_ScheduledReportEmail(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.error.isEmpty()) {
        state.SkipWithError(qPrintable(f.error));
        return;
    }
    PostOffice *office = f.manager()->postOffice();
    for (auto _ : state) {
        if (office->sendEvadtsEmail() < 0) {
            state.SkipWithError("no report e-mail");
            return;
        }
        state.PauseTiming();
        QCoreApplication::processEvents();
        QDir folder(office->reportFolder());
        for (QString const &name : folder.entryList(QDir::Files))
            folder.remove(name);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScheduledReportEmail)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: e-mail on (1) or off (0). Only the writing thread's time; the e-mails the lines queue are made on
// the main thread between the measured stretches.
void BM_EventLineWritten(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.error.isEmpty()) {
        state.SkipWithError(qPrintable(f.error));
        return;
    }
    f.general()->setIsEmailActive(state.range(0) != 0);
    f.manager()->updateConnections();
    // No link: the requests stay queued, so the line's cost is measured apart from any sending.
    f.machine->machine()->networkManager()->ethernetParameters()->setIsActive(false);
    int written = 0;
    for (auto _ : state) {
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::CleaningEvent) << "rinsing finished";
        if (++written % 64 == 0) {
            state.PauseTiming();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    f.general()->setIsEmailActive(false);
    f.manager()->updateConnections();
}
BENCHMARK(BM_EventLineWritten)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    LogNode::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s_fixture.reset();
    return 0;
}
