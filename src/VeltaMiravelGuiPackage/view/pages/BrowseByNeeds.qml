import QtQuick 2.15
import "../controls"

// The product filter.
SelectionBaseView {
}
