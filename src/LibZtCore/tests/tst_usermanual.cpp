#include "ActiveConfigurationFixture.h"
#include "ConfigurationGroupFixture.h"
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "RawFile.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "usermanual/QRCodeWithTitle.h"
#include "usermanual/UserManual.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The user manual's QR codes: stored by the configuration loader, held by the user manual.
class TestUserManual : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void codesRewrittenInOrder();
    void failureKeepsPreviousCodes();
    void manualFollowsConfiguration();
    void manualInTheConfigurationsOwnGroup();
    void codeSignals();

private:
    QStringList storedCodes() const
    {
        return m_loader->rows(QStringLiteral("SELECT title, data FROM UserManual_QRCodes ORDER BY rowid"));
    }

    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<LoaderFixture> m_loader;
};

void TestUserManual::init()
{
    m_core = std::make_unique<CoreEnvironmentFixture>();
    m_loader = std::make_unique<LoaderFixture>();
    QVERIFY2(m_loader->isReady(), qPrintable(m_loader->error()));
    QVERIFY(m_loader->run({ QStringLiteral("DELETE FROM UserManual_QRCodes") }));
    for (int i = 1; i <= 5; ++i)
        QVERIFY(m_loader->run({ QStringLiteral("INSERT INTO UserManual_QRCodes (title, data) VALUES ('old %1', "
                                               "'http://old/%1')")
                                    .arg(i) }));
}

void TestUserManual::cleanup()
{
    m_loader.reset();
    m_core.reset();
}

void TestUserManual::codesRewrittenInOrder()
{
    QRCodeWithTitle second(QStringLiteral("Cleaning"), QStringLiteral("https://manual/clean"));
    QRCodeWithTitle first(QStringLiteral("Start"), QStringLiteral("https://manual/start"));
    QVERIFY(m_loader->loader()->saveUserManualQRCodes({ &second, &first }));
    QCOMPARE(storedCodes(), QStringList({ "Cleaning|https://manual/clean", "Start|https://manual/start" }));

    QList<QRCodeWithTitle *> const loaded = m_loader->loader()->loadUserManualQRCodes();
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(loaded.at(0)->title(), QStringLiteral("Cleaning"));
    QCOMPARE(loaded.at(0)->qrCodeData(), QStringLiteral("https://manual/clean"));
    QCOMPARE(loaded.at(1)->title(), QStringLiteral("Start"));
    QCOMPARE(loaded.at(1)->parent(), nullptr);
    qDeleteAll(loaded);

    QVERIFY(m_loader->loader()->saveUserManualQRCodes({}));
    QVERIFY(storedCodes().isEmpty());
}

void TestUserManual::failureKeepsPreviousCodes()
{
    QVERIFY(m_loader->run({ QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON UserManual_QRCodes WHEN "
                                           "NEW.title = 'bad' BEGIN SELECT RAISE(ABORT, 'refused'); END") }));
    QStringList const before = storedCodes();
    QCOMPARE(before.size(), 5);
    QRCodeWithTitle good(QStringLiteral("good"), QStringLiteral("a"));
    QRCodeWithTitle bad(QStringLiteral("bad"), QStringLiteral("b"));
    LogCatcher log;
    QVERIFY(!m_loader->loader()->saveUserManualQRCodes({ &good, &bad }));
    QVERIFY(log.contains(QStringLiteral(" Unable to insert new entry."), LogLevel::Error));
    QCOMPARE(storedCodes(), before);

    ConfigurationLoader unbound;
    QVERIFY(!unbound.saveUserManualQRCodes({ &good }));
    QVERIFY(unbound.loadUserManualQRCodes().isEmpty());
    QVERIFY(log.contains(QStringLiteral(" NOT ready!"), LogLevel::Warning));
}

void TestUserManual::manualFollowsConfiguration()
{
    // One environment at a time.
    m_loader.reset();
    m_core.reset();
    ActiveConfigurationFixture active;
    QVERIFY(active.isReady());
    UserManual manual;
    QSignalSpy changed(&manual, &UserManual::qrCodesChanged);
    QVERIFY(!manual.save());

    active.activate(active.configuration());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(manual.codes().size(), 2);
    manual.codes().at(0)->setTitle(QStringLiteral("First"));
    manual.codes().at(0)->setQrCodeData(QStringLiteral("https://manual/1"));
    manual.addQRCode(new QRCodeWithTitle(QStringLiteral("Third"), QStringLiteral("https://manual/3")));
    QString const secondTitle = manual.codes().at(1)->title();
    QVERIFY(manual.save());

    // Without a configuration the codes held stay.
    active.activate(nullptr);
    QCOMPARE(manual.codes().size(), 3);
    std::unique_ptr<Configuration> again = active.sameConfiguration();
    active.activate(again.get());
    QCOMPARE(manual.codes().size(), 3);
    QCOMPARE(manual.codes().at(0)->title(), QStringLiteral("First"));
    QCOMPARE(manual.codes().at(0)->qrCodeData(), QStringLiteral("https://manual/1"));
    QCOMPARE(manual.codes().at(1)->title(), secondTitle);
    QCOMPARE(manual.codes().at(2)->title(), QStringLiteral("Third"));

    ZtSqlQuery clear(active.database()->db(), "test");
    QVERIFY(clear.exec(QStringLiteral("DELETE FROM UserManual_QRCodes")));
    changed.clear();
    active.activate(active.configuration());
    QVERIFY(manual.codes().isEmpty());
    QCOMPARE(changed.count(), 1);
}

void TestUserManual::manualInTheConfigurationsOwnGroup()
{
    m_loader.reset();
    m_core.reset();
    ActiveConfigurationFixture active;
    QVERIFY(active.isReady());
    QString const select = QStringLiteral("SELECT title, data FROM UserManual_QRCodes ORDER BY rowid");
    QString const activeFile = active.database()->fileInfoConst().absoluteFilePath();
    QStringList const activeCodes = runOnFile(activeFile, {}, select);
    QVERIFY(!activeCodes.isEmpty());

    // A configuration of another group than the one the core environment holds.
    QTemporaryDir folder;
    QString const path = folder.filePath(QStringLiteral("other.sqlite"));
    QVERIFY(ConfigurationGroupFixture().writePlain(path));
    QCOMPARE(
        runOnFile(path,
            { QStringLiteral("DELETE FROM UserManual_QRCodes"),
                QStringLiteral("INSERT INTO UserManual_QRCodes (title, data) VALUES ('Other', 'https://other/1')") }),
        QStringList());
    ConfigurationGroup other;
    QVERIFY(other.open(path, AbstractDatabase::MustExist));
    QVERIFY(other.load());
    Configuration *configuration = other.configuration(ConfigurationGroupFixture::FirstConfigurationId);
    QVERIFY(configuration);

    UserManual manual;
    auto const deactivate = qScopeGuard([&active] { active.activate(nullptr); });
    active.activate(configuration);
    QCOMPARE(manual.codes().size(), 1);
    QCOMPARE(manual.codes().at(0)->title(), QStringLiteral("Other"));
    manual.addQRCode(new QRCodeWithTitle(QStringLiteral("Second"), QStringLiteral("https://other/2")));
    QVERIFY(manual.save());
    QCOMPARE(runOnFile(path, {}, select), (QStringList { "Other|https://other/1", "Second|https://other/2" }));
    QCOMPARE(runOnFile(activeFile, {}, select), activeCodes);
}

void TestUserManual::codeSignals()
{
    QRCodeWithTitle code;
    QSignalSpy title(&code, &QRCodeWithTitle::titleChanged);
    QSignalSpy data(&code, &QRCodeWithTitle::qrCodeDataChanged);
    code.setTitle(QStringLiteral("Manual"));
    code.setTitle(QStringLiteral("Manual"));
    code.setQrCodeData(QStringLiteral("https://manual"));
    code.setQrCodeData(QStringLiteral("https://manual"));
    QCOMPARE(title.count(), 1);
    QCOMPARE(data.count(), 1);
    QVERIFY(code.code().isValid());

    UserManual manual;
    QSignalSpy changed(&manual, &UserManual::qrCodesChanged);
    QPointer<QRCodeWithTitle> replaced = new QRCodeWithTitle;
    manual.setQRCodes({ replaced.data() });
    manual.clearQRCodes();
    QCOMPARE(changed.count(), 2);
    QVERIFY(replaced);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!replaced);
}

QTEST_GUILESS_MAIN(TestUserManual)
#include "tst_usermanual.moc"
