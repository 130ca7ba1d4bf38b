#include "RootWindowFixture.h"

#include "guimodule/GuiManager.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// The root window on the desktop: the frame's fit, the layout and style values, the window properties.
class TestRootWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void startsWithTheLayoutsSize();

private:
    std::unique_ptr<RootWindowFixture> m_root;
};

void TestRootWindow::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestRootWindow::cleanupTestCase() { m_root.reset(); }

void TestRootWindow::cleanup() { QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text())); }

// The window takes the layout's size, is handed to the GUI level and shows the content item.
void TestRootWindow::startsWithTheLayoutsSize()
{
    QQuickWindow *window = m_root->window();
    QCOMPARE(window->size(), QSize(1080, 1920));
    QVERIFY(window->isVisible());
    QCOMPARE(m_root->environment()->mainWindow(), window);
    QQuickItem *content = m_root->mainItem();
    QVERIFY(content);
    QCOMPARE(content, m_root->item(QStringLiteral("mainWindow")));
    QCOMPARE(QSizeF(content->width(), content->height()), QSizeF(1080, 1920));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestRootWindow)
#include "tst_rootwindow.moc"
