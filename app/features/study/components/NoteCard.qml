pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// One study note: its title with the offline badge where it has one, its key points, a divider
// and its text.
Rectangle {
    id: card
    property string title
    property var keyPoints: []
    property string content
    property bool availableOffline
    property color dotColor: AppTheme.navy

    implicitHeight: column.implicitHeight + 32
    radius: AppTheme.cardRadius
    color: Theme.surface
    border.color: Theme.divider

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: AppTheme.cardTitleSize
                font.weight: Font.Bold
                color: Theme.text
            }
            Rectangle {
                objectName: "offlineBadge"
                visible: card.availableOffline
                Layout.alignment: Qt.AlignTop
                implicitWidth: badgeRow.implicitWidth + 14
                implicitHeight: badgeRow.implicitHeight + 6
                radius: height / 2
                color: Qt.rgba(AppTheme.green.r, AppTheme.green.g, AppTheme.green.b, 0.14)
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 4
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "offline_pin"
                        size: 14
                        color: AppTheme.green
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Offline")
                        font.pixelSize: AppTheme.smallTextSize
                        font.weight: Font.DemiBold
                        color: AppTheme.green
                    }
                }
            }
        }
        Repeater {
            model: card.keyPoints
            delegate: RowLayout {
                id: point
                required property string modelData
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    objectName: "keyPointDot"
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: (pointText.font.pixelSize * 1.2 - height) / 2
                    implicitWidth: 6
                    implicitHeight: 6
                    radius: 3
                    color: card.dotColor
                }
                MathText {
                    id: pointText
                    objectName: "keyPointText"
                    Layout.fillWidth: true
                    markup: point.modelData
                    font.pixelSize: AppTheme.bodyTextSize
                    color: Theme.text
                }
            }
        }
        // With the column's spacing, 10 px above and below.
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 2
            Layout.bottomMargin: 2
            implicitHeight: 1
            color: Theme.divider
        }
        MathText {
            objectName: "noteContent"
            Layout.fillWidth: true
            markup: card.content
            font.pixelSize: AppTheme.bodyTextSize
            lineHeight: 1.2
            color: Theme.text
        }
    }
}
