/*
 * Collects what one step of the report walk writes and reads its database requests together.
 * take() adds an entry for an element and either evaluates it at once or copies the request's
 * state. finish() groups the copies by plug-in and gives each group to EvadtsRequestBatch::read(),
 * which cuts it into UNION ALL statements and sorts the tagged rows back to their extractors. A
 * batched entry has no value until finish() has run.
 */
#include "statistics/EvadtsWalkSteps.h"

#include "LogFormatter.h"
#include "database/AbstractDatabasePlugin.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace evadtswalksteps {

std::atomic<int> statements { 0 };
std::atomic<EvadtsRequestBatch::StatementObserver> observer { nullptr };

// Integers are written into the statement: the driver names every bound value, and SQLite looks names up one by
// one, so a statement with many bound values costs far more than its selects. Texts are bound.
bool isWritten(QVariant const &value)
{
    switch (int(value.type())) {
    case QVariant::Int:
    case QVariant::UInt:
    case QVariant::LongLong:
    case QVariant::ULongLong:
    case QVariant::Bool:
        // A null integer counts as not written, so appendTerm() binds it and compares it with IS.
        return !value.isNull();
    default:
        return false;
    }
}

// The select of one snapshot, its rows tagged with the term's index; the values it binds are appended.
void appendTerm(QString &text, QVariantList &bound, int term, EvadtsRequestSnapshot const &snapshot)
{
    // As term 1, column c of table t with the conditions id = 5 and name = "x" adds " UNION ALL
    // SELECT 1, c FROM t WHERE id = 5 AND name = ?" and appends "x" to bound.
    if (!text.isEmpty())
        text += QLatin1String(" UNION ALL ");
    text += QLatin1String("SELECT ");
    text += QString::number(term);
    text += QLatin1String(", ");
    text += snapshot.columnName;
    text += QLatin1String(" FROM ");
    text += snapshot.tableName;
    bool first = true;
    for (auto it = snapshot.conditions.cbegin(); it != snapshot.conditions.cend(); ++it) {
        text += first ? QLatin1String(" WHERE ") : QLatin1String(" AND ");
        first = false;
        text += it.key();
        QVariant const &value = it.value();
        if (isWritten(value)) {
            text += QLatin1String(" = ");
            text += value.type() == QVariant::Bool ? QString::number(value.toBool() ? 1 : 0) : value.toString();
        } else {
            // In SQL a comparison with = is never true for null, so a null condition needs IS to
            // find its rows.
            text += value.isNull() ? QLatin1String(" IS ?") : QLatin1String(" = ?");
            bound.append(value);
        }
    }
}

// The snapshots from begin that one statement takes: at most a number of terms and of bound values.
int statementEnd(QVector<EvadtsRequestSnapshot> const &snapshots, int begin)
{
    int bound = 0;
    int end = begin;
    while (end < snapshots.size() && end - begin < EvadtsRequestBatch::MaxTermsPerStatement) {
        int values = 0;
        for (QVariant const &value : snapshots.at(end).conditions)
            values += isWritten(value) ? 0 : 1;
        // The first snapshot is taken however many values it binds, so end always passes begin and
        // the loop in read() advances. With 60 values bound, a snapshot binding 5 more opens the
        // next statement, since 65 exceeds 64.
        if (end > begin && bound + values > EvadtsRequestBatch::MaxBoundPerStatement)
            break;
        bound += values;
        ++end;
    }
    return end;
}

// The snapshots from begin to end in one statement; false when it cannot run.
bool readStatement(
    QSqlDatabase &db, QVector<EvadtsRequestSnapshot> const &snapshots, int begin, int end, QVector<QString> &values)
{
    QString text;
    QVariantList bound;
    for (int i = begin; i < end; ++i)
        appendTerm(text, bound, i - begin, snapshots.at(i));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(text))
        return false;
    for (QVariant const &value : qAsConst(bound))
        query.addBindValue(value);
    // Counted once prepared: a statement that fails in exec() counts, one that fails in prepare()
    // does not.
    ++statements;
    if (EvadtsRequestBatch::StatementObserver const observe = observer.load())
        observe(text, bound);
    if (!query.exec())
        return false;
    QVector<QVariantList> rows(end - begin);
    while (query.next()) {
        // The tag, not the position of the row, tells whose value this is, as one term may give
        // several rows or none.
        int const term = query.value(0).toInt();
        if (term >= 0 && term < rows.size())
            rows[term].append(query.value(1));
    }
    query.finish();
    // Values are written only from here on, so a false return leaves the range untouched for the
    // fallback in read(). A term without rows hands its extractor an empty list.
    for (int i = begin; i < end; ++i)
        values[i] = snapshots.at(i).extractor->textFromColumnValues(rows.at(i - begin));
    return true;
}

} // namespace evadtswalksteps

// The filters are copied because the same extractor may be bound anew before finish() reads. The
// extractor itself is only pointed to and must live until then.
EvadtsRequestSnapshot::EvadtsRequestSnapshot(EvadtsExtr &extractor)
    : extractor(&extractor)
    , tableName(extractor.tableName())
    , columnName(extractor.columnName())
    , conditions(extractor.effectiveConditions().values())
    , firstId(extractor.firstId())
    , secondId(extractor.secondId())
    , priceListNumber(extractor.priceListNumber())
    , paymentDevice(extractor.paymentDevice())
    , firstName(extractor.firstName())
    , secondName(extractor.secondName())
{
}

void EvadtsRequestSnapshot::rebind() const
{
    extractor->setFirstId(firstId);
    extractor->setSecondId(secondId);
    extractor->setPriceListNumber(priceListNumber);
    extractor->setPaymentDevice(paymentDevice);
    extractor->setFirstName(firstName);
    extractor->setSecondName(secondName);
}

QVector<QString> EvadtsRequestBatch::read(
    AbstractDatabasePlugin *plugin, QVector<EvadtsRequestSnapshot> const &snapshots)
{
    QVector<QString> values(snapshots.size());
    // Without a plug-in or an open database db stays null, and every snapshot goes through its
    // extractor.
    QSqlDatabase *db = plugin && plugin->dbConst().isOpen() ? &plugin->db() : nullptr;
    // 900 snapshots that bind nothing run as 400, 400 and 100 terms; a failure in one range does
    // not affect the others.
    for (int begin = 0, end = 0; begin < snapshots.size(); begin = end) {
        end = evadtswalksteps::statementEnd(snapshots, begin);
        if (db && evadtswalksteps::readStatement(*db, snapshots, begin, end, values))
            continue;
        // The extractors say themselves why they have no value.
        for (int i = begin; i < end; ++i) {
            // Several snapshots may share one extractor; without this each would get the value of
            // the last binding. The extractor keeps the binding afterwards.
            snapshots.at(i).rebind();
            values[i] = snapshots.at(i).extractor->toString();
        }
    }
    return values;
}

int EvadtsRequestBatch::statementsRun() { return evadtswalksteps::statements.load(); }

void EvadtsRequestBatch::setStatementObserver(StatementObserver observer) { evadtswalksteps::observer = observer; }

void EvadtsWalkStep::take(EvadtsExtr &extractor, QString const &defaultValue)
{
    EvadtsWalkEntry entry;
    entry.defaultValue = defaultValue;
    entry.blockName = extractor.blockName();
    entry.blockId = extractor.blockId();
    entry.dataId = extractor.dataId();
    // Stays null for an extractor that is no request, or whose source is no database plug-in; such
    // a value is taken at once.
    auto *plugin = extractor.extractorType() == AbstractEvadtsExtr::ExtractorTypeRequest
        ? qobject_cast<AbstractDatabasePlugin *>(extractor.source())
        : nullptr;
    AbstractEvadtsExtr::Type const type = extractor.requestType();
    // Only these three request types are batched; any other is evaluated by its extractor while it
    // is still bound.
    bool const known = type == AbstractEvadtsExtr::TypeFirstValue || type == AbstractEvadtsExtr::TypeDefault
        || type == AbstractEvadtsExtr::TypeSum;
    if (plugin && known) {
        m_requests.append(EvadtsRequestSnapshot(extractor));
        // The index of the entry appended at the end of this method, so it must be noted before
        // that append.
        m_requestEntries.append(m_entries.size());
        m_requestPlugins.append(plugin);
    } else {
        entry.value = extractor.toString();
    }
    m_entries.append(entry);
}

void EvadtsWalkStep::closeBlock()
{
    EvadtsWalkEntry entry;
    entry.closesBlock = true;
    m_entries.append(entry);
}

void EvadtsWalkStep::finish()
{
    // Every request of a plug-in in one read; the dictionary binds one plug-in to all of them.
    QHash<AbstractDatabasePlugin *, QVector<int>> byPlugin;
    // QHash iterates in no fixed order; this list keeps the plug-ins in the order of their first
    // request.
    QVector<AbstractDatabasePlugin *> order;
    for (int i = 0; i < m_requests.size(); ++i) {
        auto found = byPlugin.find(m_requestPlugins.at(i));
        if (found == byPlugin.end()) {
            order.append(m_requestPlugins.at(i));
            found = byPlugin.insert(m_requestPlugins.at(i), {});
        }
        found->append(i);
    }
    for (AbstractDatabasePlugin *plugin : qAsConst(order)) {
        QVector<int> const &indexes = byPlugin[plugin];
        QVector<EvadtsRequestSnapshot> snapshots;
        if (indexes.size() == m_requests.size()) {
            snapshots = m_requests;
        } else {
            for (int index : indexes)
                snapshots.append(m_requests.at(index));
        }
        QVector<QString> const values = EvadtsRequestBatch::read(plugin, snapshots);
        // If entry 0 is a constant and entries 1 and 2 are requests, m_requestEntries holds 1 and
        // 2, and values 0 and 1 land there.
        for (int i = 0; i < indexes.size(); ++i)
            m_entries[m_requestEntries.at(indexes.at(i))].value = values.at(i);
    }
    // The entries stay, so a further finish() reads nothing twice and leaves the values as they
    // are.
    m_requests.clear();
    m_requestEntries.clear();
    m_requestPlugins.clear();
}
