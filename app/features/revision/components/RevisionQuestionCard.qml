import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// One question of a revision page: its subject and chapter, the page's action on it, the options
// with the right one marked, and the explanation when there is one. The pages differ only in the
// accent of the border and in the action, which they set.
Rectangle {
    id: card

    property string subjectId
    property string header
    property string questionText
    property var options: []
    property string explanation
    property color accent: AppTheme.orange
    property real accentOpacity: 0.35
    property string actionIcon
    property string actionLabel
    property color actionColor: AppTheme.orange
    property bool actionEnabled: true

    signal actionClicked()

    implicitHeight: content.implicitHeight + 32
    radius: AppTheme.cardRadius
    color: Theme.surface
    border.width: 1.2
    border.color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, card.accentOpacity)

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            SubjectChip {
                subjectId: card.subjectId
                focusPolicy: Qt.NoFocus
            }
            Label {
                objectName: "cardHeader"
                Layout.fillWidth: true
                text: card.header
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: AppTheme.captionSize
                color: Theme.secondaryText
            }
            IconToolButton {
                objectName: "cardActionButton"
                implicitWidth: 40
                implicitHeight: 40
                iconName: card.actionIcon
                label: card.actionLabel
                showToolTip: true
                font.pixelSize: 22
                enabled: card.actionEnabled
                Material.foreground: card.actionColor
                onClicked: card.actionClicked()
            }
        }
        MathText {
            objectName: "cardQuestionText"
            Layout.fillWidth: true
            markup: card.questionText
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.text
        }
        Repeater {
            model: card.options
            delegate: Rectangle {
                id: optionRow
                required property var modelData
                readonly property bool correct: optionRow.modelData.correct
                readonly property color tone: optionRow.correct ? AppTheme.green : AppTheme.grey
                Layout.fillWidth: true
                implicitHeight: Math.max(40, optionLabel.implicitHeight + 18)
                radius: 10
                color: Qt.rgba(optionRow.tone.r, optionRow.tone.g, optionRow.tone.b, optionRow.correct ? 0.1 : 0.06)
                Accessible.role: Accessible.StaticText
                Accessible.name: optionRow.modelData.letter + ": " + MathMarkup.plainText(optionRow.modelData.text)
                                 + (optionRow.correct ? qsTr(", correct answer") : "")
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 10
                    Label {
                        text: optionRow.modelData.letter
                        font.weight: Font.Bold
                        color: optionRow.correct ? AppTheme.green : Theme.text
                    }
                    MathText {
                        id: optionLabel
                        Layout.fillWidth: true
                        markup: optionRow.modelData.text
                        color: Theme.text
                    }
                    MaterialIcon {
                        visible: optionRow.correct
                        name: "check"
                        size: 20
                        color: AppTheme.green
                    }
                }
            }
        }
        Rectangle {
            visible: card.explanation !== ""
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.divider
        }
        RowLayout {
            objectName: "cardExplanation"
            visible: card.explanation !== ""
            Layout.fillWidth: true
            spacing: 8
            MaterialIcon {
                Layout.alignment: Qt.AlignTop
                name: "lightbulb"
                size: 20
                color: AppTheme.orange
            }
            MathText {
                Layout.fillWidth: true
                markup: card.explanation
                color: Theme.secondaryText
            }
        }
    }
}
