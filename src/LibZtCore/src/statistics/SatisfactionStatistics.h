#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>

// The answers of the customer satisfaction questionnaire: a count per answer (0 no answer, 1 angry to 4
// happy) and the deliveries since the questionnaire was last shown.
class ZTCORE_EXPORT SatisfactionStatistics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int deliveriesSinceLastQuestionnaire READ deliveriesSinceLastQuestionnaire WRITE
            setDeliveriesSinceLastQuestionnaire NOTIFY deliveriesSinceLastQuestionnaireChanged)
    Q_PROPERTY(QList<int> counts READ counts NOTIFY countsChanged)

public:
    static constexpr int AnswerCount = 5;

    explicit SatisfactionStatistics(QObject *parent = nullptr);

    int deliveriesSinceLastQuestionnaire() const { return m_deliveriesSinceLastQuestionnaire; }
    void setDeliveriesSinceLastQuestionnaire(int deliveries);
    QList<int> counts() const { return m_counts; }
    // Missing answers count 0, extra ones are left out.
    void setCounts(QList<int> const &counts);
    Q_INVOKABLE int answerCount(int answer) const { return m_counts.value(answer); }

public slots:
    // An answer outside 0 to 4 is not counted.
    void addAnswer(int answer);
    void reset();

signals:
    void deliveriesSinceLastQuestionnaireChanged();
    void countsChanged();
    void reseted();

private:
    QList<int> m_counts;
    int m_deliveriesSinceLastQuestionnaire = 0;
};
