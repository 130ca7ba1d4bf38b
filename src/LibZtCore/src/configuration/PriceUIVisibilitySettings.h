#pragma once

#include "ztcore_export.h"

#include <QObject>

// Which price columns the customer interface shows, and whether the price choice applies at all (an MDB
// configuration whose machine has a coin mechanism).
class ZTCORE_EXPORT PriceUIVisibilitySettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(bool selectPricesOnUI READ isSelectPricesOnUI WRITE selectPricesOnUI NOTIFY selectPricesOnUIChanged)
    Q_PROPERTY(bool showCoinOnUI READ isShowCoinOnUI WRITE showCoinOnUI NOTIFY showCoinOnUIChanged)
    Q_PROPERTY(bool showCashless1OnUI READ isShowCashless1OnUI WRITE showCashless1OnUI NOTIFY showCashless1OnUIChanged)
    Q_PROPERTY(bool showCashless2OnUI READ isShowCashless2OnUI WRITE showCashless2OnUI NOTIFY showCashless2OnUIChanged)

public:
    enum VisibilityOption : unsigned int
    {
        SelectPricesOnUI = 1,
        ShowCoinOnUI = 2,
        ShowCashless1OnUI = 4,
        ShowCashless2OnUI = 8
    };
    Q_ENUM(VisibilityOption)

    explicit PriceUIVisibilitySettings(unsigned int options = 0, QObject *parent = nullptr);
    // Takes the other's four flags through the setters.
    PriceUIVisibilitySettings &operator=(PriceUIVisibilitySettings const &other);

    unsigned int options() const { return m_options; }
    bool available() const { return m_available; }
    bool isSelectPricesOnUI() const { return m_options & SelectPricesOnUI; }
    bool isShowCoinOnUI() const { return m_options & ShowCoinOnUI; }
    bool isShowCashless1OnUI() const { return m_options & ShowCashless1OnUI; }
    bool isShowCashless2OnUI() const { return m_options & ShowCashless2OnUI; }

    // Switching off the selection also switches off the three show flags.
    void selectPricesOnUI(bool on);
    void showCoinOnUI(bool on);
    void showCashless1OnUI(bool on);
    void showCashless2OnUI(bool on);

    // True when the bit changed.
    bool setOption(VisibilityOption option, bool on);

public slots:
    void onConfigurationChanged();
    void onPaymentSettingsChanged();

signals:
    void availableChanged();
    void selectPricesOnUIChanged();
    void showCoinOnUIChanged();
    void showCashless1OnUIChanged();
    void showCashless2OnUIChanged();

private:
    unsigned int m_options = 0;
    bool m_available = false;
};
