import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// A mock or weekly test on its list: title and score badge, kind, length and size, and the
// button that opens its instructions.
Rectangle {
    id: card
    property string testId
    property string title
    property string examType
    property string badge
    property bool attempted: false
    property string duration
    property string questionCount
    property string actionLabel

    signal startClicked()

    implicitHeight: column.implicitHeight + 32
    radius: AppTheme.cardRadius
    color: Theme.surface
    border.color: Theme.divider

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Label {
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 16
                font.weight: Font.Bold
                color: Theme.text
            }
            Rectangle {
                readonly property color tone: card.attempted ? Theme.emphasis : Theme.tone(AppTheme.green)
                Layout.alignment: Qt.AlignTop
                implicitWidth: badgeText.implicitWidth + 16
                implicitHeight: badgeText.implicitHeight + 8
                radius: 8
                color: Qt.rgba(tone.r, tone.g, tone.b, 0.14)
                Label {
                    id: badgeText
                    objectName: "scoreBadge_" + card.testId
                    anchors.centerIn: parent
                    text: card.badge
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    font.letterSpacing: 0.5
                    color: parent.tone
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: card.examType
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: Theme.secondaryText
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            MetaChip { iconName: "timer"; text: card.duration }
            MetaChip { iconName: "quiz"; text: card.questionCount }
        }
        Button {
            objectName: "startButton_" + card.testId
            Layout.fillWidth: true
            Layout.topMargin: 4
            implicitHeight: 46
            highlighted: true
            text: card.actionLabel
            font.weight: Font.DemiBold
            Material.accent: AppTheme.navy
            Material.elevation: 0
            onClicked: card.startClicked()
        }
    }
}
