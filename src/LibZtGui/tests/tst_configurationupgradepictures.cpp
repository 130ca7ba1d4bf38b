/*
 * Builds a small database of an older release, runs one upgrade step on it and reads the changed
 * rows back as joined text. A test hands the file's path from olderCopy to runStep and on to rows,
 * so the checks see what was committed. The pictures compared are drawn or read at run time. init
 * puts settings and a GuiEnvironment around each test, and the data row without an environment
 * drops it again before the step runs.
 */
#include "OlderConfigurationGroup.h"
#include "RawFile.h"
#include "TestDatabase.h"
#include "TestGuiSettings.h"
#include "UpgradeTestCase.h"

#include "LogNode.h"
#include "configurationupgrader/ConfigurationUpgrader.h"
#include "guienvironment/GuiEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Older = OlderConfigurationGroup;

QByteArray encoded(QSize size, char const *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // Draws a dotted diagonal so that the picture is not one flat colour. x stays below the width,
    // so y stays below the height: for 1024 x 600 the last dot is at x = 1022, y = 598.
    for (int x = 0; x < size.width(); x += 7)
        image.setPixel(x, x * size.height() / size.width(), qRgb(x % 256, 40, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The format is found from the decoded bytes. Text that is no picture gives a null image of size 0
// x 0, which fails the size comparisons.
QSize sizeOf(QString const &base64) { return QImage::fromData(QByteArray::fromBase64(base64.toLatin1())).size(); }

} // namespace

// The pictures of upgrade steps 1.19 and 1.20 in a process whose environment is the GUI environment: beverage
// pictures larger than 512 x 512 are scaled down and written back, and the cup types get the beverages editor's
// default picture, which this process holds as a resource.
class TestConfigurationUpgradePictures : public UpgradeTestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void beveragePictures_data();
    void beveragePictures();
    void cupTypeIcons();

private:
    // Runs one step on the file as an opening does: foreign keys off, one transaction, kept when it succeeds.
    bool runStep(QString const &plain, std::function<bool(ZtSqlQuery &)> const &step);

    QtMessageHandler m_previousHandler = nullptr;
    std::unique_ptr<TestGuiSettings> m_settings;
    std::unique_ptr<GuiEnvironment> m_environment;
};

void TestConfigurationUpgradePictures::initTestCase() { LogNode::instance(); }

void TestConfigurationUpgradePictures::init()
{
    setUpFunction();
    // The environment replaces the message handler; the framework's comes back in cleanup.
    m_previousHandler = qInstallMessageHandler(nullptr);
    // Qt has no call that merely reads the handler, so the default is swapped in to learn the
    // current one, which this line puts back.
    qInstallMessageHandler(m_previousHandler);
    m_settings = std::make_unique<TestGuiSettings>();
    m_environment = std::make_unique<GuiEnvironment>(HardwareEnvironment::NewFenzo, m_settings.get());
}

void TestConfigurationUpgradePictures::cleanup()
{
    // Built on a raw pointer to the settings, the environment has to go before them. It is already
    // gone after the row without one.
    m_environment.reset();
    m_settings.reset();
    qInstallMessageHandler(m_previousHandler);
    tearDownFunction();
}

bool TestConfigurationUpgradePictures::runStep(QString const &plain, std::function<bool(ZtSqlQuery &)> const &step)
{
    TestDatabase raw(plain);
    ZtSqlQuery query = raw.query();
    if (!query.exec(QStringLiteral("PRAGMA foreign_keys = OFF")) || !query.exec(QStringLiteral("BEGIN")))
        return false;
    bool const done = step(query);
    // A rollback that works still gives false, because done is false then.
    return query.exec(done ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")) && done;
}

void TestConfigurationUpgradePictures::beveragePictures_data()
{
    QTest::addColumn<bool>("guiEnvironment");
    QTest::newRow("GUI environment") << true;
    QTest::newRow("no environment") << false;
}

void TestConfigurationUpgradePictures::beveragePictures()
{
    QFETCH(bool, guiEnvironment);
    QString const wide = QString::fromLatin1(encoded(QSize(1024, 600), "PNG").toBase64());
    QString const tall = QString::fromLatin1(encoded(QSize(300, 1200), "JPEG").toBase64());
    QString const small = QString::fromLatin1(encoded(QSize(320, 200), "JPEG").toBase64());
    QString const upper = QString::fromLatin1(encoded(QSize(100, 100), "PNG").toBase64());
    // Lower-casing Base64 changes the bytes it stands for, so this is another value, which a
    // comparison ignoring case would take for a duplicate.
    QString const lower = upper.toLower();
    QVERIFY(upper != lower);
    int const release = 12002;
    auto beverage = [release](int id, QString const &source, QString const &custom) {
        return Older::insertRow(release, QStringLiteral("Beverage"),
            { { "id_beverage", QString::number(id) }, { "source", sqlQuoted(source) }, { "source_custom", sqlQuoted(custom) } });
    };
    QString const plain = olderCopy(release,
        { Older::insertRow(release, QStringLiteral("Configuration"),
              { { "id_configuration", "3" }, { "label", "'first'" }, { "description", "'one'" } }),
            beverage(1, wide, wide), beverage(2, small, tall), beverage(3, upper, lower) });
    QVERIFY(!plain.isEmpty());
    if (!guiEnvironment)
        m_environment.reset();
    QVERIFY(runStep(plain, [](ZtSqlQuery &query) { return ConfigurationUpgrader::upgradeDatabaseTo120(query, 12002); }));
    // The bar is not a Base64 character, so it splits the two columns cleanly. A NULL in either
    // column would make the whole joined text NULL.
    QStringList const pictures
        = rows(plain, QStringLiteral("SELECT source || '|' || source_custom FROM Beverage ORDER BY id_beverage"));
    QCOMPARE(pictures.size(), 3);
    // The duplicate custom picture is cleared in both processes; one differing in letter case is kept.
    QCOMPARE(pictures.at(0).section(QLatin1Char('|'), 1), QString());
    QCOMPARE(pictures.at(2), upper + QLatin1Char('|') + lower);
    if (!guiEnvironment) {
        QCOMPARE(pictures.at(0).section(QLatin1Char('|'), 0, 0), wide);
        QCOMPARE(pictures.at(1), small + QLatin1Char('|') + tall);
        return;
    }
    // The longer side becomes 512 and the other keeps the ratio: 1024 x 600 is halved to 512 x
    // 300, and 300 x 1200 becomes 128 x 512.
    QCOMPARE(sizeOf(pictures.at(0).section(QLatin1Char('|'), 0, 0)), QSize(512, 300));
    QCOMPARE(pictures.at(1).section(QLatin1Char('|'), 0, 0), small);
    QCOMPARE(sizeOf(pictures.at(1).section(QLatin1Char('|'), 1)), QSize(128, 512));
}

void TestConfigurationUpgradePictures::cupTypeIcons()
{
    QFile resource(QStringLiteral(":/com/zt/beverageseditor/gfx/default_beverage.png"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    QString const icon = QString::fromLatin1(resource.readAll().toBase64());
    QVERIFY(!icon.isEmpty());
    int const release = 11906;
    // The ids 3 and 8 are not adjacent and do not start at 1, so cup types tied to a running
    // number instead of the id would show.
    QString const plain = olderCopy(release,
        { Older::insertRow(release, QStringLiteral("Configuration"),
              { { "id_configuration", "3" }, { "label", "'first'" }, { "description", "'one'" } }),
            Older::insertRow(release, QStringLiteral("Configuration"),
                { { "id_configuration", "8" }, { "label", "'second'" }, { "description", "'two'" } }) });
    QVERIFY(!plain.isEmpty());
    QVERIFY(runStep(plain, [](ZtSqlQuery &query) { return ConfigurationUpgrader::upgradeDatabaseTo119(query, 11906); }));
    QStringList const cupTypes
        = rows(plain, QStringLiteral("SELECT name || ':' || id_configuration || ':' || icon_source FROM Cup_Type ORDER BY id_cup_type"));
    QStringList expected;
    // Names vary slowest: Small for 3, Small for 8, Medium for 3 and so on, eight rows in the
    // order of id_cup_type.
    for (QString const name : { "Small", "Medium", "Big", "Jug" }) {
        for (char const *configuration : { "3", "8" })
            expected.append(name + QLatin1Char(':') + QLatin1String(configuration) + QLatin1Char(':') + icon);
    }
    QCOMPARE(cupTypes, expected);
}

QTEST_GUILESS_MAIN(TestConfigurationUpgradePictures)
#include "tst_configurationupgradepictures.moc"
