import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// Revised chapters against all chapters, with a bar.
DashboardCard {
    id: card
    property string coverageText
    property real fraction

    CardHeading {
        Layout.fillWidth: true
        iconName: "track_changes"
        tone: AppTheme.green
        title: qsTr("Syllabus coverage")
        Label {
            objectName: "coverageText"
            text: card.coverageText
            color: Theme.secondaryText
            font.pixelSize: AppTheme.smallTextSize
            font.weight: Font.DemiBold
        }
    }
    Rectangle {
        objectName: "coverageBar"
        Layout.fillWidth: true
        implicitHeight: 8
        radius: 4
        color: Qt.rgba(AppTheme.green.r, AppTheme.green.g, AppTheme.green.b, 0.15)
        Rectangle {
            objectName: "coverageFill"
            width: parent.width * card.fraction
            height: parent.height
            radius: 4
            color: AppTheme.green
            Behavior on width { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        }
    }
    Label {
        Layout.fillWidth: true
        text: qsTr("Mark chapters as revised in Study Material to track progress.")
        wrapMode: Text.Wrap
        color: Theme.secondaryText
        font.pixelSize: AppTheme.smallTextSize
    }
}
