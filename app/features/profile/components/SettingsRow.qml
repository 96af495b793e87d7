import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// One row of the settings card: an icon, the title, and at the right end a detail text or a
// control placed in it.
AbstractButton {
    id: row
    property string iconName
    property string title
    property string detail
    default property alias trailing: trailingSlot.data

    leftPadding: 12
    rightPadding: trailingSlot.children.length > 0 ? trailingSlot.width + 26 : 12
    topPadding: 8
    bottomPadding: 8
    implicitHeight: Math.max(56, implicitContentHeight + topPadding + bottomPadding)
    Accessible.name: row.title
    Accessible.description: row.detail

    background: Rectangle {
        radius: AppTheme.fieldRadius
        color: row.hovered ? Theme.hoveredSurface : "transparent"
        border.color: AppTheme.orange
        border.width: row.visualFocus ? 2 : 0
    }
    contentItem: RowLayout {
        spacing: 14
        MaterialIcon {
            name: row.iconName
            size: 22
            color: Theme.emphasis
        }
        Label {
            Layout.fillWidth: true
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: AppTheme.cardTitleSize
            font.weight: Font.Medium
            color: Theme.text
        }
        Label {
            objectName: "settingsRowDetail"
            visible: row.detail.length > 0
            text: row.detail
            textFormat: Text.PlainText
            font.pixelSize: AppTheme.bodyTextSize
            color: Theme.secondaryText
        }
    }

    // Beside the content item rather than in it: that item is deferred and may hold no id.
    Item {
        id: trailingSlot
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
