/*
 * Writes collected reports to files in a temporary folder, passes them to the checker script in
 * one run and reads back its JSON summary. The index returned by add() ties it together: it is the
 * file's place among the arguments and the place of its entry in the summary. The query methods
 * work on the summaries of the last check() and answer with empty results before it or for an
 * unknown index.
 */
#include "ReportChecker.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

ReportChecker::ReportChecker() = default;

int ReportChecker::add(QString const &name, QByteArray const &bytes)
{
    // The running index in front keeps file names apart when two reports are added under the same
    // name: 0_full.txt, 1_full.txt.
    QString const fileName = m_dir.filePath(QStringLiteral("%1_%2.txt").arg(m_names.size()).arg(name));
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    m_names.append(fileName);
    return m_names.size() - 1;
}

bool ReportChecker::check(QString *output, bool seWithoutSe)
{
    QString const summaryFile = m_dir.filePath(QStringLiteral("summary.json"));
    // Removes the summary of an earlier run, which would otherwise be read as this run's result if
    // the checker ended before writing its own.
    QFile::remove(summaryFile);
    QStringList arguments { QStringLiteral(ZT_EVADTS_CHECKER), QStringLiteral("--summary"), summaryFile };
    if (seWithoutSe)
        arguments.append(QStringLiteral("--se-without-se"));
    arguments.append(m_names);
    QProcess process;
    // Errors and normal output land in one stream, so that *output shows them together.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(ZT_EVADTS_PYTHON), arguments);
    bool const finished = process.waitForFinished(60000);
    if (output)
        *output = QString::fromUtf8(process.readAll());
    // Read even when the run failed, so that a test can look up which report was refused and why.
    readSummaries(summaryFile);
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void ReportChecker::readSummaries(QString const &fileName)
{
    // Cleared before the file is opened: without a summary file the queries find nothing instead
    // of old verdicts.
    m_summaries.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonArray const reports = QJsonDocument::fromJson(file.readAll()).array();
    for (QJsonValue const &report : reports) {
        QJsonObject const object = report.toObject();
        Summary summary;
        summary.passed = object.value(QStringLiteral("ok")).toBool();
        for (QJsonValue const &error : object.value(QStringLiteral("errors")).toArray())
            summary.errors.append(error.toString());
        for (QJsonValue const &segment : object.value(QStringLiteral("segments")).toArray()) {
            QStringList fields;
            for (QJsonValue const &field : segment.toArray()) {
                // A field that is there stays apart from one that is not, even when it holds nothing.
                QString text = field.toString();
                // toString() gives a null text for a JSON value that is not a string. Making it
                // empty here leaves null to mean that the block is too short.
                if (text.isNull())
                    text = QStringLiteral("");
                fields.append(text);
            }
            summary.segments.append(fields);
        }
        m_summaries.append(summary);
    }
}

ReportChecker::Summary const *ReportChecker::summary(int report) const
{
    // The pointer leads into m_summaries, so it holds only until the next check().
    return report >= 0 && report < m_summaries.size() ? &m_summaries.at(report) : nullptr;
}

bool ReportChecker::passed(int report) const
{
    Summary const *found = summary(report);
    return found && found->passed;
}

QStringList ReportChecker::errors(int report) const
{
    Summary const *found = summary(report);
    return found ? found->errors : QStringList();
}

QStringList ReportChecker::blocks(int report) const
{
    QStringList identifiers;
    if (Summary const *found = summary(report)) {
        for (QStringList const &segment : found->segments)
            identifiers.append(segment.value(0));
    }
    return identifiers;
}

QStringList ReportChecker::values(int report, QString const &element) const
{
    QStringList texts;
    Summary const *found = summary(report);
    bool ok = false;
    // The last two characters are the element number and the rest is the block: "PA101" is element
    // 1 of PA1, "CA1501" element 1 of CA15. An identifier without two digits at its end gives an
    // empty list.
    int const number = element.right(2).toInt(&ok);
    if (!found || element.size() < 3 || !ok)
        return texts;
    QString const identifier = element.left(element.size() - 2);
    for (QStringList const &segment : found->segments) {
        // Field 0 of a segment is its identifier, so element numbers index the list directly: with
        // PA1, 7, 150 element 2 is 150 and element 3 is null.
        if (segment.value(0) == identifier)
            texts.append(number < segment.size() ? segment.at(number) : QString());
    }
    return texts;
}

QString ReportChecker::value(int report, QString const &element) const
{
    QStringList const texts = values(report, element);
    return texts.isEmpty() ? QString() : texts.first();
}
