pragma ComponentBehavior: Bound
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
            objectName: "roleChoice_" + modelData.key
            Layout.fillWidth: true
            leftPadding: 0
            rightPadding: 4
            enabled: !roles.saving
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.label
            Accessible.checked: chosen
            onClicked: roles.role = choice.modelData.value

            contentItem: RowLayout {
                spacing: 6
                RadioButton {
                    Layout.alignment: Qt.AlignVCenter
                    checked: choice.chosen
                    // Shows the choice; the row makes it.
                    checkable: false
                    focusPolicy: Qt.NoFocus
                    enabled: choice.enabled
                    Material.accent: Theme.emphasis
                    Accessible.ignored: true
                    onClicked: choice.clicked()
                }
                SheetRowTexts {
                    title: choice.modelData.label
                    subtitle: choice.modelData.description
                }
            }
        }
    }

    AdminErrorLine {
        objectName: "roleError"
        Layout.topMargin: 4
        text: roles.error
    }

    AdminSaveButton {
        objectName: "saveRoleButton"
        saving: roles.saving
        onClicked: roles.runSave()
    }
}
