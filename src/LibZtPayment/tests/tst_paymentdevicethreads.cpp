#include "MdbTokenLists.h"

#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/ChangeGiverDevice.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTest>
#include <QThread>

// The payment protocols thread replaces the coin and bill lists and writes the devices while the main thread
// reads the tube views, coins() and the recycler, and a third thread reads the value copy of the coin types.
// Run under the sanitizers: a token deleted while one of them reads it fails the run.
class TestPaymentDeviceThreads : public QObject
{
    Q_OBJECT

private slots:
    void protocolsReplaceListsWhileOthersRead();
};

void TestPaymentDeviceThreads::protocolsReplaceListsWhileOthersRead()
{
    ChangeGiverDevice changer;
    BillValidatorDevice validator;
    validator.setBillsFromMDB(mdbtokens::billTypes(0));
    validator.setOperational(true);
    changer.setCoinsFromMDB(mdbtokens::coinTypes(0));
    changer.setOperational(true);

    QAtomicInt stop(0);
    QAtomicInt replacements(0);
    QAtomicInt copies(0);
    QThread *protocols = QThread::create([&] {
        int round = 0;
        while (!stop.loadAcquire()) {
            QList<Token *> coins = mdbtokens::coinTypes(round % 3);
            for (int i = 0; i < coins.size(); ++i)
                coins.at(i)->setCount((round + i) % 20);
            changer.setCoinsFromMDB(coins);
            changer.updateExactChangeMode();
            changer.emitTubesLevelChanged();
            changer.emitChangeGiven(10, 10);
            if (round % 7 == 0) {
                // The changer resets: its list is dropped and a new one follows.
                changer.setOperational(false);
                changer.setCoinsFromMDB(mdbtokens::coinTypes(1));
                changer.setOperational(true);
            }
            QList<Token *> bills = mdbtokens::billTypes(round % 2 ? 0 : 3);
            for (Token *bill : bills) {
                bill->setRoutable(true);
                bill->setCount(round % 4);
            }
            validator.setBillsFromMDB(bills);
            validator.setEscrowCredit(round % 5, 0);
            ++round;
            replacements.fetchAndAddRelease(1);
            QThread::usleep(300);
        }
    });
    QThread *report = QThread::create([&] {
        while (!stop.loadAcquire()) {
            for (ChangeGiverDevice::CoinTypeValue const &coin : changer.coinTypeValues()) {
                if (coin.type != Token::TokenTypeCoin && coin.type != Token::TokenTypeVendToken)
                    qFatal("coin type of an unknown kind: %d", int(coin.type));
            }
            copies.fetchAndAddRelease(1);
            QThread::usleep(100);
        }
    });
    protocols->start();
    report->start();

    QSet<int> const knownCoinValues { 0, 1, 2, 5, 10, 20, 50, 100, 200 };
    QElapsedTimer elapsed;
    elapsed.start();
    int reads = 0;
    while (elapsed.elapsed() < 1500 || replacements.loadAcquire() < 50 || copies.loadAcquire() < 50) {
        for (Token const *coin : changer.coins())
            QVERIFY(knownCoinValues.contains(coin->value()));
        QStringList const rows = changer.tubesLevelData();
        QCOMPARE(rows.size() % 4, 0);
        changer.tubeString();
        changer.tubesTotalContentData();
        changer.emptySelectedTube(0);
        for (Token const *coin : changer.acceptedRoutableCoins())
            QVERIFY(coin->value() > 0);
        QVERIFY(validator.recyclerCredit(-1) >= 0);
        int const recyclable = validator.getRecyclableCredit(1700, -1);
        QVERIFY(recyclable >= 0 && recyclable <= 1700);
        // The replaced tokens are deleted here, between two reads.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++reads;
        if (elapsed.elapsed() > 15000)
            break;
    }
    stop.storeRelease(1);
    QVERIFY(protocols->wait(10000));
    QVERIFY(report->wait(10000));
    delete protocols;
    delete report;
    QVERIFY(reads > 0);
    QVERIFY(replacements.loadAcquire() >= 50);
    QVERIFY(copies.loadAcquire() >= 50);
    // Every token handed over lives on the devices' thread.
    for (Token const *coin : changer.coins())
        QCOMPARE(coin->thread(), changer.thread());
    for (Token const *bill : validator.bills())
        QCOMPARE(bill->thread(), validator.thread());
}

QTEST_GUILESS_MAIN(TestPaymentDeviceThreads)

#include "tst_paymentdevicethreads.moc"
