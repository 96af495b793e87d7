import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// Days left to one exam over the exam's name, in the pill's colour.
Rectangle {
    id: pill
    property string countdown
    property string examName
    property color tone: AppTheme.navy

    implicitHeight: column.implicitHeight + 24
    radius: 14
    color: Qt.rgba(tone.r, tone.g, tone.b, Theme.dark ? 0.22 : 0.1)
    border.width: 1
    border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.3)

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 2
        Label {
            objectName: "countdownValue"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: pill.countdown
            color: Theme.dark ? Qt.lighter(pill.tone, 1.7) : pill.tone
            font.pixelSize: 22
            font.weight: Font.Black
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: pill.examName
            elide: Text.ElideRight
            color: Theme.secondaryText
            font.pixelSize: AppTheme.smallTextSize
            font.weight: Font.DemiBold
        }
    }
}
