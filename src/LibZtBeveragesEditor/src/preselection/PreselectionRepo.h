#pragma once

#include "ztbeverageseditor_export.h"

#include "product/RecipeCustomization.h"

#include <QMap>
#include <QObject>

class Preselection;

// The process-wide repository of pre-selections, built from the model's customisation settings when the
// editor loads a configuration and released when it unloads. While loaded it owns every pre-selection with
// its customisation and adjustments; the only one is the sugar pre-selection.
class ZTBEVERAGESEDITOR_EXPORT PreselectionRepo : public QObject
{
    Q_OBJECT

public:
    static PreselectionRepo *getInstance();

    void load();
    void unload();
    // Null while not loaded or without an entry for the type.
    Preselection *preselection(RecipeCustomization::CustomizationType type) const;
    bool isLoaded() const { return m_loaded; }
    void setLoaded(bool loaded);

signals:
    void loadedChanged();

private:
    PreselectionRepo() = default;
    // At process exit no event loop runs the deferred deletions: what is still loaded goes at once.
    ~PreselectionRepo() override;
    // The pre-selection with its customisation and adjustments, deleted on the next turn of the event loop.
    static void release(Preselection *preselection);

    bool m_loaded = false;
    QMap<RecipeCustomization::CustomizationType, Preselection *> m_preselections;
};
