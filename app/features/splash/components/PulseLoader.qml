import QtQuick
import QtQuick.Controls
import Veltrasa

// The sweeping loading bar and its caption; the sweep repeats for as long as it is shown.
Column {
    id: loader
    objectName: "pulseLoader"
    spacing: 12

    SweepBarPainter {
        id: bar
        objectName: "sweepBar"
        anchors.horizontalCenter: loader.horizontalCenter
        width: 120
        height: 4

        NumberAnimation on t {
            from: 0
            to: 1
            duration: 1100
            loops: Animation.Infinite
            running: loader.visible
        }
    }

    Label {
        objectName: "pulseLoaderCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Preparing your dashboard…")
        textFormat: Text.PlainText
        color: AppTheme.darkGreen
        opacity: 0.6
        font.pixelSize: AppTheme.captionSize
    }
}
