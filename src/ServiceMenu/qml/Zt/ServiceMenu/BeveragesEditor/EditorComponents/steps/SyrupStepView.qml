import QtQuick 2.15

// The page of a syrup step: the Basic tab alone (the syrup dose as a time, no ingredient rows).
StepBaseView {
    id: root
}
