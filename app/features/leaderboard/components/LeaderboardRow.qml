import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// One place on the leaderboard: the rank in a circle (a medal's colour for the first three), the
// name and the score. The learner's own row stands out in navy.
Rectangle {
    id: row
    property int rank
    property string name
    property string scoreText
    property bool hasMedal: false
    property color medalColor
    property bool isCurrentUser: false

    implicitHeight: 64
    radius: AppTheme.cardRadius
    color: row.isCurrentUser ? Qt.rgba(Theme.emphasis.r, Theme.emphasis.g, Theme.emphasis.b, 0.12) : Theme.surface
    border.color: row.isCurrentUser ? Theme.emphasis : Theme.divider
    border.width: row.isCurrentUser ? 1.5 : 1
    Accessible.role: Accessible.StaticText
    Accessible.name: row.rank + ", " + row.name + ", " + row.scoreText

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 16
        spacing: 14

        Rectangle {
            objectName: "rankCircle"
            implicitWidth: 40
            implicitHeight: 40
            radius: 20
            color: row.hasMedal ? Qt.rgba(row.medalColor.r, row.medalColor.g, row.medalColor.b, 0.2)
                                : Theme.pageBackground
            Label {
                objectName: "rankText"
                anchors.centerIn: parent
                text: row.rank
                font.pixelSize: AppTheme.bodyTextSize
                font.weight: Font.Bold
                color: row.hasMedal ? Theme.tone(row.medalColor) : Theme.text
            }
        }
        Label {
            objectName: "rowName"
            Layout.fillWidth: true
            text: row.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: AppTheme.cardTitleSize
            font.weight: row.isCurrentUser ? Font.ExtraBold : Font.DemiBold
            color: Theme.text
        }
        Label {
            objectName: "rowScore"
            text: row.scoreText
            textFormat: Text.PlainText
            font.pixelSize: AppTheme.cardTitleSize
            font.weight: Font.Bold
            color: Theme.emphasis
        }
    }
}
