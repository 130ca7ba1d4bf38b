#include "AccessToken.h"
#include "RandomGenerator.h"

#include <QSet>
#include <QTest>

#include <random>

class TestRandom : public QObject
{
    Q_OBJECT

private slots:
    void oneGeneratorPerProcess();
    void drawsStayInRange();
    void accessTokens();
};

void TestRandom::oneGeneratorPerProcess()
{
    std::mt19937 &first = utils::randomGenerator();
    QCOMPARE(&utils::randomGenerator(), &first);
}

void TestRandom::drawsStayInRange()
{
    QSet<int> cipherBytes;
    QSet<int> columns;
    QSet<int> rates;
    for (int i = 0; i < 4000; ++i) {
        char const byte = utils::randomTypeDistributed<char, 0, 127>();
        QVERIFY(byte >= 0);
        cipherBytes.insert(byte);
        columns.insert(utils::randomTypeDistributed<int, 1, 2>());
        int const rate = utils::randomTypeDistributed<int, 0, 100>();
        QVERIFY(rate >= 0 && rate <= 100);
        rates.insert(rate);
        QVERIFY((utils::randomTypeDistributed<int, 0, 2147483647>() >= 0));
    }
    QCOMPARE(columns, (QSet<int> { 1, 2 }));
    // With 4000 draws every value of these small ranges turns up (a miss has odds far below 1e-9).
    QCOMPARE(cipherBytes.size(), 128);
    QCOMPARE(rates.size(), 101);
}

void TestRandom::accessTokens()
{
    tools::AccessToken const token;
    tools::AccessToken const copy = token;
    QVERIFY(token.match(copy));
    QVERIFY(copy.match(token));

    // Tokens do not come from the seeded process generator: the same seed twice still gives different tokens
    // (a false alarm has odds of 1 in 2^31).
    utils::randomGenerator().seed(1);
    tools::AccessToken const a;
    utils::randomGenerator().seed(1);
    tools::AccessToken const b;
    QVERIFY(!a.match(b));
    QVERIFY(!token.match(a));
}

QTEST_GUILESS_MAIN(TestRandom)
#include "tst_random.moc"
