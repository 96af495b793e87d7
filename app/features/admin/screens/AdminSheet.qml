import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// A bottom sheet about one account: a grip, the account's name and e-mail, then the sheet's own
// rows. It says once, by finished(), how it closed: false unless the sheet set its result.
Drawer {
    id: sheet
    property var account
    property bool result: false
    // While an action runs the sheet cannot be dismissed.
    property bool locked: false
    default property alias body: column.data

    signal finished(bool result)

    function finish(value) {
        result = value === true
        close()
    }

    parent: Overlay.overlay
    // Above the page, outside its style: the sheet takes the theme in force itself.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.dark ? "#9DB4F0" : AppTheme.navy
    edge: Qt.BottomEdge
    width: parent ? parent.width : 480
    height: Math.min(parent ? parent.height * 0.9 : 640, column.implicitHeight + 36)
    // Opened by the page only, never by a drag from the window's edge.
    dragMargin: 0
    interactive: !locked
    modal: true
    dim: true
    // The dark theme's own dimming is light grey, which washes the page out.
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }
    closePolicy: locked ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: result = false
    onClosed: finished(result)

    background: Rectangle {
        color: Theme.surface
        radius: 20
        // Square lower corners: the sheet stands on the window's edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 36
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(flick.width - 48, 560)
            x: (flick.width - width) / 2
            y: 12
            spacing: 6

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 10
                implicitWidth: 40
                implicitHeight: 4
                radius: 2
                color: Theme.divider
            }
            Label {
                objectName: "sheetName"
                Layout.fillWidth: true
                text: sheet.account ? sheet.account.displayName : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.text
                font.pixelSize: 19
                font.weight: Font.Bold
            }
            Label {
                objectName: "sheetEmail"
                Layout.fillWidth: true
                Layout.bottomMargin: 6
                text: sheet.account ? sheet.account.email : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.secondaryText
                font.pixelSize: 13
            }
        }
    }
}
