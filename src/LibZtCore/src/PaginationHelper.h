#pragma once

#include "ztcore_export.h"

#include <QObject>

// Page state of the product pages of the current category; the QML pages emit the page requests and
// handle them themselves.
class ZTCORE_EXPORT PaginationHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int pagesNumber READ pagesNumber NOTIFY pagesNumberChanged)
    Q_PROPERTY(int selectedPageIndex READ selectedPageIndex WRITE setSelectedPageIndex NOTIFY selectedPageIndexChanged)
    Q_PROPERTY(bool firstPage READ firstPage NOTIFY selectedPageIndexChanged)
    Q_PROPERTY(bool lastPage READ lastPage NOTIFY selectedPageIndexChanged)

public:
    explicit PaginationHelper(QObject *parent = nullptr);

    int pagesNumber() const { return m_pagesNumber; }
    void setPagesNumber(int pagesNumber);
    int selectedPageIndex() const { return m_selectedPageIndex; }
    void setSelectedPageIndex(int index);
    bool firstPage() const { return m_selectedPageIndex == 0; }
    bool lastPage() const { return m_selectedPageIndex == m_pagesNumber - 1; }

    // Makes the bindings re-read the three page properties.
    void updatePageIndex();

signals:
    void pagesNumberChanged();
    void selectedPageIndexChanged();
    void next();
    void previous();
    void navigateToPage(int index);

private:
    int m_pagesNumber = 0;
    int m_selectedPageIndex = 0;
};
