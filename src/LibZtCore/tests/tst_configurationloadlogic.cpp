/*
 * Checks how categories are ordered, split and looked up, with each list written as a short line
 * of names. The helper's make method turns such a line into category objects, the logic under test
 * rearranges the pointers, and the names method turns the result back into a line to compare. The
 * data methods supply the rows, and the test method of the same name runs once for each. The
 * helper owns the categories, so it has to live as long as the lists made from it.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"

#include "product/Category.h"
#include "product/ConfigurationLoadLogic.h"
#include "product/NutritionalInformation.h"

#include <QHash>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Categories named by letters: D shown, O not displayed, F displayed default, R displayed root, r root not
// displayed, C cold (not displayed), c cold shown; a digit after the letter tells equal kinds apart.
class Categories
{
public:
    // Adds to what the helper already owns, so lists from several calls can be joined and still be
    // named. Empty parts are skipped, so "" gives an empty list. A letter outside the set, such as
    // X, gives a category that is neither displayed nor default and gets no type here.
    QList<Category *> make(QString const &names)
    {
        QList<Category *> list;
        for (QString const &name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            auto category = std::make_unique<Category>();
            QChar const kind = name.at(0);
            category->setIsDisplayed(QStringLiteral("DFRc").contains(kind));
            category->setIsDefault(kind == QLatin1Char('F'));
            if (kind == QLatin1Char('R') || kind == QLatin1Char('r'))
                category->setCategoryType(Category::RootType);
            if (kind == QLatin1Char('C') || kind == QLatin1Char('c'))
                category->setCategoryType(Category::ColdProductType);
            // The raw pointer goes into the map and the list before the move, because the unique
            // pointer is empty afterwards.
            m_names.insert(category.get(), name);
            list.append(category.get());
            m_owned.push_back(std::move(category));
        }
        return list;
    }

    // A null pointer, or one this helper did not make, is written as "null", so a test can see
    // where a null entry stands.
    QString names(QList<Category *> const &list) const
    {
        QStringList names;
        for (Category *category : list)
            names.append(m_names.value(category, QStringLiteral("null")));
        return names.join(QLatin1Char(' '));
    }

private:
    std::vector<std::unique_ptr<Category>> m_owned;
    QHash<Category *, QString> m_names;
};

} // namespace

class tst_ConfigurationLoadLogic : public QObject
{
    Q_OBJECT

private slots:
    void sort_data();
    void sort();
    void findIndexes_data();
    void findIndexes();
    void nullPointers();
    void coldSplit_data();
    void coldSplit();
    void rootAndDisplayed_data();
    void rootAndDisplayed();
    void nutritionalIds();
};

void tst_ConfigurationLoadLogic::sort_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The expected order is that of an exchange of index 0, the first set aside, with index 2, the
    // last shown. D2 therefore ends up before D1: the shown categories need not keep their order
    // among themselves.
    QTest::newRow("shown behind a set-aside one") << "O D1 D2"
                                                  << "D2 D1 O";
    QTest::newRow("one shown behind") << "D1 O D2"
                                      << "D1 D2 O";
    // F is displayed as well, but being the default is enough to put it behind D1.
    QTest::newRow("the default counts as set aside") << "F D1"
                                                     << "D1 F";
    QTest::newRow("nothing set aside") << "D1 D2 D3"
                                       << "D1 D2 D3";
    QTest::newRow("nothing shown") << "O1 O2"
                                   << "O1 O2";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("cold behind the root") << "R D1 C1 D2 C2"
                                          << "R C1 C2 D1 D2";
    QTest::newRow("cold before the root") << "C1 R D1"
                                          << "D1 R C1";
    // C1 stood behind R1 and is expected directly behind R2.
    QTest::newRow("two roots, the later wins") << "R1 C1 D1 R2 D2"
                                               << "R1 D2 R2 C1 D1";
    QTest::newRow("a root not displayed moves nothing") << "r C1 D1"
                                                        << "D1 r C1";
    // The first move of the cold category appends it; the later ones, after each move, settle it.
    QTest::newRow("moved once per move and once more") << "O R c1 D1"
                                                       << "D1 R c1 O";
}

void tst_ConfigurationLoadLogic::sort()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    Categories categories;
    QList<Category *> list = categories.make(before);
    ConfigurationLoadLogic::sortCategories(&list);
    QCOMPARE(categories.names(list), after);
}

void tst_ConfigurationLoadLogic::findIndexes_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<int>("lastShown");
    QTest::addColumn<int>("firstSetAside");
    QTest::newRow("mixed") << "D1 O1 D2 O2" << 2 << 1;
    QTest::newRow("none set aside") << "D1 D2" << 1 << -1;
    // With nothing shown, the caller's 0 stays, which is the same number as a hit at index 0.
    QTest::newRow("none shown keeps the start") << "O1 F" << 0 << 0;
}

void tst_ConfigurationLoadLogic::findIndexes()
{
    QFETCH(QString, names);
    QFETCH(int, lastShown);
    QFETCH(int, firstSetAside);
    Categories categories;
    // The rows count on these starting values: a list with nothing shown ends with 0, one with
    // nothing set aside with -1.
    int shown = 0;
    int setAside = -1;
    ConfigurationLoadLogic::findIndexes(&shown, &setAside, categories.make(names));
    QCOMPARE(shown, lastShown);
    QCOMPARE(setAside, firstSetAside);
}

void tst_ConfigurationLoadLogic::nullPointers()
{
    LogCatcher log;
    ConfigurationLoadLogic::sortCategories(nullptr);
    QCOMPARE(caughtMessages(log, LogLevel::Error),
        QStringList { "static void ConfigurationLoadLogic::sortCategories(QList<Category*>*) The pointer on the list "
                      "is null. " });

    // The walk ends at a null entry, keeping what it found before it.
    log.clear();
    Categories categories;
    QList<Category *> list = categories.make("D1 O1");
    list.insert(1, nullptr);
    list.append(categories.make("D2"));
    int shown = 0;
    int setAside = -1;
    // The list is now D1 null O1 D2. D1 is found at 0 and the null at 1 ends the walk; a walk that
    // stepped over the null would give 3 and 2 instead.
    ConfigurationLoadLogic::findIndexes(&shown, &setAside, list);
    QCOMPARE(shown, 0);
    QCOMPARE(setAside, -1);
    QCOMPARE(log.count(QStringLiteral("The pointer on the category is null."), LogLevel::Error), 1);
    // With -1 for the first one set aside there is nothing to exchange, so D2 stays behind O1.
    ConfigurationLoadLogic::sortCategories(&list);
    QCOMPARE(categories.names(list), QStringLiteral("D1 null O1 D2"));
}

void tst_ConfigurationLoadLogic::coldSplit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<QString>("cold");
    // The type alone decides: C1 is not displayed and c2 is, yet both leave the list. They are
    // appended behind X in their old order.
    QTest::newRow("two cold") << "D1 C1 R c2"
                              << "D1 R"
                              << "X C1 c2";
    QTest::newRow("no cold") << "D1 R"
                             << "D1 R"
                             << "X";
}

void tst_ConfigurationLoadLogic::coldSplit()
{
    QFETCH(QString, before);
    QFETCH(QString, remaining);
    QFETCH(QString, cold);
    Categories categories;
    QList<Category *> list = categories.make(before);
    // The cold list keeps what it held.
    QList<Category *> coldList = categories.make("X");
    ConfigurationLoadLogic::fillColdCategoriesModel(&list, &coldList);
    QCOMPARE(categories.names(list), remaining);
    QCOMPARE(categories.names(coldList), cold);
}

void tst_ConfigurationLoadLogic::rootAndDisplayed_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<bool>("found");
    QTest::newRow("displayed root") << "D1 R" << true;
    // D1 is displayed and r is a root, but one and the same category has to be both.
    QTest::newRow("root not displayed") << "D1 r" << false;
    QTest::newRow("no root") << "D1 O1" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_ConfigurationLoadLogic::rootAndDisplayed()
{
    QFETCH(QString, names);
    QFETCH(bool, found);
    Categories categories;
    QCOMPARE(ConfigurationLoadLogic::checkForRootAndDisplayedCategory(categories.make(names)), found);
}

void tst_ConfigurationLoadLogic::nutritionalIds()
{
    NutritionalInformation energy(1, 250, QStringLiteral("kcal"), QStringLiteral("Energy"));
    NutritionalInformation fat(6, 9, QStringLiteral("g"), QStringLiteral("Fat"));
    // The null stands between the two entries, so finding id 6 requires stepping over it. The ids
    // are the first constructor arguments, 1 and 6.
    QList<NutritionalInformation *> const list { &energy, nullptr, &fat };
    QVERIFY(ConfigurationLoadLogic::containsNutritionalId(list, 6));
    QVERIFY(ConfigurationLoadLogic::containsNutritionalId(list, 1));
    QVERIFY(!ConfigurationLoadLogic::containsNutritionalId(list, 2));
    QVERIFY(!ConfigurationLoadLogic::containsNutritionalId({}, 1));
}

// Runs the tests on a QCoreApplication, without a GUI. The generated moc code is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_ConfigurationLoadLogic)
#include "tst_configurationloadlogic.moc"
