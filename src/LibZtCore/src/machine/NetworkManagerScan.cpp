/*
 * Scans for Wi-Fi networks with iwlist and turns its text into AccessPoint objects.
 * scanWifiNetworks checks the preconditions, brings wlan0 up, repeats the tool while it prints
 * nothing and then swaps the list in m_accessPoints. parseScanOutput cuts the text into one piece
 * per cell, and readCell picks the values out of each piece line by line. A scan that fails
 * returns before the swap, so the former list stays.
 */
#include "machine/NetworkManager.h"

#include "LogFormatter.h"
#include "TimerScale.h"

#include <QThread>

#include <cmath>

namespace networkscan {

// These come on top of the first run: at most seven runs, with six pauses of 1000 ms before
// scaling.
int const ScanRetries = 6;
int const ScanRetryPauseMs = 1000;

// The text between the first and the second occurrence of the separator; false when the line lacks one.
bool between(QString const &line, QChar separator, QString *text)
{
    int const first = line.indexOf(separator);
    int const second = first < 0 ? -1 : line.indexOf(separator, first + 1);
    if (second < 0)
        return false;
    *text = line.mid(first + 1, second - first - 1);
    return true;
}

// The text after the first colon, up to the next one or the end of the line ("Encryption key:off").
bool afterColon(QString const &line, QString *text)
{
    int const first = line.indexOf(QLatin1Char(':'));
    if (first < 0)
        return false;
    // A length of -1 makes mid() run to the end of the line.
    int const second = line.indexOf(QLatin1Char(':'), first + 1);
    *text = line.mid(first + 1, second < 0 ? -1 : second - first - 1);
    return true;
}

// The text from one character after the end of the first word up to where the first end mark starts; false when
// either is missing or the mark comes first.
bool figure(QString const &line, QLatin1String word, QLatin1String endMark, QString *text)
{
    int const at = line.indexOf(word);
    int const end = line.indexOf(endMark);
    if (at < 0 || end < 0)
        return false;
    // The extra one skips the sign after the word. In "Quality=57/70  Signal level=-53 dBm" the
    // word "Quality" starts at 0, so the text starts at 8 and ends before " Signal" at 14: "57/70
    // " with a trailing blank.
    int const start = at + word.size() + 1;
    if (end < start)
        return false;
    *text = line.mid(start, end - start);
    return true;
}

// The defaults stand for whatever the cell's lines do not tell. WEP is the starting point because
// a network with its key on and no WPA line gives no other sign; a level of -999 means that none
// was read.
struct Cell
{
    QString name;
    AccessPoint::EncryptionMethod encryption = AccessPoint::WEP;
    int level = -999;
    unsigned char quality = 0;
};

// Later lines override earlier ones, so the order of iwlist's output counts: a WPA line sets
// WPApersonal, and an 802.1x suite line after it raises that to WPAenterprise.
Cell readCell(QString const &cell)
{
    Cell result;
    for (QString const &line : cell.split(QLatin1Char('\n'))) {
        QString text;
        if (line.startsWith(QLatin1String("ESSID")) && between(line, QLatin1Char('"'), &text))
            result.name = text;
        if (line.startsWith(QLatin1String("Encryption key:")) && afterColon(line, &text)
            && text == QLatin1String("off"))
            result.encryption = AccessPoint::None;
        if (line.contains(QLatin1String("WPA")))
            result.encryption = AccessPoint::WPApersonal;
        // iwlist prints a blank in front of the suite's name.
        if (line.startsWith(QLatin1String("Authentication Suites")) && afterColon(line, &text)
            && text.trimmed() == QLatin1String("802.1x"))
            result.encryption = AccessPoint::WPAenterprise;
        if (line.contains(QLatin1String("Quality")) && line.contains(QLatin1String(" Signal"))
            && figure(line, QLatin1String("Quality"), QLatin1String(" Signal"), &text)) {
            QStringList const parts = text.split(QLatin1Char('/'));
            bool aRead = false;
            bool bRead = false;
            // The size test guards at(); for another shape both flags stay false and the quality
            // stays 0. For "57/70 " the parts are 57 and 70, and 81.4 is rounded up to 82.
            int const a = parts.size() == 2 ? parts.at(0).trimmed().toInt(&aRead) : 0;
            int const b = parts.size() == 2 ? parts.at(1).trimmed().toInt(&bRead) : 0;
            if (aRead && bRead && b != 0)
                result.quality = static_cast<unsigned char>(
                    static_cast<int>(std::ceil(static_cast<double>(a) / static_cast<double>(b) * 100.0)));
        }
        if (line.contains(QLatin1String("Signal level")) && line.contains(QLatin1String(" dBm"))
            && figure(line, QLatin1String("Signal level"), QLatin1String(" dBm"), &text)) {
            bool read = false;
            // toInt() takes the sign along, so "-53" gives -53; a text that is no whole number
            // leaves the default level.
            int const level = text.toInt(&read);
            if (read)
                result.level = level;
        }
    }
    return result;
}

} // namespace networkscan

// The points get the given parent as owner; the list itself holds plain pointers.
QList<AccessPoint *> NetworkManager::parseScanOutput(QString const &text, QObject *parent)
{
    QStringList cells;
    for (QString const &line : text.split(QLatin1Char('\n'))) {
        // readCell tests how a line starts, so the tool's indentation has to go first.
        QString const trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("Cell")))
            cells.append(QString());
        // Lines ahead of the first "Cell" line belong to no network and are dropped.
        if (!cells.isEmpty())
            cells.last() += trimmed + QLatin1Char('\n');
    }
    QList<AccessPoint *> points;
    for (QString const &cell : cells) {
        networkscan::Cell const read = networkscan::readCell(cell);
        // A hidden network has no name to join.
        if (read.name.isEmpty() || read.name == QLatin1String("\\x00"))
            continue;
        points.append(new AccessPoint(read.name, read.encryption, read.level, read.quality, parent));
    }
    return points;
}

// The checks run from cheap to costly, and each failure sets its own error text. The pauses
// between runs block the calling thread.
bool NetworkManager::scanWifiNetworks()
{
    if (!onBoard()) {
        setLastError(tr("This feature works only on platform board"));
        return false;
    }
    if (!switchDriverOn()) {
        setLastError(
            tr("Please, enable safety switch before network scanning", "popup error on scanning WiFi network"));
        return false;
    }
    if (!ifconfigWlan0Up()) {
        setLastError(tr("Could not activate WiFi interface", "popup error on scanning WiFi network"));
        ifconfigWlan0Down();
        return false;
    }
    QStringList const arguments { QStringLiteral("wlan0"), QStringLiteral("scan") };
    WindowsTools::Outcome outcome;
    runTool(QStringLiteral("iwlist"), arguments, nullptr, &outcome);
    QString text = QString::fromLocal8Bit(outcome.standardOutput);
    // Empty output, not the tool's result, decides on another run, so text from a run that
    // reported failure is still parsed.
    for (int retry = 0; text.isEmpty() && retry < networkscan::ScanRetries; ++retry) {
        QThread::msleep(static_cast<unsigned long>(TimerScale::scaled(networkscan::ScanRetryPauseMs)));
        if (!runTool(QStringLiteral("iwlist"), arguments, nullptr, &outcome))
            LogFormatter(LogLevel::Debug).log(Log::Network)
                << Q_FUNC_INFO << QString::fromLocal8Bit(outcome.standardError);
        text = QString::fromLocal8Bit(outcome.standardOutput);
    }
    if (text.isEmpty()) {
        setLastError(tr("Could not scan available Access Points"));
        ifconfigWlan0Down();
        return false;
    }
    // The old points must be released before the assignment, which would otherwise drop the last
    // pointers the manager has to them.
    emptyAPList();
    m_accessPoints = parseScanOutput(text, this);
    LogFormatter(LogLevel::Debug).log(Log::Network) << Q_FUNC_INFO << "APs:";
    for (AccessPoint const *point : qAsConst(m_accessPoints))
        LogFormatter(LogLevel::Debug).log(Log::Network)
            << "\t" << point->name() << point->rssi() << "dBm, " << int(point->quality()) << "%";
    // Emitted once the new list is in place, so a slot that reads it finds the new points.
    emit availableAPsChanged();
    // The interface was brought up for the scan; it stays up only when the Wi-Fi side is in use.
    if (!m_wifiParameters.isActive())
        ifconfigWlan0Down();
    return true;
}

void NetworkManager::emptyAPList()
{
    // Deletion waits for the event loop, so code that still holds a point during the current call
    // does not lose it midway. The list is emptied at once.
    for (AccessPoint *point : qAsConst(m_accessPoints))
        point->deleteLater();
    m_accessPoints.clear();
}
