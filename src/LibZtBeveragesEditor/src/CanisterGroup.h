#pragma once

#include "ztbeverageseditor_export.h"

#include "recipes/Canister.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>

// The canisters of one kind that the canister page shows as one block, with one of them selected. It offers the
// ingredient kinds a canister of the group may take and, when a kind is taken twice, swaps the two canisters'
// ingredients. The canisters belong to the physical machine.
class ZTBEVERAGESEDITOR_EXPORT CanisterGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<Canister> canisters READ canisters NOTIFY canistersChanged)
    Q_PROPERTY(Canister *selectedCanister READ selectedCanister NOTIFY selectedCanisterChanged)
    Q_PROPERTY(QStringList canisterLogicalIds READ canisterLogicalIds NOTIFY canisterLogicalIdsChanged)
    Q_PROPERTY(QStringList canisterNames READ canisterNames NOTIFY canistersChanged)
    Q_PROPERTY(QString canisterGroupName READ canisterGroupName CONSTANT)

public:
    enum GroupType : int
    {
        EspressoGroup = 0,
        PowderGroup = 1,
        OtherGroup = 2,
        SyrupGroup = 3,
        FakeGroup = 4,
        TeaBrewerGroup = 5
    };
    Q_ENUM(GroupType)

    explicit CanisterGroup(QObject *parent = nullptr);
    explicit CanisterGroup(GroupType type, QObject *parent = nullptr);
    ~CanisterGroup() override;

    GroupType type() const { return m_type; }
    QQmlListProperty<Canister> canisters();
    QList<Canister *> canisterList() const { return m_canisters; }
    Canister *selectedCanister() const { return m_selectedCanister; }
    QStringList canisterLogicalIds() const;
    QStringList canisterNames() const;
    QString canisterGroupName() const;

    Q_INVOKABLE bool addCanister(Canister *canister);
    [[nodiscard]] Q_INVOKABLE bool removeCanister(Canister *canister);
    Q_INVOKABLE bool selectCanister(int index);
    Q_INVOKABLE bool clear();
    Q_INVOKABLE Canister *canister(Canister::LogicalCanisterId logicalId) const;
    Q_INVOKABLE bool hasCanister(Canister::LogicalCanisterId logicalId) const;
    QList<Canister::LogicalCanisterId> allPossibleCanisterLogicalIds() const;
    // The possible kinds without those the group's canisters have; no canister stays possible.
    QList<Canister::LogicalCanisterId> restrictedPossibleCanisterLogicalIds() const;
    // The possible kinds without those of the group's canisters other than actual.
    QList<Canister::LogicalCanisterId> canisterLogicalIdsWithActual(Canister *actual) const;
    Q_INVOKABLE QStringList canisterLogicalIdsWithActualReadable(Canister *actual);
    Q_INVOKABLE int logicalIdIndex();
    // False without a selection or for an index outside the possible kinds.
    Q_INVOKABLE bool isLogicalIdIndexAlreadyUsed(int index);
    Q_INVOKABLE bool setSelectedCanisterLogicalIdIndex(int index, bool allowSameId = false);

signals:
    void canistersChanged();
    void selectedCanisterChanged();
    void canisterLogicalIdsChanged();

private:
    GroupType m_type = EspressoGroup;
    Canister *m_selectedCanister = nullptr;
    QList<Canister *> m_canisters;
};
