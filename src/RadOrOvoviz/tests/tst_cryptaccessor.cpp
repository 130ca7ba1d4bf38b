/*
 * Checks that the bridge::misc::Crypt accessor gives the same results as SimpleCrypt set up with
 * the same key, so that data can pass between them in both directions. Wrong keys and empty input
 * are compared with the cipher's own answers instead of fixed values. While a MessageRecorder
 * lives, Qt messages go into a shared list, which one test searches for traces of keys and data.
 * The last test covers deletion through the parent and through the interface.
 */
#include "bridge/misc/Crypt.h"

#include "SimpleCrypt.h"

#include <QPointer>
#include <QTest>

#include <memory>

namespace cryptaccessor {

// A key and a payload whose every spelling a log line could carry is looked for.
constexpr unsigned long long KeyValue = 0x5a17c0ffee4711ull;
QByteArray const Payload = QByteArrayLiteral("payload-for-the-cloud-3141592");

// Kept at file level because a Qt message handler is a plain function and cannot carry an object
// with it.
QStringList s_messages;
QtMessageHandler s_previous = nullptr;

void record(QtMsgType, QMessageLogContext const &, QString const &message) { s_messages.append(message); }

// Every framework message while it lives.
struct MessageRecorder
{
    // Starts with an empty list, so messages from an earlier test do not count. There is one place
    // for the previous handler, so two recorders must not live at the same time.
    MessageRecorder()
    {
        s_messages.clear();
        s_previous = qInstallMessageHandler(record);
    }
    // Runs on an early return from a failed check too, so the former handler comes back in any
    // case.
    ~MessageRecorder() { qInstallMessageHandler(s_previous); }
};

// Gives the key in decimal and in hexadecimal of both cases, and the data raw, in hexadecimal and
// in Base64. A key of 255 would be looked for as "255", "ff" and "FF".
QStringList spellings(unsigned long long key, QByteArray const &data)
{
    return { QString::number(key), QString::number(key, 16), QString::number(key, 16).toUpper(),
        QString::fromLatin1(data), QString::fromLatin1(data.toHex()), QString::fromLatin1(data.toBase64()) };
}

} // namespace cryptaccessor

using namespace cryptaccessor;

class TestCryptAccessor : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void wrongKey();
    void emptyInput();
    void readableByTheMachineCipher();
    void nothingLoggedCarriesKeyOrData();
    void destroyedWithTheParent();
};

void TestCryptAccessor::roundTrip_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint64>("key");
    QTest::newRow("text") << Payload << quint64(KeyValue);
    // The length is given because the data starts with a zero byte; without it the text would end
    // there and be empty.
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\x80\x00", 5) << quint64(1);
    // The largest 64-bit value shows that no part of the key is lost on its way through the Key
    // type.
    QTest::newRow("large key") << QByteArray(4096, 'z') << quint64(0xffffffffffffffffull);
}

void TestCryptAccessor::roundTrip()
{
    QFETCH(QByteArray, data);
    QFETCH(quint64, key);
    bridge::misc::Crypt const crypt(nullptr);
    QByteArray const enciphered = crypt.encrypt(kio::misc::Crypt::Key(key), data);
    QVERIFY(!enciphered.isEmpty());
    // Without this check an accessor that hands the data back unchanged would pass the round trip.
    QVERIFY(!enciphered.contains(data));
    QCOMPARE(crypt.decrypt(kio::misc::Crypt::Key(key), enciphered), data);
}

void TestCryptAccessor::wrongKey()
{
    bridge::misc::Crypt const crypt(nullptr);
    QByteArray const enciphered = crypt.encrypt(kio::misc::Crypt::Key(KeyValue), Payload);
    MessageRecorder recorder;
    QByteArray const deciphered = crypt.decrypt(kio::misc::Crypt::Key(KeyValue + 1), enciphered);
    QVERIFY(deciphered != Payload);
    // Exactly the cipher's own answer for that key.
    SimpleCrypt other(KeyValue + 1);
    // What a wrong key yields is not fixed here; it merely has to be the same answer SimpleCrypt
    // gives when asked directly.
    QCOMPARE(deciphered, other.decryptToByteArray(enciphered));
    QVERIFY(!deciphered.contains(Payload));
}

void TestCryptAccessor::emptyInput()
{
    bridge::misc::Crypt const crypt(nullptr);
    kio::misc::Crypt::Key const key(KeyValue);
    SimpleCrypt cipher(KeyValue);
    QByteArray const enciphered = crypt.encrypt(key, QByteArray());
    // Compares whether both results are empty, not their bytes, and so leaves open which of the
    // two the cipher chooses.
    QCOMPARE(enciphered.isEmpty(), cipher.encryptToByteArray(QByteArray()).isEmpty());
    QCOMPARE(crypt.decrypt(key, enciphered), QByteArray());
    MessageRecorder recorder;
    // Empty input is not something encrypt() must have produced, so the expected answer is again
    // taken from the cipher.
    QCOMPARE(crypt.decrypt(key, QByteArray()), SimpleCrypt(KeyValue).decryptToByteArray(QByteArray()));
}

void TestCryptAccessor::readableByTheMachineCipher()
{
    bridge::misc::Crypt const crypt(nullptr);
    kio::misc::Crypt::Key const key(KeyValue);
    SimpleCrypt machine(KeyValue);
    // Each side reads what the other wrote; a round trip within the accessor alone would not
    // notice a format of its own.
    QCOMPARE(machine.decryptToByteArray(crypt.encrypt(key, Payload)), Payload);
    QCOMPARE(crypt.decrypt(key, machine.encryptToByteArray(Payload)), Payload);
}

void TestCryptAccessor::nothingLoggedCarriesKeyOrData()
{
    bridge::misc::Crypt const crypt(nullptr);
    MessageRecorder recorder;
    QByteArray const enciphered = crypt.encrypt(kio::misc::Crypt::Key(KeyValue), Payload);
    crypt.decrypt(kio::misc::Crypt::Key(KeyValue), enciphered);
    // From here on come the failing cases: a wrong key, plain data in place of enciphered data,
    // and a text cut to 5 bytes.
    crypt.decrypt(kio::misc::Crypt::Key(KeyValue + 2), enciphered);
    crypt.decrypt(kio::misc::Crypt::Key(KeyValue), Payload);
    crypt.decrypt(kio::misc::Crypt::Key(KeyValue), enciphered.left(5));
    // Covers both keys used, the plain data and the enciphered data.
    QStringList forbidden = spellings(KeyValue, Payload) + spellings(KeyValue + 2, enciphered);
    forbidden.append(QString::fromLatin1(enciphered.toBase64()));
    for (QString const &message : qAsConst(s_messages)) {
        for (QString const &text : qAsConst(forbidden))
            QVERIFY2(!message.contains(text), qPrintable(message));
    }
    // The failures did say something.
    QVERIFY(!s_messages.isEmpty());
}

void TestCryptAccessor::destroyedWithTheParent()
{
    auto parent = std::make_unique<QObject>();
    QPointer<bridge::misc::Crypt> const crypt = new bridge::misc::Crypt(parent.get());
    QPointer<QObject> const child = new QObject(crypt.data());
    kio::misc::Crypt::Key const key(KeyValue);
    QCOMPARE(crypt->decrypt(key, crypt->encrypt(key, Payload)), Payload);
    // Deleting the parent deletes the accessor, and the accessor deletes its own child; the
    // QPointers turn null to show it.
    parent.reset();
    QVERIFY(crypt.isNull() && child.isNull());
    // Deleted alone, through the interface.
    kio::misc::Crypt *const alone = new bridge::misc::Crypt(nullptr);
    QVERIFY(!alone->encrypt(kio::misc::Crypt::Key(KeyValue), Payload).isEmpty());
    delete alone;
}

// The accessor needs no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestCryptAccessor)
#include "tst_cryptaccessor.moc"
