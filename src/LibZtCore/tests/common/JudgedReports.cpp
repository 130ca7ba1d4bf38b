/*
 * Reports are generated under a lock on the generator and handed to the checker as they come,
 * while expectations collect in a list that refers to them by index. Nothing is compared until
 * judge() runs the checker once over all of them. An expect() call has to follow the named
 * generate() it is about, because m_last ties the two together.
 */
#include "JudgedReports.h"

#include "statistics/Evadts.h"

#include <QTest>

QString JudgedReports::generate(Evadts *evadts, QObject *owner, QString const &name)
{
    if (!evadts->lock(owner))
        return QString();
    bool const generated = evadts->generate(owner, 0);
    QString const text = evadts->toString();
    evadts->unlock(owner);
    if (!generated)
        return QString();
    if (!name.isEmpty())
        m_last = m_checker.add(QString(name).replace(QLatin1Char(' '), QLatin1Char('_')), text.toLatin1());
    return text;
}

void JudgedReports::expect(QString const &element, QStringList const &values)
{
    // currentDataTag() is null in a function without data rows, which leaves a trailing space for
    // trimmed() to drop.
    QString const where
        = QLatin1String(QTest::currentTestFunction()) + QLatin1Char(' ') + QLatin1String(QTest::currentDataTag());
    m_expected.append({ where.trimmed(), m_last, element, values });
}

void JudgedReports::judge()
{
    QVERIFY(m_checker.count() > 0);
    QString output;
    bool const checked = m_checker.check(&output);
    for (int report = 0; report < m_checker.count(); ++report) {
        if (!m_checker.passed(report))
            qWarning() << "report" << report << m_checker.errors(report);
    }
    // QVERIFY2 returns from judge() when it fails, so the warnings have to be printed before it.
    QVERIFY2(checked, qPrintable(output));
    for (Expected const &expected : qAsConst(m_expected)) {
        QStringList const read = m_checker.values(expected.report, expected.element);
        QVERIFY2(read == expected.values,
            qPrintable(QStringLiteral("%1 (report %2), %3: %4 instead of %5")
                           .arg(expected.where, QString::number(expected.report), expected.element,
                               read.join(QLatin1Char('|')), expected.values.join(QLatin1Char('|')))));
    }
}
