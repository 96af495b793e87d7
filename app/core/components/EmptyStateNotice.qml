import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// A page's empty state: a large icon over one or two centred lines.
ColumnLayout {
    id: notice
    property string iconName
    property color iconColor: AppTheme.grey
    property string title
    property string text

    anchors.centerIn: parent
    width: Math.min(parent.width - 48, AppTheme.formMaxWidth)
    spacing: 10

    MaterialIcon {
        Layout.alignment: Qt.AlignHCenter
        name: notice.iconName
        size: 56
        color: notice.iconColor
    }
    Label {
        objectName: "emptyStateTitle"
        Layout.fillWidth: true
        visible: notice.title !== ""
        text: notice.title
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 18
        font.weight: Font.Bold
        color: Theme.text
    }
    Label {
        objectName: "emptyStateText"
        Layout.fillWidth: true
        text: notice.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 14
        lineHeight: 1.2
        color: Theme.secondaryText
    }
}
