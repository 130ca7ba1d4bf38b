/*
 * Holds one payment token whose three observable flags emit only on a real change, and copies
 * whole token lists. The list copy writes the plain fields directly and uses the setters for the
 * flags, so observers of a token updated in place hear just what changed.
 */
#include "payment/Token.h"

Token::Token(TokenType type, int value, int line, bool routable, QObject *parent)
    : QObject(parent)
    , m_type(type)
    , m_value(value)
    , m_line(line)
    , m_routable(routable)
{
}

void Token::setAccepted(bool accepted)
{
    if (m_accepted == accepted)
        return;
    m_accepted = accepted;
    emit acceptedChanged();
}

void Token::setAcceptedExactChange(bool accepted)
{
    if (m_acceptedExactChange == accepted)
        return;
    m_acceptedExactChange = accepted;
    emit acceptedExactChangeChanged();
}

void Token::setChangeEnabled(bool enabled)
{
    if (m_changeEnabled == enabled)
        return;
    m_changeEnabled = enabled;
    emit changeEnabledChanged();
}

void Token::deepCopyTokensList(QList<Token *> *destination, QList<Token *> const &source, bool keepCounts)
{
    if (!destination)
        return;
    if (destination->size() != source.size()) {
        // Deletion waits for the event loop, so pointers still in use further up the call stack
        // stay valid until then.
        for (Token *token : *destination)
            token->deleteLater();
        destination->clear();
        for (Token const *token : source) {
            // Copies have no parent, so whoever holds the destination list owns them. Their id
            // stays -1.
            auto *copy = new Token(token->m_type, token->m_value, token->m_line, token->m_routable);
            copy->m_count = token->m_count;
            copy->m_insertedCount = token->m_insertedCount;
            copy->m_accepted = token->m_accepted;
            copy->m_acceptedExactChange = token->m_acceptedExactChange;
            copy->m_changeEnabled = token->m_changeEnabled;
            destination->append(copy);
        }
        return;
    }
    for (int i = 0; i < source.size(); ++i) {
        // Tokens are matched by index and keep their object identity, id and connections.
        Token *target = destination->at(i);
        Token const *from = source.at(i);
        target->m_type = from->m_type;
        target->setAccepted(from->m_accepted);
        target->setAcceptedExactChange(from->m_acceptedExactChange);
        target->m_value = from->m_value;
        target->m_line = from->m_line;
        if (!keepCounts) {
            target->m_count = from->m_count;
            target->m_insertedCount = from->m_insertedCount;
            target->m_routable = from->m_routable;
            // A token enabled for change but not routable ends up disabled here.
            target->setChangeEnabled(from->m_changeEnabled && from->m_routable);
        } else {
            target->setChangeEnabled(from->m_changeEnabled);
        }
    }
}
