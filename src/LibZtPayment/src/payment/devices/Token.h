#pragma once

#include "ztpayment_export.h"

#include <QList>
#include <QObject>

struct TokenValue;

// One kind of money a payment peripheral handles: a coin type, bill type, coupon, parallel-validator line
// or vend token. Tokens of a list have no parent; the list's owner deletes them.
class ZTPAYMENT_EXPORT Token : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool accepted READ accepted WRITE setAccepted NOTIFY acceptedChanged)
    Q_PROPERTY(bool changeEnabled READ changeEnabled WRITE setChangeEnabled NOTIFY changeEnabledChanged)
    Q_PROPERTY(bool acceptedExactChange READ acceptedExactChange WRITE setAcceptedExactChange NOTIFY
            acceptedExactChangeChanged)
    Q_PROPERTY(bool routable READ routable WRITE setRoutable NOTIFY routableChanged)
    Q_PROPERTY(int line READ line WRITE setLine NOTIFY lineChanged)
    Q_PROPERTY(bool isVendToken READ isVendToken NOTIFY tokenTypeChanged)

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

    explicit Token(QObject *parent = nullptr);
    // A new parentless token with the other's fields; change enabled only where routable, no escrow.
    Token(Token const &other);
    Token &operator=(Token const &) = delete;

    int dbId() const { return m_dbId; }
    void setDbId(int id) { m_dbId = id; }
    TokenType type() const { return m_type; }
    void setTokenType(TokenType type)
    {
        m_type = type;
        emit tokenTypeChanged();
    }
    bool isVendToken() const { return m_type == TokenTypeCoupon || m_type == TokenTypeVendToken; }

    int count() const { return m_count; }
    void setCount(int count);
    void increaseCount(int amount);
    void decreaseCount(int amount);
    void setValue(int value) { m_value = value; }
    bool accepted() const { return m_accepted; }
    void setAccepted(bool accepted);
    bool acceptedExactChange() const { return m_acceptedExactChange; }
    void setAcceptedExactChange(bool accepted);
    bool changeEnabled() const { return m_changeEnabled; }
    void setChangeEnabled(bool enabled);
    bool routable() const { return m_routable; }
    // Clearing or setting it also clears change enabled.
    void setRoutable(bool routable);
    void setLine(int line);
    int insertedCount() const { return m_insertedCount; }
    // Keeps count plus inserted count below 256.
    void setInsertedCount(int count);
    bool escrowEnabled() const { return m_escrowEnabled; }
    void setEscrowEnabled(bool enabled) { m_escrowEnabled = enabled; }

    // Takes the other's fields without a signal; configurationOnly leaves count, inserted count and routing.
    void copy(Token const &other, bool configurationOnly);
    // Every field but the escrow flag, as a value that may cross threads.
    TokenValue fields() const;
    void dump() const;

    // Orders token lists by value.
    static bool isSmaller(Token *first, Token *second);
    static void dumpTokensList(QList<Token *> const &tokens);
    // Equal lengths: the destination's tokens take the source's fields (copy). Otherwise the destination's
    // tokens are scheduled for deletion and replaced by full copies.
    static void deepCopyTokensList(QList<Token *> *destination, QList<Token *> const &source, bool configurationOnly);
    // The same, with every field, from values a device copied under its lock.
    static void deepCopyTokensList(QList<Token *> *destination, QList<TokenValue> const &source);

public slots:
    int line() const { return m_line; }
    int value() const { return m_value; }

signals:
    void countChanged();
    void valueChanged();
    void acceptedChanged();
    void acceptedExactChangeChanged();
    void changeEnabledChanged();
    void routableChanged();
    void lineChanged();
    void tokenTypeChanged();

private:
    int m_dbId = -1;
    TokenType m_type = TokenTypeNone;
    int m_count = 0;
    int m_value = 0;
    bool m_accepted = true;
    bool m_acceptedExactChange = true;
    bool m_changeEnabled = true;
    bool m_routable = true;
    int m_line = -1;
    int m_insertedCount = 0;
    bool m_escrowEnabled = false;
};

// The fields of one token, for readers on other threads that must not keep token pointers.
struct TokenValue
{
    int dbId = -1;
    Token::TokenType type = Token::TokenTypeNone;
    int count = 0;
    int value = 0;
    bool accepted = false;
    bool acceptedExactChange = false;
    bool changeEnabled = false;
    bool routable = false;
    int line = -1;
    int insertedCount = 0;
};
