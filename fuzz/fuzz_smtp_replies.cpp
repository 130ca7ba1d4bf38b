// links: ZtSmtpClient1 Qt5::Network
// max_len: 4096
// An SMTP server's replies as the client reads them (SmtpReplyParser, and SmtpClient over a loopback socket).
//
// Input: four bytes seeding the split points, one byte of choices (bit 0: the client logs in with PLAIN,
// bit 1: a second recipient), then the server's bytes.
// Checks: the bytes fed to the parser in one piece and in chunks of 1 to 64 bytes give the same replies, codes
// and lines, and the same final verdict (malformed or not, with the same error); a reply's code is always
// 100-599. Then a client sends one message to a server that answers with these bytes, written in one piece and
// in the same chunks: both times the client reports the message sent exactly when the replies, read in the
// order of the exchange, end with the server's acceptance of the data (250 after 354), as a model of the
// exchange built from the whole-piece replies says.

#include "FuzzSupport.h"

#include "EmailAddress.h"
#include "MimeMessage.h"
#include "MimeText.h"
#include "SmtpClient.h"
#include "SmtpReplyParser.h"

#include <QList>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct Outcome
{
    QStringList replies;
    QList<int> codes;
    QList<QStringList> lines;
    QString error;
};

void drain(SmtpReplyParser &parser, Outcome &outcome)
{
    for (;;) {
        const SmtpReplyParser::Result result = parser.takeReply();
        if (result == SmtpReplyParser::ResultReply) {
            FUZZ_CHECK(parser.code() >= 100 && parser.code() <= 599, "reply code in range");
            outcome.replies << parser.text();
            outcome.codes << parser.code();
            outcome.lines << parser.lines();
            continue;
        }
        if (result == SmtpReplyParser::ResultMalformed)
            outcome.error = parser.error();
        return;
    }
}

// What the exchange must come to, from the server's replies in order: greeting, EHLO (or HELO after a 5xx),
// AUTH when logging in (never in clear when STARTTLS is offered: the upgrade fails on this server), MAIL, one
// RCPT per recipient (at least one accepted), DATA, and the acceptance of the data.
bool modelSent(const Outcome &whole, bool login, int recipients)
{
    const QList<int> &codes = whole.codes;
    int next = 0;
    const auto take = [&](std::initializer_list<int> accepted) {
        if (next >= codes.size())
            return false;
        const int code = codes.at(next++);
        for (const int ok : accepted) {
            if (code == ok)
                return true;
        }
        return false;
    };
    if (!take({ 220 }))
        return false;
    if (next >= codes.size())
        return false;
    bool startTlsOffered = false;
    if (codes.at(next) == 250) {
        for (const QString &line : whole.lines.at(next).mid(1)) {
            if (line.section(QLatin1Char(' '), 0, 0).compare(QLatin1String("STARTTLS"), Qt::CaseInsensitive) == 0)
                startTlsOffered = true;
        }
        ++next;
    } else if (codes.at(next) >= 500) {
        ++next;
        if (!take({ 250 }))
            return false;
    } else {
        return false;
    }
    if (login && (startTlsOffered || !take({ 235 })))
        return false;
    if (!take({ 250 }))
        return false;
    // Every recipient is offered; the message goes when at least one was accepted.
    int accepted = 0;
    for (int i = 0; i < recipients; ++i) {
        if (next >= codes.size())
            return false;
        if (take({ 250, 251 }))
            ++accepted;
    }
    return accepted > 0 && take({ 354 }) && take({ 250 });
}

// A loopback server in a thread of its own. It writes all its bytes, in the pieces it was given, as soon as a
// client connects, then reads the client's lines: each line outside the message data waits for one reply, and
// once a line waits for a reply that the bytes do not hold (or the client starts TLS after a 220 to STARTTLS),
// the server ends its sending side, so the client never waits for its time limit.
class ReplayServer
{
public:
    ReplayServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        FUZZ_CHECK(m_listener >= 0, "listening socket");
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        FUZZ_CHECK(::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0, "bind");
        FUZZ_CHECK(::listen(m_listener, 4) == 0, "listen");
        socklen_t length = sizeof address;
        FUZZ_CHECK(::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) == 0, "port");
        m_port = ntohs(address.sin_port);
        // Lives as long as the process.
        std::thread([this]() { serve(); }).detach();
    }

    quint16 port() const { return m_port; }

    // The pieces and the reply codes they hold, for the next connection.
    void expectConnection(const QList<QByteArray> &pieces, const QList<int> &codes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pieces = pieces;
        m_codes = codes;
        m_busy = true;
    }

    void waitUntilIdle()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this]() { return !m_busy; });
    }

private:
    void serve()
    {
        for (;;) {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            QList<QByteArray> pieces;
            QList<int> codes;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                pieces = m_pieces;
                codes = m_codes;
            }
            converse(connection, pieces, codes);
            ::close(connection);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_busy = false;
            }
            m_idle.notify_all();
        }
    }

    static void converse(int connection, const QList<QByteArray> &pieces, const QList<int> &codes)
    {
        const int one = 1;
        ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        for (const QByteArray &piece : pieces) {
            for (int done = 0; done < piece.size();) {
                const ssize_t written
                    = ::send(connection, piece.constData() + done, size_t(piece.size() - done), MSG_NOSIGNAL);
                if (written <= 0)
                    return;
                done += int(written);
            }
        }
        // The greeting is reply 0.
        int replies = 1;
        bool sending = true;
        const auto endSending = [&]() {
            if (sending)
                ::shutdown(connection, SHUT_WR);
            sending = false;
        };
        if (codes.isEmpty())
            endSending();
        bool inData = false;
        QByteArray line;
        char buffer[4096];
        for (;;) {
            const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
            if (received <= 0)
                return;
            for (ssize_t i = 0; i < received; ++i) {
                if (buffer[i] != '\n') {
                    line += buffer[i];
                    continue;
                }
                if (line.endsWith('\r'))
                    line.chop(1);
                if (inData && line != ".") {
                    line.clear();
                    continue;
                }
                inData = false;
                const int reply = replies++;
                if (reply >= codes.size())
                    endSending();
                else if (line == "DATA" && codes.at(reply) == 354)
                    inData = true;
                else if (line == "STARTTLS" && codes.at(reply) == 220)
                    endSending();
                line.clear();
            }
        }
    }

    int m_listener { -1 };
    quint16 m_port { 0 };
    std::mutex m_mutex;
    std::condition_variable m_idle;
    QList<QByteArray> m_pieces;
    QList<int> m_codes;
    bool m_busy { false };
};

bool clientSends(
    ReplayServer &server, const QList<QByteArray> &pieces, const QList<int> &codes, bool login, int recipients)
{
    server.expectConnection(pieces, codes);
    SmtpClient client(QStringLiteral("127.0.0.1"), server.port(), SmtpClient::TcpConnection);
    // Never reached: the server ends its side when the client waits for a reply it does not have.
    client.setResponseTimeout(20000);
    client.setClearTextAuthAllowed(true);
    client.setUser(QStringLiteral("mailer"));
    client.setPassword(QStringLiteral("s3cret"));
    MimeMessage message(true);
    message.setSender(new EmailAddress(QStringLiteral("machine@example.com"), QString()));
    for (int i = 0; i < recipients; ++i)
        message.addRecipient(new EmailAddress(QStringLiteral("r%1@example.com").arg(i), QString()), MimeMessage::To);
    message.setSubject(QStringLiteral("report"));
    message.addPart(new MimeText(QStringLiteral("body\n.line")));
    const bool sent = client.connectToHost() && (!login || client.login()) && client.sendMail(message);
    client.quit();
    server.waitUntilIdle();
    return sent;
}

ReplayServer &replayServer()
{
    static ReplayServer *server = new ReplayServer;
    return *server;
}

void writeSeeds(QString const &folder)
{
    const QByteArray splits("\x01\x02\x03\x04", 4);
    fuzz::writeFile(folder + QStringLiteral("/exchange"),
        splits + '\x01'
            + "220 scripted ESMTP ready\r\n250-scripted\r\n250-AUTH PLAIN LOGIN\r\n"
              "250 SIZE 10000000\r\n235 2.7.0 accepted\r\n250 2.1.0 ok\r\n250 2.1.5 ok\r\n"
              "354 end with <CRLF>.<CRLF>\r\n250 2.0.0 queued\r\n221 2.0.0 bye\r\n");
    fuzz::writeFile(folder + QStringLiteral("/helo"),
        splits + '\x02'
            + "220 old\r\n502 5.5.2 command not recognized\r\n250 old\r\n250 2.1.0 ok\r\n251 2.1.5 forwarded\r\n"
              "250 2.1.5 ok\r\n354 go\r\n250 2.0.0 queued\r\n");
    fuzz::writeFile(folder + QStringLiteral("/starttls"),
        splits + '\x01' + "220 ready\r\n250-scripted\r\n250-STARTTLS\r\n250 AUTH PLAIN\r\n220 go ahead\r\n");
    fuzz::writeFile(folder + QStringLiteral("/login"),
        splits + '\x01' + "220 ready\r\n250 scripted\r\n334 VXNlcm5hbWU6\r\n334 UGFzc3dvcmQ6\r\n535 5.7.8 no\r\n");
    fuzz::writeFile(folder + QStringLiteral("/refusals"),
        splits + '\x00'
            + "220 ready\r\n250 scripted\r\n250 ok\r\n250 ok\r\n354 go\r\n451 4.3.0 temporary trouble\r\n"
              "554 5.3.0 permanent refusal\r\n502 5.5.2 no\n250-a\r\n251 b\r\n");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    fuzz::writeSeedsIfAsked(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    const QByteArray seedBytes = input.bytes(4);
    quint32 seed = 0;
    for (const char c : seedBytes)
        seed = (seed << 8) | quint8(c);
    const quint8 choices = input.byte();
    const bool login = choices & 0x01;
    const int recipients = (choices & 0x02) ? 2 : 1;
    const QByteArray bytes = input.rest();

    Outcome whole;
    {
        SmtpReplyParser parser;
        parser.append(bytes);
        drain(parser, whole);
    }
    Outcome pieces;
    QList<QByteArray> chunks;
    {
        SmtpReplyParser parser;
        fuzz::Splitter splitter { seed };
        for (int i = 0; i < bytes.size();) {
            const int length = splitter.next();
            chunks << bytes.mid(i, length);
            i += length;
            if (pieces.error.isEmpty()) {
                parser.append(chunks.last());
                drain(parser, pieces);
            }
        }
    }
    FUZZ_CHECK(whole.replies == pieces.replies, "same replies in one piece and in many");
    FUZZ_CHECK(whole.error == pieces.error, "same verdict in one piece and in many");

    const bool expected = modelSent(whole, login, recipients);
    FUZZ_CHECK(clientSends(replayServer(), { bytes }, whole.codes, login, recipients) == expected,
        "sent exactly when the server accepted the data (one piece)");
    FUZZ_CHECK(clientSends(replayServer(), chunks, whole.codes, login, recipients) == expected,
        "sent exactly when the server accepted the data (many pieces)");
    return 0;
}
