import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltrasa

// A question with a way back and a way on: kept() or confirmed() after it closes by one of them.
Dialog {
    id: dialog

    property string message
    property string messageName
    property string keepText
    property string keepName
    property string confirmText
    property string confirmName

    signal kept()
    signal confirmed()

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent.width - 48, AppTheme.formMaxWidth)
    // A dialog stands outside the page's type and style: it takes the theme in force itself.
    font.capitalization: Font.MixedCase
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.emphasis
    Material.background: Theme.surface
    Overlay.modal: Rectangle { color: AppTheme.scrim }

    Label {
        objectName: dialog.messageName
        width: parent.width
        text: dialog.message
        wrapMode: Text.Wrap
        color: Theme.text
    }
    footer: DialogButtonBox {
        Button {
            objectName: dialog.keepName
            text: dialog.keepText
            flat: true
            Accessible.name: dialog.keepText
            onClicked: {
                dialog.close()
                dialog.kept()
            }
        }
        Button {
            objectName: dialog.confirmName
            text: dialog.confirmText
            flat: true
            Accessible.name: dialog.confirmText
            onClicked: {
                dialog.close()
                dialog.confirmed()
            }
        }
    }
}
