#include "guimodule/GuiLayout.h"

GuiLayout::GuiLayout(QObject *parent, int rows, int columns)
    : QObject(parent)
    , m_rows(rows)
    , m_columns(columns)
{
}

void GuiLayout::setRows(int rows)
{
    if (m_rows == rows)
        return;
    m_rows = rows;
    emit rowsChanged(rows);
}

void GuiLayout::setColumns(int columns)
{
    if (m_columns == columns)
        return;
    m_columns = columns;
    emit columnsChanged(columns);
}
