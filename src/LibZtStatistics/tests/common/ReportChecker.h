#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The outside checker of report bytes (tests/tools/evadts_check.py). Reports are collected during a test run
// and judged together, by one run of the checker, which also answers how it read each report: its blocks and
// their elements, for the tests to compare with what they recorded.
class ReportChecker
{
public:
    ReportChecker();

    // Keeps a copy of the bytes under a name telling where they come from; returns the report's index, by
    // which its summary is read after check().
    int add(QString const &name, QByteArray const &bytes);
    int count() const { return m_names.size(); }
    // Runs the checker over every collected report; false with its output in *output when any fails.
    // seWithoutSe: SE01 counts the segments without the SE segment itself, as the generator writes it.
    bool check(QString *output, bool seWithoutSe = true);

    // After check(): the checker's verdict on one report, its errors, and the block identifiers in report order.
    bool passed(int report) const;
    QStringList errors(int report) const;
    QStringList blocks(int report) const;
    // After check(): one entry per block of the element's identifier, in report order ("PA101": element 1 of
    // every PA1 block), the element's text; a null text where that block is too short to hold it, an empty
    // one where it holds nothing.
    QStringList values(int report, QString const &element) const;
    // The element of the first such block; null when there is none.
    QString value(int report, QString const &element) const;

private:
    struct Summary
    {
        bool passed = false;
        QStringList errors;
        QList<QStringList> segments;
    };

    Summary const *summary(int report) const;
    void readSummaries(QString const &fileName);

    QTemporaryDir m_dir;
    QStringList m_names;
    QList<Summary> m_summaries;
};
