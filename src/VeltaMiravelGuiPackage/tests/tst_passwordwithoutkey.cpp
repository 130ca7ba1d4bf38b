#include "Utilities.h"

#include <QStringList>
#include <QTest>

namespace {

// Not 20 hexadecimal digits: one letter is no digit.
QByteArray const BadKey = QByteArrayLiteral("0123456789abcdefFEDX");

QStringList s_warnings;

void collect(QtMsgType type, QMessageLogContext const &, QString const &message)
{
    if (type == QtWarningMsg)
        s_warnings.append(message);
}

} // namespace

// Passwords of a deployment without a valid key; one process, since the key is read once.
class TestPasswordWithoutKey : public QObject
{
    Q_OBJECT

private slots:
    void emptyAndOneWarning();
};

void TestPasswordWithoutKey::emptyAndOneWarning()
{
    qputenv("ZT_GUI_PACKAGE_PASSWORD_KEY", BadKey);
    QtMessageHandler const previous = qInstallMessageHandler(collect);
    QString const first = passwordForName(QByteArrayLiteral("technician"));
    QString const second = passwordForName(QByteArrayLiteral("operator"));
    // A valid key set later is not read any more.
    qputenv("ZT_GUI_PACKAGE_PASSWORD_KEY", "0123456789abcdefFEDC");
    QString const third = passwordForName(QByteArrayLiteral("technician"));
    qInstallMessageHandler(previous);

    QVERIFY(first.isEmpty());
    QVERIFY(second.isEmpty());
    QVERIFY(third.isEmpty());
    QCOMPARE(s_warnings.size(), 1);
    QVERIFY2(s_warnings.first().startsWith(QLatin1String("QByteArray {anonymous}::readPasswordKey()")),
        qPrintable(s_warnings.first()));
    QVERIFY(s_warnings.first().contains(QLatin1String("ZT_GUI_PACKAGE_PASSWORD_KEY")));
    QVERIFY(!s_warnings.first().contains(QString::fromLatin1(BadKey), Qt::CaseInsensitive));
    QVERIFY(!s_warnings.first().contains(QLatin1String("0123456789")));
}

QTEST_GUILESS_MAIN(TestPasswordWithoutKey)
#include "tst_passwordwithoutkey.moc"
