#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"

#include "LogLevel.h"
#include "Path.h"
#include "ProgramModelSettings.h"
#include "TechnicalUser.h"
#include "banner/BannerEntity.h"
#include "banner/BannerManager.h"
#include "banner/BannerModel.h"
#include "banner/BannerTextField.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "configuration/ScreenSaverSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvarui/EnvVarStoreUi.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "media/PlaylistMedia.h"
#include "media/PlaylistSettings.h"
#include "media/VideoPlaylist.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "newsfeeds/NewsFeeds.h"
#include "statistics/SatisfactionStatistics.h"
#include "statistics/Statistics.h"
#include "translation/TranslationsManager.h"
#include "translation/TypedString.h"
#include "webview/HostRelativeUrl.h"
#include "webview/WebViews.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

int const Timeout = 10000;
QString const QuestionnaireSource = QStringLiteral("Questionnaire String");
// What the media backend says of a file that is no video.
QString const UnplayableVideo = QStringLiteral("Could not determine type of stream.");

QQuickItem *row(QQuickItem *within, QString const &name) { return RootWindowFixture::itemIn(within, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

} // namespace

// The media pages in the program's root window, placed by the NewFenzo definition: playlists with their media,
// custom banners with their text fields, feeds, texts and web views, and the questionnaire. What they store is
// read back from the configuration group file.
class TestTechnicalMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageTitles_data();
    void pageTitles();

    void questionnaireTextRow_data();
    void questionnaireTextRow();
    void questionnaireNumberSave_data();
    void questionnaireNumberSave();
    void questionnaireTextSave();
    void questionnaireStringCreated();
    void questionnaireResetResults_data();
    void questionnaireResetResults();

    void playlistMediaLimits_data();
    void playlistMediaLimits();
    void playlistMediaOrder_data();
    void playlistMediaOrder();
    void playlistImagePreview();
    void playlistVideoPreview();
    void playlistDeletion_data();
    void playlistDeletion();
    void playlistNames_data();
    void playlistNames();
    void playlistDuplicate();

    void bannerTabs();
    void bannerEntityWithText();
    void bannerTextsExpanded();
    void bannerDiscard();
    void bannerStoredUnmodified();
    void bannerNeverStored();
    void bannerHiddenWithoutSupport();

    void addressRule_data();
    void addressRule();
    void webPathSave_data();
    void webPathSave();
    void screenSaverAddress();
    void feedSaveStopsAtFirstFailure();
    void feedChoiceAndTexts();
    void feedDiscard();

private:
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    GeneralSettings *general() const { return configuration()->generalSettings(); }
    TranslationsManager *translations() const
    {
        return gCoreEnv->configurationManager()->configurationGroup()->translationsManager();
    }
    SatisfactionStatistics *satisfaction() const { return m_root->machine()->statistics()->satisfactionStatistics(); }
    QLocale::Language language() const;
    QQuickItem *open(int action) { return m_pages->openAfterDiscard(action); }
    static bool modified(QQuickItem *body) { return body->property("modified").toBool(); }
    bool tap(QQuickItem *item) { return item && m_root->click(item); }
    bool toggle(QQuickItem *checkRow) { return checkRow && tap(row(checkRow, QStringLiteral("rowCheckBox"))); }
    // Types a text into a text field row (or a bare field) on the shared keyboard.
    bool type(QQuickItem *fieldRow, QString const &text)
    {
        if (!fieldRow)
            return false;
        QQuickItem *field = row(fieldRow, QStringLiteral("rowTextField"));
        RootWindowFixture::call(field ? field : fieldRow, "openKeyboard");
        return m_pages->typeOnKeyboard(text);
    }
    bool pick(QQuickItem *pickerRow, double value) { return pickerRow && m_pages->pickOnKeypad(pickerRow, value); }
    QString storedGeneral(char const *column)
    {
        return m_pages->stored(QStringLiteral("SELECT %1 FROM General_Settings WHERE id_settings = %2;")
                                   .arg(QLatin1String(column))
                                   .arg(general()->id()));
    }
    QString storedTranslation(QString const &source, int type, QLocale::Language language)
    {
        return m_pages->stored(QStringLiteral("SELECT t.typed_strings_translation FROM Typed_Strings_Translations t "
                                              "JOIN Typed_Strings s ON s.id_typed_strings = t.id_typed_strings WHERE "
                                              "s.typed_strings = '%1' AND s.string_type = %2 AND t.language_id = %3;")
                                   .arg(source)
                                   .arg(type)
                                   .arg(int(language)));
    }
    // The questionnaire's number and text, stored as the starting point of a case.
    void storeQuestionnaire(int deliveries, QString const &text);
    PlaylistSettings *playlistSettings() const { return general()->playlistSettings(); }
    // The stored playlists replaced by "Morning" with the images a, b and c (5 s each) and an empty "Evening";
    // the screen saver, home page and disabled mode use none of them.
    void storePlaylists();
    VideoPlaylist *stored(QString const &name) const;
    VideoPlaylist *working(QString const &name) const;
    QString storedMedia(QString const &playlist)
    {
        return m_pages->stored(QStringLiteral("SELECT m.source FROM Playlist_Media m JOIN Playlist p ON p.id_playlist "
                                              "= m.id_playlist WHERE p.name = '%1' ORDER BY m.order_media;")
                                   .arg(playlist));
    }
    QString image(QString const &name) const { return Path::instance()->imagesFolderPath() + name; }
    QString video(QString const &name) const { return Path::instance()->videosFolderPath() + name; }
    // Chooses the file of that name in the new-media dialog's tab and confirms it.
    bool chooseMedia(QQuickItem *playlistRow, bool images, QString const &file, int seconds);
    core::banner::BannerManager *banners() const { return general()->bannerManager(); }
    // Every banner without entities, stored.
    void clearBanners();
    // Chooses the image of that name in the banner page's image dialog and confirms it.
    bool chooseBannerImage(QString const &file);
    // Web views off, without a screen saver, the first address on a host name: the starting point of a case.
    void storeWebViews();
    QObject *contextObject(char const *name) const
    {
        return QQmlEngine::contextForObject(m_root->mainItem())
            ->contextProperty(QString::fromLatin1(name))
            .value<QObject *>();
    }

    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<SystemRootFixture> m_system;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    QTemporaryDir m_tools;
    // The stored entities that belong to no banner of the configuration.
    int m_entitiesBefore = 0;
};

void TestTechnicalMedia::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    general()->setUserAccessManagementEnabled(false);
    m_system = std::make_unique<SystemRootFixture>();
    // Images made for real, videos stood in by files, their duration told by a stand-in for the tool.
    QVERIFY(QDir().mkpath(Path::instance()->imagesFolderPath()));
    QVERIFY(QDir().mkpath(Path::instance()->videosFolderPath()));
    for (int i = 0; i < 12; ++i) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 30, 200, 200));
        QVERIFY(picture.save(image(QStringLiteral("img%1.png").arg(i, 2, 10, QLatin1Char('0')))));
    }
    // A picture of a banner's shape, for the texts drawn over it.
    QImage banner(1080, 320, QImage::Format_RGB32);
    banner.fill(QColor(0xf2, 0xe6, 0xd0));
    QVERIFY(banner.save(image(QStringLiteral("banner.png"))));
    for (int i = 0; i < 8; ++i) {
        QFile clip(video(QStringLiteral("clip%1.mp4").arg(i)));
        QVERIFY(clip.open(QIODevice::WriteOnly));
        clip.write("not a real video");
    }
    QVERIFY(m_tools.isValid());
    QString const tool = m_tools.filePath(QStringLiteral("ffmpeg"));
    QFile script(tool);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(
        "#!/bin/sh\nprintf '  Duration: 00:00:12.00, start: 0.0\\n    Stream #0:0: Video: h264, 640x360\\n' >&2\n"
        "exit 1\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_system->setRealProgram(QStringLiteral("ffmpeg"), tool);
    m_root->settings()->setHasWebPagesSupport(true);
    m_root->settings()->setHasCustomBannerSupport(true);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalMedia::cleanupTestCase()
{
    m_pages.reset();
    m_system.reset();
    m_root.reset();
}

void TestTechnicalMedia::init() { m_pages->markToast(); }

void TestTechnicalMedia::cleanup() { QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text())); }

QLocale::Language TestTechnicalMedia::language() const
{
    GuiLanguage const *current = m_root->guiManager()->currentLanguage();
    return current ? current->language() : QLocale::English;
}

void TestTechnicalMedia::storeQuestionnaire(int deliveries, QString const &text)
{
    general()->setDeliveriesBeforeShowingQuestionnaire(deliveries);
    QVERIFY(configuration()->saveGeneralSettings());
    translations()->addTranslation(QuestionnaireSource, TypedString::Questionnaire, language(), text, true);
    QVERIFY(translations()->save());
}

void TestTechnicalMedia::storePlaylists()
{
    ScreenSaverSettings *saver = general()->screenSaverSettings();
    saver->setIdVideoPlaylist(-1);
    general()->setHomePagePlaylistId(-1);
    general()->setDisabledModePlaylistId(-1);
    PlaylistSettings *settings = playlistSettings();
    settings->init();
    for (VideoPlaylist *playlist : settings->playlists())
        settings->removePlaylist(playlist);
    settings->addPlaylist(QStringLiteral("Morning"));
    settings->addPlaylist(QStringLiteral("Evening"));
    VideoPlaylist *morning = settings->playlists().at(0);
    for (char const *name : { "img00.png", "img01.png", "img02.png" })
        morning->addImage(image(QLatin1String(name)), 5);
    QVERIFY(settings->save());
    QCOMPARE(storedMedia(QStringLiteral("Morning")), QStringLiteral("img00.png\nimg01.png\nimg02.png"));
}

VideoPlaylist *TestTechnicalMedia::stored(QString const &name) const
{
    for (VideoPlaylist *playlist : configuration()->playlists()) {
        if (playlist->name() == name)
            return playlist;
    }
    return nullptr;
}

VideoPlaylist *TestTechnicalMedia::working(QString const &name) const
{
    for (VideoPlaylist *playlist : playlistSettings()->playlists()) {
        if (playlist->name() == name)
            return playlist;
    }
    return nullptr;
}

bool TestTechnicalMedia::chooseMedia(QQuickItem *playlistRow, bool images, QString const &file, int seconds)
{
    QQuickItem *dialog = m_root->item(QStringLiteral("newMediaDialog"));
    if (!dialog || !tap(row(playlistRow, QStringLiteral("playlistAddMedia")))
        || !QTest::qWaitFor([&] { return shown(dialog); }, Timeout))
        return false;
    if (images && !tap(row(dialog, QStringLiteral("imagesTab"))))
        return false;
    QQuickItem *browser = row(dialog, QStringLiteral("mediaBrowser"));
    QQuickItem *entry = nullptr;
    bool const listed = QTest::qWaitFor(
        [&] {
            for (int i = 0; i < 40 && !entry; ++i) {
                QQuickItem *candidate = row(browser, QStringLiteral("fileEntry%1").arg(i));
                if (candidate && TechnicalPagesHost::visibleTexts(candidate).contains(file))
                    entry = candidate;
            }
            return entry != nullptr;
        },
        Timeout);
    if (!listed || !tap(entry))
        return false;
    if (images && !pick(row(dialog, QStringLiteral("newMediaDuration")), seconds))
        return false;
    return tap(row(dialog, QStringLiteral("newMediaOk")));
}

void TestTechnicalMedia::clearBanners()
{
    core::banner::BannerManager *manager = banners();
    manager->setModificationTracking(true);
    for (core::banner::BannerModel *model : manager->models()) {
        for (core::banner::BannerEntity *entity : model->entities())
            model->removeEntity(entity);
    }
    QVERIFY(manager->saveAll());
    manager->setModificationTracking(false);
    m_entitiesBefore = m_pages->stored(QStringLiteral("SELECT count(*) FROM Banner_Entity;")).toInt();
}

bool TestTechnicalMedia::chooseBannerImage(QString const &file)
{
    QQuickItem *dialog = m_root->item(QStringLiteral("bannerImageDialog"));
    if (!dialog || !QTest::qWaitFor([&] { return shown(dialog); }, Timeout))
        return false;
    QQuickItem *browser = row(dialog, QStringLiteral("fileBrowser"));
    QQuickItem *entry = nullptr;
    bool const listed = QTest::qWaitFor(
        [&] {
            for (int i = 0; i < 10 && !entry; ++i) {
                QQuickItem *candidate = row(browser, QStringLiteral("fileEntry%1").arg(i));
                if (candidate && TechnicalPagesHost::visibleTexts(candidate).contains(file))
                    entry = candidate;
            }
            return entry != nullptr;
        },
        Timeout);
    return listed && tap(entry) && tap(row(dialog, QStringLiteral("okButton")))
        && QTest::qWaitFor([&] { return !shown(dialog); }, Timeout);
}

void TestTechnicalMedia::storeWebViews()
{
    webview::WebViews *views = general()->webViews();
    QVERIFY(!views->urls().isEmpty());
    views->setEnabled(false);
    views->setScreenSaverEnabled(false);
    views->setUrlScreenSaver(QString());
    views->setWebViewsErogationModuleVisible(false);
    views->setUrlPath(0, QStringLiteral("old.example.org"));
    views->setUrlProtocol(0, webview::HostRelativeUrl::HTTPS);
    QVERIFY(views->save());
}

void TestTechnicalMedia::pageTitles_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("questionnaire") << int(MenuItem::ActionQuestionnaireSettings) << "Questionnaire"
                                   << QStringList { "Deliveries before showing questionnaire",
                                          "Reset questionnaire results" };
    QTest::newRow("playlist") << int(MenuItem::ActionPlaylist) << "Playlist" << QStringList { " + New Playlist" };
    QTest::newRow("feeds") << int(MenuItem::ActionTextFeed) << "Feeds / WebPages / Texts"
                           << QStringList { "Feed / Text", "Use RSS Feed (requires internet connection)", "Web views",
                                  "Enable web views (requires internet connection)", "Define web views to show",
                                  "Enable web views during erogation on all beverages",
                                  "Enable web view screensaver (requires internet connection)" };
}

// Every page opens from the definition with its title and rows, unmodified and without a QML warning.
void TestTechnicalMedia::pageTitles()
{
    QFETCH(int, action);
    QFETCH(QString, title);
    QFETCH(QStringList, texts);
    QQuickItem *body = open(action);
    QVERIFY(body);
    QCOMPARE(m_pages->entry(action)->property("title").toString(), title);
    QStringList const seen = TechnicalPagesHost::visibleTexts(body);
    for (QString const &expected : texts)
        QVERIFY2(seen.contains(expected), qPrintable(expected + QLatin1String(" not in: ") + seen.join('|')));
    QVERIFY(!modified(body));
}

void TestTechnicalMedia::questionnaireTextRow_data()
{
    QTest::addColumn<int>("storedNumber");
    QTest::addColumn<int>("enteredNumber");
    QTest::addColumn<bool>("textShown");
    QTest::newRow("off stored and entered") << 0 << 0 << false;
    QTest::newRow("switched on") << 0 << 4 << true;
    QTest::newRow("switched off") << 3 << 0 << true;
    QTest::newRow("on") << 3 << 3 << true;
}

// The text row shows while the stored or the entered number is not 0.
void TestTechnicalMedia::questionnaireTextRow()
{
    QFETCH(int, storedNumber);
    QFETCH(int, enteredNumber);
    QFETCH(bool, textShown);
    storeQuestionnaire(storedNumber, QStringLiteral("How was it?"));
    QQuickItem *body = open(MenuItem::ActionQuestionnaireSettings);
    QVERIFY(body);
    QQuickItem *number = row(body, QStringLiteral("deliveriesBeforeQuestionnaire"));
    if (enteredNumber != storedNumber)
        QVERIFY(pick(number, enteredNumber));
    QQuickItem *text = row(body, QStringLiteral("questionnaireString"));
    QVERIFY(text);
    QCOMPARE(shown(text), textShown);
    QCOMPARE(text->property("textFieldText").toString(), QStringLiteral("How was it?"));
    QCOMPARE(modified(body), enteredNumber != storedNumber);
}

void TestTechnicalMedia::questionnaireNumberSave_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("confirmed") << "Yes";
    QTest::newRow("refused") << "No";
}

// A changed number is stored only after the question, with the texts, and resets the answers; refused, nothing
// is stored and the page is back to the stored values.
void TestTechnicalMedia::questionnaireNumberSave()
{
    QFETCH(QString, answer);
    bool const confirmed = answer == QLatin1String("Yes");
    storeQuestionnaire(5, QStringLiteral("Rate us"));
    satisfaction()->addAnswer(3);
    satisfaction()->setDeliveriesSinceLastQuestionnaire(4);
    QQuickItem *body = open(MenuItem::ActionQuestionnaireSettings);
    QVERIFY(body);
    QQuickItem *number = row(body, QStringLiteral("deliveriesBeforeQuestionnaire"));
    QVERIFY(pick(number, 12));
    QVERIFY(type(row(body, QStringLiteral("questionnaireString")), QStringLiteral("Rate our coffee")));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QObject *question = m_root->find(QStringLiteral("globalConfirmDialog"));
    QVERIFY(QTest::qWaitFor([&] { return m_pages->dialogShown("globalConfirmDialog"); }, Timeout));
    QCOMPARE(question->property("title").toString(), QStringLiteral("Confirm choise"));
    QCOMPARE(question->property("text").toString(),
        QStringLiteral("Changing value of \"deliveries before showing questionnaire\" will reset number of deliveries "
                       "before last questionnaire. Next questionnaire will be shown in the new count of deliveries. "
                       "Continue?"));
    QVERIFY(
        m_pages->answerQuestion(confirmed ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton"), true));
    QCOMPARE(storedGeneral("deliveries_before_showing_questionnaire"), confirmed ? QString("12") : QString("5"));
    QCOMPARE(storedTranslation(QuestionnaireSource, TypedString::Questionnaire, language()),
        confirmed ? QString("Rate our coffee") : QString("Rate us"));
    QCOMPARE(satisfaction()->deliveriesSinceLastQuestionnaire(), confirmed ? 0 : 4);
    QCOMPARE(satisfaction()->answerHappyCount(), confirmed ? 0 : 1);
    QVERIFY(!modified(body));
    QCOMPARE(number->property("value").toInt(), confirmed ? 12 : 5);
    QVERIFY2(
        m_pages->toasted(confirmed ? QStringLiteral("Save successful") : QStringLiteral("Previous settings restored")),
        qPrintable(m_pages->toast()));
}

// Without a number change the text is stored at once, without a question; other languages' texts stay.
void TestTechnicalMedia::questionnaireTextSave()
{
    storeQuestionnaire(2, QStringLiteral("Rate us"));
    QLocale::Language const other = language() == QLocale::French ? QLocale::Italian : QLocale::French;
    translations()->addTranslation(
        QuestionnaireSource, TypedString::Questionnaire, other, QStringLiteral("Notez"), true);
    QVERIFY(translations()->save());
    QQuickItem *body = open(MenuItem::ActionQuestionnaireSettings);
    QVERIFY(body);
    QVERIFY(type(row(body, QStringLiteral("questionnaireString")), QStringLiteral("Tell us")));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Save successful")), qPrintable(m_pages->toast()));
    QVERIFY(!m_pages->dialogShown("globalConfirmDialog"));
    QCOMPARE(storedTranslation(QuestionnaireSource, TypedString::Questionnaire, language()), QStringLiteral("Tell us"));
    QCOMPARE(storedTranslation(QuestionnaireSource, TypedString::Questionnaire, other), QStringLiteral("Notez"));
    QCOMPARE(storedGeneral("deliveries_before_showing_questionnaire"), QStringLiteral("2"));
    QVERIFY(!modified(body));
}

// A group without the questionnaire string gets one in the user interface's default language.
void TestTechnicalMedia::questionnaireStringCreated()
{
    storeQuestionnaire(1, QStringLiteral("Rate us"));
    translations()->removeTranslations(QuestionnaireSource, TypedString::Questionnaire, true);
    QVERIFY(translations()->save());
    QCOMPARE(storedTranslation(QuestionnaireSource, TypedString::Questionnaire, language()), QString());
    QQuickItem *body = open(MenuItem::ActionQuestionnaireSettings);
    QVERIFY(body);
    QLocale::Language const defaultLanguage = m_root->guiManager()->defaultLanguageUserUi();
    QCOMPARE(translations()->translate(QuestionnaireSource, defaultLanguage, TypedString::Questionnaire),
        QStringLiteral("Questionnaire"));
    QVERIFY(!modified(body));
}

void TestTechnicalMedia::questionnaireResetResults_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("confirmed") << "Yes";
    QTest::newRow("refused") << "No";
}

// The reset of the answers asks first.
void TestTechnicalMedia::questionnaireResetResults()
{
    QFETCH(QString, answer);
    bool const confirmed = answer == QLatin1String("Yes");
    storeQuestionnaire(5, QStringLiteral("Rate us"));
    satisfaction()->addAnswer(1);
    satisfaction()->setDeliveriesSinceLastQuestionnaire(3);
    QQuickItem *body = open(MenuItem::ActionQuestionnaireSettings);
    QVERIFY(body);
    QVERIFY(tap(row(row(body, QStringLiteral("resetQuestionnaireResults")), QStringLiteral("rowButton"))));
    QObject *question = m_root->find(QStringLiteral("globalConfirmDialog"));
    QVERIFY(QTest::qWaitFor([&] { return m_pages->dialogShown("globalConfirmDialog"); }, Timeout));
    QCOMPARE(question->property("title").toString(), QStringLiteral("Confirm choise"));
    QCOMPARE(question->property("text").toString(),
        QStringLiteral("This will erase the results of questionnaire gathered so far. Continue?"));
    QVERIFY(
        m_pages->answerQuestion(confirmed ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton"), true));
    QCOMPARE(satisfaction()->answerVeryUnhappyCount(), confirmed ? 0 : 1);
    QCOMPARE(satisfaction()->deliveriesSinceLastQuestionnaire(), confirmed ? 0 : 3);
    QVERIFY(!modified(body));
}

void TestTechnicalMedia::playlistMediaLimits_data()
{
    QTest::addColumn<bool>("images");
    QTest::addColumn<int>("present");
    QTest::addColumn<bool>("added");
    QTest::newRow("tenth image") << true << 9 << true;
    QTest::newRow("eleventh image") << true << 10 << false;
    QTest::newRow("sixth video") << false << 5 << true;
    QTest::newRow("seventh video") << false << 6 << false;
}

// Media are added from the videos or images folder, images with their showing time; a playlist holds at most 6
// videos and 10 images.
void TestTechnicalMedia::playlistMediaLimits()
{
    QFETCH(bool, images);
    QFETCH(int, present);
    QFETCH(bool, added);
    storePlaylists();
    QQuickItem *body = open(MenuItem::ActionPlaylist);
    QVERIFY(body);
    VideoPlaylist *evening = working(QStringLiteral("Evening"));
    QVERIFY(evening);
    for (int i = 0; i < present; ++i) {
        if (images)
            evening->addImage(image(QStringLiteral("img%1.png").arg(i, 2, 10, QLatin1Char('0'))), 3);
        else
            evening->addVideo(video(QStringLiteral("clip%1.mp4").arg(i)));
    }
    QString const file = images ? QStringLiteral("img00.png") : QStringLiteral("clip7.mp4");
    QVERIFY(chooseMedia(row(body, QStringLiteral("playlist1")), images, file, 42));
    int const count = images ? evening->countImages() : evening->countVideos();
    QCOMPARE(count, added ? present + 1 : present);
    QQuickItem *dialog = m_root->item(QStringLiteral("newMediaDialog"));
    if (!added) {
        QVERIFY2(m_pages->toasted(
                     QStringLiteral("Maximum number of elements reached: every playlist can contain up to 6 videos "
                                    "and 10 images")),
            qPrintable(m_pages->toast()));
        QVERIFY(shown(dialog));
        QVERIFY(tap(row(dialog, QStringLiteral("newMediaCancel"))));
        QVERIFY(!shown(dialog));
        return;
    }
    QVERIFY(!shown(dialog));
    PlaylistMedia const *last = evening->playlistMedias().constLast();
    QCOMPARE(last->source(), file);
    QCOMPARE(last->timeInSec(), images ? 42 : 12);
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Save successful")), qPrintable(m_pages->toast()));
    QCOMPARE(storedMedia(QStringLiteral("Evening")).split('\n').constLast(), file);
    QVERIFY(!modified(body));
}

void TestTechnicalMedia::playlistMediaOrder_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("rightHalf");
    QTest::addColumn<QString>("order");
    QTest::newRow("first onto the third's right") << 0 << 2 << true << "img01.png|img02.png|img00.png";
    QTest::newRow("first onto the third's left") << 0 << 2 << false << "img01.png|img00.png|img02.png";
    QTest::newRow("third onto the first's left") << 2 << 0 << false << "img02.png|img00.png|img01.png";
    QTest::newRow("third onto the first's right") << 2 << 0 << true << "img00.png|img02.png|img01.png";
    QTest::newRow("first onto the second's left") << 0 << 1 << false << "img00.png|img01.png|img02.png";
    QTest::newRow("onto itself") << 1 << 1 << true << "img00.png|img01.png|img02.png";
}

// A tile pressed, held and dropped on a half of another tile takes the place before or after it.
void TestTechnicalMedia::playlistMediaOrder()
{
    QFETCH(int, from);
    QFETCH(int, target);
    QFETCH(bool, rightHalf);
    QFETCH(QString, order);
    storePlaylists();
    QQuickItem *body = open(MenuItem::ActionPlaylist);
    QVERIFY(body);
    QQuickItem *morning = row(body, QStringLiteral("playlist0"));
    QVERIFY(morning);
    QQuickItem *moved = row(morning, QStringLiteral("mediaTile%1").arg(from));
    QQuickItem *onto = row(morning, QStringLiteral("mediaTile%1").arg(target));
    QVERIFY(moved && onto);
    QVERIFY(m_root->waitForFrame());
    QPointF const start = m_root->windowPoint(moved);
    QPointF const end = m_root->windowPoint(onto, QPointF(onto->width() * (rightHalf ? 0.8 : 0.2), onto->height() / 2));
    m_root->pressAt(start);
    QVERIFY(QTest::qWaitFor([&] { return morning->property("dragIndex").toInt() == from; }, Timeout));
    QQuickItem *ghost = row(morning, QStringLiteral("mediaGhost"));
    QVERIFY(shown(ghost));
    QVERIFY(!row(morning, QStringLiteral("mediaStrip"))->property("interactive").toBool());
    m_root->dragTo(start, end);
    m_root->releaseAt(end);
    QVERIFY(m_root->waitForFrame());
    QCOMPARE(morning->property("dragIndex").toInt(), -1);
    QVERIFY(!shown(ghost));
    QStringList sources;
    for (PlaylistMedia const *media : working(QStringLiteral("Morning"))->playlistMedias())
        sources << media->source();
    QCOMPARE(sources.join('|'), order);
    bool const changed = order != QLatin1String("img00.png|img01.png|img02.png");
    QCOMPARE(modified(body), changed);
    if (!changed)
        return;
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Save successful")), qPrintable(m_pages->toast()));
    QCOMPARE(storedMedia(QStringLiteral("Morning")), QString(order).replace('|', '\n'));
}

// Touching an image opens its preview: Back applies a changed showing time, Remove takes it out.
void TestTechnicalMedia::playlistImagePreview()
{
    storePlaylists();
    QQuickItem *body = open(MenuItem::ActionPlaylist);
    QVERIFY(body);
    QQuickItem *morning = row(body, QStringLiteral("playlist0"));
    QQuickItem *dialog = m_root->item(QStringLiteral("mediaPreviewDialog"));
    QVERIFY(dialog);
    QVERIFY(tap(row(morning, QStringLiteral("mediaTile1"))));
    QVERIFY(QTest::qWaitFor([&] { return shown(dialog); }, Timeout));
    QQuickItem *duration = row(dialog, QStringLiteral("previewDuration"));
    QVERIFY(shown(duration));
    QCOMPARE(duration->property("value").toInt(), 5);
    QVERIFY(!row(dialog, QStringLiteral("previewPlayer"))->property("active").toBool());
    QVERIFY(pick(duration, 25));
    QVERIFY(tap(row(dialog, QStringLiteral("previewBack"))));
    QVERIFY(!shown(dialog));
    VideoPlaylist *playlist = working(QStringLiteral("Morning"));
    QCOMPARE(playlist->playlistMedias().at(1)->timeInSec(), 25);
    QVERIFY(modified(body));

    QVERIFY(tap(row(morning, QStringLiteral("mediaTile0"))));
    QVERIFY(QTest::qWaitFor([&] { return shown(dialog); }, Timeout));
    QVERIFY(tap(row(dialog, QStringLiteral("previewRemove"))));
    QVERIFY(!shown(dialog));
    QCOMPARE(playlist->mediaCount(), 2);
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Save successful")), qPrintable(m_pages->toast()));
    QCOMPARE(storedMedia(QStringLiteral("Morning")), QStringLiteral("img01.png\nimg02.png"));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT m.time FROM Playlist_Media m JOIN Playlist p ON p.id_playlist = "
                                            "m.id_playlist WHERE p.name = 'Morning' AND m.source = 'img01.png';")),
        QStringLiteral("00:00:25.000"));
}

// A video plays in the preview's player, without a showing time; Cancel leaves it, Remove takes it out.
void TestTechnicalMedia::playlistVideoPreview()
{
    storePlaylists();
    QQuickItem *body = open(MenuItem::ActionPlaylist);
    QVERIFY(body);
    VideoPlaylist *evening = working(QStringLiteral("Evening"));
    evening->addVideo(video(QStringLiteral("clip0.mp4")));
    QVERIFY(m_root->waitForFrame());
    QQuickItem *tile = row(row(body, QStringLiteral("playlist1")), QStringLiteral("mediaTile0"));
    QQuickItem *dialog = m_root->item(QStringLiteral("mediaPreviewDialog"));
    QVERIFY(tile && dialog);
    QVERIFY(tap(tile));
    QVERIFY(QTest::qWaitFor([&] { return shown(dialog); }, Timeout));
    QVERIFY(!shown(row(dialog, QStringLiteral("previewDuration"))));
    QVERIFY(row(dialog, QStringLiteral("previewPlayer"))->property("active").toBool());
    // The stand-in file is no real video: the player's backend says so, and that is the sign it was played.
    QVERIFY(QTest::qWaitFor([&] { return m_root->warnings().text().count(UnplayableVideo) == 1; }, Timeout));
    QQuickItem *cancel = row(dialog, QStringLiteral("previewBack"));
    QCOMPARE(cancel->property("text").toString(), QStringLiteral("Cancel"));
    QVERIFY(tap(cancel));
    QVERIFY(!shown(dialog));
    QCOMPARE(evening->countVideos(), 1);

    QVERIFY(tap(tile));
    QVERIFY(QTest::qWaitFor([&] { return shown(dialog); }, Timeout));
    QVERIFY(QTest::qWaitFor([&] { return m_root->warnings().text().count(UnplayableVideo) == 2; }, Timeout));
    QVERIFY(tap(row(dialog, QStringLiteral("previewRemove"))));
    QVERIFY(!shown(dialog));
    QCOMPARE(evening->countVideos(), 0);
    QVERIFY(!row(dialog, QStringLiteral("previewPlayer"))->property("active").toBool());
    QVERIFY(m_root->waitForFrame());
    m_root->clearWarnings();
}

void TestTechnicalMedia::playlistDeletion_data()
{
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("linksRefused");
    QTest::newRow("screen saver") << "screen saver"
                                  << "Playlist is used as screen saver, please change screen saver first (menu 3.3.4)"
                                  << false;
    QTest::newRow("screen saver off") << "screen saver off"
                                      << "" << false;
    QTest::newRow("home page") << "home page"
                               << "Playlist is being used on the home page, please change home page playlist first "
                                  "(menu 3.3.4)"
                               << false;
    QTest::newRow("disabled mode") << "disabled mode"
                                   << "Playlist is used as a disabled playlist, please change disabled playlist first "
                                      "(menu 3.3.7)"
                                   << false;
    QTest::newRow("unused") << ""
                            << "" << false;
    QTest::newRow("unused, links refused") << ""
                                           << "" << true;
}

// A playlist the screen saver (while on), the home page or the disabled mode uses is kept; another one is taken
// out of the products that use it and of the settings by the save, the links first: a refused link removal fails
// the save and stores nothing more.
void TestTechnicalMedia::playlistDeletion()
{
    QFETCH(QString, use);
    QFETCH(QString, refusal);
    QFETCH(bool, linksRefused);
    storePlaylists();
    int const id = stored(QStringLiteral("Morning"))->dbId();
    QVERIFY(id >= 0);
    ScreenSaverSettings *saver = general()->screenSaverSettings();
    bool const saverWas = saver->enable();
    saver->setEnable(use == QLatin1String("screen saver"));
    if (use.startsWith(QLatin1String("screen saver")))
        saver->setIdVideoPlaylist(id);
    if (use == QLatin1String("home page"))
        general()->setHomePagePlaylistId(id);
    if (use == QLatin1String("disabled mode"))
        general()->setDisabledModePlaylistId(id);
    QString const linkCount = QStringLiteral("SELECT count(*) FROM Configuration_link_Beverage_link_Recipe WHERE "
                                             "id_playlist = %1;")
                                  .arg(id);
    QVERIFY(m_pages->execute(QStringLiteral("UPDATE Configuration_link_Beverage_link_Recipe SET id_playlist = %1 "
                                            "WHERE rowid = (SELECT min(rowid) FROM "
                                            "Configuration_link_Beverage_link_Recipe);")
                                 .arg(id)));
    QCOMPARE(m_pages->stored(linkCount), QStringLiteral("1"));
    QQuickItem *body = open(MenuItem::ActionPlaylist);
    QVERIFY(body);
    QVERIFY(tap(row(row(body, QStringLiteral("playlist0")), QStringLiteral("playlistDelete"))));
    QVERIFY(m_root->waitForFrame());
    if (!refusal.isEmpty()) {
        QVERIFY2(m_pages->toasted(refusal), qPrintable(m_pages->toast()));
        QVERIFY(working(QStringLiteral("Morning")));
        QVERIFY(!modified(body));
        QCOMPARE(m_pages->stored(linkCount), QStringLiteral("1"));
    } else {
        // The product links go with the save: Discard brings the playlist back with them.
        QVERIFY(!working(QStringLiteral("Morning")));
        QVERIFY(modified(body));
        QCOMPARE(m_pages->stored(linkCount), QStringLiteral("1"));
        QMetaObject::invokeMethod(body, "discard");
        QVERIFY(working(QStringLiteral("Morning")));
        QVERIFY(!modified(body));
        QCOMPARE(m_pages->stored(linkCount), QStringLiteral("1"));
        QVERIFY(tap(row(row(body, QStringLiteral("playlist0")), QStringLiteral("playlistDelete"))));
        QVERIFY(m_root->waitForFrame());
        QVERIFY(!working(QStringLiteral("Morning")));
        QCOMPARE(m_pages->stored(linkCount), QStringLiteral("1"));
        if (linksRefused) {
            QString const links = QStringLiteral("Configuration_link_Beverage_link_Recipe");
            QVERIFY(m_pages->refuseWrites(links));
            auto allow = qScopeGuard([this, links] { m_pages->refuseWrites(links, false); });
            TechnicalPagesHost::save(body);
            QVERIFY2(m_pages->toasted(QStringLiteral("Save failed")), qPrintable(m_pages->toast()));
            QCOMPARE(m_pages->stored(linkCount), QStringLiteral("1"));
            QCOMPARE(m_pages->stored(QStringLiteral("SELECT count(*) FROM Playlist WHERE name = 'Morning';")),
                QStringLiteral("1"));
            QVERIFY(modified(body));
        }
        TechnicalPagesHost::save(body);
        QVERIFY2(m_pages->toasted(QStringLiteral("Save successful")), qPrintable(m_pages->toast()));
        QCOMPARE(m_pages->stored(linkCount), QStringLiteral("0"));
        QCOMPARE(m_pages->stored(QStringLiteral("SELECT count(*) FROM Playlist WHERE name = 'Morning';")),
            QStringLiteral("0"));
    }
    saver->setEnable(saverWas);
}

void TestTechnicalMedia::playlistNames_data()
{
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("new") << false << "Noon"
                         << "";
    QTest::newRow("new, taken") << false << "Evening"
                                << "Adding failed. A unique name must be provided.";
    QTest::newRow("new, empty") << false << ""
                                << "Adding failed. A unique name must be provided.";
    QTest::newRow("renamed") << true << "Noon"
                             << "";
    QTest::newRow("renamed, taken") << true << "Evening"
                                    << "Please provide a unique playlist name";
}

// New playlists and new names must be unique.
void TestTechnicalMedia::playlistNames()
{
    QFETCH(bool, rename);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    storePlaylists();
    QQuickItem *body = open(MenuItem::ActionPlaylist);
    QVERIFY(body);
    if (rename)
        QVERIFY(tap(row(row(body, QStringLiteral("playlist0")), QStringLiteral("playlistName"))));
    else
        QVERIFY(tap(row(body, QStringLiteral("newPlaylist"))));
    QObject *keyboard = m_root->find(QStringLiteral("globalKeyboard"));
    QVERIFY(QTest::qWaitFor([&] { return keyboard->property("visible").toBool(); }, Timeout));
    QCOMPARE(keyboard->property("title").toString(),
        rename ? QStringLiteral("Choose a new name") : QStringLiteral("Choose the new playlist name"));
    QVERIFY(m_pages->typeOnKeyboard(typed));
    QStringList names;
    for (VideoPlaylist const *playlist : playlistSettings()->playlists())
        names << playlist->name();
    if (!refusal.isEmpty()) {
        QVERIFY2(m_pages->toasted(refusal), qPrintable(m_pages->toast()));
        QCOMPARE(names, (QStringList { "Morning", "Evening" }));
        QVERIFY(!modified(body));
        return;
    }
    QCOMPARE(names, rename ? QStringList({ "Noon", "Evening" }) : QStringList({ "Morning", "Evening", "Noon" }));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Save successful")), qPrintable(m_pages->toast()));
    QCOMPARE(
        m_pages->stored(QStringLiteral("SELECT count(*) FROM Playlist WHERE name = 'Noon';")), QStringLiteral("1"));
}

// A duplicate carries the media; the random switch is the playlist's own.
void TestTechnicalMedia::playlistDuplicate()
{
    storePlaylists();
    QQuickItem *body = open(MenuItem::ActionPlaylist);
    QVERIFY(body);
    QQuickItem *morning = row(body, QStringLiteral("playlist0"));
    QVERIFY(tap(row(morning, QStringLiteral("playlistDuplicate"))));
    QCOMPARE(playlistSettings()->playlists().size(), 3);
    VideoPlaylist *copy = playlistSettings()->playlists().constLast();
    QVERIFY(copy->name() != QLatin1String("Morning"));
    QCOMPARE(copy->mediaCount(), 3);
    bool const random = working(QStringLiteral("Morning"))->isRandom();
    // The rows are made again for the new list.
    QVERIFY(m_root->waitForFrame());
    morning = row(body, QStringLiteral("playlist0"));
    QVERIFY(tap(row(morning, QStringLiteral("playlistRandom"))));
    QCOMPARE(working(QStringLiteral("Morning"))->isRandom(), !random);
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Save successful")), qPrintable(m_pages->toast()));
    QCOMPARE(storedMedia(copy->name()), QStringLiteral("img00.png\nimg01.png\nimg02.png"));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT random FROM Playlist WHERE name = 'Morning';")),
        random ? QStringLiteral("0") : QStringLiteral("1"));
}

// One tab per banner, named by its configuration.
void TestTechnicalMedia::bannerTabs()
{
    clearBanners();
    QQuickItem *body = open(MenuItem::ActionCustomBannerSettings);
    QVERIFY(body);
    QCOMPARE(m_pages->entry(MenuItem::ActionCustomBannerSettings)->property("title").toString(),
        QStringLiteral("Custom Banner Settings"));
    QList<core::banner::BannerModel *> const models = banners()->models();
    QVERIFY(!models.isEmpty());
    for (int i = 0; i < models.size(); ++i) {
        QQuickItem *tab = row(body, QStringLiteral("bannerTab%1").arg(i));
        QVERIFY(tab);
        QCOMPARE(tab->property("text").toString(), models.at(i)->translatedConfigurationName());
    }
    QVERIFY(banners()->modificationTracking());
    QVERIFY(!modified(body));
    QVERIFY(shown(row(body, QStringLiteral("bannerAddEntity"))));
}

// An entity made from an image of the images folder, with a text field set in its editor, is stored by Save.
void TestTechnicalMedia::bannerEntityWithText()
{
    clearBanners();
    QQuickItem *body = open(MenuItem::ActionCustomBannerSettings);
    QVERIFY(body);
    QVERIFY(tap(row(body, QStringLiteral("bannerAddEntity"))));
    QVERIFY(chooseBannerImage(QStringLiteral("banner.png")));
    QQuickItem *entity = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (entity = row(body, QStringLiteral("bannerEntity0"))) != nullptr; }, Timeout));
    QVERIFY(modified(body));
    QQuickItem *options = row(entity, QStringLiteral("bannerEntityOptions"));
    QVERIFY(!shown(options));
    QVERIFY(tap(row(entity, QStringLiteral("bannerEntityImage"))));
    QVERIFY(shown(options));
    QVERIFY(tap(row(entity, QStringLiteral("bannerAddText"))));
    QQuickItem *panel = nullptr;
    QVERIFY(
        QTest::qWaitFor([&] { return (panel = row(entity, QStringLiteral("bannerTextPanel0"))) != nullptr; }, Timeout));
    QVERIFY(m_root->waitForFrame());
    QVERIFY(shown(panel));
    QVERIFY(type(row(panel, QStringLiteral("bannerTextContent")), QStringLiteral("Fresh coffee")));
    QCOMPARE(row(panel, QStringLiteral("bannerTranslatedText"))->property("textFieldText").toString(),
        QStringLiteral("Fresh coffee"));
    QVERIFY(pick(row(panel, QStringLiteral("bannerTextWidth")), 300));
    QVERIFY(pick(row(panel, QStringLiteral("bannerTextX")), 20));
    QVERIFY(pick(row(panel, QStringLiteral("bannerTextY")), 40));
    QVERIFY(pick(row(panel, QStringLiteral("bannerFontSize")), 30));
    QVERIFY(toggle(row(panel, QStringLiteral("bannerTextBold"))));
    QQuickItem *colorDialog = m_root->item(QStringLiteral("bannerColorDialog"));
    QVERIFY(colorDialog);
    QVERIFY(tap(row(row(panel, QStringLiteral("bannerTextColor")), QStringLiteral("rowButton"))));
    QVERIFY(QTest::qWaitFor([&] { return shown(colorDialog); }, Timeout));
    colorDialog->setProperty("editColorString", QStringLiteral("#ff0000"));
    QVERIFY(tap(row(colorDialog, QStringLiteral("okButton"))));
    core::banner::BannerTextField *field = banners()->models().at(0)->entities().at(0)->textFields().at(0);
    QCOMPARE(field->text(), QStringLiteral("Fresh coffee"));
    QCOMPARE(field->color(), QColor(Qt::red));
    QQuickItem *drawn = row(entity, QStringLiteral("bannerText0"));
    QVERIFY(shown(drawn));
    QCOMPARE(drawn->property("text").toString(), QStringLiteral("Fresh coffee"));
    // The desktop program's model has no custom banners (the customer edition's): its picture is taken here.
    QVERIFY(!m_pages->picture(QStringLiteral("custombanner")).isEmpty());
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Save successful")), qPrintable(m_pages->toast()));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT text, color, bold, font_size, text_width, position_x, position_y "
                                            "FROM Banner_TextField WHERE text = 'Fresh coffee';")),
        QStringLiteral("Fresh coffee|#ff0000|1|30|300|20|40"));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT count(*) FROM Banner_Entity;")).toInt(), m_entitiesBefore + 1);
    QVERIFY(!modified(body));

    // The field removed from its editor goes at the next save.
    QVERIFY(tap(row(panel, QStringLiteral("bannerRemoveText"))));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Save successful")), qPrintable(m_pages->toast()));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT count(*) FROM Banner_TextField WHERE text = 'Fresh coffee';")),
        QStringLiteral("0"));
}

// Collapsed, only the selected field's editor shows; expanded, every field's.
void TestTechnicalMedia::bannerTextsExpanded()
{
    clearBanners();
    QQuickItem *body = open(MenuItem::ActionCustomBannerSettings);
    QVERIFY(body);
    QVERIFY(tap(row(body, QStringLiteral("bannerAddEntity"))));
    QVERIFY(chooseBannerImage(QStringLiteral("img04.png")));
    QQuickItem *entity = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (entity = row(body, QStringLiteral("bannerEntity0"))) != nullptr; }, Timeout));
    QVERIFY(tap(row(entity, QStringLiteral("bannerEntityImage"))));
    QVERIFY(tap(row(entity, QStringLiteral("bannerAddText"))));
    QVERIFY(tap(row(entity, QStringLiteral("bannerAddText"))));
    QVERIFY(m_root->waitForFrame());
    QQuickItem *first = row(entity, QStringLiteral("bannerTextPanel0"));
    QQuickItem *second = row(entity, QStringLiteral("bannerTextPanel1"));
    QVERIFY(first && second);
    QVERIFY(!shown(first));
    QVERIFY(shown(second));
    QQuickItem *expand = row(entity, QStringLiteral("bannerExpandTexts"));
    QCOMPARE(expand->property("text").toString(), QStringLiteral("Expand texts"));
    QVERIFY(tap(expand));
    QVERIFY(shown(first));
    QVERIFY(shown(second));
    QCOMPARE(expand->property("text").toString(), QStringLiteral("Collapse texts"));
    QCOMPARE(row(first, QStringLiteral("bannerShowAll"))->property("text").toString(),
        QStringLiteral("Highlight current only"));
    QVERIFY(tap(row(first, QStringLiteral("bannerShowAll"))));
    QVERIFY(shown(first));
    QVERIFY(!shown(second));
    QCOMPARE(row(first, QStringLiteral("bannerShowAll"))->property("text").toString(), QStringLiteral("Show all"));
    QVERIFY(tap(row(first, QStringLiteral("bannerShowAll"))));
    QVERIFY(shown(second));
}

// Discard drops the new entity and its fields; nothing is stored.
void TestTechnicalMedia::bannerDiscard()
{
    clearBanners();
    QQuickItem *body = open(MenuItem::ActionCustomBannerSettings);
    QVERIFY(body);
    QVERIFY(tap(row(body, QStringLiteral("bannerAddEntity"))));
    QVERIFY(chooseBannerImage(QStringLiteral("img05.png")));
    QVERIFY(QTest::qWaitFor([&] { return row(body, QStringLiteral("bannerEntity0")) != nullptr; }, Timeout));
    QVERIFY(modified(body));
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY2(m_pages->toasted(QStringLiteral("Previous settings restored")), qPrintable(m_pages->toast()));
    QVERIFY(QTest::qWaitFor([&] { return row(body, QStringLiteral("bannerEntity0")) == nullptr; }, Timeout));
    QVERIFY(!modified(body));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT count(*) FROM Banner_Entity;")).toInt(), m_entitiesBefore);
}

// Stored banners with their text fields show unmodified, with the entity selected and a field's editor open too.
void TestTechnicalMedia::bannerStoredUnmodified()
{
    clearBanners();
    core::banner::BannerManager *manager = banners();
    manager->setModificationTracking(true);
    core::banner::BannerModel *model = manager->models().at(0);
    model->newEntity(QUrl::fromLocalFile(image(QStringLiteral("banner.png"))));
    core::banner::BannerEntity *stored = model->entities().constLast();
    QMetaObject::invokeMethod(stored, "addChild");
    QCOMPARE(stored->textFields().size(), 1);
    QVERIFY(manager->saveAll());
    manager->setModificationTracking(false);
    QQuickItem *body = open(MenuItem::ActionCustomBannerSettings);
    QVERIFY(body);
    QVERIFY(m_root->waitForFrame());
    QVERIFY(!modified(body));
    QQuickItem *entity = row(body, QStringLiteral("bannerEntity0"));
    QVERIFY(entity);
    QVERIFY(tap(row(entity, QStringLiteral("bannerEntityImage"))));
    QVERIFY(tap(row(entity, QStringLiteral("bannerText0"))));
    QVERIFY(m_root->waitForFrame());
    QVERIFY(shown(row(entity, QStringLiteral("bannerTextPanel0"))));
    QVERIFY(!modified(body));
}

// Banners of a group that never stored any show unmodified and let the page be left; an entity added makes the
// page modified until it is discarded.
void TestTechnicalMedia::bannerNeverStored()
{
    clearBanners();
    // As a banner without its row is made: new, and modified from the start. Their rows are theirs again after.
    QList<core::banner::BannerModel *> const models = banners()->models();
    QList<int> ids;
    for (core::banner::BannerModel *model : models) {
        ids << model->dbId();
        model->setDbId(-1);
        model->setModified(true);
    }
    auto const restore = qScopeGuard([&] {
        m_pages->openAfterDiscard(MenuItem::ActionPlaylist);
        for (int i = 0; i < models.size(); ++i) {
            models.at(i)->setDbId(ids.at(i));
            models.at(i)->setModified(false);
        }
    });
    QQuickItem *body = open(MenuItem::ActionCustomBannerSettings);
    QVERIFY(body);
    QVERIFY(banners()->modified());
    QVERIFY(!modified(body));
    QVERIFY(m_pages->tree()->canExitCurrentPage());
    QVERIFY(tap(row(body, QStringLiteral("bannerAddEntity"))));
    QVERIFY(chooseBannerImage(QStringLiteral("img06.png")));
    QVERIFY(QTest::qWaitFor([&] { return modified(body); }, Timeout));
    QVERIFY(!m_pages->tree()->canExitCurrentPage());
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(QTest::qWaitFor([&] { return row(body, QStringLiteral("bannerEntity0")) == nullptr; }, Timeout));
    QVERIFY(!modified(body));
    QVERIFY(m_pages->tree()->canExitCurrentPage());
}

// The page is hidden unless the model supports custom banners.
void TestTechnicalMedia::bannerHiddenWithoutSupport()
{
    MenuItem *entry = m_pages->entry(MenuItem::ActionCustomBannerSettings);
    QVERIFY(!entry->property("hidden").toBool());
    m_root->settings()->setHasCustomBannerSupport(false);
    QVERIFY(entry->property("hidden").toBool());
    m_root->settings()->setHasCustomBannerSupport(true);
    QVERIFY(!entry->property("hidden").toBool());
}

void TestTechnicalMedia::addressRule_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("https host") << "https://example.org" << true;
    QTest::newRow("http host, path") << "http://www.example.com/menu/today.html" << true;
    QTest::newRow("ftp host") << "ftp://files.example.net" << true;
    QTest::newRow("upper case") << "HTTPS://WWW.EXAMPLE.ORG/A" << true;
    QTest::newRow("user and password") << "https://user:secret@example.org" << true;
    QTest::newRow("port") << "https://example.org:8443/x" << true;
    QTest::newRow("query") << "https://example.org?x=1" << true;
    QTest::newRow("fragment") << "https://example.org#top" << true;
    QTest::newRow("trailing dot") << "https://example.org." << true;
    QTest::newRow("hyphen") << "https://my-coffee.example.org" << true;
    QTest::newRow("public address") << "http://8.8.8.8/status" << true;
    QTest::newRow("first part 223") << "http://223.1.1.1" << true;
    QTest::newRow("last part 254") << "http://9.9.9.254" << true;
    QTest::newRow("172.15 is public") << "http://172.15.0.1" << true;
    QTest::newRow("172.32 is public") << "http://172.32.0.1" << true;
    QTest::newRow("192.168") << "http://192.168.1.20/x" << false;
    QTest::newRow("10.x") << "http://10.0.0.1" << false;
    QTest::newRow("loop-back") << "http://127.0.0.1:8080" << false;
    QTest::newRow("link-local") << "http://169.254.10.1" << false;
    QTest::newRow("172.16") << "http://172.16.0.1" << false;
    QTest::newRow("172.31") << "http://172.31.255.1" << false;
    QTest::newRow("first part 224") << "http://224.1.1.1" << false;
    QTest::newRow("last part 255") << "http://9.9.9.255" << false;
    QTest::newRow("last part 0") << "http://9.9.9.0" << false;
    QTest::newRow("three parts") << "http://9.9.9" << false;
    QTest::newRow("no scheme") << "example.org" << false;
    QTest::newRow("other scheme") << "file://example.org" << false;
    QTest::newRow("one slash") << "https:/example.org" << false;
    QTest::newRow("no domain") << "https://localhost" << false;
    QTest::newRow("one-letter domain") << "https://example.o" << false;
    QTest::newRow("digit domain") << "https://example.12" << false;
    QTest::newRow("one-digit port") << "https://example.org:8" << false;
    QTest::newRow("six-digit port") << "https://example.org:123456" << false;
    QTest::newRow("path without slash") << "https://example.orgmenu x" << false;
    QTest::newRow("blank in path") << "https://example.org/a b" << false;
    QTest::newRow("empty") << "" << false;
}

// The web-view address rule.
void TestTechnicalMedia::addressRule()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(webview::WebViews::isValidAddress(address), valid);
}

void TestTechnicalMedia::webPathSave_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("saved");
    QTest::newRow("host name") << "example.org/menu" << true;
    QTest::newRow("private address") << "192.168.1.20/menu" << false;
}

// A changed path is checked with its protocol before anything of the web views is written.
void TestTechnicalMedia::webPathSave()
{
    QFETCH(QString, path);
    QFETCH(bool, saved);
    storeWebViews();
    QString const before = m_pages->stored(QStringLiteral("SELECT path FROM Webviews_Urls ORDER BY id;"));
    QQuickItem *body = open(MenuItem::ActionTextFeed);
    QVERIFY(body);
    QVERIFY(type(row(body, QStringLiteral("webUrlPath0")), path));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(
        saved ? QStringLiteral("Saved") : QStringLiteral("Url paths are not valid, please fix them to save.")));
    QString const after = m_pages->stored(QStringLiteral("SELECT path FROM Webviews_Urls ORDER BY id;"));
    if (saved) {
        QCOMPARE(after.split('\n').constFirst(), path);
        QVERIFY(!modified(body));
    } else {
        QCOMPARE(after, before);
        QVERIFY(modified(body));
    }
}

// The web-view screen saver needs a valid address, and switches the QML screen saver on with a reboot notice.
void TestTechnicalMedia::screenSaverAddress()
{
    storeWebViews();
    auto *environment = qobject_cast<ztgui::envvarui::EnvVarStoreUi *>(contextObject("envVarStoreUi"));
    QVERIFY(environment);
    QVERIFY(environment->setEnvVarEnabled(QStringLiteral("QML_SCREENSAVER"), false));
    QVERIFY(environment->saveChanges());
    QQuickItem *body = open(MenuItem::ActionTextFeed);
    QVERIFY(body);
    QQuickItem *url = row(body, QStringLiteral("webScreenSaverUrl"));
    QVERIFY(!shown(url));
    QVERIFY(toggle(row(body, QStringLiteral("webScreenSaverEnabled"))));
    QVERIFY(shown(url));
    QVERIFY(type(url, QStringLiteral("http://10.1.1.1/saver")));
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Screen saver url is not valid, please fix it to save.")),
        qPrintable(m_pages->toast()));
    QCOMPARE(storedGeneral("is_webviews_screensaver_enabled"), QStringLiteral("0"));
    QVERIFY(type(url, QStringLiteral("https://saver.example.org")));
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Saved, reboot is required")), qPrintable(m_pages->toast()));
    QCOMPARE(storedGeneral("is_webviews_screensaver_enabled"), QStringLiteral("1"));
    QCOMPARE(storedGeneral("is_webview_url_screensaver"), QStringLiteral("https://saver.example.org"));
    QFile file(Path::instance()->launcherEnvironmentFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray const written = file.readAll();
    QVERIFY2(written.contains("QML_SCREENSAVER=1"), written.constData());
    QVERIFY(!modified(body));
}

// The save goes in a fixed order and stops at the first failing step: the translations saved before a failing feed
// save stay saved, the web views after it are not written.
void TestTechnicalMedia::feedSaveStopsAtFirstFailure()
{
    storeWebViews();
    QQuickItem *body = open(MenuItem::ActionTextFeed);
    QVERIFY(body);
    QQuickItem *useRss = row(body, QStringLiteral("useRss"));
    if (useRss->property("checked").toBool())
        QVERIFY(toggle(useRss));
    QVERIFY(tap(row(body, QStringLiteral("addFixedText"))));
    QVERIFY(toggle(row(body, QStringLiteral("webViewsEnabled"))));
    QVERIFY(type(row(body, QStringLiteral("webTab2")), QStringLiteral("Drinks")));
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Can't Save feeds parameters")), qPrintable(m_pages->toast()));
    QCOMPARE(storedTranslation(QStringLiteral("Web Tab 2"), TypedString::WebViewsNames, language()),
        QStringLiteral("Drinks"));
    QCOMPARE(storedGeneral("is_webviews_enabled"), QStringLiteral("0"));
    QVERIFY(modified(body));
}

// RSS: the chosen feed and the own address are stored; fixed texts: up to 20, each removable.
void TestTechnicalMedia::feedChoiceAndTexts()
{
    storeWebViews();
    QQuickItem *body = open(MenuItem::ActionTextFeed);
    QVERIFY(body);
    QQuickItem *useRss = row(body, QStringLiteral("useRss"));
    if (!useRss->property("checked").toBool())
        QVERIFY(toggle(useRss));
    QVERIFY(shown(row(body, QStringLiteral("rssSection"))));
    QVERIFY(tap(row(body, QStringLiteral("feedChoice1"))));
    QVERIFY(row(body, QStringLiteral("feedChoice1"))->property("checked").toBool());
    QVERIFY(!row(body, QStringLiteral("feedChoice0"))->property("checked").toBool());
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Saved")), qPrintable(m_pages->toast()));
    QCOMPARE(storedGeneral("use_rss_feed"), QStringLiteral("1"));
    QCOMPARE(storedGeneral("url_index_feed"), QStringLiteral("1"));
    QVERIFY(tap(row(body, QStringLiteral("feedChoice2"))));
    QVERIFY(type(row(body, QStringLiteral("feedAddress2")), QStringLiteral("https://news.example.org/rss")));
    m_pages->markToast();
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Saved")), qPrintable(m_pages->toast()));
    QCOMPARE(storedGeneral("url_index_feed"), QStringLiteral("2"));
    QCOMPARE(storedGeneral("url_user_feed"), QStringLiteral("https://news.example.org/rss"));

    QVERIFY(toggle(useRss));
    QVERIFY(shown(row(body, QStringLiteral("fixedTextSection"))));
    QQuickItem *add = row(body, QStringLiteral("addFixedText"));
    for (int i = 0; i < 20 && shown(add); ++i) {
        QVERIFY(tap(add));
        QVERIFY(m_root->waitForFrame());
    }
    QVERIFY(row(body, QStringLiteral("fixedText19")));
    QVERIFY(!shown(add));
    QVERIFY(tap(row(body, QStringLiteral("removeFixedText0"))));
    QVERIFY(QTest::qWaitFor([&] { return shown(add); }, Timeout));
    QVERIFY(modified(body));
}

// Discard brings back the stored web-view switches, addresses and tab labels; nothing is written.
void TestTechnicalMedia::feedDiscard()
{
    storeWebViews();
    // Fixed texts stored, so that no download of a feed runs while the page reloads: aborting an address that
    // failed already (another case's) makes the network layer warn.
    auto *feeds = qobject_cast<NewsFeeds *>(contextObject("newsFeed"));
    QVERIFY(feeds);
    QVERIFY(feeds->load());
    feeds->setIsFixedFeed(true);
    QVERIFY(feeds->save());
    m_root->clearWarnings();
    QQuickItem *body = open(MenuItem::ActionTextFeed);
    QVERIFY(body);
    QString const label = row(body, QStringLiteral("webTab1"))->property("textFieldText").toString();
    QVERIFY(toggle(row(body, QStringLiteral("webViewsEnabled"))));
    QVERIFY(type(row(body, QStringLiteral("webTab1")), QStringLiteral("Menu")));
    QVERIFY(type(row(body, QStringLiteral("webUrlPath0")), QStringLiteral("new.example.org")));
    QVERIFY(modified(body));
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY2(m_pages->toasted(QStringLiteral("Previous settings restored")), qPrintable(m_pages->toast()));
    QVERIFY(!modified(body));
    QVERIFY(!row(body, QStringLiteral("webViewsEnabled"))->property("checked").toBool());
    QCOMPARE(row(body, QStringLiteral("webTab1"))->property("textFieldText").toString(), label);
    QCOMPARE(row(body, QStringLiteral("webUrlPath0"))->property("text").toString(), QStringLiteral("old.example.org"));
    QCOMPARE(storedGeneral("is_webviews_enabled"), QStringLiteral("0"));
    QCOMPARE(storedTranslation(QStringLiteral("Web Tab 1"), TypedString::WebViewsNames, language()), QString());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalMedia)

#include "tst_technicalmedia.moc"
