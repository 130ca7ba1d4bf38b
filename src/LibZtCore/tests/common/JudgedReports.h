#pragma once

#include "ReportChecker.h"

#include <QList>
#include <QString>
#include <QStringList>

class Evadts;
class QObject;

// The hub's reports of a test case, kept for one run of the outside judge when the case ends, with the values
// its tests expect the judge to read in them.
class JudgedReports
{
public:
    // The hub's report generated whole, now, for the owner; kept under the name (spaces written as underscores)
    // unless the name is empty. Empty when the generator is taken or fails.
    QString generate(Evadts *evadts, QObject *owner, QString const &name = QString());
    // The index of the report kept last; -1 before the first.
    int last() const { return m_last; }
    // What the judge must read in the report kept last: the element's text in each of its blocks ("CA1501": one
    // per CA15 block). A failure names the test function and data row that expected it.
    void expect(QString const &element, QStringList const &values);
    // One run of the judge over every report kept (there must be one), then the expected values compared with
    // what it read; a failure fails the running test function.
    void judge();
    // After judge(): how the judge read each report.
    ReportChecker const &checker() const { return m_checker; }

private:
    struct Expected
    {
        QString where;
        int report;
        QString element;
        QStringList values;
    };

    ReportChecker m_checker;
    QList<Expected> m_expected;
    int m_last = -1;
};
