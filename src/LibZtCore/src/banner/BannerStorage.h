#pragma once

#include <QString>

class ConfigurationLoader;

namespace core {
namespace banner {
namespace storage {

// The loader of the current configuration; null when there is none, with an Error line naming the caller when
// one is given.
ConfigurationLoader *currentLoader(char const *caller = nullptr);

// Deletes the row in a transaction of its own, or in the one open around it (the manager's save).
[[nodiscard]] bool deleteRow(ConfigurationLoader *loader, QString const &table, QString const &idColumn, int id);

} // namespace storage
} // namespace banner
} // namespace core
