import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Veltrasa

// The root of every page: the theme in force and the one page stack.
Item {
    id: root
    objectName: "kalvoranJeeApp"

    readonly property string title: qsTr("Veltrasa")

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: AppTheme.navy
    Material.accent: AppTheme.orange
    Material.background: Theme.pageBackground
    Material.foreground: Theme.text

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    AppPageStack {
        id: pages
        anchors.fill: parent
        // Made by the stack from a component, so that it is destroyed once replaced.
        initialItem: Component { SplashScreen {} }

        // A page that takes another's place fades in.
        replaceEnter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 500; easing.type: Easing.OutQuad }
        }
        replaceExit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 250 }
        }
    }

    TransientMessage {
        id: appMessage
        objectName: "appMessage"
        parent: Overlay.overlay
        // Above the current page's bottom bar, if it shows one.
        readonly property Page currentPage: pages.currentItem as Page
        footClearance: currentPage && currentPage.footer && currentPage.footer.visible ? currentPage.footer.height : 0
    }

    Connections {
        target: AppMessages
        function onShown(text) { appMessage.show(text) }
    }

    // Closing the window first asks whether what would be lost may go.
    Connections {
        target: root.Window.window
        function onClosing(close) { close.accepted = CloseGuard.requestClose() }
    }

    Connections {
        target: CloseGuard
        function onQuestionAsked(reason) {
            if (reason === CloseGuard.TypedInput)
                discardDialog.open()
        }
        function onCloseApproved() { root.Window.window.close() }
    }

    ConfirmDialog {
        id: discardDialog
        objectName: "discardDialog"
        parent: Overlay.overlay
        // Over any form dialog that holds the input.
        z: 100
        title: qsTr("Discard changes?")
        message: qsTr("Your changes will be lost.")
        keepText: qsTr("Stay")
        keepName: "discardStayButton"
        confirmText: qsTr("Discard")
        confirmName: "discardButton"
        onConfirmed: CloseGuard.confirmClose()
    }
}
