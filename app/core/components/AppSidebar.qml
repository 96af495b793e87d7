import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The shell's navigation panel. It keeps no state: everything comes in through its inputs, and
// every choice goes out through one of its three signals.
Rectangle {
    id: sidebar
    objectName: "appSidebar"

    property int selectedTab: 0
    property string displayName
    property string email
    property int streakDays: 0
    property bool isAdmin: false

    signal tabChosen(int index)
    signal destinationChosen(int destination)
    signal signOutChosen()

    AppSidebarModel {
        id: entries
        selectedTab: sidebar.selectedTab
        isAdmin: sidebar.isAdmin
        displayName: sidebar.displayName
        onTabChosen: (index) => sidebar.tabChosen(index)
        onDestinationChosen: (destination) => sidebar.destinationChosen(destination)
    }

    gradient: Gradient {
        GradientStop { position: 0; color: AppTheme.deepNavy }
        GradientStop { position: 0.5; color: AppTheme.navy }
        GradientStop { position: 1; color: AppTheme.sidebarGradientEnd }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header: brand, then who is signed in and their streak.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 18
            spacing: 18
            RowLayout {
                spacing: 12
                AppLogoMark { size: 34 }
                ColumnLayout {
                    spacing: 0
                    Label { text: qsTr("JEE"); font.pixelSize: 22; font.weight: Font.Black; color: AppTheme.onNavy }
                    Label { text: qsTr("VELTRASA"); font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 2; color: AppTheme.orange }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    objectName: "sidebarAvatar"
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 20
                    color: AppTheme.orange
                    Label {
                        objectName: "sidebarInitials"
                        anchors.centerIn: parent
                        text: entries.initials
                        textFormat: Text.PlainText
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: AppTheme.inkOn(AppTheme.orange)
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    Label {
                        objectName: "sidebarDisplayName"
                        Layout.fillWidth: true
                        text: sidebar.displayName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: AppTheme.onNavy
                    }
                    Label {
                        objectName: "sidebarEmail"
                        visible: text !== ""
                        Layout.fillWidth: true
                        text: sidebar.email
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 12
                        color: Qt.rgba(1, 1, 1, 0.6)
                    }
                }
                Rectangle {
                    objectName: "sidebarStreak"
                    implicitWidth: streakRow.implicitWidth + 16
                    implicitHeight: 28
                    radius: 14
                    color: Qt.rgba(1, 1, 1, 0.12)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Streak %1").arg(sidebar.streakDays)
                    Row {
                        id: streakRow
                        anchors.centerIn: parent
                        spacing: 3
                        MaterialIcon { name: "local_fire_department"; size: 16; color: AppTheme.orange; anchors.verticalCenter: parent.verticalCenter }
                        Label { text: sidebar.streakDays; font.weight: Font.Bold; color: AppTheme.onNavy; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
            }
        }

        ListView {
            id: list
            objectName: "sidebarEntries"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: entries
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: entryDelegate
        }

        Button {
            id: signOut
            objectName: "signOutButton"
            Layout.fillWidth: true
            Layout.margins: 16
            implicitHeight: 46
            text: qsTr("Back to Login")
            Accessible.name: text
            onClicked: sidebar.signOutChosen()
            background: Rectangle {
                radius: AppTheme.buttonRadius
                color: signOut.hovered ? AppTheme.onNavyHover : "transparent"
                border.width: 1.2
                border.color: Qt.rgba(1, 1, 1, 0.35)
            }
            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    MaterialIcon { name: "logout"; size: 20; color: AppTheme.onNavy; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: signOut.text; color: AppTheme.onNavy; font.pixelSize: 14; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
    }

    Component {
        id: entryDelegate
        // A section caption or an entry; the part that it is not stays hidden and nameless.
        Item {
            id: entry
            required property int kind
            required property string label
            required property string icon
            required property string selectedIcon
            required property int tab
            required property int destination
            required property bool selected
            required property int index
            readonly property bool isSection: entry.kind === AppSidebarModel.Section
            width: ListView.view.width
            implicitHeight: entry.isSection ? caption.implicitHeight : 46

            Label {
                id: caption
                objectName: entry.isSection ? "sidebarSection_" + entry.label : ""
                visible: entry.isSection
                leftPadding: 22
                topPadding: 14
                bottomPadding: 6
                text: entry.label
                font.pixelSize: 11
                font.weight: Font.Bold
                font.letterSpacing: 1.5
                color: AppTheme.onNavyMuted
            }

            AbstractButton {
                id: button
                objectName: entry.isSection ? "" : "sidebarItem_" + entry.label
                visible: !entry.isSection
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                anchors.topMargin: 2
                anchors.bottomMargin: 2
                Accessible.name: entry.label
                Accessible.role: Accessible.MenuItem
                Accessible.checked: entry.selected
                onClicked: entry.ListView.view.model.choose(entry.index)
                background: Rectangle {
                    radius: 12
                    color: entry.selected ? AppTheme.onNavy : (button.hovered ? AppTheme.onNavyHover : Qt.rgba(1, 1, 1, 0))
                    Behavior on color { ColorAnimation { duration: 180 } }
                }
                contentItem: RowLayout {
                    spacing: 14
                    MaterialIcon {
                        Layout.leftMargin: 12
                        name: entry.selected ? entry.selectedIcon : entry.icon
                        size: 22
                        color: entry.selected ? AppTheme.deepNavy : AppTheme.onNavyMuted
                    }
                    Label {
                        Layout.fillWidth: true
                        text: entry.label
                        elide: Text.ElideRight
                        font.pixelSize: 14
                        font.weight: entry.selected ? Font.Bold : Font.Medium
                        color: entry.selected ? AppTheme.deepNavy : AppTheme.onNavyMuted
                    }
                    Rectangle {
                        Layout.rightMargin: 12
                        visible: entry.selected
                        width: 6; height: 6; radius: 3
                        color: AppTheme.orange
                    }
                }
            }
        }
    }
}
