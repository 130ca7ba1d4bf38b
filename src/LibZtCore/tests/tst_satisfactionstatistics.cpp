/*
 * Checks how SatisfactionStatistics counts answers, keeps the deliveries counter and clears both,
 * first through direct C++ calls and then through QML expressions. Each test builds its own
 * object, so no count carries over from one test to the next, and signal spies show which changes
 * are announced. The answers test runs once for each row of its data function.
 */
#include "statistics/SatisfactionStatistics.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

// The questionnaire's answers as the customer screens record them: one count per answer, the deliveries
// since the questionnaire was last shown, the reset.
class TestSatisfactionStatistics : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void deliveriesCounter();
    void reset();
    void fromQml();
};

void TestSatisfactionStatistics::answers_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("none") << QList<int>() << QList<int> { 0, 0, 0, 0, 0 };
    // The answer is the index of its count, so two answers of 0 give 2 in the first slot.
    QTest::newRow("no answer counts as 0") << QList<int> { 0, 0 } << QList<int> { 2, 0, 0, 0, 0 };
    QTest::newRow("angry to happy") << QList<int> { 1, 2, 3, 4, 4 } << QList<int> { 0, 1, 1, 1, 2 };
    // Of these four values just 3 is in range, so one count rises and -1, 5 and 100 leave no
    // trace.
    QTest::newRow("outside 0 to 4 not counted") << QList<int> { -1, 5, 3, 100 } << QList<int> { 0, 0, 0, 1, 0 };
}

void TestSatisfactionStatistics::answers()
{
    QFETCH(QList<int>, answers);
    QFETCH(QList<int>, counts);
    SatisfactionStatistics statistics;
    // Answers are counted without a signal: the hub saves them with each vend.
    QSignalSpy reseted(&statistics, &SatisfactionStatistics::reseted);
    QSignalSpy deliveries(&statistics, &SatisfactionStatistics::deliveriesSinceLastQuestionnaireChanged);
    for (int answer : answers)
        statistics.addAnswer(answer);
    QCOMPARE(statistics.counts(), counts);
    // counts.at() needs a valid index, so each data row must list at least AnswerCount expected
    // values.
    for (int answer = 0; answer < SatisfactionStatistics::AnswerCount; ++answer)
        QCOMPARE(statistics.answerCount(answer), counts.at(answer));
    QCOMPARE(reseted.count() + deliveries.count(), 0);
    QCOMPARE(statistics.deliveriesSinceLastQuestionnaire(), 0);
}

void TestSatisfactionStatistics::deliveriesCounter()
{
    SatisfactionStatistics statistics;
    QSignalSpy changed(&statistics, &SatisfactionStatistics::deliveriesSinceLastQuestionnaireChanged);
    statistics.setDeliveriesSinceLastQuestionnaire(2);
    // Setting the value already held must stay silent: two calls, one signal.
    statistics.setDeliveriesSinceLastQuestionnaire(2);
    QCOMPARE(statistics.deliveriesSinceLastQuestionnaire(), 2);
    QCOMPARE(changed.count(), 1);
    // Read by name through the meta-object, which is the way QML reaches the property.
    QCOMPARE(statistics.property("deliveriesSinceLastQuestionnaire").toInt(), 2);
}

void TestSatisfactionStatistics::reset()
{
    SatisfactionStatistics statistics;
    statistics.addAnswer(2);
    statistics.addAnswer(0);
    statistics.setDeliveriesSinceLastQuestionnaire(5);
    // The spies come after the setup, so they count the signals of reset() alone.
    QSignalSpy reseted(&statistics, &SatisfactionStatistics::reseted);
    QSignalSpy counter(&statistics, &SatisfactionStatistics::deliveriesSinceLastQuestionnaireChanged);
    statistics.reset();
    QCOMPARE(reseted.count(), 1);
    QCOMPARE(counter.count(), 1);
    QCOMPARE(statistics.counts(), (QList<int> { 0, 0, 0, 0, 0 }));
    QCOMPARE(statistics.deliveriesSinceLastQuestionnaire(), 0);
    // A reset of what is already clear still tells its listeners.
    statistics.reset();
    QCOMPARE(reseted.count(), 2);
}

void TestSatisfactionStatistics::fromQml()
{
    // Declared before the engine, the object is destroyed after it, so the context never refers to
    // a deleted object.
    SatisfactionStatistics statistics;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("satisfaction"), &statistics);
    // evaluate() returns the value of the last statement, answerCount(3), which is 1 after a
    // single answer of 3.
    QQmlExpression expression(engine.rootContext(), nullptr,
        QStringLiteral(
            "satisfaction.deliveriesSinceLastQuestionnaire = satisfaction.deliveriesSinceLastQuestionnaire + 1;"
            "satisfaction.addAnswer(3); satisfaction.addAnswer(0); satisfaction.answerCount(3)"));
    QCOMPARE(expression.evaluate().toInt(), 1);
    QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    QCOMPARE(statistics.counts(), (QList<int> { 1, 0, 0, 1, 0 }));
    QCOMPARE(statistics.deliveriesSinceLastQuestionnaire(), 1);
    QQmlExpression resetting(engine.rootContext(), nullptr, QStringLiteral("satisfaction.reset()"));
    QSignalSpy reseted(&statistics, &SatisfactionStatistics::reseted);
    resetting.evaluate();
    QCOMPARE(reseted.count(), 1);
}

QTEST_GUILESS_MAIN(TestSatisfactionStatistics)
#include "tst_satisfactionstatistics.moc"
