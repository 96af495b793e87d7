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
        title: qsTr("Registered Students")
        showBack: true
        onBackClicked: Navigation.back()

        // On a desktop the list may not be pulled down with a wheel: refreshing also has a button.
        IconToolButton {
            objectName: "usersRefreshButton"
            iconName: "refresh"
            label: qsTr("Refresh")
            enabled: !users.loading
            onClicked: users.runRefresh()
        }
    }

    RegisteredUsersModel { id: users }
    Component.onCompleted: users.runRefresh()

    BusyIndicator {
        objectName: "usersLoading"
        anchors.centerIn: parent
        visible: users.loading
        running: visible
    }

    ColumnLayout {
        objectName: "usersError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, AppTheme.formMaxWidth)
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
            text: qsTr("Retry")
            highlighted: true
            Material.accent: AppTheme.navy
            onClicked: users.runRefresh()
        }
    }

    // Bound once: a refresh changes rows in place, so the list keeps its place and its cards.
    ListView {
        id: list
        objectName: "usersList"
        anchors.fill: parent
        visible: !users.loading && !users.failed
        model: users
        spacing: 10
        topMargin: 16
        bottomMargin: 24
        ScrollBar.vertical: ScrollBar {}

        // A card asks for the account's actions; the sheet lives outside the list's rows.
        signal accountChosen(var account)
        onAccountChosen: (account) => actionsSheet.openFor(account, users.viewerIsSuperAdmin)

        // Pulling the list down past its top reloads it.
        onDragEnded: {
            if (verticalOvershoot < -64)
                users.runRefresh()
        }

        header: Item {
            id: top
            width: ListView.view.width
            height: intro.implicitHeight + 14
            ColumnLayout {
                id: intro
                width: Math.min(top.width - 32, AppTheme.contentMaxWidth)
                x: (top.width - width) / 2
                spacing: 4
                Label {
                    objectName: "usersCount"
                    Layout.fillWidth: true
                    text: top.ListView.view.model.countText
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.pixelSize: 16
                    font.weight: Font.Bold
                }
                Label {
                    objectName: "usersHint"
                    Layout.fillWidth: true
                    text: qsTr("Tap an account for actions — reset password, verify, and more.")
                    wrapMode: Text.Wrap
                    color: Theme.secondaryText
                    font.pixelSize: 13
                }
            }
        }

        delegate: Item {
            id: entry
            required property string email
            required property string displayName
            required property string initials
            required property color avatarColor
            required property string roleTag
            required property color roleTagColor
            required property var tags
            required property string createdText
            required property var account

            width: ListView.view.width
            height: card.implicitHeight
            UserCard {
                id: card
                width: Math.min(entry.width - 32, AppTheme.contentMaxWidth)
                x: (entry.width - width) / 2
                email: entry.email
                displayName: entry.displayName
                initials: entry.initials
                avatarColor: entry.avatarColor
                roleTag: entry.roleTag
                roleTagColor: entry.roleTagColor
                tags: entry.tags
                createdText: entry.createdText
                onClicked: entry.ListView.view.accountChosen(entry.account)
            }
        }
    }

    UserActionsSheet {
        id: actionsSheet
        onFinished: (result) => {
            if (result)
                users.runRefresh()
        }
    }
}
