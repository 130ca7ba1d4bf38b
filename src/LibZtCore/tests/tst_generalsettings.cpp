/*
 * Exercises GeneralSettings through Qt Test, partly on bare objects and partly on the settings of
 * a configuration loaded by ActiveConfigurationFixture. The bare objects serve for defaults,
 * texts, signals and feed ownership. The fixture serves where a change has to reach the database,
 * the translator or the active configuration: a test activates a configuration, changes the
 * settings, then compares the objects in memory with signal counts and stored rows. Several tests
 * go through the meta-object system, so property and method names are checked at run time as well.
 */
#include "ActiveConfigurationFixture.h"
#include "LogCatcher.h"

#include "configuration/GeneralSettings.h"
#include "media/Feed.h"
#include "media/VideoPlaylist.h"
#include "translation/Translator.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

// Translates the allergens text of the general settings, and only with its disambiguation.
class AllergensTranslator : public QTranslator
{
public:
    // Qt passes the class name as context and the translation comment as disambiguation. All three
    // strings have to match, so a lookup made with another context or without the comment gets no
    // German text.
    QString translate(char const *context, char const *source, char const *disambiguation, int) const override
    {
        if (qstrcmp(context, "GeneralSettings") == 0 && qstrcmp(disambiguation, "$User:GlobalAllergensInfo") == 0
            && QString::fromLocal8Bit(source) == QStringLiteral("Contains milk"))
            return QStringLiteral("Enthält Milch");
        // A null string tells Qt that this translator has no entry, and the lookup ends with the
        // source text.
        return QString();
    }
    // A QTranslator that has loaded no file reports itself as empty, which installTranslator()
    // checks. This one answers from code, so it has to say otherwise.
    bool isEmpty() const override { return false; }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is not
// a test of its own: it fills the table whose rows the slot of the same name runs through, once
// per row.
class TestGeneralSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void forceErogationRuleTexts();
    void erogationModuleVisibilityAlwaysSignals();
    void playlistRoleMoves_data();
    void playlistRoleMoves();
    void productNameModeReachesTheTranslator();
    void webcamAndNtpFromIntegers();
    void operatorInformation();
    void translatedAllergens();
    void fixedFeedsAreCopies();
};

void TestGeneralSettings::defaults()
{
    GeneralSettings settings;
    QCOMPARE(settings.forceErogationRule(), GeneralSettings::ErogationAllowed);
    QVERIFY(settings.showBeveragesPrice());
    QVERIFY(settings.languageChoiceAvailable());
    QVERIFY(settings.accessInMenuWithLogo());
    QVERIFY(settings.showNutritionalInfo());
    QVERIFY(settings.showRecipeNutritionalInfo());
    QCOMPARE(settings.homePagePlaylistId(), -1);
    QCOMPARE(settings.disabledModePlaylistId(), -1);
    // QCOMPARE needs both sides to have the same type, hence the cast of the literal.
    QCOMPARE(settings.exitMenuTimerTimeout(), qint64(180));
    QCOMPARE(settings.defaultLanguage(), QLocale::English);
    QCOMPARE(settings.defaultTechnicianLanguage(), QLocale::English);
    QCOMPARE(settings.qrcodeMode(), GeneralSettings::QRCodeOff);
    QCOMPARE(settings.productNameMode(), GeneralSettings::UniqueName);
    QVERIFY(!settings.useRss() && !settings.remoteMachineRebootEnabled() && !settings.remoteAppRebootEnabled()
        && !settings.remoteResetFailuresEnabled());
    QCOMPARE(settings.weatherIndex(), 0);
    QCOMPARE(settings.feedsIndex(), 0);
    QCOMPARE(settings.id(), -1);
    // The embedded objects are the settings' own, constant.
    for (char const *name :
        { "screenSaverSettings", "playlistSettings", "displayDisabledModes", "quickSelectionManager",
            "directSelectionSettings", "bannerManager", "webViews", "priceUIVisibilitySettings" }) {
        // For an unknown name indexOfProperty() gives -1 and property() an invalid QMetaProperty,
        // which is not constant. A renamed property thus fails the next check, with its name as
        // the message.
        QMetaProperty const property = settings.metaObject()->property(settings.metaObject()->indexOfProperty(name));
        QVERIFY2(property.isConstant(), name);
        QVERIFY2(settings.property(name).value<QObject *>(), name);
    }
}

void TestGeneralSettings::forceErogationRuleTexts()
{
    GeneralSettings settings;
    QCOMPARE(settings.forceErogationRulesModel(),
        (QStringList { "Not allowed", "Allowed by button", "Allowed by button only when cup is detected" }));
    // 9 lies outside the three rules, and such a value falls back to the first text.
    QCOMPARE(
        settings.forceErogationModelToString(GeneralSettings::ForceErogationRules(9)), QStringLiteral("Not allowed"));
}

void TestGeneralSettings::erogationModuleVisibilityAlwaysSignals()
{
    GeneralSettings settings;
    QSignalSpy changed(&settings, &GeneralSettings::erogationModuleVisibilityChanged);
    // The arguments stand for videos, weather, news and options, in that order. The second,
    // identical call changes nothing and still has to signal, so two signals are expected.
    settings.setErogationModuleVisibility(true, false, true, false);
    settings.setErogationModuleVisibility(true, false, true, false);
    QCOMPARE(changed.count(), 2);
    QVERIFY(settings.isVideosErogationModuleVisible());
    QVERIFY(!settings.isWeatherErogationModuleVisible());
    QVERIFY(settings.isNewsErogationModuleVisible());
    QVERIFY(!settings.isOptionsErogationModuleVisible());
}

void TestGeneralSettings::playlistRoleMoves_data()
{
    QTest::addColumn<int>("oldId");
    QTest::addColumn<int>("newId");
    // Expected type flags of home, other and sameId, in that order; 64 is the HomePage flag.
    QTest::addColumn<QList<int>>("flags");
    // Number of writes recorded on the Playlist table during the move.
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("refused"); // the playlist rows cannot be written
    // Playlists 3 (home page) and 5 (none) and a second playlist 3 that keeps its flags.
    QTest::newRow("same id") << 3 << 3 << QList<int> { 64, 0, 0 } << 0 << false;
    // Playlist 3 drops from 64 to 0 and playlist 5 rises from 0 to 64, which makes one write for
    // each.
    QTest::newRow("from 3 to 5") << 3 << 5 << QList<int> { 0, 64, 0 } << 2 << false;
    // No playlist has the id -1, so nothing loses the flag: playlist 3 keeps its 64 next to the
    // new one on 5, and only the row of 5 is written.
    QTest::newRow("from none to 5") << -1 << 5 << QList<int> { 64, 64, 0 } << 1 << false;
    QTest::newRow("from 3 to none") << 3 << -1 << QList<int> { 0, 0, 0 } << 1 << false;
    QTest::newRow("unknown ids") << 8 << 9 << QList<int> { 64, 0, 0 } << 0 << false;
    // Refused, each playlist keeps the role its row keeps.
    QTest::newRow("from 3 to 5, refused") << 3 << 5 << QList<int> { 64, 0, 0 } << 0 << true;
}

void TestGeneralSettings::playlistRoleMoves()
{
    QFETCH(int, oldId);
    QFETCH(int, newId);
    QFETCH(QList<int>, flags);
    QFETCH(int, saves);
    QFETCH(bool, refused);
    ActiveConfigurationFixture loaded;
    QVERIFY(loaded.run(
        { QStringLiteral("INSERT OR IGNORE INTO Playlist (id_playlist, type_flag) VALUES (3, 64), (5, 0)") }));
    // Recording starts after the rows are inserted, so that the insert does not count as a save.
    // Refusing writes has to wait for the same reason, or the rows could not be created.
    QVERIFY(loaded.recordWrites(QStringLiteral("Playlist")));
    if (refused)
        QVERIFY(loaded.refuseWrites(QStringLiteral("Playlist")));
    loaded.activate(nullptr);
    loaded.activate(loaded.configuration());
    VideoPlaylist home;
    home.setDbId(3);
    home.addTypeFlag(VideoPlaylist::HomePage);
    VideoPlaylist other;
    other.setDbId(5);
    // Shares id 3 with home but starts without flags. It comes later in the list, and its 0 in
    // every row shows that a move touches only the first playlist with a matching id.
    VideoPlaylist sameId;
    sameId.setDbId(3);
    GeneralSettings *settings = loaded.configuration()->generalSettings();
    settings->playlistSettings()->setPlaylists({ &home, &other, &sameId });
    LogCatcher log;
    // The method is called by name, so the argument types have to match its signature as text;
    // invokeMethod() returns false if they do not.
    QVERIFY(QMetaObject::invokeMethod(settings, "updatePlaylistType", Q_ARG(int, oldId), Q_ARG(int, newId),
        Q_ARG(VideoPlaylist::PlaylistType, VideoPlaylist::HomePage)));
    QCOMPARE((QList<int> { home.typeFlags(), other.typeFlags(), sameId.typeFlags() }), flags);
    QCOMPARE(loaded.writes(QStringLiteral("Playlist")), saves);
    // A refused move from 3 to 5 logs one error for the playlist losing the role and one for the
    // playlist gaining it.
    QCOMPARE(log.count(QStringLiteral("Failed to store the role of playlist"), LogLevel::Error), refused ? 2 : 0);
}

void TestGeneralSettings::productNameModeReachesTheTranslator()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    loaded.activate(loaded.configuration());
    Translator *translator = loaded.environment()->translator();
    GeneralSettings *settings = loaded.configuration()->generalSettings();
    QSignalSpy selected(translator, &Translator::translatedModeSelectedChanged);
    QSignalSpy changed(settings, &GeneralSettings::productNameModeChanged);
    settings->setProductNameMode(GeneralSettings::TranslatedName);
    QVERIFY(translator->translatedModeSelected());
    // Repeating the mode must signal neither from the settings nor from the translator, so both
    // counts stay at 1.
    settings->setProductNameMode(GeneralSettings::TranslatedName);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(selected.count(), 1);
    settings->setProductNameMode(GeneralSettings::UniqueName);
    QVERIFY(!translator->translatedModeSelected());
}

void TestGeneralSettings::webcamAndNtpFromIntegers()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    GeneralSettings *settings = loaded.configuration()->generalSettings();
    QSignalSpy webcam(settings, &GeneralSettings::webcamEnabledChanged);
    QSignalSpy ntp(settings, &GeneralSettings::ntpEnabledChanged);
    // The property takes any integer but stores 0 or 1: 2 becomes 1. The later 5 also becomes 1,
    // which is no change and gives no second signal.
    QVERIFY(settings->setProperty("isWebcamEnabled", 2));
    QCOMPARE(settings->isWebcamEnabled(), 1);
    QVERIFY(settings->setProperty("isWebcamEnabled", 5));
    QCOMPARE(webcam.count(), 1);
    QVERIFY(settings->setProperty("isWebcamEnabled", 0));
    QCOMPARE(settings->isWebcamEnabled(), 0);
    QCOMPARE(webcam.count(), 2);
    // Negative numbers count as enabled too.
    QVERIFY(settings->setProperty("isNtpEnabled", -1));
    QCOMPARE(settings->isNtpEnabled(), 1);
    QCOMPARE(ntp.count(), 1);
}

void TestGeneralSettings::operatorInformation()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    GeneralSettings *settings = loaded.configuration()->generalSettings();
    // Starts as true, so that the false checked below can only come from the method.
    bool saved = true;
    QVERIFY(QMetaObject::invokeMethod(settings, "validateOperatorInfo", Q_RETURN_ARG(bool, saved),
        Q_ARG(QString, "0800 123"), Q_ARG(QString, "Anna"), Q_ARG(QString, "Coffee Ltd"), Q_ARG(QString, "Main St")));
    QVERIFY(!saved);
    QVERIFY(settings->serviceNumber().isEmpty() && settings->technicianName().isEmpty()
        && settings->societyName().isEmpty() && settings->societyAddress().isEmpty());

    // The settings pointer fetched above stays in use, so loading has to fill the existing object
    // and not replace it.
    QVERIFY(loaded.configuration()->loadGeneralSettings());
    loaded.activate(loaded.configuration());
    QStringList order;
    connect(settings, &GeneralSettings::serviceNumberChanged, [&order] { order << "number"; });
    connect(settings, &GeneralSettings::technicianNameChanged, [&order] { order << "name"; });
    connect(settings, &GeneralSettings::societyNameChanged, [&order](QString name) { order << name; });
    connect(settings, &GeneralSettings::societyAddressChanged, [&order](QString address) { order << address; });
    QVERIFY(settings->validateOperatorInfo("0800 123", "Anna", "Coffee Ltd", "Main St"));
    // One call announces the four changes in the order of its arguments.
    QCOMPARE(order, (QStringList { "number", "name", "Coffee Ltd", "Main St" }));
    QCOMPARE(loaded.value(QStringLiteral("SELECT service_number, technician_name FROM Operator_Info WHERE "
                                         "id_settings = %1")
                              .arg(settings->id())),
        QStringLiteral("0800 123|Anna"));

    QVERIFY(loaded.refuseWrites(QStringLiteral("Operator_Info")));
    // When the row cannot be written the call returns false, yet the new number stays in memory.
    // Without an active configuration, as above, the texts were left untouched.
    QVERIFY(!settings->validateOperatorInfo("0800 124", "Anna", "Coffee Ltd", "Main St"));
    QCOMPARE(settings->serviceNumber(), QStringLiteral("0800 124"));
}

void TestGeneralSettings::translatedAllergens()
{
    GeneralSettings settings;
    QSignalSpy changed(&settings, &GeneralSettings::globalAllergensInfoChanged);
    // Writing the translated property sets the source text itself, and with no translator
    // installed it reads back unchanged.
    QVERIFY(settings.setProperty("translatedGlobalAllergensInfo", QStringLiteral("Contains milk")));
    QCOMPARE(settings.globalAllergensInfo(), QStringLiteral("Contains milk"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(settings.translatedGlobalAllergensInfo(), QStringLiteral("Contains milk"));
    AllergensTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(settings.translatedGlobalAllergensInfo(), QStringLiteral("Enthält Milch"));
    settings.setGlobalAllergensInfo(QStringLiteral("Contains nuts"));
    QCOMPARE(settings.translatedGlobalAllergensInfo(), QStringLiteral("Contains nuts"));
    // Translators apply to the whole application, so this one is taken out before the next test.
    // If a comparison above fails and returns early, the QTranslator destructor removes it.
    QCoreApplication::removeTranslator(&translator);
}

void TestGeneralSettings::fixedFeedsAreCopies()
{
    GeneralSettings settings;
    QSignalSpy changed(&settings, &GeneralSettings::fixedFeedChanged);
    // Both feeds live on the stack, so the settings must not take ownership of them.
    Feed first(QStringLiteral("one"));
    Feed second(QStringLiteral("two"));
    settings.setFixedFeed({ &first, &second });
    QCOMPARE(settings.fixedFeeds().size(), 2);
    QVERIFY(settings.fixedFeeds().at(0) != &first);
    QCOMPARE(settings.fixedFeeds().at(1)->title(), QStringLiteral("two"));
    QCOMPARE(settings.fixedFeeds().at(0)->parent(), &settings);
    // QPointer turns null when its object is destroyed. No event loop runs before the check, so
    // the old copy has to be deleted within setFixedFeed(), not by deleteLater().
    QPointer<Feed> replaced = settings.fixedFeeds().at(0);
    settings.setFixedFeed({ &second });
    QVERIFY(replaced.isNull());
    QCOMPARE(settings.fixedFeeds().size(), 1);
    QCOMPARE(changed.count(), 2);
}

// Creates a QCoreApplication without any GUI, which is enough for installing translators.
QTEST_GUILESS_MAIN(TestGeneralSettings)

#include "tst_generalsettings.moc"
