import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// One stored attempt: the score in a navy badge, the title, when and how accurately, the time a
// question took on average (when the attempt was timed), the percentile.
Rectangle {
    id: row
    property string scoreText
    property string title
    property string detail
    property string percentileText
    property string averageTimeText

    implicitHeight: 76
    radius: AppTheme.cardRadius
    color: Theme.surface
    border.color: Theme.divider
    Accessible.role: Accessible.StaticText
    Accessible.name: row.title + ", " + row.scoreText + ", " + row.detail + ", " + row.percentileText
                     + (row.averageTimeText !== "" ? ", " + row.averageTimeText : "")

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 16
        spacing: 14

        Rectangle {
            Layout.preferredWidth: 52
            Layout.preferredHeight: 52
            radius: 12
            color: AppTheme.navy
            Label {
                anchors.fill: parent
                anchors.margins: 4
                text: row.scoreText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                font.pixelSize: 17
                font.weight: Font.Bold
                color: "white"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Label {
                objectName: "resultTitle"
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Theme.text
            }
            Label {
                objectName: "resultDetail"
                Layout.fillWidth: true
                text: row.detail
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 12
                color: Theme.secondaryText
            }
            Label {
                objectName: "resultAverageTime"
                Layout.fillWidth: true
                visible: row.averageTimeText !== ""
                text: row.averageTimeText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 12
                color: Theme.secondaryText
            }
        }
        Label {
            objectName: "resultPercentile"
            text: row.percentileText
            font.pixelSize: 14
            font.weight: Font.Bold
            color: Theme.emphasis
        }
    }
}
