#pragma once

#include "ztpayment_export.h"

#include <QList>
#include <QObject>

// One coin, coupon, bill, parallel-coin or vend-token type of a payment device.
class ZTPAYMENT_EXPORT Token : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int type READ type NOTIFY tokenTypeChanged)
    Q_PROPERTY(int value READ value CONSTANT)
    Q_PROPERTY(int line READ line CONSTANT)
    Q_PROPERTY(bool routable READ routable CONSTANT)
    Q_PROPERTY(bool accepted READ accepted WRITE setAccepted NOTIFY acceptedChanged)
    Q_PROPERTY(bool acceptedExactChange READ acceptedExactChange WRITE setAcceptedExactChange NOTIFY
            acceptedExactChangeChanged)
    Q_PROPERTY(bool changeEnabled READ changeEnabled WRITE setChangeEnabled NOTIFY changeEnabledChanged)

public:
    enum TokenType
    {
        TokenTypeNone = -1,
        TokenTypeCoin = 0,
        TokenTypeCoupon = 1,
        TokenTypeBill = 2,
        TokenTypeParallel = 3,
        TokenTypeVendToken = 4
    };
    Q_ENUM(TokenType)

    explicit Token(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    Token(TokenType type, int value, int line, bool routable = false, QObject *parent = nullptr);

    TokenType type() const { return m_type; }
    // Stored without a signal: the caller announces tokenTypeChanged() once the token is complete.
    void setType(TokenType type) { m_type = type; }
    // The token's stored row, -1 when it has none.
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }
    int line() const { return m_line; }
    void setLine(int line) { m_line = line; }
    bool routable() const { return m_routable; }
    void setRoutable(bool routable) { m_routable = routable; }
    int count() const { return m_count; }
    void setCount(int count) { m_count = count; }
    int insertedCount() const { return m_insertedCount; }
    void setInsertedCount(int count) { m_insertedCount = count; }

    bool accepted() const { return m_accepted; }
    void setAccepted(bool accepted);
    bool acceptedExactChange() const { return m_acceptedExactChange; }
    void setAcceptedExactChange(bool accepted);
    bool changeEnabled() const { return m_changeEnabled; }
    void setChangeEnabled(bool enabled);

    // Makes the destination equal to the source: same lengths copy in place (with the counts and routable
    // unless keepCounts), different lengths replace every destination token by a new copy.
    static void deepCopyTokensList(QList<Token *> *destination, QList<Token *> const &source, bool keepCounts);

signals:
    void tokenTypeChanged();
    void acceptedChanged();
    void acceptedExactChangeChanged();
    void changeEnabledChanged();

private:
    TokenType m_type = TokenTypeNone;
    int m_id = -1;
    int m_value = 0;
    int m_line = 0;
    bool m_routable = false;
    int m_count = 0;
    int m_insertedCount = 0;
    bool m_accepted = false;
    bool m_acceptedExactChange = false;
    bool m_changeEnabled = false;
};
