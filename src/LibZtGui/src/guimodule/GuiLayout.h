#pragma once

#include "ztgui_export.h"

#include <QObject>

// One grid layout of rows and columns.
class ZTGUI_EXPORT GuiLayout : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)

public:
    GuiLayout(QObject *parent, int rows, int columns);
    // An empty grid, as QML declares one.
    explicit GuiLayout(QObject *parent = nullptr)
        : GuiLayout(parent, 0, 0)
    {
    }

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

public slots:
    void setRows(int rows);
    void setColumns(int columns);

signals:
    void rowsChanged(int rows);
    void columnsChanged(int columns);

private:
    int m_rows;
    int m_columns;
};
