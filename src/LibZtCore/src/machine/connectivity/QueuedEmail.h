#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// One e-mail request waiting in the sender's queue.
struct QueuedEmail
{
    int ticket { 0 };
    QString subject;
    QString body;
    QStringList recipientAddresses;
    // Attachment path, and whether the file is deleted once the message went out.
    QMap<QString, bool> attachments;
};
