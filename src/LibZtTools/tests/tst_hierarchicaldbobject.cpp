/*
 * Exercises HierarchicalDbObject through a small Node subclass that stores names in an in-memory
 * Table, so a tree can be changed, saved and discarded without a database. Node supplies the
 * overrides the base class calls and records most of those calls in a list, which lets the tests
 * check both the resulting rows and which steps ran. A change travels as a signal from the edited
 * node to updateModified, which asks differentThanCopy, and from there up to the ancestors.
 * Tracking has to be enabled after the tree is built, because that moment fixes the state later
 * changes are compared with.
 */
#include "hierarchical/HierarchicalDbObject.h"

#include "LogTestHelpers.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using tools::HierarchicalDbObject;

namespace {

// Rows of a pretend table: id to name. Names listed in failing cannot be stored.
struct Table
{
    QMap<int, QString> rows;
    int nextId = 12;
    QSet<QString> failing;
};

// A tree node with one value, a name, and a list of visible children.
class Node : public HierarchicalDbObject
{
    Q_OBJECT
public:
    Node(Table &table, int id, QString name, QObject *parent)
        : HierarchicalDbObject(id, parent)
        , m_table(table)
        , m_name(std::move(name))
    {
    }
    // Chosen when the parent is itself a Node. The callers that want no parent cast nullptr to
    // QObject, since a plain nullptr would fit both constructors and not compile.
    Node(Table &table, int id, QString name, Node *parent)
        : HierarchicalDbObject(id, parent)
        , m_table(table)
        , m_name(std::move(name))
    {
        // No childrenChanged is emitted here, so whoever builds a child under a tracked node has
        // to emit it, as addEmptyQMLChild does.
        parent->m_children.append(this);
    }

    QString name() const { return m_name; }
    void setName(QString const &name)
    {
        if (name == m_name)
            return;
        m_name = name;
        emit nameChanged();
    }
    QList<Node *> children() const { return m_children; }
    void removeChild(Node *child)
    {
        // Only takes the child out of the visible list. The object and its table row stay until
        // the tree is saved, which is what lets a discard bring the child back.
        m_children.removeAll(child);
        emit childrenChanged();
    }
    Node *child(int i) const { return m_children.at(i); }

    void enableModificationTracking(bool recursive) override
    {
        // Without this guard a second call would connect the signals twice, and would also replace
        // the saved copy with the current, perhaps edited, state.
        if (m_trackingEnabled)
            return;
        // The copy is taken before the signals are connected, so the state at this moment is what
        // counts as unmodified.
        resetCopy();
        connect(this, &Node::nameChanged, this, &HierarchicalDbObject::updateModified);
        connect(this, &Node::childrenChanged, this, &HierarchicalDbObject::updateModified);
        m_trackingEnabled = true;
        if (recursive)
            enableChildrenModificationTracking();
    }
    void disableModificationTracking(bool recursive) override
    {
        if (!m_trackingEnabled)
            return;
        if (recursive)
            disableChildrenModificationTracking();
        // Names the exact signal and slot, so other listeners such as a QSignalSpy stay connected.
        disconnect(this, &Node::nameChanged, this, &HierarchicalDbObject::updateModified);
        disconnect(this, &Node::childrenChanged, this, &HierarchicalDbObject::updateModified);
        m_trackingEnabled = false;
    }
    bool tracking() const { return m_trackingEnabled; }
    QSet<HierarchicalDbObject *> registered() const { return m_registeredChildren; }
    using HierarchicalDbObject::dbStoredChildrenMap;
    using HierarchicalDbObject::registerChild;

    // Mutable because differentThanCopy is const and still has to record that it was called.
    mutable QStringList calls;
    QSet<HierarchicalDbObject *> restored;
    QSet<HierarchicalDbObject *> removed;

signals:
    void nameChanged();
    void childrenChanged();

protected:
    void addEmptyQMLChild() override
    {
        calls.append("addEmptyQMLChild");
        // The constructor adds the node to m_children, so the pointer needs no keeping here. Id -1
        // marks it as not yet stored, and the signal follows only once the list holds it.
        new Node(m_table, -1, QString(), this);
        emit childrenChanged();
    }
    int saveCurrentDbObject() override
    {
        calls.append("save");
        // Failure is chosen by name and decided before an id is taken, so a failed store neither
        // uses up nextId nor touches the rows.
        if (m_table.failing.contains(m_name))
            return -1;
        // A stored node keeps its id and overwrites its row; a new one takes the next free id. The
        // first new node of a table gets 12 and leaves nextId at 13.
        int const id = dbId() >= 0 ? dbId() : m_table.nextId++;
        m_table.rows[id] = m_name;
        return id;
    }
    bool deleteCurrentDbObject() override
    {
        calls.append("delete");
        // False when the table has no row under this id, as for a node that was never stored.
        return m_table.rows.remove(dbId()) > 0;
    }
    QSet<HierarchicalDbObject *> currentlyVisibleChildren() const override
    {
        QSet<HierarchicalDbObject *> visible;
        for (Node *child : m_children)
            visible.insert(child);
        return visible;
    }
    bool differentThanCopy() const override
    {
        calls.append("differentThanCopy");
        // The lists are compared as pointers in order, so adding, removing or reordering children
        // counts as a change, while a renamed child does not show here. A new object differs even
        // when nothing was edited.
        if (m_name != m_savedName || m_children != m_savedChildren || isNewObject())
            return true;
        for (Node *child : m_children) {
            // Tracking is checked first because modified() logs an error on an object that is not
            // tracked. This step is what carries a change deep in the tree up to its ancestors.
            if (child->m_trackingEnabled && child->modified())
                return true;
        }
        return false;
    }
    void restoreRemovedChildren(QSet<HierarchicalDbObject *> const &children) override
    {
        calls.append("restoreRemovedChildren");
        restored = children;
        // Puts back the whole saved list instead of appending the given children, so a removed
        // child returns to its old position.
        m_children = m_savedChildren;
    }
    void removeUnregisteredChildren(QSet<HierarchicalDbObject *> const &children) override
    {
        calls.append("removeUnregisteredChildren");
        removed = children;
        for (HierarchicalDbObject *child : children) {
            // The child leaves the list at once but is destroyed only when the event loop runs, so
            // tests must wait before checking that it is gone. The cast holds because the trees
            // here are built of Nodes only.
            m_children.removeAll(static_cast<Node *>(child));
            child->deleteLater();
        }
    }
    void resetCopy() override
    {
        calls.append("resetCopy");
        m_savedName = m_name;
        m_savedChildren = m_children;
    }
    void loadDbSavedValues() override
    {
        calls.append("loadDbSavedValues");
        // Only the name is put back here; the list of children is restored by
        // restoreRemovedChildren. setName emits nothing if the name is already the saved one.
        setName(m_savedName);
        emit childrenChanged();
    }

private:
    Table &m_table;
    QString m_name;
    QString m_savedName;
    QList<Node *> m_children;
    QList<Node *> m_savedChildren;
};

// root(1) with children a(2) and b(3); a has child a1(4).
struct Tree
{
    Table table;
    // The order of these members matters: they are initialized top to bottom, root refers to
    // table, a and b need root, and a1 needs a.
    Node root { table, 1, "root", static_cast<QObject *>(nullptr) };
    Node *a = new Node(table, 2, "a", &root);
    Node *b = new Node(table, 3, "b", &root);
    Node *a1 = new Node(table, 4, "a1", a);

    Tree()
    {
        table.rows = { { 1, "root" }, { 2, "a" }, { 3, "b" }, { 4, "a1" } };
        // Comes after the nodes and rows exist, so the complete tree becomes the saved state and
        // root starts out unmodified.
        root.enableModificationTracking(true);
    }
};

} // namespace

class TestHierarchicalDbObject : public QObject
{
    Q_OBJECT

private slots:
    void newObjectSaved();
    void modificationPropagatesAndSaves();
    void discardUnmodified();
    void discardRestoresTree();
    void removedChildDeletedOnSave();
    void addedChildStoredOnSave();
    void failedStores_data();
    void failedStores();
    void registerTwice();
    void storedChildrenMap();
    void trackingOff();
    void disableRecursive();
};

void TestHierarchicalDbObject::newObjectSaved()
{
    Table table;
    Node node(table, -1, "new", static_cast<QObject *>(nullptr));
    node.enableModificationTracking(false);
    QVERIFY(node.modified());
    QVERIFY(node.property("newObject").toBool());
    // The spies are created after tracking is enabled, so their counts cover the save alone.
    QSignalSpy idChanged(&node, &HierarchicalDbObject::dbIdChanged);
    QSignalSpy modifiedChanged(&node, &HierarchicalDbObject::modifiedChanged);
    QVERIFY(node.saveAll());
    QCOMPARE(node.dbId(), 12);
    QCOMPARE(node.property("dbId").toInt(), 12);
    QVERIFY(!node.isNewObject());
    QCOMPARE(idChanged.count(), 1);
    QVERIFY(!node.modified());
    QCOMPARE(modifiedChanged.count(), 1);
    QCOMPARE(table.rows.value(12), QStringLiteral("new"));
}

// The edit is made two levels down: a1, a and root become modified while the sibling b does not,
// and root announces it once. Calling saveAll by name also checks that it can be reached through
// the meta-object system.
void TestHierarchicalDbObject::modificationPropagatesAndSaves()
{
    Tree tree;
    QVERIFY(!tree.root.modified());
    QSignalSpy rootModified(&tree.root, &HierarchicalDbObject::modifiedChanged);
    tree.a1->setName("a1 edited");
    QVERIFY(tree.a1->modified());
    QVERIFY(tree.a->modified());
    QVERIFY(tree.root.modified());
    QVERIFY(!tree.b->modified());
    QCOMPARE(rootModified.count(), 1);

    tree.b->calls.clear();
    QVERIFY(QMetaObject::invokeMethod(&tree.root, "saveAll"));
    QCOMPARE(tree.table.rows.value(4), QStringLiteral("a1 edited"));
    QVERIFY(!tree.a1->modified());
    QVERIFY(!tree.a->modified());
    QVERIFY(!tree.root.modified());
    QVERIFY(!tree.b->calls.contains("save")); // unmodified children are not stored
}

void TestHierarchicalDbObject::discardUnmodified()
{
    Tree tree;
    tree.root.calls.clear();
    LogLineCatcher catcher;
    tree.root.discardAll();
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.first().startsWith(
        "void tools::HierarchicalDbObject::discardAll() : Not modified, nothing to discard"));
    // An empty list shows that the refused discard ran none of the recording overrides, not even a
    // comparison.
    QVERIFY(tree.root.calls.isEmpty());
}

// Combines a rename of the root, a rename two levels down, a removed child and an added one, and
// expects a single discard to undo them all.
void TestHierarchicalDbObject::discardRestoresTree()
{
    Tree tree;
    tree.root.setName("renamed");
    tree.a1->setName("a1 renamed");
    Node *b = tree.b;
    tree.root.removeChild(b);
    tree.root.addChild();
    // QPointer turns null when the node is destroyed. Right after the discard it still points to
    // the node, whose deletion is pending, so the set comparison below is valid.
    QPointer<Node> added = tree.root.children().last();
    QVERIFY(tree.root.modified());

    tree.root.discardAll();
    QCOMPARE(tree.root.restored, QSet<HierarchicalDbObject *> { b });
    QCOMPARE(tree.root.removed, QSet<HierarchicalDbObject *> { added.data() });
    QCOMPARE(tree.root.name(), QStringLiteral("root"));
    QCOMPARE(tree.a1->name(), QStringLiteral("a1"));
    QCOMPARE(tree.root.children(), (QList<Node *> { tree.a, b }));
    QVERIFY(!tree.root.modified());
    QVERIFY(!tree.a->modified());
    QTRY_VERIFY(added.isNull());
}

void TestHierarchicalDbObject::removedChildDeletedOnSave()
{
    Tree tree;
    QPointer<Node> a = tree.a;
    tree.root.removeChild(tree.a);
    QVERIFY(tree.root.modified());
    QVERIFY(tree.root.saveAll());
    QVERIFY(!tree.table.rows.contains(2));
    QVERIFY(!tree.root.registered().contains(a.data()));
    QVERIFY(!tree.root.modified());
    QTRY_VERIFY(a.isNull());
}

void TestHierarchicalDbObject::addedChildStoredOnSave()
{
    Tree tree;
    tree.a->addChild();
    Node *added = tree.a->children().last();
    added->setName("fresh");
    QVERIFY(tree.root.modified());
    QVERIFY(tree.root.saveAll());
    QCOMPARE(added->dbId(), 12);
    QCOMPARE(tree.table.rows.value(12), QStringLiteral("fresh"));
    QVERIFY(tree.a->registered().contains(added));
    QVERIFY(added->tracking());
    QVERIFY(!added->modified());
    QVERIFY(!tree.root.modified());

    // It now takes part in tracking like the others.
    added->setName("fresher");
    QVERIFY(tree.root.modified());
}

// The same three edits are made for each row; only the name that cannot be stored differs, which
// moves the failure to another place in the tree.
void TestHierarchicalDbObject::failedStores_data()
{
    QTest::addColumn<QString>("failing");
    QTest::newRow("the object itself") << "root edited";
    QTest::newRow("a modified child") << "a1 edited";
    QTest::newRow("a new child") << "fresh";
}

void TestHierarchicalDbObject::failedStores()
{
    QFETCH(QString, failing);
    Tree tree;
    tree.table.failing.insert(failing);
    tree.root.setName("root edited");
    tree.a1->setName("a1 edited");
    tree.b->addChild();
    tree.b->children().last()->setName("fresh");

    QVERIFY(!tree.root.saveAll());
    // The tree must stay modified after a failure, so that a later saveAll still has something to
    // store.
    QVERIFY(tree.root.modified());
    QVERIFY(tree.root.property("modified").toBool());

    // Once the store works again, the whole tree is saved.
    tree.table.failing.clear();
    QVERIFY(tree.root.saveAll());
    QVERIFY(!tree.root.modified());
    QCOMPARE(tree.table.rows.value(1), QStringLiteral("root edited"));
    QCOMPARE(tree.table.rows.value(4), QStringLiteral("a1 edited"));
    QVERIFY(tree.table.rows.values().contains("fresh"));
}

// Enabling tracking has already registered a, so these are repeats. A doubled connection would
// show as two comparisons in root for one rename.
void TestHierarchicalDbObject::registerTwice()
{
    Tree tree;
    tree.root.registerChild(tree.a);
    tree.root.registerChild(tree.a);
    QCOMPARE(tree.root.registered().size(), 2);
    tree.root.calls.clear();
    tree.a->setName("x");
    QCOMPARE(tree.root.calls.count("differentThanCopy"), 1);
}

void TestHierarchicalDbObject::storedChildrenMap()
{
    Tree tree;
    tree.root.addChild();
    Node *fresh = tree.root.children().last();
    tree.root.registerChild(fresh);
    QMap<int, HierarchicalDbObject *> const stored = tree.root.dbStoredChildrenMap();
    // The new child is registered too, but its id is -1, so the map leaves it out.
    QCOMPARE(stored.keys(), (QList<int> { 2, 3 }));
    QCOMPARE(stored.value(2), tree.a);
}

// Without tracking, reading modified gives false and logs an error, while saveAll still stores the
// row and succeeds, also with errors logged.
void TestHierarchicalDbObject::trackingOff()
{
    Table table;
    Node node(table, 5, "plain", static_cast<QObject *>(nullptr));
    LogLineCatcher catcher;
    QVERIFY(!node.property("modified").toBool());
    QStringList errors = caughtMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().startsWith("bool tools::HierarchicalDbObject::modified() const : Modification tracking "
                                      "has not been enabled, should not use modification related properties"));

    // Cleared so that index 0 below is the first error of saveAll and not the one from reading the
    // property.
    catcher.lines.clear();
    QVERIFY(node.saveAll());
    errors = caughtMessages(catcher, LogLevel::Error);
    QVERIFY(errors.size() >= 2);
    QVERIFY(errors.at(0).startsWith("bool tools::HierarchicalDbObject::saveAll()"));
    QVERIFY(errors.at(1).contains("Cannot save object without modification tracking enabled"));
    QCOMPARE(table.rows.value(5), QStringLiteral("plain"));
}

void TestHierarchicalDbObject::disableRecursive()
{
    Tree tree;
    tree.root.disableModificationTracking(true);
    QVERIFY(tree.root.registered().isEmpty());
    QVERIFY(tree.a->registered().isEmpty());
    QVERIFY(!tree.a1->tracking());
    LogLineCatcher catcher;
    tree.a1->setName("untracked");
    // With its signals disconnected, the rename no longer reaches updateModified, so nothing
    // complains about missing tracking.
    QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
}

QTEST_GUILESS_MAIN(TestHierarchicalDbObject)
#include "tst_hierarchicaldbobject.moc"
