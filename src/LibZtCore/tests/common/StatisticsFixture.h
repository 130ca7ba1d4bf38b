#pragma once

#include "LoadedGroupFixture.h"

#include "statistics/Statistics.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>

class Configuration;
class Machine;
class Statistics;

// A machine on the fixture configuration, loaded, with its database open in the machine folder; the model
// settings give the audit line's board path and the supplier code.
class StatisticsFixture
{
public:
    // Modules beyond the machine module go in extraModules (CoreEnvironment::CoreModule flags).
    explicit StatisticsFixture(bool withConfiguration = true, int products = 6, int extraModules = 0);

    Machine *machine() const;
    // A successful paid vend of that product through the coin changer, without recipe.
    static Statistics::VendEvent paidVend(Product *product, int price, int priceListNumber);
    Statistics *hub() const;
    Configuration *configuration() const { return group->configuration(); }
    // The rows of a select on the machine database file, through a connection of its own.
    QStringList rows(QString const &select) const;
    // A JSON statistics setting as the file holds it.
    QJsonObject setting(QString const &name) const;
    void writeSetting(QString const &name, QString const &json) const;
    // The dispensing manager's end of its initialisation.
    void finishInitialization(bool success = true) const;

    std::unique_ptr<LoadedGroupFixture> group;
    QString file;
    bool opened = false;
};
