import QtQuick 2.15

// One picture property of an edited object (its address in `target[propertyName]`), offered to the image tile and
// the file dialog as a picture handler, like the products' own DatabaseImage handlers. edited() follows each change.
QtObject {
    property QtObject target: null
    property string propertyName: ""
    property string imageTitle: ""
    property bool optional: true
    readonly property url url: target && propertyName !== "" ? target[propertyName] : ""
    readonly property bool empty: String(url) === ""

    signal edited()

    function setUrl(address) {
        if (!target || propertyName === "")
            return false
        target[propertyName] = address
        edited()
        return true
    }

    function clear() {
        if (!target || propertyName === "" || empty)
            return
        target[propertyName] = ""
        edited()
    }
}
