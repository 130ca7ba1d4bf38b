import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Questionnaire" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionQuestionnaireSettings
    title: qsTr("Questionnaire") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
