import QtQuick 2.15
import com.zt 1.0

// The "Questionnaire" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionQuestionnaireSettings
    title: qsTr("Questionnaire") + tr.bind
    saveDiscardVisible: false
}
