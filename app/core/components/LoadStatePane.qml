import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// What a page shows in place of its content until its load is done: a progress indicator while it
// runs, and after a failure the reason and "Try again", never a spinner that stays.
Item {
    id: pane
    required property LoadState load

    signal retryClicked()

    visible: pane.load.status !== LoadState.Ready

    BusyIndicator {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        visible: pane.load.status === LoadState.Loading
        running: visible
    }

    ColumnLayout {
        objectName: "loadFailure"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, AppTheme.formMaxWidth)
        visible: pane.load.status === LoadState.Failed
        spacing: 12

        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "error_outline"
            size: 48
            color: AppTheme.red
        }
        Label {
            objectName: "loadErrorText"
            Layout.fillWidth: true
            text: pane.load.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.text
            font.pixelSize: 15
        }
        Button {
            objectName: "tryAgainButton"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Try again")
            highlighted: true
            Material.accent: AppTheme.navy
            onClicked: pane.retryClicked()
        }
    }
}
