#pragma once

#include "AttachedMachinesLink.h"
#include "CustomerPackageFixture.h"

#include "multimachines/BaseSlaveMachine.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class Category;
class Snack;
class QQuickItem;

namespace MultiMachines {
class SlaveMachinesManager;
}

// The snack sub-categories page of a started customer package and its attached machines, which the test drives:
// a configuration whose category grid shows the snack group, three cold-product categories under it (two with two
// snacks each, one with a beverage only, so unavailable) and the package's paid vend.
class SnackKeypadDriver
{
public:
    enum CategoryIndex
    {
        SnackGroup = 0,
        FirstSnacks = 1, // the first two snacks
        SecondSnacks = 2, // the other two
        BeverageOnly = 3, // a beverage without a valid recipe
        CategoryCount = 4
    };
    static constexpr int SnackCount = 4;
    // Of every snack, in cents.
    static constexpr int Price = 60;

    // The package's options: the configuration above and the attached machines' module on.
    static CustomerPackageOptions options();

    explicit SnackKeypadDriver(CustomerPackageFixture &package);
    ~SnackKeypadDriver();

    // Back to the category grid (the first time, the attached machines' loopback link put on the bus): dialogs closed,
    // selection reset, machines off with no table, every snack on the first machine without a selection number, logs
    // forgotten.
    bool home();
    // Taps the snack group on the category grid and waits for the page.
    bool openPage();
    // The sub-categories page when it is on top of the stack.
    QQuickItem *page() const;
    QQuickItem *keypad() const;
    // The key showing that text (the blank key: an empty text).
    QQuickItem *key(QString const &digit) const;
    // Taps the keys of the text in order; a blank stands for the blank key.
    bool type(QString const &keys);
    QString number() const;
    bool keypadEnabled() const;
    QQuickItem *dialog() const;
    bool dialogShown() const;
    QVariant pageProperty(char const *name) const;

    MultiMachines::SlaveMachinesManager *manager() const;
    // Gives that machine its selection type and table (selection -> status: its statuses and its peer's answers
    // to checks) and switches the machines on.
    void attach(
        MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number, int selectionsType, QHash<int, int> const &table);
    // The selection checks the machines' peers received since home(): "machine selection" each.
    QStringList checks() const;

    Snack *snack(int index) const;
    Category *category(int index) const;
    QStringList eventLines() const;

private:
    CustomerPackageFixture &m_package;
    std::unique_ptr<AttachedMachinesLink> m_link;
};
