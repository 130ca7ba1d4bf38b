#include "DdcmpPtyLink.h"

#include "ddcmp/DdcmpDevice.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

DdcmpPtyLink::DdcmpPtyLink(bool slave, bool eddcmp, int products)
    : machine(&thread)
    , protocol(&machine, nullptr)
    , rates(&line, &AbstractAuditUartInterface::notifyBaudrateChange)
{
    QObject::connect(&protocol, &AbstractAuditProtocol::notifyWriteBuffer, &line,
        [this](quint8 *buffer, int length) { line.onWriteBufferToInterface(buffer, length); });
    QObject::connect(
        &protocol, &AbstractAuditProtocol::notifyRewriteBuffer, &line, &AbstractAuditUartInterface::onRewriteBuffer);
    QObject::connect(&protocol, &AbstractAuditProtocol::baudrateChangeRequired, &line,
        &AbstractAuditUartInterface::onBaudrateChangeRequired);
    QObject::connect(
        &line, &AbstractAuditUartInterface::notifyRxByte, &protocol, &AbstractAuditProtocol::onInterfaceRxByte);
    QObject::connect(
        &line, &AbstractAuditUartInterface::notifyRxTimeout, &protocol, &AbstractAuditProtocol::onInterfaceRxTimeout);
    QObject::connect(
        &line, &AbstractAuditUartInterface::notifyRxError, &protocol, &AbstractAuditProtocol::onInterfaceRxError);
    QObject::connect(&line, &AbstractAuditUartInterface::notifyBaudrateChange, &protocol,
        &AbstractAuditProtocol::onInterfaceBaudrateChanged);
    if (auto *evadts = qobject_cast<TestEvadts *>(protocol.ddcmpDevice()->evadts())) {
        QObject::connect(thread.thread(), &QThread::finished, evadts, &QObject::deleteLater);
        QStringList names;
        for (int i = 0; i < products; ++i)
            names.append(QStringLiteral("Product %1").arg(i));
        evadts->setProducts(names);
    }
    protocol.enableEddcmp(eddcmp);
    protocol.setExtendACKTimeout(true);
    if (slave)
        protocol.setIsSlave();
    else
        protocol.setIsMaster();
}

bool DdcmpPtyLink::open(QString const &device)
{
    bool const opened = line.open(device) && line.startReception() && line.onBaudrateChangeRequired(9600);
    rates.clear();
    return opened;
}

QList<int> DdcmpPtyLink::rateChanges() const
{
    QList<int> values;
    for (QList<QVariant> const &arguments : rates)
        values.append(arguments.at(0).toInt());
    return values;
}

QJsonObject parseDdcmpResult(QByteArray const &out)
{
    return QJsonDocument::fromJson(out.trimmed().split('\n').last()).object();
}

QJsonObject runDdcmpTerminal(QString const &device, QStringList const &steps, QStringList const &options)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(
        QStringLiteral(ZT_EVADTS_PYTHON), QStringList { QStringLiteral(ZT_DDCMP_TERMINAL), device } + steps + options);
    if (!process.waitForStarted(10000))
        return QJsonObject { { QStringLiteral("error"), QStringLiteral("not started") } };
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 90000)
        QTest::qWait(10);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    QByteArray const out = process.readAllStandardOutput();
    QJsonObject const result = parseDdcmpResult(out);
    if (!result.value(QStringLiteral("ok")).toBool())
        qWarning() << "terminal:" << out << process.readAllStandardError();
    return result;
}
