#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The outside checker of report bytes (tests/tools/evadts_check.py). Reports are collected during a test run
// and judged together, by one run of the checker.
class ReportChecker
{
public:
    ReportChecker();

    // Keeps a copy of the bytes under a name telling where they come from.
    void add(QString const &name, QByteArray const &bytes);
    int count() const { return m_names.size(); }
    // Runs the checker over every collected report; false with its output in *output when any fails.
    // seWithoutSe: SE01 counts the segments without the SE segment itself, as the generator writes it.
    bool check(QString *output, bool seWithoutSe = true) const;

private:
    QTemporaryDir m_dir;
    QStringList m_names;
};
