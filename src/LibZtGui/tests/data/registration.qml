import QtQuick 2.15
import com.zt 1.0

// Small nodes for numbering and registration, and an entry QML moves between them.
Item {
    id: screen

    function adopt(target) { loose.parent = target === "other" ? other : numbered }
    function release() { loose.parent = screen }
    function renameNoAction(text) { noAction.title = text }

    MenuNode {
        id: numbered
        objectName: "numbered"
        action: MenuItem.ActionSystem

        MenuItem { objectName: "info"; menuIndex: 0; action: MenuItem.ActionRoot; title: "Info" }
        MenuItem { objectName: "first"; action: MenuItem.ActionLanguages; title: "Langues" }
        MenuItem { objectName: "second"; action: MenuItem.ActionSetDataTime; title: "Date" }
        MenuItem { objectName: "third"; action: MenuItem.ActionSwUpdate; title: "Mise à jour" }
        MenuItem { objectName: "seventh"; menuIndex: 7; action: MenuItem.ActionMachineNumber; title: "Numéro" }
        MenuItem { objectName: "eighth"; action: MenuItem.ActionSystemReboot; title: "Redémarrage" }
    }

    MenuNode {
        id: other
        objectName: "other"
        action: MenuItem.ActionConfig

        MenuItem { objectName: "negative"; menuIndex: -5; action: MenuItem.ActionSelect; title: "Négatif" }
    }

    MenuNode {
        objectName: "empty"
        action: MenuItem.ActionTest
    }

    MenuNode {
        objectName: "missing"
        action: MenuItem.ActionDevelopment

        MenuItem { id: noAction; objectName: "noAction"; title: "Sans action" }
    }

    MenuItem {
        id: loose
        objectName: "loose"
        action: MenuItem.ActionFilling
        title: "Remplissage"
    }
}
