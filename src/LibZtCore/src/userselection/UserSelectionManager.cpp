#include "userselection/UserSelectionManager.h"

UserSelectionManager::UserSelectionManager(QObject *parent)
    : QObject(parent)
    , m_pPaginationHelper(new PaginationHelper(this))
{
}

UserSelectionManager::~UserSelectionManager() = default;

void UserSelectionManager::init() { m_initialized = true; }

// The selection's reactions come with the selection state machine.
void UserSelectionManager::onCategoriesChanged() { }

void UserSelectionManager::onConfigurationChanged() { }

void UserSelectionManager::onErogationDone() { }

void UserSelectionManager::resetSelectedProduct() { }

void UserSelectionManager::onErogationStarted() { }

void UserSelectionManager::onActiveFailuresChanged() { }

void UserSelectionManager::onOutOfService(bool) { }

void UserSelectionManager::onErogationFailed() { }

void UserSelectionManager::updatePaymentInformation() { }

void UserSelectionManager::onSelectionChanged() { }
