import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// One option of the shown question: its letter in a disc and its text, tinted when chosen.
AbstractButton {
    id: tile

    required property int index
    required property string modelData
    required property bool chosen
    required property color subjectColor
    readonly property color neutral: Qt.rgba(0.42, 0.45, 0.5, 0.25)

    objectName: "optionTile" + tile.index
    implicitHeight: Math.max(56, optionText.implicitHeight + 28)
    focusPolicy: Qt.NoFocus
    Accessible.name: qsTr("Option ") + SubjectStyle.optionLetter(tile.index) + ": " + MathMarkup.plainText(tile.modelData)
    Accessible.role: Accessible.RadioButton
    Accessible.checked: tile.chosen

    background: Rectangle {
        radius: 14
        color: tile.chosen ? Qt.rgba(tile.subjectColor.r, tile.subjectColor.g, tile.subjectColor.b, 0.12)
                           : (tile.hovered ? Qt.tint(Theme.surface, Qt.rgba(0.42, 0.45, 0.5, 0.06)) : Theme.surface)
        border.width: tile.chosen ? 1.6 : 1.0
        border.color: tile.chosen ? tile.subjectColor : tile.neutral
    }
    contentItem: RowLayout {
        spacing: 14
        Rectangle {
            Layout.leftMargin: 14
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            radius: 16
            color: tile.chosen ? tile.subjectColor : Qt.rgba(0.42, 0.45, 0.5, 0.18)
            Text {
                anchors.centerIn: parent
                text: SubjectStyle.optionLetter(tile.index)
                font.pixelSize: 14
                font.weight: Font.Bold
                color: tile.chosen ? AppTheme.inkOn(tile.subjectColor) : Theme.text
            }
        }
        MathText {
            id: optionText
            Layout.fillWidth: true
            Layout.rightMargin: 14
            markup: tile.modelData
            font.pixelSize: 15
            color: Theme.text
        }
    }
}
