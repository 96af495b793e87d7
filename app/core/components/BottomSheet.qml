import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// A modal sheet that rises from the window's lower edge: a grip, then the sheet's own rows in a
// centred column that scrolls when the window is short. It says once, by finished(), how it
// closed: false unless the sheet set its result with finish(true).
Drawer {
    id: sheet
    property bool result: false
    // While an action runs the sheet cannot be dismissed.
    property bool locked: false
    property real maximumColumnWidth: AppTheme.sheetMaxWidth
    default property alias body: column.data
    readonly property alias column: column

    signal finished(bool result)

    function finish(value) {
        result = value === true
        close()
    }

    parent: Overlay.overlay
    // Above the page, outside its style: the sheet takes the theme and type in force itself.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.emphasis
    font.capitalization: Font.MixedCase
    edge: Qt.BottomEdge
    width: parent ? parent.width : 480
    height: Math.min(parent ? parent.height * 0.9 : 640, column.implicitHeight + 36)
    // Opened by the page only, never by a drag from the window's edge.
    dragMargin: 0
    interactive: !locked
    modal: true
    dim: true
    // The dark theme's own dimming is light grey, which washes the page out.
    Overlay.modal: Rectangle { color: AppTheme.scrim }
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
            width: Math.min(flick.width - 48, sheet.maximumColumnWidth)
            x: (flick.width - width) / 2
            y: 12
            spacing: 6

            Rectangle {
                objectName: "sheetGrip"
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 10
                implicitWidth: 40
                implicitHeight: 4
                radius: 2
                color: Theme.divider
            }
        }
    }
}
