#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Category;

// The stored category display of a configuration written and read on the group file, for the category tests.
namespace categorydisplay {

// One category of the stored display; a negative id is the default category, which has no row.
struct Entry
{
    int id;
    int type;
    bool displayed;
    QList<int> products = {};
    int rows = 2;
    int columns = 3;
};

// Replaces the category rows and the configuration's display document; true when every statement ran.
bool writeDisplay(
    QString const &file, int configurationId, QList<Entry> const &entries, int rows, int columns, bool enabled);
// Entries of the given types, displayed, with ids 0, 1, ... in order.
QList<Entry> displayedOfTypes(QList<int> const &types);
// The ids of the categories (-2 for a null entry).
QList<int> idsOf(QList<Category *> const &categories);
// The ids of the stored document's categories in stored order, read with SQLite's JSON functions.
QList<int> storedIds(QString const &file, int configurationId);
// A field of the stored document ("$.rows") or of one stored category ("displayed"), as SQLite prints it.
QString storedField(QString const &file, int configurationId, QString const &path);
QString storedCategoryField(QString const &file, int configurationId, int id, QString const &field);
// The ids of the products of one kind in id order.
QList<int> productIds(QString const &file, int type);

} // namespace categorydisplay
