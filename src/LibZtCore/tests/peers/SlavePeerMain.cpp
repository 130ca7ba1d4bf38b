// A slave peer program for the tests: a fake Dodivevav board on ephemeral loopback ports, the relay of its
// CAN channel and scripted slaves. Usage: slavepeer --master <address> --slave <address>[:<fault>] ...
// [--block-size <bytes>] [--notice-during-vend] [--port <channel> <port>] ...; the board listens on the ports
// given (a restarted peer takes its predecessor's), on free ones otherwise. It prints "port <channel> <port>" for
// each channel, then "ready"; then one line per block it received ("received <address> <type> <size> <sha1>") or
// served ("served <address> <type>"), "approved <address> <selection> <price>" then "vended <address> <selection>"
// for each vend the master approved (the slave reports it next) and "denied <address> <selection> <price>" for each
// denial. Each slave answers a request of type T with ScriptedSlaveMachine::pattern(size, address + T) and plays
// the master's initialisation. Lines on its standard input make a slave send unasked: "audit <address> <text>" (a
// written \r or \n stands for its control character), "notice <address>", "temperature <address> <text>", "send
// <address> <payload in hex>", "request <address> <selection>" (a vend request), "leave <address>" (printing "left
// <address>"); "outcome <address> <sub-command> <status>" sets the report of its next vends, "fault <address>
// <fault>" its fault from then on (FaultNone ends it) and "revision <address> <text>" the software revision it
// reports. It ends when its standard input closes.

#include "CanStreamRelay.h"
#include "FakeDodivevavBoard.h"
#include "ScriptedSlaveMachine.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QMap>
#include <QMetaEnum>
#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

namespace slavepeer {

void print(QString const &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The slave types that send blocks, from the slave's side.
QList<int> const servedTypes { 1, 2, 3, 5, 6, 7, 9 };

} // namespace slavepeer

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList const arguments = application.arguments();
    int master = 1208;
    int blockSize = 540;
    bool noticeDuringVend = false;
    QStringList slaves;
    QMap<Dodivevav::Interface, quint16> ports;
    for (int i = 1; i < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--notice-during-vend")) {
            noticeDuringVend = true;
            --i;
            continue;
        }
        if (i + 1 >= arguments.size())
            break;
        if (arguments.at(i) == QLatin1String("--port")) {
            if (i + 2 >= arguments.size())
                break;
            ports.insert(Dodivevav::Interface(arguments.at(i + 1).toInt()), quint16(arguments.at(i + 2).toUInt()));
            ++i;
            continue;
        }
        if (arguments.at(i) == QLatin1String("--master"))
            master = arguments.at(i + 1).toInt();
        else if (arguments.at(i) == QLatin1String("--slave"))
            slaves.append(arguments.at(i + 1));
        else if (arguments.at(i) == QLatin1String("--block-size"))
            blockSize = arguments.at(i + 1).toInt();
    }

    FakeDodivevavBoard board;
    if (!board.start(ports)) {
        slavepeer::print(QStringLiteral("error cannot listen"));
        return 2;
    }
    CanStreamRelay relay(board);
    std::vector<std::unique_ptr<ScriptedSlaveMachine>> peers;
    QMap<int, ScriptedSlaveMachine *> byAddress;
    QMetaEnum const faults = QMetaEnum::fromType<ScriptedSlaveMachine::Fault>();
    for (QString const &spec : qAsConst(slaves)) {
        QStringList const parts = spec.split(QLatin1Char(':'));
        int const address = parts.first().toInt();
        peers.push_back(std::make_unique<ScriptedSlaveMachine>(address, master));
        ScriptedSlaveMachine *slave = peers.back().get();
        byAddress.insert(address, slave);
        slave->setNoticeDuringVend(noticeDuringVend);
        if (parts.size() > 1) {
            bool known = false;
            int const fault = faults.keyToValue(qPrintable(parts.at(1)), &known);
            if (known)
                slave->setFault(ScriptedSlaveMachine::Fault(fault));
        }
        for (int type : slavepeer::servedTypes)
            slave->setBlock(type, ScriptedSlaveMachine::pattern(blockSize, address + type));
        QObject::connect(
            slave, &ScriptedSlaveMachine::blockReceived, &application, [address](int type, QByteArray const &data) {
                slavepeer::print(
                    QStringLiteral("received %1 %2 %3 %4")
                        .arg(address)
                        .arg(type)
                        .arg(data.size())
                        .arg(QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex())));
            });
        QObject::connect(slave, &ScriptedSlaveMachine::blockServed, &application,
            [address](int type) { slavepeer::print(QStringLiteral("served %1 %2").arg(address).arg(type)); });
        QObject::connect(slave, &ScriptedSlaveMachine::payloadReceived, &application, [address](QByteArray const &p) {
            int const command = ScriptedSlaveMachine::word(p, 0);
            int const selection = ScriptedSlaveMachine::word(p, 2);
            int const price = ScriptedSlaveMachine::word(p, 4);
            // The approval of a vend: the slave reports it next.
            if (command == ScriptedSlaveMachine::CommandVendApproved) {
                slavepeer::print(QStringLiteral("approved %1 %2 %3").arg(address).arg(selection).arg(price));
                slavepeer::print(QStringLiteral("vended %1 %2").arg(address).arg(selection));
            } else if (command == ScriptedSlaveMachine::CommandVendDenied) {
                slavepeer::print(QStringLiteral("denied %1 %2 %3").arg(address).arg(selection).arg(price));
            }
        });
        relay.attach(&slave->board());
    }

    for (int channel = 0; channel < FakeDodivevavBoard::ChannelCount; ++channel)
        slavepeer::print(QStringLiteral("port %1 %2").arg(channel).arg(board.port(Dodivevav::Interface(channel))));
    slavepeer::print(QStringLiteral("ready"));

    // The end of the standard input (the test closed it, or went) ends the program.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&]() {
        char buffer[256];
        ssize_t const count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            input.setEnabled(false);
            application.quit();
            return;
        }
        pending.append(buffer, int(count));
        for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            QList<QByteArray> const words = pending.left(end).trimmed().split(' ');
            pending.remove(0, end + 1);
            ScriptedSlaveMachine *slave = byAddress.value(words.value(1).toInt());
            if (!slave)
                continue;
            QByteArray const text = words.mid(2).join(' ');
            if (words.first() == "audit")
                slave->sendAuditEvent(QByteArray(text).replace("\\r", "\r").replace("\\n", "\n"));
            else if (words.first() == "notice")
                slave->sendUploadNotice();
            else if (words.first() == "temperature")
                slave->sendTemperature(text);
            else if (words.first() == "send")
                slave->sendPayload(QByteArray::fromHex(text));
            else if (words.first() == "request")
                slave->sendVendRequest(words.value(2).toInt());
            else if (words.first() == "outcome")
                slave->setVendOutcome(words.value(2).toInt(), words.value(3).toInt());
            else if (words.first() == "fault") {
                bool known = false;
                int const fault = faults.keyToValue(words.value(2).constData(), &known);
                if (known)
                    slave->setFault(ScriptedSlaveMachine::Fault(fault));
            } else if (words.first() == "revision")
                slave->setRevision(text);
            else if (words.first() == "leave") {
                // The slave goes off the bus: what is sent to it is neither acknowledged nor answered.
                relay.detach(&slave->board());
                slavepeer::print(QStringLiteral("left %1").arg(slave->address()));
            }
        }
    });
    int const result = application.exec();
    peers.clear();
    return result;
}
