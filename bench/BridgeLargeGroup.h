#pragma once

#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"

#include "configuration/ConfigurationManager.h"

#include <functional>
#include <memory>

// The bridge over the real core with a large group current: 200 products and 50 categories, every product's
// name a typed string of its kind, translated into nine languages (2000 rows), the recipes fitted to the machine
// as in the environment's own groups. `prepare` adds to the group before it is written. Null, with a warning
// naming the benchmark, when the group could not be made current.
inline std::unique_ptr<BridgeTestEnvironment> makeLargeGroupEnvironment(
    char const *benchmark, std::function<void(ConfigurationGroupFixture &)> const &prepare = {})
{
    auto made = std::make_unique<BridgeTestEnvironment>();
    if (!made->error().isEmpty())
        return nullptr;
    ConfigurationGroupFixture group;
    group.modelName = made->gui().environment()->databaseModelName();
    group.loadable = true;
    group.products = 200;
    group.categories = 50;
    group.statements = BridgeTestEnvironment::machineFitStatements();
    group.statements.append(
        QStringLiteral("INSERT INTO Typed_Strings (typed_strings, string_type) SELECT json_extract(data, "
                       "'$.product.name'), CASE type WHEN 2 THEN 10 WHEN 4 THEN 14 WHEN 5 THEN 16 WHEN 6 THEN 17 "
                       "ELSE 0 END FROM Product"));
    for (int const language : { 31, 58, 37, 42, 111, 91, 30, 90, 96 })
        group.statements.append(QStringLiteral("INSERT INTO Typed_Strings_Translations (id_typed_strings, language_id, "
                                               "typed_strings_translation) SELECT t.id_typed_strings, %1, "
                                               "t.typed_strings || ' %1' FROM Typed_Strings t JOIN Product p ON "
                                               "t.typed_strings = json_extract(p.data, '$.product.name')")
                                    .arg(language));
    if (prepare)
        prepare(group);
    ConfigurationManager *const configurations = made->gui().configurationManager();
    QString const file = configurations->configurationGroupsFolder() + QStringLiteral("Large.sqlite");
    QString error;
    if (!group.writePlain(file, &error))
        qWarning("%s: %s", benchmark, qPrintable(error));
    if (!error.isEmpty() || !configurations->setConfigurationGroup(file)
        || !configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId))
        return nullptr;
    return made;
}
