import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The Profile tab: who the learner is, two figures that lead to their pages, the settings and
// what the app is.
Page {
    id: page
    objectName: "profileScreen"

    property bool showMenu: false
    signal menuClicked()

    background: Rectangle { color: Theme.pageBackground }

    header: PageTopBar {
        title: qsTr("Profile")
        showMenu: page.showMenu
        onMenuClicked: page.menuClicked()
    }

    ProfileModel { id: profile }

    ScrollingColumn {
        objectName: "profileColumn"
        anchors.fill: parent
        spacing: 16

        ProfileHeader {
            objectName: "profileHeader"
            Layout.fillWidth: true
            displayName: profile.displayName
            initial: profile.avatarInitial
            onEditClicked: editNameDialog.open()
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            StatCard {
                objectName: "crashCourseStatCard"
                // Equal shares of the row whatever the texts.
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: qsTr("Crash course streak")
                value: profile.streakValue
                iconName: "local_fire_department"
                accent: AppTheme.orange
                onClicked: Navigation.push(Navigation.CrashCourse)
            }
            StatCard {
                objectName: "testHistoryStatCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: qsTr("Test history")
                value: profile.attemptsValue
                iconName: "checklist"
                accent: AppTheme.green
                onClicked: Navigation.push(Navigation.TestHistory)
            }
        }

        SectionHeader {
            Layout.fillWidth: true
            Layout.topMargin: 4
            title: qsTr("Settings")
        }

        Rectangle {
            objectName: "settingsCard"
            Layout.fillWidth: true
            implicitHeight: settingsRows.implicitHeight + 12
            radius: AppTheme.cardRadius
            color: Theme.surface
            border.color: Theme.divider

            ColumnLayout {
                id: settingsRows
                anchors.fill: parent
                anchors.margins: 6
                spacing: 0

                SettingsRow {
                    objectName: "darkModeRow"
                    Layout.fillWidth: true
                    iconName: "dark_mode"
                    title: qsTr("Dark mode")
                    onClicked: ThemeProvider.runToggle()
                    Switch {
                        objectName: "darkModeSwitch"
                        checked: ThemeProvider.dark
                        onToggled: ThemeProvider.runToggle()
                        Accessible.name: qsTr("Dark mode")
                    }
                }
                SettingsDivider {}
                SettingsRow {
                    objectName: "bookmarksRow"
                    Layout.fillWidth: true
                    iconName: "bookmark"
                    title: qsTr("Bookmarked questions")
                    detail: String(profile.bookmarkCount)
                    onClicked: Navigation.push(Navigation.Bookmarks)
                }
                SettingsDivider {}
                SettingsRow {
                    objectName: "changePasswordButton"
                    Layout.fillWidth: true
                    iconName: "lock"
                    title: qsTr("Change password")
                    onClicked: changePasswordDialog.open()
                }
                SettingsDivider {}
                SettingsRow {
                    objectName: "dataSourceRow"
                    Layout.fillWidth: true
                    iconName: "cloud"
                    title: qsTr("Data source")
                    detail: qsTr("Local (offline)")
                }
            }
        }

        Rectangle {
            objectName: "aboutCard"
            Layout.fillWidth: true
            implicitHeight: aboutColumn.implicitHeight + 32
            radius: AppTheme.cardRadius
            color: Theme.surface
            border.color: Theme.divider

            ColumnLayout {
                id: aboutColumn
                anchors.fill: parent
                anchors.margins: 16
                spacing: 10

                SectionHeader {
                    Layout.fillWidth: true
                    title: qsTr("About")
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Veltrasa is an independent study companion for JEE aspirants. It is not affiliated with, endorsed by, or connected to NTA, the IITs, or any official examination board.")
                    wrapMode: Text.Wrap
                    font.pixelSize: AppTheme.bodyTextSize
                    color: Theme.text
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    MaterialIcon {
                        name: "public"
                        size: 18
                        color: Theme.emphasis
                    }
                    Label {
                        objectName: "websiteLine"
                        Layout.fillWidth: true
                        text: profile.websiteLine
                        textFormat: Text.PlainText
                        wrapMode: Text.WrapAnywhere
                        font.pixelSize: AppTheme.bodyTextSize
                        font.weight: Font.DemiBold
                        color: Theme.emphasis
                    }
                }
                Label {
                    objectName: "versionLine"
                    Layout.fillWidth: true
                    text: profile.versionLine
                    textFormat: Text.PlainText
                    font.pixelSize: AppTheme.smallTextSize
                    // Grey on light pages, its lighter counterpart on dark ones.
                    color: Theme.secondaryText
                }
            }
        }
    }

    EditNameDialog {
        id: editNameDialog
        currentName: profile.displayName
        onNameChosen: (text) => profile.runSaveName(text)
    }
    ChangePasswordDialog { id: changePasswordDialog }
}
