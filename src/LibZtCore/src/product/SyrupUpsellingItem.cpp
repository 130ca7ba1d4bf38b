/*
 * Implements an upselling item defined by a dose and a canister that it refers to but does not
 * own. Both are filled from stored JSON, by copying another item or through the setters, and all
 * three ways end in setDose() and setCanister(). Validity is computed from the two values on
 * demand, so each setter announces availability again after its change.
 */
#include "product/SyrupUpsellingItem.h"

#include "ZtAssert.h"

#include <QCoreApplication>

SyrupUpsellingItem::SyrupUpsellingItem(QObject *parent)
    : AbstractUpsellingItem(parent)
{
    init();
}

// Delegates first, so the type is already Syrup and the object is complete before the source is
// copied.
SyrupUpsellingItem::SyrupUpsellingItem(AbstractUpsellingItem const *source, QObject *parent)
    : SyrupUpsellingItem(parent)
{
    copy(source);
}

QString SyrupUpsellingItem::translatedJustName() const
{
    QByteArray const rule = translationRule().toUtf8();
    // The name is the source text and the rule serves as the disambiguation that selects among
    // equal names; -1 means no plural form.
    return QCoreApplication::translate("SyrupUpsellingItem", name().toUtf8().constData(), rule.constData(), -1);
}

bool SyrupUpsellingItem::isValid() const { return m_pCanister && m_dose > 0; }

void SyrupUpsellingItem::fillConcreteUpsellingData(QJsonObject const &upselling, QList<Canister *> const &canisters)
{
    setType(static_cast<UpsellingType>(upselling.value(QStringLiteral("type")).toInt()));
    setDose(upselling.value(QStringLiteral("dose")).toInt());
    // Older stored data carry only the database id; an absent key reads 0 and takes part in the match.
    int const canisterId = upselling.value(QStringLiteral("canister_id")).toInt();
    int const logicalId = upselling.value(QStringLiteral("canister_logical_id")).toInt();
    Canister *found = nullptr;
    // The first canister that matches by either id wins, so the order of the list decides when two
    // different canisters match. Null entries are skipped.
    for (Canister *canister : canisters) {
        if (canister && (canister->logicalId() == logicalId || canister->dbId() == canisterId)) {
            found = canister;
            break;
        }
    }
    // Without a match the type and dose just read stay set, and the canister held before is kept.
    if (!found)
        return;
    if (!found->isSyrupCanister()) {
        printAssertMsg("canister->canisterGroup() == Canister::SyrupGroup",
            "Canister for syrup upselling is not a syrup canister", __FILE__, __LINE__);
    }
    setCanister(found);
}

void SyrupUpsellingItem::copy(AbstractUpsellingItem const *source)
{
    if (!source)
        return;
    AbstractUpsellingItem::copy(source);
    auto const *other = qobject_cast<SyrupUpsellingItem const *>(source);
    // An item of another kind passes on only the base part; dose and canister remain as they were.
    if (source->type() != Syrup || !other)
        return;
    setDose(other->m_dose);
    setCanister(other->m_pCanister);
}

void SyrupUpsellingItem::setDose(int dose)
{
    if (m_dose == dose)
        return;
    m_dose = dose;
    emit isAvailableChanged(isValid());
    emit doseChanged();
}

void SyrupUpsellingItem::setCanister(Canister *canister)
{
    // Canisters are compared by database id, so another object with the same id does not replace
    // the one held. Once the held canister is destroyed the pointer is null, and a new object with
    // that id is accepted.
    if (m_pCanister && canister && m_pCanister->dbId() == canister->dbId())
        return;
    m_pCanister = canister;
    emit isAvailableChanged(isValid());
    emit canisterChanged();
}
