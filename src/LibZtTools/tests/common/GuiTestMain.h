#pragma once

#include <QGuiApplication>
#include <QTest>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// QTEST_MAIN for tests that show QML items: a QGuiApplication on the offscreen platform. The platform plugin
// never frees the screen it creates with the application object, so LeakSanitizer looks away meanwhile.
// The test links Qt5::Gui (Qt5::Quick brings it).
#if defined(__SANITIZE_ADDRESS__)
#define ZT_GUI_APPLICATION(app)                                                                                        \
    __lsan_disable();                                                                                                  \
    QGuiApplication app(argc, argv);                                                                                   \
    __lsan_enable();
#else
#define ZT_GUI_APPLICATION(app) QGuiApplication app(argc, argv);
#endif

#define ZT_GUI_TEST_MAIN(TestObject)                                                                                   \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        ZT_GUI_APPLICATION(app)                                                                                        \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
