pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// The shown question: subject, position, marks, text, the options and "Clear response".
ColumnLayout {
    id: card

    required property QuizSessionModel session
    readonly property var question: card.session.currentQuestion
    readonly property color subjectColor: card.question.subjectColor !== undefined ? card.question.subjectColor : AppTheme.navy

    spacing: 14

    RowLayout {
        Layout.fillWidth: true
        SubjectChip {
            objectName: "quizSubjectChip"
            subjectId: card.question.subjectId || ""
            label: card.question.subjectLabel || ""
            selected: false
            focusPolicy: Qt.NoFocus
        }
        Item { Layout.fillWidth: true }
        Label {
            objectName: "quizPosition"
            text: card.question.position || ""
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: Theme.secondaryText
        }
    }
    Label {
        objectName: "quizMarks"
        text: card.question.marksText || ""
        font.pixelSize: 13
        color: Theme.secondaryText
    }
    MathText {
        objectName: "questionText"
        Layout.fillWidth: true
        markup: card.question.text || ""
        font.pixelSize: 18
        font.weight: Font.DemiBold
        lineHeight: 1.25
        color: Theme.text
    }

    Repeater {
        model: card.question.options || []
        delegate: OptionTile {
            id: option
            Layout.fillWidth: true
            chosen: card.session.currentAnswer === option.index
            subjectColor: card.subjectColor
            onClicked: card.session.choose(option.index)
        }
    }

    Button {
        id: clearButton
        objectName: "clearResponseButton"
        flat: true
        enabled: card.session.currentAnswer >= 0
        text: qsTr("Clear response")
        icon.source: ""
        Accessible.name: qsTr("Clear response")
        Material.foreground: AppTheme.navy
        onClicked: card.session.clearResponse()
        contentItem: Row {
            spacing: 6
            opacity: clearButton.enabled ? 1 : 0.4
            MaterialIcon { name: "refresh"; size: 18; color: Theme.emphasis; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: clearButton.text
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.emphasis
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
