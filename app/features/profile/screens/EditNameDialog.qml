import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// Asks for the learner's name, starting from the current one. Only "Save" gives a result; Enter in
// the field does nothing.
Dialog {
    id: dialog
    objectName: "editNameDialog"

    property string currentName

    signal nameChosen(string text)

    title: qsTr("Your name")
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 48 : 400, AppTheme.formMaxWidth)
    // A popup need not sit below the root that sets the theme, and does not take the page's font.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.background: Theme.surface
    Material.accent: Theme.emphasis
    font.capitalization: Font.MixedCase
    Overlay.modal: Rectangle { color: AppTheme.scrim }

    onAboutToShow: nameField.text = dialog.currentName

    UnsavedInput {
        active: dialog.visible
        values: [nameField.text]
        baseline: [dialog.currentName]
    }
    onOpened: nameField.forceActiveFocus()

    TextField {
        id: nameField
        objectName: "nameField"
        width: parent.width
        placeholderText: qsTr("Enter your name")
        selectByMouse: true
        font.pixelSize: AppTheme.formTextSize
        Accessible.name: qsTr("Your name")
    }

    // Own row rather than a DialogButtonBox, so that the order stays "Cancel", "Save" everywhere.
    footer: Item {
        implicitHeight: actions.implicitHeight + 16
        RowLayout {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.top: parent.top
            spacing: 8
            Button {
                objectName: "editNameCancel"
                text: qsTr("Cancel")
                flat: true
                Accessible.name: text
                onClicked: dialog.close()
            }
            Button {
                objectName: "editNameSave"
                text: qsTr("Save")
                highlighted: true
                Accessible.name: text
                onClicked: {
                    dialog.close()
                    dialog.nameChosen(nameField.text)
                }
            }
        }
    }
}
