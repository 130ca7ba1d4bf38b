/*
 * Plays a modem on a thread of its own: run() waits for bytes, cuts them into lines and passes
 * each to answerLine(), which chooses an answer and delivers it in the manner set for it. One
 * mutex guards the script, the SIM and the record of received bytes, so a test may change or read
 * them while the modem runs. It is let go before anything is sent, slept or called back. A pipe
 * wakes the thread from its wait, with one byte value to end it and another to make it look at the
 * deaf flag again.
 */
#include "FakeModem.h"

#include <QFile>
#include <QMutexLocker>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace fakemodem {

char const stopByte = 's';
char const wakeByte = 'w';

// The quoted value of a PIN command's last field: AT+CPIN="1234" and AT+CLCK="SC",0,"1234" give 1234.
QByteArray lastQuotedField(QByteArray const &line)
{
    // For AT+CPIN="1234" the closing quote is at 13 and the opening one at 8, so mid(9, 4) gives
    // 1234. A quote at position 0 can have no partner, and a search from -1 would start at the end
    // again.
    int const close = line.lastIndexOf('"');
    int const open = close > 0 ? line.lastIndexOf('"', close - 1) : -1;
    return open < 0 ? QByteArray() : line.mid(open + 1, close - open - 1);
}

} // namespace fakemodem

FakeModem::FakeModem() { m_defaultReply.bytes = answer(QByteArray()); }

FakeModem::~FakeModem() { stop(); }

QByteArray FakeModem::answer(QByteArray const &text, QByteArray const &resultCode)
{
    QByteArray bytes;
    // Without a text only the result code remains: "\r\nOK\r\n". With one, each part has its own
    // pair of line ends, as in "\r\n+CSQ: 17,99\r\n\r\nOK\r\n".
    if (!text.isEmpty())
        bytes += "\r\n" + text + "\r\n";
    return bytes + "\r\n" + resultCode + "\r\n";
}

bool FakeModem::start(QString const &device)
{
    // O_NOCTTY keeps the device from becoming the process's controlling terminal. With O_NONBLOCK
    // a read or write that cannot proceed fails with EAGAIN, which run() and send() handle.
    m_fileDescriptor = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fileDescriptor < 0) {
        m_error = QStringLiteral("cannot open %1: %2").arg(device, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    termios settings {};
    // Raw mode matters: a terminal's usual input handling may turn carriage returns into newlines,
    // and run() finds the end of a line only by its carriage return.
    if (::tcgetattr(m_fileDescriptor, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(m_fileDescriptor, TCSANOW, &settings);
    }
    // The pipe must not block, because run() reads it until it is empty.
    if (::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_error = QStringLiteral("no pipe");
        ::close(m_fileDescriptor);
        m_fileDescriptor = -1;
        return false;
    }
    // Started last, so that the thread finds the line and the pipe already open.
    m_thread = std::thread([this] { run(); });
    return true;
}

void FakeModem::stop()
{
    // The thread must have ended before its descriptors are closed, since it polls and reads them.
    // An answer under way, with its delay, is finished first. Afterwards nothing is joinable and
    // every descriptor is -1, so the destructor may follow an explicit stop().
    if (m_thread.joinable()) {
        while (::write(m_wakePipe[1], &fakemodem::stopByte, 1) < 0 && errno == EINTR) { }
        m_thread.join();
    }
    for (int &end : m_wakePipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
    if (m_fileDescriptor >= 0)
        ::close(m_fileDescriptor);
    m_fileDescriptor = -1;
}

void FakeModem::setReply(QByteArray const &command, QByteArray const &reply, Behaviour behaviour, int delayMs)
{
    QMutexLocker locker(&m_mutex);
    m_replies.insert(command, { reply, behaviour, delayMs });
}

void FakeModem::setDefaultReply(QByteArray const &reply, Behaviour behaviour, int delayMs)
{
    QMutexLocker locker(&m_mutex);
    m_defaultReply = { reply, behaviour, delayMs };
}

void FakeModem::release()
{
    QByteArray held;
    {
        // Flag and buffer change under one lock: an answer being held at this moment is either in
        // the buffer taken here or sees the flag and goes out by itself. The bytes are then
        // written on the caller's thread.
        QMutexLocker locker(&m_mutex);
        m_released = true;
        held.swap(m_held);
    }
    if (!held.isEmpty())
        send(held);
}

void FakeModem::setHangUpAction(std::function<void()> action)
{
    QMutexLocker locker(&m_mutex);
    m_hangUp = std::move(action);
}

void FakeModem::setDeaf(bool deaf)
{
    {
        QMutexLocker locker(&m_mutex);
        m_deaf = deaf;
    }
    // The thread may be waiting without a time limit on the old choice of descriptors, so it is
    // woken to choose again. Before start() there is no pipe, and the first round of run() reads
    // the flag anyway.
    if (m_wakePipe[1] >= 0) {
        while (::write(m_wakePipe[1], &fakemodem::wakeByte, 1) < 0 && errno == EINTR) { }
    }
}

void FakeModem::setPersonality(Family family)
{
    QMutexLocker locker(&m_mutex);
    m_family = family;
}

void FakeModem::setEcho(bool on)
{
    QMutexLocker locker(&m_mutex);
    m_echo = on;
}

void FakeModem::insertSim(QByteArray const &pin, int attempts)
{
    QMutexLocker locker(&m_mutex);
    m_pin = pin;
    m_pinLock = true;
    m_pinAttempts = attempts;
    // With no attempts the SIM asks for its PUK from the start.
    m_sim = attempts > 0 ? SimWantsPin : SimWantsPuk;
}

void FakeModem::removeSim()
{
    QMutexLocker locker(&m_mutex);
    m_sim = SimAbsent;
}

FakeModem::SimState FakeModem::simState() const
{
    QMutexLocker locker(&m_mutex);
    return m_sim;
}

int FakeModem::pinAttemptsLeft() const
{
    QMutexLocker locker(&m_mutex);
    return m_pinAttempts;
}

void FakeModem::setRoaming(bool roaming)
{
    QMutexLocker locker(&m_mutex);
    m_roaming = roaming;
}

QByteArray FakeModem::received() const
{
    QMutexLocker locker(&m_mutex);
    return m_received;
}

QList<QByteArray> FakeModem::receivedLines() const
{
    QByteArray const bytes = received();
    // "AT\r\rAT+C" splits into "AT", an empty item and "AT+C", and only "AT" is left in the end.
    // Even with nothing received split() returns one item, so removeLast() always has one to take.
    QList<QByteArray> lines = bytes.split('\r');
    // The bytes after the last carriage return are no line yet.
    lines.removeLast();
    lines.removeAll(QByteArray());
    return lines;
}

void FakeModem::clearReceived()
{
    QMutexLocker locker(&m_mutex);
    m_received.clear();
}

void FakeModem::run()
{
    for (;;) {
        bool deaf = false;
        {
            QMutexLocker locker(&m_mutex);
            deaf = m_deaf;
        }
        // A deaf modem only waits to be woken.
        pollfd watched[2] = { { m_wakePipe[0], POLLIN, 0 }, { m_fileDescriptor, POLLIN, 0 } };
        // A deaf modem leaves the line out of the poll altogether; watching it without reading
        // would make poll() return at once, round after round.
        int const ready = ::poll(watched, deaf ? 1 : 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return;
        if (watched[0].revents & POLLIN) {
            char wake = 0;
            // Empties the pipe, as several wake-ups may have gathered, then starts a new round so
            // that the deaf flag is read before the line is touched.
            while (::read(m_wakePipe[0], &wake, 1) == 1) {
                if (wake == fakemodem::stopByte)
                    return;
            }
            continue;
        }
        if (deaf || !(watched[1].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        char chunk[1024];
        ssize_t const count = ::read(m_fileDescriptor, chunk, sizeof chunk);
        if (count < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (count <= 0) {
            // No reader on the other side at the moment (EIO): wait for the stop or for a new opener.
            pollfd wake { m_wakePipe[0], POLLIN, 0 };
            // The line would report its hang-up at once on every poll, so this wait of up to 20 ms
            // keeps the loop from spinning. A wake byte taken here is not lost, because the next
            // round reads the deaf flag in any case.
            if (::poll(&wake, 1, 20) > 0) {
                char byte = 0;
                if (::read(m_wakePipe[0], &byte, 1) == 1 && byte == fakemodem::stopByte)
                    return;
            }
            continue;
        }
        // Lines are collected under the lock and answered after it, since answerLine() locks the
        // same non-recursive mutex.
        QList<QByteArray> lines;
        {
            QMutexLocker locker(&m_mutex);
            m_received.append(chunk, static_cast<int>(count));
            m_pendingLine.append(chunk, static_cast<int>(count));
            int end;
            // A command may arrive in pieces: "AT+C" stays pending until "SQ\r" completes it to
            // "AT+CSQ". One read may also bring several lines, which are answered in order.
            while ((end = m_pendingLine.indexOf('\r')) >= 0) {
                lines.append(m_pendingLine.left(end));
                m_pendingLine.remove(0, end + 1);
            }
        }
        for (QByteArray const &line : lines) {
            if (!line.isEmpty())
                answerLine(line);
        }
    }
}

void FakeModem::setReplyAfter(QByteArray const &trigger, QByteArray const &command, QByteArray const &reply)
{
    QMutexLocker locker(&m_mutex);
    // One trigger can carry several follow-ups, as the map keeps multiple entries for a key.
    m_followUps.insert(trigger, { command, reply });
}

void FakeModem::answerLine(QByteArray const &line)
{
    Reply reply;
    std::function<void()> hangUp;
    {
        QMutexLocker locker(&m_mutex);
        if (m_replies.contains(line))
            reply = m_replies.value(line);
        else if (m_family != NoFamily)
            reply.bytes = personalityAnswer(line);
        else
            reply = m_defaultReply;
        // Applied after the answer was chosen, so a line that changes its own reply still gets the
        // old one this time. Removing the trigger makes each follow-up happen only once.
        for (QPair<QByteArray, QByteArray> const &followUp : m_followUps.values(line))
            m_replies.insert(followUp.first, { followUp.second, Whole, 0 });
        m_followUps.remove(line);
        // The echo becomes part of the answer and shares its fate: it is held, delayed or split
        // with it, and a silent reply has none.
        if (m_echo)
            reply.bytes.prepend(line + '\r');
        // Held answers pile up in one buffer and leave together on release(). Once released, Held
        // acts like Whole.
        if (reply.behaviour == Held && !m_released) {
            m_held += reply.bytes;
            return;
        }
        // Copied here and called without the lock, so the action may use the modem's setters. It
        // must not call stop(), which would join the very thread it runs on.
        hangUp = m_hangUp;
    }
    switch (reply.behaviour) {
    case Silent:
        return;
    case HangUp:
        if (hangUp)
            hangUp();
        return;
    case Delayed:
        std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        send(reply.bytes);
        return;
    case Split:
        // "\r\nOK\r\n" leaves as "\r\nO" and "K\r\n", so a reader has to put lines together across
        // reads.
        for (int from = 0; from < reply.bytes.size(); from += 3) {
            send(reply.bytes.mid(from, 3));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return;
    case Half:
        // Both halves are cut at the same rounded-down place, so no byte is lost: 7 bytes go as 3
        // and 4.
        send(reply.bytes.left(reply.bytes.size() / 2));
        if (reply.delayMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
            send(reply.bytes.mid(reply.bytes.size() / 2));
        }
        return;
    case Whole:
    case Held:
        send(reply.bytes);
        return;
    }
}

QByteArray FakeModem::errorAnswer(int code, QByteArray const &text) const
{
    // The mode set by AT+CMEE= decides the form. A wrong PIN gives "ERROR" in mode 0, "+CME ERROR:
    // 16" in mode 1 and "+CME ERROR: incorrect password" in mode 2.
    if (m_errorMode == 1)
        return answer(QByteArray(), "+CME ERROR: " + QByteArray::number(code));
    if (m_errorMode == 2)
        return answer(QByteArray(), "+CME ERROR: " + text);
    return answer(QByteArray(), "ERROR");
}

QByteArray FakeModem::pinCounterAnswer() const
{
    QByteArray const attempts = QByteArray::number(m_pinAttempts);
    // Only the first count follows the SIM; the other numbers are fixed.
    switch (m_family) {
    case Telit:
        return answer("#PCT: " + attempts);
    case FibocomH380:
    case FibocomL830:
    case FibocomNL668:
        return answer("+TPIN: " + attempts + ",10,3,10");
    case Quectel:
        return answer("+QPINC: \"SC\"," + attempts + ",10\r\n+QPINC: \"P2\",3,10");
    case NoFamily:
    case Generic:
        break;
    }
    return errorAnswer(4, "operation not supported");
}

QByteArray FakeModem::simAnswer(QByteArray const &line)
{
    if (m_sim == SimAbsent)
        return errorAnswer(10, "SIM not inserted");
    if (line == "AT+CPIN?") {
        // Indexed by SimState, so the texts must keep the order of that enum. SimAbsent, which has
        // no entry, was answered above.
        static char const *const states[] = { "+CPIN: READY", "+CPIN: SIM PIN", "+CPIN: SIM PUK" };
        return answer(states[m_sim]);
    }
    if (m_sim == SimWantsPuk)
        return errorAnswer(12, "SIM PUK required");
    // Only a ready SIM and one waiting for its PIN get this far. Equal sides of the comparison
    // below mean the command does not fit the state: unlocking while the PIN is wanted, or
    // entering a PIN on a ready SIM.
    bool const unlock = line.startsWith("AT+CLCK=");
    // AT+CPIN= enters the PIN the SIM asks for; AT+CLCK= switches the request off on a ready SIM.
    if (unlock == (m_sim == SimWantsPin))
        return unlock ? errorAnswer(11, "SIM PIN required") : errorAnswer(3, "operation not allowed");
    if (fakemodem::lastQuotedField(line) == m_pin) {
        // The right PIN restores three attempts, whatever number insertSim() was given. Only the
        // unlock command also clears the lock, so after a plain entry a restart asks for the PIN
        // again.
        m_pinAttempts = 3;
        m_sim = SimReady;
        if (unlock)
            m_pinLock = false;
        return answer(QByteArray());
    }
    // From three attempts, the third wrong PIN reaches 0 and moves the SIM to its PUK. That try is
    // still answered as an incorrect password; the next one gets the PUK error.
    if (--m_pinAttempts <= 0) {
        m_pinAttempts = 0;
        m_sim = SimWantsPuk;
    }
    return errorAnswer(16, "incorrect password");
}

QByteArray FakeModem::personalityAnswer(QByteArray const &line)
{
    if (line == "AT+CPIN?" || line.startsWith("AT+CPIN=") || line.startsWith("AT+CLCK=\"SC\",0,"))
        return simAnswer(line);
    if (line == "AT")
        return answer(QByteArray());
    if (line.startsWith("AT+CMEE=")) {
        // The digits follow the eight characters of "AT+CMEE=". Text that is no number counts as
        // 0, and 7 is cut to 2.
        m_errorMode = qBound(0, line.mid(8).toInt(), 2);
        return answer(QByteArray());
    }
    if (line == "AT+CFUN=1,1") {
        // The restart: a SIM with its PIN request on asks again.
        if (m_sim == SimReady && m_pinLock)
            m_sim = SimWantsPin;
        m_operatorFormat = 0;
        m_registrationMode = 0;
        return answer(QByteArray());
    }
    // Derived from the SIM at each line, not stored, so network, signal and IMSI answers change as
    // soon as the PIN is accepted.
    bool const registered = m_sim == SimReady;
    if (line == "AT+COPS=3,0" || line == "AT+COPS=3,2") {
        m_operatorFormat = line.right(1).toInt();
        return answer(QByteArray());
    }
    if (line == "AT+COPS?") {
        if (!registered)
            return answer("+COPS: 0");
        return answer(m_operatorFormat == 2 ? "+COPS: 0,2,\"22201\",7" : "+COPS: 0,0,\"I TIM\",7");
    }
    if (line == "AT+CREG=2" || line == "AT+CREG=0") {
        m_registrationMode = line.right(1).toInt();
        return answer(QByteArray());
    }
    if (line == "AT+CREG?") {
        // Roaming shows only once registered: without a ready SIM the status is 0 even with
        // roaming set.
        QByteArray const status = !registered ? "0" : m_roaming ? "5" : "1";
        QByteArray const mode = QByteArray::number(m_registrationMode);
        if (m_registrationMode == 2 && registered)
            return answer("+CREG: 2," + status + ",\"1A2B\",\"00C0FFEE\",7");
        return answer("+CREG: " + mode + "," + status);
    }
    if (line == "AT+CSQ")
        return answer(registered ? "+CSQ: 17,99" : "+CSQ: 99,99");
    if (line == "AT+CIMI?")
        return registered ? answer("+CIMI: 222017654321098") : errorAnswer(11, "SIM PIN required");
    if (line == "AT+CGSN?")
        return answer("+CGSN: \"356938035643809\"");

    // Lines common to all families were answered above. A line the chosen family does not know
    // leaves the switch and gets the error at the end.
    switch (m_family) {
    case Telit:
        if (line == "AT#PCT")
            return pinCounterAnswer();
        if (line == "AT#CGMI")
            return answer("#CGMI: Telit");
        if (line == "AT#CGMM")
            return answer("#CGMM: HE910-D");
        if (line == "AT#CGMR")
            return answer("#CGMR: 12.00.024");
        break;
    case FibocomH380:
    case FibocomL830: {
        bool const h380 = m_family == FibocomH380;
        if (line == "AT+TPIN?")
            return pinCounterAnswer();
        if (line == "AT+CGMI")
            return answer("+CGMI: \"Fibocom\"");
        if (line == "AT+CGMM")
            return answer(h380 ? "+CGMM: \"H380-GL\",\"HSPA+\"" : "+CGMM: \"L830-EB-11\",\"LTE\"");
        if (line == "AT+CGMR")
            return answer(h380 ? "+CGMR: \"H380.01.02.00\"" : "+CGMR: \"18500.5001.00.01.01.04\"");
        break;
    }
    case FibocomNL668:
        if (line == "AT+TPIN?")
            return pinCounterAnswer();
        if (line == "AT+CGMI")
            return answer("Fibocom Wireless Inc.");
        if (line == "AT+CGMM")
            return answer("NL668-EU");
        if (line == "AT+CGMR")
            return answer("19902.1000.00.01.03.01");
        break;
    case Quectel:
        if (line == "AT+QPINC?")
            return pinCounterAnswer();
        if (line == "AT+CGMI")
            return answer("Quectel");
        if (line == "AT+CGMM")
            return answer("EG25");
        if (line == "AT+CGMR")
            return answer("EG25GGBR07A08M2G");
        break;
    case Generic:
        if (line == "ATI2")
            return answer("Generic Wireless");
        if (line == "ATI3")
            return answer("GW-100");
        break;
    case NoFamily:
        break;
    }
    return errorAnswer(100, "unknown");
}

void FakeModem::send(QByteArray const &bytes)
{
    char const *next = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        // The line does not block and may take only part of the bytes, so the rest is offered
        // again, after waiting for room when it is full. The loop ends when all is written or on
        // an error other than EINTR and EAGAIN.
        ssize_t const written = ::write(m_fileDescriptor, next, static_cast<size_t>(left));
        if (written > 0) {
            next += written;
            left -= written;
        } else if (written < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        } else if (written < 0 && errno == EAGAIN) {
            pollfd room { m_fileDescriptor, POLLOUT, 0 };
            ::poll(&room, 1, 100);
        }
    }
}
