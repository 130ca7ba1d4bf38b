/*
 * Checks the helper that other page tests build on, using its own TestPages definition. The root
 * window is started once, TechnicalPagesHost loads the definition into it, and each test opens the
 * root page again and looks at the body it gets back. Window warnings are collected and checked
 * after each test.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "menu/MenuItem.h"

#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QTest>

// The page test host on the tests' own definition: a page opens with its body, the texts a user sees are read
// from the item tree, and a picture of the window lands in the build's screens folder.
class TestTechnicalPagesHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void ownDefinition();
    void visibleTexts();
    void picture();

private:
    // The host is built on a reference to this fixture, so the fixture is created first and
    // cleanupTestCase() releases it last.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

void TestTechnicalPagesHost::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::TestPages), qPrintable(m_pages->error()));
}

void TestTechnicalPagesHost::cleanup()
{
    QString const warnings = m_root->warnings().text();
    // Cleared before the check, because a failing QVERIFY2 returns at once and the warnings would
    // then be blamed on the next test as well.
    m_root->clearWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

void TestTechnicalPagesHost::cleanupTestCase()
{
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalPagesHost::ownDefinition()
{
    QCOMPARE(m_pages->source(), QString::fromLatin1(TechnicalPagesHost::TestPages));
    // The source is a file URL, so it is turned into a local path before the file is looked for.
    QVERIFY(QFileInfo::exists(QUrl(m_pages->source()).toLocalFile()));
    QQuickItem *body = m_pages->open(MenuItem::ActionRoot);
    QVERIFY(body);
    QCOMPARE(body->objectName(), QStringLiteral("hostCheck"));
    QVERIFY(TechnicalPagesHost::row(body, "shownRow"));
}

// Only what is shown counts: a hidden row's texts stay out, in tree order otherwise.
void TestTechnicalPagesHost::visibleTexts()
{
    QQuickItem *body = m_pages->open(MenuItem::ActionRoot);
    QVERIFY(body);
    QStringList const texts = TechnicalPagesHost::visibleTexts(body);
    QVERIFY2(texts.contains(QStringLiteral("Shown row")), qPrintable(texts.join('|')));
    QVERIFY2(texts.indexOf(QStringLiteral("Shown row")) < texts.indexOf(QStringLiteral("Touch")),
        qPrintable(texts.join('|')));
    QVERIFY(!texts.contains(QStringLiteral("Hidden row")));
    QQuickItem *shown = TechnicalPagesHost::row(body, "shownRow");
    // An opacity of 0 has to count as hidden too, although the item's visible property stays true.
    // It is set back to 1 afterwards.
    shown->setOpacity(0);
    QVERIFY(!TechnicalPagesHost::visibleTexts(body).contains(QStringLiteral("Shown row")));
    shown->setOpacity(1);
    QCOMPARE(TechnicalPagesHost::visibleTexts(nullptr), QStringList());
}

void TestTechnicalPagesHost::picture()
{
    QVERIFY(m_pages->open(MenuItem::ActionRoot));
    QString const file = m_pages->picture(QStringLiteral("technicalpageshost"));
    QVERIFY(!file.isEmpty());
    QVERIFY(file.endsWith(QLatin1String("/screens/technicalpageshost.png")));
    QImage const image(file);
    // The picture is in device pixels: an 800 x 600 window at a ratio of 2 gives 1600 x 1200.
    QCOMPARE(image.size(), m_root->window()->size() * m_root->window()->devicePixelRatio());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalPagesHost)
#include "tst_technicalpageshost.moc"
