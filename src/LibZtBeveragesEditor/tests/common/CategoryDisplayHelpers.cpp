/*
 * Rewrites the category rows and the JSON display document of a configuration straight in a SQLite
 * group file, and reads them back as plain lists and strings. The writer gathers its SQL into one
 * batch for runOnFile, while the readers go through sqliteCli and let SQLite's JSON functions pick
 * values out of the categories_displayed column. No state is kept between calls: the file path and
 * configuration id given each time decide what is touched.
 */
#include "CategoryDisplayHelpers.h"

#include "RawFile.h"
#include "TestDatabase.h"

#include "product/Category.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace categorydisplay {

bool writeDisplay(
    QString const &file, int configurationId, QList<Entry> const &entries, int rows, int columns, bool enabled)
{
    // Clearing banner_redirect_id first means no value in that column still refers to a row when
    // the DELETE removes it.
    QStringList statements { QStringLiteral("UPDATE Product_Category SET banner_redirect_id = NULL"),
        QStringLiteral("DELETE FROM Product_Category") };
    QJsonArray categories;
    for (Entry const &entry : entries) {
        // A negative id gets no table row but still gets its entry in the document below. Ids -1,
        // 0 and 1 thus give two rows and three document entries.
        if (entry.id >= 0)
            statements.append(
                QStringLiteral("INSERT INTO Product_Category (product_category_id, title, description, icon) VALUES "
                               "(%1, 'Category %1', 'Description %1', 'qrc:/icon%1.png')")
                    .arg(entry.id));
        QJsonArray products;
        for (int id : entry.products)
            products.append(QJsonObject { { QStringLiteral("id"), id } });
        categories.append(
            QJsonObject { { QStringLiteral("beverages"), products }, { QStringLiteral("columns"), entry.columns },
                { QStringLiteral("displayed"), entry.displayed }, { QStringLiteral("id"), entry.id },
                { QStringLiteral("rows"), entry.rows }, { QStringLiteral("type"), entry.type } });
    }
    QJsonObject const document { { QStringLiteral("categories"), categories }, { QStringLiteral("columns"), columns },
        { QStringLiteral("enabled"), enabled }, { QStringLiteral("rows"), rows } };
    // The document holds only numbers, booleans and fixed keys, so it can contain neither a quote
    // that would end the SQL literal nor a % marker that the second arg would fill.
    statements.append(QStringLiteral("UPDATE Configuration SET categories_displayed = '%1' WHERE id_configuration = %2")
                          .arg(QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact)))
                          .arg(configurationId));
    if (!runOnFile(file, statements).isEmpty())
        return false;
    // Only entries with a row of their own count, so the final check compares like with like: ids
    // -1, 0 and 1 must leave exactly 2 rows.
    int const stored
        = int(std::count_if(entries.cbegin(), entries.cend(), [](Entry const &entry) { return entry.id >= 0; }));
    return sqliteCli(file, QStringLiteral("SELECT COUNT(*) FROM Product_Category")).value(0).toInt() == stored;
}

QList<Entry> displayedOfTypes(QList<int> const &types)
{
    QList<Entry> entries;
    // Types 5 and 7 give the entries (0, 5, displayed) and (1, 7, displayed), with the default 2
    // rows, 3 columns and no products.
    for (int i = 0; i < types.size(); ++i)
        entries.append({ i, types.at(i), true });
    return entries;
}

QList<int> idsOf(QList<Category *> const &categories)
{
    QList<int> ids;
    // A null keeps its place in the result, so positions still match those of the input list.
    for (Category const *category : categories)
        ids.append(category ? category->dbId() : -2);
    return ids;
}

QList<int> storedIds(QString const &file, int configurationId)
{
    QList<int> ids;
    // json_each yields one row per array element with the array index as key, so ordering by key
    // gives the stored order whatever the ids are.
    for (QString const &row : sqliteCli(file,
             QStringLiteral("SELECT json_extract(value, '$.id') FROM Configuration, "
                            "json_each(categories_displayed, '$.categories') WHERE id_configuration = %1 ORDER BY key")
                 .arg(configurationId)))
        ids.append(row.toInt());
    return ids;
}

QString storedField(QString const &file, int configurationId, QString const &path)
{
    // The path is a full JSON path such as $.rows. When no row comes back, value(0) gives an empty
    // string instead of failing.
    return sqliteCli(file,
        QStringLiteral("SELECT json_extract(categories_displayed, '%1') FROM Configuration WHERE id_configuration = %2")
            .arg(path)
            .arg(configurationId))
        .value(0);
}

QString storedCategoryField(QString const &file, int configurationId, int id, QString const &field)
{
    // Here the field is a bare name, as the statement adds the "$." itself. If two stored
    // categories share the id, only the first row returned is used.
    return sqliteCli(file,
        QStringLiteral("SELECT json_extract(value, '$.%1') FROM Configuration, json_each(categories_displayed, "
                       "'$.categories') WHERE id_configuration = %2 AND json_extract(value, '$.id') = %3")
            .arg(field)
            .arg(configurationId)
            .arg(id))
        .value(0);
}

QList<int> productIds(QString const &file, int type)
{
    QList<int> ids;
    for (QString const &row :
        sqliteCli(file, QStringLiteral("SELECT id_product FROM Product WHERE type = %1 ORDER BY id_product").arg(type)))
        ids.append(row.toInt());
    return ids;
}

} // namespace categorydisplay
