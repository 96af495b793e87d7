import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The greeting at the top of the dashboard; nothing on it reacts to taps.
Rectangle {
    id: hero
    property string greeting

    implicitHeight: content.implicitHeight + 40
    radius: 20
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: AppTheme.navy }
        GradientStop { position: 1; color: AppTheme.deepNavy }
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Label {
                objectName: "heroGreeting"
                Layout.fillWidth: true
                text: hero.greeting
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 22
                font.weight: Font.Black
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Veltrasa — keep the streak alive.")
                wrapMode: Text.Wrap
                color: Qt.rgba(1, 1, 1, 0.8)
                font.pixelSize: AppTheme.bodyTextSize
            }
            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 8
                HeroChip { iconName: "rocket_launch"; text: qsTr("Target 2027") }
                HeroChip { iconName: "schedule"; text: qsTr("Auto-submit ON") }
            }
        }
        MaterialIcon {
            Layout.alignment: Qt.AlignVCenter
            name: "rocket_launch"
            size: 56
            color: Qt.rgba(1, 1, 1, 0.9)
        }
    }
}
