import QtQuick 2.15
import com.zt 1.0
import Zt.ServiceMenu 1.0
import "qrc:/Zt/ServiceMenu"
import "qrc:/Zt/ServiceMenu/Components"

// The tests' menu definition for the import and export pages: the module's import/export level as the
// definitions place it, and the transfer pages the development and media menus hold.
Item {
    id: definition

    BaseView {
        menuIndex: 0
        action: MenuItem.ActionRoot
        title: qsTr("Test pages") + tr.bind
        saveDiscardVisible: false
        content: Component {
            TechnicalPageContent {}
        }
    }
    ImportExportMenu {}
    PlaylistImportExport {}
    DevelopmentExport {}
    DevelopmentExportMenu {}
    DosesExportMenu {}
    MachineDatabaseExport {}
    DevelopmentImportEvadtsConf {}
    SimulatorTestsImportExport {}
    TranslationImportExport {}
}
