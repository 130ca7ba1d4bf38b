/*
 * Writes the picture as a PNG into a temporary folder, which is removed on return, and runs
 * zbarimg on it.
 */
#include "QrCodeReader.h"

#include <QProcess>
#include <QTemporaryDir>

QString readQrCode(QImage const &picture)
{
    QTemporaryDir folder;
    QString const file = folder.filePath(QStringLiteral("code.png"));
    if (!folder.isValid() || !picture.save(file, "PNG"))
        return QString();
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), { QStringLiteral("--quiet"), QStringLiteral("--raw"), file });
    // Also false when zbarimg cannot be started, so a missing program gives an empty text, like an
    // unreadable code.
    if (!zbar.waitForFinished(30000))
        return QString();
    QString text = QString::fromUtf8(zbar.readAllStandardOutput());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}
