#pragma once

#include "TestMachineInterface.h"

#include "ddcmp/DdcmpProtocol.h"
#include "uart/AuditUartInterface.h"

#include <QJsonObject>
#include <QList>
#include <QSignalSpy>
#include <QStringList>

// The machine's side of a DDCMP link on a pseudo-terminal, wired as the audit devices manager wires it; the
// test report holds the given number of products.
struct DdcmpPtyLink
{
    DdcmpPtyLink(bool slave, bool eddcmp, int products = 80);

    bool open(QString const &device);
    QList<int> rateChanges() const;

    EvadtsThread thread;
    TestMachineInterface machine;
    DdcmpProtocol protocol;
    AuditUartInterface line;
    QSignalSpy rates;
};

// Runs the DDCMP terminal simulator on the device with the steps and options while this thread's event loop
// serves the machine's side; its JSON result.
QJsonObject runDdcmpTerminal(QString const &device, QStringList const &steps, QStringList const &options);
QJsonObject parseDdcmpResult(QByteArray const &out);
