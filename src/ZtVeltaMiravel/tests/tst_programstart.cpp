#include "PastFirstStartRoot.h"
#include "ProcNetTcp.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>

namespace {

char const startedLine[] = "=========== Application started =============";
char const consoleLine[] = "The unauthenticated test console listens on 127.0.0.1:5133";
char const endInitLine[] = "end init, Ack received for all the init Can messages";

// The cases' launcher file: desktop switches, lines that set nothing, names that must stay out of the process.
QByteArray const desktopEnvironment = QByteArrayLiteral("DISABLE_WATCHDOG=1\n"
                                                        "CANBUS_SIMULATION = 1\n"
                                                        "PAYMENT_SIMULATION=1\n"
                                                        "FORCE_NATIVE\n"
                                                        "FIELD_TEST_LOG=1\n"
                                                        "KIO_ENABLE_TEST_CONSOLE=1\n"
                                                        "\n"
                                                        "=ignored\n"
                                                        "#NOTE=kept as a name\n"
                                                        "LD_PRELOAD=/nowhere/zt-secret-preload.so\n"
                                                        "QT_PLUGIN_PATH=/nowhere/zt-secret-plugins");

// The built program in an application root of its own: copied into <root>/app/bin with the build's plugins,
// GUI packages, factory themes and fonts linked beside it and the launcher's environment file written for the case.
class ProgramRoot
{
public:
    explicit ProgramRoot(QByteArray const &environment)
    {
        QDir().mkpath(m_root.filePath(QStringLiteral("app/bin")));
        QDir().mkpath(m_root.filePath(QStringLiteral("share")));
        QFile::copy(QStringLiteral(ZT_PROGRAM_FILE), program());
        QFile::setPermissions(program(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QString const built = QStringLiteral(ZT_MACHINE_APP_DIR);
        QFile::link(built + QStringLiteral("/plugins"), m_root.filePath(QStringLiteral("app/bin/plugins")));
        QFile::link(built + QStringLiteral("/guipackages"), m_root.filePath(QStringLiteral("app/bin/guipackages")));
        QFile::link(built + QStringLiteral("/translations"), m_root.filePath(QStringLiteral("app/bin/translations")));
        QFile::link(
            built + QStringLiteral("/guicustomfactory"), m_root.filePath(QStringLiteral("app/bin/guicustomfactory")));
        QFile::link(QStringLiteral(ZT_MACHINE_FONTS_DIR), m_root.filePath(QStringLiteral("share/fonts")));
        if (!environment.isNull()) {
            QDir().mkpath(m_root.filePath(QStringLiteral("launcher")));
            QFile file(m_root.filePath(QStringLiteral("launcher/environment")));
            if (file.open(QIODevice::WriteOnly))
                file.write(environment);
        }
    }

    QString program() const { return m_root.filePath(QStringLiteral("app/bin/ZtVeltaMiravel")); }
    QString filePath(QString const &name) const { return m_root.filePath(name); }

    // A machine past its first start, so that the board's start-up does not wait for the first-start pages, with
    // the factory fixture's group as the last configuration when asked. Without it the root is at its first start.
    bool stagePastFirstStart(bool configuration) const
    {
        QString error;
        if (PastFirstStartRoot::stage(m_root.path(), configuration, &error))
            return true;
        qWarning() << error;
        return false;
    }

    // The program's debug log as far as it was written.
    QStringList log() const
    {
        QFile file(m_root.filePath(QStringLiteral("share/zt/logs/debug/zt_logs.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // With the console switched on in the process environment when asked, else as the launcher file says.
    void start(QProcess &process, bool consoleInEnvironment = false) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("KIO_ENABLE_TEST_CONSOLE"));
        if (consoleInEnvironment)
            environment.insert(QStringLiteral("KIO_ENABLE_TEST_CONSOLE"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        environment.remove(QStringLiteral("DISPLAY"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(m_root.path());
        process.start(program(), QStringList());
    }

private:
    QTemporaryDir m_root;
};

// Index of the first line holding the text, -1 when none does.
int lineOf(QStringList const &lines, QString const &text, int from = 0)
{
    for (int i = from; i < lines.size(); ++i) {
        if (lines.at(i).contains(text))
            return i;
    }
    return -1;
}

QStringList linesAt(QStringList const &lines, QString const &level)
{
    QRegularExpression const pattern(QStringLiteral("\\|\\s*%1\\s*\\|").arg(level));
    return lines.filter(pattern);
}

} // namespace

class TestProgramStart : public QObject
{
    Q_OBJECT

private slots:
    void orderlyRun_data();
    void orderlyRun();
    void failedStart();
};

void TestProgramStart::orderlyRun_data()
{
    QTest::addColumn<bool>("configuration");
    QTest::addColumn<bool>("launcherFile");
    QTest::addColumn<bool>("boardInitialised");
    // Only the launcher file's simulated board, with a configuration to send, completes the board's start-up.
    QTest::newRow("factory configuration group") << true << true << true;
    QTest::newRow("no configuration") << false << true << false;
    QTest::newRow("no launcher file") << false << false << false;
}

// The whole start in the order the log shows, on a machine past its first start: with the simulated board and a
// configuration, the end of the board's initialisation after "Application started"; a stop signal and the
// teardown, exit status 0.
void TestProgramStart::orderlyRun()
{
    QFETCH(bool, configuration);
    QFETCH(bool, launcherFile);
    QFETCH(bool, boardInitialised);
    ProgramRoot root(launcherFile ? desktopEnvironment : QByteArray());
    QVERIFY(root.stagePastFirstStart(configuration));
    QProcess process;
    QByteArray output;
    connect(&process, &QProcess::readyRead, this, [&process, &output] { output += process.readAll(); });
    // The console's port is fixed: another process holding it (a test run of another build) fails the case at once.
    QString const taken = foreignListeners(5133);
    QVERIFY2(taken.isEmpty(), qPrintable(QStringLiteral("Port 5133 is taken before the start: ") + taken));
    // The test console on: by the launcher file, or by the process environment without it.
    root.start(process, !launcherFile);
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    qint64 const pid = process.processId();
    QString foreign;
    QTRY_VERIFY_WITH_TIMEOUT(output.contains(consoleLine) || process.state() == QProcess::NotRunning
            || !(foreign = foreignListeners(5133, pid)).isEmpty(),
        120000);
    QVERIFY2(foreign.isEmpty(), qPrintable(QStringLiteral("The program's console cannot listen: ") + foreign));
    QVERIFY2(output.contains(consoleLine), output.right(4000).constData());
    QVERIFY2(listensInProcess(5133, pid), qPrintable(QStringLiteral("Port 5133: ") + foreignListeners(5133, pid)));
    {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, 5133);
        QVERIFY(client.waitForConnected(10000));
        client.write("showCategoriesConfig\n");
        QByteArray reply;
        QTRY_VERIFY_WITH_TIMEOUT((reply += client.readAll()).contains("    - columns: "), 30000);
        QVERIFY2(reply.startsWith(" * Categories global configuration: \n    - enabled: "), reply.constData());
    }
    QVERIFY(QFileInfo(root.filePath(QStringLiteral("share/zt/logs/debug/Connectivity.log"))).isFile());
    if (boardInitialised)
        QTRY_VERIFY2_WITH_TIMEOUT(output.contains(endInitLine), output.right(6000).constData(), 120000);
    QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
    QVERIFY(process.waitForFinished(120000));
    output += process.readAll();
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, output.right(4000).constData());
    QVERIFY2(process.exitCode() == 0, output.right(4000).constData());

    // The log file begins with the environment's levels; the whole run is on the standard output.
    QStringList const log = QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The launcher file's FIELD_TEST_LOG puts the run into the log file too.
    QCOMPARE(lineOf(root.log(), QStringLiteral("Stop signal received")) >= 0, launcherFile);
    QCOMPARE(lineOf(root.log(), QLatin1String(startedLine)) >= 0, launcherFile);
    int const switches = lineOf(log, QStringLiteral("Enabled environment variables:"));
    int const startEvent = lineOf(log, QStringLiteral("| ApplicationStartEvent| Application started"));
    int const banner = lineOf(log, QStringLiteral("[ Starting application v1.4.13 ]"));
    int const modelController = lineOf(log, QStringLiteral("Hardware controller [ \"newfenzo\" ]"));
    int const modules = lineOf(log, QStringLiteral("[Platform modules]"));
    int const started = lineOf(log, QLatin1String(startedLine));
    int const console = lineOf(log, QLatin1String(consoleLine));
    int const stop = lineOf(log, QStringLiteral("Stop signal received"));
    int const payment = lineOf(log, QStringLiteral("Payment::~Payment()"));
    QVERIFY2(switches >= 0 && startEvent > switches, qPrintable(log.mid(0, 40).join('\n')));
    QVERIFY(banner > startEvent);
    QVERIFY(modelController > banner);
    QVERIFY(modules > modelController);
    QVERIFY(started > modules);
    // The attached machines' module is part of the program.
    int const multiMachines = lineOf(log, QStringLiteral("MultiMachinesModule [ ON  ]"));
    QVERIFY2(multiMachines > banner, qPrintable(log.filter("MultiMachinesModule").join('\n')));
    QVERIFY(console > started);
    int const endInit = lineOf(log, QLatin1String(endInitLine));
    if (boardInitialised) {
        QVERIFY2(endInit > started, qPrintable(log.mid(std::max(0, started - 5), 60).join('\n')));
        QVERIFY(stop > endInit);
    }
    QVERIFY(stop > console);
    QVERIFY(payment > stop);
    QCOMPARE(log.filter(QLatin1String(consoleLine)).size(), 1);

    // Each refused name has its Warning naming the variable, never its value.
    QStringList const refused
        = linesAt(log, QStringLiteral("Warning")).filter(QStringLiteral("copyLauncherEnvironment"));
    QCOMPARE(refused.size(), launcherFile ? 2 : 0);
    if (launcherFile) {
        QVERIFY(refused.at(0).contains(QLatin1String("\"LD_PRELOAD\"")));
        QVERIFY(refused.at(1).contains(QLatin1String("\"QT_PLUGIN_PATH\"")));
    }
    QVERIFY(log.filter(QStringLiteral("zt-secret")).isEmpty());
    QVERIFY(!output.contains("zt-secret"));

    // The catalogues beside the program serve every language the start selects.
    QVERIFY2(log.filter(QStringLiteral("Failed to load translation")).isEmpty(),
        qPrintable(log.filter(QStringLiteral("Translator::setLanguage")).join('\n')));

    // The QML engine reports nothing, with the cloud services' objects published to the root context.
    QStringList const qmlWarnings
        = log.filter(QRegularExpression(QStringLiteral("\\.qml:\\d+|QQml|ReferenceError|TypeError")));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));

    QStringList const noConfiguration = log.filter(QStringLiteral("Failure No configuration loaded"));
    QCOMPARE(noConfiguration.isEmpty(), configuration);
    QVERIFY(log.filter(QStringLiteral("Application failed to start")).isEmpty());

    // The configuration names the program's theme, missing in the root: its factory copy is taken under that name.
    QFile theme(root.filePath(QStringLiteral("share/customizations/veltamiravel.json")));
    QCOMPARE(theme.exists(), configuration);
    if (configuration) {
        QFile factory(QStringLiteral(ZT_FACTORY_GUI_CUSTOMIZATION_FILE));
        QVERIFY(factory.open(QIODevice::ReadOnly) && theme.open(QIODevice::ReadOnly));
        QVERIFY(!factory.atEnd());
        QVERIFY(theme.readAll() == factory.readAll());
    }
}

// A file where the machine database's folder belongs: the one Error line, exit status -1, no bridge step.
void TestProgramStart::failedStart()
{
    ProgramRoot root(desktopEnvironment);
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("share/databases"))));
    QFile blocker(root.filePath(QStringLiteral("share/databases/machine")));
    QVERIFY(blocker.open(QIODevice::WriteOnly) && blocker.write("not a folder\n") > 0);
    blocker.close();
    QProcess process;
    root.start(process);
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    QVERIFY(process.waitForFinished(120000));
    QByteArray const output = process.readAll();
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, output.right(4000).constData());
    QCOMPARE(process.exitCode(), 255);

    QStringList const log = root.log();
    QStringList const failed = log.filter(QStringLiteral("Application failed to start"));
    QCOMPARE(failed.size(), 1);
    QVERIFY2(linesAt(failed, QStringLiteral("Error")).size() == 1, qPrintable(failed.join('\n')));
    QVERIFY(failed.first().trimmed().endsWith(QLatin1String("| Error    | Application failed to start")));
    QVERIFY(lineOf(log, QLatin1String(startedLine)) < 0);
    QVERIFY(lineOf(log, QLatin1String(consoleLine)) < 0);
    QVERIFY(lineOf(log, QStringLiteral("Unable to open machine database")) >= 0);
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
