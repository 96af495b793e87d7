import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// One chapter of the study home: its subject's icon, its name and size, and the revised mark,
// which is a button of its own; a tap anywhere else opens the chapter.
AbstractButton {
    id: tile
    property string chapterId
    property string name
    property string detail
    property color subjectColor
    property string iconName
    property bool revised

    signal revisedToggled()

    implicitHeight: 76
    Accessible.name: tile.name + ", " + tile.detail

    background: Rectangle {
        radius: AppTheme.cardRadius
        color: tile.hovered ? Theme.hoveredSurface : Theme.surface
        border.color: Theme.divider
    }

    contentItem: RowLayout {
        spacing: 14
        Rectangle {
            Layout.leftMargin: 14
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 12
            color: Qt.rgba(tile.subjectColor.r, tile.subjectColor.g, tile.subjectColor.b, 0.14)
            MaterialIcon {
                anchors.centerIn: parent
                name: tile.iconName
                size: 22
                color: Theme.tone(tile.subjectColor)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: tile.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: AppTheme.cardTitleSize
                font.weight: Font.DemiBold
                color: Theme.text
            }
            Label {
                objectName: "chapterDetail"
                Layout.fillWidth: true
                text: tile.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: AppTheme.smallTextSize
                color: Theme.secondaryText
            }
        }
        MaterialIcon {
            name: "chevron_right"
            size: 22
            color: Theme.secondaryText
        }
        IconToolButton {
            objectName: "revisedToggle"
            Layout.rightMargin: 6
            iconName: tile.revised ? "check_circle" : "radio_button_unchecked"
            label: tile.revised ? qsTr("Mark as not revised") : qsTr("Mark as revised")
            showToolTip: true
            Material.foreground: tile.revised ? AppTheme.green : AppTheme.grey
            onClicked: tile.revisedToggled()
        }
    }
}
