// A slave peer program for the tests: a fake Dodivevav board on ephemeral loopback ports, the relay of its
// CAN channel and scripted slaves. Usage: slavepeer --master <address> --slave <address>[:<fault>] ...
// [--block-size <bytes>]. It prints "port <channel> <port>" for each channel, then "ready"; then one line
// per block it received ("received <address> <type> <size> <sha1>") or served ("served <address> <type>").
// Each slave answers a request of type T with ScriptedSlaveMachine::pattern(size, address + T). It ends when
// its standard input closes.

#include "CanStreamRelay.h"
#include "FakeDodivevavBoard.h"
#include "ScriptedSlaveMachine.h"

#include <QCoreApplication>
#include <QCryptographicHash>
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
    QStringList slaves;
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--master"))
            master = arguments.at(i + 1).toInt();
        else if (arguments.at(i) == QLatin1String("--slave"))
            slaves.append(arguments.at(i + 1));
        else if (arguments.at(i) == QLatin1String("--block-size"))
            blockSize = arguments.at(i + 1).toInt();
    }

    FakeDodivevavBoard board;
    if (!board.start()) {
        slavepeer::print(QStringLiteral("error cannot listen"));
        return 2;
    }
    CanStreamRelay relay(board);
    std::vector<std::unique_ptr<ScriptedSlaveMachine>> peers;
    QMetaEnum const faults = QMetaEnum::fromType<ScriptedSlaveMachine::Fault>();
    for (QString const &spec : qAsConst(slaves)) {
        QStringList const parts = spec.split(QLatin1Char(':'));
        int const address = parts.first().toInt();
        peers.push_back(std::make_unique<ScriptedSlaveMachine>(address, master));
        ScriptedSlaveMachine *slave = peers.back().get();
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
        relay.attach(&slave->board());
    }

    for (int channel = 0; channel < FakeDodivevavBoard::ChannelCount; ++channel)
        slavepeer::print(QStringLiteral("port %1 %2").arg(channel).arg(board.port(Dodivevav::Interface(channel))));
    slavepeer::print(QStringLiteral("ready"));

    // The end of the standard input (the test closed it, or went) ends the program.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&input, &application]() {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            application.quit();
        }
    });
    int const result = application.exec();
    peers.clear();
    return result;
}
