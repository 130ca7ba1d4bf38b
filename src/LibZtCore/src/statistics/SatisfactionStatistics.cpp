#include "statistics/SatisfactionStatistics.h"

SatisfactionStatistics::SatisfactionStatistics(QObject *parent)
    : QObject(parent)
{
    for (int answer = 0; answer < AnswerCount; ++answer)
        m_counts.append(0);
}

void SatisfactionStatistics::setDeliveriesSinceLastQuestionnaire(int deliveries)
{
    if (m_deliveriesSinceLastQuestionnaire == deliveries)
        return;
    m_deliveriesSinceLastQuestionnaire = deliveries;
    emit deliveriesSinceLastQuestionnaireChanged();
}

void SatisfactionStatistics::setCounts(QList<int> const &counts)
{
    QList<int> adjusted;
    for (int answer = 0; answer < AnswerCount; ++answer)
        adjusted.append(counts.value(answer));
    if (adjusted == m_counts)
        return;
    m_counts = adjusted;
    emit countsChanged();
}

void SatisfactionStatistics::addAnswer(int answer)
{
    if (answer < 0 || answer >= AnswerCount)
        return;
    ++m_counts[answer];
    emit countsChanged();
}

void SatisfactionStatistics::reset()
{
    QList<int> zero;
    for (int answer = 0; answer < AnswerCount; ++answer)
        zero.append(0);
    m_counts = zero;
    setDeliveriesSinceLastQuestionnaire(0);
    emit countsChanged();
    emit reseted();
}
