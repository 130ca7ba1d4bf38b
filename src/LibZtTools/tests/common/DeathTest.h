#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTest>

// Runs a case that must end the process in a child copy of the test program.
struct DeathResult
{
    bool finished = false; // ended by itself, not crashed or timed out
    int exitCode = -1;
    QString output; // standard output and error
};

// The arguments follow the program's name on the child's command line.
DeathResult runDeathCase(QString const &caseName, QStringList const &arguments = QStringList());

// The child runs dispatch(caseName); a case that returns instead of ending the process exits with 99.
#define ZT_DEATH_TEST_MAIN(TestObject, dispatch)                                                                       \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        QCoreApplication app(argc, argv);                                                                              \
        if (qEnvironmentVariableIsSet("ZT_DEATH_CASE")) {                                                              \
            dispatch(qEnvironmentVariable("ZT_DEATH_CASE"));                                                           \
            return 99;                                                                                                 \
        }                                                                                                              \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
