import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// The full-width "Save" of an administration sheet; while saving it is disabled and spins.
Button {
    id: button
    property bool saving: false

    Layout.fillWidth: true
    Layout.topMargin: 10
    implicitHeight: 50
    enabled: !saving
    highlighted: true
    text: qsTr("Save")
    font.pixelSize: AppTheme.buttonLabelSize
    font.weight: Font.DemiBold
    Material.accent: AppTheme.navy
    Accessible.name: text

    contentItem: Item {
        implicitWidth: label.implicitWidth + (spinner.visible ? spinner.width + 10 : 0)
        implicitHeight: label.implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: 10
            BusyIndicator {
                id: spinner
                objectName: "saveSpinner"
                visible: button.saving
                running: visible
                width: 20
                height: 20
                padding: 0
                anchors.verticalCenter: parent.verticalCenter
                Material.accent: "white"
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font: button.font
                color: button.enabled ? "white" : Theme.secondaryText
            }
        }
    }
}
