import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltrasa

// A predictor's full-width navy button: its icon gives way to a small white spinner while busy,
// and it takes no press then.
Button {
    id: button
    property string iconName
    property bool busy: false

    implicitHeight: 52
    enabled: !button.busy
    highlighted: true
    Material.accent: AppTheme.navy
    Accessible.name: button.text
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 8
            BusyIndicator {
                objectName: "predictSpinner"
                visible: button.busy
                running: visible
                width: 20; height: 20
                Material.accent: "white"
                anchors.verticalCenter: parent.verticalCenter
            }
            MaterialIcon { visible: !button.busy; name: button.iconName; size: 20; color: "white"; anchors.verticalCenter: parent.verticalCenter }
            Text { text: button.text; color: "white"; font.pixelSize: AppTheme.buttonLabelSize; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
        }
    }
}
