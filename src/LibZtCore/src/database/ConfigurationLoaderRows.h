#pragma once

#include "database/AbstractDatabase.h"
#include "database/ZtSqlQuery.h"

#include <QList>
#include <QMetaEnum>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// Row helpers shared by the loader's machine, recipe and customisation sources. Values are always bound;
// only table and column names enter statement text.
namespace loaderrows {

// Logs at Debug in module Database the caller's signature and the statement about to run.
void logStatement(char const *signature, QString const &statement);

// Prepares the selection of every column of the rows whose column equals the value, logs it when asked and
// executes it.
bool selectWhere(ZtSqlQuery &query, char const *signature, QString const &table, QString const &column,
    QVariant const &value, bool logged = true);

// Prepares, logs when asked and executes the deletion of the rows whose column equals the value.
[[nodiscard]] bool deleteWhere(ZtSqlQuery &query, char const *signature, QString const &table, QString const &column,
    QVariant const &value, bool logged = true);

// Runs a statement without values (a join of whole tables), logged first.
bool execLogged(ZtSqlQuery &query, char const *signature, QString const &statement);

// A non-empty text is an identifier; an empty or NULL one is none.
std::optional<QString> uuidFromColumn(QVariant const &value);

// Adds the identifier to the values when there is one; the column is left out otherwise.
void addUuid(AbstractDatabase::Values &values, std::optional<QString> const &uuid);

// The ids of every row of "Configuration"; false when the selection failed.
bool configurationIds(ZtSqlQuery &query, QList<int> *ids);

// The id an insert gave, -1 when there is none.
int insertedId(ZtSqlQuery const &query);

// A settings object's row: updated when the id is valid, inserted otherwise. rowId (when given) receives the
// id, or the inserted row's id. An update that matches no row fails.
[[nodiscard]] bool writeSettingsRow(ZtSqlQuery &row, QString const &table, QString const &idColumn, int id,
    AbstractDatabase::Values const &values, int *rowId);
// A stored number read as a value of an enumeration. A registered enumeration refuses a number it does not
// declare (a damaged row): a Warning line names the column, and the enumeration's first value is used.
void logUnknownEnumValue(char const *column, int value, char const *enumeration, int replacement);
template <typename Enum> Enum storedEnum(int value, char const *column)
{
    if constexpr (QtPrivate::IsQEnumHelper<Enum>::Value) {
        QMetaEnum const meta = QMetaEnum::fromType<Enum>();
        if (!meta.isFlag() && meta.keyCount() > 0 && !meta.valueToKey(value)) {
            logUnknownEnumValue(column, value, meta.name(), meta.value(0));
            return static_cast<Enum>(meta.value(0));
        }
    }
    return static_cast<Enum>(value);
}

// Gives an object its previous id back, through its setter or its member, if the object still exists.
template <typename Object> std::function<void()> idRestorer(Object *object, int previous, void (Object::*setter)(int))
{
    QPointer<Object> guarded(object);
    return [guarded, previous, setter] {
        if (guarded)
            (guarded.data()->*setter)(previous);
    };
}

template <typename Object> std::function<void()> idRestorer(Object *object, int previous, int Object::*member)
{
    QPointer<Object> guarded(object);
    return [guarded, previous, member] {
        if (guarded)
            guarded.data()->*member = previous;
    };
}

} // namespace loaderrows
