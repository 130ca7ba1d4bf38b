/*
 * Starts the customer package once for the whole run, then checks that the root window's loader
 * holds the package's main URL and that the resulting shell is shown with a single page on its
 * stack.
 */
#include "CustomerPackageFixture.h"

#include "guimodule/GuiManager.h"

#include <QQuickItem>
#include <QTest>

#include <memory>

// The package loaded by the program's GUI-package manager and shown in the root window.
class TestShellSmoke : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void shownInTheRootWindow();

private:
    std::unique_ptr<CustomerPackageFixture> m_package;
};

void TestShellSmoke::initTestCase()
{
    m_package = std::make_unique<CustomerPackageFixture>();
    // A failure here makes Qt Test skip the test functions, so they can rely on a started package.
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
}

void TestShellSmoke::cleanupTestCase() { m_package.reset(); }

void TestShellSmoke::shownInTheRootWindow()
{
    QQuickItem *loader = m_package->root().item(QStringLiteral("customerInterface"));
    // QVERIFY returns from the function on failure, so the null pointer is not dereferenced below.
    QVERIFY(loader);
    QCOMPARE(loader->property("source").toUrl(), QUrl(QString::fromLatin1(CustomerPackageFixture::MainUrl)));
    QQuickItem *shell = m_package->shell();
    QVERIFY(shell);
    QCOMPARE(shell->objectName(), QStringLiteral("VeltaMiravelUserUI"));
    QVERIFY(RootWindowFixture::isShown(shell));
    QCOMPARE(m_package->stackDepth(), 1);
    QCOMPARE(m_package->currentPageName(), QStringLiteral("RootCategories"));
    // Checked last, to include warnings recorded up to this point; their text becomes the failure
    // message.
    QVERIFY2(m_package->root().warnings().isEmpty(), qPrintable(m_package->root().warnings().text()));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestShellSmoke)
#include "tst_shellsmoke.moc"
