/*
 * Holds the page count and selected index for QML, signalling only real changes.
 */
#include "PaginationHelper.h"

PaginationHelper::PaginationHelper(QObject *parent)
    : QObject(parent)
{
}

void PaginationHelper::setPagesNumber(int pagesNumber)
{
    if (pagesNumber == m_pagesNumber)
        return;
    m_pagesNumber = pagesNumber;
    emit pagesNumberChanged();
}

void PaginationHelper::setSelectedPageIndex(int index)
{
    if (index == m_selectedPageIndex)
        return;
    m_selectedPageIndex = index;
    emit selectedPageIndexChanged();
}

// Needed after a new page count: going from 3 to 4 pages at index 2 makes lastPage false, but
// pagesNumberChanged does not notify it.
void PaginationHelper::updatePageIndex() { emit selectedPageIndexChanged(); }
