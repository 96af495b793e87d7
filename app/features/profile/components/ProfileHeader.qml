import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// The learner on a navy gradient: the round initial, the name and a pencil to change it.
Rectangle {
    id: header
    property string displayName
    property string initial

    signal editClicked()

    implicitHeight: row.implicitHeight + 40
    radius: AppTheme.cardRadius
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: AppTheme.navy }
        GradientStop { position: 1; color: AppTheme.deepNavy }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 8
        spacing: 16

        Rectangle {
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            radius: width / 2
            color: Qt.rgba(1, 1, 1, 0.18)
            border.color: Qt.rgba(1, 1, 1, 0.5)
            border.width: 2
            Label {
                objectName: "avatarInitial"
                anchors.centerIn: parent
                text: header.initial
                textFormat: Text.PlainText
                font.pixelSize: 28
                font.weight: Font.Bold
                color: AppTheme.onNavy
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                objectName: "profileName"
                Layout.fillWidth: true
                text: header.displayName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 20
                font.weight: Font.Bold
                color: AppTheme.onNavy
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Veltrasa aspirant")
                elide: Text.ElideRight
                font.pixelSize: AppTheme.bodyTextSize
                color: AppTheme.onNavyMuted
            }
        }
        IconToolButton {
            objectName: "editNameButton"
            iconName: "edit"
            label: qsTr("Edit name")
            Material.foreground: AppTheme.onNavy
            onClicked: header.editClicked()
        }
    }
}
