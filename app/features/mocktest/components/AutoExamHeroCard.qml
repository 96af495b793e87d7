import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// A generated exam in a navy card: its orange badge and a note at the right, the title, its
// lines, and the button that starts it.
Rectangle {
    id: card
    required property AutoExamCard exam
    property string badge
    property string note
    property string buttonIcon: "play_arrow"

    signal startClicked()

    implicitHeight: column.implicitHeight + 40
    radius: AppTheme.cardRadius
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: AppTheme.navy }
        GradientStop { position: 1; color: AppTheme.deepNavy }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Rectangle {
                implicitWidth: badgeText.implicitWidth + 14
                implicitHeight: badgeText.implicitHeight + 8
                radius: 6
                color: AppTheme.orange
                Label {
                    id: badgeText
                    anchors.centerIn: parent
                    text: card.badge
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    font.letterSpacing: 0.5
                    color: AppTheme.inkOn(AppTheme.orange)
                }
            }
            Label {
                objectName: "heroNote"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: card.note
                textFormat: Text.PlainText
                elide: Text.ElideLeft
                font.pixelSize: 12
                color: Qt.rgba(1, 1, 1, 0.8)
            }
        }
        Label {
            objectName: "heroTitle"
            Layout.fillWidth: true
            text: card.exam.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.Bold
            color: "white"
        }
        Label {
            objectName: "heroLine"
            Layout.fillWidth: true
            text: card.exam.line
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Qt.rgba(1, 1, 1, 0.85)
        }
        Label {
            objectName: "heroScoreLine"
            Layout.fillWidth: true
            visible: card.exam.scoreLine !== ""
            text: card.exam.scoreLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: "#8FE3B5"
        }
        Button {
            id: startButton
            objectName: "heroStartButton"
            Layout.fillWidth: true
            Layout.topMargin: 4
            implicitHeight: 48
            text: card.exam.actionLabel
            font.pixelSize: AppTheme.buttonLabelSize
            font.weight: Font.DemiBold
            Material.background: "white"
            Material.foreground: AppTheme.navy
            Material.elevation: 0
            Accessible.name: card.exam.actionLabel
            onClicked: card.startClicked()
            contentItem: Item {
                implicitWidth: buttonRow.implicitWidth
                implicitHeight: buttonRow.implicitHeight
                Row {
                    id: buttonRow
                    anchors.centerIn: parent
                    spacing: 8
                    MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: card.buttonIcon; size: 20; color: AppTheme.navy }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.exam.actionLabel
                        textFormat: Text.PlainText
                        font: startButton.font
                        color: AppTheme.navy
                    }
                }
            }
        }
    }
}
