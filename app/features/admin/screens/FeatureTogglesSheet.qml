pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// One switch per app section the service lets an administrator turn off for a student.
// Finishes with true when the choice was saved.
AdminSheet {
    id: sheet
    objectName: "featureTogglesSheet"

    readonly property FeatureTogglesModel content: toggles

    function openFor(account) {
        toggles.account = account
        sheet.account = account
        toggles.runLoad()
        open()
    }

    locked: toggles.saving

    FeatureTogglesModel {
        id: toggles
        onCloseRequested: (result) => sheet.finish(result)
    }

    BusyIndicator {
        objectName: "featuresLoading"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 12
        Layout.bottomMargin: 12
        visible: toggles.loading
        running: visible
    }

    Label {
        objectName: "featuresLoadError"
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        visible: !toggles.loading && toggles.loadFailed
        text: toggles.loadError
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.secondaryText
        font.pixelSize: 14
    }

    Repeater {
        model: toggles.loading || toggles.loadFailed ? [] : toggles.features
        delegate: SwitchDelegate {
            id: feature
            required property var modelData
            objectName: "featureSwitch_" + modelData.key
            Layout.fillWidth: true
            leftPadding: 4
            rightPadding: 0
            checked: modelData.enabled
            enabled: !toggles.saving
            text: modelData.label
            Accessible.name: modelData.label
            Material.accent: AppTheme.green
            onToggled: toggles.setFeatureEnabled(feature.modelData.key, feature.checked)

            contentItem: Label {
                text: feature.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                rightPadding: feature.indicator.width + feature.spacing
                color: Theme.text
                font.pixelSize: 15
            }
        }
    }

    AdminErrorLine {
        objectName: "featuresError"
        Layout.topMargin: 4
        text: toggles.error
    }

    AdminSaveButton {
        objectName: "saveFeaturesButton"
        saving: toggles.saving
        onClicked: toggles.runSave()
    }
}
