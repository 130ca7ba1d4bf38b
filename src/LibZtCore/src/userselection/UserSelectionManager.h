#pragma once

#include "PaginationHelper.h"
#include "ztcore_export.h"

#include <QObject>

class Product;

// The customer's selection: the selected product and the state of the selection.
class ZTCORE_EXPORT UserSelectionManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CurrentState currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(PaginationHelper *paginationHelper READ paginationHelper CONSTANT)

public:
    enum CurrentState
    {
        DisabledState = 0,
        BeverageState = 1,
        CustomizationState = 2,
        PreAuthorizeVendState = 3,
        ErogationState = 4,
        WaitingForCupState = 5
    };
    Q_ENUM(CurrentState)

    explicit UserSelectionManager(QObject *parent = nullptr);
    ~UserSelectionManager() override;

    void init();
    bool isInitialized() const { return m_initialized; }
    CurrentState currentState() const { return m_currentState; }
    // The page state of the current category's products; a child of the manager.
    PaginationHelper *paginationHelper() const { return m_pPaginationHelper; }
    // Whether the customer preselected a cup for the current selection.
    bool cupPreselectionActive() const { return m_cupPreselectionActive; }

public slots:
    void onCategoriesChanged();
    void onConfigurationChanged();
    void onErogationDone();
    void resetSelectedProduct();
    void onErogationStarted();
    void onActiveFailuresChanged();
    void onOutOfService(bool outOfService);
    void onErogationFailed();
    void updatePaymentInformation();
    // The selected row of the shown category's products changed.
    void onSelectionChanged();

signals:
    void selectedProductChanged(Product *product);
    void currentStateChanged(UserSelectionManager::CurrentState state);

private:
    CurrentState m_currentState = DisabledState;
    PaginationHelper *m_pPaginationHelper;
    bool m_initialized = false;
    bool m_cupPreselectionActive = false;
};
