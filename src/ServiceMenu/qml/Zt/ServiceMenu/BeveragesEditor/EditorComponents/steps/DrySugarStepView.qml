import QtQuick 2.15

// The page of a dry-sugar step: the Basic tab alone.
StepBaseView {
    id: root
}
