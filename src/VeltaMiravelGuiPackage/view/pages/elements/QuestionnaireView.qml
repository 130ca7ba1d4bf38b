import QtQuick 2.15

// The satisfaction questionnaire: the operator's title and question and four emoticons, angry (1) to happy (4).
Rectangle {
    id: root

    signal answered(int answer)

    visible: false
    width: 980
    height: 195
    radius: 20
    color: "#e6202020"
    border.color: "white"
    border.width: 1

    MouseArea {
        anchors.fill: parent
    }

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 30
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - emoticons.width - 90
        spacing: 8

        Text {
            objectName: "questionnaireTitle"
            width: parent.width
            text: qsTranslate("$User:Questionnaire", "Questionnaire Title") + tr.bind
            color: "white"
            font.family: "Open Sans"
            font.pixelSize: 32
            font.bold: true
            elide: Text.ElideRight
        }

        Text {
            objectName: "questionnaireString"
            width: parent.width
            text: qsTranslate("$User:Questionnaire", "Questionnaire String") + tr.bind
            color: "white"
            font.family: "Open Sans"
            font.pixelSize: 24
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }

    Row {
        id: emoticons

        anchors.right: parent.right
        anchors.rightMargin: 30
        anchors.verticalCenter: parent.verticalCenter
        spacing: 15

        Repeater {
            model: [
                { name: "angry", answer: 1 },
                { name: "sad", answer: 2 },
                { name: "smiling", answer: 3 },
                { name: "happy", answer: 4 }
            ]

            delegate: Image {
                objectName: "questionnaireAnswer" + modelData.answer
                width: 105
                height: 105
                source: "qrc:/view/images/dispensing/" + modelData.name + ".png"
                scale: area.pressed ? 0.9 : 1

                MouseArea {
                    id: area

                    anchors.fill: parent
                    onClicked: root.answered(modelData.answer)
                }
            }
        }
    }
}
