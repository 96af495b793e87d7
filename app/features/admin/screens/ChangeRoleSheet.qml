import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// One role choice per known role and a save. Finishes with true when the role changed.
AdminSheet {
    id: sheet
    objectName: "changeRoleSheet"

    readonly property ChangeRoleModel content: roles

    function openFor(account) {
        roles.account = account
        sheet.account = account
        open()
    }

    locked: roles.saving

    ChangeRoleModel {
        id: roles
        onCloseRequested: (result) => sheet.finish(result)
    }

    Repeater {
        model: roles.roles
        delegate: ItemDelegate {
            id: choice
            required property var modelData
            readonly property bool chosen: roles.role === modelData.value
            objectName: "roleChoice_" + modelData.value
            Layout.fillWidth: true
            leftPadding: 0
            rightPadding: 4
            enabled: !roles.saving
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.label
            Accessible.checked: chosen
            onClicked: roles.role = modelData.value

            contentItem: RowLayout {
                spacing: 6
                RadioButton {
                    Layout.alignment: Qt.AlignVCenter
                    checked: choice.chosen
                    // Shows the choice; the row makes it.
                    checkable: false
                    focusPolicy: Qt.NoFocus
                    enabled: choice.enabled
                    Material.accent: Theme.dark ? "#9DB4F0" : AppTheme.navy
                    Accessible.ignored: true
                    onClicked: choice.clicked()
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: choice.modelData.label
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                    Label {
                        Layout.fillWidth: true
                        text: choice.modelData.description
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.secondaryText
                        font.pixelSize: 12
                    }
                }
            }
        }
    }

    Label {
        objectName: "roleError"
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: roles.error !== ""
        text: roles.error
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.red
        font.pixelSize: 13
    }

    AdminSaveButton {
        objectName: "saveRoleButton"
        saving: roles.saving
        onClicked: roles.save()
    }
}
