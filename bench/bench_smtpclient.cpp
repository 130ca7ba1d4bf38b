// links: ZtSmtpClient1 ZtSmtpClient1TestCommon Qt5::Network
// One message with a 5 MiB attachment sent over loopback to a real SMTP server (Python's aiosmtpd, the tests'
// server accepting messages unread), plain, with STARTTLS and over implicit TLS: by this client (message made,
// connection, sending, quit) and by Python's smtplib sending the same bytes to the same server (connection,
// sending, quit, timed inside Python so its start-up is left out).
#include "EmailAddress.h"
#include "MimeAttachment.h"
#include "MimeMessage.h"
#include "MimeText.h"
#include "SmtpClient.h"
#include "SmtpJudge.h"
#include "TestCertificates.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Compares the time this SMTP client and Python's smtplib need to send the same large message to
// one local server. A shared Fixture, built on first use, holds the certificates, the attachment,
// the message file and the running server; if a step of its set-up fails, the benchmarks skip with
// its error text. The mode argument picks both the server port and the kind of connection. A
// further benchmark times the making of the message alone, so that share can be told apart from
// the sending.
constexpr int kAttachmentBytes = 5 * 1024 * 1024;

// Its standard output is just the elapsed seconds, which the benchmark parses as a number, so
// nothing else may be printed there. With -c, sys.argv[0] is the option itself and the five
// arguments start at index 1.
const char *const kPythonClient = R"(
import smtplib, ssl, sys, time
host, port, mode, cafile, path = sys.argv[1:6]
data = open(path, "rb").read()
context = ssl.create_default_context(cafile=cafile)
start = time.perf_counter()
client = smtplib.SMTP_SSL(host, int(port), context=context) if mode == "2" else smtplib.SMTP(host, int(port))
if mode == "1":
    client.starttls(context=context)
client.sendmail("machine@example.com", ["one@example.com"], data)
client.quit()
print(time.perf_counter() - start)
)";

// The server, the certificates and the attachment, made once for all the benchmarks.
struct Fixture
{
    // Declared before the server, so the directory is removed after the server has been destroyed.
    QTemporaryDir dir;
    SmtpJudge server;
    // Empty means the set-up succeeded; the benchmarks test it before they use anything else here.
    QString error;

    Fixture()
    {
        if (!dir.isValid() || !makeTestCertificates(dir.path())) {
            error = QStringLiteral("no certificates");
            return;
        }
        QFile attachment(path("report.bin"));
        if (!attachment.open(QIODevice::WriteOnly)) {
            error = QStringLiteral("no attachment");
            return;
        }
        QByteArray bytes(kAttachmentBytes, Qt::Uninitialized);
        // A fixed seed gives the same attachment in every run.
        QRandomGenerator generator(135);
        // The generator fills whole 32-bit words: 5,242,880 bytes are 1,310,720 words with no
        // rest, so no uninitialised byte is left. Another attachment size must stay a multiple of
        // four.
        generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        attachment.write(bytes);
        // Closing flushes the bytes to disk before makeMessage() opens the same path for reading.
        attachment.close();
        // The bytes Python sends: this client's message, written once.
        auto message = makeMessage();
        QFile wire(path("message.eml"));
        if (!wire.open(QIODevice::WriteOnly) || wire.write(message->toByteArray()) <= 0) {
            error = QStringLiteral("message not written");
            return;
        }
        // Python reads this file from another process, so its contents must be flushed by now.
        wire.close();

        if (!server.start(dir.path(), QStringLiteral("-")))
            error = server.error();
    }

    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    std::unique_ptr<MimeMessage> makeMessage() const
    {
        auto message = std::make_unique<MimeMessage>(true);
        message->setSender(new EmailAddress(QStringLiteral("machine@example.com"), QStringLiteral("Machine 7")));
        message->addRecipient(new EmailAddress(QStringLiteral("one@example.com"), QString()), MimeMessage::To);
        message->setSubject(QStringLiteral("EVA-DTS report"));
        message->addPart(new MimeText(QStringLiteral("The report of today is attached.\n")));
        message->addPart(new MimeAttachment(new QFile(path("report.bin"))));
        // A fixed date keeps the clock out of the message.
        message->setDate(QDateTime(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC));
        return message;
    }
};

// Ended in main, while the application object is still there.
std::unique_ptr<Fixture> s_fixture;

// Creation waits until a benchmark asks for it, when main has already made the application object.
// A failed set-up is kept and not tried again, so later benchmarks skip with the same error.
Fixture &fixture()
{
    if (!s_fixture)
        s_fixture = std::make_unique<Fixture>();
    return *s_fixture;
}

// Argument: 0 plain, 1 STARTTLS, 2 implicit TLS.
void BM_SmtpClientSendsAttachment(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.error.isEmpty()) {
        state.SkipWithError(qPrintable(f.error));
        return;
    }
    const int mode = int(state.range(0));
    const SmtpClient::ConnectionType type = mode == 0 ? SmtpClient::TcpConnection
        : mode == 1                                   ? SmtpClient::TlsConnection
                                                      : SmtpClient::SslConnection;
    for (auto _ : state) {
        SmtpClient client(QStringLiteral("localhost"), f.server.port(mode), type);
        client.setCaCertificatesFile(f.path("ca.pem"));
        // Made anew inside the timed loop, so reading and encoding the attachment count towards
        // the client's time.
        auto message = f.makeMessage();
        // Sending is attempted only if the connection succeeded.
        const bool sent = client.connectToHost() && client.sendMail(*message);
        client.quit();
        if (!sent) {
            state.SkipWithError(qPrintable(client.getResponseText()));
            return;
        }
    }
    // Throughput counts the raw attachment, not what travels: 5,242,880 bytes grow to 6,990,508 in
    // base64 even before line breaks.
    state.SetBytesProcessed(state.iterations() * kAttachmentBytes);
}
// Wall time is used because waiting on the socket would hardly show in CPU time.
BENCHMARK(BM_SmtpClientSendsAttachment)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The part of the client's time spent making the message's bytes (file read, base64, headers).
void BM_MessageWritten(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.error.isEmpty()) {
        state.SkipWithError(qPrintable(f.error));
        return;
    }
    for (auto _ : state) {
        auto message = f.makeMessage();
        benchmark::DoNotOptimize(message->toByteArray());
    }
    state.SetBytesProcessed(state.iterations() * kAttachmentBytes);
}
BENCHMARK(BM_MessageWritten)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PythonSmtplibSendsAttachment(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.error.isEmpty()) {
        state.SkipWithError(qPrintable(f.error));
        return;
    }
    const int mode = int(state.range(0));
    for (auto _ : state) {
        QProcess python;
        // Python's error output goes to the console, which keeps standard output free for the
        // number.
        python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        python.start(QStringLiteral(ZT_PYTHON3),
            { QStringLiteral("-c"), QString::fromLatin1(kPythonClient), QStringLiteral("localhost"),
                QString::number(f.server.port(mode)), QString::number(mode), f.path("ca.pem"), f.path("message.eml") });
        bool ok = false;
        double seconds = 0;
        // The wait has no time limit. If Python cannot start, exits with an error or prints
        // something that is not a number, ok stays false and the run is skipped.
        if (python.waitForFinished(-1) && python.exitCode() == 0)
            seconds = python.readAllStandardOutput().trimmed().toDouble(&ok);
        if (!ok) {
            state.SkipWithError("smtplib did not send");
            return;
        }
        // This replaces the measured time of the iteration, as UseManualTime requires, so starting
        // the interpreter is left out.
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * kAttachmentBytes);
}
BENCHMARK(BM_PythonSmtplibSendsAttachment)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s_fixture.reset();
    return 0;
}
