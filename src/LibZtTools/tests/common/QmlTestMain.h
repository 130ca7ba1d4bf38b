#pragma once

#include <QGuiApplication>
#include <QTest>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zttest {

// Runs a test object under a GUI application, as a test that shows QML needs.
template <typename TestObject> int runWithGuiApplication(int argc, char *argv[])
{
#if defined(__SANITIZE_ADDRESS__)
    // The offscreen platform plugin never frees the screen it creates with the application object.
    __lsan_disable();
#endif
    QGuiApplication app(argc, argv);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace zttest

// The main function of a test that shows QML (QTEST_MAIN with the sanitizer's allowance).
#define ZT_QML_TEST_MAIN(TestObject)                                                                                   \
    int main(int argc, char *argv[]) { return zttest::runWithGuiApplication<TestObject>(argc, argv); }
