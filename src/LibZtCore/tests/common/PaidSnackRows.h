#pragma once

#include <QStringList>
#include <QTest>

// The rows of a snack at 1.50 paid with two coins of 1.00, on whichever road it goes to the slave: whether the
// slave fails it, multivend, the payment events after the coins ("type device amount", hexadecimal type), what
// the changer's tubes gain and the credit left once the vend ended.
inline void addPaidSnackRows()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("multivend");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("tubes");
    QTest::addColumn<int>("credit");

    QTest::newRow("delivered") << false << false << QStringList { "2 CA 150", "2000 CA 50" } << 200 - 50 << 0;
    // Nothing is cashed in: single vend pays the whole credit back.
    QTest::newRow("failed") << true << false << QStringList { "2000 CA 200" } << 0 << 0;
    // Multivend keeps the whole credit for another product.
    QTest::newRow("failed, multivend") << true << true << QStringList {} << 200 << 200;
}
