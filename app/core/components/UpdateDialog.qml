import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// Offers a newer desktop build. The shell places one and calls checkForUpdate() once after its
// first frame; the dialog opens only when the check finds a build and the shell still exists.
Dialog {
    id: dialog
    objectName: "updateDialog"

    readonly property alias offer: offer

    function checkForUpdate() {
        offer.runCheck()
    }

    title: qsTr("Update available")
    // A popup does not take the page's font.
    font.capitalization: Font.MixedCase
    Material.accent: AppTheme.navy
    modal: true
    Overlay.modal: Rectangle { color: AppTheme.scrim }
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, AppTheme.formMaxWidth)

    UpdateOffer {
        id: offer
        objectName: "updateOffer"
        onUpdateFound: dialog.open()
    }

    Label {
        objectName: "updateDialogMessage"
        width: parent.width
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: offer.message
    }

    footer: DialogButtonBox {
        Button {
            objectName: "updateLaterButton"
            text: qsTr("Later")
            flat: true
            Accessible.name: text
            onClicked: dialog.close()
        }
        Button {
            objectName: "updateNowButton"
            text: qsTr("Update now")
            flat: true
            Accessible.name: text
            onClicked: {
                dialog.close()
                ExternalLinks.runOpenLink(offer.windowsUrl)
            }
        }
    }
}
