import QtQuick
import QtQuick.Controls
import Veltrasa

// A pill in the subject's colour: filled and white when selected, tinted otherwise.
AbstractButton {
    id: chip
    property string subjectId
    property string label
    property bool selected: false
    readonly property color subjectColor: SubjectStyle.color(subjectId)

    implicitHeight: 34
    implicitWidth: row.implicitWidth + 28
    padding: 0
    focusPolicy: Qt.StrongFocus
    // Without a label the chip is the subject's icon alone, still named for a screen reader.
    Accessible.name: chip.label !== "" ? chip.label : SubjectStyle.label(chip.subjectId)
    Accessible.role: Accessible.Button
    Accessible.checked: selected

    background: Rectangle {
        radius: 24
        color: chip.selected ? chip.subjectColor : Qt.rgba(chip.subjectColor.r, chip.subjectColor.g, chip.subjectColor.b, 0.12)
        border.width: chip.visualFocus ? 2 : 0
        border.color: AppTheme.orange
        Behavior on color { ColorAnimation { duration: 150 } }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: SubjectStyle.icon(chip.subjectId)
                size: 16
                color: chip.selected ? AppTheme.inkOn(chip.subjectColor) : Theme.tone(chip.subjectColor)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: chip.label !== ""
                text: chip.label
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Bold
                color: chip.selected ? AppTheme.inkOn(chip.subjectColor) : Theme.tone(chip.subjectColor)
            }
        }
    }
}
