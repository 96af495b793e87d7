import QtQuick
import QtQuick.Controls
import Veltrasa

// The saved-formulas filter beside the subject chips: a star and "Saved" while on, an outline
// and "Save" while off.
AbstractButton {
    id: chip
    property bool selected: false

    text: chip.selected ? qsTr("Saved") : qsTr("Save")
    implicitHeight: 34
    leftPadding: 14
    rightPadding: 14
    topPadding: 0
    bottomPadding: 0
    focusPolicy: Qt.StrongFocus
    Accessible.name: chip.text
    Accessible.role: Accessible.CheckBox
    Accessible.checked: chip.selected

    background: Rectangle {
        radius: AppTheme.chipRadius
        color: chip.selected ? Qt.rgba(AppTheme.orange.r, AppTheme.orange.g, AppTheme.orange.b, 0.16)
                             : Theme.chipBackground
        border.width: chip.visualFocus ? 2 : 1
        border.color: chip.selected || chip.visualFocus ? AppTheme.orange : Theme.divider
    }
    contentItem: Row {
        spacing: 6
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.selected ? "star" : "star_border"
            size: 16
            color: chip.selected ? AppTheme.orange : Theme.secondaryText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            textFormat: Text.PlainText
            font.pixelSize: AppTheme.captionSize
            font.weight: Font.Bold
            color: Theme.text
        }
    }
}
