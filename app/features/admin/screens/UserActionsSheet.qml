pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// What the administrator can do to one account. Finishes with true when the list must reload.
AdminSheet {
    id: sheet
    objectName: "userActionsSheet"

    readonly property UserActionsModel content: actions

    function openFor(account, viewerIsSuperAdmin) {
        actions.viewerIsSuperAdmin = viewerIsSuperAdmin === true
        actions.account = account
        sheet.account = account
        open()
    }

    function act(action) {
        switch (action) {
        case AdminAction.ResetPassword: resetDialog.open(); break
        case AdminAction.VerifyAccount: actions.runVerifyAccount(); break
        case AdminAction.FeatureToggles: featuresSheet.openFor(sheet.account); break
        case AdminAction.ChangeRole: roleSheet.openFor(sheet.account); break
        }
    }

    locked: actions.busy

    UserActionsModel {
        id: actions
        onCloseRequested: (result) => sheet.finish(result)
    }

    AdminErrorLine {
        objectName: "actionsError"
        text: actions.error
    }

    BusyIndicator {
        objectName: "actionsBusy"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 16
        Layout.bottomMargin: 16
        visible: actions.busy
        running: visible
    }

    Repeater {
        model: actions.busy ? [] : actions.actions
        delegate: ItemDelegate {
            id: row
            required property var modelData
            objectName: "action_" + modelData.key
            Layout.fillWidth: true
            leftPadding: 4
            rightPadding: 4
            Accessible.name: modelData.title
            onClicked: sheet.act(row.modelData.action)

            contentItem: RowLayout {
                spacing: 14
                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 12
                    color: Qt.rgba(AppTheme.navy.r, AppTheme.navy.g, AppTheme.navy.b, Theme.dark ? 0.35 : 0.08)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: row.modelData.icon
                        size: 22
                        color: Theme.emphasis
                    }
                }
                SheetRowTexts {
                    title: row.modelData.title
                    subtitle: row.modelData.subtitle
                }
                MaterialIcon { name: "chevron_right"; size: 20; color: Theme.secondaryText }
            }
        }
    }

    Dialog {
        id: resetDialog
        objectName: "resetPasswordDialog"
        parent: Overlay.overlay
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        readonly property real boxWidth: Math.min(parent ? parent.width - 48 : AppTheme.formMaxWidth, AppTheme.formMaxWidth)
        width: boxWidth
        modal: true
        // Above the page, outside its style: it takes the theme and type in force itself.
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        Material.background: Theme.surface
        Material.accent: Theme.emphasis
        font.capitalization: Font.MixedCase
        Overlay.modal: Rectangle { color: AppTheme.scrim }
        title: qsTr("Reset password?")
        onAccepted: actions.runResetPassword()

        // The question's width comes from the window, not from the dialog's own geometry, which
        // would feed back into the dialog's height.
        Label {
            objectName: "resetPasswordQuestion"
            width: resetDialog.boxWidth - resetDialog.leftPadding - resetDialog.rightPadding
            text: actions.resetQuestion
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.text
            font.pixelSize: 14
        }

        footer: DialogButtonBox {
            Button {
                objectName: "resetCancelButton"
                text: qsTr("Cancel")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                objectName: "resetSendButton"
                text: qsTr("Send code")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
    }

    // A second sheet over this one; when it closes this one closes too, with its result.
    FeatureTogglesSheet {
        id: featuresSheet
        onFinished: (result) => sheet.finish(result)
    }
    ChangeRoleSheet {
        id: roleSheet
        onFinished: (result) => sheet.finish(result)
    }
}
