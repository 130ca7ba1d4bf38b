/*
 * Holds the fields of one kind of money and copies them between tokens, lists and plain TokenValue
 * structs. The setters for count, line and the flags do nothing when the value is already held,
 * whereas copy() and setInsertedCount() write without a signal. The list copies build on copy()
 * and the copy constructor, reusing the destination's tokens when the lengths match. A TokenValue
 * list takes the same path through temporary tokens.
 */
#include "payment/devices/Token.h"

#include "LogFormatter.h"

#include <memory>
#include <vector>

namespace {

char const *boolText(bool value) { return value ? "true" : "false"; }

} // namespace

Token::Token(QObject *parent)
    : QObject(parent)
{
}

// The QObject base is built anew, since a QObject cannot be copied: signal connections and the
// parent stay with the source.
Token::Token(Token const &other)
    : QObject(nullptr)
    , m_dbId(other.m_dbId)
    , m_type(other.m_type)
    , m_count(other.m_count)
    , m_value(other.m_value)
    , m_accepted(other.m_accepted)
    , m_acceptedExactChange(other.m_acceptedExactChange)
    , m_changeEnabled(other.m_changeEnabled && other.m_routable)
    , m_routable(other.m_routable)
    , m_line(other.m_line)
    , m_insertedCount(other.m_insertedCount)
{
}

void Token::setCount(int count)
{
    if (m_count == count)
        return;
    m_count = count;
    emit countChanged();
}

void Token::increaseCount(int amount)
{
    if (amount == 0)
        return;
    m_count += amount;
    emit countChanged();
}

void Token::decreaseCount(int amount)
{
    if (amount == 0)
        return;
    // The count stops at 0: taking 5 from 3 logs a warning and leaves 0, not -2.
    if (amount > m_count) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "decrease argument > m_count !";
        m_count = 0;
    } else {
        m_count -= amount;
    }
    emit countChanged();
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

void Token::setRoutable(bool routable)
{
    if (m_routable == routable)
        return;
    m_routable = routable;
    // A switch of routing in either direction drops the change flag, so a caller that wants both
    // calls setRoutable before setChangeEnabled.
    m_changeEnabled = false;
    emit routableChanged();
    emit changeEnabledChanged();
}

void Token::setLine(int line)
{
    if (m_line == line)
        return;
    m_line = line;
    emit lineChanged();
}

// The sum may reach 255: with a count of 250, 5 is kept as it is and 10 is cut to 5; with a count
// of 300 the result is 0. The cut uses the count of this moment, and a later setCount does not
// repeat it.
void Token::setInsertedCount(int count)
{
    // Never below 0, even for a count already at the limit.
    m_insertedCount = m_count + count >= 256 ? qMax(0, 255 - m_count) : count;
}

void Token::copy(Token const &other, bool configurationOnly)
{
    m_type = other.m_type;
    m_accepted = other.m_accepted;
    m_acceptedExactChange = other.m_acceptedExactChange;
    m_changeEnabled = other.m_changeEnabled;
    m_value = other.m_value;
    m_line = other.m_line;
    m_dbId = other.m_dbId;
    if (!configurationOnly) {
        m_count = other.m_count;
        m_insertedCount = other.m_insertedCount;
        m_routable = other.m_routable;
        // Overrides the plain assignment above: a source with change enabled but not routable
        // gives change disabled, as in the copy constructor.
        m_changeEnabled = other.m_changeEnabled && other.m_routable;
    }
}

TokenValue Token::fields() const
{
    TokenValue fields;
    fields.dbId = m_dbId;
    fields.type = m_type;
    fields.count = m_count;
    fields.value = m_value;
    fields.accepted = m_accepted;
    fields.acceptedExactChange = m_acceptedExactChange;
    fields.changeEnabled = m_changeEnabled;
    fields.routable = m_routable;
    fields.line = m_line;
    fields.insertedCount = m_insertedCount;
    return fields;
}

void Token::dump() const
{
    LogFormatter(LogLevel::Info).log(Log::Payment)
        << "Token of value " << m_value << "- dbId: " << m_dbId << "- type: " << int(m_type)
        << "- accepted: " << boolText(m_accepted) << "- change: " << boolText(m_changeEnabled)
        << "- routable: " << boolText(m_routable);
}

bool Token::isSmaller(Token *first, Token *second) { return first->m_value < second->m_value; }

void Token::dumpTokensList(QList<Token *> const &tokens)
{
    for (Token const *token : tokens)
        token->dump();
}

void Token::deepCopyTokensList(QList<Token *> *destination, QList<Token *> const &source, bool configurationOnly)
{
    if (!destination)
        return;
    if (destination->size() == source.size()) {
        // The tokens are rewritten in place, so pointers to them stay valid, but whoever watches
        // them gets no signal.
        for (int i = 0; i < source.size(); ++i)
            destination->at(i)->copy(*source.at(i), configurationOnly);
        return;
    }
    for (Token *token : *destination)
        token->deleteLater();
    destination->clear();
    // On this path configurationOnly has no effect: the copy constructor takes count, inserted
    // count and routing too.
    for (Token const *token : source)
        destination->append(new Token(*token));
}

void Token::deepCopyTokensList(QList<Token *> *destination, QList<TokenValue> const &source)
{
    // This vector owns the temporary tokens until the function returns; the list beside it only
    // lends them to the other overload, which copies their fields and keeps no pointer.
    std::vector<std::unique_ptr<Token>> copies;
    QList<Token *> tokens;
    for (TokenValue const &fields : source) {
        auto token = std::make_unique<Token>();
        token->m_dbId = fields.dbId;
        token->m_type = fields.type;
        token->m_count = fields.count;
        token->m_value = fields.value;
        token->m_accepted = fields.accepted;
        token->m_acceptedExactChange = fields.acceptedExactChange;
        token->m_changeEnabled = fields.changeEnabled;
        token->m_routable = fields.routable;
        token->m_line = fields.line;
        token->m_insertedCount = fields.insertedCount;
        // The raw pointer is taken before the move, which leaves the unique_ptr empty.
        tokens.append(token.get());
        copies.push_back(std::move(token));
    }
    deepCopyTokensList(destination, tokens, false);
}
