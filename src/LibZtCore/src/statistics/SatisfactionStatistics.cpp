/*
 * Counts questionnaire answers in a list that the constructor fills with five zeros and no method
 * resizes, so access by answer index stays in range.
 */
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
    // The counts 3 and 1 alone become 3, 1, 0, 0, 0.
    for (int answer = 0; answer < AnswerCount; ++answer)
        m_counts[answer] = counts.value(answer);
}

void SatisfactionStatistics::addAnswer(int answer)
{
    if (answer < 0 || answer >= AnswerCount)
        return;
    ++m_counts[answer];
}

void SatisfactionStatistics::reset()
{
    // Cleared before either signal, so a slot reading the counts already finds zeros.
    for (int &count : m_counts)
        count = 0;
    setDeliveriesSinceLastQuestionnaire(0);
    emit reseted();
}
