#include "OutsideUpdater.h"

namespace {

// Arguments: socket path, then the opening chunks in hexadecimal. Lines on standard input are hexadecimal
// chunks to write; received bytes go to standard output unchanged.
char const clientScript[] = R"(
import binascii, os, selectors, socket, sys, time
sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
try:
    sock.connect(sys.argv[1])
except OSError as error:
    sys.stderr.write("refused %s\n" % error.strerror); sys.stderr.flush(); sys.exit(0)
sys.stderr.write("connected\n"); sys.stderr.flush()
def send(data):
    # A server that closed the link first makes the write fail: that is its closing too.
    try:
        sock.sendall(data)
    except OSError:
        sys.stderr.write("closed\n"); sys.stderr.flush(); sys.exit(0)
for index, chunk in enumerate(sys.argv[2:]):
    if index:
        time.sleep(0.2)
    send(binascii.unhexlify(chunk))
selector = selectors.DefaultSelector()
selector.register(sock, selectors.EVENT_READ)
selector.register(sys.stdin, selectors.EVENT_READ)
while True:
    for key, _ in selector.select():
        if key.fileobj is sock:
            try:
                data = sock.recv(65536)
            except OSError:
                data = b""
            if not data:
                sys.stderr.write("closed\n"); sys.stderr.flush(); sys.exit(0)
            os.write(1, data)
        else:
            line = sys.stdin.readline()
            if not line:
                sock.close(); sys.exit(0)
            send(binascii.unhexlify(line.strip()))
)";

} // namespace

OutsideUpdater::OutsideUpdater(QString const &socketPath, QByteArrayList const &openingChunks, int userId)
{
    QStringList arguments { QStringLiteral("-c"), QString::fromLatin1(clientScript), socketPath };
    for (QByteArray const &chunk : openingChunks)
        arguments << QString::fromLatin1(chunk.toHex());
    if (userId < 0) {
        m_process.setProgram(QStringLiteral(ZT_PYTHON3));
    } else {
        m_process.setProgram(QStringLiteral(ZT_SETPRIV));
        arguments.prepend(QStringLiteral(ZT_PYTHON3));
        arguments = QStringList { QStringLiteral("--reuid=%1").arg(userId), QStringLiteral("--regid=%1").arg(userId),
            QStringLiteral("--clear-groups") }
            + arguments;
    }
    m_process.setArguments(arguments);
}

OutsideUpdater::~OutsideUpdater()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool OutsideUpdater::start()
{
    m_process.start();
    return m_process.waitForStarted();
}

void OutsideUpdater::write(QByteArray const &chunk)
{
    m_process.write(chunk.toHex() + '\n');
    m_process.waitForBytesWritten();
}

QByteArray OutsideUpdater::received()
{
    collect();
    return m_received;
}

QString OutsideUpdater::status()
{
    collect();
    return QString::fromUtf8(m_status);
}

bool OutsideUpdater::finish()
{
    m_process.closeWriteChannel();
    bool const finished = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(30000);
    collect();
    return finished && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

void OutsideUpdater::collect()
{
    m_received += m_process.readAllStandardOutput();
    m_status += m_process.readAllStandardError();
}
