/*
 * Checks a tree of database-backed objects that knows whether it differs from its last saved state
 * and can be saved or discarded as a whole. Folder is the parent and Leaf the child; both keep
 * their rows in an in-memory Table that can be told to refuse writes and deletes. Their setters
 * emit the signals listed by makeDbPropertyChangedSignals, which lead to a new evaluation of the
 * modified flag, while saveAll and discardAll work through the protected overrides. Tracking has
 * to be switched on before edits are made, since that takes the reference copy and, when
 * recursive, registers the children.
 */
#include "hierarchical/MutableChildlessHierarchicalDbObject.h"
#include "hierarchical/MutableHierarchicalDbObject.h"

#include "LogTestHelpers.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using tools::HierarchicalDbObject;

namespace {

// Rows of a pretend table: id to value. Values listed in failing cannot be stored, rows listed in kept cannot be
// deleted; deleting a row that is already gone deletes nothing and is no failure, as with SQL.
struct Table
{
    QMap<int, QString> rows;
    // Well above the ids 1 to 3 of the fixture, so an id given by the table is easy to tell from a
    // preset one.
    int nextId = 40;
    QSet<QString> failing;
    QSet<int> kept;
    int failedDeletes = 0;

    bool remove(int id)
    {
        if (kept.contains(id)) {
            ++failedDeletes;
            return false;
        }
        rows.remove(id);
        return true;
    }

    // On input -1 means a row without an id yet, as a result it means failure. The refusal is
    // checked before an id is drawn, so a refused new row uses none up: after a failed "new", the
    // next successful store still gets 40. An existing id is overwritten, so insert and update are
    // the same step.
    int store(int id, QString const &value)
    {
        if (failing.contains(value))
            return -1;
        if (id == -1)
            id = nextId++;
        rows.insert(id, value);
        return id;
    }
};

// A leaf with one persisted value.
class Leaf : public tools::MutableChildlessHierarchicalDbObject<Leaf>
{
    Q_OBJECT
public:
    Leaf(Table &table, int id, QString value, HierarchicalDbObject *parent)
        : MutableChildlessHierarchicalDbObject(id, parent)
        , m_table(&table)
        , m_value(std::move(value))
    {
    }
    // Makes the detached copy used as reference: same id and value, but no parent, so that it
    // belongs to the returned unique_ptr and not to the tree. The cast selects the constructor
    // overload, which a bare nullptr would leave open.
    Leaf(Leaf const &other)
        : MutableChildlessHierarchicalDbObject(other.dbId(), static_cast<QObject *>(nullptr))
        , m_table(other.m_table)
        , m_value(other.m_value)
    {
    }

    // A further persisted property needs its change signal in this list as well; a change without
    // a listed signal would not lead to a new evaluation of the flag.
    static QVector<ChangeSignal> makeDbPropertyChangedSignals() { return { &Leaf::valueChanged }; }

    QString value() const { return m_value; }
    // The value is assigned before the signal goes out, because the listeners compare the current
    // value with the copy. An equal value emits nothing.
    void setValue(QString const &value)
    {
        if (value == m_value)
            return;
        m_value = value;
        emit valueChanged();
    }

signals:
    void valueChanged();

protected:
    int saveCurrentDbObject() override { return m_table->store(dbId(), m_value); }
    bool deleteCurrentDbObject() override { return m_table->remove(dbId()); }
    bool hasEqualDbValues(Leaf const &other) const override { return m_value == other.m_value; }
    // Goes through the setter, so that restoring a value is announced like any other change.
    void loadDbSavedValues(Leaf const &other) override { setValue(other.m_value); }
    std::unique_ptr<Leaf> localDbValuesCopyObject() const override { return std::make_unique<Leaf>(*this); }

private:
    Table *m_table;
    QString m_value;
};

// A parent with a name and an ordered list of leaves.
class Folder : public tools::MutableHierarchicalDbObject<Folder>
{
    Q_OBJECT
public:
    Folder(Table &table, int id, QString name)
        : MutableHierarchicalDbObject(id, static_cast<QObject *>(nullptr))
        , m_table(&table)
        , m_name(std::move(name))
    {
    }
    // Copies the folder's own row only. The leaves are left out: each tracked leaf has a reference
    // copy of its own.
    Folder(Folder const &other)
        : MutableHierarchicalDbObject(other.dbId(), static_cast<QObject *>(nullptr))
        , m_table(other.m_table)
        , m_name(other.m_name)
    {
    }

    static QVector<ChangeSignal> makeDbPropertyChangedSignals()
    {
        // The leaf list is not part of the folder's row, but its signal is listed too, so that
        // adding or removing a leaf has the flag evaluated again.
        return { &Folder::nameChanged, &Folder::leavesChanged };
    }

    QString name() const { return m_name; }
    void setName(QString const &name)
    {
        if (name == m_name)
            return;
        m_name = name;
        emit nameChanged();
    }
    QList<Leaf *> leaves() const { return m_leaves; }
    Leaf *leaf(int i) const { return m_leaves.at(i); }
    Leaf *append(int id, QString const &value)
    {
        auto *leaf = new Leaf(*m_table, id, value, this);
        appendLeaf(leaf);
        return leaf;
    }
    void appendLeaf(Leaf *leaf)
    {
        m_leaves.append(leaf);
        emit leavesChanged();
    }
    // Only takes the leaf off the list. The object and its row live on until a save, which is what
    // lets a discard bring the leaf back.
    void removeLeaf(Leaf *leaf)
    {
        m_leaves.removeAll(leaf);
        emit leavesChanged();
    }
    QStringList values() const
    {
        QStringList list;
        for (Leaf *leaf : m_leaves)
            list << leaf->value();
        return list;
    }
    bool tracking() const { return m_trackingEnabled; }
    // The children known to the tracking. A removed leaf remains among them until its delete has
    // succeeded, so this set can differ from the visible leaves.
    QSet<HierarchicalDbObject *> registered() const { return m_registeredChildren; }
    using MutableHierarchicalDbObject::differentThanCopy;

signals:
    void nameChanged();
    void leavesChanged();

protected:
    // The id -1 marks the leaf as new; it receives a real one when it is first stored.
    void addEmptyQMLChild() override { append(-1, QStringLiteral("new")); }
    int saveCurrentDbObject() override { return m_table->store(dbId(), m_name); }
    bool deleteCurrentDbObject() override { return m_table->remove(dbId()); }
    // A set carries no order, so the position of a leaf in the list cannot count as a
    // modification.
    QSet<HierarchicalDbObject *> currentlyVisibleChildren() const override
    {
        QSet<HierarchicalDbObject *> set;
        for (Leaf *leaf : m_leaves)
            set.insert(leaf);
        return set;
    }
    // Appends at the end, as the former position is not recorded; several restored children come
    // in the unspecified order of the set. One signal follows when the list is complete.
    void restoreRemovedChildren(QSet<HierarchicalDbObject *> const &children) override
    {
        for (HierarchicalDbObject *child : children)
            m_leaves.append(static_cast<Leaf *>(child));
        emit leavesChanged();
    }
    void removeUnregisteredChildren(QSet<HierarchicalDbObject *> const &children) override
    {
        for (HierarchicalDbObject *child : children) {
            // The pointer leaves the list before the object is released, so the list never holds a
            // deleted leaf. Deletion waits for the event loop, which is why tests poll or send the
            // posted events before checking for it.
            m_leaves.removeAll(static_cast<Leaf *>(child));
            child->deleteLater();
        }
        emit leavesChanged();
    }
    bool hasEqualDbValues(Folder const &other) const override { return m_name == other.m_name; }
    void loadDbSavedValues(Folder const &other) override { setName(other.m_name); }
    std::unique_ptr<Folder> localDbValuesCopyObject() const override { return std::make_unique<Folder>(*this); }

private:
    Table *m_table;
    QString m_name;
    QList<Leaf *> m_leaves;
};

// A stored folder "f" (id 1) with leaves "a" (id 2) and "b" (id 3).
struct Stored
{
    // The objects keep a plain pointer to the table, so it is declared before the folder and
    // thereby destroyed after it.
    Table table;
    std::unique_ptr<Folder> folder;

    Stored()
    {
        table.rows = { { 1, "f" }, { 2, "a" }, { 3, "b" } };
        folder = std::make_unique<Folder>(table, 1, "f");
        folder->append(2, "a");
        folder->append(3, "b");
    }
};

} // namespace

class TestMutableHierarchicalDbObject : public QObject
{
    Q_OBJECT

private slots:
    void trackingTwiceKeepsTheFirstCopy();
    void editsAndTheirReversal_data();
    void editsAndTheirReversal();
    void trackingWithoutRecursion();
    void leafModifiedExactlyWhenValueDiffers();
    void saveWalk();
    void failedDeleteKeepsTheChild_data();
    void failedDeleteKeepsTheChild();
    void saveFailures_data();
    void saveFailures();
    void discardRestoresValuesAndChildren();
    void switchingOff();
    void signalListIsSharedPerType();
};

void TestMutableHierarchicalDbObject::trackingTwiceKeepsTheFirstCopy()
{
    Stored s;
    s.folder->enableModificationTracking(true);
    Folder const *copy = s.folder->dbCopy();
    QVERIFY(copy);
    s.folder->setName("g");
    s.folder->enableModificationTracking(true);
    // Had the second call taken a new copy, "g" would have become the reference and the unsaved
    // rename would no longer count as a modification.
    QCOMPARE(s.folder->dbCopy(), copy);
    QCOMPARE(copy->name(), QString("f"));
    QVERIFY(s.folder->modified());
    // A second switch-on connected nothing twice: one change flips the flag once.
    QSignalSpy spy(s.folder.get(), &HierarchicalDbObject::modifiedChanged);
    s.folder->setName("f");
    QCOMPARE(spy.count(), 1);
    QVERIFY(!s.folder->modified());
}

enum class Edit
{
    Rename,
    RenameBack,
    LeafValue,
    LeafValueBack,
    Add,
    Remove,
    RemoveAppendAgain
};
// Lets the enum travel through a test data column; it has to stand before the first use in
// addColumn and QFETCH.
Q_DECLARE_METATYPE(Edit)

void TestMutableHierarchicalDbObject::editsAndTheirReversal_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("modified");
    QTest::newRow("name changed") << Edit::Rename << true;
    QTest::newRow("name set back") << Edit::RenameBack << false;
    QTest::newRow("leaf value changed") << Edit::LeafValue << true;
    QTest::newRow("leaf value set back") << Edit::LeafValueBack << false;
    QTest::newRow("child added") << Edit::Add << true;
    QTest::newRow("child removed") << Edit::Remove << true;
    QTest::newRow("child removed and appended again") << Edit::RemoveAppendAgain << false;
}

void TestMutableHierarchicalDbObject::editsAndTheirReversal()
{
    QFETCH(Edit, edit);
    QFETCH(bool, modified);
    Stored s;
    s.folder->enableModificationTracking(true);
    QVERIFY(!s.folder->modified());
    // Fetched before the edit, because a removed leaf can no longer be reached through the list.
    // Nothing is saved here, so the pointer stays valid.
    Leaf *b = s.folder->leaf(1);
    switch (edit) {
    case Edit::Rename:
        s.folder->setName("g");
        break;
    case Edit::RenameBack:
        s.folder->setName("g");
        QVERIFY(s.folder->modified());
        s.folder->setName("f");
        break;
    case Edit::LeafValue:
        b->setValue("c");
        break;
    case Edit::LeafValueBack:
        b->setValue("c");
        QVERIFY(s.folder->modified());
        b->setValue("b");
        break;
    case Edit::Add:
        s.folder->addChild();
        break;
    case Edit::Remove:
        s.folder->removeLeaf(b);
        break;
    case Edit::RemoveAppendAgain:
        s.folder->removeLeaf(b);
        QVERIFY(s.folder->modified());
        s.folder->appendLeaf(b);
        break;
    }
    QCOMPARE(s.folder->modified(), modified);
    // The leaf's flag covers its own value only: removing it modifies the folder, not the leaf.
    QCOMPARE(b->modified(), edit == Edit::LeafValue);
}

void TestMutableHierarchicalDbObject::trackingWithoutRecursion()
{
    Stored s;
    s.folder->enableModificationTracking(false);
    QVERIFY(s.folder->registered().isEmpty());
    QVERIFY(!s.folder->leaf(0)->dbCopy());
    // Its flag keeps its value until the next evaluation, which finds no registered children.
    QVERIFY(!s.folder->modified());
    s.folder->setName("g");
    s.folder->setName("f");
    // The name equals the copy again, but two leaves are visible and none is registered, so the
    // evaluation finds a difference.
    QVERIFY(s.folder->modified());

    Stored r;
    r.folder->enableModificationTracking(true);
    QCOMPARE(r.folder->registered().size(), 2);
    QVERIFY(r.folder->leaf(0)->dbCopy());
    QVERIFY(r.folder->leaf(1)->dbCopy());
}

void TestMutableHierarchicalDbObject::leafModifiedExactlyWhenValueDiffers()
{
    Table table;
    Leaf leaf(table, 5, "x", static_cast<HierarchicalDbObject *>(nullptr));
    leaf.enableModificationTracking();
    QSignalSpy spy(&leaf, &HierarchicalDbObject::modifiedChanged);
    leaf.setValue("y");
    QVERIFY(leaf.modified());
    leaf.setValue("x");
    QVERIFY(!leaf.modified());
    // One emission per change of state: x to y sets the flag, y to x clears it.
    QCOMPARE(spy.count(), 2);
    // A childless object takes the call without any effect on its flag.
    leaf.addChild();
    QVERIFY(!leaf.modified());
}

void TestMutableHierarchicalDbObject::saveWalk()
{
    Stored s;
    s.folder->enableModificationTracking(true);
    // Guarded pointer, because the save deletes this leaf; the other one survives and can be held
    // directly.
    QPointer<Leaf> a = s.folder->leaf(0);
    Leaf *b = s.folder->leaf(1);
    s.folder->setName("g");
    b->setValue("c");
    s.folder->removeLeaf(a);
    s.folder->addChild();
    // With the first leaf gone the list is {b, added}, so the new leaf is at index 1.
    Leaf *added = s.folder->leaf(1);
    QVERIFY(added->isNewObject());

    QVERIFY(s.folder->saveAll());
    // Row 1 goes from f to g, row 2 is deleted with its leaf, row 3 goes from b to c, and the new
    // leaf gets the first free id, 40.
    QCOMPARE(s.table.rows, (QMap<int, QString> { { 1, "g" }, { 3, "c" }, { 40, "new" } }));
    QCOMPARE(added->dbId(), 40);
    QVERIFY(added->dbCopy());
    QCOMPARE(s.folder->registered(), (QSet<HierarchicalDbObject *> { b, added }));
    QCOMPARE(s.folder->dbCopy()->name(), QString("g"));
    QVERIFY(!s.folder->modified());
    QVERIFY(!b->modified());
    QVERIFY(!added->modified());
    // The deletion is deferred, so the event loop has to run before the pointer clears.
    QTRY_VERIFY(a.isNull());

    // The renewed copy is the new reference.
    added->setValue("n2");
    QVERIFY(s.folder->modified());
    added->setValue("new");
    QVERIFY(!s.folder->modified());

    // A new folder takes its id from its first save.
    Table table;
    Folder fresh(table, -1, "h");
    fresh.enableModificationTracking(true);
    // An object that was never stored counts as modified from the start, although its values equal
    // the copy just taken.
    QVERIFY(fresh.modified());
    QSignalSpy idSpy(&fresh, &HierarchicalDbObject::dbIdChanged);
    QVERIFY(fresh.saveAll());
    QCOMPARE(fresh.dbId(), 40);
    QCOMPARE(idSpy.count(), 1);
    QVERIFY(!fresh.modified());
}

void TestMutableHierarchicalDbObject::failedDeleteKeepsTheChild_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("discard");
    QTest::newRow("refused, saved again") << true << false;
    QTest::newRow("refused, discarded") << true << true;
    QTest::newRow("row already gone") << false << false;
}

// A delete the store refuses is a failed save: the child stays registered and the node modified, so the next save
// deletes it and a discard brings it back. A row that is already gone is deleted all the same.
void TestMutableHierarchicalDbObject::failedDeleteKeepsTheChild()
{
    QFETCH(bool, refused);
    QFETCH(bool, discard);
    Stored s;
    s.folder->enableModificationTracking(true);
    QPointer<Leaf> a = s.folder->leaf(0);
    // Read now, since the leaf may be gone by the time the row is looked up.
    int const id = a->dbId();
    // Either the table refuses the delete, or the row vanishes behind the object's back and the
    // delete finds nothing to do.
    if (refused)
        s.table.kept.insert(id);
    else
        s.table.rows.remove(id);
    s.folder->removeLeaf(a);
    s.folder->setName("g");
    QCOMPARE(s.folder->saveAll(), !refused);
    // The folder's own row is written even when the delete of the child is refused.
    QCOMPARE(s.table.rows.value(1), QString("g"));
    QCOMPARE(s.folder->modified(), refused);
    QCOMPARE(s.folder->registered().contains(a.data()), refused);
    // Delivers pending deletions at once. This also makes the opposite check meaningful: in the
    // refused case the leaf still exists although any deferred deletion would have been carried
    // out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(a.isNull(), !refused);
    if (!refused)
        return;
    QVERIFY(s.table.rows.contains(id));

    if (discard) {
        s.folder->discardAll();
        QVERIFY(!s.folder->modified());
        QVERIFY(s.folder->leaves().contains(a.data()));
        // A discard returns to the last stored state, not to the first one. The row with "g" was
        // written by the failed save, so the name stays.
        QCOMPARE(s.folder->name(), QString("g"));
        return;
    }
    s.table.kept.clear();
    QVERIFY(s.folder->saveAll());
    QVERIFY(!s.folder->modified());
    QVERIFY(!s.table.rows.contains(id));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(a.isNull());
}

void TestMutableHierarchicalDbObject::saveFailures_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("folderRowWritten");
    QTest::addColumn<bool>("folderModifiedAfter");
    // The folder's row is stored before its children. If "g" is refused nothing is written,
    // whereas a refused "c" or "new" leaves the folder row already updated. The folder stays
    // modified in all three cases.
    QTest::newRow("own row") << "g" << false << true;
    QTest::newRow("registered child") << "c" << true << true;
    QTest::newRow("new child") << "new" << true << true;
}

void TestMutableHierarchicalDbObject::saveFailures()
{
    QFETCH(QString, failing);
    QFETCH(bool, folderRowWritten);
    QFETCH(bool, folderModifiedAfter);
    Stored s;
    s.folder->enableModificationTracking(true);
    s.folder->setName("g");
    s.folder->leaf(1)->setValue("c");
    s.folder->addChild();
    s.table.failing.insert(failing);

    QVERIFY(!s.folder->saveAll());
    QCOMPARE(s.table.rows.value(1), folderRowWritten ? QString("g") : QString("f"));
    // The reference copy follows the row: it is renewed once the folder's own row is stored, even
    // if a child fails afterwards.
    QCOMPARE(s.folder->dbCopy()->name(), folderRowWritten ? QString("g") : QString("f"));
    QCOMPARE(s.folder->modified(), folderModifiedAfter);

    // Once the row can be stored, the next save completes the tree.
    s.table.failing.clear();
    QVERIFY(s.folder->saveAll());
    QVERIFY(!s.folder->modified());
    // Values come in the order of the ids 1, 2, 3 and 40. Four entries also show that the repeated
    // save did not store the new leaf twice.
    QCOMPARE(s.table.rows.values(), (QStringList { "g", "a", "c", "new" }));
}

void TestMutableHierarchicalDbObject::discardRestoresValuesAndChildren()
{
    Stored s;
    s.folder->enableModificationTracking(true);
    Leaf *a = s.folder->leaf(0);
    Leaf *b = s.folder->leaf(1);
    s.folder->setName("g");
    b->setValue("c");
    s.folder->removeLeaf(a);
    s.folder->addChild();
    // The new leaf was never stored, so the discard deletes it; the guarded pointer lets the test
    // see that.
    QPointer<Leaf> added = s.folder->leaf(1);

    s.folder->discardAll();
    QCOMPARE(s.folder->name(), QString("f"));
    // The removed child comes back at the end of the list.
    QCOMPARE(s.folder->leaves(), (QList<Leaf *> { b, a }));
    QCOMPARE(s.folder->values(), (QStringList { "b", "a" }));
    QVERIFY(!s.folder->modified());
    QVERIFY(!b->modified());
    QTRY_VERIFY(added.isNull());
    // Discarding works on the objects only and leaves the table as it was.
    QCOMPARE(s.table.rows, (QMap<int, QString> { { 1, "f" }, { 2, "a" }, { 3, "b" } }));

    // Created after the first discard, so that the warning can only come from the second one,
    // which finds nothing modified.
    LogLineCatcher catcher;
    s.folder->discardAll();
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Warning), "Not modified, nothing to discard"));
}

void TestMutableHierarchicalDbObject::switchingOff()
{
    Stored s;
    s.folder->enableModificationTracking(true);
    s.folder->setName("g");
    Leaf *a = s.folder->leaf(0);
    s.folder->disableModificationTracking(true);
    QVERIFY(!s.folder->tracking());
    QVERIFY(!s.folder->dbCopy());
    QVERIFY(!a->dbCopy());
    QVERIFY(s.folder->registered().isEmpty());

    // Untracked changes no longer reach the flag, which keeps its last value.
    QSignalSpy spy(s.folder.get(), &HierarchicalDbObject::modifiedChanged);
    s.folder->setName("f");
    a->setValue("z");
    QCOMPARE(spy.count(), 0);
    // The name is "f" again, but without a copy to compare with, the folder counts as different.
    QVERIFY(s.folder->differentThanCopy());
    LogLineCatcher catcher;
    // Asking for the flag while tracking is off logs an error and still returns the last value,
    // here true from the rename to "g".
    QVERIFY(s.folder->modified());
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Error), "Modification tracking has not been enabled"));

    // Switched on again, the current values are the new reference.
    s.folder->enableModificationTracking(true);
    QCOMPARE(s.folder->dbCopy()->name(), QString("f"));
    // The reference for this leaf is now "z", so going back to its first value "a" is a
    // modification.
    a->setValue("a");
    QVERIFY(s.folder->modified());
}

void TestMutableHierarchicalDbObject::signalListIsSharedPerType()
{
    // Equal addresses show that the list is one object per type and not built anew at each call.
    // Folder and Leaf still have separate lists, with two signals and one.
    QCOMPARE(&Folder::dbPropertyChangedSignals(), &Folder::dbPropertyChangedSignals());
    QCOMPARE(Folder::dbPropertyChangedSignals().size(), 2);
    QVERIFY(Folder::dbPropertyChangedSignals().first() == &Folder::nameChanged);
    QCOMPARE(Leaf::dbPropertyChangedSignals().size(), 1);
}

QTEST_GUILESS_MAIN(TestMutableHierarchicalDbObject)
#include "tst_mutablehierarchicaldbobject.moc"
