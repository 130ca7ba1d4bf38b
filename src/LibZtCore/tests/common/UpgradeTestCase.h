#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The frame of the upgrade-step tests: a temporary application folder per test function, copies of the files
// the tests write, openings through the configuration-group database and the checks every upgraded file passes.
class UpgradeTestCase : public QObject
{
protected:
    // The test function's folder with the switches off; called by init() and cleanup().
    void setUpFunction();
    void tearDownFunction();

    // A copy of the file in the test function's folder with the statements run on it; empty when that fails.
    QString copy(QString const &from, QString const &name, QStringList const &extra = {}) const;
    // Opens the file through the configuration-group database; true when it opened.
    static bool open(QString const &path);
    static QStringList rows(QString const &path, QString const &select);
    // The update ids the file holds flagged.
    static QStringList flaggedIds(QString const &plain);
    // Opens the plain file, enciphered first when asked (with the switch on), and checks that it opened without
    // an upgrade failure, holds the definition and is intact. The plain file is left upgraded. Differences that
    // begin with one of the tolerated texts are left out.
    void openToDefinition(QString const &plain, bool enciphered, QStringList const &tolerated = {});
    // Checks that the file is there, opens it to the definition as above and checks that it holds flagged the
    // update ids of an upgraded file; the order of flagging differs with the version a file starts from.
    void openToExpectedFlags(QString const &plain, bool enciphered, QStringList const &tolerated = {});
    // Opens the plain file, enciphered first when asked, and checks that the opening fails at the step, rolls
    // back and leaves the file as it was.
    void openFailsLeavingFile(QString const &plain, QString const &step, bool enciphered);

    // A copy of an older file of the release holding the rows, named after the release. The file is written once
    // per key (the release when 0) into a folder kept for the whole test case. Empty when writing fails.
    QString olderCopy(int release, QStringList const &rows, QStringList const &extra = {}, int key = 0);
    std::unique_ptr<QTemporaryDir> m_dir;

private:
    std::unique_ptr<QTemporaryDir> m_templateDir;
    QMap<int, QString> m_templates;
};
