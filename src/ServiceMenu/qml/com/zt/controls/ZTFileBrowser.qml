import QtQuick 2.15
import com.zt 1.0

// The files and folders of one folder (below rootFolder), one line each; a tap on a file selects it, on a
// folder opens it ("..", when shown, goes up).
Item {
    id: root

    property string folder: rootFolder
    property string rootFolder: ""
    property var nameFilters: []
    property bool showFiles: true
    property bool showDirs: true
    property bool showDirsFirst: true
    property bool showDotAndDotDot: false
    property bool displayFileExtensions: true
    property string selectedFile: ""
    property string selectedFolder: ""
    property string selectedFilename: ""
    property bool isFileSelected: selectedFile !== ""
    property bool isDotDotSelected: false
    property int selectedIndex: -1
    property int delegateHeight: 60
    property int pixelSize: 24
    readonly property alias count: list.count
    readonly property alias fileModel: files

    signal fileClicked(string filePath)
    signal folderClicked(string folderPath)

    function update() {
        files.update()
    }

    function clearSelection() {
        selectedIndex = -1
        selectedFile = ""
        selectedFilename = ""
        selectedFolder = ""
        isDotDotSelected = false
    }

    // A user's tap on the entry at index.
    function choose(index) {
        var entry = files.get(index)
        if (!entry || entry.fileName === ".")
            return
        var name = entry.fileName
        var path = entry.filePath
        if (name === "..") {
            clearSelection()
            isDotDotSelected = true
            var up = folder.replace(/\/+$/, "")
            folder = up.substring(0, up.lastIndexOf("/") + 1)
            folderClicked(folder)
            return
        }
        if (entry.isDirectory) {
            clearSelection()
            selectedFolder = path
            folder = path
            folderClicked(path)
            return
        }
        isDotDotSelected = false
        selectedIndex = index
        selectedFile = path
        selectedFilename = name
        selectedFolder = files.folder
        fileClicked(path)
    }

    onFolderChanged: clearSelection()

    FileSystemModel {
        id: files

        rootFolder: root.rootFolder
        folder: root.folder
        nameFilters: root.nameFilters
        showFiles: root.showFiles
        showDirs: root.showDirs
        showDirsFirst: root.showDirsFirst
        showDotAndDotDot: root.showDotAndDotDot
    }

    ZTListView {
        id: list

        anchors.fill: parent
        model: files

        delegate: Rectangle {
            objectName: "fileEntry" + index
            // The folder's own "." entry leads nowhere: only ".." is offered.
            visible: model.fileName !== "."
            width: list.width
            height: visible ? root.delegateHeight : 0
            color: index === root.selectedIndex ? "#cfe0f5" : (index % 2 ? "#f4f4f4" : "white")

            Text {
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 15
                text: (model.isDirectory ? "[" : "")
                      + (root.displayFileExtensions || model.isDirectory ? model.fileName : model.fileBaseName)
                      + (model.isDirectory ? "]" : "")
                font.pixelSize: root.pixelSize
            }

            MouseArea {
                anchors.fill: parent
                onClicked: root.choose(index)
            }
        }
    }
}
