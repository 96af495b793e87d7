import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// Every registered account for an administrator; a card opens what can be done to it.
Page {
    id: page
    objectName: "registeredUsersScreen"

    readonly property RegisteredUsersModel content: users

    background: Rectangle { color: Theme.pageBackground }

    header: PageTopBar {
        title: "Registered Students"
        showBack: true
        onBackClicked: page.StackView.view.pop()

        // On a desktop the list may not be pulled down with a wheel: refreshing also has a button.
        ToolButton {
            objectName: "usersRefreshButton"
            text: "refresh"
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 24
            font.capitalization: Font.MixedCase
            enabled: !users.loading
            Accessible.name: "Refresh"
            onClicked: users.refresh()
        }
    }

    RegisteredUsersModel { id: users }
    Component.onCompleted: users.refresh()

    BusyIndicator {
        objectName: "usersLoading"
        anchors.centerIn: parent
        visible: users.loading
        running: visible
    }

    ColumnLayout {
        objectName: "usersError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !users.loading && users.failed
        spacing: 12

        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "error_outline"
            size: 48
            color: AppTheme.red
        }
        Label {
            objectName: "usersErrorText"
            Layout.fillWidth: true
            text: users.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.text
            font.pixelSize: 15
        }
        Button {
            objectName: "usersRetryButton"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            highlighted: true
            font.capitalization: Font.MixedCase
            Material.accent: AppTheme.navy
            onClicked: users.refresh()
        }
    }

    ListView {
        id: list
        objectName: "usersList"
        anchors.fill: parent
        visible: !users.loading && !users.failed
        model: visible ? users.accounts : []
        spacing: 10
        topMargin: 16
        bottomMargin: 24
        ScrollBar.vertical: ScrollBar {}
        readonly property real columnWidth: Math.min(width - 32, 760)

        // Pulling the list down past its top reloads it.
        onDragEnded: {
            if (verticalOvershoot < -64)
                users.refresh()
        }

        header: Item {
            width: list.width
            height: intro.implicitHeight + 14
            ColumnLayout {
                id: intro
                width: list.columnWidth
                x: (list.width - width) / 2
                spacing: 4
                Label {
                    objectName: "usersCount"
                    Layout.fillWidth: true
                    text: users.countText
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.pixelSize: 16
                    font.weight: Font.Bold
                }
                Label {
                    objectName: "usersHint"
                    Layout.fillWidth: true
                    text: "Tap an account for actions — reset password, verify, and more."
                    wrapMode: Text.Wrap
                    color: Theme.secondaryText
                    font.pixelSize: 13
                }
            }
        }

        delegate: Item {
            required property var modelData
            width: list.width
            height: card.implicitHeight
            UserCard {
                id: card
                width: list.columnWidth
                x: (list.width - width) / 2
                account: parent.modelData
                onClicked: actionsSheet.openFor(parent.modelData, users.viewerIsSuperAdmin)
            }
        }
    }

    UserActionsSheet {
        id: actionsSheet
        onFinished: (result) => {
            if (result)
                users.refresh()
        }
    }
}
