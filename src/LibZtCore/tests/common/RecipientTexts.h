#pragma once

#include "configuration/email/Recipient.h"

#include <QList>
#include <QString>
#include <QStringList>

// "address EFSV" per recipient: its address, then its event, failure raised, failure solved and EVA-DTS flags.
inline QStringList describe(QList<Recipient *> const &recipients)
{
    QStringList texts;
    for (Recipient const *recipient : recipients) {
        texts.append(QStringLiteral("%1 %2%3%4%5")
                         .arg(recipient->address())
                         .arg(int(recipient->mailOnEvents()))
                         .arg(int(recipient->mailOnFailureRaised()))
                         .arg(int(recipient->mailOnFailureSolved()))
                         .arg(int(recipient->mailOnEvadts())));
    }
    return texts;
}
