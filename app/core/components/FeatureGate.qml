import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// Wraps a page: shows it while its feature is on for the signed-in user, and in its place a
// notice page while an administrator has switched the feature off. The guarded page exists in
// both cases, so it may already load its data.
Item {
    id: gate
    objectName: "featureGate"

    property string featureKey
    property string featureTitle
    default property alias content: guarded.data
    readonly property bool closed: gateModel.closed

    // Asked for when the notice's back button is pressed outside a page stack.
    signal backRequested()

    FeatureGateModel {
        id: gateModel
        featureKey: gate.featureKey
        featureTitle: gate.featureTitle
    }

    Item {
        id: guarded
        objectName: "featureGateContent"
        anchors.fill: parent
        visible: !gate.closed
        enabled: !gate.closed
    }

    Page {
        id: notice
        objectName: "featureGateNotice"
        anchors.fill: parent
        visible: gate.closed
        background: Rectangle { color: Theme.pageBackground }

        header: PageTopBar {
            objectName: "featureGateTopBar"
            title: gate.featureTitle
            showBack: true
            onBackClicked: {
                if (gate.StackView.view)
                    Navigation.back()
                else
                    gate.backRequested()
            }
        }

        ColumnLayout {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, AppTheme.formMaxWidth)
            spacing: 12

            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "lock"
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 56
                color: Theme.secondaryText
                Accessible.ignored: true
            }
            Label {
                objectName: "featureGateHeadline"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: gateModel.unavailableLine
                font.pixelSize: 18
                font.weight: Font.Bold
                color: Theme.text
            }
            Label {
                objectName: "featureGateMessage"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: gateModel.disabledMessage
                font.pixelSize: 13
                color: Theme.secondaryText
            }
        }
    }
}
