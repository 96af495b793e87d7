import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The head of one chapter's formulas: its name, how many there are, and whether they are open.
AbstractButton {
    id: header
    property string chapterName
    property string countText
    property bool expanded

    implicitHeight: 60
    Accessible.name: header.chapterName + ", " + header.countText
    Accessible.role: Accessible.Button
    Accessible.checked: header.expanded

    background: Rectangle {
        radius: AppTheme.cardRadius
        color: header.hovered ? Theme.hoveredSurface : Theme.surface
        border.color: Theme.divider
    }

    contentItem: RowLayout {
        spacing: 12
        ColumnLayout {
            Layout.leftMargin: 16
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: header.chapterName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: AppTheme.cardTitleSize
                font.weight: Font.DemiBold
                color: Theme.text
            }
            Label {
                objectName: "sectionCount"
                Layout.fillWidth: true
                text: header.countText
                textFormat: Text.PlainText
                font.pixelSize: AppTheme.smallTextSize
                color: Theme.secondaryText
            }
        }
        MaterialIcon {
            Layout.rightMargin: 14
            name: header.expanded ? "expand_less" : "expand_more"
            size: 24
            color: Theme.secondaryText
        }
    }
}
