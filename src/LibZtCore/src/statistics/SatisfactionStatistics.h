#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>

// The answers of the customer satisfaction questionnaire: a count per answer (0 no answer, 1 very unhappy to
// 4 very happy) and the deliveries since the questionnaire was last shown.
class ZTCORE_EXPORT SatisfactionStatistics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int deliveriesSinceLastQuestionnaire READ deliveriesSinceLastQuestionnaire WRITE
            setDeliveriesSinceLastQuestionnaire NOTIFY deliveriesSinceLastQuestionnaireChanged)

public:
    static constexpr int AnswerCount = 5;

    explicit SatisfactionStatistics(QObject *parent = nullptr);

    int deliveriesSinceLastQuestionnaire() const { return m_deliveriesSinceLastQuestionnaire; }
    // Signals only a change.
    void setDeliveriesSinceLastQuestionnaire(int deliveries);
    // The five counts; missing ones count 0, extra ones are left out. Emits nothing.
    void setCounts(QList<int> const &counts);

    Q_INVOKABLE int answerNoAnswerCount() const { return m_counts.at(0); }
    Q_INVOKABLE int answerVeryUnhappyCount() const { return m_counts.at(1); }
    Q_INVOKABLE int answerUnhappyCount() const { return m_counts.at(2); }
    Q_INVOKABLE int answerHappyCount() const { return m_counts.at(3); }
    Q_INVOKABLE int answerVeryHappyCount() const { return m_counts.at(4); }
    // An answer outside 0 to 4 is not counted. Emits nothing and saves nothing.
    Q_INVOKABLE void addAnswer(int answer);
    // Clears the counts and the deliveries (signalling that change first), then tells reseted().
    Q_INVOKABLE void reset();
    Q_INVOKABLE int answerCount(int answer) const { return m_counts.value(answer); }
    Q_INVOKABLE QList<int> counts() const { return m_counts; }

signals:
    void deliveriesSinceLastQuestionnaireChanged();
    void reseted();

private:
    QList<int> m_counts;
    int m_deliveriesSinceLastQuestionnaire = 0;
};
